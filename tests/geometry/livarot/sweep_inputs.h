#pragma once
// Input families of the sweep and the offset, shared by the regression test and the
// benchmarks: overlapping glyph rows, self-crossing stars, dense sub-grid polygons and
// wavy rings.
#include <cmath>
#include <random>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "tests/support/glyph_outlines.h"

namespace sweep_inputs {

// Rows of glyphs placed closer than their width, so neighbours overlap.
inline void AppendGlyphRows(livarot::Path& path, int count) {
    test_fonts::GlyphOutlines font;
    for (int i = 0; i < count; ++i) {
        font.append(path, 33 + (i * 7) % 94, (i % 60) * 40.0, (i / 60) * 80.0, 0.05);
    }
}

// Stars of 7 to 17 points, each contour crossing itself, 40 to a row.
inline void AppendStars(livarot::Path& path, int count) {
    for (int i = 0; i < count; ++i) {
        const int points = 7 + 2 * (i % 6), skip = 2 + i % 3;
        const double cx = (i % 40) * 55.0, cy = 3000.0 + (i / 40) * 55.0;
        for (int k = 0; k <= points; ++k) {
            const double a = -2 * M_PI * ((k * skip) % points) / points + 0.01 * i;
            const double x = cx + 45 * std::cos(a), y = cy + 45 * std::sin(a);
            k == 0 ? path.AddMoveTo(x, y) : path.AddLineTo(x, y);
        }
        path.AddClose();
    }
}

// Random polygons of 3 to 30 vertices inside a box of 2 x 2 units (64 grid steps), one per
// cell of a grid of 3-unit cells, 20 to a row: clusters of crossings closer than a grid step.
inline void AppendDenseSubGrid(livarot::Path& path, int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> vertices(3, 30);
    std::uniform_real_distribution<double> coord(-1.0, 1.0);
    for (int i = 0; i < count; ++i) {
        const double cx = (i % 20) * 3.0, cy = (i / 20) * 3.0;
        const int n = vertices(rng);
        for (int k = 0; k < n; ++k) {
            const double x = cx + coord(rng), y = cy + coord(rng);
            k == 0 ? path.AddMoveTo(x, y) : path.AddLineTo(x, y);
        }
        path.AddClose();
    }
}

// A wavy ring of n vertices around (500, 500) with a smaller wavy ring inside.
inline void AppendWavyRings(livarot::Path& path, int n) {
    for (double radius : {400.0, 200.0}) {
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n;
            const double r = radius * (1 + 0.08 * std::sin(a * 37) + 0.03 * std::sin(a * 211));
            const double x = 500 + r * std::cos(a), y = 500 + r * std::sin(a);
            i == 0 ? path.AddMoveTo(x, y) : path.AddLineTo(x, y);
        }
        path.AddClose();
    }
}

// Stars over wavy rings, cleaned under odd-even into `clean`: a source of offsets with
// corners of every kind. Returns the conversion's result code.
inline int CleanStarsAndRings(livarot::Shape& clean, int stars, int ringNodes) {
    livarot::Path path;
    AppendStars(path, stars);
    AppendWavyRings(path, ringNodes);
    path.Flatten(0.05);
    livarot::Shape raw;
    path.AddEdgesToShape(&raw);
    return clean.ConvertToShape(&raw, livarot::FillRule::OddEven);
}

}  // namespace sweep_inputs
