// Drop lists of the running program: the Print dialog's mode list, on a
// small screen under a window manager that places the dialog itself, opens
// against its box; the Text section's font list, at the screen's right
// edge, opens wholly on the screen with its samples, and a click on its
// scroll bar scrolls it and leaves it open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"
#include "side_bar_session.h"
#include "window_manager.h"

namespace {

using namespace program_driver;

// A field's rows: the middle of one lies this close to its edges.
constexpr int kHalfFieldHeight = 16;

// The pixels of the two pictures of one size that differ in the columns
// [0, width).
int DifferingIn(const Screenshot& a, const Screenshot& b, int width) {
    if (a.width != b.width || a.height != b.height) return -1;
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < width && x < a.width; ++x)
            if (a.At(x, y) != b.At(x, y)) ++count;
    return count;
}

// Waits until an untitled window of the process that is not among `before`
// shows; the largest such (a list opens with its tool tip, say), 0 when
// none showed.
Window WaitForDroppedList(const Input& input, pid_t pid, const std::vector<Window>& before) {
    Window list = 0;
    WaitUntil(
        [&] {
            int largest = 0;
            for (Window w : input.Windows(pid, "^$")) {
                const WINDOW_BOX b = input.Geometry(w);
                if (std::find(before.begin(), before.end(), w) == before.end() &&
                    b.width * b.height > largest) {
                    list = w;
                    largest = b.width * b.height;
                }
            }
            return list != 0;
        },
        kEffectSeconds);
    return list;
}

class PrintModeListTest : public ProgramTest {
protected:
    PrintModeListTest() {
        screenWidth_ = 1024;
        screenHeight_ = 600;
    }
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StartWindowManagerForTest(manager_, server_);
    }
    WindowManager manager_;
    testing_support::TempDir temp_;
    ProgramProcess program_;
};

// The window manager puts the dialog where it likes: the list opens at the
// box the user clicked, below it or above it, over its columns.
TEST_F(PrintModeListTest, TheModeListOpensAgainstItsBox) {
    ASSERT_TRUE(program_.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                               server_.Name()));
    const Window main = input_->WaitForWindow(program_.pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window";
    SettledScreen(kStartSeconds);
    input_->Focus(main);
    input_->Key("ctrl+p");
    const Window dialog = input_->WaitForWindow(program_.pid(), "^Print$", kEffectSeconds);
    ASSERT_NE(dialog, 0u) << "no print dialog";
    // The window manager places the dialog after it shows: its frame is
    // read once the screen has not changed for a while, and a loaded
    // machine can pause between two paints.
    SettledScreen();
    // The mode box: the row below the copies and pages, across the dialog,
    // 253 to 275 pixels below the top of its frame.
    const WINDOW_BOX frame = FrameOf(server_.display(), dialog);
    const int x = frame.x + frame.width / 2, y = frame.y + 264;
    const std::vector<Window> before = input_->Windows(program_.pid(), "^$");
    input_->Click(x, y);
    const Window list = WaitForDroppedList(*input_, program_.pid(), before);
    if (list == 0) DumpScreenshot(Screen(), "-print-no-list");
    ASSERT_NE(list, 0u) << "the mode box opened no list";
    DumpScreenshot(SettledScreen(), "-print-mode-list");
    const WINDOW_BOX moved = FrameOf(server_.display(), dialog);
    ASSERT_TRUE(moved.x == frame.x && moved.y == frame.y)
        << "the dialog moved from " << frame.x << ", " << frame.y << " to " << moved.x << ", "
        << moved.y << " after its box was clicked";
    const WINDOW_BOX box = input_->Geometry(list);
    EXPECT_LE(box.x, x);
    EXPECT_GT(box.x + box.width, x);
    const bool below = box.y > y && box.y - y <= kHalfFieldHeight;
    const bool above = box.y + box.height < y && y - (box.y + box.height) <= kHalfFieldHeight;
    EXPECT_TRUE(below || above) << "the list lies at " << box.x << ", " << box.y << " ("
                                << box.width << " x " << box.height << ") for a box at " << x
                                << ", " << y;
    input_->Key("Escape");
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::vector<Window> now = input_->Windows(program_.pid(), "^$");
            return std::find(now.begin(), now.end(), list) == now.end();
        },
        kEffectSeconds));
    input_->Focus(dialog);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Print$", kEffectSeconds));
    QuitProgram(program_, main);
}

using FontListTest = SideBarSessionTest;

TEST_F(FontListTest, TheFontListOpensOnTheScreenAndItsScrollBarScrollsIt) {
    ASSERT_TRUE(StartProgram()) << "no main window with its mat";
    // Down the View and Font lists.
    ASSERT_TRUE(OpenSection(ICON_TEXT, 60, 2)) << "no Text section lists";
    const std::vector<Window> before = input_->Windows(program_.pid(), "^$");
    ASSERT_TRUE(DropList(fields_[1])) << "the font list did not drop";
    const Window list = WaitForDroppedList(*input_, program_.pid(), before);
    ASSERT_NE(list, 0u);
    const Screenshot dropped = StillScreen();
    DumpScreenshot(dropped, "-font-list");
    const WINDOW_BOX box = input_->Geometry(list);
    // Wider than its box, for the samples, and wholly on the screen.
    EXPECT_GT(box.width, fields_[1].right - fields_[1].left);
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.x + box.width, screenWidth_) << "the list reaches past the screen's right edge";
    EXPECT_LE(box.y + box.height, screenHeight_);

    // The scroll bar's lower arrow, at the list's bottom right corner.
    const Screenshot first = Capture(server_.display(), list);
    const int rows = box.width - 24;
    input_->Click(box.x + box.width - 9, box.y + box.height - 9);
    Screenshot now;
    const bool scrolled = WaitUntil(
        [&] {
            now = Capture(server_.display(), list);
            return DifferingIn(first, now, rows) > 100;
        },
        kEffectSeconds);
    if (!scrolled) DumpScreenshot(Screen(), "-font-list-arrow");
    EXPECT_TRUE(scrolled) << "the arrow closed the list or did not scroll it";
    // Still open once the program has done with the click.
    DumpScreenshot(SettledScreen(), "-font-list-scrolled");
    const std::vector<Window> shown = input_->Windows(program_.pid(), "^$");
    EXPECT_NE(std::find(shown.begin(), shown.end(), list), shown.end()) << "the list closed";
    input_->Key("Escape");
    QuitProgram(program_, main_);
}

}  // namespace
