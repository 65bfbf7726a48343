// The base importer: its unimplemented operations, and FinishImport, which
// merges nested outlines of an imported group into compound shapes.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "importexport/framework/importer.h"
#include "model/group/group.h"
#include "model/kinds/image.h"
#include "model/kinds/shape.h"

namespace {

// Overrides nothing, so the tests below run the base class's own code.
class PlainImporter : public CQZ_MivoObjectImporter {};

// Hands the new shape to the group; the returned pointer is for checks only and is no longer good
// once a merge has removed the shape.
CQZ_MivoObjectShape* AddRectangle(CQZ_MivoObjectGroup& group, double x0, double y0, double x1,
                                  double y1) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0, y0, x1, y1});
    // Merging is decided by bounds, so they must match the outline before FinishImport sees the
    // shape.
    shape->UpdatePathBounds();
    group.AddChild(shape);
    return shape;
}

std::size_t PathCount(CQZ_MivoObject* object) {
    // Each rectangle starts with one path, so the count tells how many outlines a shape holds
    // after merging.
    return object->GetOwnPathList()->paths.size();
}

TEST(Importer, BaseOperationsReadNothing) {
    PlainImporter importer;
    EXPECT_EQ(importer.flags, 0u);
    EXPECT_EQ(importer.status, 0);
    EXPECT_EQ(importer.scale, 72.0);
    CQZ_FilePath path;
    path.SetPathUtf8("/nonexistent/file.svg");
    EXPECT_EQ(importer.ImportFile(path, 0), nullptr);
    EXPECT_EQ(importer.ImportFilePage(path, 0, 0), nullptr);
    EXPECT_FALSE(importer.Probe(path));
    // A null group is answered with false.
    EXPECT_FALSE(importer.FinishImport(nullptr));
}

TEST(FinishImport, InnerOutlineJoinsTheOuterAndImagesStay) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObjectShape* large = AddRectangle(group, 0, 0, 100, 100);
    AddRectangle(group, 10, 10, 20, 20);
    auto* image = new CQZ_MivoObjectImage;
    group.AddChild(image);
    // These bounds lie inside the large rectangle and around the small one. An image must neither
    // be merged into a shape nor take one in, so it would fail the test either way.
    image->bounds = BOX_2D{5, 5, 50, 50};
    PlainImporter importer;
    EXPECT_TRUE(importer.FinishImport(&group));
    ASSERT_EQ(group.children.size(), 2u);
    // The outer shape survives as the same object; it isn't replaced by a new compound.
    EXPECT_EQ(group.children[0], large);
    EXPECT_EQ(group.children[1], image);
    EXPECT_EQ(PathCount(large), 2u);
    EXPECT_EQ(large->GetBounds().x1, 100);
    EXPECT_EQ(large->parent, &group);
    EXPECT_EQ(image->parent, &group);
    EXPECT_EQ(group.GetBounds().x1, 100);
}

TEST(FinishImport, ThreeNestedOutlinesEndInTheOutermost) {
    struct Case {
        const char* name;
        std::vector<BOX_2D> boxes;
        // Index into `boxes` of the shape that has to survive.
        std::size_t outermost;
    };
    // The order of the children must not matter. With the outermost last, the middle one may
    // already have taken in the smallest, and must then pass on both paths.
    const Case cases[] = {
        {"outermost first", {{0, 0, 90, 90}, {10, 10, 80, 80}, {20, 20, 70, 70}}, 0},
        {"outermost last", {{20, 20, 70, 70}, {10, 10, 80, 80}, {0, 0, 90, 90}}, 2},
        {"outermost between", {{20, 20, 70, 70}, {0, 0, 90, 90}, {10, 10, 80, 80}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectGroup group;
        std::vector<CQZ_MivoObjectShape*> shapes;
        for (const BOX_2D& box : c.boxes) {
            shapes.push_back(AddRectangle(group, box.x0, box.y0, box.x1, box.y1));
        }
        PlainImporter importer;
        EXPECT_TRUE(importer.FinishImport(&group));
        ASSERT_EQ(group.children.size(), 1u);
        // Of the pointers in `shapes`, just the survivor's may be used here; the other two shapes
        // have left the group.
        EXPECT_EQ(group.children[0], shapes[c.outermost]);
        EXPECT_EQ(PathCount(shapes[c.outermost]), 3u);
    }
}

TEST(FinishImport, EqualBoundsGoToTheEarlierAndStrangersStay) {
    CQZ_MivoObjectGroup group;
    CQZ_MivoObjectShape* first = AddRectangle(group, 0, 0, 10, 10);
    // Equal bounds contain each other, so containment alone can't choose; the earlier child is the
    // one kept.
    AddRectangle(group, 0, 0, 10, 10);
    CQZ_MivoObjectShape* apart = AddRectangle(group, 20, 0, 30, 10);
    // Shares the area from (25, 5) to (30, 10) with `apart`, but neither contains the other.
    // Overlap is not enough to merge.
    CQZ_MivoObjectShape* overlapping = AddRectangle(group, 25, 5, 35, 15);
    PlainImporter importer;
    EXPECT_TRUE(importer.FinishImport(&group));
    ASSERT_EQ(group.children.size(), 3u);
    EXPECT_EQ(group.children[0], first);
    EXPECT_EQ(PathCount(first), 2u);
    EXPECT_EQ(group.children[1], apart);
    EXPECT_EQ(group.children[2], overlapping);
    EXPECT_EQ(PathCount(apart), 1u);
}

// A group merged with the passes restarting at the first child after every
// merge, as the rule reads, against the sweep: the same survivors and paths.
TEST(FinishImport, SweepMatchesRestartingPasses) {
    // Three survive: the first 0 to 50 box with five paths, the one at 100 with one, and the one
    // from 55 to 75 with four. The last of these takes in the 60 to 70 box after that has taken in
    // the one at 61, so a chain of merges is covered as well as the equal pair.
    const BOX_2D boxes[] = {
        {5, 5, 6, 6},      {0, 0, 50, 50}, {60, 0, 70, 10}, {1, 1, 40, 40}, {61, 1, 69, 9},
        {100, 0, 110, 10}, {2, 2, 3, 3},   {55, 0, 75, 20}, {0, 0, 50, 50}, {62, 2, 63, 3},
    };
    // Both groups need shapes of their own, since merging changes path lists and removes children.
    auto build = [&](CQZ_MivoObjectGroup& group, std::vector<CQZ_MivoObjectShape*>& shapes) {
        for (const BOX_2D& box : boxes) {
            shapes.push_back(AddRectangle(group, box.x0, box.y0, box.x1, box.y1));
        }
    };
    CQZ_MivoObjectGroup swept;
    std::vector<CQZ_MivoObjectShape*> sweptShapes;
    build(swept, sweptShapes);
    PlainImporter importer;
    ASSERT_TRUE(importer.FinishImport(&swept));

    CQZ_MivoObjectGroup passes;
    std::vector<CQZ_MivoObjectShape*> passShapes;
    build(passes, passShapes);
    // Ends after a full pass without a merge. Each merge removes one child, so the loop can't run
    // forever.
    for (bool merged = true; merged;) {
        merged = false;
        // The `!merged` tests leave both loops straight after a removal, because the indices no
        // longer fit the shortened list.
        for (std::size_t a = 0; a < passes.children.size() && !merged; ++a) {
            for (std::size_t b = 0; b < passes.children.size() && !merged; ++b) {
                CQZ_MivoObject* objectA = passes.children[a];
                CQZ_MivoObject* objectB = passes.children[b];
                if (a == b) continue;
                CQZ_MivoObject* outer = nullptr;
                CQZ_MivoObject* inner = nullptr;
                // Asked in this order so that, with equal bounds, the child at `a` wins; a pair is
                // first met with `a` before `b`, which makes that the earlier one.
                if (objectA->ContainsBoundsOf(objectB)) {
                    outer = objectA;
                    inner = objectB;
                } else if (objectB->ContainsBoundsOf(objectA)) {
                    outer = objectB;
                    inner = objectA;
                }
                if (outer == nullptr) continue;
                // The inner paths are added to the outer list before the inner child is removed,
                // as they are read from it.
                outer->GetOwnPathList()->CopyFrom(inner->GetOwnPathList(), CLONE_NONE);
                outer->UpdatePathBounds();
                passes.RemoveChild(inner, true, nullptr);
                merged = true;
            }
        }
    }
    ASSERT_EQ(swept.children.size(), passes.children.size());
    for (std::size_t i = 0; i < swept.children.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& mine = swept.children[i]->GetOwnPathList()->paths;
        const auto& theirs = passes.children[i]->GetOwnPathList()->paths;
        ASSERT_EQ(mine.size(), theirs.size());
        // Compared place by place, so the order in which paths were taken over has to agree too,
        // not only their number.
        for (std::size_t k = 0; k < mine.size(); ++k) {
            EXPECT_EQ(mine[k]->bounds.x0, theirs[k]->bounds.x0);
            EXPECT_EQ(mine[k]->bounds.y1, theirs[k]->bounds.y1);
        }
    }
}

}  // namespace
