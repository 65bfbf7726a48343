// The program on the desktops users have: a screen of 1600 x 1000 shown at
// one and at two device pixels a point, where the main window must lie
// wholly on the screen, and a dark theme, which the program's own bars take
// as the dialogs do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

struct BOX {
    int x = 0, y = 0, width = 0, height = 0;
};

class ScreenAndThemeTest : public ProgramTest {
protected:
    // Starts the program with `environment` and a home of its own (nothing
    // remembered of an earlier start); its main window, 0 when none showed.
    Window Start(const std::vector<std::string>& environment, const std::string& home) {
        program_ = std::make_unique<ProgramProcess>();
        program_->SetEnvironment(environment);
        if (!program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / home, temp_.path() / "work",
                             server_.Name())) {
            return 0;
        }
        const Window window =
            input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (window != 0) input_->Focus(window);
        return window;
    }

    // Closes the program as a window manager's close button does.
    void Close(Window window) {
        SendCloseMessage(server_.display(), window);
        EXPECT_EQ(program_->WaitForExit(kStartSeconds), 0);
    }

    // The window's place and size in the screen's pixels.
    BOX Geometry(Window window) const {
        std::string text;
        if (!input_->Run("getwindowgeometry --shell " + std::to_string(window), &text)) return {};
        auto value = [&](const std::string& key) {
            const std::size_t at = text.find("\n" + key + "=");
            return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + key.size() + 2);
        };
        return {value("X"), value("Y"), value("WIDTH"), value("HEIGHT")};
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

class ScreenFitTest : public ScreenAndThemeTest {
protected:
    ScreenFitTest() {
        screenWidth_ = 1600;
        screenHeight_ = 1000;
    }
};

// The first start at scale 1 places the window by the screen and keeps its
// place; at scale 2 the same place is twice as large and must shrink to the
// work area; a fresh start at scale 2 lays the window out by the smaller
// work area.
TEST_F(ScreenFitTest, MainWindowLiesOnTheScreenAtEveryScale) {
    struct {
        int scale;
        const char* home;
    } const starts[] = {{1, "home"}, {2, "home"}, {2, "fresh-home"}};
    for (const auto& [scale, home] : starts) {
        SCOPED_TRACE("scale " + std::to_string(scale) + " in " + home);
        const Window window = Start({"GDK_SCALE=" + std::to_string(scale)}, home);
        ASSERT_NE(window, 0u) << "no main window appeared";
        const Screenshot shot = StillScreen();
        DumpScreenshot(shot, "-" + std::string(home) + "-scale" + std::to_string(scale));
        const BOX box = Geometry(window);
        EXPECT_GT(box.width, 0);
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.x + box.width, screenWidth_);
        EXPECT_LE(box.y + box.height, screenHeight_);
        Close(window);
    }
}

}  // namespace
