#pragma once
// The pieces the drawing benchmarks build their pages from: a repeatable
// sequence of pseudo-random numbers and the outlines of a few kinds of shape.
#include <cmath>
#include <cstdint>

#include "geometry/math/box_2d.h"
#include "model/kinds/shape.h"

// The same numbers on every run, each in [0, range).
class BenchRandom {
public:
    double Next(double range) {
        seed_ = seed_ * 1664525u + 1013904223u;
        return range * static_cast<double>(seed_ >> 8) / 16777216.0;
    }

private:
    std::uint32_t seed_ = 12345;
};

// A closed five-pointed star in the square of the side at (x, y).
inline void AddStarOutline(CQZ_MivoPathList& outline, double x, double y, double size) {
    outline.MoveTo(x + size / 2, y, END_PATH_NONE);
    for (int k = 1; k < 10; ++k) {
        const double a = k * M_PI / 5.0, r = (k % 2 ? 0.2 : 0.5) * size;
        outline.LineTo(x + size / 2 + r * std::sin(a), y + size / 2 - r * std::cos(a));
    }
    outline.LineTo(x + size / 2, y);
    outline.EndCurrentPath(END_PATH_DETECT_CLOSED);
}
