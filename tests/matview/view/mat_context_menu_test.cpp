// The mat view's right-click menus on the headless display: which menu a
// right click opens, the checks and greyed items it prepares, and the chosen
// command reaching the main window's command dispatch.
#include <gtest/gtest.h>

#include <functional>

#include "mat_input_fixture.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"

using namespace platform;

namespace {

// One number places the square on both axes, in plain document units: MenuSquare(100, 50) spans
// 100 to 150 across and down.
std::unique_ptr<CQZ_MivoObjectShape> MenuSquare(double x, double side) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x, x, x + side, x + side});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

struct ContextMenuFixture : MatInputFixture {
    // The preferences object is shared by the whole process, so a changed ruler setting would
    // carry over into later tests if the destructor did not put it back.
    ContextMenuFixture() : savedRulers(CQZ_Preferences::Global().show_rulers) {}
    ~ContextMenuFixture() override { CQZ_Preferences::Global().show_rulers = savedRulers; }

    CQZ_MivoObject* AddToPage(std::unique_ptr<CQZ_MivoObject> object) {
        // The pointer is taken before release(), which empties the unique_ptr while handing the
        // object to the page.
        CQZ_MivoObject* added = object.get();
        EXPECT_TRUE(page->AddObject(object.release(), ADD_OBJECT_NONE, nullptr));
        return added;
    }
    // Right-clicks at the point and answers the pop-up with the keys once it
    // waits; `shown` notes whether a pop-up came up.
    void RightClick(int x, int y, std::vector<UINT> keys) {
        // The handler goes in before the click because the pop-up waits in a modal loop, during
        // which the test itself cannot send keys. It takes itself out, so the keys answer one
        // pop-up, and the last line removes it if none came up.
        shown = false;
        headless::SetModalHandler([this, keys](HWND) {
            headless::SetModalHandler(nullptr);
            shown = true;
            for (UINT key : keys) headless::PressKey(key);
        });
        headless::Click(matWindow, x, y, headless::Button::Right);
        headless::PumpMessages();
        headless::SetModalHandler(nullptr);
    }
    // The id has to be in the menu: GetMenuState answers -1 for an unknown one, and with all its
    // bits set that would read as checked. The same goes for Greyed.
    static bool Checked(HMENU menu, UINT id) {
        return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    static bool Greyed(HMENU menu, UINT id) {
        return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    bool savedRulers;
    bool shown = false;
};

TEST_F(ContextMenuFixture, AChoiceReachesTheCommandDispatch) {
    // Document menu: Label Size, Mat Orientation, then (after a separator) Paste.
    RightClick(300, 200, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    EXPECT_TRUE(shown);
    // The first Down highlights the first item and the separator is passed over, so three presses
    // reach the third command and Return picks it.
    EXPECT_EQ(commands.commandIds, (std::vector<std::uint32_t>{57637}));
    EXPECT_EQ(commands.calls,
              (std::vector<std::string>{"PrepareMatSize", "PrepareMaterialSize", "PrepareRulerUnits"}));

    // Object menu: Transform, Arrange, Appearance, Path, then Cut.
    page->selection->Add(AddToPage(MenuSquare(10, 50)), false, false);
    // Cleared after the selection is made, so that what follows holds just the calls of the second
    // right click.
    ClearCalls();
    RightClick(300, 200, {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    // Five presses pass the four submenus and land on the plain command after them.
    EXPECT_EQ(commands.commandIds, (std::vector<std::uint32_t>{57635}));
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"PreparePath"}));
}

TEST_F(ContextMenuFixture, ADismissedMenuPassesCommandZero) {
    // Escape still leads to one dispatch, with 0 as the command, so the receiver has to accept 0
    // as no choice made.
    RightClick(300, 200, {VK_ESCAPE});
    EXPECT_TRUE(shown);
    EXPECT_EQ(commands.commandIds, (std::vector<std::uint32_t>{0}));
}

TEST_F(ContextMenuFixture, TheSelectionChoosesTheMenu) {
    struct Case {
        const char* what;
        std::function<void()> select;
        const char* prepared;  // what the menu had the main window prepare
    } cases[] = {
        {"nothing selected", [] {}, "PrepareMatSize"},
        {"only an empty group", [&] {
             page->selection->Add(AddToPage(std::make_unique<CQZ_MivoObjectGroup>()), false, false);
         }, "PrepareMatSize"},
        {"one square", [&] { page->selection->Add(AddToPage(MenuSquare(10, 50)), false, false); },
         "PreparePath"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->selection->Clear();
        c.select();
        ClearCalls();
        RightClick(300, 200, {VK_ESCAPE});
        ASSERT_FALSE(commands.calls.empty());
        // The first call is enough to tell the menus apart: the document menu begins with
        // PrepareMatSize, while the object menu calls PreparePath.
        EXPECT_EQ(commands.calls.front(), c.prepared);
    }
    // Without a page a right click shows nothing.
    document.currentPage = nullptr;
    ClearCalls();
    RightClick(300, 200, {VK_ESCAPE});
    EXPECT_FALSE(shown);
    // Unlike a dismissed menu, which passes 0, a click without a page dispatches nothing.
    EXPECT_TRUE(commands.commandIds.empty());
    document.currentPage = page;
}

TEST_F(ContextMenuFixture, GroupAndUngroupFollowTheSelection) {
    CQZ_MivoObject* first = AddToPage(MenuSquare(10, 50));
    CQZ_MivoObject* second = AddToPage(MenuSquare(100, 50));
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    group->AddChild(MenuSquare(200, 20).release());
    group->AddChild(MenuSquare(230, 20).release());
    CQZ_MivoObject* grouped = AddToPage(std::move(group));
    struct Case {
        const char* what;
        std::vector<CQZ_MivoObject*> selected;
        // Grouping needs two objects, counted through groups: a single group with two members
        // already qualifies. Ungrouping needs a group in the selection.
        bool groupEnabled, ungroupEnabled;
    } cases[] = {
        {"one object", {first}, false, false},
        {"two objects", {first, second}, true, false},
        {"one group", {grouped}, true, true},  // its two members count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        page->selection->Clear();
        for (CQZ_MivoObject* object : c.selected) page->selection->Add(object, false, false);
        RightClick(300, 200, {VK_ESCAPE});
        // The states set for the pop-up stay in the menu after Escape, so they can be read once it
        // has closed.
        EXPECT_EQ(!Greyed(view.selectionMenu.menu, 32885), c.groupEnabled);
        EXPECT_EQ(!Greyed(view.selectionMenu.menu, 32886), c.ungroupEnabled);
    }
}

TEST_F(ContextMenuFixture, DocumentMenuChecksRulersAndOrientation) {
    struct Case {
        // Both settings differ between the two cases, so a check mark that is not renewed at each
        // right click fails in the second.
        bool rulers;
        std::int32_t orientation;
    } cases[] = {{true, MAT_HORIZONTAL}, {false, MAT_VERTICAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        CQZ_Preferences::Global().show_rulers = c.rulers;
        document.orientation = c.orientation;
        RightClick(300, 200, {VK_ESCAPE});
        HMENU menu = view.contextMenu.menu;
        EXPECT_EQ(Checked(menu, 32872), c.rulers);
        // The two orientation items exclude each other; one is checked and the other must have
        // lost its mark.
        EXPECT_EQ(Checked(menu, 33195), c.orientation == MAT_HORIZONTAL);
        EXPECT_EQ(Checked(menu, 33196), c.orientation == MAT_VERTICAL);
    }
}

TEST_F(ContextMenuFixture, AttachingTrimsTheDocumentMenu) {
    // GetMenuState answers -1 when an id is not in the menu, so below an equal result means the
    // item is gone and an unequal one that it is there.
    HMENU popup = GetSubMenu(view.contextMenu.menu, 0);
    // Material Size left the popup but lives on for the main window.
    EXPECT_EQ(GetMenuState(popup, 33231, MF_BYCOMMAND), static_cast<UINT>(-1));
    ASSERT_NE(view.materialSizeMenu.menu, nullptr);
    EXPECT_NE(GetMenuState(view.materialSizeMenu.menu, 33231, MF_BYCOMMAND), static_cast<UINT>(-1));
    // The 12 x 6 and 8.5 x 11 sizes are gone from the mat sizes; 12 x 12 stays.
    EXPECT_EQ(GetMenuState(view.matSizeMenu.menu, 32795, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(view.matSizeMenu.menu, 33199, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(GetMenuState(view.matSizeMenu.menu, 32796, MF_BYCOMMAND), static_cast<UINT>(-1));
    // Finding one known id in each of these menus shows that its handle was set and leads to the
    // right submenu.
    EXPECT_NE(GetMenuState(view.orientationMenu.menu, 33196, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(GetMenuState(view.rulerUnitsMenu.menu, 33246, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(GetMenuState(view.pathMenu.menu, 32994, MF_BYCOMMAND), static_cast<UINT>(-1));
}

}  // namespace
