// The 3D extrude measured against GEOS: the traced body of a square is the
// square swept along the extrusion (the convex hull of the square and its
// pushed copy), perspective pulls the far side a third of the way to the
// vanishing point, "remove foreground" leaves only the sides, a group gives
// one united body, and no temporary file is left behind.
#include <geos_c.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "shapeops/effects/fx_extrude.h"

namespace {

constexpr double kUnits = 96.0;

CQZ_MivoObjectShape* Square(double x0, double y0, double side) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0 * kUnits, y0 * kUnits, (x0 + side) * kUnits,
                                       (y0 + side) * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// GEOS with the few operations the extrude is measured by.
class Geos {
public:
    using Geometry = std::unique_ptr<GEOSGeometry, std::function<void(GEOSGeometry*)>>;
    Geos() : context_(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(context_); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    Geometry Own(GEOSGeometry* g) {
        return Geometry(g, [c = context_](GEOSGeometry* p) {
            if (p != nullptr) GEOSGeom_destroy_r(c, p);
        });
    }
    Geometry Polygon(const std::vector<POINT_2D>& points) {
        const unsigned n = static_cast<unsigned>(points.size());
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(context_, n + 1, 2);
        for (unsigned i = 0; i <= n; ++i)
            GEOSCoordSeq_setXY_r(context_, seq, i, points[i % n].x, points[i % n].y);
        GEOSGeometry* ring = GEOSGeom_createLinearRing_r(context_, seq);
        return Own(GEOSGeom_createPolygon_r(context_, ring, nullptr, 0));
    }
    // The object's outline as an even-odd area.
    Geometry Area(CQZ_MivoObject& object) {
        Geometry area;
        CQZ_MivoPathList* list = object.GetPathList(PATH_LIST_ALL);
        for (const BEZIER_PATH* path : list->paths) {
            std::vector<POINT_2D> points;
            path->FlattenInto(points, 0.5, 1.0, false);
            if (points.size() > 1 && points.front().x == points.back().x &&
                points.front().y == points.back().y)
                points.pop_back();
            if (points.size() < 3) continue;
            Geometry ring = Own(GEOSMakeValid_r(context_, Polygon(points).get()));
            area = area ? Own(GEOSSymDifference_r(context_, area.get(), ring.get()))
                        : std::move(ring);
        }
        return area;
    }
    // The convex hull of the points of both rings.
    Geometry Hull(std::vector<POINT_2D> a, const std::vector<POINT_2D>& b) {
        a.insert(a.end(), b.begin(), b.end());
        Geometry both = Polygon(a);
        return Own(GEOSConvexHull_r(context_, both.get()));
    }
    Geometry Difference(const GEOSGeometry* a, const GEOSGeometry* b) {
        return Own(GEOSDifference_r(context_, a, b));
    }
    Geometry Union(const GEOSGeometry* a, const GEOSGeometry* b) {
        return Own(GEOSUnion_r(context_, a, b));
    }
    double AreaOf(const GEOSGeometry* g) {
        double value = 0.0;
        GEOSArea_r(context_, g, &value);
        return value;
    }
    double IoU(const GEOSGeometry* a, const GEOSGeometry* b) {
        Geometry both = Own(GEOSIntersection_r(context_, a, b));
        Geometry either = Own(GEOSUnion_r(context_, a, b));
        return AreaOf(both.get()) / AreaOf(either.get());
    }
    bool Contains(const GEOSGeometry* g, double x, double y) {
        Geometry point = Own(GEOSGeom_createPointFromXY_r(context_, x, y));
        return GEOSContains_r(context_, g, point.get()) == 1;
    }

private:
    GEOSContextHandle_t context_;
};

std::vector<POINT_2D> SquareRing(double x0, double y0, double side) {
    return {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
}

std::vector<POINT_2D> Moved(std::vector<POINT_2D> ring, double dx, double dy) {
    for (POINT_2D& p : ring) p = {p.x + dx, p.y + dy};
    return ring;
}

// Each point the given fraction of the way towards (vx, vy).
std::vector<POINT_2D> Towards(std::vector<POINT_2D> ring, double vx, double vy, double fraction) {
    for (POINT_2D& p : ring) p = {p.x + (vx - p.x) * fraction, p.y + (vy - p.y) * fraction};
    return ring;
}

// The tracer follows pixel edges and fits curves: the body's area agrees
// with the exact sweep to within about a pixel along the outline.
constexpr double kTraceIoU = 0.985;

EXTRUDE_SETTINGS Settings(double dx, double dy, double depth) {
    EXTRUDE_SETTINGS s;
    s.offsetX = dx;
    s.offsetY = dy;
    s.depth = depth;
    return s;
}

TEST(FxExtrude, DefaultsAreTheMakersOwn) {
    const EXTRUDE_SETTINGS s;
    EXPECT_EQ(s.offsetX, 1.0);
    EXPECT_EQ(s.offsetY, 1.0);
    EXPECT_EQ(s.factor, 1.0);
    EXPECT_EQ(s.depth, 0.5);
    EXPECT_FALSE(s.usePerspective || s.removeForeground || s.outlineOnly);
    EXPECT_EQ(s.color.red, 0.5);
    EXPECT_EQ(s.color.green, 0.5);
    EXPECT_EQ(s.color.blue, 0.5);
}

TEST(FxExtrude, ParallelSweepOfASquareIsTheHullOfItAndItsPushedCopy) {
    Geos geos;
    struct CASE {
        double dx, dy, depth;
    };
    // (1, 1) and 0.5: pushed 48 units right and 48 down, a hexagon-like body.
    for (const CASE c : {CASE{1, 1, 0.5}, CASE{-2, 0.5, 0.25}, CASE{0, -1, 1.0}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << " x " << c.depth);
        std::unique_ptr<CQZ_MivoObject> square(Square(1, 1, 2));
        CQZ_MivoFxExtrudeMaker maker;
        std::unique_ptr<CQZ_MivoObject> body(
            maker.MakeExtrusion({square.get()}, Settings(c.dx, c.dy, c.depth)));
        ASSERT_NE(body, nullptr);
        const auto ring = SquareRing(96, 96, 192);
        const auto expected =
            geos.Hull(ring, Moved(ring, c.dx * c.depth * kUnits, c.dy * c.depth * kUnits));
        const auto traced = geos.Area(*body);
        ASSERT_TRUE(traced);
        EXPECT_GT(geos.IoU(traced.get(), expected.get()), kTraceIoU);
        // Styled as the settings say: stroked and filled in the colour.
        EXPECT_EQ(body->fillType, 1);
        EXPECT_EQ(body->strokeType, 1);
    }
}

TEST(FxExtrude, PerspectivePullsTheFarSideAThirdOfTheWayToTheVanishingPoint) {
    // The faces themselves: with the vanishing point at the centre every
    // pushed corner lies a third of the way towards it.
    std::unique_ptr<CQZ_MivoObject> square(Square(1, 1, 2));
    CQZ_MivoTranslateCurve_Extrude translator;
    translator.perspective = true;
    translator.vanishX = translator.vanishY = 2 * kUnits;
    translator.pushLength = 0.5 * kUnits;
    ASSERT_TRUE(translator.TranslateObject(square.get()));
    ASSERT_FALSE(translator.Faces()->paths.empty());
    for (const BEZIER_PATH* face : translator.Faces()->paths) {
        ASSERT_EQ(face->nodes.size(), 5u);
        for (int near : {0, 1}) {
            const PATH_NODE* from = face->nodes[near];
            const PATH_NODE* pushed = face->nodes[3 - near];
            EXPECT_NEAR(pushed->x, from->x + (2 * kUnits - from->x) / 3.0, 1e-9);
            EXPECT_NEAR(pushed->y, from->y + (2 * kUnits - from->y) / 3.0, 1e-9);
        }
    }
    // The body with the vanishing point three inches right of the centre:
    // the square and its copy shrunk a third of the way towards it.
    Geos geos;
    EXTRUDE_SETTINGS s = Settings(3, 0, 0.5);
    s.usePerspective = true;
    s.selectionBox = BOX_2D{1, 1, 3, 3};
    CQZ_MivoFxExtrudeMaker maker;
    std::unique_ptr<CQZ_MivoObject> body(maker.MakeExtrusion({square.get()}, s));
    ASSERT_NE(body, nullptr);
    const auto ring = SquareRing(96, 96, 192);
    const auto expected = geos.Hull(ring, Towards(ring, 5 * kUnits, 2 * kUnits, 1.0 / 3.0));
    const auto traced = geos.Area(*body);
    EXPECT_GT(geos.IoU(traced.get(), expected.get()), kTraceIoU);
}

TEST(FxExtrude, RemoveForegroundLeavesTheSidesAndOutlineOnlyHasNoFill) {
    Geos geos;
    std::unique_ptr<CQZ_MivoObject> square(Square(1, 1, 2));
    EXTRUDE_SETTINGS s = Settings(1, 1, 0.5);
    s.removeForeground = true;
    s.outlineOnly = true;
    s.color.SetRgb(0.2, 0.4, 0.6);
    CQZ_MivoFxExtrudeMaker maker;
    std::unique_ptr<CQZ_MivoObject> body(maker.MakeExtrusion({square.get()}, s));
    ASSERT_NE(body, nullptr);
    const auto ring = SquareRing(96, 96, 192);
    const auto front = geos.Polygon(ring);
    const auto hull = geos.Hull(ring, Moved(ring, 48, 48));
    const auto sides = geos.Difference(hull.get(), front.get());
    const auto traced = geos.Area(*body);
    // The sides are a thin band: the tolerance is taken on its own area.
    EXPECT_GT(geos.IoU(traced.get(), sides.get()), 0.95);
    EXPECT_FALSE(geos.Contains(traced.get(), 192, 192));
    EXPECT_EQ(body->fillType, 0);
    EXPECT_EQ(body->strokeType, 1);
    EXPECT_EQ(body->StrokeColor().blue, 0.6);
}

TEST(FxExtrude, AGroupGivesOneUnitedBody) {
    Geos geos;
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    group->AddChild(Square(1, 1, 1));
    group->AddChild(Square(1.25, 1.25, 1));  // overlapping
    group->AddChild(Square(4, 1, 1));        // apart
    CQZ_MivoFxExtrudeMaker maker;
    std::unique_ptr<CQZ_MivoObject> body(maker.MakeExtrusion({group.get()}, Settings(1, 1, 0.5)));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->children.empty());
    auto expected = geos.Hull(SquareRing(96, 96, 96), SquareRing(144, 144, 96));
    auto second = geos.Hull(SquareRing(120, 120, 96), SquareRing(168, 168, 96));
    auto third = geos.Hull(SquareRing(384, 96, 96), SquareRing(432, 144, 96));
    expected = geos.Union(expected.get(), second.get());
    expected = geos.Union(expected.get(), third.get());
    const auto traced = geos.Area(*body);
    EXPECT_GT(geos.IoU(traced.get(), expected.get()), kTraceIoU);
}

TEST(FxExtrude, AHugeSweepIsPaintedSmallerAndScaledBack) {
    // 400 inches: far beyond one pixel per unit; the body keeps its extent.
    Geos geos;
    std::unique_ptr<CQZ_MivoObject> square(Square(1, 1, 2));
    CQZ_MivoFxExtrudeMaker maker;
    std::unique_ptr<CQZ_MivoObject> body(
        maker.MakeExtrusion({square.get()}, Settings(400, 100, 1.0)));
    ASSERT_NE(body, nullptr);
    const auto ring = SquareRing(96, 96, 192);
    const auto expected = geos.Hull(ring, Moved(ring, 400 * kUnits, 100 * kUnits));
    EXPECT_GT(geos.IoU(geos.Area(*body).get(), expected.get()), 0.95);
}

TEST(FxExtrude, NothingToExtrudeGivesNoBodyAndNoFile) {
    const auto temp = std::filesystem::temp_directory_path();
    auto countFiles = [&] {
        std::error_code error;
        std::size_t n = 0;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 temp, std::filesystem::directory_options::skip_permission_denied, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (it->path().filename() == "fx.png" || it->path().filename() == "fx.svg") ++n;
        return n;
    };
    const std::size_t before = countFiles();
    CQZ_MivoFxExtrudeMaker maker;
    auto empty = std::make_unique<CQZ_MivoObjectShape>();
    EXPECT_EQ(maker.MakeExtrusion({empty.get(), nullptr}, EXTRUDE_SETTINGS()), nullptr);
    EXPECT_EQ(maker.MakeExtrusion({}, EXTRUDE_SETTINGS()), nullptr);
    std::unique_ptr<CQZ_MivoObject> square(Square(1, 1, 1));
    std::unique_ptr<CQZ_MivoObject> body(maker.MakeExtrusion({square.get()}, EXTRUDE_SETTINGS()));
    EXPECT_NE(body, nullptr);
    EXPECT_EQ(countFiles(), before);
}

}  // namespace
