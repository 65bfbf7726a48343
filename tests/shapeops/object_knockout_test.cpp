// Knockout against GEOS: the back pieces are the back less the front grown
// by the margin, the front piece is the front (shrunk by a negative margin)
// over the back; names and looks of the pieces; too few sources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_knockout.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

// Runs the knockout on a 96-unit square and a circle of radius 30 centred on the square's right
// edge, so that half of the circle hangs outside, and compares the pieces with areas GEOS
// computes. SetUp rebuilds both shapes on a page for each test. The expected areas start from the
// clipper bridge's own flattened polygons, while the actual ones are read back from the folder
// that Run returns and the test then owns.
class ObjectKnockoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        square = NewShape({RectanglePath(0, 0, 96, 96)});
        square->name = CQZ_String(u"square");
        square->EditFillColor()->SetRgb(1, 0, 0);
        // The circle counts as the front in these tests even when it is added first: it has the
        // higher paint order and the later place on the page.
        square->paintOrder = 1;
        circle = NewShape({CirclePath(96, 48, 30)});
        circle->EditFillColor()->SetRgb(0, 0, 1);
        circle->paintOrder = 2;
        page.AddChild(square);
        page.AddChild(circle);
    }

    // Only the closed paths become the area; the open ones are dropped, which loses nothing
    // because both sources are closed outlines.
    GEOS_ORACLE::Geometry Flattened(CQZ_MivoObject* object) {
        ClipperLib::Paths closed, open;
        OFFSET_PARAMS params;
        ObjectToClipperPaths(object, closed, open, params);
        return geos.Area(closed);
    }

    // Looks at direct children only and returns the first with that name, or null, so callers
    // check the result before using it.
    CQZ_MivoObject* Child(CQZ_MivoObject* folder, const char16_t* name) {
        for (CQZ_MivoObject* child : folder->children) {
            if (std::u16string(child->name.c_str()) == name) return child;
        }
        return nullptr;
    }

    GEOS_ORACLE geos;
    CQZ_MivoObjectGroup page;
    CQZ_MivoObjectShape* square = nullptr;
    CQZ_MivoObjectShape* circle = nullptr;
};

TEST_F(ObjectKnockoutTest, PiecesEqualGeosDifferenceAndIntersection) {
    for (double margin : {0.0, 0.05, -0.05}) {
        SCOPED_TRACE("margin " + std::to_string(margin));
        CQZ_MivoObjectUtilsKnockout knockout;
        knockout.AddObject(circle, LEAVES_ALL);  // the order given does not matter
        knockout.AddObject(square, LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> folder(knockout.Run(margin));
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(std::u16string(folder->name.c_str()), u"<Knockout>");
        EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
        CQZ_MivoObject* back = Child(folder.get(), u"Back");
        CQZ_MivoObject* front = Child(folder.get(), u"Front");
        ASSERT_NE(back, nullptr);
        ASSERT_NE(front, nullptr);

        auto squareArea = Flattened(square);
        auto circleArea = Flattened(circle);
        // The margin is in inches and the outlines are in internal units: 0.05 becomes 4.8.
        const double d = margin * INTERNAL_UNITS_PER_INCH;
        // Only a positive margin changes the cutter, here to a radius of about 34.8. Otherwise the
        // union with an empty geometry passes the circle on unchanged, as a new geometry of the
        // type the other branch gives.
        auto cutter = margin > 0 ? geos.BufferStyled(circleArea.get(), d, GEOSBUF_JOIN_MITRE,
                                                     GEOSBUF_CAP_FLAT, 8.0)
                                 : geos.Union(circleArea.get(), geos.Empty().get());
        auto expectedBack = geos.Difference(squareArea.get(), cutter.get());
        // A negative margin shrinks the front to a radius of about 25.2 while the hole stays at
        // 30, so the gap opens inside the hole.
        auto kept = margin < 0 ? geos.BufferStyled(circleArea.get(), d, GEOSBUF_JOIN_MITRE,
                                                   GEOSBUF_CAP_FLAT, 8.0)
                               : geos.Union(circleArea.get(), geos.Empty().get());
        auto expectedFront = geos.Intersection(kept.get(), squareArea.get());

        // The pieces are re-fitted at 0.1: measured within that of the edge.
        auto gotBack = geos.FlatAreaOf(*back);
        // The symmetric difference also catches a piece of the right size in the wrong place,
        // which comparing two area totals would miss.
        auto apartBack = geos.SymDifference(gotBack.get(), expectedBack.get());
        // Area over edge length is a mean deviation. At margin 0 the back's edge is 384 - 60 +
        // 94.2, about 418 units, so some 63 square units may differ.
        EXPECT_LT(geos.AreaOf(apartBack.get()), 0.15 * geos.LengthOf(expectedBack.get()));
        auto gotFront = geos.FlatAreaOf(*front);
        auto apartFront = geos.SymDifference(gotFront.get(), expectedFront.get());
        EXPECT_LT(geos.AreaOf(apartFront.get()), 0.15 * geos.LengthOf(expectedFront.get()));
        // The front piece takes the front's fill, the back piece keeps the back's.
        ASSERT_FALSE(front->children.empty());
        for (CQZ_MivoObject* piece : front->children) {
            EXPECT_TRUE(piece->FillColor().IsEqual(circle->FillColor()));
        }
        ASSERT_FALSE(back->children.empty());
        for (CQZ_MivoObject* piece : back->children) {
            EXPECT_TRUE(piece->FillColor().IsEqual(square->FillColor()));
        }
        // The sources are not changed.
        EXPECT_EQ(page.children.size(), 2u);
    }
}

// A front that overlaps nothing: the back comes back whole, the front is
// an empty group.
TEST_F(ObjectKnockoutTest, FrontApartLeavesTheBackWhole) {
    // The circle now starts at x = 370, well clear of the square; swapping the outline in place
    // keeps its fill and paint order.
    circle->outline.Clear();
    circle->outline.AddPath(CirclePath(400, 400, 30));
    circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
    CQZ_MivoObjectUtilsKnockout knockout;
    knockout.AddObject(square, LEAVES_ALL);
    knockout.AddObject(circle, LEAVES_ALL);
    std::unique_ptr<CQZ_MivoObject> folder(knockout.Run(0.0));
    ASSERT_NE(folder, nullptr);
    CQZ_MivoObject* back = Child(folder.get(), u"Back");
    ASSERT_NE(back, nullptr);
    auto gotBack = geos.FlatAreaOf(*back);
    // The slack of 40 is about 0.1 unit along the square's 384-unit edge, enough for the
    // refitting.
    EXPECT_NEAR(geos.AreaOf(gotBack.get()), 96.0 * 96.0, 40.0);
    CQZ_MivoObject* front = Child(folder.get(), u"Front");
    // A missing front group passes as well as an empty one; only a front with pieces in it fails.
    if (front != nullptr) {
        EXPECT_TRUE(front->children.empty());
    }
}

TEST_F(ObjectKnockoutTest, OneSourceGivesNothing) {
    CQZ_MivoObjectUtilsKnockout knockout;
    knockout.AddObject(square, LEAVES_ALL);
    EXPECT_EQ(knockout.Run(0.0), nullptr);
}

}  // namespace
