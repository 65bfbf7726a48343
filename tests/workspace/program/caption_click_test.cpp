// A quick click on the main window's caption on an X server without a window
// manager: the click is over before the program asks the display to move
// the window, and a move begun then would hold the pointer, drag the window
// along with the next motion and swallow the next click.
#include <gtest/gtest.h>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

// Menu pop-ups have no title; the program's other windows all have one.
const char* const kPopupTitle = "^$";

class CaptionClickTest : public ProgramTest {
protected:
    // The main window fills a small screen: its caption lies at the top.
    CaptionClickTest() {
        screenWidth_ = 1024;
        screenHeight_ = 600;
    }
};

TEST_F(CaptionClickTest, AQuickClickOnTheCaptionHoldsNoPointer) {
    testing_support::TempDir temp;
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {}, temp.path() / "home", temp.path() / "work",
                              server_.Name()));
    const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window appeared";
    input_->Focus(main);
    StillScreen();
    const WINDOW_BOX before = input_->Geometry(main);
    // The caption's middle, then away and onto the menu bar's File item.
    input_->Click(before.x + before.width / 2, before.y + 10);
    input_->MoveTo(before.x + before.width / 4, before.y + before.height / 2);
    input_->Click(before.x + 20, before.y + 36);
    EXPECT_NE(input_->WaitForWindow(program.pid(), kPopupTitle, kEffectSeconds), 0u)
        << "the click after the caption's did not reach the menu bar";
    const WINDOW_BOX after = input_->Geometry(main);
    EXPECT_EQ(after.x, before.x) << "the window followed the pointer";
    EXPECT_EQ(after.y, before.y) << "the window followed the pointer";
    input_->Key("Escape");
    QuitProgram(program, main);
}

}  // namespace
