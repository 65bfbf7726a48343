// Lattices of a 10-inch square: bars cut by the square's edges, the
// inverse strips, a rotated grid that still covers the square, and
// settings that would divide by zero or never end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/kinds/shape.h"
#include "shapeops/lattice.h"
#include "shapeops/shape_operation_services.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

constexpr double kSquareInch = 96.0 * 96.0;

class LatticeTest : public ::testing::Test {
protected:
    LATTICE_SETTINGS Bars(LATTICE_DIRECTION_FLAGS directions, double rotation, bool inverse) {
        LATTICE_SETTINGS settings;
        settings.width = 1.0;
        settings.gap = 1.0;
        settings.angle = 0.0;
        settings.rotation = rotation;
        settings.inverse = inverse ? 1 : 0;
        settings.directions = directions;
        return settings;
    }
    double AreaOf(const LATTICE_SETTINGS& settings) {
        std::unique_ptr<CQZ_MivoObjectShape> lattice(BuildLatticeObject(settings, square.get()));
        if (lattice == nullptr) return -1.0;
        EXPECT_EQ(lattice->owner, square.get());
        auto area = geos.FlatAreaOf(*lattice);
        return geos.AreaOf(area.get()) / kSquareInch;
    }

    GEOS_ORACLE geos;
    std::unique_ptr<CQZ_MivoObjectShape> square{NewShape({RectanglePath(0, 0, 960, 960)})};
};

// Six bars spanning 11 inches, centred: half a bar at each edge, so five
// bars' worth (50 square inches) of bars; inverted, the five strips between.
TEST_F(LatticeTest, BarsAndStripsOfTheSquare) {
    EXPECT_NEAR(AreaOf(Bars(LATTICE_HORIZONTAL, 0.0, false)), 50.0, 0.1);
    EXPECT_NEAR(AreaOf(Bars(LATTICE_HORIZONTAL, 0.0, true)), 50.0, 0.1);
    EXPECT_NEAR(AreaOf(Bars(LATTICE_VERTICAL, 0.0, false)), 50.0, 0.1);
    std::unique_ptr<CQZ_MivoObjectShape> bars(
        BuildLatticeBars(Bars(LATTICE_HORIZONTAL, 0.0, false), 0, 0, 10, 10, false));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->outline.paths.size(), 6u);
}

// Both directions: bars cover three quarters of each pitch square; rotated
// by 45 degrees the widened grid still covers the whole square.
TEST_F(LatticeTest, GridsCoverTheSquare) {
    EXPECT_NEAR(AreaOf(Bars(LATTICE_HORIZONTAL | LATTICE_VERTICAL, 0.0, false)), 75.0, 1.0);
    EXPECT_NEAR(AreaOf(Bars(LATTICE_HORIZONTAL | LATTICE_VERTICAL, 45.0, false)), 75.0, 2.5);
    EXPECT_NEAR(AreaOf(Bars(LATTICE_HORIZONTAL | LATTICE_VERTICAL, 45.0, true)), 25.0, 2.5);
}

TEST_F(LatticeTest, NoDirectionOrHostileSettingsBuildNothing) {
    EXPECT_EQ(AreaOf(Bars(LATTICE_DIRECTION_NONE, 0.0, false)), -1.0);
    struct CASE {
        const char* label;
        double width, gap, rotation;
    };
    const CASE kCases[] = {
        {"width and gap 0", 0.0, 0.0, 0.0},   {"negative width", -1.0, 2.0, 0.0},
        {"width plus gap 0", 1.0, -1.0, 0.0}, {"a pitch of a billionth", 1e-9, 0.0, 0.0},
        {"not a number", NAN, 1.0, 0.0},      {"infinite rotation", 1.0, 1.0, INFINITY},
    };
    CQZ_ShapeAttachmentBuilder builder;
    for (const CASE& c : kCases) {
        SCOPED_TRACE(c.label);
        LATTICE_SETTINGS settings = Bars(LATTICE_HORIZONTAL | LATTICE_VERTICAL, c.rotation, false);
        settings.width = c.width;
        settings.gap = c.gap;
        EXPECT_EQ(builder.BuildLattice(settings, square.get()), nullptr);
    }
    // Bars far finer than the object: more than the cap, nothing built.
    std::unique_ptr<CQZ_MivoObjectShape> huge(NewShape({RectanglePath(0, 0, 96e4, 96e4)}));
    LATTICE_SETTINGS fine = Bars(LATTICE_HORIZONTAL, 0.0, false);
    fine.width = 0.001;
    fine.gap = 0.0;
    EXPECT_EQ(builder.BuildLattice(fine, huge.get()), nullptr);
}

}  // namespace
