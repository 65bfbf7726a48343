// Window > Workspace > Save Workspace... in the running program, with real
// key presses on an X server of the test's own: a name with an accented
// letter is kept, the Workspace menu gains its entry at once, and still has
// it after the program quits and starts again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

class SaveWorkspaceProgramTest : public ProgramTest {
protected:
    Window StartProgram() {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {}, Home(), temp_.path() / "work", server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (main == 0) return 0;
        input_->Focus(main);
        MAT_ON_SCREEN mat;
        if (!WaitUntil([&] { return FindMat(Screen(), mat); }, kStartSeconds)) return 0;
        input_->Focus(main);
        return main;
    }
    std::filesystem::path Home() const { return temp_.path() / "home"; }

    // The menu pop-ups (untitled windows) now showing.
    std::set<Window> Popups() const {
        const std::vector<Window> found = input_->Windows(program_->pid(), "^$");
        std::set<Window> popups;
        for (Window w : found) {
            const WINDOW_BOX box = input_->Geometry(w);
            if (box.width > 8 && box.height > 8) popups.insert(w);
        }
        return popups;
    }
    // A key that opens one more pop-up; that pop-up, 0 when none opened.
    Window KeyOpening(const std::string& key) {
        const std::set<Window> before = Popups();
        input_->Key(key);
        Window opened = 0;
        WaitUntil(
            [&] {
                for (Window w : Popups())
                    if (before.count(w) == 0) opened = w;
                return opened != 0;
            },
            kEffectSeconds);
        return opened;
    }
    // Window > Workspace: the Window menu opens on "Library" (the project
    // items come and go with the projects); Down is "Workspace", Right opens
    // its sub-menu.
    // The sub-menu's window, 0 when it did not open.
    Window OpenWorkspaceMenu(Window main) {
        input_->Focus(main);
        if (KeyOpening("alt+w") == 0) return 0;
        input_->Key("Down");
        return KeyOpening("Right");
    }
    // The sub-menu's height in pixels (one row per entry), closing it.
    int WorkspaceMenuHeight(Window main) {
        const Window menu = OpenWorkspaceMenu(main);
        if (menu == 0) return 0;
        const int height = input_->Geometry(menu).height;
        input_->Key("Escape");
        input_->Key("Escape");
        WaitUntil([&] { return Popups().empty(); }, kEffectSeconds);
        return height;
    }
    // Whether a file below the home folder holds the text (UTF-8 or UTF-16).
    bool HomeHolds(const std::string& utf8, const std::u16string& utf16) const {
        const std::string wide(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            if (bytes.find(utf8) != std::string::npos || bytes.find(wide) != std::string::npos)
                return true;
        }
        return false;
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(SaveWorkspaceProgramTest, ASavedWorkspaceIsListedAtOnceAndAfterARestart) {
    Window main = StartProgram();
    ASSERT_NE(main, 0u) << "no main window";
    const int fresh = WorkspaceMenuHeight(main);
    ASSERT_GT(fresh, 0) << "no Workspace sub-menu";
    // Up goes round from the sub-menu's first entry to "Manage Workspaces..."
    // and on to "Save Workspace...".
    ASSERT_NE(OpenWorkspaceMenu(main), 0u);
    input_->Key("Up");
    input_->Key("Up");
    input_->Key("Return");
    const Window dialog =
        input_->WaitForWindow(program_->pid(), "^Save Workspace$", kEffectSeconds);
    if (dialog == 0) DumpScreenshot(Screen(), "-no-save-workspace");
    ASSERT_NE(dialog, 0u) << "Save Workspace... opened no dialog";
    input_->Focus(dialog);
    input_->Key("ctrl+a");
    input_->Type("Caf\xC3\xA9 Nacht");
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Save Workspace$", kEffectSeconds))
        << "OK did not close the dialog";
    const int saved = WorkspaceMenuHeight(main);
    EXPECT_GT(saved, fresh) << "the Workspace menu did not gain the entry";
    QuitProgram(*program_, main);
    EXPECT_TRUE(HomeHolds("Caf\xC3\xA9 Nacht", u"Caf\u00e9 Nacht")) << "the name was not stored";

    main = StartProgram();
    ASSERT_NE(main, 0u) << "no main window after the restart";
    EXPECT_EQ(WorkspaceMenuHeight(main), saved) << "the entry is gone after the restart";
    QuitProgram(*program_, main);
}

}  // namespace
