// The real program under an X server: it opens its main window with the menu
// bar and the mat, and ends with status 0 when the window manager's close
// message arrives.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "program_driver.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using namespace program_driver;
using testing_support::runCommand;

// The menu bar: a light strip at the top with dark text in its left part.
bool ShowsMenuBar(const Screenshot& shot) {
    if (shot.width < 200 || shot.height < 100) return false;
    int dark = 0, light = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 200; ++x) {
            const int b = Screenshot::Brightness(shot.At(x, y));
            if (b < 100) ++dark;
            if (b > 180) ++light;
        }
    return dark > 30 && light > 2000;
}

// The mat: in the middle of the window, the blue of the mat's band and
// grid around the white of its cutting area (a view that draws nothing
// stays one colour).
bool ShowsMat(const Screenshot& shot) {
    if (shot.width < 200 || shot.height < 200) return false;
    int blue = 0, white = 0;
    for (int y = shot.height / 4; y < shot.height * 3 / 4; ++y)
        for (int x = shot.width / 8; x < shot.width * 5 / 8; ++x) {
            const unsigned long p = shot.At(x, y);
            const int r = static_cast<int>((p >> 16) & 0xFF), b = static_cast<int>(p & 0xFF);
            if (b > r + 25) ++blue;
            if (Screenshot::Brightness(p) >= 250) ++white;
        }
    return blue > 1000 && white > 5000;
}

class ProgramWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        display_ = std::getenv("DISPLAY") != nullptr ? XOpenDisplay(nullptr) : nullptr;
        if (display_ == nullptr) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no X display";
        }
        if (runCommand("command -v xdotool >/dev/null").exitCode != 0) FAIL() << "xdotool missing";
    }
    void TearDown() override {
        program_.reset();
        if (display_ != nullptr) XCloseDisplay(display_);
    }

    Display* display_ = nullptr;
    std::unique_ptr<ProgramProcess> program_ = std::make_unique<ProgramProcess>();
};

TEST_F(ProgramWindowTest, OpensMenuBarAndMatAndEndsCleanlyOnClose) {
    testing_support::TempDir temp;
    // A project path that does not exist: ignored by start-up, and a mark by
    // which the program's processes can be found afterwards.
    const std::string marker = (temp.path() / "no-such-project.mesk5").string();
    ASSERT_TRUE(program_->Start(ZV_PROGRAM_FILE, {marker}, temp.path() / "home",
                                temp.path() / "work", std::getenv("DISPLAY")));
    const Input input(std::getenv("DISPLAY"));
    const Window window = input.WaitForWindow(program_->pid(), "^Lumeza Pro: ", 30);
    ASSERT_NE(window, 0u) << "no main window appeared";

    Screenshot shot;
    const bool drawn = WaitUntil(
        [&] {
            shot = Capture(display_, window);
            return ShowsMenuBar(shot) && ShowsMat(shot);
        },
        20);
    DumpScreenshot(shot, "");
    EXPECT_TRUE(ShowsMenuBar(shot)) << "menu bar not seen";
    EXPECT_TRUE(ShowsMat(shot)) << "mat not seen";
    EXPECT_TRUE(drawn);

    SendCloseMessage(display_, window);
    EXPECT_EQ(program_->WaitForExit(30), 0);
    EXPECT_EQ(ProcessesNaming(marker), 0) << "a process of the program is still running";
}

}  // namespace
