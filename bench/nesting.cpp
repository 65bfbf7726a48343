// The nesting run beside libnest2d (NfpPlacer with FirstFitSelection, the
// same four right-angle rotations and spacing, one thread) and beside the
// bounding-box floor (sum of part areas / bin width). Per instance the
// counters give parts placed, sheet utilisation (sum of part areas / (bin
// width x used height)), our NFP-stage and placement seconds, the peer's
// seconds, and how long a stop during the NFP stage takes to end the run.
// Each benchmark runs once: a run is seconds long and deterministic.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "bench/nesting_peer/peer.h"
#include "shapeops/nesting/nest_operation.h"

namespace {

constexpr double kBenchInch = 96.0;
constexpr double kBenchSpacing = 0.1;  // inches

using Ring = NEST_PEER_RING;

Ring BenchRectangle(double w, double h) {
    return {{0, 0}, {w, 0}, {w, h}, {0, h}};
}

Ring BenchL(double size) {
    const double t = size * 0.3;
    return {{0, 0}, {size, 0}, {size, t}, {t, t}, {t, size}, {0, size}};
}

Ring BenchStar(std::mt19937& random) {
    std::uniform_real_distribution<double> outer(40, 110), share(0.35, 0.6);
    const double r = outer(random), inner = r * share(random);
    Ring ring;
    for (int i = 0; i < 10; ++i) {
        const double a = std::numbers::pi * i / 5, d = i % 2 == 0 ? r : inner;
        ring.push_back({d * std::cos(a), d * std::sin(a)});
    }
    return ring;
}

// kind 0 rectangles, 1 L shapes, 2 stars, 3 all three; path units.
std::vector<Ring> BenchInstance(int kind, int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> side(50, 250);
    std::vector<Ring> rings;
    for (int i = 0; i < count; ++i) {
        const int k = kind == 3 ? i % 3 : kind;
        if (k == 0) rings.push_back(BenchRectangle(side(random), side(random) * 0.6));
        if (k == 1) rings.push_back(BenchL(side(random)));
        if (k == 2) rings.push_back(BenchStar(random));
    }
    return rings;
}

double RingArea(const Ring& ring) {
    double area = 0.0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        area += (ring[j].first + ring[i].first) * (ring[j].second - ring[i].second);
    }
    return std::fabs(area) / 2;
}

std::unique_ptr<CQZ_MivoObject> BenchShape(const Ring& ring, double dx, double dy) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    auto* path = new BEZIER_PATH;
    path->MoveTo(ring[0].first + dx, ring[0].second + dy);
    for (std::size_t i = 1; i < ring.size(); ++i)
        path->LineTo(ring[i].first + dx, ring[i].second + dy);
    path->Close();
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

struct OURS {
    int placed = 0;
    double usedHeight = 0.0;
    double nfpSeconds = 0.0, placementSeconds = 0.0, stopSeconds = 0.0;
};

OURS RunOurs(const std::vector<Ring>& rings, double binHeight, int fitThreshold) {
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
    CQZ_MivoObjectUtilsNest nest;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        objects.push_back(BenchShape(rings[i], 2000 + 300.0 * (i % 10), 300.0 * (i / 10)));
        nest.AddObject(objects.back().get());
    }
    NEST_SETTINGS settings;
    settings.binWidth = 12;
    settings.binHeight = binHeight;
    settings.spacing = kBenchSpacing;
    settings.rotations = 4;
    settings.fitThreshold = fitThreshold;
    nest.PrepareParts(settings);
    // A new thread per run, as the dialog starts it: the angles repeat.
    std::thread([&] { nest.Run(settings); }).join();
    OURS ours;
    ours.nfpSeconds = nest.nfpSeconds;
    ours.placementSeconds = nest.placementSeconds;
    nest.ApplyPlacements();
    for (const auto& object : objects) {
        const BOX_2D& box = object->GetBounds();
        if (box.x1 > 12 * kBenchInch + 1) continue;  // left where it was
        ++ours.placed;
        ours.usedHeight = std::max(ours.usedHeight, box.y1);
    }
    // How soon a stop during the NFP stage ends the run.
    std::chrono::steady_clock::time_point stopAt;
    std::thread worker([&] { nest.Run(settings); });
    while (nest.runStage.load() != NEST_RUN_NFP) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    stopAt = std::chrono::steady_clock::now();
    nest.stopRequested.store(true);
    worker.join();
    ours.stopSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stopAt).count();
    return ours;
}

void BM_Nesting(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const double binHeight = static_cast<double>(state.range(1));
    const int count = static_cast<int>(state.range(2));
    const int fitThreshold = static_cast<int>(state.range(3));
    const std::vector<Ring> rings = BenchInstance(kind, count);
    double totalArea = 0.0;
    for (const Ring& ring : rings) totalArea += RingArea(ring);
    const double binWidth = 12 * kBenchInch;
    OURS ours;
    NEST_PEER_RESULT peer;
    for (auto _ : state) {
        ours = RunOurs(rings, binHeight, fitThreshold);
        peer =
            RunNestPeer(rings, 12 * kBenchInch, binHeight * kBenchInch, kBenchSpacing * kBenchInch);
    }
    state.counters["parts"] = count;
    state.counters["placed"] = ours.placed;
    state.counters["util"] = ours.usedHeight > 0 ? totalArea / (binWidth * ours.usedHeight) : 0;
    state.counters["nfp_s"] = ours.nfpSeconds;
    state.counters["place_s"] = ours.placementSeconds;
    state.counters["stop_s"] = ours.stopSeconds;
    state.counters["peer_placed"] = peer.placed;
    state.counters["peer_util"] =
        peer.usedHeight > 0 ? totalArea / (binWidth * peer.usedHeight) : 0;
    state.counters["peer_s"] = peer.seconds;
    state.counters["floor_util"] = 1.0;  // the box floor packs the whole area
    state.counters["floor_height_in"] = totalArea / binWidth / kBenchInch;
    state.counters["util_ratio"] =
        peer.usedHeight > 0 && ours.usedHeight > 0 ? peer.usedHeight / ours.usedHeight : 0;
    state.counters["time_ratio"] =
        peer.seconds > 0 ? (ours.nfpSeconds + ours.placementSeconds) / peer.seconds : 0;
}

// kind (0 rectangles, 1 L shapes, 2 stars, 3 mixed), bin height in inches,
// parts, fit threshold.
BENCHMARK(BM_Nesting)
    ->ArgNames({"kind", "bin_h", "parts", "fit"})
    ->Args({0, 12, 30, 10})
    ->Args({1, 12, 30, 10})
    ->Args({2, 12, 30, 10})
    ->Args({3, 24, 45, 10})
    ->Args({1, 12, 30, 100})
    ->Args({3, 24, 45, 100})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
