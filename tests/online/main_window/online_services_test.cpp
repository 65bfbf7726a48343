// The main window's online operations through its installed online side:
// the library listings by type, the owned-designs request the session does
// not take, the missing-designs dialog without a dialog, and the download
// windows brought forward.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "library/index/library_db_list.h"
#include "online/main_window/online_services.h"
#include "platform/registry/registry.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/online/support/online_test_service.h"
#include "workspace/window/workspace_dialog5.h"

namespace {

using testing_support::PathOf;
using namespace platform;

// Runs the workspace window's online calls against a local test service and library indexes kept
// in a temporary folder. SetUp fills those indexes with known rows and then installs the online
// side as window.online; the tests call the window and compare what comes back with the rows, the
// windows on screen and the requests the service received. The index list outlives a test, while
// the folder, service and window are made anew for each one.
class OnlineServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // Copied before unsetenv, which may invalidate the pointer getenv returned. An unset
        // variable and an empty one both become "", and TearDown then leaves the variable unset.
        bus_ = bus ? bus : "";
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        RegistrySetStoreFile(dir.path() / "config" / "registry.dat");
        ASSERT_TRUE(service.Ready());
        indexes = FindLibraryDbList();
        // The first test in the process creates the list; later ones find it and reopen its
        // indexes in their own folder.
        if (indexes == nullptr) indexes = CreateLibraryDbList();
        ASSERT_NE(indexes, nullptr);
        LIBRARY_FILE_INDEX& designs = indexes->Index(LIBRARY_DB_DESIGNS);
        LIBRARY_FILE_INDEX& projects = indexes->Index(LIBRARY_DB_PROJECTS);
        ASSERT_TRUE(designs.OpenAt(PathOf(dir.path() / "Designs.dat")));
        ASSERT_TRUE(projects.OpenAt(PathOf(dir.path() / "Projects.dat")));
        ASSERT_TRUE(indexes->Index(LIBRARY_DB_FONTS).OpenAt(PathOf(dir.path() / "Fonts.dat")));
        ASSERT_TRUE(
            indexes->Index(LIBRARY_DB_PATTERNS).OpenAt(PathOf(dir.path() / "Patterns.dat")));
        // The set lives for the whole process: each test starts it empty.
        ASSERT_TRUE(designs.DeleteAll());
        ASSERT_TRUE(projects.DeleteAll());
        // The fourth value is the id the tests expect back and the last one the type: 'b' is id 7
        // of type mivo2, and 'c' carries -1 to check that such ids are dropped.
        ASSERT_TRUE(designs.Execute(
            "INSERT INTO files VALUES ('a','p',0,5,'a','','','mivo'),('b','p',0,7,'b','','','mivo2'),"
            "('c','p',0,-1,'c','','','mivo2'),('d','p',0,9,'d','','','mivo')"));
        ASSERT_TRUE(projects.Execute("INSERT INTO files VALUES ('e','p',0,11,'e','','','mesk')"));
        window.online = std::make_unique<CQZ_MivoOnlineServices>(window);
    }
    void TearDown() override {
        // The online side goes while the registry still points into the temporary folder.
        // GoogleTest runs TearDown after a failed SetUp too, where this reset may find nothing to
        // release.
        window.online.reset();
        RegistrySetStoreFile(RegistryDefaultStoreFile());
        if (!bus_.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", bus_.c_str(), 1);
    }
    CQZ_MivoOnlineServices& Services() {
        // The cast is unchecked and relies on the type SetUp installed; after
        // window.online.reset() there is no object to refer to.
        return static_cast<CQZ_MivoOnlineServices&>(*window.online);
    }

    // Members are destroyed in reverse order, so the window goes before the service and the
    // folder.
    testing_support::TempDir dir;
    online_testing::OnlineTestService service;
    LIBRARY_DB_LIST* indexes = nullptr;
    CQZ_MivoWorkspaceDialog5 window;
    std::string bus_;
};

TEST_F(OnlineServicesTest, LibraryFilesAreListedAndCollectedByType) {
    // The 99 must vanish, which shows that the call replaces the contents instead of appending.
    std::vector<std::int32_t> ids{99};
    // The second designs type first; ids that are not positive are left out.
    ASSERT_TRUE(window.CollectLibraryFileIds(ids, 0x11));
    // Against 0x01, which yields 5 and 9, the extra bit in 0x11 adds the mivo2 rows: 7 comes in
    // front and -1 is skipped.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{7, 5, 9}));
    ASSERT_TRUE(window.CollectLibraryFileIds(ids, 0x01));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{5, 9}));
    ASSERT_TRUE(window.CollectProjectLibraryFileIds(ids, 0x20));
    EXPECT_EQ(ids, (std::vector<std::int32_t>{11}));
    EXPECT_TRUE(window.ListLibraryFiles(0x1F));
    EXPECT_TRUE(window.ListProjectLibraryFiles());
    // Without the online side nothing is listed.
    window.online.reset();
    // Seeded so that the empty check proves a refused call still clears the vector.
    ids = {1};
    EXPECT_FALSE(window.CollectLibraryFileIds(ids, 0x11));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(window.ListLibraryFiles(0x01));
}

TEST_F(OnlineServicesTest, OwnedDesignsAreNotAskedForAndLeaveNoHandler) {
    EXPECT_FALSE(window.RefreshOwnedDesigns());
    for (int kind : {0, 1})
        for (auto& event : Services().GetAccount(kind)->GetSession().events)
            EXPECT_EQ(event.HandlerCount(), 0u);
    // The refusal comes before anything is sent to the service.
    EXPECT_TRUE(service.Requests().empty());
}

TEST_F(OnlineServicesTest, NoMissingDesignsDialogShowsNothing) {
    EXPECT_FALSE(window.RunMissingDesignsDialog(nullptr));
}

TEST_F(OnlineServicesTest, ShowingADownloadWindowWithoutFlagsOnlyShowsIt) {
    CQZ_MivoDownloadManagerDialog* first = Services().GetDownloadWindow(0);
    CQZ_MivoDownloadManagerDialog* second = Services().GetDownloadWindow(1);
    ASSERT_NE(first->window, nullptr);
    ASSERT_NE(second->window, nullptr);
    EXPECT_FALSE(IsWindowVisible(first->window));
    EXPECT_TRUE(window.ShowDownloadWindow(0));
    EXPECT_TRUE(IsWindowVisible(first->window));
    EXPECT_FALSE(IsWindowVisible(second->window));
    // The 0 is the flags, not a window number: the same argument brings up the second window here
    // and the first one above.
    EXPECT_TRUE(window.ShowDownloadWindow2(0));
    EXPECT_TRUE(IsWindowVisible(second->window));
    EXPECT_EQ(first->showFlags, 0u);
    // Each window follows its own account's queue.
    EXPECT_EQ(first->GetAccount(), Services().GetAccount(0));
    EXPECT_EQ(second->GetAccount(), Services().GetAccount(1));
    EXPECT_EQ(first->GetManager(), Services().GetDownloadManager(0));
    EXPECT_EQ(second->GetManager(), Services().GetDownloadManager(1));
    EXPECT_TRUE(service.Requests().empty());
}

}  // namespace
