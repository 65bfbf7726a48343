/*
 * Computes the shift that places a job on the cutter and the step between its copies. Corners are
 * picked from the job rectangle, mirrored as doubles, and only then turned into device units.
 * Every conversion passes through ClampToDevice, which makes the results safe to negate.
 */
#include "device/devices/device_origin.h"

#include <cmath>
#include <limits>

namespace {

// A symmetric range, so that the origin may negate any result.
std::int32_t ClampToDevice(double value) {
    constexpr std::int32_t limit = std::numeric_limits<std::int32_t>::max();
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= -limit) return -limit;
    if (value >= limit) return limit;
    return static_cast<std::int32_t>(value);
}

std::int32_t TruncateDeviceUnit(double value) {
    return ClampToDevice(std::trunc(value));
}

void Mirror(const DEVICE_MIRROR& mirror, double& x, double& y) {
    // Calling an empty std::function throws, so no mirroring has to be tested for.
    if (mirror) mirror(x, y);
}

}  // namespace

std::int32_t RoundDeviceUnit(double value) {
    // Every point of a cut is rounded: below 2^52 the whole part and the
    // fraction are exact, which rounds halves away from zero as std::round
    // does without a library call, and without a branch on the fraction
    // (random along a path). Larger values, and NaN, take std::round.
    constexpr double kExactWholes = 4503599627370496.0;
    // Written as a negated test so that NaN takes this branch too.
    if (!(std::fabs(value) < kExactWholes)) return ClampToDevice(std::round(value));
    // The cast cuts toward zero, so the fraction has the sign of the value: 2.5 splits into 2 and
    // 0.5 and gives 3, -2.5 splits into -2 and -0.5 and gives -3.
    const double whole = static_cast<double>(static_cast<std::int64_t>(value));
    const double fraction = value - whole;
    return ClampToDevice(whole + static_cast<double>(fraction >= 0.5) -
                         static_cast<double>(fraction <= -0.5));
}

// Every orientation other than 1 counts as not portrait and moves the choice to a neighbouring
// corner. On false, x and y are left untouched.
bool PickOriginCorner(std::int32_t axisMode, std::int32_t orientation, const DEVICE_RECT& job,
                      double& x, double& y) {
    const bool portrait = orientation == 1;
    switch (axisMode) {
    case 0:
        x = job.left;
        y = portrait ? job.top : job.bottom;
        return true;
    case 1:
        x = portrait ? job.right : job.left;
        y = job.top;
        return true;
    case 2:
        x = portrait ? job.left : job.right;
        y = job.bottom;
        return true;
    case 3:
        x = job.right;
        y = portrait ? job.bottom : job.top;
        return true;
    default: return false;
    }
}

DEVICE_POINT ComputeCutOrigin(const CUT_ORIGIN_REQUEST& request) {
    const DEVICE_RECT& job = request.job;
    // The fallback without a job or with an unknown axis mode: the left top corner goes to zero,
    // without mirroring.
    const DEVICE_POINT plain{-RoundDeviceUnit(job.left), -RoundDeviceUnit(job.top)};
    if (request.cutMode == CUT_MODE_ORIGIN) {
        if (!request.hasJob) return plain;
        double x = 0, y = 0;
        if (!PickOriginCorner(request.axisMode, request.orientation, job, x, y)) return plain;
        Mirror(request.mirror, x, y);
        // This one corner is cut short rather than rounded on the cutter.
        if (request.axisMode == 3 && request.orientation == 1)
            return {-TruncateDeviceUnit(x), -TruncateDeviceUnit(y)};
        // The shift is the negated corner: a corner at (100, 200) gives (-100, -200), which brings
        // it to (0, 0).
        return {-RoundDeviceUnit(x), -RoundDeviceUnit(y)};
    }
    if (request.cutMode == CUT_MODE_CENTER) {
        double x1 = job.left, y1 = job.top, x2 = job.right, y2 = job.bottom;
        Mirror(request.mirror, x1, y1);
        Mirror(request.mirror, x2, y2);
        // Mirroring can swap which corner is the larger one, so the size is taken as an absolute
        // difference.
        const double width = std::fabs(x2 - x1), height = std::fabs(y2 - y1);
        double x = 0, y = 0;
        if (!PickOriginCorner(request.axisMode, request.orientation, job, x, y)) {
            x = job.left;
            y = job.top;
        } else {
            Mirror(request.mirror, x, y);
        }
        const double cornerX = -static_cast<double>(RoundDeviceUnit(x));
        const double cornerY = -static_cast<double>(RoundDeviceUnit(y));
        // Half the size is taken off after the corner shift. In axis mode 0, portrait and
        // unmirrored, a job from (100, 50) to (300, 150) gives (-200, -100) and so lies from
        // (-100, -50) to (100, 50), centred on the origin.
        return {RoundDeviceUnit(cornerX - width / 2), RoundDeviceUnit(cornerY - height / 2)};
    }
    // Reached for wysiwyg and for any unknown cut mode.
    return {};
}

COPIES_LAYOUT LayoutCopies(bool copiesOn, std::int32_t across, std::int32_t down,
                           double spacingAcross, double spacingDown, const DEVICE_RECT& job,
                           const DEVICE_MIRROR& mirror) {
    COPIES_LAYOUT layout;
    if (!copiesOn) return layout;
    double x1 = job.left, y1 = job.top, x2 = job.right, y2 = job.bottom;
    Mirror(mirror, x1, y1);
    Mirror(mirror, x2, y2);
    // Measured between the mirrored corners, so the step follows the cutter's axes. The sum is
    // cut, not rounded: a width of 1000 with spacing 50.7 gives 1050.
    layout.step.x = TruncateDeviceUnit(std::fabs(x2 - x1) + spacingDown);
    layout.step.y = TruncateDeviceUnit(std::fabs(y2 - y1) + spacingAcross);
    // The counts are passed on as given, zero or negative ones included.
    layout.across = across;
    layout.down = down;
    return layout;
}
