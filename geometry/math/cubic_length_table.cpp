#include "geometry/math/cubic_length_table.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLengthStep = 0.02;

POINT_2D Bernstein(const POINT_2D& P0, const POINT_2D& P1, const POINT_2D& P2, const POINT_2D& P3,
                   double t) {
    const double u = 1.0 - t;
    const double b0 = u * u * u;
    const double b1 = 3.0 * t * u * u;
    const double b2 = 3.0 * t * t * u;
    const double b3 = t * t * t;
    return POINT_2D{b0 * P0.x + b1 * P1.x + b2 * P2.x + b3 * P3.x,
                    b0 * P0.y + b1 * P1.y + b2 * P2.y + b3 * P3.y};
}

}  // namespace

void CUBIC_LENGTH_TABLE::Build(const CUBIC_SEGMENT& segment, bool fromEnd) {
    const POINT_2D& P0 = fromEnd ? segment.P3 : segment.P0;
    const POINT_2D& P1 = fromEnd ? segment.P2 : segment.P1;
    const POINT_2D& P2 = fromEnd ? segment.P1 : segment.P2;
    const POINT_2D& P3 = fromEnd ? segment.P0 : segment.P3;
    POINT_2D prev = P0;
    double tNow = kLengthStep;
    double sum = 0.0;
    parameters_[0] = 0.0;
    for (int i = 0; i < kSteps; ++i) {
        const POINT_2D point = Bernstein(P0, P1, P2, P3, tNow);
        const double dx = point.x - prev.x;
        const double dy = point.y - prev.y;
        const double chord = static_cast<double>(std::sqrt(static_cast<float>(dx * dx + dy * dy)));
        sum += chord;
        chords_[i] = chord;
        sums_[i] = sum;
        parameters_[i + 1] = tNow;
        prev = point;
        tNow = std::min(tNow + kLengthStep, 1.0);
    }
}

bool CUBIC_LENGTH_TABLE::ParameterAtLength(double distance, double& t) const {
    // The sums never fall, so the first one above the distance is found by
    // halving; a NaN distance is above none.
    const auto found = std::upper_bound(sums_.begin(), sums_.end(), distance);
    if (found == sums_.end()) return false;
    const auto i = static_cast<size_t>(found - sums_.begin());
    const double chord = chords_[i];
    double fraction = chord != 0.0 ? (chord - (sums_[i] - distance)) / chord : 0.0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    t = parameters_[i] + fraction * (parameters_[i + 1] - parameters_[i]);
    return true;
}
