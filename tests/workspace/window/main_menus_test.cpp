// The main window's menus after start-up: the menus and items it takes out,
// the language list, the recent projects sub-menu and the check marks, and
// that further menu updates leave the menus as the first one made them.
#include <gtest/gtest.h>

#include "foundation/prefs/preferences.h"
#include "tests/workspace/window/recording_workspace.h"

using namespace workspace_test;
using namespace platform;

namespace {

using MainMenusTest = WorkspaceTest;

// Compares the menus of a started main window with fixed texts, command ids and check marks, then
// runs UpdateMenus and compares again. The fixture has already done the start-up, so a test can
// read its result without a call of its own. The bar is reached through the window handle, the
// pop-ups through the window's menu members, which stay usable after a menu has left the bar.
// Positions are zero-based and count separators too.
std::vector<std::string> BarTexts(HWND window) {
    return ItemTexts(GetMenu(window));
}

TEST_F(MainMenusTest, AfterStartUpTheBarHasNoPageMenu) {
    EXPECT_EQ(BarTexts(window->GetHwnd()),
              (std::vector<std::string>{"&File", "&Edit", "&Object", "&Path", "&Layer", "Effe&cts",
                                        "&Text", "&View", "Cutte&r", "&Window", "&Help"}));
    // The page menu lives on as a pop-up with its items.
    ASSERT_NE(window->pageMenu.menu, nullptr);
    // The empty text is the separator, which ItemTexts lists like an item.
    EXPECT_EQ(ItemTexts(window->pageMenu.menu),
              (std::vector<std::string>{"Add Page", "Delete Page", "", "Page Properties..."}));
}

TEST_F(MainMenusTest, StartUpTailorsTheMenusAndFurtherUpdatesChangeNothing) {
    const std::vector<std::string> effects = {
        "3D Extrude",         "3D Rotate",      "Barcode", "Barrel Distortion",
        "Bridge Warp",        "Bulge",          "Canned",  "Drop Shadow",
        "Knockout",           "Object On Path", "QR Code", "Shadow Layer (Contour Cut)",
        "Symmetrical Mirror", "Title Crawl",    "Wave"};
    const std::vector<std::string> languages = {
        "<Default>",   "English (en)", "Chinese (zh)",  "Dutch (nl)",      "French (fr)",
        "German (de)", "Italian (it)", "Japanese (ja)", "Portuguese (pt)", "Spanish (es)"};
    std::vector<std::string> file;
    // Pass 0 reads what the start-up left; passes 1 and 2 each follow one more UpdateMenus. A step
    // that removed by position or appended without looking would take or add another item on each
    // pass and fail here.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run == 0 ? "start-up" : "a further update");
        if (run > 0) window->UpdateMenus();
        EXPECT_EQ(ItemTexts(window->effectsMenu.menu), effects);
        EXPECT_EQ(ItemTexts(window->languageMenu.menu), languages);
        // The first entry has a higher command than the last, so a language's command can't be
        // worked out by adding its position to the first one.
        EXPECT_EQ(GetMenuItemID(window->languageMenu.menu, 0), 33400u);
        EXPECT_EQ(GetMenuItemID(window->languageMenu.menu, 9), 33398u);
        const std::vector<std::string> texts = ItemTexts(window->fileMenu.menu);
        // The first pass sets the reference for the later two, so its own comparison below holds
        // trivially.
        if (run == 0) file = texts;
        EXPECT_EQ(texts, file);
        for (const char* gone : {"Send to", "Drusk Store", "Place Image...", "Rure2Zur...",
                                 "FCM Batch Convert...", "Share Project...", "Publish Content..."})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), gone), 0) << gone;
        // Exactly one: an update that inserted the sub-menu again would make it two.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Recent Projects"), 1);
        // Counting from the end keeps this check independent of how many items stand before the
        // last two.
        const int cutterItems = GetMenuItemCount(window->cutterMenu.menu);
        EXPECT_EQ(ItemText(window->cutterMenu.menu, cutterItems - 2), "Cutter Settings..");
        EXPECT_EQ(ItemText(window->cutterMenu.menu, cutterItems - 1), "Tablet Server...");
        EXPECT_EQ(GetMenuItemID(window->cutterMenu.menu, cutterItems - 1), 33405u);
        // GetMenuState gives -1 for a command that the menu does not hold, so these three lines
        // assert that the items are gone, not that they are greyed.
        EXPECT_EQ(GetMenuState(window->helpMenu.menu, 33009, MF_BYCOMMAND), UINT(-1));
        EXPECT_EQ(GetMenuState(window->windowMenu.menu, 33144, MF_BYCOMMAND), UINT(-1));
        EXPECT_EQ(GetMenuState(window->viewMenu.menu, 33150, MF_BYCOMMAND), UINT(-1));
        // What the removals leave draws no doubled, leading or dangling
        // separator; the Window menu's last one leads its document list.
        for (CQZ_Menu* menu : {&window->fileMenu, &window->helpMenu, &window->viewMenu,
                               &window->effectsMenu, &window->windowMenu}) {
            const int count = GetMenuItemCount(menu->menu);
            ASSERT_GT(count, 0);
            // For an item that opens a sub-menu, GetMenuState puts the number of its items in the
            // high byte, where 8 items read as 0x800, the value of MF_SEPARATOR. Asking for
            // MF_POPUP to be clear as well keeps such an item from passing for a separator.
            auto separator = [&](int i) {
                return (GetMenuState(menu->menu, i, MF_BYPOSITION) & (MF_SEPARATOR | MF_POPUP)) ==
                       MF_SEPARATOR;
            };
            EXPECT_FALSE(separator(0));
            // Starts at 1 because each item is compared with the one before it.
            for (int i = 1; i < count; ++i) EXPECT_FALSE(separator(i) && separator(i - 1)) << i;
            if (menu != &window->windowMenu) EXPECT_FALSE(separator(count - 1));
        }
    }
    // Save, Save As and Export stay enabled.
    for (UINT id : {57603u, 32784u, 33126u})
        EXPECT_EQ(GetMenuState(window->fileMenu.menu, id, MF_BYCOMMAND) & MF_GRAYED, 0u) << id;
    // "My Cutter" left the Cutter menu and keeps its fixed items.
    ASSERT_NE(window->myCutterMenu.menu, nullptr);
    EXPECT_EQ(window->myCutterBaseCount, 2);
    EXPECT_EQ(ItemText(window->myCutterMenu.menu, 0), "Manage Cutters...");
}

TEST_F(MainMenusTest, RecentProjectsAndAboutItem) {
    const int position = 18;  // after the start-up's removals and tidied separators
    // This stops the test if the item has moved, since GetSubMenu below would then be asked about
    // another item.
    ASSERT_EQ(ItemText(window->fileMenu.menu, position), "Recent Projects");
    // Comparing handles shows that the item opens the very menu the window holds as its member,
    // not a copy with the same texts.
    EXPECT_EQ(GetSubMenu(window->fileMenu.menu, position), window->recentSubMenu.menu);
    EXPECT_EQ(ItemText(window->helpMenu.menu, 0), "About Lumeza Pro...");
    // The About command stays the same.
    EXPECT_EQ(GetMenuItemID(window->helpMenu.menu, 0), 32790u);
}

TEST_F(MainMenusTest, CheckMarksFollowThePreferences) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The two preferences always get opposite values, so a mix-up of the two menu items fails
        // in both passes.
        prefs.show_grid = on;
        prefs.outlines_only = !on;
        // The preferences are written directly, past the toggle commands, so the marks can follow
        // only through this update.
        window->UpdateMenus();
        EXPECT_EQ((GetMenuState(window->viewMenu.menu, 33124, MF_BYCOMMAND) & MF_CHECKED) != 0, on);
        EXPECT_EQ((GetMenuState(window->viewMenu.menu, 32981, MF_BYCOMMAND) & MF_CHECKED) != 0,
                  !on);
    }
}

TEST_F(MainMenusTest, UpdateRunsTheMenuStepsOfTheOtherTopicsInOrder) {
    // The recorder notes the steps in the order they are made, with arguments in brackets. The
    // cutter pair is expected twice, so dropping the repeat or moving a step changes the string.
    window->UpdateMenus();
    EXPECT_EQ(window->Take(),
              "RebuildCutterMenu RefreshCurrentCutter RebuildCutterMenu RefreshCurrentCutter "
              "ApplyPreferences(1) RebuildWorkspaceMenu UpdateSnapChecks UpdateUnitChecks(null)");
}

}  // namespace
