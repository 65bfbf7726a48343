// The Cutter menu's cutter items and bundle page sizes, the font menu and
// the page pop-up of the main window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "foundation/prefs/installer_config.h"
#include "model/text/font_info.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/menu.h"
#include "tests/workspace/window/recording_workspace.h"

using namespace workspace_test;
using namespace platform;

namespace cutter_font_menus_test {

// A cutter of the given model with a name of its own.
class NamedCutter : public CQZ_MivoCutter_Brantle {
public:
    // The label pointer is stored as it is, so the text must outlive the cutter; the tests pass
    // string literals, which last for the whole run. The model number goes into the inherited
    // kind, by which the cases below tell cutters apart.
    NamedCutter(const char16_t* label, std::int32_t model) : label_(label) { kind = model; }
    void GetDisplayName(CQZ_String& text) override { text.Assign(label_); }

private:
    const char16_t* label_;
};

// Walks the menu by position, so the ids come back in the order shown. A separator contributes 0,
// as the page pop-up's expected list relies on.
std::vector<UINT> ItemIds(HMENU menu) {
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
    return ids;
}

// Finds the item by its command id, not its position. The buffer starts zeroed, so an id the menu
// does not hold reads as an empty text instead of stray characters.
std::string TextOf(HMENU menu, UINT id) {
    char16_t buffer[256] = {};
    GetMenuStringW(menu, id, buffer, 256, MF_BYCOMMAND);
    return Arg(static_cast<const char16_t*>(buffer));
}

// The user cutter list and the bundle number outlive a single test, so this fixture saves them,
// starts from an empty list, and puts both back at the end.
class CutterMenuTest : public WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        // The list may or may not exist yet, depending on what ran earlier in the process, so it
        // is looked up first and created just when the lookup finds nothing.
        users = FindCutterListById(kUserCutterListId);
        if (users == nullptr) users = CreateCutterList(kUserCutterListId);
        ASSERT_NE(users, nullptr);
        savedCutters = users->cutters;
        savedCurrent = users->current;
        users->cutters.clear();
        users->current = nullptr;
        savedBundle = InstallerBundleNumber;
    }
    // The old pointers go back before the fixture object is destroyed. The cutters made by Add die
    // with that object, so the shared list is not left pointing at them.
    void TearDown() override {
        users->cutters = savedCutters;
        users->current = savedCurrent;
        InstallerBundleNumber = savedBundle;
        WorkspaceTest::TearDown();
    }
    // The fixture owns the cutter and the shared list gets a bare pointer. Growing the vector
    // moves the unique_ptr but not the cutter, so pointers returned earlier stay valid.
    CQZ_MivoCutter* Add(const char16_t* label, std::int32_t model) {
        cutters.push_back(std::make_unique<NamedCutter>(label, model));
        users->cutters.push_back(cutters.back().get());
        return cutters.back().get();
    }

    CUTTER_LIST* users = nullptr;
    std::vector<CQZ_MivoCutter*> savedCutters;
    CQZ_MivoCutter* savedCurrent = nullptr;
    // The bundle number in force before the test; the page size test changes the global to 5 and
    // then to 1.
    std::int32_t savedBundle = 0;
    std::vector<std::unique_ptr<CQZ_MivoCutter>> cutters;
};

TEST_F(CutterMenuTest, MyCutterListsTheCuttersAfterItsFixedItemsWithTheCurrentChecked) {
    HMENU menu = window->myCutterMenu.menu;
    ASSERT_NE(menu, nullptr);
    // Read before any cutter is added. The next check against myCutterBaseCount makes sure that no
    // cutter item has slipped in among the fixed ones.
    const std::vector<UINT> fixed = ItemIds(menu);
    ASSERT_EQ(static_cast<int>(fixed.size()), window->myCutterBaseCount);
    Add(u"Alpha", 82);
    // The second cutter is the current one, so its item, 6600 + 1 = 6601, has to be the single
    // checked one.
    users->current = Add(u"Beta", 82);
    Add(u"Gamma", 82);
    // Twice: the second rebuild replaces the items of the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Naming the class in the call switches off virtual dispatch, so the code of
        // CQZ_MivoWorkspaceUI runs even where the window's own class overrides the method.
        window->CQZ_MivoWorkspaceUI::RebuildCutterMenu();
        std::vector<UINT> expected = fixed;
        for (UINT id : {6600u, 6601u, 6602u}) expected.push_back(id);
        EXPECT_EQ(ItemIds(menu), expected);
        EXPECT_EQ(TextOf(menu, 6600), "Alpha");
        EXPECT_EQ(TextOf(menu, 6602), "Gamma");
        EXPECT_EQ(CheckedItems(menu), std::vector<UINT>{6601});
        EXPECT_EQ(window->cutterMenuItemCount, 3);
    }
    // Takes Gamma out of the list while the fixture still owns it. The rebuild must drop its item
    // too: the count goes from 3 to 2 and the fixed items stay.
    users->cutters.pop_back();
    window->CQZ_MivoWorkspaceUI::RebuildCutterMenu();
    EXPECT_EQ(ItemIds(menu).size(), fixed.size() + 2);
    EXPECT_EQ(window->cutterMenuItemCount, 2);
}

TEST_F(CutterMenuTest, TheCurrentCutterNamesTheCutItemAndMarksTheDocument) {
    ASSERT_NE(window->cutterMenu.menu, nullptr);
    AppendMenuW(window->cutterMenu.menu, MF_STRING, 32780, u"Cut");
    NewDocument(1, {}, {});
    PROJECT_DOCUMENT* document = window->GetCurrentDocument();
    // A leftover value that the refresh has to overwrite: without a current cutter the code must
    // fall back to 0 and the item to its general text.
    document->toolData.cutterModelCode = 5;
    window->CQZ_MivoWorkspaceUI::RefreshCurrentCutter();
    EXPECT_EQ(TextOf(window->cutterMenu.menu, 32780), "Cut with...");
    EXPECT_EQ(document->toolData.cutterModelCode, 0u);
    // The same text is expected once more after the second refresh, so Take has to empty the
    // record when it hands it over.
    EXPECT_EQ(window->Take(), "RedrawMat(1)");

    // One refresh must carry this cutter to three places: its name into the menu item and the mat
    // view, its model 82 into the document.
    users->current = Add(u"Cricket", 82);
    window->CQZ_MivoWorkspaceUI::RefreshCurrentCutter();
    EXPECT_EQ(TextOf(window->cutterMenu.menu, 32780), "Cut with Cricket");
    EXPECT_EQ(document->toolData.cutterModelCode, 82u);
    EXPECT_EQ(Arg(window->matView.cutterName), "Cricket");
    EXPECT_EQ(window->Take(), "RedrawMat(1)");
}

TEST_F(CutterMenuTest, BundleFivePageSizesFollowTheCutter) {
    HMENU sizes = window->cutterPageSizeMenu.menu;
    ASSERT_NE(sizes, nullptr);
    // The id that stands first before any update. In the cases it marks the end of the cutter's
    // sizes, so a size item too many or too few shifts it and fails the comparison.
    const UINT firstFixed = GetMenuItemID(sizes, 0);
    InstallerBundleNumber = 5;
    CQZ_MivoCutter* twoSize = Add(u"Duo", 66);
    CQZ_MivoCutter* other = Add(u"Uno", 82);
    const struct {
        const char* name;
        CQZ_MivoCutter* cutter;
        std::int32_t size;
        std::vector<UINT> top;
    } cases[] = {
        {"model 66, size 1", twoSize, 1, {33659, firstFixed}},
        {"model 66, size 0", twoSize, 0, {33658, firstFixed}},
        {"another model", other, 1, {33658, 33659, firstFixed}},
        {"no cutter", nullptr, 0, {33658, 33659, firstFixed}},
        {"again without a cutter", nullptr, 0, {33658, 33659, firstFixed}},
    };
    // The cases share one menu and their order matters: going from size 1 to size 0 must replace
    // 33659 by 33658, and the repeated case without a cutter must not add the two sizes a second
    // time.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        users->current = c.cutter;
        if (c.cutter != nullptr) c.cutter->SetCurrentModel(c.size);
        window->CQZ_MivoWorkspaceUI::UpdatePageSizeMenuForCutter();
        std::vector<UINT> ids = ItemIds(sizes);
        // Cuts the list down to the part the case describes, two ids for model 66 and three
        // otherwise. The remaining fixed items are not compared.
        ids.resize(c.top.size());
        EXPECT_EQ(ids, c.top);
    }
    EXPECT_EQ(TextOf(sizes, 33658), "8\"x10\"");
    EXPECT_EQ(TextOf(sizes, 33659), "7.5\"x10.5\"");
    // Other bundles keep the menu as it is.
    InstallerBundleNumber = 1;
    // The menu now shows both sizes from the last case. Under bundle 5 the cutter of model 66
    // would reduce them to one, so an unchanged list shows that the bundle number decides.
    const std::vector<UINT> before = ItemIds(sizes);
    users->current = twoSize;
    window->CQZ_MivoWorkspaceUI::UpdatePageSizeMenuForCutter();
    EXPECT_EQ(ItemIds(sizes), before);
}

TEST_F(WorkspaceTest, FontMenuHoldsTheCacheFontsInOrder) {
    ASSERT_NE(window->fontMenu.menu, nullptr);
    FONT_CACHE& cache = window->documents->fontCache;
    // With the cache emptied, the ids depend on the fonts added here alone: 7000 plus the font's
    // index in the cache.
    cache.allFonts.clear();
    for (const char16_t* name : {u"Alpha Sans", u"Beta Serif"}) {
        cache.allFonts.push_back(std::make_unique<FONT_INFO>());
        cache.allFonts.back()->name.Assign(name);
    }
    window->RebuildFontMenu();
    EXPECT_EQ(ItemIds(window->fontMenu.menu), (std::vector<UINT>{7000, 7001}));
    EXPECT_EQ(ItemTexts(window->fontMenu.menu),
              (std::vector<std::string>{"Alpha Sans", "Beta Serif"}));
    EXPECT_EQ(window->fontMenu.samples.items.size(), 2u);
    // A font loaded later: the menu follows the cache exactly.
    cache.allFonts.insert(cache.allFonts.begin(), std::make_unique<FONT_INFO>());
    // Inserted in front, the new font takes 7000 and pushes Alpha Sans to 7001 and Beta Serif to
    // 7002, so a rebuild that merely appended would fail.
    cache.allFonts.front()->name.Assign(u"Aardvark");
    window->RebuildFontMenu();
    EXPECT_EQ(ItemIds(window->fontMenu.menu), (std::vector<UINT>{7000, 7001, 7002}));
    EXPECT_EQ(TextOf(window->fontMenu.menu, 7000), "Aardvark");
    ASSERT_EQ(window->fontMenu.samples.items.size(), 3u);
    // The record points at the cache's own font object, not at a copy, so it is good for as long
    // as that font stays in the cache.
    EXPECT_EQ(window->fontMenu.samples.items[0]->font, cache.allFonts[0].get());
    EXPECT_EQ((GetMenuState(window->fontMenu.menu, 7002, MF_BYCOMMAND) & MF_OWNERDRAW) != 0, true);
}

TEST_F(WorkspaceTest, FontMenuItemsDrawTheirRowWhenTheMenuAsks) {
    FONT_CACHE& cache = window->documents->fontCache;
    cache.allFonts.clear();
    cache.allFonts.push_back(std::make_unique<FONT_INFO>());
    cache.allFonts.back()->name.Assign(u"Wide Sample Name");
    window->RebuildFontMenu();
    MENUITEMINFOW info;
    // Asks for the item data alone. That value is what a draw request hands back in itemData, and
    // the cases below pass it on in the same way.
    info.fMask = MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(window->fontMenu.menu, 7000, false, &info));
    ASSERT_NE(info.dwItemData, 0u);

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 20);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT row{0, 0, 300, 20};
    // Counts the pixels of the row that differ from its corner.
    auto inked = [&] {
        int count = 0;
        const COLORREF background = GetPixel(dc, 1, 1);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 300; ++x) count += GetPixel(dc, x, y) != background ? 1 : 0;
        return count;
    };
    const struct {
        const char* name;
        ULONG_PTR data;
        UINT state;
        bool drawn;
    } cases[] = {
        {"the font's row", info.dwItemData, 0, true},
        {"the font's row, selected", info.dwItemData, ODS_SELECTED, true},
        {"an item without a record", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from a black row. If nothing is drawn, the corner stays black and no
        // pixel differs from it; a drawn row changes the corner and leaves more than 20 pixels of
        // ink.
        FillRect(dc, &row, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_MENU;
        draw.itemID = 7000;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = c.state;
        draw.hDC = dc;
        draw.rcItem = row;
        draw.itemData = c.data;
        EXPECT_EQ(window->OnDrawItem(0, &draw), c.drawn);
        // Drawn: the menu background with the name's ink on it.
        EXPECT_EQ(GetPixel(dc, 1, 1) != RGB(0, 0, 0), c.drawn);
        EXPECT_EQ(inked() > 20, c.drawn);
    }
    // The bitmap has to be out of the device context before it can be deleted, so the old one is
    // selected back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(WorkspaceTest, PagePopUpListsAddDeleteAndThePages) {
    NewDocument(3, {}, {});
    CQZ_Menu popup(CreatePopupMenu());
    window->FillPageMenu(popup);
    // Page items are numbered 6500 plus the page index, so three pages end at 6502. The 0 is the
    // separator between the commands and the pages.
    EXPECT_EQ(ItemIds(popup.menu), (std::vector<UINT>{32863, 32864, 0, 6500, 6501, 6502}));
    std::vector<std::string> texts = ItemTexts(popup.menu);
    texts.resize(3);
    EXPECT_EQ(texts, (std::vector<std::string>{"Add Page", "Delete Page", ""}));
    const PROJECT_DOCUMENT* document = window->GetCurrentDocument();
    EXPECT_EQ(TextOf(popup.menu, 6502), Arg(document->pages[2]->name));
    DestroyMenu(popup.menu);
}

TEST_F(WorkspaceTest, PagePopUpRunsTheChosenItem) {
    NewDocument(3, {}, {});
    // Down passes over the separator: four presses go Add, Delete, first page, second page, and
    // 6501 - 6500 gives page 1. Escape chooses nothing, so the id is 0 and 0 - 6500 gives -6500.
    const struct {
        std::vector<UINT> keys;
        const char* expected;
    } cases[] = {
        {{VK_ESCAPE}, "SelectPage(-6500)"},
        {{VK_DOWN, VK_RETURN}, "AddPage"},
        {{VK_DOWN, VK_DOWN, VK_RETURN}, "DeletePage"},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, "SelectPage(1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // The pop-up runs its own input loop and ShowPageMenu returns after it closes, so the keys
        // have to be pressed from inside that loop. The handler removes itself first and thus
        // serves one pop-up per case.
        headless::SetModalHandler([&](HWND) {
            headless::SetModalHandler(nullptr);
            for (UINT key : c.keys) headless::PressKey(key);
        });
        window->CQZ_MivoWorkspaceUI::ShowPageMenu();
        EXPECT_EQ(window->Take(), c.expected);
    }
}

}  // namespace cutter_font_menus_test
