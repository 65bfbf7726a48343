// The Clipper weld and crop of the cut preparation: the cut path processor's
// own tests run with them installed, welded areas against GEOS's union, and
// the crop of closed outlines by area and open lines by lines.
#include <gtest/gtest.h>

#include "shapeops/clipper_cut_shape_operations.h"
#include "shapeops/clipper_outline.h"
#include "tests/shapeops/shapeops_test_support.h"

namespace {

// Every test of this program runs with the Clipper operations installed.
class CLIPPER_CUT_OPERATIONS_INSTALLED : public ::testing::Environment {
public:
    // GoogleTest runs SetUp before the first test and TearDown after the last, so the processor
    // tests included further down also run on these operations.
    void SetUp() override { InstallClipperCutShapeOperations(); }
    void TearDown() override { SetCutShapeOperations(nullptr); }
};

// Registered during static initialisation, before any test starts. GoogleTest takes ownership of
// the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kClipperCutOperations =
    ::testing::AddGlobalTestEnvironment(new CLIPPER_CUT_OPERATIONS_INSTALLED);

}  // namespace

#include "tests/cutter/paths/cut_path_processor_test.cpp"

namespace {

using shapeops_test::GEOS_ORACLE;

TEST(ClipperCutShapeOperations, WeldedAreasEqualGeosUnion) {
    const struct {
        const char* label;
        double ax, ay, ar, bx, by, br;
    } cases[] = {
        {"two circles side by side", 3, 3, 1, 4.5, 3, 1},
        {"a small circle half inside a big one", 3, 3, 2, 5, 3, 0.5},
        {"three in a row through the middle one", 2, 2, 1, 3.5, 2, 1},
    };
    // Without this check the areas could agree while another implementation did the welding.
    ASSERT_NE(dynamic_cast<CQZ_ClipperCutShapeOperations*>(GetCutShapeOperations()), nullptr);
    GEOS_ORACLE geos;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The corners are centre minus and plus radius: in the first case a spans x 2 to 4 and b
        // spans 3.5 to 5.5, so they overlap by 0.5.
        auto a = MakeShape(c.ax - c.ar, c.ay - c.ar, c.ax + c.ar, c.ay + c.ar, true);
        auto b = MakeShape(c.bx - c.br, c.by - c.br, c.bx + c.br, c.by + c.br, true);
        a->SetWeld(1);
        b->SetWeld(1);
        CUT_PATH_PROCESSOR processor;
        Process(processor, {a.get(), b.get()});
        CQZ_MivoObject* united = processor.GetCutObject(a.get(), CUT_OBJECT_NONE);
        ASSERT_NE(united, nullptr);
        // The weld must yield an object of its own, not the source handed back.
        ASSERT_NE(united, a.get());
        GEOS_ORACLE::Geometry wanted =
            geos.Union(geos.Area(AreaOf(*a)).get(), geos.Area(AreaOf(*b)).get());
        GEOS_ORACLE::Geometry got = geos.Area(AreaOf(*united));
        const double area = geos.AreaOf(wanted.get());
        // Equal areas alone would accept a union in the wrong place, so the symmetric difference
        // is bounded as well, at 0.5 % of the wanted area.
        EXPECT_NEAR(geos.AreaOf(got.get()), area, area * 2e-3);
        GEOS_ORACLE::Geometry apart = geos.SymDifference(got.get(), wanted.get());
        EXPECT_LT(geos.AreaOf(apart.get()), area * 5e-3);
    }
}

TEST(ClipperCutShapeOperations, CropKeepsClosedOutlinesByAreaAndOpenLinesByLines) {
    CQZ_ClipperCutShapeOperations operations;
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    // Reaches past the crop rectangle on two sides, so only 50 to 100 on each axis can remain.
    shape->outline.AddRectangle(BOX_2D{50, 50, 150, 150});
    auto* line = new BEZIER_PATH;
    // Sticks out at both ends and is never closed; the crop must shorten it to x 0 to 100 and
    // leave it open.
    line->MoveTo(-20, 20);
    line->LineTo(200, 20);
    shape->outline.AddPath(line);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->SetToolIndex(2);
    const CUT_RECT rect{0, 0, 100, 100};
    std::unique_ptr<CQZ_MivoObject> cropped =
        operations.CropToRect(shape.get(), rect, CUT_CROP_AREA);
    ASSERT_NE(cropped, nullptr);
    int closed = 0, open = 0;
    for (const BEZIER_PATH* path : cropped->GetOwnPathList()->paths) {
        (path->closed != 0 ? closed : open) += 1;
        for (const PATH_NODE* node : path->nodes) {
            EXPECT_GE(node->x, -1e-6);
            EXPECT_LE(node->x, 100 + 1e-6);
        }
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(open, 1);
    int tool = 0;
    cropped->GetToolIndex(tool);
    EXPECT_EQ(tool, 2);
    const BOX_2D box = cropped->GetBounds();
    // The line supplies the left edge 0 and y0 = 20, the rectangle y1 = 100; losing either one
    // would move the box.
    EXPECT_NEAR(box.x0, 0, 0.1);
    EXPECT_NEAR(box.y0, 20, 0.1);
    EXPECT_NEAR(box.x1, 100, 0.1);
    EXPECT_NEAR(box.y1, 100, 0.1);

    auto outside = MakeShape(5, 5, 6, 6, false);
    // A crop that leaves nothing returns null rather than an empty object.
    EXPECT_EQ(operations.CropToRect(outside.get(), rect, CUT_CROP_TILE), nullptr);
}

}  // namespace
