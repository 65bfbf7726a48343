// The Bezier curve fitter on dense polylines of 10,000 and 100,000 points at
// the tolerance every caller uses (0.2): a pencil stroke (a wandering
// curve sampled every half unit, with a little hand tremor) and a traced
// outline (a wavy closed blob sampled on the pixel grid, so its points step
// in whole units). The counter ns_per_point gives the processor time per
// input point; it stays flat from 10,000 to 100,000 points when the fit
// grows linearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/fit/curve_fitter.h"

namespace {

constexpr double kTolerance = 0.2;

std::vector<POINT_2D> PencilStroke(int count) {
    std::mt19937 random(11);
    std::normal_distribution<double> tremor(0.0, 0.02);
    std::vector<POINT_2D> points;
    points.reserve(static_cast<size_t>(count));
    double x = 0, y = 0, heading = 0;
    for (int i = 0; i < count; ++i) {
        // The heading turns slowly one way and the other.
        heading += 0.01 * std::sin(i / 700.0) + 0.004 * std::sin(i / 83.0);
        x += 0.5 * std::cos(heading);
        y += 0.5 * std::sin(heading);
        points.push_back({x + tremor(random), y + tremor(random)});
    }
    return points;
}

std::vector<POINT_2D> TracedOutline(int count) {
    std::vector<POINT_2D> points;
    points.reserve(static_cast<size_t>(count));
    const double radius = count / (2 * std::numbers::pi) * 0.9;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * i / count;
        const double r = radius * (1 + 0.08 * std::sin(7 * a) + 0.03 * std::sin(23 * a));
        points.push_back({std::round(r * std::cos(a)), std::round(r * std::sin(a))});
    }
    points.push_back(points.front());
    return points;
}

// The thread's processor time: steadier than the wall clock on a machine
// that other work shares.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void RunFit(benchmark::State& state, std::vector<POINT_2D> (*make)(int)) {
    const std::vector<POINT_2D> points = make(static_cast<int>(state.range(0)));
    CURVE_FITTER fitter;
    InitCurveFitter(&fitter);
    std::vector<CURVE_FIT_SEGMENT> segments;
    std::vector<double> seconds;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        FitCurveSegments(&fitter, points, kTolerance, segments);
        benchmark::DoNotOptimize(segments.data());
        seconds.push_back(ThreadSeconds() - start);
    }
    FreeCurveFitter(&fitter);
    state.counters["segments"] = static_cast<double>(segments.size());
    state.counters["ns_per_point"] = Median(seconds) * 1e9 / static_cast<double>(points.size());
}

void BM_FitPencilStroke(benchmark::State& state) {
    RunFit(state, PencilStroke);
}
BENCHMARK(BM_FitPencilStroke)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_FitTracedOutline(benchmark::State& state) {
    RunFit(state, TracedOutline);
}
BENCHMARK(BM_FitTracedOutline)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
