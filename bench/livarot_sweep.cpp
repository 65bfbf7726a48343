// Sweep conversion of a large outline set (glyph outlines and self-crossing stars) beside
// Clipper's union of the same polylines.
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "tests/support/glyph_outlines.h"

namespace {

// Feeds one shared outline set to two polygon engines and times how each resolves its overlaps.
// Input appends the glyphs and stars to one path, flattens it and copies the polyline into integer
// Clipper paths; input() builds this once for both benchmarks. Livarot's raw graph is loaded
// before its timed loop, while Clipper takes in its paths within the loop.
void appendGlyphs(livarot::Path& path, int count) {
    test_fonts::GlyphOutlines font;
    for (int i = 0; i < count; ++i) {
        // Rows of glyphs placed closer than their width, so neighbours overlap.
        font.append(path, 33 + (i * 7) % 94, (i % 60) * 40.0, (i / 60) * 80.0, 0.05);
    }
}

void appendStars(livarot::Path& path, int count) {
    for (int i = 0; i < count; ++i) {
        // Points run 7, 9 and so on up to 17, and skip 2 to 4. Where the two share a factor the
        // star retraces itself: i = 1 gives 9 and 3, a triangle drawn three times with coincident
        // edges.
        const int points = 7 + 2 * (i % 6), skip = 2 + i % 3;
        const double cx = (i % 40) * 55.0, cy = 3000.0 + (i / 40) * 55.0;
        for (int k = 0; k <= points; ++k) {
            // The modulo brings k = points back to index 0, so the last vertex equals the first
            // exactly.
            const double a = -2 * M_PI * ((k * skip) % points) / points + 0.01 * i;
            const double x = cx + 45 * std::cos(a), y = cy + 45 * std::sin(a);
            k == 0 ? path.AddMoveTo(x, y) : path.AddLineTo(x, y);
        }
        path.AddClose();
    }
}

struct Input {
    livarot::Path path;
    ClipperLib::Paths clipper;
    Input() {
        appendGlyphs(path, 3000);
        appendStars(path, 800);
        path.Flatten(0.05);
        for (const livarot::PolylineVertex& v : path.polyline) {
            // The empty check guarantees a path to append to even if the first vertex is not
            // marked as a start.
            if (v.kind == livarot::POLYLINE_SUBPATH_START || clipper.empty()) {
                clipper.emplace_back();
            }
            // Clipper works on integers; at 1024 steps per unit, 55.0 becomes 56320.
            clipper.back().emplace_back(std::llround(v.x * 1024), std::llround(v.y * 1024));
        }
    }
};

const Input& input() {
    static const Input in;
    return in;
}

void LivarotConvertToShape(benchmark::State& state) {
    const Input& in = input();
    livarot::Shape raw;
    in.path.AddEdgesToShape(&raw);
    livarot::Shape result;
    for (auto _ : state) {
        result.ConvertToShape(&raw, static_cast<livarot::FillRule>(state.range(0)));
        benchmark::DoNotOptimize(result.edgeCount());
    }
    state.counters["input_edges"] = raw.edgeCount();
    state.counters["result_edges"] = result.edgeCount();
}
BENCHMARK(LivarotConvertToShape)
    ->Arg(static_cast<int>(livarot::FillRule::OddEven))
    ->Arg(static_cast<int>(livarot::FillRule::Positive))
    ->Unit(benchmark::kMillisecond);

void ClipperUnion(benchmark::State& state) {
    const Input& in = input();
    // Positive pairs with Clipper's negative rule, as the two sides count windings with opposite
    // signs.
    const auto fill = state.range(0) == static_cast<int>(livarot::FillRule::OddEven)
                          ? ClipperLib::pftEvenOdd
                          : ClipperLib::pftNegative;
    ClipperLib::Paths solution;
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(in.clipper, ClipperLib::ptSubject, true);
        clipper.Execute(ClipperLib::ctUnion, solution, fill, fill);
        benchmark::DoNotOptimize(solution.size());
    }
}
BENCHMARK(ClipperUnion)
    ->Arg(static_cast<int>(livarot::FillRule::OddEven))
    ->Arg(static_cast<int>(livarot::FillRule::Positive))
    ->Unit(benchmark::kMillisecond);

}  // namespace
