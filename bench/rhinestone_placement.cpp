// Placing 10,000 and 50,000 rhinestones, along an outline and as a fill:
// the times should grow about linearly with the stone count.
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/kinds/stone_placement.h"

namespace {

RHINESTONE_SETTINGS DefaultSettings() {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    return settings;
}

// A meander of rows two pitches apart, long enough for the stone count.
STONE_POLYLINE Meander(double pitch, long long stones) {
    const double rowLength = 100.0 * pitch;
    // Each row spans 100 pitches and each link to the next row adds 2, so the spare row keeps the
    // line longer than asked: 10,000 stones give 101 rows, 101 * 100 + 100 * 2 = 10,300 pitches.
    long long rows = stones / 100 + 1;
    STONE_POLYLINE line;
    for (long long row = 0; row < rows; ++row) {
        double y = row * 2.0 * pitch;
        // Even rows run from 0 to rowLength and odd rows back again, so each row starts at the x
        // where the last one ended and the link between them is a straight vertical step.
        double from = row % 2 == 0 ? 0.0 : rowLength;
        double to = rowLength - from;
        line.push_back(POINT_2D{from, y});
        line.push_back(POINT_2D{to, y});
    }
    return line;
}

void BM_OutlineStones(benchmark::State& state) {
    RHINESTONE_SETTINGS settings = DefaultSettings();
    STONE_METRICS metrics = STONE_METRICS::FromSettings(settings);
    std::vector<STONE_POLYLINE> source{Meander(metrics.pitch, state.range(0))};
    for (auto _ : state) {
        // A fresh list each iteration keeps stones from piling up across iterations; its
        // construction is part of the measured time.
        CQZ_StoneList stones(metrics);
        PlaceStones(source, settings, stones);
        benchmark::DoNotOptimize(stones.Stones().data());
        state.counters["stones"] = static_cast<double>(stones.Stones().size());
    }
}
BENCHMARK(BM_OutlineStones)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FillStones(benchmark::State& state) {
    RHINESTONE_SETTINGS settings = DefaultSettings();
    // Set before the metrics are derived, so that they and the placement see the same settings.
    settings.fill = 1;
    STONE_METRICS metrics = STONE_METRICS::FromSettings(settings);
    // For 10,000 stones the side is 99.5 pitches: 100 positions one pitch apart span 99 and fit,
    // while a 101st would need 100.
    double side = (std::sqrt(static_cast<double>(state.range(0))) - 0.5) * metrics.pitch;
    std::vector<STONE_POLYLINE> source{{{0.0, 0.0}, {side, 0.0}, {side, side}, {0.0, side}}};
    for (auto _ : state) {
        CQZ_StoneList stones(metrics);
        PlaceStones(source, settings, stones);
        benchmark::DoNotOptimize(stones.Stones().data());
        state.counters["stones"] = static_cast<double>(stones.Stones().size());
    }
}
BENCHMARK(BM_FillStones)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
