/*
 * Builds small trees of rectangles, groups and folders, changes them, and checks the order,
 * parents, bounds and measures that result. Leaf, Named and FolderOf let a whole tree be written
 * as one expression, and Names reads a container's direct children back as a list. Outlines and
 * bounds are in internal units, 96 to the inch, while the position and size calls of a group take
 * and give inches. Containers hold raw child pointers, so a test that takes a child out puts it
 * under a smart pointer of its own.
 */
#include "model/group/group.h"

#include <gtest/gtest.h>

#include "geometry/units.h"
#include "model/group/group_folder.h"
#include "model/object/appearance_types.h"
#include "model/object/object_counters.h"
#include "model/object/object_matrix.h"
#include "model/object/object_test_support.h"

using object_test::ExpectBox;
using object_test::NewRectShape;

namespace {

// The names of the children, in order.
std::vector<std::u16string> Names(const CQZ_MivoObject& container) {
    std::vector<std::u16string> names;
    for (const CQZ_MivoObject* child : container.children) {
        names.push_back(child->name.ToWString());
    }
    return names;
}

// Hands the same pointer back, so that naming can sit inside the expression that builds a tree.
CQZ_MivoObject* Named(CQZ_MivoObject* object, const char16_t* name) {
    object->name.Assign(name);
    return object;
}

CQZ_MivoObject* Leaf(const char16_t* name) {
    return Named(NewRectShape(0, 0, 10, 10), name);
}

// The folder takes the children in list order, and since a folder is itself an object, calls can
// be nested to any depth.
CQZ_MivoObjectGroupFolder* FolderOf(std::initializer_list<CQZ_MivoObject*> children,
                                    const char16_t* name = u"folder") {
    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->name.Assign(name);
    for (CQZ_MivoObject* child : children) {
        folder->AddChild(child);
    }
    return folder;
}

TEST(GroupFolder, FlattenKeepsTheLeavesInPaintOrder) {
    std::unique_ptr<CQZ_MivoObjectGroupFolder> folder(
        FolderOf({Leaf(u"a"), FolderOf({Leaf(u"b"), FolderOf({Leaf(u"c")})}), Leaf(u"d")}));
    // Each inner folder is replaced by its contents at its own position: a, [b, [c]], d becomes a,
    // b, c, d. Appending the contents at the end instead would put d before b and change what is
    // painted on top.
    folder->Flatten();
    EXPECT_EQ(Names(*folder), (std::vector<std::u16string>{u"a", u"b", u"c", u"d"}));
    // b and c came out of inner folders, so their parent links must now name the outer one.
    for (CQZ_MivoObject* child : folder->children) {
        EXPECT_EQ(child->parent, folder.get());
    }

    std::unique_ptr<CQZ_MivoObjectGroupFolder> hollow(
        FolderOf({FolderOf({}), FolderOf({FolderOf({})})}));
    // With no leaf at any depth nothing is left, not even the folders themselves.
    hollow->Flatten();
    EXPECT_TRUE(hollow->children.empty());
}

TEST(GroupFolder, RemoveEmptyFoldersWorksBottomUpAndKeepsLeaves) {
    std::unique_ptr<CQZ_MivoObjectGroupFolder> folder(FolderOf(
        {FolderOf({FolderOf({})}, u"nested"), Leaf(u"a"), FolderOf({Leaf(u"b")}, u"kept")}));
    // "nested" holds just an empty folder, so it becomes empty only after that one is removed. A
    // top-down pass would still see a child in it and keep it.
    folder->RemoveEmptyFolders();
    EXPECT_EQ(Names(*folder), (std::vector<std::u16string>{u"a", u"kept"}));
}

TEST(GroupFolder, ChildrenMoveBetweenGroupsAndFoldersInOrder) {
    CQZ_MivoObjectGroup group;
    group.AddChild(Leaf(u"a"));
    group.AddChild(Leaf(u"b"));
    // The new folder is returned without a parent and belongs to the caller. The children change
    // container, they are not copied, so the group ends up empty.
    std::unique_ptr<CQZ_MivoObjectGroupFolder> folder(group.MoveChildrenToFolder());
    EXPECT_TRUE(group.children.empty());
    EXPECT_EQ(Names(*folder), (std::vector<std::u16string>{u"a", u"b"}));

    std::unique_ptr<CQZ_MivoObjectGroup> back(folder->MoveChildrenToGroup());
    EXPECT_TRUE(folder->children.empty());
    EXPECT_EQ(Names(*back), (std::vector<std::u16string>{u"a", u"b"}));

    CQZ_MivoObjectGroup empty;
    // An empty group still gives a folder, not null.
    std::unique_ptr<CQZ_MivoObjectGroupFolder> none(empty.MoveChildrenToFolder());
    EXPECT_TRUE(none->children.empty());
}

TEST(GroupFolder, CountLeafChildrenLooksThroughFolders) {
    CQZ_MivoObjectGroupFolder layer;
    CQZ_MivoObject* s4 = Leaf(u"s4");
    layer.AddChild(Leaf(u"s1"));
    layer.AddChild(FolderOf({Leaf(u"s2"), Leaf(u"s3")}));
    layer.AddChild(s4);
    CQZ_MivoObject* last = nullptr;
    // The folder in the middle adds its two leaves but does not count itself: 1 + 2 + 1 = 4.
    EXPECT_EQ(layer.CountLeafChildren(&last), 4);
    EXPECT_EQ(last, s4);

    CQZ_MivoObjectGroupFolder onlyFolder;
    onlyFolder.AddChild(FolderOf({Leaf(u"s1"), Leaf(u"s2")}));
    // The pointer still holds s4 from the call above, so finding null shows that the method writes
    // it even when the leaves all lie inside a nested folder.
    EXPECT_EQ(onlyFolder.CountLeafChildren(&last), 2);
    EXPECT_EQ(last, nullptr);
}

TEST(Group, DetachChildKeepsTheOutlineWhereItWasDrawn) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* child = NewRectShape(0, 0, 96, 48);
    group.AddChild(child);
    group.AddChild(NewRectShape(200, 200, 300, 300));
    // The pivot is set before the turn because the expected box depends on it.
    group.SetPivot(0.0, 0.0);
    group.Rotate(90.0, 90.0, TRANSFORM_COMMIT);
    const BOX_2D drawn = child->GetBounds();
    // The turn takes (x, y) to (y, -x), so the far corner (96, 48) lands on (48, -96).
    ExpectBox(drawn, 0, -96, 48, 0);  // turned a quarter about the origin

    // Null and an object that is not a child are both refused.
    EXPECT_FALSE(group.DetachChild(nullptr, 0));
    CQZ_MivoObjectShape stranger;
    EXPECT_FALSE(group.DetachChild(&stranger, 0));

    // After the detach the group no longer holds the child, so this pointer is what frees it.
    std::unique_ptr<CQZ_MivoObject> taken(child);
    ASSERT_TRUE(group.DetachChild(child, 1));
    EXPECT_EQ(child->parent, nullptr);
    EXPECT_EQ(group.children.size(), 1u);
    // The turn now lives in the outline's nodes: the matrix is identity, yet the bounds equal
    // those measured inside the group.
    EXPECT_TRUE(IsIdentityMatrix(child->transform));
    ExpectBox(child->GetBounds(), drawn.x0, drawn.y0, drawn.x1, drawn.y1);
}

// A print-and-cut pair: the printed image (0..400 by 0..400) and the cut
// outline inside it (96..288 by 48..240).
struct PrintAndCut : ::testing::Test {
    void SetUp() override {
        group.SetPcGroup(true);
        image = NewRectShape(0, 0, 400, 400);
        image->type = OBJECT_TYPE_IMAGE;
        image->cutDrawType = CUT_DRAW_TYPE_PRINTCUT_PRINT;
        cut = NewRectShape(96, 48, 288, 240);
        group.AddChild(image);
        group.AddChild(cut);
    }
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* image = nullptr;
    CQZ_MivoObject* cut = nullptr;
};

TEST_F(PrintAndCut, MeasuresAndMovesByTheCutOutline) {
    EXPECT_TRUE(group.IsPcGroup());
    // From the cut outline: 96 / 96 = 1, 48 / 96 = 0.5, and 192 / 96 = 2 for both sides. Measured
    // with the image, left and top would be 0.
    EXPECT_DOUBLE_EQ(group.GetLeft(), 1.0);
    EXPECT_DOUBLE_EQ(group.GetTop(), 0.5);
    EXPECT_DOUBLE_EQ(group.GetWidth(), 2.0);
    EXPECT_DOUBLE_EQ(group.GetHeight(), 2.0);

    // The cut's left goes from 96 to 192 and its top from 48 to 288, a shift of 96 and 240 that
    // the image must share to stay in register.
    ASSERT_TRUE(group.SetPosition(2.0, 3.0));
    ExpectBox(cut->GetBounds(), 192, 288, 384, 480);
    ExpectBox(image->GetBounds(), 96, 240, 496, 640);  // the image moved along
}

TEST_F(PrintAndCut, OnlyPrintedImagesGiveNoMeasures) {
    std::unique_ptr<CQZ_MivoObject> taken(cut);
    cut->RemoveFromParent();
    CQZ_MivoObjectGroup fresh;
    fresh.SetPcGroup(true);
    // The image changes groups by way of a smart pointer, which owns it while it has no parent and
    // releases it to the new group.
    std::unique_ptr<CQZ_MivoObject> moved(image);
    image->RemoveFromParent();
    fresh.AddChild(moved.release());
    // The -1 values show that the zeros below are really written by the calls and not just left
    // over.
    double width = -1.0, height = -1.0, left = -1.0, top = -1.0;
    fresh.GetPosition(left, top);
    fresh.GetSize(width, height);
    EXPECT_EQ(left, 0.0);
    EXPECT_EQ(top, 0.0);
    EXPECT_EQ(width, 0.0);
    EXPECT_EQ(height, 0.0);
}

TEST(Group, SetSizeScalesAndMirrorsTheChildren) {
    CQZ_MivoObjectGroup group;
    group.AddChild(NewRectShape(0, 0, 384, 96));  // 4 x 1 inches
    group.SetKeepAspectRatio(true);
    // Width 4 to 2 is a factor of 0.5, and with the ratio kept the height follows it, 1 to 0.5, so
    // the requested height of 2 is not reached.
    ASSERT_TRUE(group.SetSize(2.0, 2.0));
    EXPECT_DOUBLE_EQ(group.GetWidth(), 2.0);
    EXPECT_DOUBLE_EQ(group.GetHeight(), 0.5);

    group.SetKeepAspectRatio(false);
    // A negative width mirrors, while the reported width stays positive. The box 0..192 flips
    // about its left edge to -192..0, which is why the first node keeps x = 0.
    ASSERT_TRUE(group.SetSize(-2.0, 0.5));
    EXPECT_DOUBLE_EQ(group.GetWidth(), 2.0);
    EXPECT_DOUBLE_EQ(group.GetHeight(), 0.5);
    const PATH_NODE* first = group.children[0]->outline.paths[0]->nodes[0];
    EXPECT_NEAR(first->x, 0.0, 1e-9);  // was the left corner, now mirrored to the right
}

TEST(Group, RotatingByAFullTurnLeavesTheChildren) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* child = NewRectShape(10, 20, 110, 60);
    group.AddChild(child);
    // The counter starts at zero so that it can show whether either full turn was recorded as a
    // change.
    SetChangeCounter(0);
    group.Rotate(360.0, 360.0, TRANSFORM_COMMIT);
    group.Rotate(-360.0, -360.0, TRANSFORM_COMMIT);
    EXPECT_EQ(GetChangeCounter(), 0u);
    ExpectBox(child->GetBounds(), 10, 20, 110, 60);
}

TEST(Group, TransformsReachTheChildrenThroughTheGroupOrUnchanged) {
    const MATRIX_3X3 shift = TranslationMatrix(10.0, 0.0);
    const MATRIX_3X3 up = TranslationMatrix(0.0, 5.0);

    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* inGroup = NewRectShape(0, 0, 10, 10);
    group.AddChild(inGroup);
    group.transform = shift;
    // The child gets the group's own (10, 0) and the passed (0, 5) together. The group's matrix is
    // then reset, or the next transform would apply the shift a second time.
    group.Transform(up, TRANSFORM_NONE);
    EXPECT_TRUE(IsIdentityMatrix(group.transform));
    ExpectBox(inGroup->GetBounds(), 10, 5, 20, 15);  // the group's own shift first

    CQZ_MivoObjectGroupFolder folder;
    CQZ_MivoObject* inFolder = NewRectShape(0, 0, 10, 10);
    folder.AddChild(inFolder);
    folder.transform = shift;  // a folder's own matrix is not used
    folder.Transform(up, TRANSFORM_NONE);
    ExpectBox(inFolder->GetBounds(), 0, 5, 10, 15);
}

TEST(Group, GatherersCollectTheChildrenNeverTheContainer) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* a = NewRectShape(0, 0, 10, 10);
    auto* folder = new CQZ_MivoObjectGroupFolder;
    CQZ_MivoObject* b = NewRectShape(0, 0, 10, 10);
    folder->AddChild(b);
    group.AddChild(a);
    group.AddChild(folder);

    std::vector<CQZ_MivoObject*> cut, visible, strokeCheck;
    // b is reached through the folder, and neither the folder nor the group itself is listed.
    group.CollectCutObjects(cut);
    group.CollectVisibleObjectsAll(visible);
    EXPECT_EQ(cut, (std::vector<CQZ_MivoObject*>{a, b}));
    EXPECT_EQ(visible, (std::vector<CQZ_MivoObject*>{a, b}));

    group.clipMode = 1;  // a clipping group is checked as a whole
    group.CollectStrokeCheckObjects(strokeCheck);
    EXPECT_EQ(strokeCheck, (std::vector<CQZ_MivoObject*>{&group}));

    // A hidden folder whose object keeps its own flag set (drawn into it
    // once it was hidden): the mat leaves the object out, and so does the cut.
    folder->visible = false;
    cut.clear();
    group.CollectCutObjects(cut);
    EXPECT_EQ(cut, (std::vector<CQZ_MivoObject*>{a}));
}

}  // namespace
