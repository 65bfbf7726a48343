// What the main window takes from the preferences at start-up and after the
// Preferences dialog.
#include <gtest/gtest.h>

#include <climits>

#include "model/object/object_counters.h"
#include "model/render/render_flags.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "model/text/font_list.h"
#include "tests/workspace/window/workspace_fixture.h"

namespace {

class ApplyPreferencesTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        shadow_ = GetDefaultShadowSize();
        keep_ = GetDefaultKeepAspectRatio();
    }
    void TearDown() override {
        SetDefaultShadowSize(shadow_);
        SetDefaultKeepAspectRatio(keep_);
        WorkspaceWindowTest::TearDown();
    }
    double shadow_ = 0.0;
    bool keep_ = false;
};

bool IsFavorite(FONT_CACHE& cache, const char16_t* name) {
    return IndexOfFontName(cache.favoriteFonts, name) >= 0;
}

}  // namespace

// A start takes the rulers, the favourite fonts the font list holds, the
// mat the last run ended with and its unit.
TEST_F(ApplyPreferencesTest, StartTakesRulersFavoritesMatAndUnit) {
    RecordingWorkspace& w = Create();
    PROJECT_DOCUMENT* document = OpenDocument(4000, 3000, 0);
    ASSERT_NE(document, nullptr);
    FONT_CACHE& cache = w.FontCache();
    FONT_INFO font;
    font.CreateByName(u"Favorite Sans");
    cache.AddFont(&font);

    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.show_rulers = false;
    AddFavoriteFont(prefs, u"Favorite Sans");
    AddFavoriteFont(prefs, u"Not Installed");
    prefs.remember_last_mat_size = true;
    prefs.last_mat_xu = 1200;
    prefs.last_mat_yu = 400;
    prefs.last_mat_orientation = true;
    prefs.last_mat_units = 1;

    w.ApplyPreferences(true);
    EXPECT_FALSE(w.matView.showRulers);
    EXPECT_TRUE(IsFavorite(cache, u"Favorite Sans"));
    EXPECT_FALSE(IsFavorite(cache, u"Not Installed"));
    EXPECT_EQ(document->matWidth, 12000);
    EXPECT_EQ(document->matHeight, 4000);
    EXPECT_EQ(document->orientation, MAT_HORIZONTAL);
    EXPECT_EQ(document->displayUnits, 1);

    // A second run leaves one entry per favourite.
    const size_t favorites = cache.favoriteFonts.size();
    w.ApplyPreferences(true);
    EXPECT_EQ(cache.favoriteFonts.size(), favorites);
    ClearFavoriteFonts(prefs);
}

// A remembered mat the document cannot take leaves its mat as it was; without
// remembering, and after the Preferences dialog, the mat is not touched.
TEST_F(ApplyPreferencesTest, UnusableOrUnrememberedMatLeavesTheDocumentsMat) {
    RecordingWorkspace& w = Create();
    PROJECT_DOCUMENT* document = OpenDocument(4000, 3000, 0);
    ASSERT_NE(document, nullptr);
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    struct Case {
        bool remember, atStartup;
        std::int32_t width, height;
    };
    for (const Case& c :
         {Case{true, true, 0, 400}, Case{true, true, -500, 400}, Case{true, true, INT32_MAX, 400},
          Case{false, true, 1200, 400}, Case{true, false, 1200, 400}}) {
        SCOPED_TRACE(testing::Message() << c.remember << c.atStartup << " " << c.width);
        document->matWidth = 4000;
        document->matHeight = 3000;
        prefs.remember_last_mat_size = c.remember;
        prefs.last_mat_xu = c.width;
        prefs.last_mat_yu = c.height;
        w.ApplyPreferences(c.atStartup);
        EXPECT_EQ(document->matWidth, 4000);
        EXPECT_EQ(document->matHeight, 3000);
    }
}

// New objects start with the dialog's shadow size and proportional scaling,
// and the unit follows the preferences either way.
TEST_F(ApplyPreferencesTest, DialogSetsDefaultsOfNewObjectsAndTheUnit) {
    RecordingWorkspace& w = Create();
    PROJECT_DOCUMENT* document = OpenDocument(4000, 3000, 0);
    ASSERT_NE(document, nullptr);
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        prefs.default_shadow_size = keep ? 0.2 : 0.125;
        prefs.keep_proportions_by_default = keep;
        prefs.last_mat_units = keep ? 2 : 0;
        prefs.trace_m = keep ? 2 : 1;
        w.ApplyPreferences(false);
        EXPECT_DOUBLE_EQ(GetDefaultShadowSize(), prefs.default_shadow_size);
        EXPECT_EQ(GetDefaultKeepAspectRatio(), keep);
        EXPECT_EQ(document->displayUnits, prefs.last_mat_units);
        EXPECT_EQ(w.traceMode, prefs.trace_m);
    }
    // A unit outside the three leaves the document's.
    prefs.last_mat_units = 7;
    w.ApplyPreferences(false);
    EXPECT_EQ(document->displayUnits, 0);
}

// The workspace's transparency (percent) becomes the mat's drawing opacity,
// held to 0..1, at start-up and after the dialog alike.
TEST_F(ApplyPreferencesTest, WorkspaceTransparencyBecomesTheMatsOpacity) {
    RecordingWorkspace& w = Create();
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    const std::int32_t kept = prefs.workspace_alpha_fill;
    const double keptOpacity = GetDisplayOpacity();
    const struct {
        std::int32_t percent;
        bool atStartup;
        double opacity;
    } cases[] = {{60, true, 0.6}, {100, false, 1.0}, {25, false, 0.25},
                 {150, true, 1.0}, {-5, false, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        prefs.workspace_alpha_fill = c.percent;
        w.ApplyPreferences(c.atStartup);
        EXPECT_DOUBLE_EQ(GetDisplayOpacity(), c.opacity);
    }
    prefs.workspace_alpha_fill = kept;
    SetDisplayOpacity(keptOpacity);
}
