// Start-up of the cutter model: the lists, the build's cutter by bundle, and
// the preferences reaching list 0 through the installed service.
#include "cutter/models/cutter_startup.h"

#include <gtest/gtest.h>

#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "tests/foundation/prefs/map_prefs.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

TEST(CutterStartup, BuildCutterIsListedAndCurrentUnlessTheBundleLeavesItOut) {
    // Bundles 0 and 3 keep the build's cutter; the other five tried leave it out. Both lists exist
    // either way, so callers find an empty list and a null current cutter, not a missing list.
    const struct {
        std::int32_t bundle;
        bool buildCutter;
    } cases[] = {{0, true}, {3, true}, {1, false}, {2, false}, {4, false}, {5, false}, {8, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundle);
        StartCutterModel(c.bundle);
        CUTTER_LIST* user = FindCutterListById(kUserCutterListId);
        CUTTER_LIST* all = FindCutterListById(kAllCutterListId);
        ASSERT_NE(user, nullptr);
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->cutters.size(), c.buildCutter ? 1u : 0u);
        EXPECT_EQ(user->cutters.size(), c.buildCutter ? 1u : 0u);
        EXPECT_EQ(user->current != nullptr, c.buildCutter);
        if (c.buildCutter) {
            EXPECT_EQ(user->current->kind, kBrantleCutterKind);
        }
        EXPECT_NE(GetCutterListService(), nullptr);
        // After this the lists can no longer be found, so user and all must not be used past here,
        // and the next pass starts the model afresh.
        StopCutterModel();
        EXPECT_EQ(GetCutterListService(), nullptr);
        EXPECT_EQ(FindCutterListById(kUserCutterListId), nullptr);
    }
}

TEST(CutterStartup, PreferencesReachListZeroThroughTheService) {
    testing_support::TempDir dir;
    StartCutterModel(0);
    CUTTER_LIST* user = FindCutterListById(kUserCutterListId);
    ASSERT_NE(user, nullptr);
    ASSERT_EQ(user->cutters.size(), 1u);
    user->cutters[0]->SetSettingsFolder(testing_support::PathOf(dir.path()));
    CQZ_CutterListService* service = GetCutterListService();
    ASSERT_NE(service, nullptr);
    // Key 0 must lead to the same list as kUserCutterListId: the load at the end works on this one
    // and is checked through user.
    CQZ_MivoCutterList* list = service->FindCutterListByKey(0);
    ASSERT_NE(list, nullptr);
    MapPrefs prefs;
    service->SaveUserCutterList(list, prefs);
    EXPECT_EQ(prefs.ints["total_cutters"], 1);
    EXPECT_EQ(prefs.texts["cutter0_company"], "brantle");
    // With no current cutter the load has something to restore; otherwise the last check would
    // pass even if it did nothing.
    user->SetCurrentCutter(nullptr);
    service->LoadUserCutterList(list, prefs);
    EXPECT_EQ(user->current, user->cutters[0]);
    StopCutterModel();
}
