// Object on path: the point along a polyline, copies counted, placed, turned
// and bent along lines and circles against their analytic positions, and
// the crop and weld measured against GEOS.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "shapeops/object_on_path.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

constexpr double kInch = INTERNAL_UNITS_PER_INCH;
constexpr double kPi = std::numbers::pi;

TEST(PointAtPathDistance, WalksOpenAndClosedPolylines) {
    const std::vector<POINT_2D> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        const char* name;
        bool closed;
        double distance;
        bool found;
        POINT_2D p, q;
    };
    const Case cases[] = {
        {"on the second side", false, 15, true, {10, 5}, {20, 5}},
        {"at the start", false, 0, true, {0, 0}, {0, -10}},
        {"at a corner", false, 10, true, {10, 0}, {10, -10}},
        {"past an open end", false, 30.5, false, {}, {}},
        {"on the closing side", true, 35, true, {0, 5}, {-10, 5}},
        {"around the ring", true, 115, true, {0, 5}, {-10, 5}},
        // Backwards from the last point, the normal on the same side.
        {"backwards", true, -5, true, {5, 10}, {5, 20}},
        {"backwards around", true, -45, true, {5, 10}, {5, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        POINT_2D p{-1, -1}, q{-1, -1};
        ASSERT_EQ(PointAtPathDistance(square, c.closed, c.distance, p, q), c.found);
        if (!c.found) continue;
        EXPECT_NEAR(p.x, c.p.x, 1e-9);
        EXPECT_NEAR(p.y, c.p.y, 1e-9);
        EXPECT_NEAR(q.x, c.q.x, 1e-9);
        EXPECT_NEAR(q.y, c.q.y, 1e-9);
    }
    POINT_2D p, q;
    EXPECT_FALSE(PointAtPathDistance({{3, 3}}, true, 0, p, q));
    // A ring of no length ends the walk with no point.
    EXPECT_FALSE(PointAtPathDistance({{3, 3}, {3, 3}, {3, 3}}, true, 5, p, q));
    EXPECT_FALSE(PointAtPathDistance(square, true, std::nan(""), p, q));
}

// The centre and the direction of the first edge (the top edge of a
// rectangle drawn from its top left corner) of a placed copy.
struct PLACED {
    POINT_2D centre;
    POINT_2D edge;
};

PLACED PlacedOf(CQZ_MivoObject* copy) {
    const BEZIER_PATH& path = *copy->outline.paths.at(0);
    POINT_2D centre{0, 0};
    for (int i = 0; i < 4; ++i) {
        centre.x += path.nodes[i]->x / 4;
        centre.y += path.nodes[i]->y / 4;
    }
    const double dx = path.nodes[1]->x - path.nodes[0]->x, dy = path.nodes[1]->y - path.nodes[0]->y;
    const double length = std::hypot(dx, dy);
    return PLACED{centre, {dx / length, dy / length}};
}

class ObjectOnPathTest : public ::testing::Test {
protected:
    // The copies of the run's single path group.
    std::vector<CQZ_MivoObject*> Copies() {
        std::vector<CQZ_MivoObject*> out;
        if (result == nullptr || result->children.size() != 1) return out;
        for (CQZ_MivoObject* copy : result->children[0]->children) out.push_back(copy);
        return out;
    }
    void RunOn(BEZIER_PATH* path, CQZ_MivoObject* repeated, const OBJECT_ON_PATH_SETTINGS& s) {
        pathObject.reset(NewShape({path}));
        object.reset(repeated);
        CQZ_MivoObjectUtilsObjectOnPath operation;
        operation.AddObject(pathObject.get(), LEAVES_ALL);
        operation.AddObject(object.get(), LEAVES_ALL);
        result.reset(operation.Run(s));
    }
    // A rectangle w x h inches, anywhere on the page.
    static CQZ_MivoObject* Piece(double w, double h) {
        return NewShape({RectanglePath(300, 500, 300 + w * kInch, 500 + h * kInch)});
    }

    // The union of the areas of the shapes below the object (each by the
    // even-odd rule): overlapping copies count once.
    GEOS_ORACLE::Geometry UnitedArea(CQZ_MivoObject& top) {
        if (top.children.empty()) return geos.FlatAreaOf(top);
        GEOS_ORACLE::Geometry united = geos.Empty();
        for (CQZ_MivoObject* child : top.children)
            united = geos.Union(united.get(), UnitedArea(*child).get());
        return united;
    }

    std::unique_ptr<CQZ_MivoObject> pathObject;
    std::unique_ptr<CQZ_MivoObject> object;
    std::unique_ptr<CQZ_MivoObject> result;
    GEOS_ORACLE geos;
};

// Along the line (0, 0) to (10, 0) inches: copies 0.5 wide and 0.25 high,
// 0.25 apart from 1 inch on; the alignment puts the line along their top,
// middle or bottom, the offset moves them along the normal (up).
TEST_F(ObjectOnPathTest, CountModePlacesCopiesAlongALine) {
    struct Case {
        const char* name;
        int alignment;
        double offset;
        double top;  // inches
    };
    const Case cases[] = {{"top", OBJECT_ON_PATH_TOP, 0, 0},
                          {"middle", OBJECT_ON_PATH_MIDDLE, 0, -0.125},
                          {"bottom", OBJECT_ON_PATH_BOTTOM, 0, -0.25},
                          {"middle, offset", OBJECT_ON_PATH_MIDDLE, 0.5, -0.625}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OBJECT_ON_PATH_SETTINGS settings;
        settings.repeatCount = 3;
        settings.startOffset = 1;
        settings.spacing = 0.25;
        settings.alignment = c.alignment;
        settings.offset = c.offset;
        RunOn(LinePath(0, 0, 10 * kInch, 0), Piece(0.5, 0.25), settings);
        const std::vector<CQZ_MivoObject*> copies = Copies();
        ASSERT_EQ(copies.size(), 4u);
        for (size_t i = 0; i < copies.size(); ++i) {
            const BOX_2D box = copies[i]->GetBounds();
            EXPECT_NEAR(box.x0, (1 + 0.75 * i) * kInch, 1e-6) << i;
            EXPECT_NEAR(box.x1 - box.x0, 0.5 * kInch, 1e-6);
            EXPECT_NEAR(box.y0, c.top * kInch, 1e-6);
            EXPECT_NEAR(box.y1 - box.y0, 0.25 * kInch, 1e-6);
        }
    }
}

TEST_F(ObjectOnPathTest, FillModeSpreadsTheSpacingOverThePath) {
    // A path 100 units long, copies 8 wide and 2 apart: ten copies, the
    // spacing stays 2.
    OBJECT_ON_PATH_SETTINGS settings;
    settings.repeatMode = OBJECT_ON_PATH_FILL_PATH;
    settings.spacing = 2 / kInch;
    RunOn(LinePath(0, 0, 100, 0), Piece(8 / kInch, 4 / kInch), settings);
    std::vector<CQZ_MivoObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 10u);
    for (size_t i = 0; i < copies.size(); ++i) {
        EXPECT_NEAR(copies[i]->GetBounds().x0, 10.0 * i, 1e-6);
    }
    // 105 long: still ten, the spacing spread to 2.5.
    RunOn(LinePath(0, 0, 105, 0), Piece(8 / kInch, 4 / kInch), settings);
    copies = Copies();
    ASSERT_EQ(copies.size(), 10u);
    EXPECT_NEAR(copies[9]->GetBounds().x0, 9 * 10.5, 1e-6);
    // Shorter than one copy, or copies and spacing of no width: none.
    RunOn(LinePath(0, 0, 7, 0), Piece(8 / kInch, 4 / kInch), settings);
    EXPECT_EQ(result, nullptr);
    settings.spacing = -8 / kInch;
    RunOn(LinePath(0, 0, 100, 0), Piece(8 / kInch, 4 / kInch), settings);
    EXPECT_EQ(result, nullptr);
}

TEST_F(ObjectOnPathTest, StretchWidensTheCopiesToFillThePath) {
    OBJECT_ON_PATH_SETTINGS settings;
    settings.repeatCount = 4;
    settings.spacing = 0.25;
    settings.stretchToLength = true;
    // Five copies and their spacing over 10 inches: each 1.75 wide.
    RunOn(LinePath(0, 0, 10 * kInch, 0), Piece(0.5, 0.25), settings);
    const std::vector<CQZ_MivoObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 5u);
    for (size_t i = 0; i < copies.size(); ++i) {
        const BOX_2D box = copies[i]->GetBounds();
        EXPECT_NEAR(box.x0, 2.0 * i * kInch, 1e-6);
        EXPECT_NEAR(box.x1 - box.x0, 1.75 * kInch, 1e-6);
        EXPECT_NEAR(box.y1 - box.y0, 0.25 * kInch, 1e-6);
    }
}

// An open line drops the copies past its end; reversed, the first copy
// sits at its end.
TEST_F(ObjectOnPathTest, OpenEndsDropCopiesAndReversingStartsAtTheEnd) {
    OBJECT_ON_PATH_SETTINGS settings;
    settings.repeatCount = 5;
    settings.spacing = 0.25;
    settings.alignment = OBJECT_ON_PATH_TOP;
    RunOn(LinePath(0, 0, 2 * kInch, 0), Piece(0.5, 0.25), settings);
    std::vector<CQZ_MivoObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 3u);  // centres at 0.25, 1 and 1.75 inches
    settings.reversePath = true;
    settings.repeatCount = 0;
    RunOn(LinePath(0, 0, 2 * kInch, 0), Piece(0.5, 0.25), settings);
    copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    const BOX_2D box = copies[0]->GetBounds();
    EXPECT_NEAR(box.x1, 2 * kInch, 1e-6);
    // Walking left, the copy's top lies on the line and it hangs above.
    EXPECT_NEAR(box.y1, 0, 1e-6);
}

// Following the orientation: a line drawn downwards turns the copies a
// quarter turn from a line drawn left to right (which leaves them as they
// are); the copy's top edge runs along the path.
TEST_F(ObjectOnPathTest, FollowingTheOrientationTurnsCopiesAlongTheLine) {
    OBJECT_ON_PATH_SETTINGS settings;
    settings.followOrientation = true;
    settings.startOffset = 1;
    RunOn(LinePath(0, 0, 4 * kInch, 0), Piece(0.5, 0.25), settings);
    ASSERT_EQ(Copies().size(), 1u);
    PLACED placed = PlacedOf(Copies()[0]);
    EXPECT_NEAR(placed.edge.x, 1, 1e-9);
    EXPECT_NEAR(placed.edge.y, 0, 1e-9);
    EXPECT_NEAR(placed.centre.x, 1.25 * kInch, 1e-6);
    EXPECT_NEAR(placed.centre.y, 0, 1e-6);
    RunOn(LinePath(kInch, 0, kInch, 4 * kInch), Piece(0.5, 0.25), settings);
    ASSERT_EQ(Copies().size(), 1u);
    placed = PlacedOf(Copies()[0]);
    EXPECT_NEAR(placed.edge.x, 0, 1e-9);
    EXPECT_NEAR(placed.edge.y, 1, 1e-9);
    EXPECT_NEAR(placed.centre.x, kInch, 1e-6);
    EXPECT_NEAR(placed.centre.y, 1.25 * kInch, 1e-6);
}

// A circle of radius 5 inches, its start and direction as drawn.
struct CIRCLE {
    POINT_2D centre{6 * kInch, 6 * kInch};
    double radius = 5 * kInch;
    double startAngle = 0;
    double turn = 1;  // +1 or -1: the way the angle grows along the path

    explicit CIRCLE(const BEZIER_PATH& path) {
        const PATH_NODE* first = path.nodes.front();
        const PATH_NODE* next = path.nodes[3];
        startAngle = std::atan2(first->y - centre.y, first->x - centre.x);
        const double cross = (first->x - centre.x) * (next->y - centre.y) -
                             (first->y - centre.y) * (next->x - centre.x);
        turn = cross > 0 ? 1 : -1;
    }
    double AngleAt(double along) const { return startAngle + turn * along / radius; }
    POINT_2D At(double along) const {
        const double a = AngleAt(along);
        return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    }
    POINT_2D Tangent(double along) const {
        const double a = AngleAt(along);
        return {-turn * std::sin(a), turn * std::cos(a)};
    }
};

// Count and fill along a circle, turned with it: each copy's centre on the
// circle at its arc length, its top edge along the tangent; a start offset
// past the circumference wraps around.
TEST_F(ObjectOnPathTest, CopiesFollowACircle) {
    const double circumference = 2 * kPi * 5 * kInch;
    struct Case {
        const char* name;
        std::uint32_t mode;
        double startOffset;
        size_t copies;
        double step;  // inches from one centre to the next
    };
    // Fill: trunc(31.4159 / 0.75) = 41 copies.
    const Case cases[] = {{"count", OBJECT_ON_PATH_COUNT, 1, 7, 0.75},
                          {"wrapped", OBJECT_ON_PATH_COUNT, 1 + circumference / kInch, 7, 0.75},
                          {"fill", OBJECT_ON_PATH_FILL_PATH, 0, 41, circumference / kInch / 41}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OBJECT_ON_PATH_SETTINGS settings;
        settings.repeatMode = c.mode;
        settings.repeatCount = 6;
        settings.startOffset = c.startOffset;
        settings.spacing = 0.25;
        settings.followOrientation = true;
        BEZIER_PATH* path = CirclePath(6 * kInch, 6 * kInch, 5 * kInch);
        const CIRCLE circle(*path);
        RunOn(path, Piece(0.5, 0.25), settings);
        const std::vector<CQZ_MivoObject*> copies = Copies();
        ASSERT_EQ(copies.size(), c.copies);
        const double first = std::fmod(c.startOffset * kInch, circumference) + 0.25 * kInch;
        for (size_t i = 0; i < copies.size(); ++i) {
            const double along = first + c.step * kInch * i;
            const PLACED placed = PlacedOf(copies[i]);
            const POINT_2D at = circle.At(along);
            const POINT_2D tangent = circle.Tangent(along);
            EXPECT_NEAR(placed.centre.x, at.x, 0.5) << i;
            EXPECT_NEAR(placed.centre.y, at.y, 0.5) << i;
            // Within half a degree of the tangent.
            EXPECT_GT(placed.edge.x * tangent.x + placed.edge.y * tangent.y, std::cos(0.5 * kPi / 180))
                << i;
        }
    }
}

// Warped along a line, a copy is the same rectangle moved onto the line:
// its bottom along it (alignment bottom) from the start offset on.
TEST_F(ObjectOnPathTest, WarpAlongALineMovesTheCopiesOntoIt) {
    OBJECT_ON_PATH_SETTINGS settings;
    settings.warpToPath = true;
    settings.repeatCount = 1;
    settings.startOffset = 1;
    settings.spacing = 0.5;
    settings.alignment = OBJECT_ON_PATH_BOTTOM;
    RunOn(LinePath(0, kInch, 6 * kInch, kInch), Piece(1, 0.5), settings);
    const std::vector<CQZ_MivoObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        const BOX_2D box = copies[i]->GetBounds();
        EXPECT_NEAR(box.x0, (1 + 1.5 * i) * kInch, 0.3);
        EXPECT_NEAR(box.x1, (2 + 1.5 * i) * kInch, 0.3);
        EXPECT_NEAR(box.y0, 0.5 * kInch, 0.3);
        EXPECT_NEAR(box.y1, kInch, 0.3);
        EXPECT_NEAR(geos.AreaOf(geos.FlatAreaOf(*copies[i]).get()), 0.5 * kInch * kInch, 20);
    }
}

// Warped along a circle, each copy becomes a piece of a ring: its corners
// at the analytic arc lengths and heights, every node between the circle
// and the circle one copy height away, as few curves as the bend needs.
TEST_F(ObjectOnPathTest, WarpAlongACircleBendsTheCopiesRoundIt) {
    OBJECT_ON_PATH_SETTINGS settings;
    settings.warpToPath = true;
    settings.repeatCount = 2;
    settings.startOffset = 1;
    settings.spacing = 0.5;
    settings.alignment = OBJECT_ON_PATH_BOTTOM;
    BEZIER_PATH* path = CirclePath(6 * kInch, 6 * kInch, 5 * kInch);
    const CIRCLE circle(*path);
    RunOn(path, Piece(1, 0.5), settings);
    const std::vector<CQZ_MivoObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 3u);
    const double height = 0.5 * kInch;
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        const BEZIER_PATH& bent = *copies[i]->outline.paths.at(0);
        EXPECT_LT(bent.nodes.size(), 40u);
        // The normal (dy, -dx) of the walking direction.
        const double start = (1 + 1.5 * i) * kInch;
        for (double along : {start, start + kInch}) {
            for (double up : {0.0, height}) {
                const POINT_2D p = circle.At(along);
                const POINT_2D t = circle.Tangent(along);
                const POINT_2D corner{p.x + up * t.y, p.y - up * t.x};
                double nearest = 1e300;
                for (const PATH_NODE* node : bent.nodes)
                    nearest = std::min(nearest, std::hypot(node->x - corner.x, node->y - corner.y));
                EXPECT_LT(nearest, 0.5) << along << " " << up;
            }
        }
        const double outward = (circle.Tangent(start).y * (circle.At(start).x - circle.centre.x) -
                                circle.Tangent(start).x * (circle.At(start).y - circle.centre.y)) > 0
                                   ? 1
                                   : -1;
        for (const PATH_NODE* node : bent.nodes) {
            if (node->kind != NODE_ANCHOR) continue;
            const double r = std::hypot(node->x - circle.centre.x, node->y - circle.centre.y);
            EXPECT_GT(outward * (r - circle.radius), -0.5);
            EXPECT_LT(outward * (r - circle.radius), height + 0.5);
        }
        // The area of the ring piece: the arc length of its middle times its
        // height.
        const double middle = circle.radius + outward * height / 2;
        EXPECT_NEAR(geos.AreaOf(geos.FlatAreaOf(*copies[i]).get()),
                    kInch * middle / circle.radius * height, 0.01 * kInch * height);
    }
}

// Copies straddling a circle: the crop keeps their parts inside it
// (outside crop) or outside it (inside crop), as GEOS cuts them; the weld
// gives the one shape of their union.
TEST_F(ObjectOnPathTest, CropAndWeldAgreeWithGeos) {
    OBJECT_ON_PATH_SETTINGS settings;
    settings.repeatMode = OBJECT_ON_PATH_FILL_PATH;
    settings.spacing = -0.1;  // overlapping copies
    settings.followOrientation = true;
    const double r = 2 * kInch;
    RunOn(CirclePath(3 * kInch, 3 * kInch, r), Piece(0.5, 0.25), settings);
    ASSERT_NE(result, nullptr);
    GEOS_ORACLE::Geometry copies = UnitedArea(*result);
    GEOS_ORACLE::Geometry disc = geos.FlatAreaOf(*pathObject);
    struct Case {
        const char* name;
        int crop;
        bool weld;
        double area;
    };
    const double inside = geos.AreaOf(geos.Intersection(copies.get(), disc.get()).get());
    const double outside = geos.AreaOf(geos.Difference(copies.get(), disc.get()).get());
    const double all = geos.AreaOf(copies.get());
    const Case cases[] = {{"outside crop", OBJECT_ON_PATH_CROP_OUTSIDE, false, inside},
                          {"inside crop", OBJECT_ON_PATH_CROP_INSIDE, false, outside},
                          {"weld", OBJECT_ON_PATH_CROP_NONE, true, all},
                          {"inside crop and weld", OBJECT_ON_PATH_CROP_INSIDE, true, outside}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.cropMode = c.crop;
        settings.weld = c.weld;
        RunOn(CirclePath(3 * kInch, 3 * kInch, r), Piece(0.5, 0.25), settings);
        ASSERT_NE(result, nullptr);
        if (c.weld) {
            EXPECT_EQ(result->type, OBJECT_TYPE_SHAPE);
            EXPECT_TRUE(result->children.empty());
        } else {
            EXPECT_EQ(result->type, OBJECT_TYPE_GROUP);
            EXPECT_GT(result->children.size(), 10u);
        }
        EXPECT_NEAR(geos.AreaOf(UnitedArea(*result).get()), c.area, c.area * 0.005);
    }
}

TEST_F(ObjectOnPathTest, WithoutTwoObjectsOrOnePathThereIsNoResult) {
    OBJECT_ON_PATH_SETTINGS settings;
    CQZ_MivoObjectUtilsObjectOnPath alone;
    std::unique_ptr<CQZ_MivoObject> line(NewShape({LinePath(0, 0, 96, 0)}));
    alone.AddObject(line.get(), LEAVES_ALL);
    EXPECT_EQ(alone.Run(settings), nullptr);

    CQZ_MivoObjectUtilsObjectOnPath twoPaths;
    std::unique_ptr<CQZ_MivoObject> both(
        NewShape({LinePath(0, 0, 96, 0), LinePath(0, 10, 96, 10)}));
    std::unique_ptr<CQZ_MivoObject> piece(Piece(0.1, 0.1));
    twoPaths.AddObject(both.get(), LEAVES_ALL);
    twoPaths.AddObject(piece.get(), LEAVES_ALL);
    EXPECT_EQ(twoPaths.Run(settings), nullptr);
}

}  // namespace
