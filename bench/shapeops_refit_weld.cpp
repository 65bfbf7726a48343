// Welding two overlapping squares with the result re-fitted, as the Path
// menu runs it with its re-fit preference on, for squares of 1,000, 10,000,
// 100,000 and 1,000,000 internal units across (a long banner on a roll
// cutter). The outline holds the same eight corners at every size, so the
// time should not grow with the size; the counter gives the time per
// thousand units of outline.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "geometry/math/box_2d.h"
#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "shapeops/object_bool_op.h"

namespace {

CQZ_MivoObjectShape* Square(double x0, double y0, double side) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x0, y0, x0 + side, y0 + side});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

void BM_WeldSquaresWithRefit(benchmark::State& state) {
    const double side = double(state.range(0));
    CQZ_MivoObjectGroup layer;
    CQZ_MivoObject* back = Square(0, 0, side);
    CQZ_MivoObject* front = Square(side / 2, side / 3, side);
    layer.AddChild(back);
    layer.AddChild(front);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CQZ_MivoObjectUtilsBoolOp weld;
        weld.AddObjects({back, front}, LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> result(weld.Union(BOOL_OP_SIMPLIFY));
        benchmark::DoNotOptimize(result.get());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The welded outline is about 5.3 sides long.
    state.counters["ms_per_1000_units"] =
        seconds * 1000 / double(state.iterations()) / (5.3 * side / 1000);
}

}  // namespace

BENCHMARK(BM_WeldSquaresWithRefit)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
