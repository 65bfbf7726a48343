// File > Recent Projects in the running program, on an X server of the
// test's own and with real key presses: three projects saved in turn are
// offered there at once, newest first, and still after a restart; each
// entry opens its project.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/prefs/recent_projects.h"
#include "support/file_path_of.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

class RecentProjectsProgramTest : public ProgramTest {
protected:
    // Starts the program without files and waits for its main window; 0
    // when none showed.
    Window Start() {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {}, Home(), Work(), server_.Name())) return 0;
        const Window window =
            input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (window != 0) input_->Focus(window);
        return window;
    }

    std::filesystem::path Home() const { return temp_.path() / "home"; }
    std::filesystem::path Work() const { return temp_.path() / "work"; }
    // Where the project saved under `name` lies: the file chooser opens in
    // the user's documents folder.
    std::filesystem::path Project(const std::string& name) const {
        return Home() / "Documents" / (name + ".mesk5");
    }

    // Waits until the main window's title names the project.
    bool WaitForTitle(const std::string& name) {
        return input_->WaitForWindow(program_->pid(), "^" + name + "\\.mesk5$", kEffectSeconds) !=
               0;
    }

    // The process's visible windows.
    std::set<Window> Windows() const {
        const std::vector<Window> found = input_->Windows(program_->pid(), ".*");
        return std::set<Window>(found.begin(), found.end());
    }

    // Waits for a window that was not among `before`, bigger than the
    // toolkit's 1 x 1 helpers, for which `wanted` holds; 0 when none showed.
    Window WaitForNewWindow(const std::set<Window>& before,
                            const std::function<bool(const WINDOW_BOX&)>& wanted) const {
        Window found = 0;
        WaitUntil(
            [&] {
                for (Window w : Windows()) {
                    if (before.count(w) != 0) continue;
                    const WINDOW_BOX box = input_->Geometry(w);
                    if (box.width > 8 && box.height > 8 && wanted(box)) found = w;
                }
                return found != 0;
            },
            kEffectSeconds);
        return found;
    }

    // F10: the File menu opens on its first item ("New Project"); its
    // window, 0 when it did not show.
    Window OpenFileMenu(Window main) {
        const std::set<Window> before = Windows();
        input_->Focus(main);
        input_->Key("F10");
        return WaitForNewWindow(before, [](const WINDOW_BOX&) { return true; });
    }

    // Saves the current project through the file chooser under `name` in
    // the work folder; false when the file or its title did not appear.
    bool SaveAs(Window main, const std::string& name) {
        const std::set<Window> before = Windows();
        input_->Focus(main);
        input_->Key("ctrl+s");
        const Window chooser = WaitForNewWindow(before, [](const WINDOW_BOX&) { return true; });
        if (chooser == 0) return false;
        input_->Focus(chooser);
        // The name field has the focus with the proposed name selected.
        input_->Key("ctrl+a");
        input_->Type(name);
        input_->Key("Return");
        return WaitUntil([&] { return std::filesystem::exists(Project(name)); }, kEffectSeconds) &&
               WaitForTitle(name);
    }

    // Ctrl+N and OK in the New Project dialog; false when the dialog or
    // no new project's title showed.
    bool NewProject(Window main) {
        input_->Focus(main);
        input_->Key("ctrl+n");
        const Window dialog =
            input_->WaitForWindow(program_->pid(), "^New Project$", kEffectSeconds);
        if (dialog == 0) return false;
        input_->Focus(dialog);
        input_->Key("Return");
        return input_->WaitForWindow(program_->pid(), "^Lumeza Pro: ", kEffectSeconds) != 0;
    }

    // Chooses item `index` of File > Recent Projects with the keyboard: Up
    // goes round from the File menu's first item to "Exit" and on past the
    // separator to "Recent Projects", Right opens its sub-menu on the first
    // entry. False when the sub-menu did not open (it has no items then).
    bool ChooseRecentProject(Window main, int index) {
        const Window file = OpenFileMenu(main);
        if (file == 0) return false;
        const WINDOW_BOX fileBox = input_->Geometry(file);
        const std::set<Window> before = Windows();
        input_->Key("Up");
        input_->Key("Up");
        input_->Key("Right");
        // The sub-menu opens at the File menu's right edge.
        const Window recent = WaitForNewWindow(
            before, [&](const WINDOW_BOX& box) { return box.x >= fileBox.x + fileBox.width - 8; });
        if (recent == 0) {
            input_->Key("Escape");
            return false;
        }
        for (int i = 0; i < index; ++i) input_->Key("Down");
        input_->Key("Return");
        return true;
    }

    // File > Close All Projects (nothing is unsaved): the fourth item, past
    // a separator.
    void CloseAll(Window main) {
        ASSERT_NE(OpenFileMenu(main), 0u) << "no File menu";
        input_->Key("Down");
        input_->Key("Down");
        input_->Key("Down");
        input_->Key("Return");
        ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "\\.mesk5$", kEffectSeconds))
            << "the projects stayed open";
    }

    // With the projects first, second and third in the menu, newest first,
    // and none of them open: the last entry opens first, then second, then
    // third.
    void OpenEachFromTheLastEntry(Window main) {
        for (const char* expected : {"first", "second", "third"}) {
            SCOPED_TRACE(expected);
            ASSERT_TRUE(ChooseRecentProject(main, 2)) << "File > Recent Projects is empty";
            EXPECT_TRUE(WaitForTitle(expected)) << "the entry did not open its project";
        }
    }

    // Quits with Ctrl+Q (nothing is unsaved); the exit status.
    int Quit(Window main) {
        input_->Focus(main);
        input_->Key("ctrl+q");
        return program_->WaitForExit(kStartSeconds);
    }

    // The projects of the recent-projects file, in its order (newest first).
    std::vector<std::filesystem::path> StoredProjects() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Home())) {
            if (entry.path().filename() != "RecentProjects.dat") continue;
            const CQZ_FilePath previous = RecentProjectsFilePath;
            RecentProjectsFilePath = testing_support::PathOf(entry.path());
            CQZ_RecentProjectList list;
            const bool loaded = list.Load();
            RecentProjectsFilePath = previous;
            EXPECT_TRUE(loaded) << entry.path();
            // Loading gives the preferences' order back: newest last.
            for (auto it = list.entries.rbegin(); it != list.entries.rend(); ++it)
                found.emplace_back((*it)->GetPathUtf8());
        }
        return found;
    }

    void ExpectStored(const std::vector<std::string>& newestFirst) const {
        const std::vector<std::filesystem::path> stored = StoredProjects();
        ASSERT_EQ(stored.size(), newestFirst.size());
        for (std::size_t i = 0; i < stored.size(); ++i) {
            SCOPED_TRACE(stored[i]);
            EXPECT_TRUE(std::filesystem::equivalent(stored[i], Project(newestFirst[i])))
                << newestFirst[i];
        }
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(RecentProjectsProgramTest, ThreeSavedProjectsAreOfferedAndStillThereAfterARestart) {
    Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    // The program starts on a new project; two more come with Ctrl+N.
    ASSERT_TRUE(SaveAs(main, "first")) << "the first project was not saved";
    ASSERT_TRUE(NewProject(main));
    ASSERT_TRUE(SaveAs(main, "second")) << "the second project was not saved";
    ASSERT_TRUE(NewProject(main));
    ASSERT_TRUE(SaveAs(main, "third")) << "the third project was not saved";

    // The menu has them at once, newest first. Opened, an entry moves to
    // the front, so the last of the three is each time another project:
    // first, then second, then third.
    CloseAll(main);
    OpenEachFromTheLastEntry(main);
    ASSERT_EQ(Quit(main), 0);
    ExpectStored({"third", "second", "first"});

    // After a restart the menu offers the same three.
    main = Start();
    ASSERT_NE(main, 0u) << "no main window after the restart";
    OpenEachFromTheLastEntry(main);
    ASSERT_EQ(Quit(main), 0);
    ExpectStored({"third", "second", "first"});
}

}  // namespace
