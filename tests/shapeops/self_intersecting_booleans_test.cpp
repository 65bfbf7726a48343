// Booleans and unions of outlines that cross themselves or one another
// within one object (stars drawn in one stroke, bow-ties, overlapping
// paths of one compound shape, an outline wound twice): every result holds
// the area Clipper gives when each operand is first reduced to simple
// polygons by the even-odd rule and then combined.
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "shapeops/clipper_bridge.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

using ClipperLib::Paths;

BEZIER_PATH* ClosedPolyline(const std::vector<POINT_2D>& points) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) path->LineTo(points[i].x, points[i].y);
    path->Close();
    return path;
}

// A star of `points` tips drawn in one stroke, every tip joined to the one
// `skip` tips on, `turns` times round: the pentagram's middle is a hole by
// the even-odd rule; a polygon wound twice encloses nothing.
BEZIER_PATH* StrokeStar(double cx, double cy, double r, int points, int skip, int turns = 1) {
    std::vector<POINT_2D> tips;
    for (int k = 0; k < points * turns; ++k) {
        const double a = 2 * M_PI * (k * skip % points) / points + 0.1;
        tips.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return ClosedPolyline(tips);
}

BEZIER_PATH* BowTie(double x, double y, double w, double h) {
    return ClosedPolyline({{x, y}, {x + w, y + h}, {x + w, y}, {x, y + h}});
}

// A loop of cubics crossing itself once, like a figure eight.
BEZIER_PATH* FigureEight(double cx, double cy, double r) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(cx, cy);
    path->CurveTo(cx + r, cy - r, cx + 2 * r, cy + r, cx, cy + 0.2 * r);
    path->CurveTo(cx - 2 * r, cy - r, cx - r, cy + r, cx, cy);
    path->Close();
    return path;
}

Paths Converted(CQZ_MivoObject* object) {
    Paths closed, open;
    OFFSET_PARAMS params;
    EXPECT_TRUE(ObjectToClipperPaths(object, closed, open, params));
    return closed;
}

Paths Simple(const Paths& polygons) {
    Paths out;
    ClipperLib::SimplifyPolygons(polygons, out, ClipperLib::pftEvenOdd);
    return out;
}

Paths Combined(ClipperLib::ClipType type, const Paths& subject, const Paths& clip) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.AddPaths(clip, ClipperLib::ptClip, true);
    Paths out;
    clipper.Execute(type, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return out;
}

// In square internal units.
double AreaOf(const Paths& polygons) {
    double total = 0;
    for (const ClipperLib::Path& polygon : Simple(polygons)) total += ClipperLib::Area(polygon);
    return total / (kClipperBridgeScale * kClipperBridgeScale);
}

double Perimeter(const Paths& polygons) {
    double length = 0;
    for (const ClipperLib::Path& p : polygons) {
        for (size_t i = 0; i < p.size(); ++i) {
            const ClipperLib::IntPoint& a = p[i];
            const ClipperLib::IntPoint& b = p[(i + 1) % p.size()];
            length += std::hypot(double(b.X - a.X), double(b.Y - a.Y));
        }
    }
    return length / kClipperBridgeScale;
}

// The pair operation on the operands' simple polygons.
Paths Reference(int operation, const Paths& first, const Paths& second) {
    const Paths a = Simple(first), b = Simple(second);
    switch (operation) {
    case CLIPPER_PAIR_UNION: return Combined(ClipperLib::ctUnion, a, b);
    case CLIPPER_PAIR_INTERSECTION: return Combined(ClipperLib::ctIntersection, a, b);
    case CLIPPER_PAIR_SECOND_MINUS_FIRST: return Combined(ClipperLib::ctDifference, b, a);
    case CLIPPER_PAIR_EXCLUSIVE_OR: return Combined(ClipperLib::ctXor, a, b);
    default: return Combined(ClipperLib::ctDifference, a, b);
    }
}

// The result holds the reference's area and no other: equal areas and an
// exclusive or of the two within the rounding of the crossings.
void ExpectSameArea(CQZ_MivoObject* result, const Paths& reference, double tolerance,
                    const std::string& label) {
    ASSERT_NE(result, nullptr) << label;
    const Paths got = Converted(result);
    EXPECT_NEAR(AreaOf(got), AreaOf(reference), tolerance) << label;
    EXPECT_LT(AreaOf(Combined(ClipperLib::ctXor, got, reference)), tolerance) << label;
}

std::unique_ptr<CQZ_MivoObjectShape> Own(CQZ_MivoObjectShape* shape) {
    return std::unique_ptr<CQZ_MivoObjectShape>(shape);
}

struct OPERAND_PAIR {
    const char* label;
    std::vector<BEZIER_PATH*> (*first)();
    std::vector<BEZIER_PATH*> (*second)();
};

const OPERAND_PAIR kPairs[] = {
    {"pentagram and bow-tie", [] { return std::vector<BEZIER_PATH*>{StrokeStar(0, 0, 50, 5, 2)}; },
     [] { return std::vector<BEZIER_PATH*>{BowTie(-10, -30, 70, 50)}; }},
    {"heptagram and two overlapping squares",
     [] { return std::vector<BEZIER_PATH*>{StrokeStar(5, 5, 60, 7, 3)}; },
     [] {
         return std::vector<BEZIER_PATH*>{RectanglePath(-30, -30, 20, 20),
                                          RectanglePath(0, 0, 50, 50)};
     }},
    {"figure eight and crossed stars",
     [] { return std::vector<BEZIER_PATH*>{FigureEight(0, 0, 40)}; },
     [] {
         return std::vector<BEZIER_PATH*>{StrokeStar(-10, 0, 30, 5, 2),
                                          StrokeStar(15, 10, 30, 5, 2)};
     }},
    {"bow-tie inside the pentagram's hole",
     [] { return std::vector<BEZIER_PATH*>{StrokeStar(0, 0, 80, 5, 2)}; },
     [] { return std::vector<BEZIER_PATH*>{BowTie(-8, -8, 16, 16)}; }},
};

const int kOperations[] = {CLIPPER_PAIR_UNION,
                           CLIPPER_PAIR_INTERSECTION,
                           CLIPPER_PAIR_SECOND_MINUS_FIRST,
                           CLIPPER_PAIR_FIRST_MINUS_SECOND,
                           CLIPPER_PAIR_EXCLUSIVE_OR,
                           CLIPPER_PAIR_FIRST_MINUS_SECOND_AGAIN};

TEST(SelfIntersectingBooleans, EveryPairOperationKeepsTheEvenOddAreasOfItsOperands) {
    for (const OPERAND_PAIR& pair : kPairs) {
        auto first = Own(NewShape(pair.first()));
        auto second = Own(NewShape(pair.second()));
        const Paths a = Converted(first.get()), b = Converted(second.get());
        const double tolerance = 0.01 * (Perimeter(a) + Perimeter(b));
        for (int operation : kOperations) {
            const std::string label = std::string(pair.label) + ", operation " +
                                      std::to_string(operation);
            CLIPPER_BRIDGE_STATUS status = CLIPPER_BRIDGE_NOTHING;
            auto result =
                Own(ClipperBooleanPair(first.get(), second.get(), operation, false, &status));
            EXPECT_EQ(status, CLIPPER_BRIDGE_OK) << label;
            ExpectSameArea(result.get(), Reference(operation, a, b), tolerance, label);
        }
    }
}

TEST(SelfIntersectingBooleans, UnionsOfTwoAndOfManyKeepEachObjectsEvenOddArea) {
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> owned;
    owned.push_back(Own(NewShape({StrokeStar(0, 0, 50, 5, 2)})));
    owned.push_back(Own(NewShape({BowTie(-10, -30, 70, 50), BowTie(-40, -10, 30, 30)})));
    owned.push_back(Own(NewShape({FigureEight(30, 30, 35)})));
    owned.push_back(Own(NewShape({RectanglePath(-60, 20, 0, 60), RectanglePath(-40, 0, 10, 40)})));
    owned.push_back(Own(NewShape({StrokeStar(40, -40, 45, 7, 3)})));
    for (size_t count : {size_t{2}, size_t{3}, owned.size()}) {
        std::vector<CQZ_MivoObject*> objects;
        Paths reference;
        double perimeter = 0;
        for (size_t i = 0; i < count; ++i) {
            objects.push_back(owned[i].get());
            const Paths own = Converted(owned[i].get());
            reference = Combined(ClipperLib::ctUnion, reference, Simple(own));
            perimeter += Perimeter(own);
        }
        auto united = Own(UnionObjectsWithClipper(objects, false));
        ExpectSameArea(united.get(), reference, 0.01 * perimeter,
                       std::to_string(count) + " objects");
    }
}

TEST(SelfIntersectingBooleans, OutlinesThatEncloseNothingAreNoOperands) {
    // A pentagon wound twice and two copies of one square: by the even-odd
    // rule neither holds any area.
    auto twice = Own(NewShape({StrokeStar(0, 0, 40, 5, 1, 2)}));
    auto cancelled = Own(NewShape({RectanglePath(0, 0, 30, 30), RectanglePath(0, 0, 30, 30)}));
    auto star = Own(NewShape({StrokeStar(10, 10, 50, 5, 2)}));
    ASSERT_NEAR(AreaOf(Converted(twice.get())), 0, 1e-9);
    for (int operation : kOperations) {
        const std::string label = "operation " + std::to_string(operation);
        CLIPPER_BRIDGE_STATUS status = CLIPPER_BRIDGE_OK;
        EXPECT_EQ(Own(ClipperBooleanPair(twice.get(), cancelled.get(), operation, false, &status)).get(),
                  nullptr)
            << label;
        EXPECT_EQ(status, CLIPPER_BRIDGE_NOTHING) << label;
    }
    // Beside an operand with an area the empty one still takes part: the
    // union is the star, the intersection an empty shape.
    const Paths starArea = Converted(star.get());
    auto united = Own(ClipperBooleanPair(twice.get(), star.get(), CLIPPER_PAIR_UNION, false));
    ExpectSameArea(united.get(), Simple(starArea), 0.01 * Perimeter(starArea), "union");
    auto common =
        Own(ClipperBooleanPair(twice.get(), star.get(), CLIPPER_PAIR_INTERSECTION, false));
    ASSERT_NE(common, nullptr);
    EXPECT_TRUE(common->outline.paths.empty());
}

}  // namespace
