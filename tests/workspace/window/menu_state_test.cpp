// The menu states of the main window: which items the adjusters enable and
// grey for no document, an empty selection, one object, several objects,
// groups, folders and texts.
#include <gtest/gtest.h>

#include <functional>

#include "model/document/data_list.h"
#include "model/group/group_folder.h"
#include "model/text/group_text.h"
#include "tests/editing/selection/selection_test_support.h"
#include "tests/workspace/window/recording_workspace.h"

using namespace workspace_test;
using namespace platform;
using selection_test::Contain;
using selection_test::Rect;

namespace {

class MenuStateTest : public WorkspaceTest {
protected:
    // Runs the adjusters on one selection, which may be null when there is no document or page.
    // The layer menu takes no selection and works from the window's own state.
    void Adjust(SELECTION_SET* selection) {
        window->AdjustObjectMenus(true, selection);
        window->AdjustPathMenu(true, selection);
        window->AdjustLayerMenu();
    }

    // Looks the command up in the menu bar, submenus included, and then in the page menu, which
    // may not hang from the bar. An ID found in neither fails the test; as -1 has every bit set,
    // it would also read as greyed.
    bool Enabled(UINT id) {
        HMENU bar = GetMenu(window->GetHwnd());
        UINT state = GetMenuState(bar, id, MF_BYCOMMAND);
        if (state == UINT(-1)) state = GetMenuState(window->pageMenu.menu, id, MF_BYCOMMAND);
        EXPECT_NE(state, UINT(-1)) << id;
        return (state & MF_GRAYED) == 0;
    }
};

// The items the cases look at, in this order.
constexpr UINT kItems[] = {
    32893,  // Show All
    32964,  // Transform > Move...
    32885,  // Group
    33504,  // Distribute Left
    32886,  // Ungroup
    32888,  // Hide
    33467,  // Align Left
    57635,  // Cut
    33431,  // Wave
    33513,  // Knockout
    33567,  // Set Clip Path
    32985,  // Union
    32986,  // Intersection
    32990,  // Simplify...
    32996,  // Convert Text to Outlines
    33488,  // Font Preview
    32861,  // Add Layer Folder
    32860,  // Delete Current Layer
};

// Each case builds its document only when the loop reaches it, just before the menus are adjusted.
// The letters are matched to kItems by position, so adding or moving an item there means changing
// every string here.
TEST_F(MenuStateTest, ItemsFollowTheDocumentAndTheSelection) {
    struct Case {
        const char* name;
        std::function<SELECTION_SET*()> make;
        const char* enabled;  // one letter per item of kItems: 1 enabled, 0 greyed
    };
    const Case cases[] = {
        {"no document",
         [&]() -> SELECTION_SET* {
             window->documents->currentDocument = nullptr;
             return nullptr;
         },
         "000000000000000000"},
        {"nothing selected", [&] { return NewDocument(1, {Rect(0, 0, 1, 1)}, {}); },
         "110000000000000010"},
        {"one rectangle",
         [&] {
             // Items that need two objects, such as Group, Distribute Left and Union, stay greyed,
             // while Align Left is already enabled for one.
             CQZ_MivoObject* rect = Rect(0, 0, 1, 1);
             return NewDocument(1, {rect}, {rect});
         },
         "110001111000010011"},
        {"two rectangles",
         [&] {
             CQZ_MivoObject* a = Rect(0, 0, 1, 1);
             CQZ_MivoObject* b = Rect(2, 0, 3, 1);
             return NewDocument(1, {a, b}, {a, b});
         },
         "111101111111110011"},
        {"a folder of two rectangles counts two",
         [&] {
             // One object is selected, yet Group and Distribute Left are enabled as for two
             // rectangles. Ungroup and Set Clip Path stay greyed.
             CQZ_MivoObject* folder =
                 Contain<CQZ_MivoObjectGroupFolder>({Rect(0, 0, 1, 1), Rect(2, 0, 3, 1)});
             return NewDocument(1, {folder}, {folder});
         },
         "11110111110-110011"},
        {"a group of three",
         [&] {
             // Unlike a folder, a group counts as one object for Group and Distribute Left, even
             // with three members. It does enable Ungroup, Set Clip Path and Union, but not
             // Intersection.
             CQZ_MivoObject* group =
                 Contain({Rect(0, 0, 1, 1), Rect(2, 0, 3, 1), Rect(4, 0, 5, 1)});
             return NewDocument(1, {group}, {group});
         },
         "110011111011010011"},
        {"two texts",
         [&] {
             auto* a = new CQZ_MivoObjectGroupText;
             auto* b = new CQZ_MivoObjectGroupText;
             return NewDocument(1, {a, b}, {a, b});
         },
         "1111-111111--11111"},
        {"two texts and a rectangle",
         [&] {
             // A single rectangle among the texts is enough to grey Convert Text to Outlines and
             // Font Preview, which two texts alone enable.
             auto* a = new CQZ_MivoObjectGroupText;
             auto* b = new CQZ_MivoObjectGroupText;
             CQZ_MivoObject* rect = Rect(0, 0, 1, 1);
             return NewDocument(1, {a, b, rect}, {a, b, rect});
         },
         "1111-111111--10011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Adjust(c.make());
        // Checked before the loop, which indexes the string by the size of kItems and would run
        // past the end of a shorter one.
        ASSERT_EQ(std::strlen(c.enabled), std::size(kItems));
        for (std::size_t i = 0; i < std::size(kItems); ++i) {
            if (c.enabled[i] == '-') continue;  // decided by rules other cases check
            SCOPED_TRACE(kItems[i]);
            EXPECT_EQ(Enabled(kItems[i]), c.enabled[i] == '1');
        }
    }
}

TEST_F(MenuStateTest, WithoutAPageTheWholePathMenuIsGreyed) {
    CQZ_MivoObject* rect = Rect(0, 0, 1, 1);
    SELECTION_SET* selection = NewDocument(1, {rect}, {rect});
    Adjust(selection);
    // Simplify... is enabled first, so the greying below is a real change and not the menu's
    // starting state.
    EXPECT_TRUE(Enabled(32990));
    // The document stays current; only its page is taken away, which is a different state from the
    // "no document" case.
    window->documents->currentDocument->currentPage = nullptr;
    Adjust(nullptr);
    // Going by position also reaches entries that have no command ID to look up.
    for (int i = 0; i < GetMenuItemCount(window->pathMenu.menu); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(GetMenuState(window->pathMenu.menu, i, MF_BYPOSITION) & MF_GRAYED, 0u);
    }
    // Show All and Transform > Move... are enabled even with nothing selected, so it is the lack
    // of a page that greys them.
    for (UINT id : {32893u, 32894u, 32964u, 32965u, 32966u}) EXPECT_FALSE(Enabled(id)) << id;
    // The document's page list still owns the page, so clearing the pointer did not destroy it and
    // it can be put back.
    window->documents->currentDocument->currentPage =
        window->documents->currentDocument->pages.front().get();
    // Object to Path, greyed with the rest, comes back with the page and a
    // selection; without a selection it stays greyed.
    Adjust(selection);
    EXPECT_TRUE(Enabled(33325));
    // The selection is now empty but not null, so this checks the count of objects and not just
    // the pointer.
    selection->Clear();
    Adjust(selection);
    EXPECT_FALSE(Enabled(33325));
}

TEST_F(MenuStateTest, WholeMenusAndTheFileMenuFollowTheFlag) {
    CQZ_MivoObject* rect = Rect(0, 0, 1, 1);
    NewDocument(1, {rect}, {});
    // False comes first, so the second pass also proves that greyed items are enabled again.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        window->AdjustFileMenu(on);
        window->AdjustEditMenu(on);
        window->EnablePageMenu(on);
        window->EnableViewMenu(on);
        EXPECT_EQ(Enabled(57602), on);  // Close Project
        EXPECT_EQ(Enabled(57607), on);  // Print
        EXPECT_TRUE(Enabled(57603));    // Save Project, always
        EXPECT_TRUE(Enabled(33126));    // Export..., always
        EXPECT_EQ(Enabled(32828), on);  // Select All
        EXPECT_EQ(Enabled(57643), on);  // Undo
        EXPECT_EQ(Enabled(32863), on);  // Page > Add Page
        EXPECT_EQ(Enabled(32875), on);  // View > Zoom In
    }
}

TEST_F(MenuStateTest, DocumentItemsAtTheEndOfTheWindowMenu) {
    NewDocument(1, {}, {});
    NewDocument(1, {}, {});
    CQZ_MivoDataList& list = *window->documents;
    // Counted before the rebuilds below, so the document items are expected from this position on.
    const int fixed = GetMenuItemCount(window->windowMenu.menu);
    // The second round shows that a rebuild replaces the old items: with two documents the count
    // must stay at fixed + 2, not grow to fixed + 4.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        list.currentDocument = list.documents[round].get();
        window->RebuildDocumentMenu();
        ASSERT_EQ(GetMenuItemCount(window->windowMenu.menu), fixed + int(list.documents.size()));
        for (std::size_t i = 0; i < list.documents.size(); ++i) {
            const int position = fixed + int(i);
            // Command IDs follow the place in the list: 4000 for the first document, 4001 for the
            // second.
            EXPECT_EQ(GetMenuItemID(window->windowMenu.menu, position), 4000u + i);
            EXPECT_EQ(ItemText(window->windowMenu.menu, position), Arg(list.documents[i]->name));
            const bool checked =
                (GetMenuState(window->windowMenu.menu, position, MF_BYPOSITION) & MF_CHECKED) != 0;
            // Only the current document carries the mark, so in the second round it must have left
            // the first item.
            EXPECT_EQ(checked, int(i) == round);
        }
    }
}

}  // namespace
