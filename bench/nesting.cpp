// The nesting run beside libnest2d on the same parts and sheet, and beside
// the bounding-box floor (sum of part areas / bin width).
//
// What each side does, like for like:
// - ours: every part nested by its hull (convex at fit threshold 10,
//   concave at 100) grown by half the spacing, largest first, one pass; each
//   part tries one angle: with one angle allowed 0, with four the first of the
//   four right angles (in the run's shuffled order) at which it fits the bin.
// - libnest2d: NfpPlacer with FirstFitSelection (largest first, one pass),
//   bottom-left alignment, one thread, the same spacing, each part's exact
//   outline; each part tries the one angle ours chose for it (turned to it
//   first, rotations {0}).
// Per instance the counters give parts placed, utilisation and seconds for
// both sides: util is the sum of part areas / (bin width x used height);
// box_util / (used width x used height), the box from the bin's corner. Our
// placer keeps the box narrow (twice the width plus the height), so it fills
// the bin's height in a column and util hardly tells its packings apart:
// box_util measures what it packs for. stop_s is how long a stop during our
// NFP stage takes to end the run (0 with stop_missed 1 when the stage ended
// before the stop could reach it; measured in the first round only). The
// sides take turns in rounds, ours and then libnest2d's in each; the first
// round is the cold one and is reported apart (*_cold_ms), the warm rounds'
// medians give the times and their ratio (ours / libnest2d's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "bench/nesting_peer/peer.h"
#include "shapeops/nesting/nest_operation.h"
#include "bench/warm_timing.h"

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
    double usedWidth = 0.0;
    double nfpSeconds = 0.0, placementSeconds = 0.0, stopSeconds = 0.0;
    bool stopMissed = false;
    std::vector<double> angles;  // degrees, the one each part tried, by part index
};

OURS RunOurs(const std::vector<Ring>& rings, double binHeight, int fitThreshold, int angles,
             bool measureStop) {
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
    settings.rotations = angles;
    settings.fitThreshold = fitThreshold;
    nest.PrepareParts(settings);
    // A new thread per run, as the dialog starts it: the angles repeat.
    std::thread([&] { nest.Run(settings); }).join();
    OURS ours;
    ours.nfpSeconds = nest.nfpSeconds;
    ours.placementSeconds = nest.placementSeconds;
    // Part ids are indexes into the objects: every ring gives a part.
    ours.angles.assign(rings.size(), 0.0);
    for (std::size_t i = 0; i < nest.order.parts.size(); ++i) {
        const std::int32_t id = nest.order.parts[i]->id;
        if (id >= 0 && static_cast<std::size_t>(id) < rings.size()) {
            ours.angles[static_cast<std::size_t>(id)] = nest.order.rotations[i];
        }
    }
    nest.ApplyPlacements();
    for (const auto& object : objects) {
        const BOX_2D& box = object->GetBounds();
        if (box.x1 > 12 * kBenchInch + 1) continue;  // left where it was
        ++ours.placed;
        ours.usedHeight = std::max(ours.usedHeight, box.y1);
        ours.usedWidth = std::max(ours.usedWidth, box.x1);
    }
    if (!measureStop) return ours;
    // How soon a stop during the NFP stage ends the run. The stage may last
    // only milliseconds: the wait also ends when the run does, and the stop
    // goes out as soon as the stage is seen.
    std::atomic<bool> ended{false};
    std::thread worker([&] {
        nest.Run(settings);
        ended.store(true);
    });
    while (nest.runStage.load() != NEST_RUN_NFP && !ended.load()) std::this_thread::yield();
    const auto stopAt = std::chrono::steady_clock::now();
    nest.stopRequested.store(true);
    worker.join();
    ours.stopSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - stopAt).count();
    // Whether the run saw the stop shows in its placements, which a stopped
    // run leaves empty.
    ours.stopMissed =
        !nest.unplaced.empty() ||
        std::any_of(nest.partEntries.begin(), nest.partEntries.end(), [](const auto& entry) {
            return entry.second.x != 0.0 || entry.second.y != 0.0;
        });
    if (ours.stopMissed) ours.stopSeconds = 0.0;
    return ours;
}

void BM_Nesting(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const double binHeight = static_cast<double>(state.range(1));
    const int count = static_cast<int>(state.range(2));
    const int fitThreshold = static_cast<int>(state.range(3));
    const int angles = static_cast<int>(state.range(4));
    const std::vector<Ring> rings = BenchInstance(kind, count);
    double totalArea = 0.0;
    for (const Ring& ring : rings) totalArea += RingArea(ring);
    const double binWidth = 12 * kBenchInch;
    OURS ours, first;
    NEST_PEER_RESULT peer;
    std::vector<double> oursTimes, peerTimes;
    for (auto _ : state) {
        ours = RunOurs(rings, binHeight, fitThreshold, angles, oursTimes.empty());
        if (oursTimes.empty()) first = ours;
        peer = RunNestPeer(rings, ours.angles, 12 * kBenchInch, binHeight * kBenchInch,
                           kBenchSpacing * kBenchInch);
        oursTimes.push_back(ours.nfpSeconds + ours.placementSeconds);
        peerTimes.push_back(peer.seconds);
    }
    ours.stopSeconds = first.stopSeconds;
    ours.stopMissed = first.stopMissed;
    ReportBeside(state, "peer", oursTimes, peerTimes);
    state.counters["parts"] = count;
    state.counters["placed"] = ours.placed;
    state.counters["util"] = ours.usedHeight > 0 ? totalArea / (binWidth * ours.usedHeight) : 0;
    state.counters["box_util"] =
        ours.usedHeight > 0 ? totalArea / (ours.usedWidth * ours.usedHeight) : 0;
    state.counters["nfp_s"] = ours.nfpSeconds;  // of the last round
    state.counters["place_s"] = ours.placementSeconds;
    state.counters["stop_s"] = ours.stopSeconds;
    state.counters["stop_missed"] = ours.stopMissed ? 1 : 0;
    state.counters["peer_placed"] = peer.placed;
    state.counters["peer_util"] =
        peer.usedHeight > 0 ? totalArea / (binWidth * peer.usedHeight) : 0;
    state.counters["peer_box_util"] =
        peer.usedHeight > 0 ? totalArea / (peer.usedWidth * peer.usedHeight) : 0;
    state.counters["floor_util"] = 1.0;  // the box floor packs the whole area
    state.counters["floor_height_in"] = totalArea / binWidth / kBenchInch;
    state.counters["util_ratio"] =
        peer.usedHeight > 0 && ours.usedHeight > 0 ? peer.usedHeight / ours.usedHeight : 0;
}

// kind (0 rectangles, 1 L shapes, 2 stars, 3 mixed), bin height in inches,
// parts, fit threshold, angles allowed (1 or 4).
void NestingInstances(benchmark::internal::Benchmark* bench) {
    for (const int angles : {1, 4}) {
        bench->Args({0, 12, 30, 10, angles});
        bench->Args({1, 12, 30, 10, angles});
        bench->Args({2, 12, 30, 10, angles});
        bench->Args({3, 24, 45, 10, angles});
        bench->Args({1, 12, 30, 100, angles});
        bench->Args({3, 24, 45, 100, angles});
    }
}

BENCHMARK(BM_Nesting)
    ->ArgNames({"kind", "bin_h", "parts", "fit", "angles"})
    ->Apply(NestingInstances)
    ->Iterations(4)
    ->Unit(benchmark::kSecond);

}  // namespace
