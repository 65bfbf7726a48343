// The label, edit box and slider of the filters that own them, on windows
// of the headless display.
#include <gtest/gtest.h>

#include <string>

#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/winsys.h"
#include "raster/filters/filter_blur.h"
#include "raster/filters/filter_closest_color.h"
#include "raster/filters/filter_halftone.h"
#include "raster/filters/filter_black_white.h"
#include "raster/filters/filter_median.h"
#include "raster/filters/filter_sharpen.h"

using namespace platform;

namespace {

// A top-level window holding an edit box (item 7) and a track bar (item 8).
class ControlHost {
public:
    // The static lambda registers the window class once per process, because a second registration
    // of the same class name would fail. Later hosts reuse the class.
    explicit ControlHost(int high) {
        static const bool registered = [] {
            WNDCLASSEXW windowClass{};
            windowClass.lpfnWndProc = &DefWindowProcW;
            windowClass.lpszClassName = u"FilterControlsTest";
            return RegisterClassExW(&windowClass) != 0;
        }();
        (void)registered;
        window = CreateWindowExW(0, u"FilterControlsTest", u"", WS_POPUP | WS_VISIBLE, 50, 50, 300,
                                 100, nullptr, nullptr, nullptr, nullptr);
        // For a WS_CHILD window the menu argument carries the child id. The ids 7 and 8 given here
        // are what AttachToDlgItem looks up in CheckControls.
        CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, window,
                        reinterpret_cast<HMENU>(std::uintptr_t(7)), nullptr, nullptr);
        slider =
            CreateWindowExW(0, u"msctls_trackbar32", u"", WS_CHILD | WS_VISIBLE, 0, 30, 200, 30,
                            window, reinterpret_cast<HMENU>(std::uintptr_t(8)), nullptr, nullptr);
        SendMessageW(slider, TBM_SETRANGE, 1, MAKELPARAM(0, high));
    }
    // Destroying the parent also destroys its edit box and track bar, so the host needs no
    // separate clean-up for them.
    ~ControlHost() { DestroyWindow(window); }

    HWND window = nullptr;
    HWND slider = nullptr;
};

std::u16string TextOf(CQZ_ControlEditBox& box) {
    char16_t text[32] = {};
    GetWindowTextW(box.window, text, 32);
    return text;
}

struct COUNT_CHANGES {
    int calls = 0;
    void OnChanged(CQZ_ImageFilter*) { ++calls; }
};

// Drives one filter through a fixed sequence in which later checks depend on earlier ones: the
// call counts accumulate from 1 to 3. The argument high must equal the upper bound the filter
// clamps to, as it also sets the track bar's range.
template <class FILTER>
void CheckControls(FILTER& filter, int high, const char* name) {
    SCOPED_TRACE(name);
    ControlHost host(high);
    ASSERT_TRUE(filter.controls.editBox.AttachToDlgItem(7, host.window, 0));
    ASSERT_TRUE(filter.controls.slider.AttachToDlgItem(8, host.window, 0));
    COUNT_CHANGES counter;
    filter.changed.AddHandler(&counter, &COUNT_CHANGES::OnChanged);
    // Picks the setting at compile time: threshold where the filter has such a member, otherwise
    // radius. The cast drops the fraction of a floating-point radius.
    auto value = [&filter]() {
        if constexpr (requires { filter.threshold; })
            return int(filter.threshold);
        else
            return int(filter.radius);
    };

    // Too much typed: the box takes the upper bound and the slider follows.
    SetWindowTextW(filter.controls.editBox.window, u"300");
    EXPECT_TRUE(filter.OnCommand(1002));
    EXPECT_EQ(value(), high);
    const std::string highText = std::to_string(high);
    EXPECT_EQ(TextOf(filter.controls.editBox), std::u16string(highText.begin(), highText.end()));
    EXPECT_EQ(SendMessageW(host.slider, TBM_GETPOS, 0, 0), high);
    EXPECT_EQ(counter.calls, 1);
    // A value below the range is raised to 0 and written back to the box, which counts as one more
    // change.
    SetWindowTextW(filter.controls.editBox.window, u"-4");
    EXPECT_TRUE(filter.OnCommand(1002));
    EXPECT_EQ(value(), 0);
    EXPECT_EQ(TextOf(filter.controls.editBox), u"0");
    EXPECT_EQ(counter.calls, 2);

    // The slider moved: tracking is ignored, the end of the move is read.
    SendMessageW(host.slider, TBM_SETPOS, 1, 6);
    // The thumb already stands at 6, yet the setting must stay 0 until the move ends.
    EXPECT_FALSE(filter.OnScroll(5, host.slider));
    EXPECT_EQ(value(), 0);
    // The return value is false here although the position is taken over, so the setting, the box
    // and the counter are what prove the handling.
    EXPECT_FALSE(filter.OnScroll(4, host.slider));
    EXPECT_EQ(value(), 6);
    EXPECT_EQ(TextOf(filter.controls.editBox), u"6");
    EXPECT_EQ(counter.calls, 3);
    // The same position again fires nothing; other windows and ids are not ours.
    EXPECT_TRUE(filter.OnCommand(1001));
    EXPECT_EQ(counter.calls, 3);
    EXPECT_FALSE(filter.OnScroll(4, host.window));
    EXPECT_FALSE(filter.OnCommand(1003));
    EXPECT_TRUE(filter.DestroyControls());
    EXPECT_EQ(filter.controls.slider.window, nullptr);
    // The counter dies with this function while the filter belongs to the caller. Without the
    // removal the filter would keep a pointer to a dead object.
    filter.changed.RemoveHandlersOf(&counter);
}

// The last number is the range of the controls, which can be narrower than what the filter itself
// accepts: the median's controls stop at 100, while its Apply takes a radius of 127.
TEST(FilterControls, EditBoxAndSliderFollowEachOtherWithinTheirRange) {
    CQZ_ImageFilterClosestColor closest;
    CheckControls(closest, 255, "closest colour");
    CQZ_ImageFilterHalftone halftone;
    CheckControls(halftone, 255, "halftone");
    CQZ_ImageFilterGaussianBlur blur;
    CheckControls(blur, 10, "blur");
    CQZ_ImageFilterMedian2 median;
    CheckControls(median, 100, "median");
}

TEST(FilterControls, WithoutWindowsNothingIsRead) {
    CQZ_ImageFilterHalftone filter;
    EXPECT_TRUE(filter.OnCommand(1001));
    EXPECT_TRUE(filter.OnCommand(1002));
    EXPECT_FALSE(filter.OnScroll(4, nullptr));
    // 100 is the default, so neither command replaced it with a value from a control that does not
    // exist.
    EXPECT_EQ(filter.threshold, 100);
    EXPECT_TRUE(filter.DestroyControls());
    // Filters without controls answer as their class does.
    CQZ_ImageFilterBlackWhite blackWhite;
    EXPECT_TRUE(blackWhite.OnCommand(77));
    EXPECT_FALSE(CQZ_ImageFilterSharpen().OnCommand(1001));
}

}  // namespace
