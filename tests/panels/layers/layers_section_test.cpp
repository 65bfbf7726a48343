// The Layers section in a window on the headless display: its pictures with
// a nested tree, a collapsed group and the drop indicator; the menu greyed
// afresh at each pop-up; wheel scrolling; and a container smaller than the
// template.
#include <gtest/gtest.h>

#include <memory>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "panels/sidebar/layers_section.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/window_class.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/panels/sidebar/section_pictures.h"
#include "tests/workspace/window/page_commands_fixture.h"

namespace {

using namespace platform;

class LayersSectionTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"LayersSectionHost";
        // Runs again for each test, and the result is not looked at. The assertion on the host
        // window below is what shows that the class can be used.
        RegisterClassExW(&wc);
        host = CreateWindowExW(0, u"LayersSectionHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 320,
                               300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        hostDialog.SetHwnd(host, true);
        section = std::make_unique<CQZ_MivoPropertiesSectionUI4Layers>(nullptr, window_.get());
        ASSERT_TRUE(section->CreateChild(MAKEINTRESOURCEW(section->TemplateId()), nullptr,
                                         &hostDialog, section->DialogNumber(), false));
        SetParent(section->GetHwnd(), host);
        // Moves the section to the host's corner but keeps its size, so the list measured next
        // still has the template's arrangement.
        SetWindowPos(section->GetHwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ShowWindow(section->GetHwnd(), SW_SHOW);
        GetWindowRect(section->list.window, &templateList);
        // GetWindowRect answers in screen coordinates. Mapping two points turns both corners of
        // the rectangle into the section's own, the same space ListRect uses, so the two can be
        // compared.
        MapWindowPoints(nullptr, section->GetHwnd(), reinterpret_cast<POINT*>(&templateList), 2);
        headless::PumpMessages();
    }
    // The modal handler goes first, as one left by a failed test could refer to that test's
    // locals. The section is destroyed before its host window and before the base fixture it was
    // built on.
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        section.reset();
        hostDialog.SetHwnd(nullptr, true);
        if (host != nullptr) DestroyWindow(host);
        PageCommandsTest::TearDown();
    }
    void Resize(int width, int height) {
        SetWindowPos(section->GetHwnd(), nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        headless::PumpMessages();
    }
    // Hands the same object back so that trees can be built in nested calls. The result has the
    // base type, whatever was passed in.
    CQZ_MivoObject* Named(CQZ_MivoObject* object, const char16_t* name) {
        object->name = CQZ_String(name);
        return object;
    }
    RECT ListRect() {
        RECT r{};
        GetWindowRect(section->list.window, &r);
        MapWindowPoints(nullptr, section->GetHwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    HWND host = nullptr;
    CQZ_Dialog hostDialog;
    std::unique_ptr<CQZ_MivoPropertiesSectionUI4Layers> section;
    RECT templateList{};
};

TEST_F(LayersSectionTest, PicturesOfANestedTreeACollapsedGroupAndTheDropIndicator) {
    auto* group = Named(new CQZ_MivoObjectGroup, u"Flowers");
    group->AddChild(Named(undo_test::Rect(1, 1, 2, 2), u"Petal"));
    group->AddChild(Named(undo_test::Rect(2, 1, 3, 2), u"Stem"));
    auto* inner = Named(new CQZ_MivoObjectGroup, u"Leaves");
    inner->AddChild(Named(undo_test::Rect(1, 2, 2, 3), u"Leaf"));
    auto* folder = Named(new CQZ_MivoObjectGroupFolder, u"Garden");
    folder->AddChild(group);
    folder->AddChild(inner);
    folder->expanded = true;
    group->expanded = true;  // the inner group stays collapsed
    Page().AddObject(Named(undo_test::Rect(3, 3, 4, 4), u"Sun"), ADD_OBJECT_NONE, nullptr);
    Page().AddObject(folder, ADD_OBJECT_NONE, nullptr);
    Selection().Add(group, false, false);
    Resize(300, 280);
    section->FitToContainer();
    // A drag from the Sun row up between the folder and its first group.
    CQZ_MivoControlLayers& list = section->list;
    // Six rows show: the folder, its two groups, Petal and Stem, and Sun last, at index 5. Leaf is
    // hidden by its collapsed group.
    ASSERT_TRUE(list.OnLButtonDown(150, 5 * kLayerRowHeight + 10, false));
    list.OnMouseMove(200, kLayerRowHeight + 10);
    ASSERT_EQ(list.dragState, LAYER_DRAG_DRAGGING);
    // Gap 1 lies just below the folder's row, and level 1 places the drop inside the folder and
    // not beside it.
    EXPECT_EQ(list.drop.gap, 1);
    EXPECT_EQ(list.drop.level, 1);
    // Taken while the button is still down, since the drop indicator belongs to the running drag;
    // the release comes after.
    section_pictures::ExpectPictures(host, "layers_section");
    list.OnLButtonUp(200, kLayerRowHeight + 10, false);
}

TEST_F(LayersSectionTest, MenuItemsAreGreyedAfreshAtEachPopUp) {
    Page().AddObject(Named(undo_test::Rect(1, 1, 2, 2), u"A"), ADD_OBJECT_NONE, nullptr);
    HMENU shown = GetSubMenu(section->layersMenu.menu, 0);
    ASSERT_NE(shown, nullptr);
    std::vector<bool> deleteGreyed;
    const auto popUp = [&] {
        // Must be set before the click that opens the menu. It removes itself so that it runs once
        // per pop-up, reads the item's state while the menu is open, and then closes it with
        // Escape.
        headless::SetModalHandler([&](HWND) {
            headless::SetModalHandler(nullptr);
            deleteGreyed.push_back((GetMenuState(shown, 32860, MF_BYCOMMAND) & MF_GRAYED) != 0);
            headless::PressKey(VK_ESCAPE);
        });
        headless::Click(section->menuButton.window, 5, 5);
        headless::PumpMessages();
    };
    popUp();
    Selection().Add(Page().root->children.back(), false, false);
    popUp();
    Page().ClearSelection();
    popUp();
    // Greyed with nothing selected, enabled with the object selected, greyed again once the
    // selection is cleared. The third pop-up would catch a state kept from the second.
    EXPECT_EQ(deleteGreyed, (std::vector<bool>{true, false, true}));
    // The spare button of the template is never shown.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(section->GetHwnd(), 1082)));
}

TEST_F(LayersSectionTest, WheelScrollsOneRowPerNotchAndStopsAtTheEnds) {
    for (int i = 0; i < 12; ++i)
        Page().AddObject(undo_test::Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    section->FitToContainer();
    // Whole rows only, as the division rounds down. If all 12 fitted there would be nothing to
    // scroll, which the next assertion rules out.
    const int visible = (ListRect().bottom - ListRect().top) / kLayerRowHeight;
    ASSERT_LT(visible, 12);
    RECT screen{};
    GetWindowRect(section->list.window, &screen);
    const POINT over{screen.left + 10, screen.top + 10};
    // A delta of 120 is one notch, positive for up. The pointer is given in screen coordinates,
    // and the bar's position after the messages have run is returned.
    const auto wheel = [&](int delta) {
        headless::MouseWheel(delta, over);
        headless::PumpMessages();
        return section->GetBarPos();
    };
    EXPECT_EQ(wheel(120), 0);  // already at the top
    EXPECT_EQ(wheel(-120), 1);
    EXPECT_EQ(section->list.GetScrollPos(), 1);
    // Twenty more notches exceed the 12 rows, so the position has to stop at the end. If 8 rows
    // were visible that would be 4, and one notch up would give 3.
    for (int i = 0; i < 20; ++i) wheel(-120);
    EXPECT_EQ(section->GetBarPos(), 12 - visible);
    EXPECT_EQ(wheel(120), 12 - visible - 1);
}

TEST_F(LayersSectionTest, ASmallerContainerKeepsTheTemplateArrangement) {
    // Growing first makes the later shrink start from a changed layout, so the list has to return
    // to the template's edges and not just stay where it was.
    Resize(400, 400);
    const RECT grown = ListRect();
    EXPECT_GT(grown.right - grown.left, templateList.right - templateList.left);
    EXPECT_GT(grown.bottom - grown.top, templateList.bottom - templateList.top);
    Resize(20, 20);
    const RECT shrunk = ListRect();
    // At 20 by 20 the list keeps its template edges and reaches beyond the container, where
    // following the size down would leave it no room.
    EXPECT_EQ(shrunk.left, templateList.left);
    EXPECT_EQ(shrunk.right, templateList.right);
    EXPECT_EQ(shrunk.bottom, templateList.bottom);
}

}  // namespace
