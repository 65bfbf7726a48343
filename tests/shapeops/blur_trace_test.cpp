// Blur and trace: silhouettes drawn, blurred and traced back into one soft
// outline over the sources, measured against GEOS.
#include <gtest/gtest.h>

#include <memory>

#include "geometry/path/path_list.h"
#include "model/document/root.h"
#include "model/group/group_folder.h"
#include "model/kinds/picture.h"
#include "model/kinds/shape.h"
#include "shapeops/blur_trace.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

class BlurTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        layer = new CQZ_MivoObjectGroupFolder;
        root.AddChild(layer);
    }
    CQZ_MivoObjectShape* AddSquare(double x, double y, double side) {
        CQZ_MivoObjectShape* shape = NewShape({RectanglePath(x, y, x + side, y + side)});
        layer->AddChild(shape);
        return shape;
    }
    CQZ_MivoObjectRoot root;
    CQZ_MivoObjectGroupFolder* layer = nullptr;
    GEOS_ORACLE geos;
};

}  // namespace

TEST_F(BlurTraceTest, ASquareGivesOneRoundedOutlineOverIt) {
    CQZ_MivoObjectShape* square = AddSquare(200, 300, 100);
    {
        CQZ_MivoObjectUtilsBlurTrace operation;
        operation.AddObject(square, LEAVES_ALL);
        std::unique_ptr<CQZ_Image> image = operation.RenderBlurredSilhouettes();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 200u);
        EXPECT_EQ(image->height, 200u);
        EXPECT_EQ(operation.originX, 150);
        EXPECT_EQ(operation.originY, 250);
        // White in the margin's corner, black in the middle, grey at the
        // square's edge where the blur spread it.
        EXPECT_EQ(image->pixels[0], 255);
        EXPECT_EQ(image->pixels[100 * 200 + 100], 0);
        const int edge = image->pixels[100 * 200 + 50];
        EXPECT_GT(edge, 10);
        EXPECT_LT(edge, 245);
    }
    CQZ_MivoObjectUtilsBlurTrace operation;
    operation.AddObject(square, LEAVES_ALL);
    std::unique_ptr<CQZ_MivoObject> traced(operation.Run());
    ASSERT_NE(traced, nullptr);
    EXPECT_EQ(traced->parent, nullptr);
    ASSERT_EQ(traced->outline.paths.size(), 1u);

    auto squareArea = geos.FlatAreaOf(*square);
    auto tracedArea = geos.FlatAreaOf(*traced);
    // It covers the square...
    EXPECT_LT(geos.AreaOf(geos.Difference(squareArea.get(), tracedArea.get()).get()), 1e-6);
    // ...lies over it, a little larger...
    const BOX_2D& box = traced->outline.bounds;
    for (double grown : {200 - box.x0, 300 - box.y0, box.x1 - 300, box.y1 - 400}) {
        EXPECT_GT(grown, 0.5);
        EXPECT_LT(grown, 6.0);
    }
    // ...and its corners are rounded: the corner of its box stays outside.
    const double area = geos.AreaOf(tracedArea.get());
    const double boxArea = (box.x1 - box.x0) * (box.y1 - box.y0);
    EXPECT_LT(area, boxArea - 20.0);
    EXPECT_FALSE(traced->outline.paths[0]->ContainsPointPolygon(box.x0 + 1, box.y0 + 1));
    EXPECT_TRUE(traced->outline.paths[0]->ContainsPointPolygon(250, 350));
}

TEST_F(BlurTraceTest, TwoSeparateObjectsGiveOneObjectOfBothOutlines) {
    CQZ_MivoObjectShape* first = AddSquare(0, 0, 60);
    CQZ_MivoObjectShape* second = AddSquare(200, 40, 60);
    CQZ_MivoObjectUtilsBlurTrace operation;
    operation.AddObject(first, LEAVES_ALL);
    operation.AddObject(second, LEAVES_ALL);
    std::unique_ptr<CQZ_MivoObject> traced(operation.Run());
    ASSERT_NE(traced, nullptr);
    ASSERT_EQ(traced->outline.paths.size(), 2u);
    auto both = geos.Union(geos.FlatAreaOf(*first).get(), geos.FlatAreaOf(*second).get());
    auto tracedArea = geos.FlatAreaOf(*traced);
    EXPECT_LT(geos.AreaOf(geos.Difference(both.get(), tracedArea.get()).get()), 1e-6);
    // Each outline is near its own square.
    EXPECT_LT(traced->outline.bounds.x0, 0.0);
    EXPECT_GT(traced->outline.bounds.x1, 260.0);
    EXPECT_LT(traced->outline.bounds.x1, 266.0);
}

TEST_F(BlurTraceTest, NothingToTraceGivesNone) {
    CQZ_MivoObjectUtilsBlurTrace operation;
    EXPECT_EQ(operation.RenderBlurredSilhouettes(), nullptr);
    EXPECT_EQ(operation.Run(), nullptr);
    // An outline too large for a bitmap of one pixel a unit.
    CQZ_MivoObjectShape* huge = AddSquare(0, 0, 1e6);
    operation.AddObject(huge, LEAVES_ALL);
    EXPECT_EQ(operation.Run(), nullptr);
}
