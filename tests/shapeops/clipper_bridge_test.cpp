// The Clipper bridge against GEOS: booleans of squares, circles and lines,
// the union of many objects, the offset band, and outlines out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "shapeops/clipper_bridge.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

using Geometry = GEOS_ORACLE::Geometry;

// An object's outline in Clipper's integer coordinates. Polygons, which bound an area, are kept
// apart from open lines, which only have a length, because the two are clipped by different rules
// and measured separately.
struct FLATTENED {
    ClipperLib::Paths closed;
    ClipperLib::Paths open;
};

// The points the bridge itself cuts.
FLATTENED Flatten(CQZ_MivoObject* object, bool closedAsPolygons = true) {
    // GEOS is given the same chords that Clipper works on, so the error of flattening curves drops
    // out of the comparison and the tolerances need only cover rounding. With closedAsPolygons
    // false, closed outlines arrive among the open lines instead, which operation 5 needs.
    OFFSET_PARAMS params;
    params.closedAsPolygons = closedAsPolygons;
    FLATTENED out;
    EXPECT_TRUE(ObjectToClipperPaths(object, out.closed, out.open, params));
    return out;
}

// The modulo joins the last point to the first, so each path is measured as closed. Dividing by
// the scale brings the length back to the object's units: a square of side 100 has edges of 10000
// integer steps and measures 400.
double Perimeter(const ClipperLib::Paths& paths) {
    double length = 0;
    for (const ClipperLib::Path& path : paths) {
        for (size_t i = 0; i < path.size(); ++i) {
            const ClipperLib::IntPoint& a = path[i];
            const ClipperLib::IntPoint& b = path[(i + 1) % path.size()];
            length += std::hypot(double(b.X - a.X), double(b.Y - a.Y)) / kClipperBridgeScale;
        }
    }
    return length;
}

// Takes ownership of a shape returned as a raw pointer. A null result becomes an empty unique_ptr,
// which the tests can still compare with nullptr.
std::unique_ptr<CQZ_MivoObjectShape> Own(CQZ_MivoObjectShape* shape) {
    return std::unique_ptr<CQZ_MivoObjectShape>(shape);
}

class ClipperBridgeTest : public ::testing::Test {
protected:
    // What GEOS makes of the operation on the flattened operands: the area
    // and the open lines that remain (Clipper keeps an open line where it
    // lies outside the clip area for difference and exclusive or, inside it
    // for intersection, and outside every area for union).
    void Expected(int operation, const FLATTENED& a, const FLATTENED& b, const FLATTENED& bLines,
                  double& area, double& length) {
        // Both operands go to GEOS as areas and lines apart, since the line result of an operation
        // is not the boundary of its area result.
        Geometry areaA = geos.Area(a.closed);
        Geometry areaB = geos.Area(b.closed);
        Geometry linesA = geos.Lines(a.open);
        Geometry linesB = geos.Lines(b.open);
        Geometry lines = geos.Union(linesA.get(), linesB.get());
        Geometry closed = geos.Empty();
        Geometry open = geos.Empty();
        // The operation numbers: 0 is union, 1 intersection, 2 second minus first, 3 and 6 first
        // minus second, 4 exclusive or, and 5 the second object's outline cut as lines by the
        // first object's area.
        switch (operation) {
        case 0: {
            closed = geos.Union(areaA.get(), areaB.get());
            // Uses the union assigned just before it, so the order of the two lines matters: a
            // line is kept only where neither area covers it.
            open = geos.Difference(lines.get(), closed.get());
            break;
        }
        case 1:
        case 4: {
            // The first object's area clips the lines unless that object has no closed path; then
            // the second's area does. For the line and the square, clipping by the empty first
            // area would predict an intersection of length 0, whereas the part of the line inside
            // the square is what remains.
            Geometry& clip = a.closed.empty() ? areaB : areaA;
            closed = operation == 1 ? geos.Intersection(areaA.get(), areaB.get())
                                    : geos.SymDifference(areaA.get(), areaB.get());
            open = operation == 1 ? geos.Intersection(lines.get(), clip.get())
                                  : geos.Difference(lines.get(), clip.get());
            break;
        }
        case 2: {
            closed = geos.Difference(areaB.get(), areaA.get());
            // Only the lines of the object being cut survive a difference; those of the cutting
            // object drop out. Operations 3 and 6 mirror this with the operands swapped.
            open = geos.Difference(linesB.get(), areaA.get());
            break;
        }
        case 3:
        case 6: {
            closed = geos.Difference(areaA.get(), areaB.get());
            open = geos.Difference(linesA.get(), areaB.get());
            break;
        }
        case 5: {
            // Closed paths of the second object count as lines here, so bLines is used in place of
            // b. The expected area stays empty: for a square and a circle only the part of the
            // circle's circumference outside the square is left.
            Geometry all = geos.Lines(bLines.open);
            open = geos.Difference(all.get(), areaA.get());
            break;
        }
        default: break;
        }
        area = geos.AreaOf(closed.get());
        length = geos.LengthOf(open.get());
    }

    // Runs all seven operations on one pair. Each must leave some area or line, because a null
    // shape ends the check. The square with a line and the separate square meet this for operation
    // 1: their areas share nothing, but the stretch of line inside the first square, about 100
    // units, remains.
    void CheckPair(CQZ_MivoObject* first, CQZ_MivoObject* second) {
        const FLATTENED a = Flatten(first);
        const FLATTENED b = Flatten(second);
        const FLATTENED bLines = Flatten(second, false);
        // Clipper rounds every intersection to a hundredth of a unit: the
        // area may move by that along the outlines.
        const double areaTolerance = 0.02 * (Perimeter(a.closed) + Perimeter(b.closed)) + 1e-6;
        // For two squares of side 100 the tolerance is 0.02 * 800, or 16, against a union of 16500
        // when they overlap by 50 by 70. The added 1e-6 keeps the tolerance above zero for
        // operands without closed paths.
        for (int operation = 0; operation <= 6; ++operation) {
            SCOPED_TRACE("operation " + std::to_string(operation));
            double area = 0, length = 0;
            Expected(operation, a, b, bLines, area, length);
            // Starts at a value other than the expected one, so that OK can only come from the
            // call.
            CLIPPER_BRIDGE_STATUS status = CLIPPER_BRIDGE_NOTHING;
            // The fourth argument is false to get plain polygons: re-fitted curves would depart
            // from the chords GEOS was given.
            auto shape = Own(ClipperBooleanPair(first, second, operation, false, &status));
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(status, CLIPPER_BRIDGE_OK);
            Geometry gotArea = geos.AreaOfShape(*shape);
            Geometry gotLines = geos.LinesOfShape(*shape);
            EXPECT_NEAR(geos.AreaOf(gotArea.get()), area, areaTolerance);
            EXPECT_NEAR(geos.LengthOf(gotLines.get()), length, 0.05);
            // The result's area is GEOS's area, not just as large.
            Geometry expectedArea = geos.Empty();
            if (operation == 0) {
                Geometry ga = geos.Area(a.closed), gb = geos.Area(b.closed);
                expectedArea = geos.Union(ga.get(), gb.get());
                Geometry apart = geos.SymDifference(expectedArea.get(), gotArea.get());
                EXPECT_LT(geos.AreaOf(apart.get()), areaTolerance);
            }
        }
    }

    GEOS_ORACLE geos;
};

TEST_F(ClipperBridgeTest, PairOperationsMatchGeosOnSquaresCirclesAndLines) {
    // The operands are given as functions rather than paths, so each call builds new ones for a
    // shape to take. Lambdas without captures convert to these function pointers.
    struct CASE {
        const char* label;
        std::vector<BEZIER_PATH*> (*first)();
        std::vector<BEZIER_PATH*> (*second)();
    };
    const CASE cases[] = {
        {"overlapping squares", [] { return std::vector{RectanglePath(0, 0, 100, 100)}; },
         [] { return std::vector{RectanglePath(50, 30, 150, 130)}; }},
        {"square and circle", [] { return std::vector{RectanglePath(0, 0, 100, 100)}; },
         [] { return std::vector{CirclePath(100, 50, 40)}; }},
        {"circle with a hole and a circle",
         [] {
             // The inner circle lies wholly inside the outer one, so even-odd filling makes it a
             // hole. The other circle crosses both outlines.
             return std::vector{CirclePath(0, 0, 80), CirclePath(0, 0, 30)};
         },
         [] { return std::vector{CirclePath(60, 10, 50)}; }},
        {"square with a line and a square",
         [] {
             // The line runs through the first square, the gap and the second square, so it has
             // parts inside each area and outside both.
             return std::vector{RectanglePath(0, 0, 100, 100), LinePath(-50, 50, 250, 60)};
         },
         [] { return std::vector{RectanglePath(150, 0, 200, 100)}; }},
        {"line and square", [] { return std::vector{LinePath(-50, 20, 150, 80)}; },
         [] { return std::vector{RectanglePath(0, 0, 100, 100)}; }},
        {"square and circle with a line", [] { return std::vector{RectanglePath(0, 0, 100, 100)}; },
         [] {
             // The line belongs to the second object here, which tells operations 2 and 3 apart:
             // it takes part in the former and drops out of the latter.
             return std::vector{CirclePath(100, 50, 40), LinePath(-40, -10, 160, 110)};
         }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        auto first = Own(NewShape(c.first()));
        auto second = Own(NewShape(c.second()));
        CheckPair(first.get(), second.get());
    }
}

TEST_F(ClipperBridgeTest, PairResultCarriesSortedIdsAndTheFirstObjectsLook) {
    auto first = Own(NewShape({RectanglePath(0, 0, 100, 100)}));
    auto second = Own(NewShape({RectanglePath(50, 50, 150, 150)}));
    // The lists are unsorted and share the id 5, so the expected 1, 3, 5, 9 shows both the sorting
    // and the removal of the repeat. The other id list does the same with 7.
    first->EditZIds() = {9, 3, 5};
    second->EditZIds() = {5, 1};
    first->EditZ2Ids() = {7};
    second->EditZ2Ids() = {7, 2};
    const CQZ_Color green = MakeRgbColor(0.1, 0.8, 0.2);
    // Only the first object is given this colour, so a green of 0.8 in the result must have come
    // from it.
    first->SetFillColor(green);
    auto shape = Own(ClipperBooleanPair(first.get(), second.get(), 0, false));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->ZIds(), (std::vector<std::uint32_t>{1, 3, 5, 9}));
    EXPECT_EQ(shape->Z2Ids(), (std::vector<std::uint32_t>{2, 7}));
    CQZ_Color fill;
    shape->GetFillColor(fill);
    EXPECT_NEAR(fill.green, 0.8, 1e-9);
    // The squares overlap between 50 and 100 in both directions, so their union has a single
    // outline.
    EXPECT_EQ(shape->outline.paths.size(), 1u);
    EXPECT_TRUE(shape->outline.paths.front()->closed);
    // Coordinates are whole hundredths of a unit.
    for (const PATH_NODE* node : shape->outline.paths.front()->nodes) {
        EXPECT_NEAR(node->x * 100, std::round(node->x * 100), 1e-6);
        EXPECT_NEAR(node->y * 100, std::round(node->y * 100), 1e-6);
    }
}

TEST_F(ClipperBridgeTest, OperationFiveKeepsTheArcOutsideTheSquare) {
    // The circle is centred on the square's right edge, so exactly its right half lies outside.
    auto square = Own(NewShape({RectanglePath(0, 0, 100, 100)}));
    auto circle = Own(NewShape({CirclePath(100, 50, 40)}));
    auto shape = Own(ClipperBooleanPair(square.get(), circle.get(), 5, false));
    ASSERT_NE(shape, nullptr);
    ASSERT_FALSE(shape->outline.paths.empty());
    for (const BEZIER_PATH* path : shape->outline.paths) {
        EXPECT_FALSE(path->closed);
        // Cut points are rounded to a hundredth of a unit, so a node may lie that far left of the
        // edge at x = 100.
        for (const PATH_NODE* node : path->nodes) EXPECT_GE(node->x, 100 - 0.01);
    }
    // Half of the circle's circumference.
    double length = 0;
    // The lengths are summed because the arc may come back in more than one piece. Half the
    // circumference is about 125.7; chords are slightly shorter than the arc, which the tolerance
    // of 1 covers.
    for (const BEZIER_PATH* path : shape->outline.paths) length += path->GetLength();
    EXPECT_NEAR(length, M_PI * 40, 1.0);
}

TEST_F(ClipperBridgeTest, UnionOfThreeDisjointObjectsIsOneShapeOfThreePaths) {
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> owned;
    owned.push_back(Own(NewShape({RectanglePath(0, 0, 10, 10)})));
    owned.push_back(Own(NewShape({CirclePath(100, 0, 20)})));
    owned.push_back(Own(NewShape({RectanglePath(200, 0, 230, 10)})));
    // The id 2 occurs in two objects, while the 4 further down occurs twice in one object. Both
    // must end up in the result once.
    owned[0]->EditZIds() = {30, 2};
    owned[1]->EditZIds() = {2, 17};
    owned[2]->EditZIds() = {5};
    owned[1]->EditZ2Ids() = {4, 4};
    // These pointers are borrowed: owned keeps the objects alive until the union and its checks
    // are done.
    std::vector<CQZ_MivoObject*> objects{owned[0].get(), owned[1].get(), owned[2].get()};
    auto shape = Own(UnionObjectsWithClipper(objects, false));
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->outline.paths.size(), 3u);
    for (const BEZIER_PATH* path : shape->outline.paths) EXPECT_TRUE(path->closed);
    EXPECT_EQ(shape->ZIds(), (std::vector<std::uint32_t>{2, 5, 17, 30}));
    EXPECT_EQ(shape->Z2Ids(), (std::vector<std::uint32_t>{4}));

    // A list with a single object has nothing to unite and gives no shape.
    EXPECT_EQ(UnionObjectsWithClipper({owned[0].get()}, false), nullptr);
}

TEST_F(ClipperBridgeTest, UnionOfOverlappingObjectsMatchesGeosUnaryUnion) {
    // A ring of overlapping circles with holes, a crossed square (even-odd
    // within itself) and a line running through them all.
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> owned;
    for (int i = 0; i < 6; ++i) {
        // Six centres on a circle of radius 60 lie 60 apart, less than the two radii of 40
        // together, so neighbouring rings overlap.
        const double x = 60 * std::cos(i * M_PI / 3), y = 60 * std::sin(i * M_PI / 3);
        owned.push_back(Own(NewShape({CirclePath(x, y, 40), CirclePath(x, y, 15)})));
    }
    // The two squares share the corner from (0, 0) to (20, 20), which even-odd filling leaves
    // empty within this object. It covers 1600 + 900 - 2 * 400 = 1700 square units by itself.
    owned.push_back(Own(NewShape({RectanglePath(-20, -20, 20, 20), RectanglePath(0, 0, 30, 30)})));
    owned.push_back(Own(NewShape({LinePath(-200, 5, 200, 7)})));
    std::vector<CQZ_MivoObject*> objects;
    Geometry area = geos.Empty();
    Geometry lines = geos.Empty();
    double perimeter = 0;
    // Each object is turned into an area by itself and only then united with the rest. Filling all
    // paths together by even-odd would empty the places where two objects overlap.
    for (auto& object : owned) {
        objects.push_back(object.get());
        const FLATTENED f = Flatten(object.get());
        Geometry own = geos.Area(f.closed);
        area = geos.Union(area.get(), own.get());
        Geometry line = geos.Lines(f.open);
        lines = geos.Union(lines.get(), line.get());
        perimeter += Perimeter(f.closed);
    }
    // Has to wait until the loop has finished: a stretch of line outside the first objects may be
    // covered by a later one.
    Geometry outside = geos.Difference(lines.get(), area.get());
    auto shape = Own(UnionObjectsWithClipper(objects, false));
    ASSERT_NE(shape, nullptr);
    Geometry got = geos.AreaOfShape(*shape);
    // Equal sizes alone could hide an area in the wrong place; the symmetric difference counts
    // whatever one has and the other lacks.
    Geometry apart = geos.SymDifference(got.get(), area.get());
    EXPECT_NEAR(geos.AreaOf(got.get()), geos.AreaOf(area.get()), 0.02 * perimeter);
    EXPECT_LT(geos.AreaOf(apart.get()), 0.02 * perimeter);
    Geometry gotLines = geos.LinesOfShape(*shape);
    EXPECT_NEAR(geos.LengthOf(gotLines.get()), geos.LengthOf(outside.get()), 0.05);
}

TEST_F(ClipperBridgeTest, OffsetBandMatchesGeosBuffer) {
    struct CASE {
        const char* label;
        BEZIER_PATH* (*path)();
        std::uint32_t join;
    };
    const CASE cases[] = {
        {"square, mitred", [] { return RectanglePath(0, 0, 100, 100); }, OFFSET_JOIN_MITER},
        {"circle, round", [] { return CirclePath(0, 0, 50); }, OFFSET_JOIN_ROUND},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        auto object = Own(NewShape({c.path()}));
        OFFSET_PARAMS params;
        params.distance = 5;
        params.joinType = c.join;
        // This mode gives a band on both sides of the outline, 5 units outward and 5 inward. For
        // the square that is 110 * 110 - 90 * 90 = 4000, for the circle about pi * (55 * 55 - 45 *
        // 45), or 3142.
        params.outlineMode = 2;
        auto band = Own(OffsetObjectWithClipper(object.get(), params));
        ASSERT_NE(band, nullptr);
        // The outer contour and the inner one that bounds the hole.
        EXPECT_EQ(band->outline.paths.size(), 2u);
        const FLATTENED f = Flatten(object.get());
        Geometry area = geos.Area(f.closed);
        // GEOS has to join corners as Clipper does: with round joins the square's outer corners
        // would lose area that the mitred band has.
        const bool mitre = c.join == OFFSET_JOIN_MITER;
        Geometry outer = geos.Buffer(area.get(), 5, mitre);
        Geometry inner = geos.Buffer(area.get(), -5, mitre);
        Geometry expected = geos.Difference(outer.get(), inner.get());
        Geometry got = geos.AreaOfShape(*band);
        // Round joins: Clipper's arcs and GEOS's differ by their own
        // tolerances, far below a tenth of a unit over the outline.
        EXPECT_NEAR(geos.AreaOf(got.get()), geos.AreaOf(expected.get()), 0.1 * Perimeter(f.closed));
        FreeOffsetParams(params);
    }
}

TEST_F(ClipperBridgeTest, OutlinesOutOfRangeGiveNoResult) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct CASE {
        const char* label;
        double x;
    };
    // At a hundred integer steps a unit, 21474836.48 becomes 2147483648, one more than the largest
    // signed 32-bit number.
    const CASE cases[] = {
        {"1e12", 1e12},
        {"-1e12", -1e12},
        {"NaN", nan},
        {"infinity", INFINITY},
        {"just past the 32-bit range", 21474836.48},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        auto good = Own(NewShape({RectanglePath(0, 0, 100, 100)}));
        // The square in this shape is in range, so one path out of range must be enough to refuse
        // the whole object.
        auto bad = Own(NewShape({RectanglePath(0, 0, 100, 100), CirclePath(c.x, 5, 3)}));
        // Reset before each of these calls, so that a value left by the previous one cannot
        // satisfy the check.
        CLIPPER_BRIDGE_STATUS status = CLIPPER_BRIDGE_OK;
        EXPECT_EQ(ClipperBooleanPair(good.get(), bad.get(), 0, false, &status), nullptr);
        EXPECT_EQ(status, CLIPPER_BRIDGE_OUT_OF_RANGE);
        status = CLIPPER_BRIDGE_OK;
        // The object out of range now comes first, with another operation and with re-fitting on,
        // and must be refused just the same.
        EXPECT_EQ(ClipperBooleanPair(bad.get(), good.get(), 3, true, &status), nullptr);
        EXPECT_EQ(status, CLIPPER_BRIDGE_OUT_OF_RANGE);
        status = CLIPPER_BRIDGE_OK;
        EXPECT_EQ(UnionObjectsWithClipper({good.get(), bad.get()}, false, &status), nullptr);
        EXPECT_EQ(status, CLIPPER_BRIDGE_OUT_OF_RANGE);
        OFFSET_PARAMS params;
        EXPECT_EQ(OffsetObjectWithClipper(bad.get(), params), nullptr);
        EXPECT_EQ(params.status, CLIPPER_BRIDGE_OUT_OF_RANGE);
        // The normalisation leaves the outline as it was.
        const int before = bad->outline.CountNodes();
        // Works on the object in place instead of returning a shape, so an unchanged node count
        // stands in for the null result of the other calls.
        NormalizeOutlineWithClipper(bad.get(), params);
        EXPECT_EQ(params.status, CLIPPER_BRIDGE_OUT_OF_RANGE);
        EXPECT_EQ(bad->outline.CountNodes(), before);
    }
    // An offset distance that is not a number gives nothing either.
    auto square = Own(NewShape({RectanglePath(0, 0, 100, 100)}));
    for (double distance : {nan, 1e12}) {
        OFFSET_PARAMS params;
        params.distance = distance;
        EXPECT_EQ(OffsetObjectWithClipper(square.get(), params), nullptr);
        EXPECT_EQ(params.status, CLIPPER_BRIDGE_OUT_OF_RANGE);
        // With no paths at all the distance is still checked: the status reports the range, not an
        // empty input.
        EXPECT_EQ(OffsetPreparedPaths({}, {}, {}, {}, params), nullptr);
        EXPECT_EQ(params.status, CLIPPER_BRIDGE_OUT_OF_RANGE);
    }
    // The edge of the range still works.
    auto edge = Own(NewShape({RectanglePath(21474836.0, 0, 21474836.47, 1)}));
    // The right edge becomes 2147483647, the largest value that fits. Own frees the result at the
    // end of the statement.
    EXPECT_NE(Own(ClipperBooleanPair(edge.get(), square.get(), 0, false)), nullptr);
}

TEST_F(ClipperBridgeTest, RefitTurnsEveryResultPathBackIntoCurvesWithinTheTolerance) {
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> owned;
    // Centres 200 apart with a radius of 60 leave the circles separate, so the union keeps four
    // paths.
    for (int i = 0; i < 4; ++i) owned.push_back(Own(NewShape({CirclePath(i * 200, 0, 60)})));
    std::vector<CQZ_MivoObject*> objects;
    for (auto& object : owned) objects.push_back(object.get());
    auto flat = Own(UnionObjectsWithClipper(objects, false));
    auto fitted = Own(UnionObjectsWithClipper(objects, true));
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(fitted, nullptr);
    ASSERT_EQ(fitted->outline.paths.size(), 4u);
    // Each path is re-fitted once: every one keeps within the tolerance of
    // the polygon it came from, the first as well as the last.
    for (size_t i = 0; i < 4; ++i) {
        // Paths are compared by index, so both unions must list them in the same order.
        SCOPED_TRACE(i);
        const BEZIER_PATH* polygon = flat->outline.paths[i];
        const BEZIER_PATH* curve = fitted->outline.paths[i];
        EXPECT_LT(curve->nodes.size(), polygon->nodes.size() / 10);
        std::vector<POINT_2D> samples;
        curve->FlattenInto(samples, 0.05, 1.0, true);
        std::vector<POINT_2D> corners;
        for (const PATH_NODE* node : polygon->nodes) corners.push_back(node->Position());
        double worst = 0;
        // Repeating the first corner adds the polygon's closing edge. Without it, curve points
        // along that edge would be measured to a more distant part of the outline.
        corners.push_back(corners.front());
        // Keeps the largest distance of a curve point from the polygon, so a single bulge is
        // enough to fail the path.
        for (const POINT_2D& p : samples) worst = std::fmax(worst, DistanceToPolyline(p, corners));
        EXPECT_LE(worst, kClipperRefitTolerance + 0.02);
    }
}

TEST_F(ClipperBridgeTest, ConversionDropsRepeatsAndTheClosingPoint) {
    OFFSET_PARAMS params;
    // The last node repeats the first: a four-point polygon.
    std::unique_ptr<BEZIER_PATH> square(RectanglePath(0, 0, 10, 10));
    ClipperLib::Path points;
    ASSERT_TRUE(PathToClipperPolygon(*square, points, params));
    EXPECT_EQ(points.size(), 4u);
    // Every point rounds to the same integer point: one point, which Clipper
    // ignores.
    std::unique_ptr<BEZIER_PATH> dot(LinePath(1.001, 1.001, 1.002, 1.002));
    // The coordinates become 100.1 and 100.2 and both round to 100. Collapsing is not a failure,
    // so the call still returns true. The vector comes in with the square's four points, so the
    // count also shows that it is emptied first.
    ASSERT_TRUE(PathToClipperPolygon(*dot, points, params));
    EXPECT_LE(points.size(), 1u);
    // The same collapse inside a union: the tiny square vanishes without an error and only the
    // other square's path is left.
    auto tiny = Own(NewShape({RectanglePath(1.001, 1.001, 1.002, 1.002)}));
    auto other = Own(NewShape({RectanglePath(50, 50, 60, 60)}));
    auto shape = Own(ClipperBooleanPair(tiny.get(), other.get(), 0, false));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->outline.paths.size(), 1u);
}

TEST_F(ClipperBridgeTest, StraightPathsDropNodesWithinHalfAUnitOfTheLastOneKept) {
    // In Clipper's units the nodes lie at x = 0, 0.4, 0.6, 1.05, 1.15, 2 and
    // then (2, 5): 0.4 is within half a unit of 0, 1.05 within half a unit
    // of 0.6 (though not of 0.4 before it), and 1.15 rounds onto 0.6's point.
    const double xs[] = {0, 0.004, 0.006, 0.0105, 0.0115, 0.02};
    // Measuring from the last node seen instead of the last one kept would lose (1, 0): 0.6 is
    // only 0.2 past 0.4. The node at 1.15 passes the distance test, 0.55 from 0.6, but is dropped
    // because it rounds to 1 again.
    const ClipperLib::Path wanted = {{0, 0}, {1, 0}, {2, 0}, {2, 5}};
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored positions" : "current positions");
        BEZIER_PATH path;
        path.MoveTo(xs[0], 0);
        for (size_t i = 1; i < std::size(xs); ++i) path.LineTo(xs[i], 0);
        path.LineTo(0.02, 0.05);
        path.Close();
        // The other pair of positions lies elsewhere and must not be read.
        for (PATH_NODE* node : path.nodes) {
            (stored ? node->storedX : node->x) = node->x;
            (stored ? node->storedY : node->y) = node->y;
            (stored ? node->x : node->storedX) = node->x + 7;
            (stored ? node->y : node->storedY) = 3;
        }
        OFFSET_PARAMS params;
        // Selects the pair of positions that holds the real outline. Reading the other pair would
        // start the polygon at (700, 300) instead of (0, 0).
        params.useStoredPositions = stored;
        ClipperLib::Path points;
        ASSERT_TRUE(PathToClipperPolygon(path, points, params));
        EXPECT_EQ(points, wanted);
    }
}

}  // namespace
