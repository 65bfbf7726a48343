/*
 * Checks the 3x3 and 4x4 matrix operations against results worked out by hand. Points are row
 * vectors, so in a product the left matrix acts first. Multiplication is first tied to
 * hand-computed cells, and its results then serve as the reference for in-place multiplying, for
 * aliased outputs and for the inversion round trip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "geometry/math/matrix.h"

namespace {

// Treats the point as the row (x, y, 1), so row 2 of the matrix holds the translation. The third
// column is not read, which suits affine matrices only.
void Map(const MATRIX_3X3& m, double x, double y, double& ox, double& oy) {
    ox = x * m.m[0][0] + y * m.m[1][0] + m.m[2][0];
    oy = x * m.m[0][1] + y * m.m[1][1] + m.m[2][1];
}

TEST(Matrix3x3, TranslateAppliesAfterExistingTransform) {
    MATRIX_3X3 m = MATRIX_3X3::Identity();
    m.Translate(5, 7);
    EXPECT_EQ(m.m[2][0], 5);
    EXPECT_EQ(m.m[2][1], 7);

    MATRIX_3X3 scaled = MATRIX_3X3::Identity();
    scaled.Scale(2, 2);
    scaled.Translate(5, 7);
    // The offset stays (5, 7) because it is added after the scaling: (1, 1) becomes (2, 2), then
    // (7, 9). In the other order the offset would be doubled to (10, 14).
    EXPECT_EQ(scaled.m[2][0], 5);
    EXPECT_EQ(scaled.m[2][1], 7);
    double x, y;
    Map(scaled, 1, 1, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
}

TEST(Matrix3x3, RotateUsesRowVectors) {
    MATRIX_3X3 m = MATRIX_3X3::Identity();
    m.Rotate(90);
    double x, y;
    Map(m, 1, 0, x, y);
    EXPECT_NEAR(x, 0, 1e-15);
    EXPECT_NEAR(y, -1, 1e-15);
}

void ExpectSameMatrix(const MATRIX_3X3& actual, const MATRIX_3X3& expected) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Comparison is exact, with no tolerance. A mismatch prints row and column side by
            // side, so "21" means row 2, column 1, and the loop goes on to the other cells.
            EXPECT_EQ(actual.m[r][c], expected.m[r][c]) << r << c;
        }
    }
}

TEST(Matrix3x3, MultiplyComputesFromOldValues) {
    MATRIX_3X3 a{{{1, 2, 0}, {3, 4, 0}, {5, 6, 1}}};
    MATRIX_3X3 b{{{0, 1, 0}, {1, 0, 0}, {2, 3, 1}}};
    MATRIX_3X3 expected;
    MultiplyMatrices3x3(a, b, expected);
    EXPECT_EQ(expected.m[0][0], 2);
    EXPECT_EQ(expected.m[0][1], 1);
    EXPECT_EQ(expected.m[2][0], 6 + 2);
    EXPECT_EQ(expected.m[2][1], 5 + 3);
    a.Multiply(b);
    ExpectSameMatrix(a, expected);
}

// The output may be either input or both; each case must equal the product
// written to a separate matrix. Non-affine entries make every cell count.
TEST(Matrix3x3, MultiplyAllowsOutputToAliasInputs) {
    const MATRIX_3X3 a{{{1, 2, 3}, {4, 5, 6}, {7, 8, 10}}};
    const MATRIX_3X3 b{{{-2, 1, 0.5}, {3, -1, 2}, {0.25, 4, 1}}};
    MATRIX_3X3 ab, ba, aa;
    MultiplyMatrices3x3(a, b, ab);
    MultiplyMatrices3x3(b, a, ba);
    MultiplyMatrices3x3(a, a, aa);
    // -2 + 6 + 0.75 = 4.75 ties the reference product to a value that does not come from the
    // function under test.
    EXPECT_EQ(ab.m[0][0], 1 * -2 + 2 * 3 + 3 * 0.25);
    {
        SCOPED_TRACE("out is a");
        MATRIX_3X3 out = a;
        MultiplyMatrices3x3(out, b, out);
        // Had cell [0][0] been overwritten with 4.75 before the rest of row 0 was computed, cell
        // [0][1] would come out as 14.75 instead of 1 - 2 + 12 = 11.
        ExpectSameMatrix(out, ab);
    }
    {
        SCOPED_TRACE("out is b");
        MATRIX_3X3 out = a;
        MultiplyMatrices3x3(b, out, out);
        ExpectSameMatrix(out, ba);
    }
    {
        SCOPED_TRACE("out is a and b");
        MATRIX_3X3 out = a;
        MultiplyMatrices3x3(out, out, out);
        ExpectSameMatrix(out, aa);
    }
}

TEST(Matrix3x3, InvertThresholdAndRoundTrip) {
    MATRIX_3X3 small = MATRIX_3X3::Identity();
    small.Scale(0.2, 0.2);
    EXPECT_TRUE(InvertMatrix3x3(small));
    EXPECT_NEAR(small.m[0][0], 5, 1e-12);

    MATRIX_3X3 tiny = MATRIX_3X3::Identity();
    tiny.Scale(0.09, 0.09);
    const MATRIX_3X3 before = tiny;
    // A scale of 0.2 is inverted and 0.09 is refused, so the limit lies between them. On refusal
    // the matrix must keep its old contents byte for byte.
    EXPECT_FALSE(InvertMatrix3x3(tiny));
    EXPECT_EQ(0, std::memcmp(&before, &tiny, sizeof tiny));

    MATRIX_3X3 nan = MATRIX_3X3::Identity();
    nan.m[0][0] = std::nan("");
    // Comparisons with NaN are false, so a plain "too small" test would let this matrix through.
    EXPECT_FALSE(InvertMatrix3x3(nan));

    MATRIX_3X3 m = MATRIX_3X3::Identity();
    m.Rotate(30);
    m.Scale(2, 3);
    m.Translate(11, -4);
    MATRIX_3X3 inverse = m;
    ASSERT_TRUE(InvertMatrix3x3(inverse));
    MATRIX_3X3 product;
    MultiplyMatrices3x3(m, inverse, product);
    const MATRIX_3X3 identity = MATRIX_3X3::Identity();
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(product.m[r][c], identity.m[r][c], 1e-12) << r << c;
        }
    }
}

TEST(Matrix4x4, RotationOrderAndZeroAngles) {
    MATRIX_4X4 m{{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
    const MATRIX_4X4 before = m;
    RotateMatrix4x4(m, 0, 0, 0);
    EXPECT_EQ(0, std::memcmp(&before, &m, sizeof m));

    // x axis rotated 90 degrees about z maps (1,0,0) to (0,1,0) with Rz's sin
    // in the first row; rotating about x first leaves it alone.
    MATRIX_4X4 r = MATRIX_4X4::Identity();
    RotateMatrix4x4(r, 90, 0, 90);
    EXPECT_NEAR(r.m[0][0], 0, 1e-15);
    // With z first, the x axis would go to y and then on to z, leaving 0 here.
    EXPECT_NEAR(r.m[0][1], 1, 1e-15);
    // y axis: Rx turns it to z, which Rz leaves alone.
    EXPECT_NEAR(r.m[1][2], 1, 1e-15);
    EXPECT_NEAR(r.m[1][0], 0, 1e-15);
}

}  // namespace
