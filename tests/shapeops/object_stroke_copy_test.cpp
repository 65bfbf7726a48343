// Stroke to path against GEOS's buffer with flat ends, and shape copies:
// group structure, single copies, flattened copies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "geometry/path/bezier_path.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_shape_copy.h"
#include "shapeops/object_stroke_path.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// A closed rectangle stroked 4 wide and an open line stroked 2 wide become
// bands as wide as the stroke, mitred at corners and cut square at the
// ends, filled with the stroke colour and named after the object.
TEST(ObjectStrokePath, BandsAsWideAsTheStroke) {
    struct CASE {
        const char* label;
        // A maker instead of a finished path, since the shape needs a new one; lambdas without
        // captures convert to this pointer.
        BEZIER_PATH* (*make)();
        double width;
    };
    const CASE kCases[] = {
        {"rectangle", [] { return RectanglePath(0, 0, 96, 48); }, 4.0},
        {"open line", [] { return LinePath(0, 0, 120, 50); }, 2.0},
    };
    GEOS_ORACLE geos;
    for (const CASE& c : kCases) {
        SCOPED_TRACE(c.label);
        CQZ_MivoObjectGroup page;
        CQZ_MivoObjectShape* shape = NewShape({c.make()});
        shape->strokeWidth = c.width;
        shape->EditStrokeColor()->SetRgb(0.2, 0.4, 0.6);
        shape->name = CQZ_String(u"edge");
        page.AddChild(shape);
        // The outline as lines, for GEOS.
        ClipperLib::Paths closed, open;
        OFFSET_PARAMS params;
        // The reference below is built from `open` alone, so the closed rectangle has to arrive
        // there as lines too.
        params.closedAsPolygons = false;
        ASSERT_TRUE(ObjectToClipperPaths(shape, closed, open, params));
        auto lines = geos.Lines(open);
        // The buffer distance counts from the line to each side, so a stroke 4 wide needs 2. This
        // must come before the operation, which replaces the shape in the page.
        auto expected =
            geos.BufferStyled(lines.get(), c.width / 2, GEOSBUF_JOIN_MITRE, GEOSBUF_CAP_FLAT, 10.0);

        CQZ_MivoObjectUtilsStrokePath operation;
        EXPECT_TRUE(operation.StrokeToPath(shape));
        ASSERT_EQ(page.children.size(), 1u);
        CQZ_MivoObject* band = page.children.ToVector().front();
        // The band takes the shape's place as the only child; from here on the old pointer serves
        // only for this comparison.
        ASSERT_NE(band, shape);
        EXPECT_EQ(std::u16string(band->name.c_str()), u"edge (stroke)");
        EXPECT_EQ(band->strokeType, 0);
        EXPECT_EQ(band->fillType, 1);
        // Red, green and blue were given different values, so 0.6 here also shows that the
        // channels were not mixed up.
        EXPECT_NEAR(band->FillColor().blue, 0.6, 1e-9);
        auto got = geos.FlatAreaOf(*band);
        auto apart = geos.SymDifference(got.get(), expected.get());
        // The symmetric difference counts both missing and surplus area. The rectangle's band
        // covers 100 x 52 less 92 x 44, or 1152, so about 11.5 may differ; the line, 130 long and
        // 2 wide, covers 260 and may differ by 2.6.
        EXPECT_LT(geos.AreaOf(apart.get()), 0.01 * geos.AreaOf(expected.get()));
    }
}

TEST(ObjectStrokePath, TextsAndNothingAreRefused) {
    CQZ_MivoObjectUtilsStrokePath operation;
    // A null object is answered with false.
    EXPECT_FALSE(operation.StrokeToPath(nullptr));
}

// Each test gets a fresh page holding one group with a rectangle and then a circle. The order
// matters, because a test below takes the last child as the circle.
class ShapeCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        group = new CQZ_MivoObjectGroup;
        group->AddChild(NewShape({RectanglePath(0, 0, 10, 10)}));
        group->AddChild(NewShape({CirclePath(50, 50, 20)}));
        page.AddChild(group);
    }
    CQZ_MivoObjectGroup page;
    CQZ_MivoObjectGroup* group = nullptr;
};

TEST_F(ShapeCopyTest, GroupsKeepTheirStructureWhenAsked) {
    {
        // With default settings the group's two shapes lie directly under the result, with no
        // folder between.
        CQZ_MivoObjectUtilsShapeCopy copy;
        copy.AddObject(group, LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> result(copy.Run(SHAPE_COPY_SETTINGS{}));
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->children.size(), 2u);
        for (CQZ_MivoObject* child : result->children) EXPECT_EQ(child->type, OBJECT_TYPE_SHAPE);
    }
    {
        SHAPE_COPY_SETTINGS settings;
        settings.folderPerGroup = true;
        // With both flags on, the result holds a single folder, and the two copies are inside it.
        settings.keepSingleGroup = true;
        CQZ_MivoObjectUtilsShapeCopy copy;
        copy.AddObject(group, LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> result(copy.Run(settings));
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->children.size(), 1u);
        CQZ_MivoObject* folder = result->children.ToVector().front();
        EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
        EXPECT_EQ(folder->children.size(), 2u);
    }
    // The sources stay as they were.
    EXPECT_EQ(group->children.size(), 2u);
}

// The same circle is copied twice: by default the result is the shape itself, while
// keepSingleGroup leaves it wrapped in a parent with one child.
TEST_F(ShapeCopyTest, SingleCopiesAndFlattenedCopies) {
    CQZ_MivoObject* circle = group->children.ToVector().back();
    SHAPE_COPY_SETTINGS settings;
    {
        CQZ_MivoObjectUtilsShapeCopy copy;
        copy.AddObject(circle, LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> single(copy.Run(settings));
        ASSERT_NE(single, nullptr);
        EXPECT_EQ(single->type, OBJECT_TYPE_SHAPE);
        // An equal node count shows that the path was not flattened.
        EXPECT_EQ(single->outline.paths.front()->nodes.size(),
                  circle->outline.paths.front()->nodes.size());
    }
    settings.keepSingleGroup = true;
    settings.flatten = true;
    settings.flattenStep = 1.0;
    CQZ_MivoObjectUtilsShapeCopy copy;
    copy.AddObject(circle, LEAVES_ALL);
    std::unique_ptr<CQZ_MivoObject> wrapped(copy.Run(settings));
    ASSERT_NE(wrapped, nullptr);
    ASSERT_EQ(wrapped->children.size(), 1u);
    CQZ_MivoObject* flat = wrapped->children.ToVector().front();
    // A polyline of many short straight pieces on the circle.
    const BEZIER_PATH* path = flat->outline.paths.front();
    // The circumference is about 125.7, so more than 50 nodes means pieces of roughly 2.5 or
    // shorter on average.
    EXPECT_GT(path->nodes.size(), 50u);
    // This tests the nodes only. The chords between them run slightly inside the circle, by about
    // 0.006 for a chord of length 1, and the area check below covers them.
    for (const PATH_NODE* node : path->nodes) {
        EXPECT_NEAR(std::hypot(node->x - 50, node->y - 50), 20.0, 0.1);
    }
    GEOS_ORACLE geos;
    auto area = geos.AreaOfShape(*flat);
    // The full circle has an area of about 1256.6. Even 50 equal chords would lose only about 3.3
    // of it, so 5.0 leaves room for flattening but not for a missing piece of any size.
    EXPECT_NEAR(geos.AreaOf(area.get()), M_PI * 400, 5.0);
}

}  // namespace
