// The program on the small screens users have, under a window manager that
// places and decorates windows as a desktop does: 1024 x 600 at one device
// pixel a point, and 1366 x 768 at two. A window larger than the screen
// still lies wholly on it and its buttons can be pressed with the mouse: the
// Cut Settings' Cut, the file chooser's Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "window_manager.h"

namespace {

using namespace program_driver;

struct SMALL_SCREEN {
    const char* name;
    int width, height, scale;
};

const SMALL_SCREEN kSmallScreens[] = {
    {"netbook", 1024, 600, 1},
    {"laptop_at_scale_two", 1366, 768, 2},
};

// Where the chooser's Cancel lies from its frame's bottom right corner, in
// points: beside Open, the last button of the row along its bottom.
constexpr int kChooserCancelFromRight = 130, kChooserButtonsFromBottom = 24;

class SmallScreenTest : public ProgramTest, public ::testing::WithParamInterface<SMALL_SCREEN> {
protected:
    SmallScreenTest() {
        screenWidth_ = GetParam().width;
        screenHeight_ = GetParam().height;
    }

    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!manager_.Start(server_, 30)) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr)
                FAIL() << "no window manager (openbox is needed)";
            GTEST_SKIP() << "no openbox";
        }
        program_.SetEnvironment({"GDK_SCALE=" + std::to_string(GetParam().scale)});
        ASSERT_TRUE(program_.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home",
                                   temp_.path() / "work", server_.Name()));
        main_ = input_->WaitForWindow(program_.pid(), kMainWindowTitle, kStartSeconds);
        ASSERT_NE(main_, 0u) << "no main window";
        input_->Focus(main_);
    }

    std::string Shot(const std::string& step) const {
        return std::string("-") + GetParam().name + "-" + step;
    }

    // The window's frame lies wholly on the screen.
    void ExpectOnScreen(Window window, const std::string& what) const {
        SCOPED_TRACE(what);
        const WINDOW_BOX frame = FrameOf(server_.display(), window);
        EXPECT_GT(frame.width, 0);
        EXPECT_GE(frame.x, 0);
        EXPECT_GE(frame.y, 0);
        EXPECT_LE(frame.x + frame.width, screenWidth_);
        EXPECT_LE(frame.y + frame.height, screenHeight_);
    }

    // Waits until the window's frame lies wholly on the screen (the program
    // may fit it after it first showed).
    bool WaitUntilOnScreen(Window window) const {
        return WaitUntil(
            [&] {
                const WINDOW_BOX frame = FrameOf(server_.display(), window);
                return frame.width > 0 && frame.x >= 0 && frame.y >= 0 &&
                       frame.x + frame.width <= screenWidth_ &&
                       frame.y + frame.height <= screenHeight_;
            },
            kEffectSeconds);
    }

    // Turns the mouse wheel over the point `times` notches with `button`
    // (4 up, 5 down, 6 left, 7 right).
    void Wheel(int x, int y, int button, int times) const {
        input_->MoveTo(x, y);
        input_->Run("click --repeat " + std::to_string(times) + " --delay 20 " +
                    std::to_string(button));
    }

    WindowManager manager_;
    testing_support::TempDir temp_;
    ProgramProcess program_;
    Window main_ = 0;
};

// The dialog is made larger than the screen: it shows at the size that
// fits, and the wheel scrolls its button row, Cut at its right end, into
// view. A click there is the Cut: Cancel would close it with nothing after.
TEST_P(SmallScreenTest, CutSettingsFitAndTheirCutButtonTakesAClick) {
    input_->Key("ctrl+shift+c");
    const Window settings = input_->WaitForWindow(program_.pid(), "^Cut Settings$", kEffectSeconds);
    ASSERT_NE(settings, 0u) << "Cut with... opened no Cut Settings";
    DumpScreenshot(StillScreen(), Shot("cut-settings"));
    ExpectOnScreen(settings, "Cut Settings");
    const WINDOW_BOX box = FrameOf(server_.display(), settings);
    const int scale = GetParam().scale;
    // To the ends: down, and right where the width does not fit either.
    Wheel(box.x + box.width / 2, box.y + box.height / 2, 5, 60);
    Wheel(box.x + box.width / 2, box.y + box.height / 2, 7, 60);
    DumpScreenshot(StillScreen(), Shot("cut-settings-scrolled"));
    // The Cut button's middle: 5 and 6 dialog units (some 10 and 12 points)
    // inside the items' bottom right corner, past the frame and the bars.
    const int cutX = box.x + box.width - scale * (4 + 17 + 10 + 27);
    const int cutY = box.y + box.height - scale * (4 + 17 + 12 + 7);
    const std::vector<Window> before = input_->Windows(program_.pid(), ".");
    input_->Click(cutX, cutY);
    // Cut with nothing on the mat or no cutter says so in a window of its own.
    const Window answer = input_->WaitForNewWindow(program_.pid(), before, kEffectSeconds);
    DumpScreenshot(StillScreen(), Shot("after-cut"));
    EXPECT_NE(answer, 0u) << "the click at the Cut button's place started no cut";
    if (answer != 0) {
        ExpectOnScreen(answer, "the cut's answer");
        input_->Focus(answer);
        input_->Key("Escape");
    }
}

// The chooser sizes itself by its font: it must still fit, with its Open
// and Cancel at its bottom right, and Cancel must take a click.
TEST_P(SmallScreenTest, FileChooserFitsAndItsCancelTakesAClick) {
    input_->Key("ctrl+o");
    const Window chooser = input_->WaitForWindow(program_.pid(), "^Open$", kEffectSeconds);
    ASSERT_NE(chooser, 0u) << "File > Open opened no chooser";
    EXPECT_TRUE(WaitUntilOnScreen(chooser)) << "the chooser reaches past the screen";
    DumpScreenshot(StillScreen(), Shot("chooser"));
    ExpectOnScreen(chooser, "the chooser");
    const WINDOW_BOX box = FrameOf(server_.display(), chooser);
    const int scale = GetParam().scale;
    input_->Click(box.x + box.width - scale * kChooserCancelFromRight,
                  box.y + box.height - scale * kChooserButtonsFromBottom);
    EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Open$", kEffectSeconds))
        << "the click at Cancel left the chooser open";
    DumpScreenshot(StillScreen(), Shot("chooser-cancelled"));
}

// The main window lies on the screen with its frame.
TEST_P(SmallScreenTest, MainWindowLiesOnTheScreen) {
    EXPECT_TRUE(WaitUntilOnScreen(main_));
    // Drawn: the tool palette's grey shows.
    EXPECT_TRUE(WaitUntil(
        [&] { return ColourIn(Screen(), kPaletteGrey, 0, 0, screenWidth_, screenHeight_) > 100; },
        kStartSeconds))
        << "no tool palette";
    DumpScreenshot(StillScreen(), Shot("main"));
    ExpectOnScreen(main_, "the main window");
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreenTest, ::testing::ValuesIn(kSmallScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
