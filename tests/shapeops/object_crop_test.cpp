// The crop of one object to a rectangle: the area mode against GEOS's
// intersection with the rectangle, the line mode's runs against GEOS's
// intersection of the outline lines with it, and what each mode keeps of a
// path inside, across or outside the rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "foundation/system/color.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/clipper_outline.h"
#include "shapeops/object_crop.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// Every path of the object as a polyline (a closed one back to its start).
ClipperLib::Paths CropPolylinesOf(const CQZ_MivoObject& object) {
    // Control nodes are added as ordinary points, so the polyline follows the real outline only
    // where a path is straight. Curved shapes need a flattened measurement instead.
    ClipperLib::Paths lines;
    for (const BEZIER_PATH* path : object.outline.paths) {
        ClipperLib::Path line;
        for (const PATH_NODE* node : path->nodes) {
            // Clipper points are integers. Rounding to the nearest one keeps the error within half
            // a grid step, where cutting off the fraction could lose almost a whole one.
            line.emplace_back(std::llround(node->x * kClipperBridgeScale),
                              std::llround(node->y * kClipperBridgeScale));
        }
        // A closed path need not repeat its first node, but a line does not close itself: without
        // the extra point the last side would be missing from the measured length. The empty test
        // must come first, as front and back need at least one point.
        if (path->closed && !line.empty() && line.back() != line.front()) {
            line.push_back(line.front());
        }
        lines.push_back(line);
    }
    return lines;
}

class ObjectCropTest : public ::testing::Test {
protected:
    GEOS_ORACLE geos;
    CQZ_MivoObjectUtilsCrop crop;
};

struct CROP_CASE {
    const char* label;
    // A function rather than a finished path, because the shape built from a path takes it over.
    // Each test calls it to get a fresh one.
    BEZIER_PATH* (*make)();
};

const CROP_CASE kCropShapes[] = {
    {"square across the right edge", [] { return RectanglePath(60, 20, 140, 80); }},
    {"polygon across a corner", [] { return PolygonPath(100, 100, 30, 48); }},
    {"square inside", [] { return RectanglePath(10, 10, 40, 40); }},
    {"line through from left to right", [] { return LinePath(-50, 50, 150, 50); }},
    {"slanted line entering by the top", [] { return LinePath(-10, -12, 10, 8); }},
    {"zigzag in and out",
     [] {
         // This path gives two separate runs. It enters at (0, 22), turns at (30, 40) and leaves
         // the right edge at about y = 16.7. The third segment passes just outside the corner,
         // crossing y = 0 at x = 102.5. The last one enters at (52.5, 0) and ends inside at (60,
         // 90).
         auto* path = new BEZIER_PATH;
         path->MoveTo(-20, 10);
         path->LineTo(30, 40);
         path->LineTo(120, 10);
         path->LineTo(50, -30);
         path->LineTo(60, 90);
         return path;
     }},
};

// The rectangle (0, 0)-(100, 100) in internal units.
constexpr double kRect[4] = {0, 0, 100, 100};

TEST_F(ObjectCropTest, LineModeRunsEqualGeosIntersectionOfTheLines) {
    // The rectangle goes through the same conversion to the integer grid as the outlines, so GEOS
    // sees both at one scale.
    GEOS_ORACLE::Geometry rect =
        geos.Area({RectangleToClipper(kRect[0], kRect[1], kRect[2], kRect[3])});
    for (const CROP_CASE& c : kCropShapes) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CQZ_MivoObjectShape> source(NewShape({c.make()}));
        GEOS_ORACLE::Geometry lines = geos.Lines(CropPolylinesOf(*source));
        GEOS_ORACLE::Geometry inside = geos.Intersection(lines.get(), rect.get());
        // The far corner is passed first here, while the other tests start with the near one. The
        // crop has to give the same result for either order of corners.
        std::unique_ptr<CQZ_MivoObject> result(
            crop.CropToRect(source.get(), kRect[2], kRect[3], kRect[0], kRect[1], CROP_LINES));
        ASSERT_NE(result, nullptr);
        GEOS_ORACLE::Geometry got = geos.Lines(CropPolylinesOf(*result));
        // Both sides are measured on the 0.01 grid of the bridge's integers.
        const double wanted = geos.LengthOf(inside.get());
        // The added 1 keeps the allowance from shrinking to nothing when the expected length is
        // very short.
        EXPECT_NEAR(geos.LengthOf(got.get()), wanted, 1e-5 * (wanted + 1));
        // The right length could also come from runs in the wrong place, so whatever lies outside
        // the rectangle is measured too. The small limit leaves room for ends rounded onto the
        // grid.
        GEOS_ORACLE::Geometry outside = geos.Difference(got.get(), rect.get());
        EXPECT_LT(geos.LengthOf(outside.get()), 1e-3);
    }
}

TEST_F(ObjectCropTest, LineModeKeepsAClosedPathInsideClosedAndOpensOneThatLeaves) {
    std::unique_ptr<CQZ_MivoObjectShape> inside(NewShape({RectanglePath(10, 10, 40, 40)}));
    std::unique_ptr<CQZ_MivoObject> kept(crop.CropToRect(inside.get(), 0, 0, 100, 100, CROP_LINES));
    ASSERT_EQ(kept->outline.paths.size(), 1u);
    EXPECT_TRUE(kept->outline.paths[0]->closed);

    std::unique_ptr<CQZ_MivoObjectShape> across(NewShape({RectanglePath(60, 20, 140, 80)}));
    std::unique_ptr<CQZ_MivoObject> cut(crop.CropToRect(across.get(), 0, 0, 100, 100, CROP_LINES));
    ASSERT_FALSE(cut->outline.paths.empty());
    // The number of runs is left open, because a closed path whose start lies inside may come out
    // in two parts. What counts is that none is closed: the square keeps its sides of 40, 60 and
    // 40 units, and closing it would add 60 units along the edge that the source does not have.
    for (const BEZIER_PATH* path : cut->outline.paths) {
        EXPECT_FALSE(path->closed) << "no closing segment along the edge";
        for (const PATH_NODE* node : path->nodes) EXPECT_LE(node->x, 100.0 + 1e-9);
    }

    // A path that was open at the start stays open, cut down to the one run from x = 0 to x = 100.
    std::unique_ptr<CQZ_MivoObjectShape> line(NewShape({LinePath(-50, 50, 150, 50)}));
    std::unique_ptr<CQZ_MivoObject> piece(crop.CropToRect(line.get(), 0, 0, 100, 100, CROP_LINES));
    ASSERT_EQ(piece->outline.paths.size(), 1u);
    EXPECT_FALSE(piece->outline.paths[0]->closed);
}

TEST_F(ObjectCropTest, LineModeCutsCurvesAtTheEdgeAndKeepsTheInnerArc) {
    // A circle of radius 40 centred on the right edge: the inner half stays,
    // its ends on the edge.
    std::unique_ptr<CQZ_MivoObjectShape> circle(NewShape({CirclePath(100, 50, 40)}));
    // The arc that stays runs from (100, 10) through (60, 50) to (100, 90).
    std::unique_ptr<CQZ_MivoObject> arc(crop.CropToRect(circle.get(), 0, 0, 100, 100, CROP_LINES));
    ASSERT_FALSE(arc->outline.paths.empty());
    double lowest = 1e9, highest = -1e9;
    for (const BEZIER_PATH* path : arc->outline.paths) {
        EXPECT_FALSE(path->closed);
        for (const PATH_NODE* node : path->nodes) {
            // Control nodes are tested as well. A Bezier curve lies within the hull of its nodes,
            // so if none is past the edge, the curve is not either.
            EXPECT_LE(node->x, 100.0 + 1e-6);
            // Only nodes on the curve may count for the extremes, since a control node can lie off
            // the arc and does not mark where it ends.
            if (!node->IsControl()) {
                lowest = std::min(lowest, node->y);
                highest = std::max(highest, node->y);
            }
        }
    }
    // The ends lie one radius above and below the centre, at 50 - 40 and 50 + 40. The limit is
    // wider than for straight cuts, as the crossing with a curve is a computed approximation.
    EXPECT_NEAR(lowest, 10.0, 1e-3);
    EXPECT_NEAR(highest, 90.0, 1e-3);
}

TEST_F(ObjectCropTest, AreaModeEqualsGeosIntersectionWithTheRectangleAndKeepsTheLook) {
    GEOS_ORACLE::Geometry rect =
        geos.Area({RectangleToClipper(kRect[0], kRect[1], kRect[2], kRect[3])});
    for (const CROP_CASE& c : kCropShapes) {
        BEZIER_PATH* path = c.make();
        // An open path encloses no area to compare. It has to be deleted here because no shape has
        // taken it over yet.
        if (!path->closed) {
            delete path;
            continue;
        }
        SCOPED_TRACE(c.label);
        std::unique_ptr<CQZ_MivoObjectShape> source(NewShape({path}));
        // The index is a mark to look for in the result. The variable that reads it back starts at
        // 0, so a piece without the setting cannot pass by chance.
        source->SetToolIndex(3);
        // The temporary area of the source lives until the end of this statement, so the pointer
        // taken from it is valid throughout the call.
        GEOS_ORACLE::Geometry wanted =
            geos.Intersection(geos.AreaOfShape(*source).get(), rect.get());
        std::unique_ptr<CQZ_MivoObject> result(
            crop.CropToRect(source.get(), kRect[0], kRect[1], kRect[2], kRect[3], CROP_AREA));
        ASSERT_NE(result, nullptr);
        // Re-fitted with curves: measured by their flattened area.
        GEOS_ORACLE::Geometry got = geos.Empty();
        std::vector<CQZ_MivoObject*> pieces;
        // The crop may return a single shape or a group, so the objects that hold paths are
        // collected first and their areas united.
        CollectPathObjectsOf(result.get(), pieces);
        for (CQZ_MivoObject* piece : pieces) {
            int tool = 0;
            piece->GetToolIndex(tool);
            EXPECT_EQ(tool, 3);
            GEOS_ORACLE::Geometry area = geos.Area(AreaOf(*piece));
            got = geos.Union(got.get(), area.get());
        }
        const double area = geos.AreaOf(wanted.get());
        // The allowance is 0.2 percent of the area. The square across the right edge keeps 40 by
        // 60 = 2400 square units, so it may be off by 4.8.
        EXPECT_NEAR(geos.AreaOf(got.get()), area, area * 2e-3);
    }
    std::unique_ptr<CQZ_MivoObjectShape> outside(NewShape({RectanglePath(200, 200, 250, 250)}));
    // With nothing left inside, the area mode returns null, not an empty shape, so callers must
    // test the result before using it.
    EXPECT_EQ(crop.CropToRect(outside.get(), 0, 0, 100, 100, CROP_AREA), nullptr);
}

// Every node of every path of the outline, in order.
std::vector<POINT_2D> CropNodesOf(const CQZ_MivoObject& object) {
    // Control nodes are included, so comparing two such lists also shows a curve whose shape
    // changed while its end points stayed.
    std::vector<POINT_2D> points;
    for (const BEZIER_PATH* path : object.outline.paths) {
        for (const PATH_NODE* node : path->nodes) points.push_back({node->x, node->y});
    }
    return points;
}

TEST_F(ObjectCropTest, AreaModeCopiesWhatLiesInsideAsItsPlainOutlineWithTheObjectsSettings) {
    CQZ_Color green{};
    green.SetRgb(0, 1, 0);
    // Returns the object it was given, so that a new shape can be set up and passed on within one
    // expression.
    auto withSettings = [&](CQZ_MivoObject* object) {
        object->name = CQZ_String(u"Inside");
        object->SetFillColor(green);
        object->SetToolIndex(3);
        object->EditRare().tag = 7;
        return object;
    };
    // A circle keeps its curves (no re-fit); a group gives a group of copies.
    std::unique_ptr<CQZ_MivoObject> circle(withSettings(NewShape({CirclePath(50, 50, 20)})));
    auto* group = new CQZ_MivoObjectGroup;
    group->AddChild(withSettings(NewShape({RectanglePath(10, 10, 30, 30)})));
    group->AddChild(withSettings(NewShape({CirclePath(70, 70, 10)})));
    // The group gets the same settings as its members, because the checks on tool and tag read the
    // top object of the result.
    std::unique_ptr<CQZ_MivoObject> grouped(withSettings(group));
    for (CQZ_MivoObject* source : {circle.get(), grouped.get()}) {
        SCOPED_TRACE(source->children.empty() ? "circle" : "group");
        std::unique_ptr<CQZ_MivoObject> copy(
            crop.CropToRect(source, kRect[0], kRect[1], kRect[2], kRect[3], CROP_AREA));
        ASSERT_NE(copy, nullptr);
        // The result must be an object of its own, as the source and the copy each have an owner
        // that deletes them.
        EXPECT_NE(copy.get(), source);
        EXPECT_EQ(copy->children.size(), source->children.size());
        std::vector<CQZ_MivoObject*> copies{copy.get()};
        std::vector<CQZ_MivoObject*> originals{source};
        // A lone shape is compared with its copy directly. For a group it is the members that hold
        // the outlines, so they are compared in pairs, in order.
        if (!source->children.empty()) {
            copies = copy->children.ToVector();
            originals = source->children.ToVector();
        }
        // Both sizes bound the loop because the check on the number of children does not end the
        // test when it fails.
        for (size_t i = 0; i < copies.size() && i < originals.size(); ++i) {
            const std::vector<POINT_2D> want = CropNodesOf(*originals[i]);
            const std::vector<POINT_2D> got = CropNodesOf(*copies[i]);
            ASSERT_EQ(got.size(), want.size());
            for (size_t n = 0; n < want.size(); ++n) {
                // The coordinates have to agree to within a few units in the last place. An
                // outline fitted again would hardly reproduce its nodes that closely, even with
                // the same area.
                EXPECT_DOUBLE_EQ(got[n].x, want[n].x);
                EXPECT_DOUBLE_EQ(got[n].y, want[n].y);
            }
        }
        int tool = 0;
        copy->GetToolIndex(tool);
        EXPECT_EQ(tool, 3);
        EXPECT_EQ(copy->Rare().tag, 7);
        EXPECT_TRUE(copies.front()->FillColor().IsEqual(green));
        // The copy is a new plain object: the source's name stays behind.
        EXPECT_NE(copies.front()->name.ToUtf8String(), "Inside");
    }
}

}  // namespace
