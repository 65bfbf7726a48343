// Merge: every outline of the sources, children included, in one compound
// shape "<Merge>" with the first leaf's look, overlaps kept as they are.
#include <gtest/gtest.h>

#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "shapeops/object_merge.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// Merges shapes inside a layer and checks both the returned shape and what the layer holds
// afterwards. Merge edits the tree itself: the new shape takes the place of its sources, so the
// tests compare the layer's children before and after. When there are no outlines to merge it
// returns null and the layer stays as it was.
class ObjectMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
    }
    CQZ_MivoObjectRoot root;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    GEOS_ORACLE geos;
};

TEST_F(ObjectMergeTest, OverlappingSquaresStayTwoPathsInOneShapeInTheFirstPlace) {
    CQZ_MivoObjectShape* first = NewShape({RectanglePath(0, 0, 20, 20)});
    first->EditFillColor()->SetRgb(1, 0, 0);
    CQZ_MivoObjectShape* second = NewShape({RectanglePath(10, 10, 30, 30)});
    second->EditFillColor()->SetRgb(0, 0, 1);
    // This bystander is not a source. It holds index 0, so finding the result at index 1 shows
    // that it took the first source's place and not the start of the layer.
    layer->AddChild(NewShape({RectanglePath(100, 0, 110, 10)}));
    layer->AddChild(first);
    layer->AddChild(second);
    CQZ_MivoObjectUtilsMerge merge;
    merge.AddObjects({first, second}, LEAVES_ALL);
    CQZ_MivoObject* merged = merge.Merge(1);
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(layer->children.size(), 2u);
    EXPECT_EQ(layer->children[1], merged);
    EXPECT_EQ(merged->name.ToUtf8String(), "<Merge>");
    EXPECT_DOUBLE_EQ(merged->FillColor().red, 1.0);
    ASSERT_EQ(merged->outline.paths.size(), 2u);
    // No boolean: the overlap is counted twice by the even-odd rule.
    GEOS_ORACLE::Geometry area = geos.AreaOfShape(*merged);
    // The 10 x 10 overlap lies inside both paths, so even-odd leaves it out: 800 - 200 = 600,
    // where a true union would give 700.
    EXPECT_NEAR(geos.AreaOf(area.get()), 400 + 400 - 2 * 100, 1e-6);
}

TEST_F(ObjectMergeTest, AGroupGivesTheOutlinesOfItsChildren) {
    auto* group = new CQZ_MivoObjectGroup;
    for (int i = 0; i < 3; ++i)
        group->AddChild(NewShape({RectanglePath(i * 20, 0, i * 20 + 10, 10)}));
    layer->AddChild(group);
    CQZ_MivoObjectUtilsMerge merge;
    merge.AddObject(group, LEAVES_ALL);
    CQZ_MivoObject* merged = merge.Merge(1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->outline.paths.size(), 3u);
    // The group was the source, so the group itself is replaced, not just its children.
    ASSERT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children[0], merged);
}

TEST_F(ObjectMergeTest, NothingToMergeChangesNothing) {
    CQZ_MivoObjectUtilsMerge none;
    EXPECT_EQ(none.Merge(1), nullptr);
    // Null alone does not tell the two cases apart: no source at all sets this code, while a
    // source without outlines leaves the code at OK.
    EXPECT_EQ(none.errorCode, OBJECT_UTILS_NOTHING_TO_DO);

    auto* empty = new CQZ_MivoObjectGroup;
    layer->AddChild(empty);
    CQZ_MivoObjectUtilsMerge merge;
    merge.AddObject(empty, LEAVES_ALL);
    EXPECT_EQ(merge.Merge(1), nullptr);
    EXPECT_EQ(merge.errorCode, OBJECT_UTILS_OK);
    ASSERT_EQ(layer->children.size(), 1u);
    EXPECT_EQ(layer->children[0], empty);
}

}  // namespace
