/*
 * Works out directions and arc points for a swivelling blade. Both arc builders take the
 * directions from the centre to the two ends, let ShortSweep choose the shorter turn, and step
 * along the circle from the first angle to the second. They append to the output without clearing
 * it, so arcs can be chained.
 */
#include "device/commands/swivel_arcs.h"

#include <cmath>

namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

CUT_POINT OnCircle(const CUT_POINT& centre, double radius, double degrees) {
    CUT_POINT p;
    p.x = centre.x + radius * std::cos(degrees / kDegrees);
    p.y = centre.y + radius * std::sin(degrees / kDegrees);
    return p;
}

// The sweep from a0 to a1 the short way; both angles move into [0, 360)
// when the plain difference is longer than half a turn.
double ShortSweep(double& a0, double& a1) {
    double sweep = a1 - a0;
    if (sweep > 180 || sweep < -180) {
        // After the wrap the angles agree with the sign of the sweep, which the stepping loops
        // rely on. From 170 to -170 the difference is -340, the sweep becomes 20 and the end 190,
        // so the loop climbs from 170 to 190.
        sweep += sweep > 180 ? -360 : 360;
        while (a0 < 0) a0 += 360;
        while (a1 < 0) a1 += 360;
    }
    return sweep;
}

}  // namespace

double DirectionDegrees(const CUT_POINT& a, const CUT_POINT& b) {
    return std::atan2(b.y - a.y, b.x - a.x) * kDegrees;
}

double DirectionDegreesPositive(const CUT_POINT& a, const CUT_POINT& b) {
    double d = DirectionDegrees(a, b);
    while (d < 0) d += 360;
    return d;
}

CUT_POINT MoveTowards(const CUT_POINT& a, const CUT_POINT& from, const CUT_POINT& to,
                      double distance) {
    CUT_POINT p;
    p.x = a.x;
    p.y = a.y;
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length > 0) {
        p.x += distance * dx / length;
        p.y += distance * dy / length;
    }
    return p;
}

void AppendCornerArc(const CUT_POINT& from, const CUT_POINT& to, const CUT_POINT& centre,
                     double radius, std::vector<CUT_POINT>& output) {
    double a0 = DirectionDegrees(centre, from);
    double a1 = DirectionDegrees(centre, to);
    const double sweep = ShortSweep(a0, a1);
    double a = a0;
    if (sweep <= 0) {
        for (; a > a1; a -= 22) output.push_back(OnCircle(centre, radius, a));
    } else {
        for (; a < a1; a += 22) output.push_back(OnCircle(centre, radius, a));
    }
    // The loop normally steps past the end: 0 to 50 gives 0, 22 and 44 and leaves a at 66, so 50
    // is added here.
    if (a != a1) output.push_back(OnCircle(centre, radius, a1));
    CUT_POINT copy = to;
    // Cleared so a pass mark on the corner isn't repeated on the copy.
    copy.flags = 0;
    copy.pass = 0;
    output.push_back(copy);
}

void AppendLeadInArc(const CUT_POINT& start, const CUT_POINT& end, const CUT_POINT& centre,
                     double radius, std::vector<CUT_POINT>& output) {
    double a0 = DirectionDegrees(centre, start);
    double a1 = DirectionDegrees(centre, end);
    const double sweep = ShortSweep(a0, a1);
    if (sweep > 0) {
        for (double a = a0; a < a1; a += 20) output.push_back(OnCircle(centre, radius, a));
    } else if (sweep < 0) {
        for (double a = a0; a > a1; a -= 20) output.push_back(OnCircle(centre, radius, a));
    }
    output.push_back(end);
}
