// The end of the program: the preferences keep the window's place and the
// document's mat for the next start, and the temporary work folder goes only
// when no other instance can be using it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/files/program_folders.h"
#include "foundation/files/program_process.h"
#include "model/document/project_document.h"
#include "platform/process/instance_lock.h"
#include "workspace_fixture.h"

#include <fstream>

using namespace platform;

namespace {

RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

TEST_F(WorkspaceWindowTest, ShutdownSavesTheStateAndTheNextStartRestoresIt) {
    struct Case {
        const char* name;
        std::int32_t orientation;
        bool landscapeStored;
        std::int32_t units;
    };
    const Case cases[] = {
        {"portrait in millimetres", MAT_VERTICAL, false, 1},
        {"landscape in inches", MAT_HORIZONTAL, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        // Set on purpose before the run, so that the false read back later shows that closing the
        // window cleared it and stored the change.
        prefs.recover_crash = true;  // what a start sets until the program ends well
        {
            RecordingWorkspace& first = Create();
            PROJECT_DOCUMENT* document = OpenDocument(12000, 12000, c.units);
            ASSERT_NE(document, nullptr);
            document->materialWidth = 8500;
            document->materialHeight = 11000;
            document->orientation = c.orientation;
            document->viewZoom = 1.5;
            // Position 140, 70 and size 1000 by 760 give a right edge of 1140 and a bottom edge of
            // 830, the numbers expected below.
            MoveWindow(first.GetHwnd(), 140, 70, 1000, 760, 1);
            EXPECT_TRUE(first.OnClose());
            EXPECT_EQ(first.GetHwnd(), nullptr);
            MSG quit;
            // Closing posts a quit message to this thread. It is taken out of the queue here, as
            // it would otherwise still be waiting when the second window runs.
            EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
            window_.reset();
        }
        // The next run starts from the stored preferences.
        ResetPreferences(prefs);
        ASSERT_TRUE(LoadPreferences(prefs));
        EXPECT_FALSE(prefs.recover_crash);
        // The 12000 given to OpenDocument comes back as 1200 in the preferences, while the
        // material's 8500 and 11000 come back unchanged.
        EXPECT_EQ(prefs.last_mat_xu, 1200);
        EXPECT_EQ(prefs.last_mat_yu, 1200);
        EXPECT_EQ(prefs.last_material_wu, 8500);
        EXPECT_EQ(prefs.last_material_hu, 11000);
        EXPECT_EQ(prefs.last_mat_orientation, c.landscapeStored);
        EXPECT_EQ(prefs.last_mat_units, c.units);
        EXPECT_DOUBLE_EQ(prefs.last_mat_zoom, 1.5);
        EXPECT_EQ(prefs.mainWindow.left, 140);
        EXPECT_EQ(prefs.mainWindow.right, 1140);
        EXPECT_FALSE(prefs.lastwnd_work_max);

        // Created from the preferences just loaded, so the window has to open at the stored place
        // without being moved.
        RecordingWorkspace& second = Create();
        EXPECT_TRUE(SameRect(WindowRect(second.GetHwnd()), RECT{140, 70, 1140, 830}));
        window_.reset();
        ResetPreferences(prefs);
    }
}

TEST_F(WorkspaceWindowTest, ApplyPreferencesTakesOnlyUsableLineFillValues) {
    RecordingWorkspace& w = Create();
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    w.lineFill.spacing = 0.25;
    w.lineFill.crosshatch = 2;
    struct Case {
        double spacing;
        std::int32_t crosshatch;
        double expectedSpacing;
        std::int32_t expectedCrosshatch;
    };
    // The cases build on each other. Spacing 0.0 and crosshatch -1 are refused, which keeps 0.25
    // and 2. Next 0.5 and 0 are both taken, so zero is a usable crosshatch though not a usable
    // spacing. Then -3.0 is refused while 4 is taken, so each value is judged by itself.
    for (const Case& c : {Case{0.0, -1, 0.25, 2}, Case{0.5, 0, 0.5, 0}, Case{-3.0, 4, 0.5, 4}}) {
        SCOPED_TRACE(c.spacing);
        prefs.linefill_spacing = c.spacing;
        prefs.linefill_crosshatch = c.crosshatch;
        // Varies the guide lines along the way: -1 % 2 is -1 and turns them off, 0 and 4 turn them
        // on.
        prefs.show_guidelines = c.crosshatch % 2 == 0;
        w.ApplyPreferences(false);
        EXPECT_DOUBLE_EQ(w.lineFill.spacing, c.expectedSpacing);
        EXPECT_EQ(w.lineFill.crosshatch, c.expectedCrosshatch);
        EXPECT_EQ(w.showGuidelines, prefs.show_guidelines);
    }
}

class TempFolderAtExitTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        env_.Set("XDG_RUNTIME_DIR", (temp_ / "run").string());
        std::filesystem::create_directories(temp_ / "run");
        // Leaves access to the owner alone, as the XDG rules ask of a runtime folder.
        std::filesystem::permissions(temp_ / "run", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        // The lock folder is a setting of the whole process, so it is remembered here and put back
        // in TearDown. With a folder of its own, the test counts only the instances it starts
        // itself.
        previousLocks_ = InstanceLockFolder();
        SetInstanceLockFolder((temp_ / "locks").string());
        std::filesystem::create_directories(temp_ / "locks");
        ASSERT_TRUE(CreateProgramTempFolder());
        ASSERT_TRUE(GetTempFolder(base_));
        BuildFilePathInFolder(folder_, ProgramTempFolderName().c_str(), base_);
        const std::filesystem::path folder(folder_.GetPathUtf8());
        // Nested folders with files at two depths, so removing the work folder only succeeds if it
        // takes the whole tree.
        std::filesystem::create_directories(folder / "Import" / "deep");
        std::ofstream(folder / "Import" / "deep" / "a.svg") << "x";
        std::ofstream(folder / "b.tmp") << "y";
    }
    void TearDown() override {
        SetInstanceLockFolder(previousLocks_);
        WorkspaceWindowTest::TearDown();
    }
    bool FolderExists() const { return std::filesystem::exists(folder_.GetPathUtf8()); }

    CQZ_FilePath base_, folder_;
    std::string previousLocks_;
};

TEST_F(TempFolderAtExitTest, GoesWhenAloneStaysBesideAnotherInstanceOrAFailedListing) {
    // Another instance: a child process holding its own lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        close(ready[0]);
        // The lock is taken before the byte is written. The parent's read waits for that byte, so
        // it cannot count the instances too early.
        HoldInstanceLock(kProgramProductCode);
        const char byte = 1;
        (void)!write(ready[1], &byte, 1);
        pause();
        // Leaves without running the exit handlers and buffered output that the child inherited
        // from the test program.
        _exit(0);
    }
    // With the parent's own writing end closed, a child that dies early makes the read return 0
    // instead of waiting forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    std::int32_t count = 0;
    EXPECT_TRUE(CountProgramInstances(count));
    // The count includes this process: two with the child, one after it is gone.
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(DeleteProgramTempFolderUnlessShared());
    EXPECT_TRUE(FolderExists());
    kill(other, SIGKILL);
    // Waits until the child has really ended, so that its lock is no longer held when the
    // instances are counted again.
    waitpid(other, nullptr, 0);

    // The listing fails: nobody can tell, so the folder stays.
    SetInstanceLockFolder((temp_ / "no such folder").string());
    EXPECT_FALSE(CountProgramInstances(count));
    EXPECT_FALSE(DeleteProgramTempFolderUnlessShared());
    EXPECT_TRUE(FolderExists());

    // Alone: the folder goes with everything in it.
    SetInstanceLockFolder((temp_ / "locks").string());
    EXPECT_TRUE(CountProgramInstances(count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(DeleteProgramTempFolderUnlessShared());
    EXPECT_FALSE(FolderExists());
}

}  // namespace
