// The 45-degree constraint of straight lines.
#include "tools/base/line_constraint.h"

#include <cmath>

namespace {

// Turns a line's end about its start in polar form: the length stays, the angle goes to a multiple
// of 45 degrees.
constexpr double kPi = 3.14159265358979323846;

}  // namespace

void ConstrainTo45Degrees(double sx, double sy, double& x, double& y) {
    const double r = std::hypot(x - sx, y - sy);
    const double theta = std::atan2(y - sy, x - sx) * 180.0 / kPi;
    const double k = std::trunc(theta / 45.0);
    // At 67.9 degrees k is 1 and m is 22, giving 45; at 68.5 m is 23, giving 90. Negative angles
    // mirror this.
    const double m = std::fmod(std::trunc(theta), 45.0);
    double angle = 45.0 * k;
    if (m > 22) angle = 45.0 * (k + 1);
    if (m < -22) angle = 45.0 * (k - 1);
    x = sx + r * std::cos(angle * kPi / 180.0);
    y = sy + r * std::sin(angle * kPi / 180.0);
}
