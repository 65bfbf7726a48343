// The gradient editing controls in a host window of the test's own: the
// stop slider's press, drag and release rules, the strip's position box,
// and the preset list's rows under scrolling.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appcontrols/gradient/gradient_preset_list.h"
#include "appcontrols/gradient/gradient_slider.h"
#include "appcontrols/gradient/gradient_strip.h"
#include "model/render/gradient.h"
#include "model/render/gradient_presets.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/input.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/controls/edit_box.h"

namespace {

using namespace platform;

constexpr std::uint32_t kStripId = 10, kSliderId = 11, kBoxId = 12, kListId = 13, kBarId = 14;
constexpr int kSliderWidth = 208;  // track 4..204: 200 pixels
constexpr int kSliderHeight = 20;

// Packs a point as mouse messages carry it, x in the low word and y in the high word: At(20, 40)
// is 0x00280014. Going through 16 bits first keeps the sign bits of a negative x out of the y
// half.
LPARAM At(int x, int y) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                               static_cast<std::uint16_t>(x));
}

CQZ_Color Rgb(double r, double g, double b) {
    CQZ_Color c{};
    c.SetRgb(r, g, b);
    c.alpha = 1.0;
    return c;
}

// A top-level window with the strip, the slider and the position box.
class GradientControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"GradientControlsHost";
        RegisterClassExW(&wc);
        host_ = CreateWindowExW(0, u"GradientControlsHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                                300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(host_, nullptr);
        // Red at the middle and blue at the end: the track's start is free.
        gradient_.ClearStops();
        gradient_.AddStop(0.5f, Rgb(1, 0, 0), 1);
        gradient_.AddStop(1.0f, Rgb(0, 0, 1), 1);
        // Strip and slider know each other: the slider is built on the strip, and the strip gets
        // its pointer to the slider afterwards. The gradient and the box are members of the
        // fixture and outlive both.
        strip_ = std::make_unique<CQZ_MivoControlFillGradient>(&gradient_, nullptr, nullptr, &box_,
                                                               nullptr);
        slider_ = std::make_unique<CQZ_MivoControlFillGradientSlider>(strip_.get());
        strip_->slider = slider_.get();
        // The controls register their window classes when made.
        Child(kGradientStripClass, kStripId, 0, 0, kSliderWidth, 30);
        Child(kGradientSliderClass, kSliderId, 0, 30, kSliderWidth, kSliderHeight);
        Child(u"EDIT", kBoxId, 0, 60, 60, 20);
        ASSERT_TRUE(box_.AttachToDlgItem(kBoxId, host_, 1));
        ASSERT_TRUE(strip_->AttachToDlgItem(kStripId, host_, 1));
        ASSERT_TRUE(slider_->AttachToDlgItem(kSliderId, host_, 1));
    }
    void TearDown() override {
        // The slider goes before the strip it was built on, and both go before the host window
        // that holds their child windows.
        slider_.reset();
        strip_.reset();
        DestroyWindow(host_);
    }
    HWND Child(const char16_t* className, std::uint32_t id, int x, int y, int w, int h) {
        return CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE, x, y, w, h, host_,
                               reinterpret_cast<HMENU>(std::uintptr_t{id}), nullptr, nullptr);
    }
    // SendMessageW returns only when the slider has handled the message, so a test can look at the
    // stops straight afterwards. For a press the result tells whether a stop was grabbed: 1 on a
    // marker, 0 when the press added a stop.
    LRESULT Mouse(UINT message, int x, int y) {
        return SendMessageW(slider_->window, message, 0, At(x, y));
    }
    std::vector<float> Offsets() const {
        std::vector<float> out;
        for (const auto& stop : gradient_.stops) out.push_back(stop->offset);
        return out;
    }
    std::u16string BoxText() {
        char16_t text[32] = {};
        GetWindowTextW(box_.window, text, 32);
        return text;
    }
    // Whether the slider's surface shows a marker's grey outline or
    // colour around x (the markers are drawn from the top down).
    bool MarkerShownAt(int x) {
        cairo_surface_t* s = slider_->surface.surface;
        // Cairo requires a flush before the pixels are read directly, so that pending drawing has
        // reached memory.
        cairo_surface_flush(s);
        const auto* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        // Reads one 4-byte pixel in row 8. Its top byte is masked off below, so only the colour is
        // compared with the white background.
        const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + 8 * stride + x * 4);
        return (pixel & 0xFFFFFF) != 0xFFFFFF;
    }

    HWND host_ = nullptr;
    CQZ_MivoGradient gradient_;
    CQZ_ControlEditBox box_;
    std::unique_ptr<CQZ_MivoControlFillGradient> strip_;
    std::unique_ptr<CQZ_MivoControlFillGradientSlider> slider_;
};

TEST(GradientTrackTest, MapsOffsetsToMarkersAndPointersToOffsets) {
    const GRADIENT_TRACK track = GRADIENT_TRACK::OfWidth(kSliderWidth);
    EXPECT_EQ(track.left, 4);
    EXPECT_EQ(track.right, 204);
    struct CASE {
        float offset;
        int marker;
    };
    // The marker position is 4 plus 200 times the offset, cut to a whole pixel: 0.999 gives 203.8
    // and so 203. Only an offset of exactly 1 reaches 204.
    for (const CASE& c : {CASE{0.0f, 4}, CASE{0.5f, 104}, CASE{1.0f, 204}, CASE{0.999f, 203}})
        EXPECT_EQ(track.MarkerX(c.offset), c.marker) << c.offset;
    // OffsetAt divides its argument by the track's 200 pixels and limits the result to 0 to 1, so
    // 100 gives 0.5, -30 gives 0 and 260 gives 1.
    EXPECT_FLOAT_EQ(track.OffsetAt(0), 0.0f);
    EXPECT_FLOAT_EQ(track.OffsetAt(-30), 0.0f);
    EXPECT_FLOAT_EQ(track.OffsetAt(100), 0.5f);
    EXPECT_FLOAT_EQ(track.OffsetAt(260), 1.0f);
    // Percentages are cut, not rounded, so 100 appears only for a stop at the very end.
    EXPECT_EQ(GradientOffsetPercent(0.505f), 50);
    EXPECT_EQ(GradientOffsetPercent(0.999f), 99);
    EXPECT_EQ(GradientOffsetPercent(1.0f), 100);
}

TEST_F(GradientControlsTest, APressOnEmptyTrackAtTheStartAddsAStopWithTheFirstColour) {
    // With stops at 0.5 and 1 there is no marker near x 0, so the press adds a stop. It sorts to
    // the front and copies the red of the stop that was first until then.
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, 0, 5), 0);
    ASSERT_EQ(gradient_.stops.size(), 3u);
    const GRADIENT_STOP& added = *gradient_.stops.front();
    EXPECT_FLOAT_EQ(added.offset, 0.0f);
    EXPECT_DOUBLE_EQ(added.color.red, 1.0);
    EXPECT_DOUBLE_EQ(added.color.blue, 0.0);
    EXPECT_EQ(strip_->selected, &added);
    EXPECT_EQ(BoxText(), u"0");
    // Adding a stop does not begin a drag; moving the new stop takes a second press on its marker.
    EXPECT_FALSE(slider_->pressed);
}

TEST_F(GradientControlsTest, APressWithinTwoPixelsKeepsTheOffsetAndADragMovesIt) {
    // The red stop's marker stands at 104.
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, 106, 5), 1);
    EXPECT_EQ(strip_->selected, gradient_.stops.front().get());
    EXPECT_EQ(BoxText(), u"50");
    // The two pixels are counted from the press at 106, not from the marker at 104. The pointer
    // gets to 108 and back to 104, each exactly two away, so the stop stays at 0.5.
    for (int x : {107, 108, 104}) Mouse(WM_MOUSEMOVE, x, 5);
    EXPECT_FLOAT_EQ(gradient_.stops.front()->offset, 0.5f);
    Mouse(WM_LBUTTONUP, 104, 5);
    EXPECT_FLOAT_EQ(gradient_.stops.front()->offset, 0.5f);
    // More than two pixels: the stop follows the pointer.
    Mouse(WM_LBUTTONDOWN, 104, 5);
    // The pointer is now 46 pixels from the press, so the stop moves. Its offset comes from the
    // window x itself, 150 / 200 = 0.75, and the box follows during the drag, before the button is
    // released.
    Mouse(WM_MOUSEMOVE, 150, 5);
    EXPECT_FLOAT_EQ(gradient_.stops.front()->offset, 0.75f);
    EXPECT_EQ(BoxText(), u"75");
    Mouse(WM_LBUTTONUP, 150, 5);
    EXPECT_EQ(Offsets(), (std::vector<float>{0.75f, 1.0f}));
    EXPECT_FALSE(slider_->pressed);
}

TEST_F(GradientControlsTest, PullingAStopBelowHidesItAndLettingGoRemovesItUnlessTwoAreLeft) {
    Mouse(WM_LBUTTONDOWN, 10, 5);  // adds a third stop at 0.05
    ASSERT_EQ(gradient_.stops.size(), 3u);
    // The stop at 0.05 has its marker at 4 + 10 = 14, four pixels right of the press that made it.
    const int marker = GRADIENT_TRACK::OfWidth(kSliderWidth).MarkerX(0.05f);
    ASSERT_TRUE(MarkerShownAt(marker));
    EXPECT_EQ(Mouse(WM_LBUTTONDOWN, marker, 5), 1);
    // A y of 35 is 15 pixels below the slider's lower edge. This only hides the marker: the stop
    // stays in the gradient, and moving back up shows it again. Removal waits for the button to be
    // released below.
    Mouse(WM_MOUSEMOVE, marker, kSliderHeight + 15);
    EXPECT_TRUE(slider_->pulledOff);
    EXPECT_FALSE(MarkerShownAt(marker));
    Mouse(WM_MOUSEMOVE, marker, 5);
    EXPECT_TRUE(MarkerShownAt(marker));
    Mouse(WM_MOUSEMOVE, marker, kSliderHeight + 15);
    Mouse(WM_LBUTTONUP, marker, kSliderHeight + 15);
    EXPECT_EQ(Offsets(), (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(strip_->selected, gradient_.stops.front().get());
    // Two stops left: letting go below keeps them and selects the first.
    Mouse(WM_LBUTTONDOWN, 204, 5);
    EXPECT_EQ(strip_->selected, gradient_.stops.back().get());
    Mouse(WM_MOUSEMOVE, 204, kSliderHeight + 15);
    Mouse(WM_LBUTTONUP, 204, kSliderHeight + 15);
    EXPECT_EQ(Offsets(), (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(strip_->selected, gradient_.stops.front().get());
    EXPECT_FALSE(slider_->pulledOff);
}

TEST_F(GradientControlsTest, SelectingNoStopDisablesTheBox) {
    strip_->SelectStop(gradient_.stops.back().get());
    EXPECT_TRUE(IsWindowEnabled(box_.window));
    EXPECT_EQ(BoxText(), u"100");
    // The offset is changed directly in the gradient, which the box does not notice; selecting the
    // stop is what writes the new text, cut from 50.5 to 50.
    gradient_.stops.front()->offset = 0.505f;
    strip_->SelectStop(gradient_.stops.front().get());
    EXPECT_EQ(BoxText(), u"50");
    strip_->SelectStop(nullptr);
    EXPECT_FALSE(IsWindowEnabled(box_.window));
}

// The preset list over a store of seven presets, 2.5 rows visible.
TEST_F(GradientControlsTest, TheScrolledPresetListMapsAClickToTheRowUnderIt) {
    // The store is shared and not owned by this test, which only borrows the pointer;
    // DestroyGradientPresets at the end is its counterpart. The built-ins supply two presets and
    // the loop adds five.
    GRADIENT_PRESETS* store = CreateGradientPresets();
    ASSERT_NE(store, nullptr);
    store->AddBuiltIns();
    for (int i = 0; i < 5; ++i) {
        store->gradients.push_back(std::make_unique<CQZ_MivoGradient>());
        store->gradients.back()->name = CQZ_String(u"User");
    }
    CreateWindowExW(0, u"SCROLLBAR", u"", WS_CHILD | WS_VISIBLE | SBS_VERT, 372, 0, 16, 80, host_,
                    reinterpret_cast<HMENU>(std::uintptr_t{kBarId}), nullptr, nullptr);
    std::vector<CQZ_MivoGradient*> picked;
    // Made before its child window, because the constructor registers the window class that Child
    // names. The callback records each pick in order.
    CQZ_MivoControlGradientPresets list([&](CQZ_MivoGradient* g) { picked.push_back(g); });
    Child(kGradientPresetsClass, kListId, 220, 0, 150, 80);
    CQZ_ControlScrollView view;
    CQZ_ControlScrollBar bar;
    ASSERT_TRUE(bar.AttachToDlgItem(kBarId, host_, 1));
    view.verticalBar = &bar;
    // View and list are linked in both directions before the list is attached, and the view then
    // takes its line height from the list's row height. Scroll positions therefore count rows, not
    // pixels.
    view.SetContent(&list);
    list.SetHost(&view);
    ASSERT_TRUE(list.AttachToDlgItem(kListId, host_, 1));
    EXPECT_EQ(view.lineHeight, kGradientPresetRowHeight);
    view.UpdateScrollBars(0, 0);
    int maxX = 0, maxY = 0;
    view.GetScrollRange(maxX, maxY);
    EXPECT_EQ(maxY, 7 - 1);  // 80 / 32 = 2 rows, one cut off: 1 whole row
    for (int r : {0, 1, 3}) {
        SCOPED_TRACE(r);
        list.ScrollContentTo(0, r);
        EXPECT_EQ(list.FirstRow(), r);
        // A y of 40 falls in the second visible row, 40 / 32 = 1, so the preset picked is the
        // first visible row plus one: scrolled to 3, it is preset 4.
        SendMessageW(list.window, WM_LBUTTONDOWN, 0, At(20, 40));
        ASSERT_FALSE(picked.empty());
        EXPECT_EQ(picked.back(), store->gradients[static_cast<std::size_t>(r + 1)].get());
        EXPECT_EQ(list.Picked(), picked.back());
    }
    // Below the last row nothing is picked.
    list.ScrollContentTo(0, 6);
    const std::size_t before = picked.size();
    SendMessageW(list.window, WM_LBUTTONDOWN, 0, At(20, 70));
    EXPECT_EQ(picked.size(), before);
    // The list's window is destroyed while the store with its presets and the view and bar, which
    // are declared later and so destructed earlier than the list, still exist.
    list.DestroyWindow();
    DestroyGradientPresets();
}

}  // namespace
