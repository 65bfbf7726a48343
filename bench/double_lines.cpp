// Removing double lines from traced outlines (CQZ_MivoObjectUtilsRemoveDoubleLines)
// with 2,000 and 20,000 paths, beside the plain pairwise walk over the same paths. The
// paths are what tracing thin strokes gives: for most blobs an outer contour and an inner
// one just inside it, some blobs traced once, scattered over a page. Each run checks
// that the operation removes exactly the paths the pairwise walk removes. The aim is a
// growth of at most n log n: the time per path of the 20,000 case should stay near that
// of the 2,000 case, where the pairwise walk's grows tenfold.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "shapeops/remove_double_lines.h"

namespace {

constexpr double kTolerance = 1.0;

// A wobbly closed contour of eight cubics around (cx, cy).
BEZIER_PATH* Contour(double cx, double cy, double rx, double ry, double phase) {
    auto* path = new BEZIER_PATH;
    const int segments = 8;
    const double k = 4.0 / 3.0 * std::tan(M_PI / (2 * segments));
    auto point = [&](int i, double& x, double& y, double& tx, double& ty) {
        const double a = 2 * M_PI * i / segments;
        const double wobble = 1.0 + 0.1 * std::sin(3 * a + phase);
        x = cx + rx * wobble * std::cos(a);
        y = cy + ry * wobble * std::sin(a);
        tx = -rx * wobble * std::sin(a) * k;
        ty = ry * wobble * std::cos(a) * k;
    };
    double x = 0, y = 0, tx = 0, ty = 0;
    point(0, x, y, tx, ty);
    path->MoveTo(x, y);
    for (int i = 1; i <= segments; ++i) {
        double x1 = 0, y1 = 0, tx1 = 0, ty1 = 0;
        point(i, x1, y1, tx1, ty1);
        path->CurveTo(x + tx, y + ty, x1 - tx1, y1 - ty1, x1, y1);
        x = x1, y = y1, tx = tx1, ty = ty1;
    }
    path->Close();
    return path;
}

// About `count` paths: blobs on a jittered grid, most with an inner contour.
std::unique_ptr<CQZ_MivoObjectShape> TracedShape(int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> jitter(-4, 4), radius(5, 14), phase(0, 6.28);
    std::uniform_int_distribution<int> doubled(0, 9);
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    const int columns = int(std::sqrt(count / 1.8)) + 1;
    for (int i = 0; int(shape->outline.paths.size()) < count; ++i) {
        const double cx = (i % columns) * 40 + jitter(random);
        const double cy = (i / columns) * 40 + jitter(random);
        const double rx = radius(random), ry = radius(random), p = phase(random);
        shape->outline.AddPath(Contour(cx, cy, rx, ry, p));
        if (doubled(random) < 8) shape->outline.AddPath(Contour(cx, cy, rx - 0.6, ry - 0.6, p));
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

void RemoveDoubleLines(benchmark::State& state) {
    const int count = int(state.range(0));
    size_t removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CQZ_MivoObjectShape> shape = TracedShape(count);
        std::vector<BEZIER_PATH*> before = shape->outline.paths;
        for (BEZIER_PATH* path : before) path->RecomputeBounds();
        const std::vector<bool> expected = FindDoubleLinesPairwise(before, kTolerance);
        std::vector<BEZIER_PATH*> kept;
        for (size_t i = 0; i < before.size(); ++i) {
            if (!expected[i]) kept.push_back(before[i]);
        }
        state.ResumeTiming();

        CQZ_MivoObjectUtilsRemoveDoubleLines operation;
        operation.AddObject(shape.get(), LEAVES_ALL);
        operation.Run(kTolerance);

        state.PauseTiming();
        if (shape->outline.paths != kept) throw std::runtime_error("not the pairwise walk's paths");
        removed = before.size() - kept.size();
        state.ResumeTiming();
    }
    state.counters["paths"] = double(count);
    state.counters["removed"] = double(removed);
    state.counters["time_per_path"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void PairwiseWalk(benchmark::State& state) {
    const int count = int(state.range(0));
    std::unique_ptr<CQZ_MivoObjectShape> shape = TracedShape(count);
    for (BEZIER_PATH* path : shape->outline.paths) path->RecomputeBounds();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindDoubleLinesPairwise(shape->outline.paths, kTolerance));
    }
    state.counters["paths"] = double(count);
    state.counters["time_per_path"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(RemoveDoubleLines)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(PairwiseWalk)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
