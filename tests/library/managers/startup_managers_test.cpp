// The start-up steps of the library: the index set is made and opened with
// the user's folders, then each manager opens in its step.
#include <filesystem>

#include "library/index/index_fixture.h"
#include "library/index/library_db_list.h"
#include "library/managers/library_manager_set.h"
#include "library/resources/startup_libraries.h"

using namespace index_test;

namespace {

using StartupManagers = IndexTest;

TEST_F(StartupManagers, IndexSetAndManagersOpenInTheirSteps) {
    if (LIBRARY_DB_LIST* list = FindLibraryDbList()) {
        for (LIBRARY_FILE_INDEX& index : list->indexes) {
            sqlite3_close_v2(index.database);
            index.database = nullptr;
        }
    }
    {
        CQZ_MivoStartupLibraries libraries;
        libraries.Load(STARTUP_LIBRARY_INDEXES, GetAppFolders());
        for (const char* name : {"Designs", "Projects", "Fonts", "Patterns", "Mats"})
            EXPECT_TRUE(std::filesystem::exists(dir / "data" / (std::string(name) + ".dat")))
                << name;
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "Pennafold.dat"));
        EXPECT_EQ(FindLibraryManagers(), nullptr);

        libraries.Load(STARTUP_LIBRARY_DESIGNS, GetAppFolders());
        LIBRARY_MANAGER_SET* managers = FindLibraryManagers();
        ASSERT_NE(managers, nullptr);
        EXPECT_EQ(managers->designs.openCount, 1);
        EXPECT_EQ(managers->designs.root->Folders().size(), 3u);
        EXPECT_EQ(managers->designs.fileIndex, &FindLibraryDbList()->Index(LIBRARY_DB_DESIGNS));
        EXPECT_TRUE(std::filesystem::exists(dir / "data" / "Favorites" / "Library.fav"));
        libraries.Load(STARTUP_LIBRARY_FONTS, GetAppFolders());
        EXPECT_EQ(managers->fonts.root->Folders().size(), 1u);
    }
    EXPECT_EQ(FindLibraryManagers(), nullptr);
    for (LIBRARY_FILE_INDEX& index : FindLibraryDbList()->indexes) {
        sqlite3_close_v2(index.database);
        index.database = nullptr;
    }
}

// Put off, the steps make no file and open nothing until LoadPutOff runs
// them in their order, or until somebody looks the managers up first.
TEST_F(StartupManagers, PutOffStepsRunWhenLoadedOrAtTheFirstLookUp) {
    if (LIBRARY_DB_LIST* list = FindLibraryDbList()) {
        for (LIBRARY_FILE_INDEX& index : list->indexes) {
            sqlite3_close_v2(index.database);
            index.database = nullptr;
        }
    }
    const std::filesystem::path designs = dir / "data" / "Designs.dat";
    std::filesystem::remove(designs);
    for (const bool lookUpFirst : {false, true}) {
        SCOPED_TRACE(lookUpFirst ? "looked up first" : "loaded");
        CQZ_MivoStartupLibraries libraries;
        libraries.PutOffDatabases();
        libraries.Load(STARTUP_LIBRARY_INDEXES, GetAppFolders());
        libraries.Load(STARTUP_LIBRARY_DESIGNS, GetAppFolders());
        // The steps that open no database still run at once.
        libraries.Load(STARTUP_LIBRARY_GRADIENTS, GetAppFolders());
        EXPECT_FALSE(std::filesystem::exists(designs));

        LIBRARY_MANAGER_SET* managers = nullptr;
        if (lookUpFirst) {
            managers = FindLibraryManagers();
        } else {
            libraries.LoadPutOff();
            managers = FindLibraryManagers();
        }
        EXPECT_TRUE(std::filesystem::exists(designs));
        ASSERT_NE(managers, nullptr);
        EXPECT_EQ(managers->designs.openCount, 1);
        EXPECT_NE(FindLibraryDbList()->Index(LIBRARY_DB_DESIGNS).database, nullptr);
        // Nothing waits any more: a second load runs nothing twice, and the
        // steps after it run at once.
        libraries.LoadPutOff();
        EXPECT_EQ(managers->designs.openCount, 1);
        libraries.Load(STARTUP_LIBRARY_FONTS, GetAppFolders());
        EXPECT_EQ(managers->fonts.openCount, 1);

        for (LIBRARY_FILE_INDEX& index : FindLibraryDbList()->indexes) {
            sqlite3_close_v2(index.database);
            index.database = nullptr;
        }
        std::filesystem::remove(designs);
    }
    EXPECT_EQ(FindLibraryManagers(), nullptr);
}

}  // namespace
