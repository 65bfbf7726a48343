#include "workspace/startup/snap_preferences.h"

#include <gtest/gtest.h>

#include <limits>

#include "foundation/prefs/preferences.h"

// The grid snapped to is the grid the mat draws: a line every distance
// divided by the subdivisions, and no grid from a distance that makes none.
TEST(SnapPreferences, GridStepIsTheDrawnGridsFinestLine) {
    struct Case {
        double distance;
        int subdivisions;
        double step;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c :
         {Case{6.0, 6, 1.0}, Case{3.937007874015748, 5, 0.7874015748031496}, Case{2.0, 0, 2.0},
          Case{2.0, -3, 2.0}, Case{0.0, 4, 0.0}, Case{-1.0, 4, 0.0}, Case{nan, 2, 0.0}}) {
        SCOPED_TRACE(testing::Message() << c.distance << " / " << c.subdivisions);
        CQZ_Preferences prefs;
        prefs.user_grid_hdistance = c.distance;
        prefs.user_grid_hsubdivisions = c.subdivisions;
        EXPECT_DOUBLE_EQ(SnapSettingsFromPreferences(prefs).gridStep, c.step);
    }
}

// Each Snap To switch reaches its own setting and no other.
TEST(SnapPreferences, EachSwitchReachesItsSetting) {
    struct Case {
        bool CQZ_Preferences::*pref;
        bool SNAP_SETTINGS::*setting;
    };
    const Case cases[] = {{&CQZ_Preferences::snap_obj, &SNAP_SETTINGS::snapToObjects},
                          {&CQZ_Preferences::snap_objc, &SNAP_SETTINGS::snapToCenters},
                          {&CQZ_Preferences::snap_objl, &SNAP_SETTINGS::snapInsideGroups},
                          {&CQZ_Preferences::snap_grid, &SNAP_SETTINGS::snapToGrid},
                          {&CQZ_Preferences::snap_guide, &SNAP_SETTINGS::snapToGuides}};
    for (size_t on = 0; on < std::size(cases); ++on) {
        SCOPED_TRACE(on);
        CQZ_Preferences prefs;
        for (const Case& c : cases) prefs.*c.pref = false;
        prefs.*cases[on].pref = true;
        const SNAP_SETTINGS settings = SnapSettingsFromPreferences(prefs);
        for (size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(settings.*cases[i].setting, i == on);
    }
}
