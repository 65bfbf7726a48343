// The offset operation against GEOS's buffer: squares, circles, stars and
// open lines grown and shrunk with each join; the cached union, the
// per-object preview and its commit; a shadowed object's offset outline.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "model/object/style_types.h"
#include "model/services/model_services.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_offset.h"
#include "shapeops/shape_operation_services.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

BEZIER_PATH* StarPath(double cx, double cy, double outer, double inner, int points) {
    auto* path = new BEZIER_PATH;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = M_PI * i / points - M_PI / 2;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0) {
            path->MoveTo(cx + r * std::cos(a), cy + r * std::sin(a));
        } else {
            path->LineTo(cx + r * std::cos(a), cy + r * std::sin(a));
        }
    }
    path->Close();
    return path;
}

BEZIER_PATH* ZigzagPath() {
    auto* path = new BEZIER_PATH;
    path->MoveTo(0, 0);
    path->LineTo(60, 40);
    path->LineTo(120, 0);
    path->LineTo(180, 50);
    return path;
}

// The area between mitred and squared joins: at each corner the offset
// goes round, the mitre tip beyond distance d from the corner.
double SquareCornerCuts(const ClipperLib::Path& polygon, double d) {
    double signedArea = ClipperLib::Area(polygon);
    double cut = 0.0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& a = polygon[(i + n - 1) % n];
        const auto& b = polygon[i];
        const auto& c = polygon[(i + 1) % n];
        const double ux = double(b.X - a.X), uy = double(b.Y - a.Y);
        const double vx = double(c.X - b.X), vy = double(c.Y - b.Y);
        const double turn = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        // A corner the offset goes round: convex for growth, reflex for an inset.
        const bool convex = (turn > 0) == (signedArea > 0);
        if (convex != (d > 0) || std::fabs(turn) < 1e-9) continue;
        const double theta = std::fabs(turn);
        const double h = std::fabs(d) / std::cos(theta / 2) - std::fabs(d);
        cut += h * h / std::tan(theta / 2);
    }
    return cut;
}

struct OFFSET_CASE {
    const char* label;
    BEZIER_PATH* (*make)();
};

const OFFSET_CASE kOffsetShapes[] = {
    {"square", [] { return RectanglePath(0, 0, 96, 96); }},
    {"circle", [] { return CirclePath(50, 50, 48); }},
    {"star", [] { return StarPath(100, 100, 80, 35, 5); }},
    {"open zigzag", ZigzagPath},
};

class ObjectOffsetTest : public ::testing::Test {
protected:
    // The bridge's own flattened polygons of the shape, as GEOS reads them.
    void Prepared(CQZ_MivoObject* shape, ClipperLib::Paths& closed, ClipperLib::Paths& open) {
        OFFSET_PARAMS params;
        std::vector<std::uint32_t> z, z2;
        ASSERT_TRUE(UniteSourcesForOffset({shape}, params, closed, open, z, z2));
    }

    GEOS_ORACLE geos;
};

// Every shape with every join, outwards and (closed ones) inwards: the
// area equals GEOS's buffer of the same polygons; squared corners are the
// mitred ones cut at the distance.
TEST_F(ObjectOffsetTest, AreasEqualTheBufferForEveryJoin) {
    struct JOIN {
        int join;
        int geosJoin;
    };
    const JOIN kJoins[] = {{OFFSET_JOIN_MITER, GEOSBUF_JOIN_MITRE},
                           {OFFSET_JOIN_ROUND, GEOSBUF_JOIN_ROUND},
                           {OFFSET_JOIN_SQUARE, GEOSBUF_JOIN_MITRE}};
    for (const OFFSET_CASE& shapeCase : kOffsetShapes) {
        for (const JOIN& join : kJoins) {
            for (double distance : {9.6, -9.6}) {
                SCOPED_TRACE(std::string(shapeCase.label) + " join " + std::to_string(join.join) +
                             " distance " + std::to_string(distance));
                std::unique_ptr<CQZ_MivoObjectShape> shape(NewShape({shapeCase.make()}));
                ClipperLib::Paths closed, open;
                Prepared(shape.get(), closed, open);
                if (closed.empty() && (distance < 0 || join.join == OFFSET_JOIN_SQUARE)) continue;
                auto source = closed.empty() ? geos.Lines(open) : geos.Area(closed);
                auto expected =
                    geos.BufferStyled(source.get(), distance, join.geosJoin, GEOSBUF_CAP_FLAT, 8.0);
                double expectedArea = geos.AreaOf(expected.get());
                if (join.join == OFFSET_JOIN_SQUARE) {
                    double cuts = 0.0;
                    for (const auto& polygon : closed) {
                        cuts += SquareCornerCuts(polygon, distance * kClipperBridgeScale);
                    }
                    // A grown outline loses the tips, an inset keeps them.
                    expectedArea -=
                        std::copysign(cuts, distance) / (kClipperBridgeScale * kClipperBridgeScale);
                }

                CQZ_MivoObjectUtilsOffset offset;
                offset.AddObject(shape.get(), LEAVES_ALL);
                OFFSET_SETTINGS settings;
                settings.joinType = join.join;
                settings.distance = distance;
                settings.refitResult = 0;
                std::unique_ptr<CQZ_MivoObjectShape> result(offset.OffsetPaths(settings));
                ASSERT_NE(result, nullptr);
                auto got = geos.AreaOfShape(*result);
                double perimeter = geos.LengthOf(expected.get());
                EXPECT_NEAR(geos.AreaOf(got.get()), expectedArea, 0.02 * perimeter);
                if (join.join != OFFSET_JOIN_SQUARE) {
                    auto apart = geos.SymDifference(got.get(), expected.get());
                    EXPECT_LT(geos.AreaOf(apart.get()), 0.02 * perimeter);
                }
            }
        }
    }
}

// A 1-inch square grown by a tenth: a 1.2-inch square with sharp corners;
// round corners are arcs of that radius; an inset past half the width
// leaves nothing.
TEST_F(ObjectOffsetTest, SquareCornersAndASwallowingInset) {
    std::unique_ptr<CQZ_MivoObjectShape> square(NewShape({RectanglePath(0, 0, 96, 96)}));
    CQZ_MivoObjectUtilsOffset offset;
    offset.AddObject(square.get(), LEAVES_ALL);
    OFFSET_SETTINGS settings;
    settings.distance = 9.6;
    settings.refitResult = 0;
    std::unique_ptr<CQZ_MivoObjectShape> mitred(offset.OffsetPaths(settings));
    ASSERT_NE(mitred, nullptr);
    const BOX_2D box = mitred->GetBounds();
    EXPECT_NEAR(box.x0, -9.6, 0.02);
    EXPECT_NEAR(box.y1, 105.6, 0.02);
    auto area = geos.AreaOfShape(*mitred);
    EXPECT_NEAR(geos.AreaOf(area.get()), 115.2 * 115.2, 1.0);
    // The fill of a finished offset: grey, with a stroke of the same grey.
    EXPECT_EQ(mitred->fillType, 1);
    EXPECT_EQ(mitred->strokeType, 1);

    settings.joinType = OFFSET_JOIN_ROUND;
    std::unique_ptr<CQZ_MivoObjectShape> rounded(offset.OffsetPaths(settings));
    area = geos.AreaOfShape(*rounded);
    EXPECT_NEAR(geos.AreaOf(area.get()), 96 * 96 + 4 * 96 * 9.6 + M_PI * 9.6 * 9.6, 1.0);

    settings.distance = -49;
    EXPECT_EQ(offset.OffsetPaths(settings), nullptr);
}

// Two overlapping squares: one outline around both together, and one each
// in the preview; the cache serves a second distance without a new source.
TEST_F(ObjectOffsetTest, UnionTogetherAndEachAloneInThePreview) {
    CQZ_MivoObjectGroup page;
    page.AddChild(NewShape({RectanglePath(0, 0, 96, 96)}));
    page.AddChild(NewShape({RectanglePath(48, 48, 144, 144)}));
    CQZ_MivoObjectUtilsOffset offset;
    for (CQZ_MivoObject* child : page.children.ToVector()) offset.AddObject(child, LEAVES_ALL);
    OFFSET_SETTINGS settings;
    settings.refitResult = 0;
    for (double distance : {4.8, 9.6}) {
        settings.distance = distance;
        std::unique_ptr<CQZ_MivoObjectShape> together(offset.OffsetPaths(settings));
        ASSERT_NE(together, nullptr);
        EXPECT_EQ(together->outline.paths.size(), 1u);
        EXPECT_NEAR(together->GetBounds().x1, 144 + distance, 0.02);
        EXPECT_FALSE(offset.sourcesChanged);
    }
    ASSERT_TRUE(offset.PreviewOffsets(settings));
    ASSERT_EQ(offset.previewEntries.size(), 2u);
    for (auto& [list, entry] : offset.previewEntries) {
        ASSERT_NE(entry->result, nullptr);
        EXPECT_EQ(entry->result->outline.paths.size(), 1u);
        EXPECT_EQ(entry->result->fillType, 0);
    }
}

// The commit writes each result into its object; an object the inset
// swallowed is deleted.
TEST_F(ObjectOffsetTest, CommitReplacesOutlinesAndDropsSwallowedObjects) {
    CQZ_MivoObjectGroup page;
    auto* big = NewShape({RectanglePath(0, 0, 96, 96)});
    auto* small = NewShape({RectanglePath(200, 0, 210, 10)});
    page.AddChild(big);
    page.AddChild(small);
    CQZ_MivoObjectUtilsOffset offset;
    offset.AddObject(big, LEAVES_ALL);
    offset.AddObject(small, LEAVES_ALL);
    OFFSET_SETTINGS settings;
    settings.distance = -9.6;
    settings.refitResult = 0;
    ASSERT_TRUE(offset.PreviewOffsets(settings));
    EXPECT_EQ(offset.CommitPreview(), 2);
    // A second commit has nothing left to write (the swallowed square is gone).
    EXPECT_EQ(offset.CommitPreview(), 0);
    ASSERT_EQ(page.children.size(), 1u);
    EXPECT_EQ(page.children.ToVector().front(), big);
    const BOX_2D box = big->GetBounds();
    EXPECT_NEAR(box.x0, 9.6, 0.02);
    EXPECT_NEAR(box.x1, 86.4, 0.02);
}

// Locked and hidden objects stay out when asked; images never take part
// without the raster method.
TEST_F(ObjectOffsetTest, SkippedObjectsGiveNothing) {
    CQZ_MivoObjectGroup group;
    auto* locked = NewShape({RectanglePath(0, 0, 96, 96)});
    locked->locked = true;
    group.AddChild(locked);
    CQZ_MivoObjectUtilsOffset offset;
    offset.AddObject(&group, LEAVES_ALL);
    OFFSET_SETTINGS settings;
    settings.distance = 9.6;
    settings.skipLocked = 1;
    EXPECT_EQ(offset.OffsetPaths(settings), nullptr);
    offset.sourcesChanged = true;
    settings.skipLocked = 0;
    std::unique_ptr<CQZ_MivoObjectShape> grown(offset.OffsetPaths(settings));
    EXPECT_NE(grown, nullptr);
}

// A shadowed star builds its shadow outline through the installed service:
// the star grown by the shadow size with round corners.
TEST_F(ObjectOffsetTest, ShadowedStarGetsItsOffsetOutline) {
    const MODEL_SERVICES saved = ModelServices();
    InstallShapeOperationServices();
    std::unique_ptr<CQZ_MivoObjectShape> star(NewShape({StarPath(100, 100, 80, 35, 5)}));
    // The star's own polygons, before its shadow stands in for its outline.
    ClipperLib::Paths closed, open;
    Prepared(star.get(), closed, open);
    star->SetShadowType(SHADOW_ROUNDED, false);
    star->SetShadowSize(0.1);
    star->SetStyle(STYLE_SHADOW, true);
    star->EditRare().styleObject.reset();
    star->BuildOffsetOutline();
    ASSERT_NE(star->Rare().styleObject, nullptr);
    auto source = geos.Area(closed);
    auto expected =
        geos.BufferStyled(source.get(), 9.6, GEOSBUF_JOIN_ROUND, GEOSBUF_CAP_ROUND, 8.0);
    auto got = geos.FlatAreaOf(*star->Rare().styleObject);
    auto apart = geos.SymDifference(got.get(), expected.get());
    EXPECT_LT(geos.AreaOf(apart.get()), 0.15 * geos.LengthOf(expected.get()));
    InstallModelServices(saved);
}

}  // namespace
