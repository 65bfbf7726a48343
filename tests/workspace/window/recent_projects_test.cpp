// The window's recent projects: the stored list comes back at start-up,
// saving and opening put a project first in File > Recent Projects without
// losing the others, and the end of the program stores what the menu shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/prefs/recent_projects.h"
#include "model/document/data_list.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/menu.h"
#include "support/file_path_of.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "workspace/startup/document_services.h"

using namespace platform;

namespace {

constexpr int kPleaseWaitProgress = 2214;

std::vector<std::string> MenuTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char16_t text[1024] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 1024, MF_BYPOSITION);
        texts.push_back(CQZ_String(text).ToUtf8String());
    }
    return texts;
}

std::vector<std::string> Paths(const CQZ_RecentProjectList& list) {
    std::vector<std::string> paths;
    for (const auto& entry : list.entries) paths.push_back(entry->GetPathUtf8());
    return paths;
}

// The list as the recent-projects file gives it back to a new start.
std::vector<std::string> StoredPaths() {
    CQZ_RecentProjectList stored;
    stored.Load();
    return Paths(stored);
}

class RecentProjectsTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        // One temporary folder for the whole program: the work folders of
        // pictures and undo files are made once per process.
        static testing_support::TempDir runtime;
        std::filesystem::permissions(runtime.path(), std::filesystem::perms::all);
        env_.Set("XDG_RUNTIME_DIR", runtime.path().string());
        InstallDocumentServices();
        // The progress display of a save is left to its job; any other box
        // is a failure, closed so that the test goes on.
        headless::SetModalHandler([](HWND box) {
            if (GetDlgItem(box, kPleaseWaitProgress) != nullptr) return;
            char16_t caption[128] = {};
            GetWindowTextW(box, caption, 128);
            ADD_FAILURE() << "unexpected box: " << CQZ_String(caption).ToUtf8String();
            for (int button : {IDOK, IDNO, IDCANCEL})
                if (HWND item = GetDlgItem(box, button)) {
                    SendMessageW(item, BM_CLICK, 0, 0);
                    return;
                }
        });
        std::filesystem::create_directories(temp_ / "projects");
    }

    RecordingWorkspace& Start() {
        RecordingWorkspace& window = Create();
        window.workerParams.settleDelay = std::chrono::milliseconds(0);
        return window;
    }

    std::string ProjectPath(const char* name) const {
        return (temp_ / "projects" / (std::string(name) + ".mesk5")).string();
    }

    // A new project saved by the window under the name; its path.
    std::string SaveNewProject(const char* name) {
        window_->NewProject();
        const std::string path = ProjectPath(name);
        EXPECT_TRUE(window_->SaveProjectToFile(testing_support::PathOf(path), 0)) << name;
        return path;
    }

    // Ends the program as the user does; the window is gone afterwards.
    void Quit() {
        EXPECT_TRUE(window_->OnClose());
        EXPECT_EQ(window_->GetHwnd(), nullptr);
        MSG quit;
        EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        window_.reset();
    }

    // The menu, the window's list and the preferences' copy, which runs the
    // other way, agree.
    void ExpectShown(const std::vector<std::string>& newestFirst) {
        EXPECT_EQ(MenuTexts(window_->recentSubMenu.menu), newestFirst);
        EXPECT_EQ(Paths(window_->recentMenu.list), newestFirst);
        const std::vector<std::string> copy(newestFirst.rbegin(), newestFirst.rend());
        EXPECT_EQ(Paths(CQZ_Preferences::Global().recentProjects), copy);
    }
};

TEST_F(RecentProjectsTest, SavedAndOpenedProjectsJoinTheStoredOnesAndComeBackAfterARestart) {
    // What an earlier run stored: "older", then "old".
    Start();
    ASSERT_FALSE(RecentProjectsFilePath.IsEmpty());
    window_.reset();
    {
        // The preferences' order, newest last (each Add goes to the front).
        CQZ_RecentProjectList previous;
        previous.Add(testing_support::PathOf(ProjectPath("old")));
        previous.Add(testing_support::PathOf(ProjectPath("older")));
        ASSERT_TRUE(previous.Save());
    }
    const std::string old = ProjectPath("old"), older = ProjectPath("older");
    // Their files are there: the welcome page drops listed projects whose
    // files are gone.
    for (const std::string& path : {old, older}) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "x";
    }

    Start();
    ExpectShown({old, older});

    // Three projects saved in turn, each first in the menu at once.
    const std::string first = SaveNewProject("first");
    ExpectShown({first, old, older});
    const std::string second = SaveNewProject("second");
    const std::string third = SaveNewProject("third");
    ExpectShown({third, second, first, old, older});

    // Opening a project moves it to the front; nothing is lost.
    window_->CloseAllProjects();
    ASSERT_EQ(window_->GetCurrentDocument(), nullptr);
    ASSERT_TRUE(window_->OpenProjectFile(testing_support::PathOf(first), 0));
    ExpectShown({first, third, second, old, older});
    // The menu's first item opens the newest project.
    const CQZ_FilePath* entry = window_->recentMenu.GetEntry(5000);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetPathUtf8(), first);

    Quit();
    EXPECT_EQ(StoredPaths(), (std::vector<std::string>{older, old, second, third, first}));
    ResetPreferences(CQZ_Preferences::Global());
    CQZ_Preferences::Global().recentProjects.Reset();
    Start();
    ExpectShown({first, third, second, old, older});
}

TEST_F(RecentProjectsTest, TheEndOfTheProgramStoresWhatTheMenuShows) {
    Start();
    const std::string a = SaveNewProject("a");
    const std::string b = SaveNewProject("b");
    // The preferences' copy has gone stale (the welcome page drops missing
    // files from it, and nothing copies it back until the next save).
    CQZ_Preferences::Global().recentProjects.Reset();
    Quit();
    EXPECT_EQ(StoredPaths(), (std::vector<std::string>{a, b}));
}

}  // namespace
