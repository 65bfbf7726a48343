// Part polygons: built from outlines through Clipper (union, growing by half
// the spacing with mitred corners, the largest contour), turned, measured and
// converted; and the part polygons of texts, groups and compound paths made
// through their hulls, measured against GEOS's buffer of the hull.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/text/group_text.h"
#include "shapeops/nesting/nest_polygon.h"
#include "shapeops/object_hull.h"
#include "tests/model/text/text_test_support.h"
#include "tests/shapeops/nesting/geos_reference.h"
#include "tests/shapeops/nesting/nest_test_support.h"

namespace nest_tests {
namespace {

using geos_reference::Geos;

// Puts one path per ring into a single shape, so several rings become islands, holes or overlaps
// of the same outline. A ring must have at least one point, because ring[0] is read unchecked.
// With closed false the paths stay open, which the first case of the contour test relies on.
std::unique_ptr<CQZ_MivoObjectShape> ShapeOf(const std::vector<std::vector<POINT_2D>>& rings,
                                             bool closed = true) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    for (const std::vector<POINT_2D>& ring : rings) {
        auto* path = new BEZIER_PATH;
        path->MoveTo(ring[0].x, ring[0].y);
        for (std::size_t i = 1; i < ring.size(); ++i) path->LineTo(ring[i].x, ring[i].y);
        if (closed) path->Close();
        shape->outline.AddPath(path);
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// The expected areas tell the steps apart. For the ring it is 96 * 96 = 9216, not reduced by the
// 40 * 40 hole. For the overlapping squares it is 90 * 60 = 5400: picking the largest contour
// before uniting would give 3600, adding both areas 7200.
TEST(NestPolygon, BuildsTheGrownOuterContourOfTheLargestIsland) {
    struct CASE {
        const char* name;
        std::vector<std::vector<POINT_2D>> rings;
        bool closed;
        double offset;  // inches
        bool built;
        double area;  // absolute, path units squared
        double width;
    };
    // Path units are 96 to the inch, so an offset of 0.05 inch moves each side out by 4.8 and the
    // square's side becomes 105.6. Rounded joins would miss this area by about 20 at the corners,
    // far beyond the tolerance of 1e-6.
    const double grown = 96 + 2 * 4.8;
    const CASE cases[] = {
        {"only open paths", {Square(0, 0, 96)}, false, 0.0, false, 0, 0},
        {"a square, mitred by half of 0.1 inch",
         {Square(0, 0, 96)},
         true,
         0.05,
         true,
         grown * grown,
         grown},
        {"a ring keeps its outer contour",
         {Square(0, 0, 96), Square(20, 20, 40)},
         true,
         0.0,
         true,
         96 * 96,
         96},
        {"of two islands the larger",
         {Square(0, 0, 30), Square(100, 0, 50)},
         true,
         0.0,
         true,
         50 * 50,
         50},
        {"two overlapping squares unite",
         {Square(0, 0, 60), Square(30, 0, 60)},
         true,
         0.0,
         true,
         90 * 60,
         90},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        auto shape = ShapeOf(c.rings, c.closed);
        NEST_POLYGON polygon;
        EXPECT_EQ(polygon.SetFromObject(shape.get(), c.offset), c.built);
        // The source is recorded even when no contour could be built, so a set source does not
        // prove that the polygon has points.
        EXPECT_EQ(polygon.source, shape.get());
        if (!c.built) {
            EXPECT_EQ(polygon.PointCount(), 0u);
            continue;
        }
        EXPECT_NEAR(std::fabs(polygon.PolygonArea()), c.area, 1e-6);
        // The area is signed by the ring's direction, and a built part has to come out negative.
        EXPECT_LT(polygon.PolygonArea(), 0.0);
        EXPECT_NEAR(polygon.boundsWidth, c.width, 1e-9);
        EXPECT_TRUE(polygon.IsRectangle());
    }
}

TEST(NestPolygon, TurnsBoundsAndClones) {
    auto polygon = PolygonOf({{10, 0}, {20, 0}, {20, 5}});
    polygon->id = 4;
    polygon->offsetX = 3;
    // A turn by 90 takes (x, y) to (-y, x): (10, 0) becomes (0, 10) and (20, 5) becomes (-5, 20),
    // hence the box from x -5 with height 20 - 10. The offset is carried over unturned.
    auto turned = polygon->RotatedCopy(90);
    EXPECT_NEAR(turned->Points()[0]->x, 0.0, 1e-12);
    EXPECT_NEAR(turned->Points()[0]->y, 10.0, 1e-12);
    EXPECT_EQ(turned->rotation, 90.0);
    EXPECT_EQ(turned->id, 4);
    EXPECT_EQ(turned->offsetX, 3.0);
    EXPECT_NEAR(turned->boundsX, -5.0, 1e-12);
    EXPECT_NEAR(turned->boundsHeight, 10.0, 1e-12);
    EXPECT_EQ(polygon->Points()[0]->x, 10.0);  // the original stays

    polygon->RotateInPlace(180);
    EXPECT_NEAR(polygon->Points()[1]->x, -20.0, 1e-12);
    // Turning in place moves the points but leaves the rotation field alone, unlike RotatedCopy,
    // which records its angle.
    EXPECT_EQ(polygon->rotation, 0.0);

    double minX, minY, maxX, maxY;
    PolygonOf({{1, 2}, {5, 7}})->GetBounds(minX, minY, maxX, maxY);
    // Two points enclose nothing and give an all-zero box; their real extremes would sum to 15.
    EXPECT_EQ(minX + minY + maxX + maxY, 0.0);

    EXPECT_FALSE(PolygonOf({{0, 0}, {10, 0}, {10, 10}, {5, 12}, {0, 10}})->IsRectangle());
    // An empty polygon counts as a rectangle, so callers that need points must check the count
    // themselves.
    EXPECT_TRUE(PolygonOf({})->IsRectangle());

    // A clone shares its points: a mark shows in the original.
    auto clone = polygon->Clone();
    clone->Points()[1]->marked = true;
    EXPECT_TRUE(polygon->Points()[1]->marked);
    EXPECT_EQ(clone->id, 4);
}

TEST(NestPolygon, ClipperPointsRoundAlsoBelowZero) {
    auto polygon = PolygonOf({{1.26, -1.26}, {-3.249, 0.0}, {-0.04, 7.75}});
    ClipperLib::Path path;
    polygon->ToClipperPath(path);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0], ClipperLib::IntPoint(13, -13));
    EXPECT_EQ(path[1], ClipperLib::IntPoint(-32, 0));
    EXPECT_EQ(path[2], ClipperLib::IntPoint(0, 78));
    NEST_POLYGON back;
    back.FromClipperPath(path);
    EXPECT_DOUBLE_EQ(back.Points()[1]->x, -3.2);
    // A point Clipper cannot hold gives a value that it refuses.
    EXPECT_GT(NestToClipper(1e300), kNestClipperRange);
    // NaN compares false with any limit, so the conversion itself has to replace it with a number
    // beyond the range.
    EXPECT_GT(NestToClipper(std::nan("")), kNestClipperRange);
}

// Part polygons as the nesting makes them: a hull of the object, grown by
// half the spacing. GEOS grows the same hull; the two agree to the integer
// grid and the cleaning (1.4 tenths of a unit along the perimeter).
class NestPartPolygonTest : public text_tests::TextTest {};

TEST_F(NestPartPolygonTest, TextsGroupsAndCompoundPathsGiveOneGrownContour) {
    Geos geos;
    auto text = std::make_unique<CQZ_MivoObjectGroupText>();
    Type(*text, u"Nest");
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    group->AddChild(ShapeOf({Square(0, 0, 40)}).release());
    group->AddChild(ShapeOf({{{100, 100}, {160, 100}, {130, 150}}}).release());
    // The hull matters here: given this shape directly, SetFromObject would keep only the 90
    // square and drop the separate one at x 120.
    auto compound = ShapeOf({Square(0, 0, 90), Square(10, 10, 20), Square(120, 0, 30)});
    struct CASE {
        const char* name;
        CQZ_MivoObject* object;
        bool concave;
    };
    const CASE cases[] = {
        {"text, convex", text.get(), false},
        {"text, concave", text.get(), true},
        {"group", group.get(), false},
        {"compound path, concave", compound.get(), true},
    };
    const double spacing = 0.2;  // inches; half of it grows each part
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_MivoObjectUtilsHull hull;
        hull.AddObject(c.object, LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObjectShape> shape(c.concave ? hull.ConcaveHull()
                                                             : hull.ConvexHull());
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->outline.paths.size(), 1u);
        NEST_POLYGON part;
        ASSERT_TRUE(part.SetFromObject(shape.get(), spacing / 2));
        std::vector<POINT_2D> hullRing;
        // Only node positions are taken, so the reference treats the hull's edges as straight
        // lines.
        for (PATH_NODE* node : shape->outline.paths[0]->nodes)
            hullRing.push_back({node->x, node->y});
        Geos::Geometry reference = geos.MitreBuffer(geos.Polygon(hullRing).get(), 96 * spacing / 2);
        Geos::Geometry got = geos.Polygon(PointsOf(part));
        EXPECT_TRUE(geos.IsValid(got.get()));
        const double perimeter = 2 * (part.boundsWidth + part.boundsHeight);
        // The allowance follows the perimeter of the part's box: 100 by 50 gives 300 and allows
        // 60. A part left ungrown would differ by roughly 9.6 per unit of perimeter and fail
        // clearly.
        EXPECT_LT(geos.SymmetricDifferenceArea(reference.get(), got.get()), 0.2 * perimeter);
        EXPECT_GT(geos.Area(got.get()), geos.Area(geos.Polygon(hullRing).get()));
    }
}

}  // namespace
}  // namespace nest_tests
