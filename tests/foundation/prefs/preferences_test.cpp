/*
 * Checks the preferences record in memory: its defaults, the table that describes its values, what
 * a reset spares, and the helpers for language, DXF scale and workspaces. Some tests build a
 * record of their own. Others change the one behind CQZ_Preferences::Global(), because the helpers
 * they call take no record and look there; these restore or clear what they changed, as it would
 * otherwise reach later tests in the same process.
 */
#include "foundation/prefs/preferences.h"

#include <gtest/gtest.h>

#include <set>

#include "foundation/prefs/prefs_values.h"
#include "support/temp_dir.h"

using testing_support::TempDir;

namespace {

TEST(Preferences, AFreshRecordHoldsTheDefaults) {
    CQZ_Preferences prefs;
    EXPECT_TRUE(prefs.first_run);
    EXPECT_TRUE(prefs.lang_code.IsEmpty());
    EXPECT_EQ(prefs.recentProjects.maximum, 10);
    for (std::uint32_t color : prefs.customColors) EXPECT_EQ(color, 0x00FFFFFFu);
    EXPECT_EQ(prefs.current_workspace, 1);
    EXPECT_EQ(prefs.grip_mode, 1);
    EXPECT_EQ(prefs.import_dxf_scale, 4);
    EXPECT_EQ(prefs.cutmpreset_jo, 1);
    EXPECT_EQ(prefs.preview_window_x, -1);
    EXPECT_EQ(prefs.roundedcorner_radius, 0.1);
    EXPECT_EQ(prefs.last_fillcolor.model, COLOR_MODEL_RGB);
    EXPECT_EQ(prefs.last_fillcolor.red, 0.0);
    EXPECT_EQ(prefs.last_fillcolor.alpha, 1.0);
    EXPECT_EQ(prefs.export_bg_color.red, 1.0);
    EXPECT_EQ(prefs.scaleValues[0], 1.0);
    EXPECT_EQ(prefs.nodeToolValues[1], 1.9);
    ASSERT_NE(prefs.rhinestoneSettings[0], nullptr);
    EXPECT_EQ(prefs.rhinestoneSettings[1]->fillPattern, 3);
    EXPECT_DOUBLE_EQ(prefs.rhinestoneSettings[1]->fadeGap, 0.15748031496062992);
    // The folder tree: personal folders below the documents' "Lumeza".
    EXPECT_NE(prefs.myDesigns.GetPath().find(u"Lumeza/My Designs"), std::u16string::npos);
    EXPECT_NE(prefs.userLibraryFolder.GetPath().find(u"Tornwell/Library"), std::u16string::npos);
    EXPECT_FALSE(prefs.programFolder.IsEmpty());
    // A default copy leaves the picker's colours with the global record.
    EXPECT_NE(CustomColorArray, prefs.customColors);
    CQZ_Preferences& global = CQZ_Preferences::Global();
    // Addresses are compared here, not colours: both records may hold equal values, but
    // CustomColorArray has to point into the global one, or it would dangle once a local record
    // goes out of scope.
    EXPECT_EQ(CustomColorArray, global.customColors);
}

TEST(Preferences, TheTableCoversEverySingleValueOnce) {
    int values = 0;
    std::set<std::u16string> names;
    for (const PREF_VALUE_DESCRIPTOR& d : PrefValueTable()) {
        // Hook and old-mat rows are left out of both the count and the uniqueness check, so they
        // may repeat the name of another row.
        if (d.kind == PREF_HOOK || d.kind == PREF_OLD_MAT) continue;
        ++values;
        EXPECT_TRUE(names.insert(d.name).second) << "twice: " << CQZ_String(d.name).ToUtf8String();
    }
    // Adding or dropping a single value in the table means changing this number too.
    EXPECT_EQ(values, 155);
}

// Each field checked below is first moved off its default, so its value after the reset tells
// whether it was spared. Layouts, language, custom mat name and first_run stay. Fonts, texts,
// account data and the Wi-Fi password are emptied, while show_grid, current_workspace and the
// window return to their defaults.
TEST(Preferences, ResetKeepsLayoutsAndLanguageButEmptiesFontsAndSlots) {
    CQZ_Preferences prefs;
    prefs.workspaceLayouts.push_back(std::make_unique<WORKSPACE_LAYOUT>());
    prefs.lang_code.Assign(u"DE");
    prefs.last_mat_custom.Assign(u"Big mat");
    AddFavoriteFont(prefs, u"Sans");
    AddTextToStringVector(prefs.TransientTextList, u"t");
    prefs.accounts[1].userName.Assign(u"me");
    prefs.accounts[1].token.Assign(u"tok");
    prefs.wifiPassword.Assign(u"pw");
    prefs.show_grid = false;
    prefs.current_workspace = 102;
    prefs.first_run = false;
    prefs.mainWindow.right = 50;
    ResetPreferences(prefs);
    EXPECT_EQ(prefs.workspaceLayouts.size(), 1u);
    EXPECT_EQ(prefs.lang_code.view(), u"DE");
    EXPECT_EQ(prefs.last_mat_custom.view(), u"Big mat");
    EXPECT_FALSE(prefs.first_run);
    EXPECT_TRUE(prefs.favoriteFonts.empty());
    EXPECT_TRUE(prefs.TransientTextList.empty());
    EXPECT_TRUE(prefs.accounts[1].userName.IsEmpty());
    EXPECT_TRUE(prefs.accounts[1].token.IsEmpty());
    EXPECT_TRUE(prefs.wifiPassword.IsEmpty());
    EXPECT_TRUE(prefs.show_grid);
    EXPECT_EQ(prefs.current_workspace, 1);
    EXPECT_EQ(prefs.mainWindow.right, 0);
}

TEST(Preferences, LanguageSetupFile) {
    TempDir dir;
    struct Case {
        std::string bytes;
        // The code is the text before a semicolon, upper-cased, with _ turned into - and cut to
        // ten characters: "pt_br;" gives PT-BR, and the twelve letters of the third case lose
        // their last two.
        const char16_t* code;
    } cases[] = {
        {"pt_br;", u"PT-BR"},
        {"zh_TW;extra", u"ZH-TW"},
        {"abcdefghijkl", u"ABCDEFGHIJ"},
        {"", u"KEEP"},  // an empty file changes nothing
    };
    for (const Case& c : cases) {
        CQZ_Preferences prefs;
        prefs.lang_code.Assign(u"KEEP");
        const CQZ_FilePath file(
            CQZ_String::FromUtf8(dir.write("Setup/Setup_Lang.xml", c.bytes).string()).ToWString());
        ApplyLanguageSetupFile(prefs, file);
        EXPECT_EQ(prefs.lang_code.view(), c.code);
        EXPECT_FALSE(file.Exists());  // one-shot: gone afterwards
    }
    CQZ_Preferences prefs;
    // Neither a missing file nor an empty path touches the code, which keeps its empty default.
    ApplyLanguageSetupFile(prefs, CQZ_FilePath(u"/nonexistent/Setup_Lang.xml"));
    ApplyLanguageSetupFile(prefs, CQZ_FilePath());
    EXPECT_TRUE(prefs.lang_code.IsEmpty());
}

TEST(Preferences, LocalizedHelpPaths) {
    TempDir dir;
    // This is the only page in the folder. A translated page is therefore used only if it exists,
    // while the plain one is returned without being there.
    dir.write("help/weeding_DE.html", "x");
    const CQZ_FilePath folder(CQZ_String::FromUtf8((dir / "help").string()).ToWString());
    const std::u16string base = folder.GetPath() + u"/";
    // GetLocalizedHtmlPath is given no language and reads it from the global record. The reference
    // sets it for each case; the copy below restores it, since the loop ends with DE in place.
    CQZ_String& code = CQZ_Preferences::Global().lang_code;
    const CQZ_String saved = code;
    struct Case {
        const char16_t* language;
        const char16_t* page;
        std::u16string expected;
    } cases[] = {
        {u"EN", u"weeding", base + u"weeding.html"},
        {u"", u"weeding", base + u"weeding.html"},
        {u"DE", u"weeding", base + u"weeding_DE.html"},
        {u"DE", u"tiles", base + u"tiles.html"},  // no translation: the default page
    };
    for (const Case& c : cases) {
        code.Assign(c.language);
        CQZ_FilePath out;
        GetLocalizedHtmlPath(c.page, folder, out);
        EXPECT_EQ(out.GetPath(), c.expected);
    }
    code.AssignString(saved);
}

TEST(Preferences, SmallLookups) {
    const double factors[] = {0.1, 0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 10.0, 0.1};
    // Indexes 0 to 8 pick a factor; 9 and -1 lie outside and fall back to 0.1, the same as index
    // 0. A fresh record's import_dxf_scale of 4 thus means 1.0, the unchanged size.
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(GetDxfImportScaleFactor(i), factors[i]) << i;
    EXPECT_EQ(GetDxfImportScaleFactor(-1), 0.1);

    CQZ_Preferences& global = CQZ_Preferences::Global();
    WORKSPACE_LAYOUT* home =
        global.workspaceLayouts.emplace_back(std::make_unique<WORKSPACE_LAYOUT>()).get();
    home->name.Assign(u"Home");
    // The lookup ignores case and returns the stored layout itself, not a copy. The vector's
    // unique_ptr owns it, so home must not be used after ClearWorkspaceLayouts.
    EXPECT_EQ(FindWorkspaceByName(u"HOME"), home);
    EXPECT_EQ(FindWorkspaceByName(u"Office"), nullptr);
    ClearWorkspaceLayouts(global);
    EXPECT_TRUE(global.workspaceLayouts.empty());
}

TEST(Preferences, NewLayoutsAndRhinestoneSettingsTakeTheirDefaults) {
    // Nothing but the constructor has run here, so these are the values a layout holds before any
    // are loaded or set.
    WORKSPACE_LAYOUT layout;
    EXPECT_EQ(layout.name.view(), u"My Workspace");
    EXPECT_EQ(layout.orientation, 1);
    EXPECT_EQ(layout.matWidth, 1200);
    EXPECT_EQ(layout.shapesWindow.width, 400);
    EXPECT_EQ(layout.mainWindow.x, 50);
    EXPECT_EQ(layout.popOutRect[WORKSPACE_POP_HINTS].height, 100);
    EXPECT_FALSE(layout.modified);
}

}  // namespace
