// Where the job lands on the cutter: the origin by cut mode, axis mode and
// document orientation, and the copies grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "device/devices/device_origin.h"

namespace {

// A job lying off the corner of the mat, fractional on purpose.
const DEVICE_RECT kJob{10.7, 20.2, 110.4, 70.6};

// Mirrors x about 1000, as a cutter whose x runs the other way.
void MirrorX(double& x, double& /*y*/) {
    x = 1000 - x;
}

TEST(CutOriginTest, OriginModePicksTheCornerByAxisAndOrientation) {
    struct CASE {
        std::int32_t axis, orientation;
        DEVICE_POINT expected;
    };
    const CASE cases[] = {
        {0, 1, {-11, -20}},   // left, top
        {0, 0, {-11, -71}},   // left, bottom
        {1, 1, {-110, -20}},  // right, top
        {1, 0, {-11, -20}},   // left, top
        {2, 1, {-11, -71}},   // left, bottom
        {2, 2, {-110, -71}},  // right, bottom
        {3, 1, {-110, -70}},  // right, bottom, cut short rather than rounded
        {3, 0, {-110, -20}},  // right, top, rounded
        {4, 1, {-11, -20}},   // unknown axis: left, top
        {-1, 0, {-11, -20}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " orientation " << c.orientation);
        CUT_ORIGIN_REQUEST request;
        request.cutMode = CUT_MODE_ORIGIN;
        request.axisMode = c.axis;
        request.orientation = c.orientation;
        request.job = kJob;
        EXPECT_EQ(ComputeCutOrigin(request), c.expected);
    }
}

TEST(CutOriginTest, TruncationOnlyForAxisThreeInOrientationOne) {
    CUT_ORIGIN_REQUEST request;
    request.cutMode = CUT_MODE_ORIGIN;
    request.axisMode = 3;
    request.job = {0, 0, 10.7, 10.7};
    request.orientation = 1;
    EXPECT_EQ(ComputeCutOrigin(request), (DEVICE_POINT{-10, -10}));
    request.orientation = 0;
    EXPECT_EQ(ComputeCutOrigin(request), (DEVICE_POINT{-11, 0}));
}

TEST(CutOriginTest, OriginModeMirrorsTheCornerButNotAnUnknownAxis) {
    CUT_ORIGIN_REQUEST request;
    request.cutMode = CUT_MODE_ORIGIN;
    request.orientation = 1;
    request.job = kJob;
    request.mirror = MirrorX;
    request.axisMode = 0;
    EXPECT_EQ(ComputeCutOrigin(request), (DEVICE_POINT{-989, -20}));  // 1000 − 10.7
    request.axisMode = 7;
    EXPECT_EQ(ComputeCutOrigin(request), (DEVICE_POINT{-11, -20}));
    request.hasJob = false;
    request.axisMode = 0;
    EXPECT_EQ(ComputeCutOrigin(request), (DEVICE_POINT{-11, -20}));
}

TEST(CutOriginTest, CenterModePutsTheJobCentreOnTheOrigin) {
    CUT_ORIGIN_REQUEST request;
    request.cutMode = CUT_MODE_CENTER;
    request.axisMode = 0;
    request.orientation = 1;
    request.job = {100, 200, 300, 260};
    EXPECT_EQ(ComputeCutOrigin(request), (DEVICE_POINT{-200, -230}));
    // Mirrored, the width is still positive and the corner is the mirrored one.
    request.mirror = MirrorX;
    EXPECT_EQ(ComputeCutOrigin(request), (DEVICE_POINT{-900 - 100, -230}));
}

TEST(CutOriginTest, WysiwygLeavesTheJobWhereItLies) {
    for (std::int32_t axis = 0; axis < 5; ++axis) {
        SCOPED_TRACE(axis);
        CUT_ORIGIN_REQUEST request;
        request.cutMode = CUT_MODE_WYSIWYG;
        request.axisMode = axis;
        request.job = kJob;
        request.mirror = MirrorX;
        EXPECT_EQ(ComputeCutOrigin(request), (DEVICE_POINT{}));
    }
}

TEST(CutOriginTest, HugeCoordinatesStayInTheDeviceRange) {
    CUT_ORIGIN_REQUEST request;
    request.cutMode = CUT_MODE_ORIGIN;
    request.orientation = 1;  // left, top: the origin negates the lowest value
    request.job = {1e12, -1e12, 1e12, 1e12};
    const DEVICE_POINT origin = ComputeCutOrigin(request);
    EXPECT_EQ(origin.x, -std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(origin.y, std::numeric_limits<std::int32_t>::max());
}

TEST(CopiesLayoutTest, GridOfThreeByTwoStepsByTheJobAndSpacing) {
    // Spacing across pads the step along y, spacing down the step along x.
    const COPIES_LAYOUT layout = LayoutCopies(true, 3, 2, 40.0, 25.0, {10, 20, 110.9, 70}, MirrorX);
    EXPECT_EQ(layout.across, 3);
    EXPECT_EQ(layout.down, 2);
    EXPECT_EQ(layout.step, (DEVICE_POINT{125, 90}));  // 100.9 + 25 truncated; 50 + 40
}

TEST(CopiesLayoutTest, CopiesOffKeepOneCopyWhateverTheCounts) {
    const COPIES_LAYOUT layout = LayoutCopies(false, 3, 2, 40.0, 25.0, kJob, MirrorX);
    EXPECT_EQ(layout.across, 1);
    EXPECT_EQ(layout.down, 1);
    EXPECT_EQ(layout.step, (DEVICE_POINT{}));
}

}  // namespace

// Rounding to device units rounds halves away from zero, as std::round does,
// and keeps to the device range: on halves of either sign, on the values just
// either side of them, where doubles hold no fraction any more, and on values
// that are not numbers or lie beyond the range.
TEST(DeviceUnitRoundingTest, RoundsAsTheLibraryRoundAndKeepsToTheRange) {
    const auto reference = [](double v) -> std::int32_t {
        constexpr double limit = std::numeric_limits<std::int32_t>::max();
        if (std::isnan(v)) return 0;
        const double r = std::round(v);
        if (r <= -limit) return -static_cast<std::int32_t>(limit);
        if (r >= limit) return static_cast<std::int32_t>(limit);
        return static_cast<std::int32_t>(r);
    };
    std::vector<double> values{0.0,
                               -0.0,
                               0.5,
                               -0.5,
                               1.5,
                               -1.5,
                               2.5,
                               -2.5,
                               0.49999999999999994,
                               -0.49999999999999994,
                               4503599627370495.5,
                               -4503599627370495.5,
                               4503599627370496.0,
                               9007199254740993.0,
                               2147483646.5,
                               2147483647.5,
                               -2147483647.5,
                               1e300,
                               -1e300,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::denorm_min()};
    for (int k = -40; k <= 40; ++k) {
        const double half = k + 0.5;
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1e9 * k));
    }
    std::mt19937 random(3);
    std::uniform_real_distribution<double> anywhere(-5e6, 5e6);
    for (int i = 0; i < 20000; ++i) values.push_back(anywhere(random));
    for (const double v : values) {
        EXPECT_EQ(RoundDeviceUnit(v), reference(v)) << v;
    }
}
