#pragma once
// The fixture of the tests of the running program: a private X server and
// xdotool input on it. Without them the test is skipped, unless
// ZV_REQUIRE_DISPLAY says a display is required.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>

#include "support/run_command.h"

#include "mat_on_screen.h"
#include "program_driver.h"

namespace program_driver {

// Generous: a sanitized build on a slow two-core machine.
inline constexpr int kStartSeconds = 60;
inline constexpr int kEffectSeconds = 20;

// The main window: a new project's title, or a project file's name.
inline const char* const kMainWindowTitle = "^Lumeza Pro: |\\.mesk5$";

class ProgramTest : public ::testing::Test {
protected:
    // A fixture with set-up of its own calls this first and stops when the
    // test is skipped or failed.
    void SetUp() override {
        const bool tools = testing_support::runCommand(
                               "command -v Xvfb >/dev/null && command -v xdotool >/dev/null")
                               .exitCode == 0;
        if (!tools || !server_.Start(30, screenWidth_, screenHeight_)) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr)
                FAIL() << "no private X server (Xvfb and xdotool are needed)";
            GTEST_SKIP() << "no Xvfb or xdotool";
        }
        input_ = std::make_unique<Input>(server_.Name());
    }

    // A picture of the whole private screen.
    Screenshot Screen() const {
        return Capture(server_.display(), DefaultRootWindow(server_.display()));
    }

    // The screen once two pictures of it in a row are the same (the program
    // has drawn what it was asked to), or after `seconds`.
    Screenshot StillScreen(int seconds = kEffectSeconds) const {
        Screenshot last = Screen();
        WaitUntil(
            [&] {
                Screenshot now = Screen();
                const bool same = now.pixels == last.pixels;
                last = std::move(now);
                return same;
            },
            seconds);
        return last;
    }

    // The screen once it has not changed for half a second, or after
    // `seconds`: what a check of "nothing changed" compares against, since a
    // loaded program can pause between two paints longer than two pictures
    // take.
    Screenshot SettledScreen(int seconds = kEffectSeconds) const {
        Screenshot last = Screen();
        auto since = std::chrono::steady_clock::now();
        WaitUntil(
            [&] {
                Screenshot now = Screen();
                const auto at = std::chrono::steady_clock::now();
                if (now.pixels != last.pixels) since = at;
                last = std::move(now);
                return at - since >= std::chrono::milliseconds(500);
            },
            seconds);
        return last;
    }

    // Waits until the window is drawn (its picture not one colour) and
    // keeps that picture; false when it never was.
    bool WaitUntilDrawn(Window window, Screenshot& shot) const {
        return WaitUntil(
            [&] {
                shot = Capture(server_.display(), window);
                return std::any_of(shot.pixels.begin(), shot.pixels.end(),
                                   [&](unsigned long p) { return p != shot.pixels.front(); });
            },
            kEffectSeconds);
    }

    // Waits until the screen shows the mat with its grid and the tool
    // palette beside it, and learns where they are; false when they did not
    // show.
    bool WaitForMatAndPalette(MAT_ON_SCREEN& mat, PALETTE_ON_SCREEN& palette) const {
        return WaitUntil(
            [&] {
                const Screenshot shot = Screen();
                return FindMat(shot, mat) && FindPalette(shot, mat, palette);
            },
            kStartSeconds);
    }

    // The private screen's size; a fixture may set another before SetUp.
    int screenWidth_ = 1280, screenHeight_ = 1024;
    // Ctrl+Q in the main window; the program ends with status 0.
    void QuitProgram(ProgramProcess& program, Window main) const {
        input_->Focus(main);
        input_->Key("ctrl+q");
        EXPECT_EQ(program.WaitForExit(kStartSeconds), 0);
    }
    // The same with a changed project, which the question lets go unsaved.
    void QuitWithoutSaving(ProgramProcess& program, Window main) const {
        input_->Focus(main);
        input_->Key("ctrl+q");
        const Window question =
            input_->WaitForWindow(program.pid(), "^Save Changes$", kEffectSeconds);
        ASSERT_NE(question, 0u) << "no question about the changed project";
        input_->Focus(question);
        input_->Key("n");
        EXPECT_EQ(program.WaitForExit(kStartSeconds), 0);
    }

    PrivateXServer server_;
    std::unique_ptr<Input> input_;
};

}  // namespace program_driver
