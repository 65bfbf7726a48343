// Picking: the topmost object at a point, and the node or segment nearest
// to the pointer with the node tool's tolerances.
#include <gtest/gtest.h>

#include <memory>

#include "editing/selection/selection_set_factory.h"
#include "geometry/path/path_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/root.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/services/selection_set.h"
#include "model/text/group_text_path.h"
#include "shapeops/object_picking.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

constexpr double kPickUnit = 1.0 / 96.0;  // one internal unit in inches

// The pointer sits at (96, 96) internal units, (1, 1) inch.
constexpr double kPickPointer = 96.0;

// A shape with a horizontal line `segment` units below the pointer (its
// ends far away) and, when node > 0, a path starting at a node `node`
// units right of the pointer and leading away from it.
CQZ_MivoObjectShape* PickNodeAndSegment(double node, double segment, double frame = 0) {
    std::vector<BEZIER_PATH*> paths{
        LinePath(kPickPointer - 50, kPickPointer + segment, kPickPointer + 50, kPickPointer + segment)};
    if (node > 0) {
        paths.push_back(
            LinePath(kPickPointer + node, kPickPointer, kPickPointer + node + 40, kPickPointer - 40));
    }
    // A square frame around the pointer widens the shape's bounds.
    if (frame > 0) {
        paths.push_back(RectanglePath(kPickPointer - frame, kPickPointer - frame,
                                      kPickPointer + frame, kPickPointer + frame));
    }
    return NewShape(paths);
}

}  // namespace

TEST(ObjectPicking, TheTopmostVisibleUnlockedObjectIsFound) {
    CQZ_MivoObjectRoot root;
    auto* layer = new CQZ_MivoObjectGroupFolder;
    root.AddChild(layer);
    CQZ_MivoObjectShape* lower = NewShape({RectanglePath(0, 0, 100, 100)});
    CQZ_MivoObjectShape* upper = NewShape({RectanglePath(50, 50, 150, 150)});
    layer->AddChild(lower);
    layer->AddChild(upper);
    const double x = 75 * kPickUnit, y = 75 * kPickUnit;
    EXPECT_EQ(FindObjectAtPoint(x, y, layer, FIND_AT_POINT_BOUNDS), upper);
    upper->SetVisible(false);
    EXPECT_EQ(FindObjectAtPoint(x, y, layer, FIND_AT_POINT_BOUNDS), lower);
    lower->locked = true;
    EXPECT_EQ(FindObjectAtPoint(x, y, layer, FIND_AT_POINT_BOUNDS), nullptr);
    upper->SetVisible(true);
    upper->locked = true;
    EXPECT_EQ(FindObjectAtPoint(x, y, layer, FIND_AT_POINT_OUTLINE), nullptr);
    // A locked folder hides everything in it.
    upper->locked = lower->locked = false;
    layer->locked = true;
    EXPECT_EQ(FindObjectAtPoint(x, y, layer, FIND_AT_POINT_BOUNDS), nullptr);
    layer->locked = false;
    // The bounds test reaches one unit out.
    EXPECT_EQ(FindObjectAtPoint(150.9 * kPickUnit, 150 * kPickUnit, layer, FIND_AT_POINT_BOUNDS), upper);
    EXPECT_EQ(FindObjectAtPoint(151.5 * kPickUnit, 150 * kPickUnit, layer, FIND_AT_POINT_BOUNDS), nullptr);
}

TEST(ObjectPicking, AnUnfilledOutlineIsHitOnItsLinesWhenOnlyFilledAreasCount) {
    std::unique_ptr<CQZ_MivoObjectShape> ring(NewShape({RectanglePath(0, 0, 100, 100)}));
    ring->fillType = 0;
    const double inside = 50 * kPickUnit, onLine = 100 * kPickUnit;
    const struct {
        FIND_AT_POINT_FLAGS flags;
        double x;
        bool hit;
    } cases[] = {
        {FIND_AT_POINT_BOUNDS, inside, true},
        {FIND_AT_POINT_OUTLINE | FIND_AT_POINT_FILLED, inside, false},
        {FIND_AT_POINT_OUTLINE | FIND_AT_POINT_FILLED, onLine, true},
        {FIND_AT_POINT_OUTLINE | FIND_AT_POINT_FILLED | FIND_AT_POINT_WIDE, onLine, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.flags) << " at " << c.x);
        EXPECT_EQ(FindObjectAtPoint(c.x, inside, ring.get(), c.flags) != nullptr, c.hit);
    }
    // Filled, the inside is part of the outline.
    ring->fillType = 1;
    EXPECT_NE(FindObjectAtPoint(inside, inside, ring.get(),
                                FIND_AT_POINT_OUTLINE | FIND_AT_POINT_FILLED),
              nullptr);
}

TEST(ObjectPicking, ANearNodeBeatsANearerSegmentWithinItsTolerance) {
    const struct {
        const char* name;
        double node, segment;
        bool nodeWins;
        double distance;
    } cases[] = {
        {"node 2, segment 1: the node", 2.0, 1.0, true, 2.0},
        {"node 6, segment 1: the segment", 6.0, 1.0, false, 1.0},
        {"node 3.5, segment 3.6: the node", 3.5, 3.6, true, 3.5},
        {"node 4.5, segment 3.9: the segment", 4.5, 3.9, false, 3.9},
        {"node 4.5, segment 5 (out of reach): the node", 4.5, 5.0, true, 4.5},
        {"no node, segment 3: the segment", 0.0, 3.0, false, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CQZ_MivoObjectShape> shape(PickNodeAndSegment(c.node, c.segment));
        NEAREST_PATH_HIT hit;
        ASSERT_TRUE(FindNearestPointOnPath(1.0, 1.0, shape.get(), hit));
        EXPECT_EQ(hit.object, shape.get());
        EXPECT_NEAR(hit.distance, c.distance, 1e-9);
        if (c.nodeWins) {
            ASSERT_NE(hit.node, nullptr);
            EXPECT_EQ(hit.node->x, kPickPointer + c.node);
            EXPECT_EQ(hit.segment, nullptr);
        } else {
            EXPECT_EQ(hit.node, nullptr);
            ASSERT_EQ(hit.segment, &hit.segmentData);
            EXPECT_NEAR(hit.segment->y, kPickPointer + c.segment, 1e-9);
            // A copy points at its own segment data.
            NEAREST_PATH_HIT copy = hit;
            EXPECT_EQ(copy.segment, &copy.segmentData);
        }
    }
    // Nothing within reach, and a locked object, give nothing.
    std::unique_ptr<CQZ_MivoObjectShape> far(PickNodeAndSegment(0, 20));
    NEAREST_PATH_HIT hit;
    EXPECT_FALSE(FindNearestPointOnPath(1.0, 1.0, far.get(), hit));
    std::unique_ptr<CQZ_MivoObjectShape> locked(PickNodeAndSegment(2, 1));
    locked->locked = true;
    EXPECT_FALSE(FindNearestPointOnPath(1.0, 1.0, locked.get(), hit));
    EXPECT_EQ(hit.node, nullptr);
    EXPECT_EQ(hit.object, nullptr);
}

TEST(ObjectPicking, TheSelectionIsSearchedFirstThenTheObjectUnderThePointer) {
    InstallSelectionSetFactory();
    PROJECT_DOCUMENT document;
    PAGE_DATA page(&document);
    ASSERT_NE(page.selection, nullptr);
    auto* layer = new CQZ_MivoObjectGroupFolder;
    page.root->AddChild(layer);
    // Two shapes around the pointer: a far one (segment 3 away) and a near
    // one (a node 2 away) drawn on top.
    CQZ_MivoObjectShape* far = PickNodeAndSegment(0, 3, 60);
    CQZ_MivoObjectShape* near = PickNodeAndSegment(2, 1, 50);
    layer->AddChild(far);
    layer->AddChild(near);

    // Nothing selected: the object under the pointer.
    NEAREST_PATH_HIT hit;
    ASSERT_TRUE(FindNearestPathSegment(&page, 1.0, 1.0, hit));
    EXPECT_EQ(hit.object, near);
    // The selected far one wins over the unselected near one.
    page.selection->Add(far, false, true);
    ASSERT_TRUE(FindNearestPathSegment(&page, 1.0, 1.0, hit));
    EXPECT_EQ(hit.object, far);
    EXPECT_NEAR(hit.distance, 3.0, 1e-9);
    // Both selected: the nearer.
    page.selection->Add(near, false, true);
    ASSERT_TRUE(FindNearestPathSegment(&page, 1.0, 1.0, hit));
    EXPECT_EQ(hit.object, near);
    EXPECT_NE(hit.node, nullptr);
    // Far from everything: nothing, and no object.
    EXPECT_FALSE(FindNearestPathSegment(&page, 10.0, 10.0, hit));
    EXPECT_EQ(hit.object, nullptr);
}

TEST(ObjectPicking, ATextOnAPathStandsForItsPath) {
    InstallSelectionSetFactory();
    PROJECT_DOCUMENT document;
    PAGE_DATA page(&document);
    auto* layer = new CQZ_MivoObjectGroupFolder;
    page.root->AddChild(layer);
    auto* pair = new CQZ_MivoObjectGroup;
    auto* text = new CQZ_MivoObjectGroupTextPath;
    CQZ_MivoObjectShape* path = PickNodeAndSegment(2, 1);
    pair->AddChild(text);
    pair->AddChild(path);
    layer->AddChild(pair);
    ASSERT_EQ(pair->children.size(), 2u);
    page.selection->Add(pair, false, true);
    NEAREST_PATH_HIT hit;
    ASSERT_TRUE(FindNearestPathSegment(&page, 1.0, 1.0, hit));
    EXPECT_EQ(hit.object, path);
    EXPECT_NE(hit.node, nullptr);
}
