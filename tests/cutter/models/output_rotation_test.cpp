// The output rotation the cut screen sets and the registration correction
// the mark readers fill.
#include <gtest/gtest.h>

#include "cutter/models/output_rotation.h"
#include "cutter/regmarks/regmark_calibration.h"

namespace {

struct OutputStateGuard {
    ~OutputStateGuard() {
        SetOutputRotation(0, 0, 0);
        ResetRegistrationCorrection();
    }
};

// Multiplies a row vector by the matrix, so the shift is read from the third row. With a column
// vector the turn would go the other way.
void ApplyOutputMatrix(const MATRIX_3X3& m, double x, double y, double& outX, double& outY) {
    outX = x * m.m[0][0] + y * m.m[1][0] + m.m[2][0];
    outY = x * m.m[0][1] + y * m.m[1][1] + m.m[2][1];
}

}  // namespace

TEST(OutputRotation, TurnsAboutTheCentreOfTheArea) {
    OutputStateGuard guard;
    EXPECT_EQ(SetOutputRotation(90, 10, 20), 0.0);
    const OUTPUT_ROTATION& rotation = GetOutputRotation();
    EXPECT_EQ(rotation.angle, 90);
    EXPECT_EQ(rotation.pageWidth, 10);
    EXPECT_EQ(rotation.pageHeight, 20);
    // The area is 10 by 20 inches at 96 units per inch, so its centre is (5 * 96, 10 * 96) = (480,
    // 960). For the last row (dx, dy) is (-480, -960), which becomes (-960, 480) and lands on
    // (-480, 1440).
    const struct {
        double x, y, outX, outY;
    } cases[] = {
        {480, 960, 480, 960},  // the centre stays
        // Row vectors by (cos, -sin; sin, cos): (dx, dy) becomes (dy, -dx).
        {480 + 100, 960, 480, 960 - 100},
        {0, 0, 480 - 960, 960 + 480},
    };
    for (const auto& c : cases) {
        double x = 0, y = 0;
        ApplyOutputMatrix(rotation.matrix, c.x, c.y, x, y);
        EXPECT_NEAR(x, c.outX, 1e-9) << c.x << ", " << c.y;
        EXPECT_NEAR(y, c.outY, 1e-9) << c.x << ", " << c.y;
    }
}

TEST(OutputRotation, AngleZeroIsTheIdentity) {
    OutputStateGuard guard;
    // Starting from a turn of 180 degrees, the identity below has to be written by the second call
    // and cannot be what was there at start.
    SetOutputRotation(180, 12, 12);
    EXPECT_EQ(SetOutputRotation(0, 12, 24), 1.0);
    const OUTPUT_ROTATION& rotation = GetOutputRotation();
    EXPECT_EQ(rotation.angle, 0);
    EXPECT_EQ(rotation.pageHeight, 24);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) EXPECT_EQ(rotation.matrix.m[r][c], r == c ? 1.0 : 0.0);
    }
}

TEST(RegistrationCorrection, ResetLeavesNoCorrection) {
    OutputStateGuard guard;
    // Being a reference, c shows what the reset does to the shared correction; a copy would keep
    // the values set here.
    REGISTRATION_CORRECTION& c = GetRegistrationCorrection();
    c.scaleX = 1.01;
    c.scaleY = 0.98;
    c.centreX = c.centreY = c.angle = c.offsetX = c.offsetY = 3;
    c.marks[3][3] = c.marks[0][0] = 7;
    EXPECT_EQ(ResetRegistrationCorrection(), 0.0);
    EXPECT_EQ(c.scaleX, 1.0);
    EXPECT_EQ(c.scaleY, 1.0);
    for (double value : {c.centreX, c.centreY, c.angle, c.offsetX, c.offsetY}) {
        EXPECT_EQ(value, 0.0);
    }
    for (const auto& mark : c.marks) {
        for (double value : mark) EXPECT_EQ(value, 0.0);
    }
}
