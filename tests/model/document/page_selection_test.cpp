/*
 * Exercises the ways a page fills its selection: select all, stepping to a neighbour, and picking
 * by point, rectangle or line. The fixture appends layers bottom first, and the selection lists
 * the picks top first, so expected lists read in reverse of the AddLayers calls. Shapes are built
 * in internal units at 96 to the inch, while the page's picking calls take inches. Tests write
 * Selection().objects directly where the list is all they need, and go through Add where the
 * selected flags matter as well.
 */
#include <gtest/gtest.h>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "page_test_support.h"

using namespace page_test;

TEST_F(PageTest, SelectAllTakesTheShownUnlockedLayersFromTheTopDown) {
    CQZ_MivoObject* bottom = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* hidden = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* locked = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* inside = NewRect(0, 0, 1, 1);
    auto* group = Contain<CQZ_MivoObjectGroup>({inside});
    CQZ_MivoObject* top = NewRect(0, 0, 1, 1);
    AddLayers(bottom, hidden, locked, group, top);
    hidden->visible = false;
    locked->locked = true;
    // A child selected beforehand must drop out. SelectAll replaces the selection and works on
    // layers, so the group stands for its content.
    Selection().Add(inside, false, false);

    page->SelectAll(true);
    EXPECT_EQ(Selection().objects, (Objects{top, group, bottom}));
    EXPECT_TRUE(top->selected && group->selected && bottom->selected);
    EXPECT_FALSE(hidden->selected || locked->selected);

    // Deselecting empties the list and also resets the flag on the objects. The two are kept in
    // step.
    page->SelectAll(false);
    EXPECT_TRUE(Selection().objects.empty());
    EXPECT_FALSE(top->selected);
}

TEST_F(PageTest, SelectAdjacentStepsAndWrapsThroughTheLayers) {
    CQZ_MivoObject* first = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* middle = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* top = NewRect(0, 0, 1, 1);
    AddLayers(first, middle, top);
    struct Case {
        CQZ_MivoObject* from;
        int direction;
        CQZ_MivoObject* expected;
    } cases[] = {
        {first, 1, top},      // below the bottom wraps to the top
        {top, 1, middle},     // one down
        {top, 0, first},      // above the top wraps to the bottom
        {first, -1, middle},  // any direction but a positive one goes up
    };
    // Each case starts from a single selected layer, because the step is taken from the selection
    // and the previous case left its own result there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        Selection().Clear();
        Selection().Add(c.from, false, false);
        EXPECT_EQ(page->SelectAdjacent(c.direction), c.expected);
        EXPECT_EQ(Selection().objects, (Objects{c.expected}));
        // The step moves the selection: the layer it started from must lose its flag, or two
        // layers would appear selected.
        EXPECT_FALSE(c.from->selected);
        EXPECT_TRUE(c.expected->selected);
    }
}

TEST_F(PageTest, SelectAdjacentWithNothingSelectedAnswersTheTopLayerOnly) {
    EXPECT_EQ(page->SelectAdjacent(1), nullptr);
    CQZ_MivoObject* bottom = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* top = NewRect(0, 0, 1, 1);
    AddLayers(bottom, top);
    // With nothing selected the call answers a starting point but selects nothing, unlike a step
    // from a selected layer. On the empty page above there is no layer to answer, so it gives
    // null.
    EXPECT_EQ(page->SelectAdjacent(0), top);
    EXPECT_TRUE(Selection().objects.empty());
    EXPECT_FALSE(top->selected);
}

TEST_F(PageTest, SelectAdjacentEntersFoldersAndClimbsOutOfLoneChildren) {
    // Layers: below, folder (a, b), lone group (only), single folder (alone).
    CQZ_MivoObject* below = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* a = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* b = NewRect(0, 0, 1, 1);
    auto* folder = Contain<CQZ_MivoObjectGroupFolder>({a, b});
    CQZ_MivoObject* only = NewRect(0, 0, 1, 1);
    auto* lone = Contain<CQZ_MivoObjectGroup>({only});
    CQZ_MivoObject* alone = NewRect(0, 0, 1, 1);
    auto* single = Contain<CQZ_MivoObjectGroupFolder>({alone});
    AddLayers(below, folder, lone, single);
    // Positive steps go down and the others up, as among layers, until a lone child is left
    // behind. Then the sense turns round: from `only`, direction 1 gives `single`, added after its
    // group, and direction 0 gives `folder`, added before it. A folder of one does not climb out;
    // its child answers itself.
    struct Case {
        const char* what;
        CQZ_MivoObject* from;
        int direction;
        CQZ_MivoObject* expected;
    } cases[] = {
        {"up into a folder's top child", folder, 0, b},
        {"up from a folder's top child wraps inside it", b, 0, a},
        {"down inside a folder", b, 1, a},
        {"down from a lone child: the layer after its group", only, 1, single},
        {"up from a lone child: the layer below its group", only, 0, folder},
        {"down in a folder of one stays put", alone, 1, alone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Selection().Clear();
        Selection().objects = {c.from};
        EXPECT_EQ(page->SelectAdjacent(c.direction), c.expected);
    }
}

TEST_F(PageTest, HitTestTopFindsTheTopmostLayerOrFolderMember) {
    // Internal units; the hit test takes inches (96 units each).
    CQZ_MivoObject* low = NewRect(0, 0, 192, 192);
    CQZ_MivoObject* inFolder = NewRect(96, 96, 192, 192);
    auto* folder = Contain<CQZ_MivoObjectGroupFolder>({inFolder});
    // In inches the boxes are low 0 to 2, inFolder 1 to 2 and top 0 to 0.5. The point 0.25 lies in
    // low and top, 1.5 in low and inFolder, and 0.75 in low alone, so the first two show that the
    // upper object wins. A folder answers its member, not itself.
    CQZ_MivoObject* top = NewRect(0, 0, 48, 48);
    AddLayers(low, folder, top);
    EXPECT_EQ(page->HitTestTop(0.25, 0.25, 0, 0), top);
    EXPECT_EQ(page->HitTestTop(1.5, 1.5, 0, 0), inFolder);
    EXPECT_EQ(page->HitTestTop(0.75, 0.75, 0, 0), low);
    EXPECT_EQ(page->HitTestTop(5.0, 5.0, 0, 0), nullptr);
    // Locking the root shuts off the whole page, though the layer itself is unlocked.
    Root().locked = true;
    EXPECT_EQ(page->HitTestTop(0.25, 0.25, 0, 0), nullptr);
}

TEST_F(PageTest, SelectInRectCountsTheObjectsInsideSelectedFolders) {
    struct Fixed : page_test::CopyableShape {
        bool HasEditableNodes() override { return false; }
    };
    CQZ_MivoObject* inRect = NewRect(0, 0, 96, 96);
    CQZ_MivoObject* outside = NewRect(960, 0, 1056, 96);
    // It has the same box as inRect, so HasEditableNodes is the one thing that can keep it out of
    // the result.
    auto* notEditable = new Fixed;
    notEditable->outline.AddRectangle(BOX_2D{0, 0, 96, 96});
    notEditable->UpdatePathBounds();
    AddLayers(inRect, outside, notEditable);
    EXPECT_EQ(page->SelectInRect(0, 0, 2, 2), 1);
    EXPECT_EQ(Selection().objects, (Objects{inRect}));

    // A folder already selected counts its objects, nested folders through.
    auto* nested = Contain<CQZ_MivoObjectGroupFolder>({NewRect(0, 0, 1, 1), NewRect(0, 0, 1, 1)});
    auto* folder = Contain<CQZ_MivoObjectGroupFolder>({nested, NewRect(0, 0, 1, 1)});
    AddLayers(folder);
    Selection().objects.push_back(folder);
    // The rectangle touches nothing new, so the answer counts what is selected already: inRect
    // from the first call, two shapes in nested and one beside it make 4. The folders themselves
    // add nothing.
    EXPECT_EQ(page->SelectInRect(20, 20, 1, 1), 4);
}

TEST_F(PageTest, SelectAlongLineLooksBelowTheSelectedObjectsWhenThereAreAny) {
    // Inches: the line from (0, 0.5) to (3, 0.5) crosses the first two.
    CQZ_MivoObject* crossed = NewRect(0, 0, 96, 96);
    CQZ_MivoObject* missed = NewRect(0, 192, 96, 288);
    auto* group = Contain<CQZ_MivoObjectGroup>({crossed, missed});
    CQZ_MivoObject* layer = NewRect(192, 0, 288, 96);
    AddLayers(group, layer);

    // With nothing selected the layers are tested. At 0.5 inch, or 48 units, the line passes
    // through crossed (0 to 96 down) and so takes its group, then layer at 192 to 288 across.
    EXPECT_EQ(page->SelectAlongLine(0, 0.5, 3, 0.5, page->selection.get()), 2);
    EXPECT_EQ(Selection().objects, (Objects{layer, group}));

    Selection().Clear();
    Selection().objects = {group};
    // With the group selected the search moves to its children and the result replaces the group.
    // The line misses the child at 192 to 288 down, and layer is left out although the line
    // crosses it.
    EXPECT_EQ(page->SelectAlongLine(0, 0.5, 3, 0.5, page->selection.get()), 1);
    EXPECT_EQ(Selection().objects, (Objects{crossed}));
}
