#pragma once
// The sampled length of a cubic kept as a table: the same fifty chords that
// CubicParameterAtLength walks (single-precision square roots, summed in
// order), measured once, so that many lookups on one segment cost a binary
// search each instead of a walk. Answers are those of CubicParameterAtLength.
#include <array>

#include "geometry/math/cubic_segment.h"

class CUBIC_LENGTH_TABLE {
public:
    static constexpr int kSteps = 50;

    // Measured from the start, or from the end along the reversed curve.
    void Build(const CUBIC_SEGMENT& segment, bool fromEnd);
    // The parameter (counted from the end the table starts at) where the
    // length first exceeds the distance; false when the whole length does not.
    bool ParameterAtLength(double distance, double& t) const;
    double Length() const { return sums_[kSteps - 1]; }

private:
    std::array<double, kSteps> chords_{};
    std::array<double, kSteps> sums_{};  // after each step
    std::array<double, kSteps + 1> parameters_{};
};
