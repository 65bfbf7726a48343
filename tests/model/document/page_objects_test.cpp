/*
 * Checks the operations that add to a page's tree or rearrange it: adding, duplicating, copying
 * from another page, inserting below, grouping and moving into a container. Child lists run from
 * the lowest object to the topmost, so the expected lists show the stacking as well as the
 * membership. Operations that are refused return false and must leave the tree and the undo
 * records as they were. Once an object is in the tree the page owns it.
 */
#include <gtest/gtest.h>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "page_test_support.h"

using service_fakes::RecordingUndoAction;
using namespace page_test;

TEST_F(PageTest, AddObjectAppendsATopLayerAndRecordsIt) {
    RecordingUndoAction action;
    CQZ_MivoObject* first = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* inside = NewRect(0, 0, 1, 1);
    auto* group = Contain<CQZ_MivoObjectGroup>({inside});
    ASSERT_TRUE(page->AddObject(first, ADD_OBJECT_NONE, &action));
    ASSERT_TRUE(page->AddObject(group, ADD_OBJECT_NONE, &action));
    EXPECT_EQ(Root().children, (Objects{first, group}));
    // The page is set on the whole subtree, not just on the object that was passed in.
    EXPECT_EQ(inside->page, page.get());
    ASSERT_EQ(action.layers.size(), 2u);
    EXPECT_EQ(action.layers[1].type, 4);
    EXPECT_EQ(action.layers[1].object, group);
    EXPECT_EQ(action.layers[1].index, 1);  // captured once placed

    // A null object is refused and adds no record.
    EXPECT_FALSE(page->AddObject(nullptr, ADD_OBJECT_NONE, &action));
    EXPECT_EQ(action.layers.size(), 2u);
}

TEST_F(PageTest, DuplicatesGoBesideTheirSourceAndAreRecorded) {
    CopyableShape* inner = NewRect(0, 0, 10, 10);
    auto* group = Contain<CQZ_MivoObjectGroup>({inner});
    CopyableShape* layer = NewRect(20, 0, 30, 10);
    AddLayers(group, layer);
    // Layer is selected while inner is passed by hand below: a given object takes precedence and
    // the selection is left out of that call.
    Selection().Add(layer, false, false);
    RecordingUndoAction action;

    ASSERT_TRUE(page->DuplicateObjects(inner, &action));
    ASSERT_EQ(group->children.size(), 2u);
    // The copy lies directly above its source, inside the same group, not on top of the page.
    auto* innerCopy = static_cast<CopyableShape*>(group->children[1]);
    EXPECT_NE(innerCopy, inner);
    EXPECT_EQ(innerCopy->GetBounds().x1, 10.0);
    EXPECT_EQ(innerCopy->rebuilds, 1);

    // With no object every selected object is duplicated.
    ASSERT_TRUE(page->DuplicateObjects(nullptr, &action));
    // Two layers and one copy make three. A copy of layer by the first call would have made it
    // four.
    ASSERT_EQ(Root().children.size(), 3u);
    EXPECT_EQ(Root().children[2]->GetBounds().x0, 20.0);
    ASSERT_EQ(action.layers.size(), 2u);
    EXPECT_EQ(action.layers[0].object, innerCopy);
    EXPECT_EQ(action.layers[1].object, Root().children[2]);
    EXPECT_EQ(action.layers[1].type, 4);

    // A kind that cannot be copied fails, and so does an object off the tree.
    CQZ_MivoObject* plain = new UncopyableShape;
    AddLayers(plain);
    EXPECT_FALSE(page->DuplicateObjects(plain, &action));
    // Lives on the stack and belongs to no page, so the refusal also keeps the page from taking it
    // over.
    CopyableShape detached;
    EXPECT_FALSE(page->DuplicateObjects(&detached, &action));
    EXPECT_EQ(action.layers.size(), 2u);
}

TEST_F(PageTest, CopyingAnotherPagePutsCopiesOfItsLayersOnTop) {
    PAGE_DATA other(&document);
    CQZ_MivoObject* theirs = NewRect(5, 5, 6, 6);
    ASSERT_TRUE(other.AddObject(theirs, ADD_OBJECT_NONE, nullptr));
    CQZ_MivoObject* mine = NewRect(0, 0, 1, 1);
    AddLayers(mine);

    ASSERT_TRUE(page->CopyObjectsFrom(&other));
    ASSERT_EQ(Root().children.size(), 2u);
    EXPECT_EQ(Root().children[0], mine);
    // The copy belongs to the page it was copied to, while the source page keeps its own layer.
    EXPECT_EQ(Root().children[1]->page, page.get());
    EXPECT_EQ(Root().children[1]->GetBounds().x0, 5.0);
    EXPECT_EQ(other.root->children, (Objects{theirs}));

    // Onto itself: each layer once, not its own new copies again.
    ASSERT_TRUE(page->CopyObjectsFrom(page.get()));
    // Two layers were there when the call began, so two copies are added and the loop does not run
    // on into them.
    EXPECT_EQ(Root().children.size(), 4u);
    EXPECT_FALSE(page->CopyObjectsFrom(nullptr));
}

TEST_F(PageTest, InsertBelowObjectGoesBeforeTheReferencesLowerNeighbour) {
    CQZ_MivoObject* a = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* b = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* r = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* c = NewRect(0, 0, 1, 1);
    AddLayers(a, b, r, c);
    CQZ_MivoObject* shadow = NewRect(0, 0, 1, 1);
    // The reference r is at index 2 and its lower neighbour b at 1. Shadow takes index 1, which
    // leaves b between shadow and r.
    ASSERT_TRUE(page->InsertBelowObject(shadow, r));
    EXPECT_EQ(Root().children, (Objects{a, shadow, b, r, c}));

    CQZ_MivoObject* bottom = NewRect(0, 0, 1, 1);
    // The lowest layer has no neighbour below it, so the new object simply goes to index 0.
    ASSERT_TRUE(page->InsertBelowObject(bottom, a));
    EXPECT_EQ(Root().children.front(), bottom);

    CopyableShape detached;
    CQZ_MivoObject* refused = NewRect(0, 0, 1, 1);
    EXPECT_FALSE(page->InsertBelowObject(refused, &detached));
    EXPECT_FALSE(page->InsertBelowObject(refused, nullptr));
    // A refused object stays with the caller, which must free it.
    delete refused;
}

TEST_F(PageTest, GroupingTheSelectionMakesOneSelectedGroupInReverseOrder) {
    CQZ_MivoObject* a = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* b = NewRect(2, 0, 3, 1);
    CQZ_MivoObject* c = NewRect(4, 0, 5, 1);
    CQZ_MivoObject* other = NewRect(6, 0, 7, 1);
    AddLayers(a, b, c, other);
    // The group takes its layer colour from c, which is both the topmost and the last selected of
    // the three; red 0.5 makes it recognisable.
    c->StoreLayerColor(CQZ_Color{0.5, 0.25, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB});
    for (CQZ_MivoObject* o : {a, b, c}) Selection().Add(o, false, false);

    ASSERT_TRUE(page->GroupSelection());
    ASSERT_EQ(Root().children.size(), 2u);
    // The group goes on top of the page, above other, although all its members lay below other
    // before.
    CQZ_MivoObject* group = Root().children[1];
    EXPECT_EQ(group->type, OBJECT_TYPE_GROUP);
    EXPECT_TRUE(group->name.IsEqual(u"<group>", true));
    EXPECT_EQ(group->children, (Objects{c, b, a}));
    EXPECT_EQ(group->LayerColor().red, 0.5);
    EXPECT_EQ(Selection().objects, (Objects{group}));
    EXPECT_TRUE(group->selected);
    EXPECT_EQ(Root().children[0], other);

    Selection().Clear();
    // With nothing selected no empty group is made.
    EXPECT_FALSE(page->GroupSelection());
    EXPECT_EQ(Root().children.size(), 2u);
}

TEST_F(PageTest, MovingTheSelectionIntoAContainerStacksItAtOneIndex) {
    CQZ_MivoObject* kept = NewRect(0, 0, 1, 1);
    auto* folder = Contain<CQZ_MivoObjectGroupFolder>({kept});
    CQZ_MivoObject* x = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* y = NewRect(0, 0, 1, 1);
    CQZ_MivoObject* z = NewRect(0, 0, 1, 1);
    auto* emptied = Contain<CQZ_MivoObjectGroup>({z});
    AddLayers(folder, x, y, emptied);
    for (CQZ_MivoObject* o : {x, y, z}) Selection().Add(o, false, false);

    ASSERT_TRUE(page->MoveSelectionInto(folder, kept));
    // Each at index 1 in turn: the last moved lies lowest of the three.
    EXPECT_EQ(folder->children, (Objects{kept, z, y, x}));
    EXPECT_TRUE(Selection().objects.empty());
    // The group that the move emptied is gone.
    EXPECT_EQ(Root().children, (Objects{folder}));
    EXPECT_FALSE(page->MoveSelectionInto(nullptr, nullptr));
}

TEST_F(PageTest, MovingAContainerIntoItselfLeavesItWhereItWas) {
    CQZ_MivoObject* inside = NewRect(0, 0, 1, 1);
    auto* target = Contain<CQZ_MivoObjectGroupFolder>({inside});
    auto* outer = Contain<CQZ_MivoObjectGroupFolder>({target});
    CQZ_MivoObject* moved = NewRect(0, 0, 1, 1);
    AddLayers(outer, moved);
    // Target lies inside outer, so moving outer into it would close the tree into a loop. That
    // entry is skipped, the rest of the selection still moves and the call succeeds.
    for (CQZ_MivoObject* o : {static_cast<CQZ_MivoObject*>(outer), moved}) {
        Selection().objects.push_back(o);
    }

    ASSERT_TRUE(page->MoveSelectionInto(target, nullptr));
    EXPECT_EQ(Root().children, (Objects{outer}));
    EXPECT_EQ(outer->children, (Objects{target}));
    // Without a reference object the insertion index is 0, so moved lands below inside.
    EXPECT_EQ(target->children, (Objects{moved, inside}));
}
