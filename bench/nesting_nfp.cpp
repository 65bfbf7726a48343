// The nesting's NFP stage beside its floor. 50 random concave parts (grown
// by half of 0.1 inch), each turned by one of 0, 90, 180 and 270 degrees, in
// one placement order: the stage computes n inner no-fit polygons with the
// rectangular bin and n(n - 1)/2 outer ones, the cache empty at every round.
// The floor is Clipper's Minkowski sum of the same outer pairs (turned and
// converted beforehand), the work every outer NFP cannot avoid. Each
// iteration is one round that runs both sides once, in an order that turns
// from round to round; the counters give each side's median time and the
// ratio ours / floor.
#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "shapeops/nesting/nest_polygon.h"
#include "shapeops/nesting/no_fit_polygon.h"

namespace {

constexpr int kParts = 50;

std::unique_ptr<CQZ_MivoObjectShape> RandomPart(std::mt19937& random) {
    std::uniform_real_distribution<double> size(30.0, 90.0), share(0.6, 1.0);
    const double outer = size(random);
    const int count = 12 + static_cast<int>(random() % 20);
    auto* path = new BEZIER_PATH;
    for (int i = 0; i < count; ++i) {
        const double a = 2.0 * std::numbers::pi * i / count, r = outer * share(random);
        if (i == 0) {
            path->MoveTo(r * std::cos(a), r * std::sin(a));
        } else {
            path->LineTo(r * std::cos(a), r * std::sin(a));
        }
    }
    path->Close();
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

struct NFP_BENCH_INPUT {
    std::unique_ptr<NEST_POLYGON> bin;
    std::vector<std::unique_ptr<NEST_POLYGON>> parts;
    std::vector<const NEST_POLYGON*> order;
    std::vector<double> rotations;
    // The floor's pairs: A's path and B's negated path, turned.
    std::vector<std::pair<ClipperLib::Path, ClipperLib::Path>> floorPairs;
};

NFP_BENCH_INPUT MakeInput() {
    NFP_BENCH_INPUT input;
    std::mt19937 random(2026);
    input.bin = std::make_unique<NEST_POLYGON>();
    for (const auto& [x, y] :
         {std::pair{0.0, 0.0}, {1152.0, 0.0}, {1152.0, 1152.0}, {0.0, 1152.0}}) {
        input.bin->AppendPoint(x, y);
    }
    input.bin->id = kNestBinId;
    for (int i = 0; i < kParts; ++i) {
        std::unique_ptr<CQZ_MivoObjectShape> shape = RandomPart(random);
        auto part = std::make_unique<NEST_POLYGON>();
        part->SetFromObject(shape.get(), 0.05);
        part->id = i;
        input.order.push_back(part.get());
        input.rotations.push_back(90.0 * static_cast<double>(random() % 4));
        input.parts.push_back(std::move(part));
    }
    for (int i = 0; i < kParts; ++i) {
        for (int j = 0; j < i; ++j) {
            ClipperLib::Path a, b;
            input.parts[j]->RotatedCopy(input.rotations[j])->ToClipperPath(a);
            input.parts[i]->RotatedCopy(input.rotations[i])->ToClipperPath(b);
            for (ClipperLib::IntPoint& p : b) {
                p.X = -p.X;
                p.Y = -p.Y;
            }
            input.floorPairs.emplace_back(std::move(a), std::move(b));
        }
    }
    return input;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_NfpStageBesideMinkowskiFloor(benchmark::State& state) {
    const NFP_BENCH_INPUT input = MakeInput();
    std::vector<double> ours, floor;
    std::size_t stored = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        const auto runOurs = [&]() {
            const auto start = std::chrono::steady_clock::now();
            NFP_CACHE cache;
            std::atomic<bool> stop{false};
            const std::vector<NFP_PAIR> pairs =
                BuildNfpPairs(input.order, input.rotations, input.bin.get(), cache);
            ComputeNfps(pairs, cache, stop);
            stored = cache.size();
            benchmark::DoNotOptimize(cache);
            ours.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        };
        const auto runFloor = [&]() {
            const auto start = std::chrono::steady_clock::now();
            for (const auto& [a, b] : input.floorPairs) {
                ClipperLib::Paths sum;
                ClipperLib::MinkowskiSum(a, b, sum, true);
                benchmark::DoNotOptimize(sum);
            }
            floor.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        };
        if (oursFirst) {
            runOurs();
            runFloor();
        } else {
            runFloor();
            runOurs();
        }
        oursFirst = !oursFirst;
    }
    const double oursMs = Median(ours) * 1e3, floorMs = Median(floor) * 1e3;
    state.counters["ours_ms"] = oursMs;
    state.counters["minkowski_floor_ms"] = floorMs;
    state.counters["ratio"] = floorMs > 0.0 ? oursMs / floorMs : 0.0;
    state.counters["nfps_stored"] = static_cast<double>(stored);
    state.counters["pairs"] = static_cast<double>(kParts + input.floorPairs.size());
}

BENCHMARK(BM_NfpStageBesideMinkowskiFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
