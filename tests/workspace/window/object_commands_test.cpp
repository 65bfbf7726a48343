// The main window's clipboard, object, align, distribute and path commands on
// the headless display: what each does to the page, and that each is one
// undo step, or none when nothing changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/copy/copy_commands.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "foundation/system/clipboard.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/object/object_types.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/align_reference.h"
#include "workspace/window/auto_fit.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/workspace_dialog5.h"

using namespace platform;
using testing_support::TempDir;

namespace {

using Command = void (CQZ_MivoWorkspaceUI::*)();

// Measures an object through a throwaway selection of one and converts the bounds from internal
// units to inches, so results compare directly with the inch values given to AddRects.
BOX_2D BoxOf(CQZ_MivoObject* object) {
    SELECTION_SET scratch(nullptr);
    // The object goes straight into the scratch list rather than through the page's selection, so
    // measuring between commands doesn't change what the next command acts on.
    scratch.objects.push_back(object);
    BOX_2D box{};
    scratch.GetBounds(box, SELECTION_BOUNDS_ALL);
    const double u = INTERNAL_UNITS_PER_INCH;
    return {box.x0 / u, box.y0 / u, box.x1 / u, box.y1 / u};
}

// Adds rectangle set-up to the page fixture. The tests take Actions() just before a command and
// compare it afterwards, so only the difference counts and steps left by earlier cases don't
// matter.
class ObjectCommandsTest : public PageCommandsTest {
protected:
    // Rectangles (inches) added to the page without history; all selected
    // with `select`.
    std::vector<CQZ_MivoObject*> AddRects(const std::vector<BOX_2D>& boxes, bool select = true) {
        std::vector<CQZ_MivoObject*> added;
        for (const BOX_2D& b : boxes) {
            // The page takes part in everything that follows through these same pointers. They
            // serve to find a shape again after a command, but after an Undo the tests look the
            // objects up in the page instead.
            CQZ_MivoObject* shape = undo_test::Rect(b.x0, b.y0, b.x1, b.y1);
            EXPECT_TRUE(Page().AddObject(shape, ADD_OBJECT_NONE, nullptr));
            added.push_back(shape);
        }
        // Starts from an empty selection whatever adding the shapes did to it. With `select` false
        // it stays empty, and the caller picks its own objects.
        Page().ClearSelection();
        if (select) {
            for (CQZ_MivoObject* shape : added) Selection().Add(shape, false, false);
        }
        return added;
    }
};

TEST_F(ObjectCommandsTest, AlignPutsTheEdgeOrCentreOnTheSelectionsWhateverTheTarget) {
    struct CASE {
        const char* name;
        Command command;
        bool horizontal;  // which coordinate moves
        // The edge (0 start, 1 centre, 2 end) that ends up shared.
        int edge;
    };
    const CASE cases[] = {
        {"left", &CQZ_MivoWorkspaceUI::OnAlignLeft, true, 0},
        {"right", &CQZ_MivoWorkspaceUI::OnAlignRight, true, 2},
        {"horizontal centre", &CQZ_MivoWorkspaceUI::OnAlignHorizontalCenter, true, 1},
        {"top", &CQZ_MivoWorkspaceUI::OnAlignTop, false, 0},
        {"bottom", &CQZ_MivoWorkspaceUI::OnAlignBottom, false, 2},
        {"vertical centre", &CQZ_MivoWorkspaceUI::OnAlignVerticalCenter, false, 1},
    };
    // The page target must not matter to the align commands.
    CQZ_Preferences::Global().align_obj_page = true;
    // Three boxes of different sizes, so that lining up starts, centres and ends gives a different
    // result for each edge. No box fills the whole union on either axis.
    const std::vector<BOX_2D> start = {{1, 1, 2, 3}, {4, 2, 7, 3}, {2.5, 5, 3, 6}};
    // Union 1..7 by 1..6.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty page: the check after Undo matches the page's children with
        // `start` by index, which fails if shapes of an earlier case are still there.
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children[0], nullptr, nullptr);
        std::vector<CQZ_MivoObject*> shapes = AddRects(start);
        const int before = Actions();
        (window_.get()->*c.command)();
        EXPECT_EQ(Actions(), before + 1);
        EXPECT_EQ(LastActionName(), u"Move object");
        // The union starts at 1 on both axes and only its end differs, 7 across and 6 down.
        const double unionStart = c.horizontal ? 1.0 : 1.0;
        const double unionEnd = c.horizontal ? 7.0 : 6.0;
        // Left wants 1, right 7 and horizontal centre (1 + 7) / 2 = 4; vertical centre wants (1 +
        // 6) / 2 = 3.5.
        const double want = c.edge == 0   ? unionStart
                            : c.edge == 2 ? unionEnd
                                          : (unionStart + unionEnd) / 2;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const BOX_2D b = BoxOf(shapes[i]);
            const double lo = c.horizontal ? b.x0 : b.y0, hi = c.horizontal ? b.x1 : b.y1;
            // Reads from each object the same edge the command shares. For right, the box 2.5..3
            // must end at 6.5..7, so its `hi` is 7 while its width is kept.
            const double got = c.edge == 0 ? lo : c.edge == 2 ? hi : (lo + hi) / 2;
            EXPECT_NEAR(got, want, 1e-6) << "object " << i;
            // The other coordinate stays.
            EXPECT_NEAR(c.horizontal ? b.y0 : b.x0, c.horizontal ? start[i].y0 : start[i].x0, 1e-6);
        }
        // A second align moves nothing and adds no step.
        (window_.get()->*c.command)();
        EXPECT_EQ(Actions(), before + 1);
        // One Undo is enough to reach the starting places, because the second align added no step
        // of its own.
        Undo();
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // Looked up in the page again rather than through `shapes`, so the check doesn't
            // depend on Undo keeping the same object instances.
            CQZ_MivoObject* restored = Page().root->children[i];
            EXPECT_NEAR(BoxOf(restored).x0, start[i].x0, 1e-6);
            EXPECT_NEAR(BoxOf(restored).y0, start[i].y0, 1e-6);
        }
    }
}

TEST_F(ObjectCommandsTest, DistributeSpreadsOverTheTargetInOneStepAndNeedsThreeObjects) {
    struct CASE {
        const char* name;
        std::int32_t target;
        std::int32_t orientation;
        std::vector<BOX_2D> boxes;
        std::vector<double> lefts;  // expected, in the order given
    };
    // The first object's left goes to the start of the target and the last one's right to its end,
    // with the lefts evenly spaced between. Over 2..12 with boxes 1 wide, the lefts run from 2 to
    // 12 - 1 = 11, so the middle one is at 6.5. Over 24 across they are 0, 11.5 and 23.
    const CASE cases[] = {
        {"selection",
         DISTRIBUTE_TO_SELECTION,
         1,
         {{0, 0, 1, 1}, {1, 2, 2, 3}, {5, 0, 6, 1}, {9, 1, 10, 2}},
         {0, 3, 6, 9}},
        // The background is lowest in paint order and stays; the others
        // spread over its bounds 2..12.
        {"selection below",
         DISTRIBUTE_TO_SELECTION_BELOW,
         1,
         {{2, 0, 12, 8}, {3, 1, 4, 2}, {4, 1, 5, 2}, {5, 1, 6, 2}},
         {2, 2, 6.5, 11}},
        // A mat 12 wide and 24 high turned: 24 across.
        {"page turned",
         DISTRIBUTE_TO_PAGE,
         1,
         {{1, 1, 2, 2}, {2, 1, 3, 2}, {3, 1, 4, 2}},
         {0, 11.5, 23}},
        {"page upright",
         DISTRIBUTE_TO_PAGE,
         0,
         {{1, 1, 2, 2}, {2, 1, 3, 2}, {3, 1, 4, 2}},
         {0, 5.5, 11}},
    };
    // Mat sizes are in thousandths of an inch, while the boxes and expected lefts are in inches:
    // 12000 is 12 across when upright, and 24000 is 24 across when turned.
    document_->matWidth = 12000;
    document_->matHeight = 24000;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children[0], nullptr, nullptr);
        document_->orientation = c.orientation;
        // The target is a global preference that outlives a case, so each case first sets it to
        // the page and then, if it needs another target, switches to that one.
        window_->OnDistributeToPage();
        if (c.target == DISTRIBUTE_TO_SELECTION) window_->OnDistributeToSelection();
        if (c.target == DISTRIBUTE_TO_SELECTION_BELOW) window_->OnDistributeToSelectionBelow();
        // Stops here if the target is wrong, since the expected lefts hold for that target only.
        ASSERT_EQ(CQZ_Preferences::Global().distribute_obj_to, c.target);
        std::vector<CQZ_MivoObject*> shapes = AddRects(c.boxes);
        const int before = Actions();
        window_->OnDistributeLeft();
        EXPECT_EQ(Actions(), before + 1);
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            EXPECT_NEAR(BoxOf(shapes[i]).x0, c.lefts[i], 1e-6) << "object " << i;
            // Distributing by the left edge moves objects across only; each keeps its own top.
            EXPECT_NEAR(BoxOf(shapes[i]).y0, c.boxes[i].y0, 1e-6) << "object " << i;
        }
    }
    // Two objects are not distributed.
    while (!Page().root->children.empty())
        Page().DeleteObject(Page().root->children[0], nullptr, nullptr);
    // The last case left the page as the target, so the selection is chosen again before trying
    // with two objects.
    window_->OnDistributeToSelection();
    AddRects({{0, 0, 1, 1}, {5, 0, 6, 1}});
    const int before = Actions();
    window_->OnDistributeLeft();
    EXPECT_EQ(Actions(), before);
}

TEST_F(ObjectCommandsTest, RepeatedPastesStepByAQuarterAndCountInTheirNames) {
    std::vector<CQZ_MivoObject*> shapes = AddRects({{1, 1, 2, 2}});
    // Pasted copies build their names on this one, so it must be set before the copy is taken.
    shapes[0]->name = CQZ_String(u"Box");
    window_->OnEditCopy();
    struct CASE {
        Command command;
        double shift;
        const char16_t* name;
        const char16_t* action;
    };
    // Paste in Place uses up a number but no shift: it makes "Box (1)" at the original place, and
    // the first plain paste is then "Box (2)" at only 0.25.
    const CASE cases[] = {
        {&CQZ_MivoWorkspaceUI::OnEditPasteInPlace, 0.0, u"Box (1)", u"Paste in Place"},
        {&CQZ_MivoWorkspaceUI::OnEditPaste, 0.25, u"Box (2)", u"Paste"},
        {&CQZ_MivoWorkspaceUI::OnEditPaste, 0.5, u"Box (3)", u"Paste"},
        {&CQZ_MivoWorkspaceUI::OnEditPaste, 0.75, u"Box (4)", u"Paste"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(CQZ_String(c.name).ToUtf8String());
        const int before = Actions();
        (window_.get()->*c.command)();
        EXPECT_EQ(Actions(), before + 1);
        EXPECT_EQ(LastActionName(), c.action);
        // A pasted object is added as the last child, which is the top of the stacking order.
        CQZ_MivoObject* pasted = Page().root->children.back();
        EXPECT_EQ(std::u16string(pasted->name.c_str()), c.name);
        // The shift counts from the copied object at 1, not from the previous paste, so the third
        // plain paste lies at 1.75 on both axes.
        EXPECT_NEAR(BoxOf(pasted).x0, 1 + c.shift, 1e-6);
        EXPECT_NEAR(BoxOf(pasted).y0, 1 + c.shift, 1e-6);
        // Each paste replaces the selection with the new object alone. The copy after the loop
        // relies on this.
        ASSERT_EQ(Selection().objects.size(), 1u);
        EXPECT_EQ(Selection().objects[0], pasted);
    }
    // A new copy starts again at a quarter and (1).
    window_->OnEditCopy();
    window_->OnEditPaste();
    // The last paste left "Box (4)" selected at 1.75, so that is what was copied. Its name is kept
    // whole and gets a suffix of its own, and its left goes to 2.
    EXPECT_EQ(std::u16string(Page().root->children.back()->name.c_str()), u"Box (4) (1)");
    EXPECT_NEAR(BoxOf(Page().root->children.back()).x0, 1.75 + 0.25, 1e-6);
}

TEST_F(ObjectCommandsTest, CopyOffersTheObjectFormatAndCutOfNothingAddsNoStep) {
    AddRects({{1, 1, 2, 2}});
    window_->OnEditCopy();
    CQZ_Clipboard clipboard;
    // Registers the format under the same name the copy command uses, so that this clipboard
    // object can recognise it and give its id for the comparison below.
    clipboard.RegisterFormat(kClipboardObjectFormatName, 0);
    UINT format = 0;
    // The query returns the kind of format found and writes its id into `format`, which starts at
    // 0 so that an id left unset would show in the next check.
    EXPECT_EQ(clipboard.QueryFormats(CLIPBOARD_WANT_PRIVATE, format, nullptr), CLIPBOARD_PRIVATE);
    EXPECT_EQ(format, clipboard.FormatId(kClipboardObjectFormatName));
    EXPECT_FALSE(window_->copyBuffer.IsEmpty());

    Page().ClearSelection();
    const int before = Actions();
    // A cut with nothing selected still replaces the copy buffer: what the earlier copy put there
    // is gone, although the page and the history stay as they were.
    window_->OnEditCut();
    EXPECT_EQ(Actions(), before);
    EXPECT_TRUE(window_->copyBuffer.IsEmpty());

    Selection().Add(Page().root->children[0], false, false);
    window_->OnEditCut();
    EXPECT_EQ(Actions(), before + 1);
    EXPECT_EQ(LastActionName(), u"Cut");
    EXPECT_TRUE(Page().root->children.empty());
    // Shows that the cut filled the buffer before removing the object. In place means no quarter
    // shift, so the left is 1 again.
    window_->OnEditPasteInPlace();
    ASSERT_EQ(Page().root->children.size(), 1u);
    EXPECT_NEAR(BoxOf(Page().root->children[0]).x0, 1.0, 1e-6);
}

TEST_F(ObjectCommandsTest, GroupAndUngroupAreOneStepEachAndEmptySelectionsNone) {
    std::vector<CQZ_MivoObject*> shapes = AddRects({{1, 1, 2, 2}, {3, 1, 4, 2}});
    int before = Actions();
    window_->OnObjectGroup();
    EXPECT_EQ(Actions(), before + 1);
    EXPECT_EQ(LastActionName(), u"Group");
    ASSERT_EQ(Page().root->children.size(), 1u);
    CQZ_MivoObject* group = Page().root->children[0];
    EXPECT_EQ(group->children.size(), 2u);
    // Taken before ungrouping, while the group still holds its children. Comparing with the page
    // afterwards checks both that the objects are the same ones and that their order is kept.
    const std::vector<CQZ_MivoObject*> members = group->children.ToVector();

    // The children take the group's place in its order and keep where they are.
    window_->OnObjectUngroup();
    EXPECT_EQ(Actions(), before + 2);
    EXPECT_EQ(LastActionName(), u"Ungroup");
    EXPECT_EQ(Page().root->children, members);
    // The first pointers still serve here, because grouping and ungrouping move the objects
    // themselves rather than copies of them.
    EXPECT_NEAR(BoxOf(shapes[0]).x0, 1.0, 1e-6);
    EXPECT_NEAR(BoxOf(shapes[1]).x0, 3.0, 1e-6);

    // Nothing selected: no group, no step.
    Page().ClearSelection();
    // Counted afresh, since grouping and ungrouping have added two steps by now.
    before = Actions();
    window_->OnObjectGroup();
    window_->OnObjectUngroup();
    EXPECT_EQ(Actions(), before);
    EXPECT_EQ(Page().root->children.size(), 2u);
}

TEST_F(ObjectCommandsTest, HideAndLockChangeFlagsOutsideTheHistory) {
    struct CASE {
        const char* name;
        Command command;
        bool visible, locked;
        bool clearsSelection;
    };
    // Hiding leaves `locked` alone and locking leaves `visible` alone. The commands for the
    // selection drop it, while those for all objects leave the shape selected even though it is
    // now hidden or locked.
    const CASE cases[] = {
        {"hide", &CQZ_MivoWorkspaceUI::OnObjectHide, false, false, true},
        {"lock", &CQZ_MivoWorkspaceUI::OnObjectLock, true, true, true},
        {"hide all", &CQZ_MivoWorkspaceUI::OnObjectHideAll, false, false, false},
        {"lock all", &CQZ_MivoWorkspaceUI::OnObjectLockAll, true, true, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children[0], nullptr, nullptr);
        window_->OnObjectShowAll();
        window_->OnObjectUnlockAll();
        std::vector<CQZ_MivoObject*> shapes = AddRects({{1, 1, 2, 2}});
        const int before = Actions();
        (window_.get()->*c.command)();
        // No step is added, so these changes can't be reached through Undo; Show All and Unlock
        // All are the way back.
        EXPECT_EQ(Actions(), before);
        EXPECT_EQ(shapes[0]->visible, c.visible);
        EXPECT_EQ(shapes[0]->locked, c.locked);
        EXPECT_EQ(Selection().objects.empty(), c.clearsSelection);
    }
    // The last case leaves its object locked, so the check of `locked` below depends on Unlock All
    // having worked.
    window_->OnObjectShowAll();
    window_->OnObjectUnlockAll();
    EXPECT_TRUE(Page().root->children[0]->visible);
    EXPECT_FALSE(Page().root->children[0]->locked);
}

TEST_F(ObjectCommandsTest, StackingMovesAreOneStepAndAMoveToWhereItIsNone) {
    struct CASE {
        const char* name;
        Command command;
        std::size_t selected;  // index among three siblings
        std::size_t after;     // its index afterwards
        const char16_t* action;
    };
    // Index 0 is the back and 2 the front. Bringing the back object to the front takes it from 0
    // to 2, while one step forward takes it to 1. A null action marks a move that changes nothing
    // and must add no step.
    const CASE cases[] = {
        {"to front", &CQZ_MivoWorkspaceUI::OnObjectBringToFront, 0, 2, u"Send to front"},
        {"forward", &CQZ_MivoWorkspaceUI::OnObjectBringForward, 0, 1, u"Send forward"},
        {"backward", &CQZ_MivoWorkspaceUI::OnObjectSendBackward, 2, 1, u"Send backward"},
        {"to back", &CQZ_MivoWorkspaceUI::OnObjectSendToBack, 2, 0, u"Send to back"},
        {"front already", &CQZ_MivoWorkspaceUI::OnObjectBringToFront, 2, 2, nullptr},
        {"back already", &CQZ_MivoWorkspaceUI::OnObjectSendToBack, 0, 0, nullptr},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        while (!Page().root->children.empty())
            Page().DeleteObject(Page().root->children[0], nullptr, nullptr);
        // Added unselected, so that the command moves just the one shape picked on the next line
        // past its two siblings.
        std::vector<CQZ_MivoObject*> shapes =
            AddRects({{1, 1, 2, 2}, {3, 1, 4, 2}, {5, 1, 6, 2}}, false);
        Selection().Add(shapes[c.selected], false, false);
        const int before = Actions();
        (window_.get()->*c.command)();
        // Finds the shape by its pointer, so the move must reorder the same object and not put a
        // copy in its place.
        EXPECT_EQ(Page().root->IndexOfChild(shapes[c.selected]), static_cast<int>(c.after));
        if (c.action == nullptr) {
            EXPECT_EQ(Actions(), before);
        } else {
            EXPECT_EQ(Actions(), before + 1);
            EXPECT_EQ(LastActionName(), c.action);
        }
    }
}

TEST_F(ObjectCommandsTest, FlipTwiceRestoresAndEachFlipIsAStep) {
    // Together the boxes span 1..7 across and 1..3 down, which puts the mirror lines at x = 4 and
    // y = 2.
    std::vector<CQZ_MivoObject*> shapes = AddRects({{1, 1, 2, 3}, {4, 2, 7, 3}});
    const int before = Actions();
    window_->OnObjectFlipHorizontal();
    EXPECT_EQ(LastActionName(), u"Flip horizontal");
    // Mirrored about x = 4: the first object goes to 6..7.
    EXPECT_NEAR(BoxOf(shapes[0]).x0, 6.0, 1e-6);
    // Mirroring takes x to 8 - x, so the second box's right edge at 7 becomes its left edge at 1.
    EXPECT_NEAR(BoxOf(shapes[1]).x0, 1.0, 1e-6);
    // The boxes still span 1..7 together after the first flip, so the second one mirrors about the
    // same line and brings each box back exactly.
    window_->OnObjectFlipHorizontal();
    // Both flips stay in the history, although together they leave the page as it was.
    EXPECT_EQ(Actions(), before + 2);
    EXPECT_NEAR(BoxOf(shapes[0]).x0, 1.0, 1e-6);
    EXPECT_NEAR(BoxOf(shapes[1]).x0, 4.0, 1e-6);
    window_->OnObjectFlipVertical();
    EXPECT_EQ(LastActionName(), u"Flip vertical");
    // About y = 2: the first object's 1..3 stays 1..3, the second's 2..3 goes to 1..2.
    EXPECT_NEAR(BoxOf(shapes[1]).y0, 1.0, 1e-6);
}

TEST(AutoFitBoxTest, TheUsableBoxIsCutBackToTheMaterial) {
    struct CASE {
        const char* name;
        std::int32_t materialWidth, materialHeight, orientation;
        // Given as left, top, width and height in inches. The box lies 0.0625 inside the cutting
        // area: 0.5 + 0.0625 = 0.5625 on the near sides and 11.5 - 0.0625 = 11.4375 on the far
        // ones, which leaves 10.875 between them.
        AUTO_FIT_BOX want;
    };
    // Mat 12 by 12, cutting area 0.5..11.5 both ways.
    const CASE cases[] = {
        {"material as wide as the mat", 12000, 12000, 1, {0.5625, 0.5625, 10.875, 10.875}},
        // Turned (orientation 1) the material's height runs across: 6 across
        // puts the right edge at 6 less the mat's right margin 0.5625.
        {"narrow material", 12000, 6000, 1, {0.5625, 0.5625, 4.875, 10.875}},
        // Orientation 0: 6 high, and the box sits on the usable box's bottom.
        {"short material upright", 12000, 6000, 0, {0.5625, 6.5625, 10.875, 4.875}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT document;
        // Mat and material sizes are whole thousandths of an inch, whereas the cutting area below
        // is in inches.
        document.matWidth = document.matHeight = 12000;
        document.materialWidth = c.materialWidth;
        document.materialHeight = c.materialHeight;
        document.orientation = c.orientation;
        document.cutAreaLeft = document.cutAreaTop = 0.5;
        document.cutAreaRight = document.cutAreaBottom = 11.5;
        const AUTO_FIT_BOX box = AutoFitBox(document);
        EXPECT_NEAR(box.left, c.want.left, 1e-9);
        EXPECT_NEAR(box.top, c.want.top, 1e-9);
        EXPECT_NEAR(box.width, c.want.width, 1e-9);
        EXPECT_NEAR(box.height, c.want.height, 1e-9);
    }
}

TEST_F(ObjectCommandsTest, AutoFitStretchesWithoutKeepingProportions) {
    document_->matWidth = document_->matHeight = 12000;
    document_->materialWidth = document_->materialHeight = 12000;
    document_->cutAreaLeft = document_->cutAreaTop = 0.5;
    document_->cutAreaRight = document_->cutAreaBottom = 11.5;
    document_->orientation = 1;
    // Twice as wide as high, so filling the square box has to stretch it more down than across.
    std::vector<CQZ_MivoObject*> shapes = AddRects({{2, 2, 4, 3}});
    window_->OnObjectAutoFit();
    EXPECT_EQ(LastActionName(), u"Auto fit");
    // The same box as for material as wide as the mat, written as edges: 0.5625 + 10.875 =
    // 11.4375.
    const BOX_2D want{0.5625, 0.5625, 11.4375, 11.4375};
    const BOX_2D got = BoxOf(Page().root->children[0]);
    EXPECT_NEAR(got.x0, want.x0, 1e-6);
    EXPECT_NEAR(got.y0, want.y0, 1e-6);
    EXPECT_NEAR(got.x1, want.x1, 1e-6);
    EXPECT_NEAR(got.y1, want.y1, 1e-6);
    (void)shapes;
}

TEST_F(ObjectCommandsTest, ClipGroupsAreMadeAndReleasedAsOneStepAndReleasingNoneAddsNone) {
    AddRects({{1, 1, 3, 3}, {2, 2, 4, 4}});
    int before = Actions();
    // The two shapes are selected but neither is a clip group, so there is nothing to release.
    window_->OnObjectReleaseClip();
    EXPECT_EQ(Actions(), before);

    struct CASE {
        Command make;
        std::int32_t mode;
        const char16_t* name;
    };
    const CASE cases[] = {
        {&CQZ_MivoWorkspaceUI::OnObjectSetClipPath, CLIP_MODE_PATH, u"<ClipPath>"},
        {&CQZ_MivoWorkspaceUI::OnObjectSetMask, CLIP_MODE_MASK, u"<ClipMask>"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(CQZ_String(c.name).ToUtf8String());
        before = Actions();
        (window_.get()->*c.make)();
        EXPECT_EQ(Actions(), before + 1);
        // Both selected shapes move into one new group, which takes their place on the page and
        // becomes the selection. Releasing and ungrouping below act on it through that selection.
        ASSERT_EQ(Page().root->children.size(), 1u);
        CQZ_MivoObject* group = Page().root->children[0];
        EXPECT_EQ(group->clipMode, c.mode);
        EXPECT_EQ(std::u16string(group->name.c_str()), c.name);
        ASSERT_EQ(Selection().objects.size(), 1u);
        window_->OnObjectReleaseClip();
        EXPECT_EQ(Actions(), before + 2);
        // Releasing only turns the clip group into an ordinary one. The shapes stay inside it
        // until the ungroup that follows.
        EXPECT_EQ(group->clipMode, CLIP_MODE_NONE);
        EXPECT_EQ(std::u16string(group->name.c_str()), u"<Group>");
        window_->OnObjectUngroup();
        Page().ClearSelection();
        // Selects the two shapes again, so that the mask case starts from the same page as the
        // clip path case.
        for (CQZ_MivoObject* child : Page().root->children) Selection().Add(child, false, false);
    }
}

TEST_F(ObjectCommandsTest, ReverseAndCloseAreStepsOnlyWhenAPathChanged) {
    AddRects({{1, 1, 2, 2}});
    // A closed rectangle: Close Path changes nothing.
    int before = Actions();
    window_->OnPathClose();
    EXPECT_EQ(Actions(), before);
    // Reversing changes even a closed path, since its direction turns round, so this one is a
    // step.
    window_->OnPathReverse();
    EXPECT_EQ(Actions(), before + 1);
    EXPECT_EQ(LastActionName(), u"Reverse path");
    Page().ClearSelection();
    before = Actions();
    // With nothing selected there is no path to change, and the count taken just before must hold.
    window_->OnPathReverse();
    EXPECT_EQ(Actions(), before);
}

TEST_F(ObjectCommandsTest, NodeTypeCommandsAreAStepOnlyWhenANodeChanged) {
    AddRects({{1, 1, 3, 2}});
    // No node selected: the page is put back and no step is added.
    int before = Actions();
    window_->OnNodeToSmooth();
    EXPECT_EQ(Actions(), before);
    // The shape is looked up in the page because the page has been put back. Its right edge at 3
    // shows that the attempt left no trace.
    ASSERT_EQ(Page().root->children.size(), 1u);
    EXPECT_NEAR(BoxOf(Page().root->children[0]).x1, 3.0, 1e-6);

    // The selected rectangle alone is not enough for a node command; its nodes have to be selected
    // too.
    Selection().SelectAllNodes();
    window_->OnNodeToSmooth();
    EXPECT_EQ(Actions(), before + 1);
    EXPECT_EQ(LastActionName(), u"Convert node to smooth");
    Undo();
    // An undone step no longer counts, so the number falls back to what it was before the
    // conversion.
    EXPECT_EQ(Actions(), before);
    ASSERT_EQ(document_->currentPage->root->children.size(), 1u);
}

}  // namespace
