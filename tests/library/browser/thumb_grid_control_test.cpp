// The grid in its window, driven by mouse input on the headless desktop.
#include "library/browser/thumb_grid_control.h"

#include <gtest/gtest.h>

#include <memory>

#include "fake_thumb_host.h"
#include "platform/winsys/headless/headless.h"

using namespace platform;

namespace {

using thumb_test::ColorEntry;
using thumb_test::FakeHost;

class ThumbGridWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"ThumbGridTestClass";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        folder->AddChild(new ColorEntry(0x000000CC), 0);
        // The second design is the multi-part one, so its click is delayed and its double click
        // opens parts.
        folder->AddChild(new ColorEntry(0x0000CC00, true), 0);
        parent = CreateWindowExW(0, u"ThumbGridTestClass", u"", WS_POPUP | WS_VISIBLE, 100, 100,
                                 450, 300, nullptr, nullptr, nullptr, nullptr);
        // The control id 41 is passed in the menu parameter, and AttachToDlgItem finds the window
        // by it, so the window has to exist before the attach.
        CreateWindowExW(0, u"WNDCLASS_CONTROLMIVOMYLIBTHUMB", u"", WS_CHILD | WS_VISIBLE, 0, 0,
                        450, 300, parent, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(41)),
                        nullptr, nullptr);
        ASSERT_TRUE(grid.AttachToDlgItem(41, parent, 1));
        grid.SetFolder(folder.get());
        InvalidateRect(grid.window, nullptr, 0);
        // Lets the queued paint run, so a test can read pixels at once.
        headless::PumpMessages();
    }
    // Destroying the parent takes the grid's child window with it, while the grid object is still
    // alive.
    void TearDown() override { DestroyWindow(parent); }

    std::uint32_t WindowPixel(int x, int y) {
        cairo_surface_t* shot = headless::CaptureWindow(parent);
        // No pixel can have this value, because the conversion below leaves the top byte zero.
        if (shot == nullptr) return 0xFFFFFFFF;
        cairo_surface_flush(shot);
        const unsigned char* data = cairo_image_surface_get_data(shot);
        const int stride = cairo_image_surface_get_stride(shot);
        const auto argb = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
        cairo_surface_destroy(shot);
        return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
    }

    // The grid is given pointers to the host and the folder, so both are declared before it and
    // destroyed after it.
    FakeHost host;
    std::unique_ptr<CQZ_MivoFileEntryFolder> folder = std::make_unique<CQZ_MivoFileEntryFolder>();
    CQZ_MivoControlMyLibraryThumbnails grid{&host, THUMB_KIND_DESIGNS};
    HWND parent = nullptr;
};

TEST_F(ThumbGridWindow, ClicksInsertAndTheWindowShowsTheGrid) {
    // The point is the middle of the first cell, which starts 2 pixels in; the next cell is 100
    // further right.
    EXPECT_EQ(WindowPixel(52, 52), 0x000000CCu);
    EXPECT_EQ(WindowPixel(152, 52), 0x0000CC00u);

    headless::Click(grid.window, 50, 50);
    headless::PumpMessages();
    ASSERT_EQ(host.activated.size(), 1u);
    EXPECT_EQ(host.activated[0], folder->Files()[0]);

    // The multi-part design waits for the double-click time, then inserts.
    headless::Click(grid.window, 150, 50);
    // The click alone must not insert, since a second click could still turn it into a double
    // click.
    EXPECT_EQ(host.activated.size(), 1u);
    EXPECT_TRUE(headless::PumpUntil([&] { return host.activated.size() == 2; }, 5000));
    EXPECT_EQ(host.activated[1], folder->Files()[1]);

    // A double click opens its parts; the animation timer ends in the parts mode.
    headless::Click(grid.window, 150, 50, headless::Button::Left, 5000);
    // The given times are 10 apart, which makes the pair a double click.
    headless::Click(grid.window, 150, 50, headless::Button::Left, 5010);
    headless::PumpMessages();
    EXPECT_TRUE(headless::PumpUntil([&] { return grid.Mode() == THUMB_MODE_PARTS; }, 5000));
    EXPECT_EQ(grid.ExpandedIndex(), 1);
    // Still two: the first click of the pair must not insert the design after all.
    EXPECT_EQ(host.activated.size(), 2u);
}

}  // namespace

namespace {

// The mat template and pattern grids in windows of their own classes: a
// press picks the entry, and the scroll host reports the grid's content.
template <class GRID>
void PressPicksInItsOwnWindowClass(const char16_t* className) {
    FakeHost host;
    CQZ_MivoFileEntryFolder folder(u"Templates");
    for (int i = 0; i < 12; ++i) folder.AddChild(new ColorEntry(0x00000010u * i), 0);
    GRID grid(&host);
    EXPECT_EQ(std::u16string(grid.WindowClassName()), std::u16string(className));
    // This class comes from the fixture's suite setup, which is why the caller is a fixture test
    // though this function uses its own host and grid.
    HWND parent = CreateWindowExW(0, u"ThumbGridTestClass", u"", WS_POPUP | WS_VISIBLE, 100, 100,
                                  450, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE, 0, 0, 450, 300, parent,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(42)), nullptr,
                              nullptr),
              nullptr);
    ASSERT_TRUE(grid.AttachToDlgItem(42, parent, 1));
    grid.SetFolder(&folder);
    headless::PumpMessages();
    int width = 0, height = 0;
    grid.ScrollHost()->GetContentSize(width, height);
    EXPECT_EQ(width, 450);
    EXPECT_EQ(height, grid.ContentHeight());
    EXPECT_GE(height, 300);

    // Column 1 of row 1 with four cells to a row: 1 * 4 + 1 is entry 5.
    headless::Click(grid.window, 150, 150);
    headless::PumpMessages();
    ASSERT_EQ(host.activated.size(), 1u);
    EXPECT_EQ(host.activated[0], folder.Files()[5]);
    EXPECT_TRUE(host.selection.entries.empty());
    // The window has to go before grid and folder, which are locals of this function.
    DestroyWindow(parent);
}

TEST_F(ThumbGridWindow, TemplateAndPatternGridsPickOnThePress) {
    PressPicksInItsOwnWindowClass<CQZ_MivoControlMyCanvasThumbnails_MyCanvas>(
        u"WNDCLASS_CONTROLMIVOCANVASTHUMB");
    PressPicksInItsOwnWindowClass<CQZ_MivoControlMyPatternsThumbnails_Image>(
        u"WNDCLASS_CONTROLMIVOPATTERNTHUMB");
}

}  // namespace

namespace {

TEST_F(ThumbGridWindow, TheDragPictureFollowsTheCursorInItsPopUpUntilTheDrop) {
    // The parent sits at (100, 100); entry 0's cell is under (150, 150).
    headless::MouseMove({150, 150});
    headless::MouseButton(headless::Button::Left, true, {150, 150}, 100);
    headless::PumpMessages();
    // 40 pixels right and 10 down with the button held is far enough to start a drag.
    headless::MouseMove({190, 160}, 150);
    headless::PumpMessages();
    ASSERT_EQ(grid.Tracking(), THUMB_TRACK_DRAGGING);
    HWND popup = grid.DragWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(IsWindowVisible(popup));
    RECT at{};
    GetWindowRect(popup, &at);
    // The popup's corner is the cursor less the hot spot, both in screen coordinates.
    EXPECT_EQ(at.left, 190 - grid.DragHotX());
    EXPECT_EQ(at.top, 160 - grid.DragHotY());
    EXPECT_EQ(at.right - at.left, 100) << "one cell is dragged";

    headless::MouseMove({230, 200}, 200);
    headless::PumpMessages();
    GetWindowRect(popup, &at);
    EXPECT_EQ(at.left, 230 - grid.DragHotX());

    headless::MouseButton(headless::Button::Left, false, {230, 200}, 250);
    headless::PumpMessages();
    // The drop has to clear the grid's handle and destroy the window itself; the handle saved in
    // popup makes the second check possible.
    EXPECT_EQ(grid.DragWindow(), nullptr);
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(grid.Tracking(), THUMB_TRACK_NONE);
}

}  // namespace
