// What groups and folders hand to their children: copies, counts, area
// checks, tool data, the em origin and the extra bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/object/object_matrix.h"
#include "model/object/object_test_support.h"
#include "model/object/tool_data_record.h"

using object_test::NewRectShape;

namespace {

CQZ_MivoObject* Named(CQZ_MivoObject* object, const char16_t* name) {
    object->name.Assign(name);
    return object;
}

CQZ_MivoObject* RectNamed(const char16_t* name, double x0, double y0, double x1, double y1) {
    return Named(NewRectShape(x0, y0, x1, y1), name);
}

// A shape that gives a plain copy of itself, as the kinds that have one do.
class PlainCopyShape : public CQZ_MivoObjectShape {
public:
    // Records the flags before it copies, so a test can read afterwards what reached this child.
    // The result is an ordinary shape that carries the name and nothing else.
    CQZ_MivoObject* CreatePlainCopy(PLAIN_COPY_FLAGS flags) override {
        lastFlags = flags;
        auto* copy = new CQZ_MivoObjectShape;
        copy->name.AssignString(name);
        return copy;
    }
    // Stays at -1 until the first call, a value the tests never pass, so a 5 found here must have
    // come through the group.
    int lastFlags = -1;
};

// Tool data that counts its live copies.
class CountedToolData : public CQZ_ToolDataRecord {
public:
    // Construction and destruction keep the count in step, and Clone goes through this
    // constructor, so clones are counted as well.
    explicit CountedToolData(int& alive) : alive_(alive) { ++alive_; }
    ~CountedToolData() override { --alive_; }
    CQZ_ToolDataRecord* Clone() const override { return new CountedToolData(alive_); }

private:
    // Held by reference and written in the destructor, so the counter must outlive each record.
    // The folder test declares it before the folder for that reason.
    int& alive_;
};

// A leaf whose extra bounds are its rectangle mapped by the matrix it is
// given, as a leaf that answers them would hold.
class ExtraBoundsLeaf : public CQZ_MivoObjectShape {
public:
    explicit ExtraBoundsLeaf(const BOX_2D& box) : box_(box) {}
    // Maps two opposite corners only, which is enough while the matrix moves and scales but does
    // not rotate or shear. The min and max keep the sides in order when a scale is negative.
    void UpdateExtraBounds(const MATRIX_3X3& matrix) override {
        seen = matrix;
        const POINT_2D a = Map(matrix, box_.x0, box_.y0);
        const POINT_2D b = Map(matrix, box_.x1, box_.y1);
        double* extraBounds = EditRare().extraBounds;
        // The order is min x, max x, min y, max y, unlike BOX_2D, which lists one corner and then
        // the other.
        extraBounds[0] = std::min(a.x, b.x);
        extraBounds[1] = std::max(a.x, b.x);
        extraBounds[2] = std::min(a.y, b.y);
        extraBounds[3] = std::max(a.y, b.y);
    }
    MATRIX_3X3 seen = MATRIX_3X3::Identity();

private:
    // Points are row vectors: the move sits in the third row, and in a product the left matrix is
    // applied first. The worked numbers in the bounds tests depend on this order.
    static POINT_2D Map(const MATRIX_3X3& m, double x, double y) {
        return POINT_2D{x * m.m[0][0] + y * m.m[1][0] + m.m[2][0],
                        x * m.m[0][1] + y * m.m[1][1] + m.m[2][1]};
    }
    BOX_2D box_;
};

void ExpectExtra(const CQZ_MivoObject& object, double minX, double maxX, double minY, double maxY) {
    const double* extraBounds = object.Rare().extraBounds;
    EXPECT_DOUBLE_EQ(extraBounds[0], minX);
    EXPECT_DOUBLE_EQ(extraBounds[1], maxX);
    EXPECT_DOUBLE_EQ(extraBounds[2], minY);
    EXPECT_DOUBLE_EQ(extraBounds[3], maxY);
}

// Compares element by element and prints the row and column of a mismatch, so a swapped product
// order shows up as a wrong cell in the third row.
void ExpectSameMatrix(const MATRIX_3X3& a, const MATRIX_3X3& b) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_DOUBLE_EQ(a.m[r][c], b.m[r][c]) << r << "," << c;
}

}  // namespace

TEST(GroupCopies, CreateCopyTakesNamesChildrenAndTheTransformWhenAsked) {
    CQZ_MivoObjectGroup group;
    group.name.Assign(u"g");
    group.EditGlyphFields().altName.Assign(u"alt");
    // Set to a value other than the default so that the check on the copy can tell that CreateCopy
    // leaves it behind.
    group.pcGroup = true;
    group.transform = TranslationMatrix(7, 3);
    auto* inner = new CQZ_MivoObjectGroup;
    inner->AddChild(RectNamed(u"b", 0, 0, 1, 1));
    group.AddChild(RectNamed(u"a", 0, 0, 1, 1));
    group.AddChild(inner);

    for (bool withTransform : {false, true}) {
        SCOPED_TRACE(withTransform);
        std::unique_ptr<CQZ_MivoObject> copy(group.CreateCopy(withTransform));
        auto* groupCopy = dynamic_cast<CQZ_MivoObjectGroup*>(copy.get());
        ASSERT_NE(groupCopy, nullptr);
        EXPECT_TRUE(groupCopy->name.IsEqual(u"g", true));
        EXPECT_TRUE(groupCopy->GlyphFields().altName.IsEqual(u"alt", true));
        EXPECT_FALSE(groupCopy->pcGroup);  // nothing else is copied
        EXPECT_EQ(IsIdentityMatrix(groupCopy->transform), !withTransform);
        ASSERT_EQ(groupCopy->children.size(), 2u);
        // A different address shows that the child itself was copied and is not shared between the
        // two groups.
        EXPECT_NE(groupCopy->children[0], group.children[0]);
        EXPECT_TRUE(groupCopy->children[0]->children.empty());
        ASSERT_EQ(groupCopy->children[1]->type, OBJECT_TYPE_GROUP);
        EXPECT_EQ(groupCopy->children[1]->children.size(), 1u);
    }
}

TEST(GroupCopies, OutlineObjectsAndPlainCopiesFollowTheTree) {
    CQZ_MivoObjectGroup group;
    group.name.Assign(u"outer");
    auto* inner = static_cast<CQZ_MivoObjectGroup*>(Named(new CQZ_MivoObjectGroup, u"inner"));
    inner->AddChild(Named(new PlainCopyShape, u"p"));
    inner->AddChild(RectNamed(u"r", 0, 0, 2, 1));
    group.AddChild(RectNamed(u"a", 0, 0, 4, 4));
    group.AddChild(inner);

    // The result mirrors the tree: a group for each group, with its name, and for the rectangle a
    // shape with the same number of paths and nodes.
    std::unique_ptr<CQZ_MivoObject> outlines(group.CreateOutlineObject(OUTLINE_OBJECT_NONE));
    ASSERT_EQ(outlines->type, OBJECT_TYPE_GROUP);
    EXPECT_TRUE(outlines->name.IsEqual(u"outer", true));
    ASSERT_EQ(outlines->children.size(), 2u);
    CQZ_MivoObject* first = outlines->children[0];
    EXPECT_EQ(first->type, OBJECT_TYPE_SHAPE);
    ASSERT_EQ(first->outline.paths.size(), 1u);
    EXPECT_EQ(first->outline.paths[0]->nodes.size(),
              group.children[0]->outline.paths[0]->nodes.size());
    CQZ_MivoObject* innerOutlines = outlines->children[1];
    EXPECT_EQ(innerOutlines->type, OBJECT_TYPE_GROUP);
    EXPECT_TRUE(innerOutlines->name.IsEqual(u"inner", true));
    EXPECT_EQ(innerOutlines->children.size(), 2u);

    // Only the kinds with a plain copy give one; the others are left out.
    // Bits the group does not read itself reach the children as they are.
    const auto passedOn = static_cast<PLAIN_COPY_FLAGS>(5);
    std::unique_ptr<CQZ_MivoObject> plain(group.CreatePlainCopy(passedOn));
    ASSERT_EQ(plain->type, OBJECT_TYPE_GROUP);
    EXPECT_TRUE(plain->name.IsEqual(u"outer", true));
    // The plain rectangle "a" gives no plain copy, so one of two children is left here. One level
    // down "r" drops out in the same way and "p" remains.
    ASSERT_EQ(plain->children.size(), 1u);
    CQZ_MivoObject* innerPlain = plain->children[0];
    EXPECT_TRUE(innerPlain->name.IsEqual(u"inner", true));
    ASSERT_EQ(innerPlain->children.size(), 1u);
    EXPECT_TRUE(innerPlain->children[0]->name.IsEqual(u"p", true));
    // The leaf sits two groups deep, so the 5 has passed through both of them unchanged.
    EXPECT_EQ(static_cast<PlainCopyShape*>(inner->children[0])->lastFlags, 5);
}

TEST(GroupChildCalls, AreaChecksAndAnchorCountsGoToTheChildren) {
    CQZ_MivoObjectGroup group;
    // The two rectangles differ only in their right edge, 192 against 960, so that edge alone
    // decides which of them leaves the area.
    CQZ_MivoObject* inside = NewRectShape(96, 96, 192, 192);
    CQZ_MivoObject* outside = NewRectShape(96, 96, 960, 192);
    auto* inner = new CQZ_MivoObjectGroup;
    inner->AddChild(outside);
    group.AddChild(inside);
    group.AddChild(inner);

    // Only the leaf is gathered and flagged. The inner group that holds it is not added to the
    // list, which is why one entry is expected and not two.
    std::vector<CQZ_MivoObject*> found;
    group.CheckOutsideArea(0, 5, 0, 5, found);  // inches
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], outside);
    EXPECT_TRUE(outside->outsideArea);
    EXPECT_FALSE(inside->outsideArea);
    EXPECT_FALSE(group.outsideArea);

    EXPECT_EQ(group.CountOutlineAnchorPoints(),
              inside->CountOutlineAnchorPoints() + outside->CountOutlineAnchorPoints());
    // Without this the sum above could hold as zero equals zero.
    EXPECT_GT(inside->CountOutlineAnchorPoints(), 0);
    EXPECT_EQ(CQZ_MivoObjectGroup().CountOutlineAnchorPoints(), 0);
}

TEST(GroupChildCalls, AGroupWritesNoSvgStyleOfItsOwn) {
    // A lattice that would refuse, were it asked.
    struct Lattice : CQZ_MivoObjectShape {
        bool ExportSvgStyle(CQZ_SvgElementSink*, CQZ_SvgElementSink*, uint32_t) override {
            ++asked;
            return false;
        }
        int asked = 0;
    };
    CQZ_MivoObjectGroup group;
    auto lattice = std::make_unique<Lattice>();
    // The group takes ownership in the next statement, so a plain pointer is kept to read the
    // count. It is valid only while the group holds the lattice.
    Lattice* seen = lattice.get();
    group.EditRare().latticeObject = std::move(lattice);
    // The answer is true although the lattice would say false, and the zero count shows that its
    // answer was not merely ignored. Both sinks are null, so there is nothing to write into.
    EXPECT_TRUE(group.ExportSvgStyle(nullptr, nullptr, 0));
    EXPECT_EQ(seen->asked, 0);
}

TEST(GroupChildCalls, EmOriginIsHandedDown) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObject* a = NewRectShape(0, 0, 1, 1);
    auto* inner = new CQZ_MivoObjectGroup;
    group.AddChild(a);
    group.AddChild(inner);
    group.SetEmOriginX(2.5);
    group.SetEmOriginY(-4.0);
    group.PassEmOriginToChildren();
    // The list needs one element type, hence the cast of the inner group. A nested group receives
    // the origin in its own rare data, just as a leaf does.
    for (CQZ_MivoObject* child : {a, static_cast<CQZ_MivoObject*>(inner)}) {
        EXPECT_EQ(child->Rare().emOrigin.x, 2.5);
        EXPECT_EQ(child->Rare().emOrigin.y, -4.0);
    }
}

TEST(FolderToolData, EachChildGetsItsOwnCopyAndTheFolderNone) {
    int alive = 0;
    CQZ_MivoObjectGroupFolder folder;
    CQZ_MivoObject* a = NewRectShape(0, 0, 1, 1);
    CQZ_MivoObject* b = NewRectShape(0, 0, 1, 1);
    folder.AddChild(a);
    folder.AddChild(b);

    // The count goes from one for the given record to three with both clones, and back to two once
    // the given record is destroyed.
    folder.SetToolData(std::make_unique<CountedToolData>(alive));
    EXPECT_EQ(folder.GetToolData(), nullptr);
    ASSERT_NE(a->GetToolData(), nullptr);
    ASSERT_NE(b->GetToolData(), nullptr);
    EXPECT_NE(a->GetToolData(), b->GetToolData());
    EXPECT_EQ(alive, 2);  // the two copies; the given record is gone

    // Null clears the children instead of being ignored. The count of zero shows that their
    // records were destroyed and not just detached.
    folder.SetToolData(nullptr);
    EXPECT_EQ(a->GetToolData(), nullptr);
    EXPECT_EQ(b->GetToolData(), nullptr);
    EXPECT_EQ(alive, 0);
}

TEST(GroupExtraBounds, GatheredThroughTheTransformsFromTheChildren) {
    CQZ_MivoObjectGroup outer;
    outer.transform = TranslationMatrix(100, 0);
    auto* inner = new CQZ_MivoObjectGroup;
    inner->transform = ScalingMatrix(2, 2);
    auto* a = new ExtraBoundsLeaf(BOX_2D{0, 0, 10, 5});
    auto* b = new ExtraBoundsLeaf(BOX_2D{-3, 1, 1, 20});
    inner->AddChild(a);
    outer.AddChild(inner);
    outer.AddChild(b);

    // The passed matrix is applied after the group's own transform. For a, the corner (10, 5)
    // becomes (20, 10) in inner, (120, 10) in outer and (120, 60) at the end.
    outer.UpdateExtraBounds(TranslationMatrix(0, 50));
    // a: scaled by 2, moved by (100, 50); b: moved by (100, 50).
    ExpectExtra(*inner, 100, 120, 50, 60);
    // The leaf b alone covers x 97 to 101 and y 51 to 70. Joined with inner's rectangle this gives
    // x 97 to 120 and y 50 to 70.
    ExpectExtra(outer, 97, 120, 50, 70);

    // Children that hold nothing leave the starting rectangle.
    CQZ_MivoObjectGroup empty;
    empty.AddChild(NewRectShape(0, 0, 1, 1));
    // Spoils one side first, so the check below proves that the update resets the rectangle before
    // it gathers.
    empty.EditRare().extraBounds[0] = 0;
    empty.UpdateExtraBounds(MATRIX_3X3::Identity());
    // The minimum lies above the maximum, so the first real child replaces every side by plain min
    // and max. A reader of these bounds has to take such an inverted rectangle as empty.
    ExpectExtra(empty, 99999999.0, -99999999.0, 99999999.0, -99999999.0);
}

TEST(GroupExtraBounds, SizeKeepsItsMatrixAndOffsetMovesFromIt) {
    CQZ_MivoObjectGroup parent;
    parent.transform = TranslationMatrix(0, 30);
    auto* group = new CQZ_MivoObjectGroup;
    group->transform = TranslationMatrix(10, 0);
    auto* leaf = new ExtraBoundsLeaf(BOX_2D{0, 0, 4, 2});
    group->AddChild(leaf);
    parent.AddChild(group);

    // The group looks up its parent's transform by itself here, no matrix being passed. The corner
    // (4, 2) goes to (14, 2) by the group, to (14, 32) by the parent and to (42, 16) by the scale.
    group->UpdateExtraBoundsForSize(3, 0.5);
    const MATRIX_3X3 expected = MatrixProduct(
        MatrixProduct(TranslationMatrix(10, 0), TranslationMatrix(0, 30)), ScalingMatrix(3, 0.5));
    ExpectSameMatrix(group->extraMatrix, expected);
    // The children take the matrix itself: (0, 0) goes to (30, 15), (4, 2)
    // to (42, 16).
    ExpectSameMatrix(leaf->seen, expected);
    ExpectExtra(*group, 30, 42, 15, 16);

    // Starts from the matrix kept by the size call, so that call has to come first. The leaf is
    // given the moved matrix, which takes its corner (0, 0) to (35, 10), while the group's
    // rectangle is not gathered again.
    group->UpdateExtraBoundsForOffset(5, -5);
    ExpectSameMatrix(leaf->seen, MatrixProduct(expected, TranslationMatrix(5, -5)));
    ExpectExtra(*group, 30, 42, 15, 16);  // the group's own rectangle stays
}
