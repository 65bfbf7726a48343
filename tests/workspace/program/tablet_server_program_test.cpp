// The Tablet Server dialog in the running program, with real input events on
// an X server of the test's own: Cutter > Tablet Server... opens it,
// "Require password" without a password refuses to start the server, and
// Start Server where no DNS-SD service answers says why nothing started.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

class TabletServerProgramTest : public ProgramTest {
protected:
    Window StartProgram() {
        if (!program_.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                            server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_.pid(), kMainWindowTitle, kStartSeconds);
        if (main == 0) return 0;
        input_->Focus(main);
        MAT_ON_SCREEN mat;
        if (!WaitUntil([&] { return FindMat(Screen(), mat); }, kStartSeconds)) return 0;
        input_->Focus(main);
        return main;
    }
    // Cutter > Tablet Server... (the menu's last item); the dialog, or 0.
    Window OpenTabletServer(Window main) {
        input_->Focus(main);
        const std::size_t before = input_->Windows(program_.pid(), "^$").size();
        input_->Key("alt+r");
        if (!WaitUntil([&] { return input_->Windows(program_.pid(), "^$").size() > before; },
                       kEffectSeconds))
            return 0;
        input_->Key("Up");
        input_->Key("Return");
        return input_->WaitForWindow(program_.pid(), "^Tablet Server$", kEffectSeconds);
    }

    testing_support::TempDir temp_;
    ProgramProcess program_;
};

TEST_F(TabletServerProgramTest, RequirePasswordWithoutOneStartsNothing) {
    const Window main = StartProgram();
    ASSERT_NE(main, 0u) << "no main window";
    const Window dialog = OpenTabletServer(main);
    if (dialog == 0) DumpScreenshot(Screen(), "-no-tablet-server");
    ASSERT_NE(dialog, 0u) << "Cutter > Tablet Server... opened no dialog";
    input_->Focus(dialog);
    // From "Automatically start..." to "Require password...", ticked; then
    // past the password box and Stop Server to Start Server.
    input_->Key("Tab");
    input_->Key("space");
    for (int i = 0; i < 3; ++i) input_->Key("Tab");
    input_->Key("space");
    const Window error = input_->WaitForWindow(program_.pid(), "^Error$", kEffectSeconds);
    if (error == 0) DumpScreenshot(Screen(), "-no-password-error");
    ASSERT_NE(error, 0u) << "Start Server without a password gave no message";
    input_->Focus(error);
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Error$", kEffectSeconds));
    EXPECT_NE(input_->WaitForWindow(program_.pid(), "^Tablet Server$", 1), 0u)
        << "the dialog closed without a password";
    // Untick it with the mouse (on its text, a little below the middle of
    // the dialog); Escape then closes the dialog.
    const WINDOW_BOX box = input_->Geometry(dialog);
    input_->Click(box.x + box.width * 3 / 10, box.y + box.height * 445 / 1000);
    input_->Focus(dialog);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Tablet Server$", kEffectSeconds))
        << "Escape did not close the dialog";
    QuitProgram(program_, main);
}

TEST_F(TabletServerProgramTest, StartWithoutAnAnsweringDnsSdServiceSaysWhyNothingStarted) {
    // The DNS-SD library asks its daemon over the system bus: one that is
    // not there, whatever the machine runs.
    program_.SetEnvironment(
        {"DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (temp_.path() / "no-system-bus").string()});
    const Window main = StartProgram();
    ASSERT_NE(main, 0u) << "no main window";
    const Window dialog = OpenTabletServer(main);
    ASSERT_NE(dialog, 0u) << "Cutter > Tablet Server... opened no dialog";
    input_->Focus(dialog);
    // From "Automatically start..." past "Require password..." and Stop
    // Server (the password box is off) to Start Server.
    for (int i = 0; i < 3; ++i) input_->Key("Tab");
    input_->Key("space");
    const Window error = input_->WaitForWindow(program_.pid(), "^Error$", kEffectSeconds);
    if (error == 0) DumpScreenshot(Screen(), "-start-said-nothing");
    ASSERT_NE(error, 0u) << "Start Server without DNS-SD said nothing";
    Screenshot box;
    EXPECT_TRUE(WaitUntilDrawn(error, box)) << "the box was never drawn";
    DumpScreenshot(box, "-no-dns-sd");
    input_->Focus(error);
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Error$", kEffectSeconds));
    EXPECT_NE(input_->WaitForWindow(program_.pid(), "^Tablet Server$", 1), 0u)
        << "the dialog closed although nothing started";
    input_->Focus(dialog);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Tablet Server$", kEffectSeconds));
    QuitProgram(program_, main);
}

}  // namespace
