/*
 * These tests check the object tree: who owns and holds a child, the order of children, and how
 * each change carries through to the boxes of the group and its ancestors. Parents own their
 * children, so a test that detaches one without deleting it has to take the pointer over or hand
 * it to another parent. A child that leaves a transformed group keeps its place on the page by
 * taking the group's matrix into its own transform. Child order is paint order, with the front at
 * the end of the list. The rest covers lookup, depth, counting and the functions that gather
 * objects by their properties.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/image.h"
#include "model/kinds/path_object.h"
#include "model/object/bounds_rect.h"
#include "model/object/object_counters.h"
#include "model/object/object_matrix.h"
#include "object_test_support.h"

using object_test::ExpectBox;
using object_test::NewRectShape;

namespace {

// A group holding three shapes a, b, c (in paint order).
struct ThreeChildren {
    // The group owns a, b and c; the raw pointers are for the tests to refer to them by. The boxes
    // have gaps between them, so removing an outer shape visibly shrinks the union of 0..50.
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* a = NewRectShape(0, 0, 10, 10);
    CQZ_MivoObject* b = NewRectShape(20, 0, 30, 10);
    CQZ_MivoObject* c = NewRectShape(40, 0, 50, 10);

    ThreeChildren() {
        group.AddChild(a);
        group.AddChild(b);
        group.AddChild(c);
    }
    // Returns a copy, so an order taken before a change can be compared with the one after it.
    std::vector<CQZ_MivoObject*> Order() const { return group.children.ToVector(); }
};

}  // namespace

// A negative index inserts in front and one past the end appends. The expected list is read by
// object, not by place: {0, 2, 3, 1} for index 1 means a stays first, b and c move to 2 and 3, and
// the new shape sits at 1.
TEST(ObjectTree, InsertClampsTheIndex) {
    struct Case {
        int index;
        std::vector<int> expected;  // positions of a, b, c and the new one (3)
    } cases[] = {
        {-5, {1, 2, 3, 0}}, {0, {1, 2, 3, 0}},  {1, {0, 2, 3, 1}},
        {3, {0, 1, 2, 3}},  {99, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        ThreeChildren tree;
        CQZ_MivoObject* added = NewRectShape(0, 0, 1, 1);
        EXPECT_TRUE(tree.group.InsertChild(added, c.index));
        const CQZ_MivoObject* byId[] = {tree.a, tree.b, tree.c, added};
        ASSERT_EQ(tree.group.children.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(tree.group.children[static_cast<size_t>(c.expected[k])], byId[k]);
        }
        EXPECT_EQ(added->parent, &tree.group);
    }
}

TEST(ObjectTree, InsertingAChildAgainChangesNothing) {
    ThreeChildren tree;
    const auto order = tree.Order();
    const BOX_2D before = tree.group.bounds;
    SetChangeCounter(0);
    // Inserting a child its group already holds reports success but does not move it to the given
    // index; reordering is done by the Move calls.
    EXPECT_TRUE(tree.group.InsertChild(tree.a, 2));
    EXPECT_EQ(tree.Order(), order);
    ExpectBox(tree.group.bounds, before.x0, before.y0, before.x1, before.y1);
    EXPECT_EQ(GetChangeCounter(), 0u);
    EXPECT_FALSE(tree.group.InsertChild(nullptr, 0));
}

// A child still held by another parent must never end up with two owners
// (the sanitizers would report the double delete).
TEST(ObjectTree, InsertingMovesAChildOutOfItsPreviousParent) {
    ThreeChildren first;
    CQZ_MivoObjectGroup second;
    // Setting the field does not move the child's shown outline, which is why the matrix is also
    // applied to the child by hand.
    first.group.transform = TranslationMatrix(100, 0);
    first.b->ApplyTransform(first.group.transform,
                            TRANSFORM_NONE);  // shown where the group puts it

    // The second group has no transform of its own, so the child has to carry the move of 100
    // itself: 20..30 stays at 120..130.
    EXPECT_TRUE(second.InsertChild(first.b, 0));
    EXPECT_EQ(first.group.IndexOfChild(first.b), -1);
    EXPECT_EQ(first.group.children.size(), 2u);
    EXPECT_EQ(first.b->parent, &second);
    ExpectBox(first.b->bounds, 120, 0, 130, 10);  // kept its place on the page
    ExpectBox(second.bounds, 120, 0, 130, 10);
}

// Accepting either call would close a loop in which an object is its own ancestor, and walks up or
// down the tree would not end. The refusal must leave both objects as they were.
TEST(ObjectTree, InsertingAnAncestorIntoItsDescendantIsRefused) {
    CQZ_MivoObjectGroup outer;
    auto* inner = new CQZ_MivoObjectGroup;
    outer.AddChild(inner);
    EXPECT_FALSE(inner->InsertChild(&outer, 0));
    EXPECT_FALSE(inner->InsertChild(inner, 0));
    EXPECT_EQ(outer.parent, nullptr);
    EXPECT_TRUE(inner->children.empty());
}

TEST(ObjectTree, InsertBoundsAndLayerColour) {
    CQZ_MivoObjectRoot root;
    auto* layer = new CQZ_MivoObjectGroup;
    {
        CQZ_Color colour = layer->LayerColor();
        colour.red = 1.0;
        layer->StoreLayerColor(colour);
    }
    root.AddChild(layer);
    EXPECT_EQ(layer->LayerColor().red, 1.0);  // a new layer keeps its own colour

    auto* emptyGroup = new CQZ_MivoObjectGroup;
    // An empty group adds nothing to its parent's box, so the layer's stays at zero.
    layer->AddChild(emptyGroup);
    ExpectBox(layer->bounds, 0, 0, 0, 0);
    EXPECT_EQ(emptyGroup->LayerColor().red, 1.0);  // children take the group's colour

    CQZ_MivoObject* shape = NewRectShape(5, 6, 25, 16);
    // The shape is added two levels below the root, and the layer's box must follow without being
    // asked to.
    emptyGroup->AddChild(shape);
    ExpectBox(emptyGroup->bounds, 5, 6, 25, 16);
    ExpectBox(emptyGroup->outlineBounds, 5, 6, 25, 16);
    ExpectBox(layer->bounds, 5, 6, 25, 16);
    layer->AddChild(NewRectShape(-5, 0, 0, 30));
    ExpectBox(layer->bounds, -5, 0, 25, 30);
}

// Appending a list lays the group and its ancestors out as adding the same
// children one by one does.
TEST(ObjectTree, AppendingChildrenLaysOutAsAddingThemOneByOne) {
    // Shapes far apart, a moved one, empty groups (first and last) and a
    // nested group, so that every child can change the union.
    auto makeChildren = [] {
        // Each call builds a fresh set, because the tree that receives the children takes them
        // over.
        std::vector<std::unique_ptr<CQZ_MivoObject>> made;
        made.emplace_back(std::make_unique<CQZ_MivoObjectGroup>());
        made.emplace_back(NewRectShape(5, 6, 25, 16));
        made.emplace_back(NewRectShape(-40, 100, -30, 120));
        auto nested = std::make_unique<CQZ_MivoObjectGroup>();
        nested->AddChild(NewRectShape(200, -10, 210, 0));
        made.emplace_back(std::move(nested));
        made.emplace_back(NewRectShape(0, 0, 1, 1));
        // Translate takes inches, so this shape lands at 6720, 7680 and stretches the union far
        // beyond the others. It is moved before it has a parent.
        made.back()->Translate(70, 80, TRANSFORM_COMMIT);
        made.emplace_back(std::make_unique<CQZ_MivoObjectGroup>());
        return made;
    };
    // A root with one layer that holds a small shape and the group under test. The layer's colour
    // is set before the group is added, so the group takes it and the children added later should
    // show it too. Root owns both, so the two raw pointers need no cleanup.
    struct Built {
        CQZ_MivoObjectRoot root;
        CQZ_MivoObjectGroup* layer = new CQZ_MivoObjectGroup;
        CQZ_MivoObjectGroup* group = new CQZ_MivoObjectGroup;
        Built() {
            {
                CQZ_Color colour = layer->LayerColor();
                colour.red = 1.0;
                layer->StoreLayerColor(colour);
            }
            root.AddChild(layer);
            layer->AddChild(NewRectShape(0, 0, 2, 2));
            layer->AddChild(group);
        }
    };
    Built oneByOne;
    // release() gives up the pointer, since the group becomes its owner.
    for (auto& child : makeChildren()) oneByOne.group->AddChild(child.release());
    Built appended;
    const uint32_t changesBefore = GetChangeCounter();
    appended.group->AppendChildren(makeChildren());
    EXPECT_NE(GetChangeCounter(), changesBefore);

    // Boxes are compared with a tolerance of 0: both ways must give the very same numbers, not
    // merely close ones.
    auto expectSameBoxes = [](CQZ_MivoObject& got, CQZ_MivoObject& want) {
        const BOX_2D& box = want.bounds;
        const BOX_2D& outlineBox = want.outlineBounds;
        ExpectBox(got.bounds, box.x0, box.y0, box.x1, box.y1, 0.0);
        ExpectBox(got.outlineBounds, outlineBox.x0, outlineBox.y0, outlineBox.x1, outlineBox.y1,
                  0.0);
    };
    expectSameBoxes(*appended.group, *oneByOne.group);
    expectSameBoxes(*appended.layer, *oneByOne.layer);
    // Asserted rather than expected, as the loop below indexes both lists with one counter.
    ASSERT_EQ(appended.group->children.size(), oneByOne.group->children.size());
    for (size_t i = 0; i < oneByOne.group->children.size(); ++i) {
        SCOPED_TRACE(i);
        CQZ_MivoObject& got = *appended.group->children[i];
        CQZ_MivoObject& want = *oneByOne.group->children[i];
        EXPECT_EQ(got.type, want.type);
        EXPECT_EQ(got.parent, appended.group);
        EXPECT_EQ(got.LayerColor().red, 1.0);
        EXPECT_EQ(got.page, appended.group->page);
        expectSameBoxes(got, want);
    }
}

namespace {

// Both boxes start empty, so a container with nothing measurable in it compares as empty.
struct Boxes {
    BOX_2D outline = kEmptyRect;
    BOX_2D bounds = kEmptyRect;
};

// The boxes a full measure of the subtree gives, read without changing it:
// a leaf's own, a container's the union of its children's non-empty ones.
Boxes MeasuredFromScratch(const CQZ_MivoObject& object) {
    // An object without children is taken at its word, and that includes an empty group: its own
    // boxes are what its parent sees.
    if (object.children.empty()) {
        return Boxes{object.outlineBounds, object.bounds};
    }
    Boxes sum;
    bool any = false;
    bool anyBounds = false;
    for (const CQZ_MivoObject* child : object.children) {
        const Boxes seen = MeasuredFromScratch(*child);
        // The outline box decides whether a child counts, for both unions. Each union has its own
        // flag, which tells AddToUnion whether a box is in it already, so that the first one
        // starts the union.
        if (!IsEmptyRect(seen.outline)) {
            AddToUnion(sum.outline, seen.outline, any);
            AddToUnion(sum.bounds, seen.bounds, anyBounds);
        }
    }
    return any ? sum : Boxes{};
}

// Every container in the tree holds what a full measure gives, exactly.
void ExpectBoundsAsFullMeasure(const CQZ_MivoObject& object) {
    // Measured anew at every level of the tree, so a wrong box is reported at the container that
    // holds it and not merely at the root.
    const Boxes want = MeasuredFromScratch(object);
    EXPECT_TRUE(SameRect(object.outlineBounds, want.outline));
    EXPECT_TRUE(SameRect(object.bounds, want.bounds));
    for (const CQZ_MivoObject* child : object.children) ExpectBoundsAsFullMeasure(*child);
}

}  // namespace

// Bounds kept up child by child equal a full measure after every step:
// appends that widen and that do not, inserts in front, empty and nested
// groups, children moved in from another parent, a grandchild moved without
// telling its parent, and removals that shrink the union.
TEST(ObjectTree, BoundsKeptUpByInsertsEqualAFullMeasure) {
    CQZ_MivoObjectRoot root;
    auto* layer = new CQZ_MivoObjectGroup;
    root.AddChild(layer);
    // Holds two shapes so that one is left after the other has been moved out, and stays alive
    // until the steps have run.
    CQZ_MivoObjectGroup other;
    other.AddChild(NewRectShape(500, 500, 510, 520));
    other.AddChild(NewRectShape(-300, 0, -290, 5));

    auto* nested = new CQZ_MivoObjectGroup;
    nested->AddChild(NewRectShape(10, 10, 20, 20));
    nested->AddChild(NewRectShape(30, -5, 35, 0));
    // Kept so that a later step can move this grandchild directly, past both nested and the layer.
    CQZ_MivoObject* inner = nested->children[0];

    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // The steps build on each other and must run in this order. For instance, the removal takes
    // out children[0], which is the shape inserted in front earlier; its left edge at -20 was the
    // layer's, so the union must shrink back to 0.
    const std::vector<Step> steps = {
        {"first shape", [&] { layer->AddChild(NewRectShape(0, 0, 10, 10)); }},
        {"widens right", [&] { layer->AddChild(NewRectShape(40, 2, 50, 8)); }},
        {"inside", [&] { layer->AddChild(NewRectShape(3, 3, 4, 4)); }},
        {"in front, widens left", [&] { layer->InsertChild(NewRectShape(-20, 1, -10, 2), 0); }},
        {"empty group", [&] { layer->InsertChild(new CQZ_MivoObjectGroup, 2); }},
        {"nested group", [&] { layer->AddChild(nested); }},
        {"from another parent", [&] { layer->InsertChild(other.children[0], 1); }},
        {"grandchild moved unseen",
         [&] {
             // After this the nested group's box is out of date. The append that follows has to
             // notice it, although the new shape itself would not widen anything.
             inner->Translate(0, 300, TRANSFORM_COMMIT | TRANSFORM_NO_PARENT_UPDATE);
             layer->AddChild(NewRectShape(1, 1, 2, 2));
         }},
        {"edge child removed", [&] { layer->RemoveChild(layer->children[0], true, nullptr); }},
        {"after the removal", [&] { layer->AddChild(NewRectShape(5, 5, 6, 6)); }},
        {"moved leaf",
         [&] {
             // Moved by -70 and -80 inches before it is inserted, so its box must be taken from
             // the shown outline; the stored one is still 0..1.
             CQZ_MivoObject* moved = NewRectShape(0, 0, 1, 1);
             moved->Translate(-70, -80, TRANSFORM_COMMIT);
             layer->InsertChild(moved, 3);
         }},
        {"second layer", [&] { root.AddChild(NewRectShape(900, 900, 901, 901)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        // Checked from the root after each step, so a failure names the step that broke the boxes,
        // not a later one.
        ExpectBoundsAsFullMeasure(root);
    }
}

// A move that alters the order counts as one change, however many places the object travels; a
// move that has no effect counts none. Front is the end of the list: a moved to the front of abc
// gives bca.
TEST(ObjectTree, MovesAmongSiblings) {
    enum Move { FRONT, FORWARD, BACKWARD, BACK };
    struct Case {
        const char* name;
        Move move;
        int which;  // 0 a, 1 b, 2 c
        const char* expected;
        uint32_t changes;
    } cases[] = {
        {"forward on the last", FORWARD, 2, "abc", 0},
        {"backward on the first", BACKWARD, 0, "abc", 0},
        {"to back on the second", BACK, 1, "bac", 1},
        {"to back on the first", BACK, 0, "abc", 0},
        {"to front on the first", FRONT, 0, "bca", 1},
        {"to front on the last", FRONT, 2, "abc", 0},
        {"forward on the first", FORWARD, 0, "bac", 1},
        {"backward on the last", BACKWARD, 2, "acb", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThreeChildren tree;
        CQZ_MivoObject* objects[] = {tree.a, tree.b, tree.c};
        SetChangeCounter(0);
        CQZ_MivoObject* moved = objects[c.which];
        switch (c.move) {
        case FRONT: moved->MoveToFront(); break;
        case FORWARD: moved->MoveForward(); break;
        case BACKWARD: moved->MoveBackward(); break;
        case BACK: moved->MoveToBack(); break;
        }
        // Spells the order as letters, so a failure prints something like bac instead of pointers.
        std::string order;
        for (CQZ_MivoObject* o : tree.group.children) {
            order += static_cast<char>('a' + (o == tree.a ? 0 : o == tree.b ? 1 : 2));
        }
        EXPECT_EQ(order, c.expected);
        EXPECT_EQ(GetChangeCounter(), c.changes);
    }
    CQZ_MivoObjectShape alone;
    alone.MoveToFront();  // no parent: nothing to do
}

TEST(ObjectTree, DetachedChildKeepsItsPlaceOnThePage) {
    CQZ_MivoObjectRoot root;
    auto* group = new CQZ_MivoObjectGroup;
    root.AddChild(group);
    CQZ_MivoObject* child = NewRectShape(96, 0, 192, 96);
    group->AddChild(child);
    // The group turns its content a quarter about the origin.
    group->transform = MATRIX_3X3{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
    // The turn takes (x, y) to (-y, x), so the child at 96..192 by 0..96 is shown at -96..0 by
    // 96..192. It must still be there after the detach.
    child->ApplyTransform(group->transform, TRANSFORM_NONE);
    const BOX_2D shown = child->bounds;

    int index = -1;
    EXPECT_TRUE(group->RemoveChild(child, false, &index));
    // RemoveChild was told not to delete, so the pointer now belongs to the test.
    std::unique_ptr<CQZ_MivoObject> owned(child);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(child->parent, nullptr);
    ExpectBox(child->bounds, shown.x0, shown.y0, shown.x1, shown.y1);
    EXPECT_DOUBLE_EQ(child->transform.Get().m[0][1], 1.0);  // the group's turn is now its own
    ExpectBox(group->bounds, 0, 0, 0, 0);             // nothing left inside the group
    ExpectBox(root.bounds, 0, 0, 0, 0);
}

TEST(ObjectTree, RemoveAndReplace) {
    ThreeChildren tree;
    SetChangeCounter(0);
    CQZ_MivoObjectShape stranger;
    // Removing an object that is not a child succeeds and even counts a change; a null pointer is
    // what gets refused.
    EXPECT_TRUE(tree.group.RemoveChild(&stranger, false, nullptr));  // not an error
    EXPECT_GT(GetChangeCounter(), 0u);
    EXPECT_FALSE(tree.group.RemoveChild(nullptr, true, nullptr));

    // This time the child is deleted with the removal, so tree.c must not be used again. Its box
    // was the right edge, and the union shrinks from 50 to 30.
    EXPECT_TRUE(tree.group.RemoveChild(tree.c, true, nullptr));
    ExpectBox(tree.group.bounds, 0, 0, 30, 10);

    CQZ_MivoObject* replacement = NewRectShape(0, 50, 10, 60);
    EXPECT_TRUE(tree.group.ReplaceChild(tree.a, replacement));
    // ReplaceChild detaches the old child but does not delete it. The union is now that of b and
    // the replacement: 0..30 by 0..60.
    std::unique_ptr<CQZ_MivoObject> old(tree.a);
    EXPECT_EQ(tree.group.children[0], replacement);
    EXPECT_EQ(tree.a->parent, nullptr);
    ExpectBox(tree.group.bounds, 0, 0, 30, 60);
    // These refusals must not take the object over: spare lives on the stack, and a group that
    // kept it would try to delete it.
    CQZ_MivoObjectShape spare;
    EXPECT_FALSE(tree.group.ReplaceChild(tree.a, &spare));  // a is no longer a child
    EXPECT_FALSE(tree.group.ReplaceChild(tree.b, nullptr));
    // Like the detaching form of RemoveChild, this leaves the object to the caller, and it returns
    // false once there is no parent.
    EXPECT_TRUE(tree.b->RemoveFromParent());
    std::unique_ptr<CQZ_MivoObject> removed(tree.b);
    EXPECT_FALSE(tree.b->RemoveFromParent());
}

TEST(ObjectTree, ReleaseChildrenDetachesThemAll) {
    CQZ_MivoObjectRoot root;
    ThreeChildren* tree = new ThreeChildren;
    std::unique_ptr<ThreeChildren> holder(tree);
    // Taken before the release, which empties the group's own list and would leave no way to reach
    // the children.
    const std::vector<CQZ_MivoObject*> released = tree->Order();
    tree->group.transform = TranslationMatrix(0, 50);
    for (CQZ_MivoObject* child : released)
        child->ApplyTransform(tree->group.transform, TRANSFORM_NONE);

    // With false the children survive. Each keeps the group's move of 50 in its own place on the
    // page, and the loop hands them to the root, which then owns them.
    tree->group.ReleaseChildren(false);
    EXPECT_TRUE(tree->group.children.empty());
    ExpectBox(tree->group.bounds, 0, 0, 0, 0);
    for (CQZ_MivoObject* child : released) {
        EXPECT_EQ(child->parent, nullptr);
        EXPECT_EQ(child->bounds.y0, 50.0);
        root.AddChild(child);
    }
    ExpectBox(root.bounds, 0, 50, 50, 60);
}

// The pass removes groups that are empty when it reaches them, including an empty folder. Group B
// goes, which empties group A, but A was not empty beforehand and stays; a second pass would be
// needed to remove it.
TEST(ObjectTree, RemoveEmptyGroupsKeepsAGroupEmptiedInThePass) {
    CQZ_MivoObjectRoot root;
    auto* layer = new CQZ_MivoObjectGroup;
    auto* groupA = new CQZ_MivoObjectGroup;
    auto* groupB = new CQZ_MivoObjectGroup;
    auto* emptyFolder = new CQZ_MivoObjectGroupFolder;
    CQZ_MivoObject* shape = NewRectShape(0, 0, 5, 5);
    root.AddChild(layer);
    layer->AddChild(groupA);
    groupA->AddChild(groupB);
    layer->AddChild(emptyFolder);
    layer->AddChild(shape);

    root.RemoveEmptyGroups(true);
    // Compares the order as well as the content. groupB and emptyFolder are not looked at again,
    // as the pass took them out.
    EXPECT_EQ(layer->children, (std::vector<CQZ_MivoObject*>{groupA, shape}));
    EXPECT_TRUE(groupA->children.empty());
}

// Lookups that fail return -1 or null, also for a null object and for an index outside 0..2.
TEST(ObjectTree, FindingChildren) {
    ThreeChildren tree;
    const std::vector<CQZ_MivoObject*> order = tree.Order();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tree.group.IndexOfChild(order[i]), i);
    CQZ_MivoObjectShape stranger;
    EXPECT_EQ(tree.group.IndexOfChild(&stranger), -1);
    EXPECT_EQ(tree.group.IndexOfChild(nullptr), -1);
    EXPECT_EQ(tree.group.GetChild(2), tree.c);
    EXPECT_EQ(tree.group.GetChild(3), nullptr);
    EXPECT_EQ(tree.group.GetChild(-1), nullptr);
    int index = -1;
    EXPECT_EQ(tree.group.FindChildById(tree.c->id, &index), tree.c);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(tree.group.FindChildById(0xffffffffu, nullptr), nullptr);
    EXPECT_EQ(tree.b->GetPreviousSibling(), tree.a);
    EXPECT_EQ(tree.a->GetPreviousSibling(), nullptr);
    // A removal reports the place the child had.
    int removedAt = -1;
    ASSERT_TRUE(tree.group.RemoveChild(tree.b, true, &removedAt));
    EXPECT_EQ(removedAt, 1);
    // c moves from 2 to 1 once b is gone, so an index found earlier must not be reused after a
    // removal.
    EXPECT_EQ(tree.group.IndexOfChild(tree.c), 1);
}

TEST(ObjectTree, DepthLayerAndDescendants) {
    CQZ_MivoObjectRoot root;
    auto* layer = new CQZ_MivoObjectGroup;
    auto* group = new CQZ_MivoObjectGroup;
    CQZ_MivoObject* leaf = NewRectShape(0, 0, 1, 1);
    root.AddChild(layer);
    layer->AddChild(group);
    group->AddChild(leaf);
    // Depth is counted from the layers, the objects directly below the root, which have depth 0. A
    // detached object has depth 0 as well, so that value alone does not show that something is a
    // layer.
    EXPECT_EQ(layer->GetDepth(), 0);
    EXPECT_EQ(group->GetDepth(), 1);
    EXPECT_EQ(leaf->GetDepth(), 2);
    EXPECT_EQ(leaf->GetLayer(), layer);
    EXPECT_EQ(group->GetLayer(), layer);
    // A layer does not count as being in a layer, so the result is null both for it and for a
    // detached object.
    EXPECT_EQ(layer->GetLayer(), nullptr);
    EXPECT_TRUE(root.HasChild(leaf));
    EXPECT_FALSE(group->HasChild(layer));
    CQZ_MivoObjectShape detached;
    EXPECT_EQ(detached.GetDepth(), 0);
    EXPECT_EQ(detached.GetLayer(), nullptr);
}

// With false the counts cover the object's own outline, with true the whole subtree, so a group
// without an outline has 0 paths of its own but 2 below it. A closing node that repeats the first
// one is a node but not a further anchor: the square has 5 nodes and 4 anchors.
TEST(ObjectTree, CountsPathsNodesAndAnchors) {
    CQZ_MivoObjectGroup group;
    auto* square = new CQZ_MivoObjectShape;
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->LineTo(10, 0);
    path->LineTo(10, 10);
    path->LineTo(0, 10);
    path->LineTo(0, 0);  // the closing node repeated
    path->closed = 1;
    square->outline.AddPath(path);
    group.AddChild(square);
    group.AddChild(NewRectShape(0, 0, 5, 5));
    EXPECT_EQ(square->CountAnchorPoints(false), 4);
    EXPECT_EQ(square->CountNodes(false), 5);
    EXPECT_EQ(group.CountPaths(false), 0);
    EXPECT_EQ(group.CountPaths(true), 2);
    EXPECT_EQ(group.CountNodes(true),
              square->CountNodes(false) + group.children[1]->CountNodes(false));
}

// Each case changes one property of a plain visible shape, and the expected letters name the
// gatherers that still take it, in the order they are called. Hiding it drops it from all of them,
// cutDrawType 4 costs the cut list and 3 the stroke check list, and a shape with a path object is
// left in the visible list alone. In the image case the type field decides, as the object is still
// built as a shape.
TEST(ObjectTree, GatherersAppendObjectsThatQualify) {
    struct Case {
        const char* name;
        void (*setUp)(CQZ_MivoObject&);
        const char* expected;  // C cut, K stroke check, S stroked, F filled, I image, V visible
    } cases[] = {
        {"plain shape", [](CQZ_MivoObject&) {}, "CKSFV"},
        {"hidden", [](CQZ_MivoObject& o) { o.visible = false; }, ""},
        {"no fill", [](CQZ_MivoObject& o) { o.fillType = 0; }, "CKSV"},
        {"no stroke", [](CQZ_MivoObject& o) { o.strokeType = 0; }, "CKFV"},
        {"print only", [](CQZ_MivoObject& o) { o.cutDrawType = 4; }, "KSFV"},
        {"print and cut", [](CQZ_MivoObject& o) { o.cutDrawType = 3; }, "CSFV"},
        {"text path",
         [](CQZ_MivoObject& o) {
             o.EditRare().pathObject = std::make_unique<CQZ_MivoObjectPath>();
         },
         "V"},
        {"single node",
         [](CQZ_MivoObject& o) {
             o.outline.Clear();
             o.outline.MoveTo(1, 1, END_PATH_NONE);
             o.outline.EndCurrentPath(END_PATH_NONE);
         },
         "KSFV"},
        {"image", [](CQZ_MivoObject& o) { o.type = OBJECT_TYPE_IMAGE; }, "CKSFIV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CQZ_MivoObject> object(NewRectShape(0, 0, 10, 10));
        c.setUp(*object);
        std::string got;
        std::vector<CQZ_MivoObject*> out;
        // Records the letter if the gatherer just called added anything, then empties the list so
        // that the next one starts from nothing.
        const auto mark = [&](char letter) {
            if (!out.empty()) got += letter;
            out.clear();
        };
        object->CollectCutObjects(out);
        mark('C');
        object->CollectStrokeCheckObjects(out);
        mark('K');
        object->CollectStrokedObjects(out);
        mark('S');
        object->CollectFilledObjects(out);
        mark('F');
        object->CollectVisibleImages(out);
        mark('I');
        object->CollectVisibleObjectsAll(out);
        mark('V');
        EXPECT_EQ(got, c.expected);
    }
    CQZ_MivoObjectImage image;
    std::vector<CQZ_MivoObject*> out{nullptr};  // appended to, never cleared
    // The null entry put in beforehand makes the sizes 1 and 2: skipping images adds nothing,
    // while COLLECT_ALL adds the image behind it.
    image.CollectVisibleObjects(out, COLLECT_SKIP_IMAGES);
    EXPECT_EQ(out.size(), 1u);
    image.CollectVisibleObjects(out, COLLECT_ALL);
    EXPECT_EQ(out.size(), 2u);
}

// Groups themselves are not listed, just the leaves, with the nested group's leaves following in
// child order. The flags combine, each dropping the leaves it names, so with both set the plain
// shape is left.
TEST(ObjectTree, CollectLeavesSkipsByFlags) {
    CQZ_MivoObjectGroup group;
    auto* inner = new CQZ_MivoObjectGroup;
    CQZ_MivoObject* plain = NewRectShape(0, 0, 1, 1);
    CQZ_MivoObject* hidden = NewRectShape(0, 0, 1, 1);
    CQZ_MivoObject* locked = NewRectShape(0, 0, 1, 1);
    hidden->visible = false;
    locked->locked = true;
    group.AddChild(plain);
    group.AddChild(inner);
    inner->AddChild(hidden);
    inner->AddChild(locked);
    struct Case {
        LEAVES_FLAGS flags;
        std::vector<CQZ_MivoObject*> expected;
    } cases[] = {
        {LEAVES_ALL, {plain, hidden, locked}},
        {LEAVES_SKIP_HIDDEN, {plain, locked}},
        {LEAVES_SKIP_LOCKED, {plain, hidden}},
        {LEAVES_SKIP_HIDDEN | LEAVES_SKIP_LOCKED, {plain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::vector<CQZ_MivoObject*> out;
        group.CollectLeaves(out, c.flags);
        EXPECT_EQ(out, c.expected);
    }
}
