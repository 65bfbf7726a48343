// The Livarot clean-up and offset beside Clipper (and GEOS for the clean-up), on the same
// inputs, in interleaved rounds within one process. Every benchmark iteration is one round
// that runs each side once, in an order that turns from round to round; the counters give
// each side's median time, the ratio ours / Clipper (ratio_time in elapsed time, ratio_cpu in
// the thread's CPU time), and each side's peak heap above what was live before it started
// (counted by the global operator new and delete below), and each side's median count of
// minor page faults (<side>_faults: first touches of memory taken from the system, which
// cost more than the work itself on some machines). Our engine may keep work buffers
// from one sweep to the next: its peak comes from a first run without them. ours_held_MB is
// what stays live after all rounds beyond what was live before them (live_before_MB), that
// is, the buffers our engine keeps.
//
// Clean-up: ours loads the polyline into a raw graph and converts it under the rule;
// Clipper adds the paths and unites them under the matching rule; GEOS builds one polygon
// per ring, makes each valid and unites them all (it knows no fill rule, so it runs the
// same work under both; it is a reference for the time only, and stays out when the
// environment sets LIVAROT_BENCH_WITHOUT_GEOS, since it takes far longer than both).
// Offset: ours builds the raw offset graph of a clean polygon and cleans it with the
// positive rule; Clipper offsets the polygon's contours. Straight joins are compared with
// Clipper's square joins. Our offsets consume their raw graph (SourceUse::Consume), as the
// program's do.
//
// The label of each clean-up and offset carries the hash of our result's edge set, to
// compare full-size results by hand before and after a change.
#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <malloc.h>
#include <polyclipping/clipper.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "tests/geometry/livarot/sweep_inputs.h"

// ---- heap accounting -------------------------------------------------------------

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void* countedAlloc(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const long long now = liveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void countedFree(void* p) {
    if (p != nullptr) {
        liveBytes -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}

}  // namespace

void* operator new(std::size_t size) {
    return countedAlloc(size);
}
void* operator new[](std::size_t size) {
    return countedAlloc(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return countedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    countedFree(p);
}
void operator delete[](void* p) noexcept {
    countedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    countedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    countedFree(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    countedFree(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    countedFree(p);
}

namespace {

using livarot::FillRule;
using livarot::Path;
using livarot::Shape;
using livarot::ShapeJoin;

constexpr double kClipperScale = 1024.0;

// ---- one side of a comparison -------------------------------------------------------

// CPU time of the calling thread (user and system, page faults included), in seconds: on a
// machine whose cores other work shares, it leaves out the time spent waiting for a core.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Minor page faults of the calling thread so far.
double threadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_minflt);
}

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

struct Measure {
    std::vector<double> seconds, cpuSeconds, pageFaults;
    long long peak = 0;

    void run(const std::function<void()>& work) {
        const long long before = liveBytes.load();
        peakBytes = before;
        const double faultsStart = threadPageFaults();
        const double cpuStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        cpuSeconds.push_back(threadSeconds() - cpuStart);
        pageFaults.push_back(threadPageFaults() - faultsStart);
        seconds.push_back(std::chrono::duration<double>(end - start).count());
        peak = std::max(peak, peakBytes.load() - before);
    }

    double median() const { return medianOf(seconds); }
    double cpuMedian() const { return medianOf(cpuSeconds); }
};

// Runs the sides in turn, one round per benchmark iteration, and reports them. The sides
// after the first two (references far slower than both) run in the first two rounds only.
void compare(benchmark::State& state, const std::vector<std::function<void()>>& sides,
             const std::vector<const char*>& names) {
    std::vector<Measure> measures(sides.size());
    // Our engine keeps its work buffers from one sweep to the next: its peak is taken from a
    // first run without them, and the rounds then time it as a session does, with them.
    livarot::ReleaseSweepMemory();
    const long long liveBefore = liveBytes.load();
    Measure cold;
    cold.run(sides[0]);
    size_t round = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t i = (k + round) % sides.size();
            if (i < 2 || round < 2) {
                measures[i].run(sides[i]);
            }
        }
        ++round;
    }
    measures[0].peak = cold.peak;
    for (size_t i = 0; i < sides.size(); ++i) {
        state.counters[std::string(names[i]) + "_ms"] = measures[i].median() * 1e3;
        state.counters[std::string(names[i]) + "_MB"] = measures[i].peak / 1048576.0;
        state.counters[std::string(names[i]) + "_faults"] = medianOf(measures[i].pageFaults);
    }
    state.counters["live_before_MB"] = static_cast<double>(liveBefore) / 1048576.0;
    state.counters["ours_held_MB"] = static_cast<double>(liveBytes.load() - liveBefore) / 1048576.0;
    state.counters["ratio_time"] = measures[0].median() / measures[1].median();
    state.counters["ratio_cpu"] = measures[0].cpuMedian() / measures[1].cpuMedian();
    state.counters["ratio_mem"] =
        static_cast<double>(measures[0].peak) / static_cast<double>(measures[1].peak);
}

// Hash of a shape's edge set (coordinates of both ends, in sorted order).
std::string edgeSetHash(const Shape& s) {
    std::vector<std::array<double, 4>> keys;
    for (const livarot::ShapeEdge& e : s.edges) {
        const livarot::ShapePoint& a = s.points[e.start];
        const livarot::ShapePoint& b = s.points[e.end];
        keys.push_back({a.x, a.y, b.x, b.y});
    }
    std::sort(keys.begin(), keys.end());
    std::uint64_t h = 1469598103934665603ULL;
    for (const auto& k : keys) {
        unsigned char bytes[sizeof k];
        std::memcpy(bytes, k.data(), sizeof k);
        for (unsigned char c : bytes) {
            h = (h ^ c) * 1099511628211ULL;
        }
    }
    char text[48];
    std::snprintf(text, sizeof text, "edges %zu hash %016" PRIx64, keys.size(), h);
    return text;
}

// The hash of the conversion of a raw graph, made after the timed runs: in the first one it
// would add its own memory to our peak.
std::string resultHash(Shape& raw, FillRule rule) {
    Shape result;
    result.ConvertToShape(&raw, rule);
    return edgeSetHash(result);
}

ClipperLib::Paths clipperPaths(const Path& path) {
    ClipperLib::Paths out;
    for (const livarot::PolylineVertex& v : path.polyline) {
        if (v.kind == livarot::POLYLINE_SUBPATH_START || out.empty()) {
            out.emplace_back();
        }
        out.back().emplace_back(std::llround(v.x * kClipperScale),
                                std::llround(v.y * kClipperScale));
    }
    return out;
}

// Rings of the polyline as flat x, y lists, closed.
std::vector<std::vector<double>> ringsOf(const Path& path) {
    std::vector<std::vector<double>> rings;
    for (const livarot::PolylineVertex& v : path.polyline) {
        if (v.kind == livarot::POLYLINE_SUBPATH_START || rings.empty()) {
            rings.emplace_back();
        }
        rings.back().push_back(v.x);
        rings.back().push_back(v.y);
    }
    std::vector<std::vector<double>> closed;
    for (auto& r : rings) {
        if (r.size() >= 6) {
            r.push_back(r[0]);
            r.push_back(r[1]);
            closed.push_back(std::move(r));
        }
    }
    return closed;
}

// GEOS: one valid polygon per ring, all united.
size_t geosUnion(GEOSContextHandle_t ctx, const std::vector<std::vector<double>>& rings) {
    std::vector<GEOSGeometry*> polygons;
    for (const auto& r : rings) {
        GEOSCoordSequence* seq =
            GEOSCoordSeq_copyFromBuffer_r(ctx, r.data(), static_cast<unsigned>(r.size() / 2), 0, 0);
        GEOSGeometry* ring = seq ? GEOSGeom_createLinearRing_r(ctx, seq) : nullptr;
        GEOSGeometry* polygon = ring ? GEOSGeom_createPolygon_r(ctx, ring, nullptr, 0) : nullptr;
        GEOSGeometry* valid = polygon ? GEOSMakeValid_r(ctx, polygon) : nullptr;
        if (polygon) {
            GEOSGeom_destroy_r(ctx, polygon);
        }
        if (valid) {
            polygons.push_back(valid);
        }
    }
    GEOSGeometry* all = GEOSGeom_createCollection_r(ctx, GEOS_GEOMETRYCOLLECTION, polygons.data(),
                                                    static_cast<unsigned>(polygons.size()));
    GEOSGeometry* result = all ? GEOSUnaryUnion_r(ctx, all) : nullptr;
    const int coordinates = result ? GEOSGetNumCoordinates_r(ctx, result) : -1;
    if (result) {
        GEOSGeom_destroy_r(ctx, result);
    }
    if (all) {
        GEOSGeom_destroy_r(ctx, all);
    }
    return static_cast<size_t>(coordinates);
}

// Figures of the windings the sweep can carry on its active edges, counted once after the
// timed runs: result edges (before the rule) on which they decide the rule otherwise than the
// merged graph's windings, and those they leave undecided.
void countCarried(benchmark::State& state, Shape& raw, FillRule rule) {
    Shape result;
    result.carryWindings = true;
    result.decideByCarriedWindings = false;
    result.ConvertToShape(&raw, rule);
    const livarot::CarriedWindingCheck& c = result.carriedCheck;
    const int alike = rule == FillRule::OddEven ? c.alikeOddEven : c.alikePositive;
    state.counters["carried_differ"] = c.compared - alike;
    state.counters["carried_undecided"] = c.edges - c.compared;
}

// ---- inputs ----------------------------------------------------------------------------

enum Family { MIXED, GLYPHS, STARS, DENSE };

const Path& cleanupInput(int family) {
    static Path paths[4];
    static bool built[4] = {};
    Path& p = paths[family];
    if (!built[family]) {
        built[family] = true;
        switch (family) {
        case MIXED:
            sweep_inputs::AppendGlyphRows(p, 3000);
            sweep_inputs::AppendStars(p, 800);
            break;
        case GLYPHS: sweep_inputs::AppendGlyphRows(p, 3000); break;
        case STARS: sweep_inputs::AppendStars(p, 2000); break;
        default: sweep_inputs::AppendDenseSubGrid(p, 2000, 7); break;
        }
        p.Flatten(0.05);
    }
    return p;
}

void Cleanup(benchmark::State& state) {
    const Path& path = cleanupInput(static_cast<int>(state.range(0)));
    const auto rule = static_cast<FillRule>(state.range(1));
    const ClipperLib::Paths clipperInput = clipperPaths(path);
    const auto geosInput = ringsOf(path);
    const auto fill = rule == FillRule::OddEven ? ClipperLib::pftEvenOdd : ClipperLib::pftNegative;
    GEOSContextHandle_t ctx = GEOS_init_r();
    auto ours = [&] {
        Shape raw, result;
        path.AddEdgesToShape(&raw);
        result.ConvertToShape(&raw, rule);
    };
    // The same, its rule decided by the windings of a walk around the faces of the whole
    // arrangement instead of those carried through the sweep.
    auto walk = [&] {
        Shape raw, result;
        result.decideByCarriedWindings = false;
        path.AddEdgesToShape(&raw);
        result.ConvertToShape(&raw, rule);
    };
    auto clipper = [&] {
        ClipperLib::Clipper c;
        c.AddPaths(clipperInput, ClipperLib::ptSubject, true);
        ClipperLib::Paths solution;
        c.Execute(ClipperLib::ctUnion, solution, fill, fill);
        benchmark::DoNotOptimize(solution.size());
    };
    auto geos = [&] { benchmark::DoNotOptimize(geosUnion(ctx, geosInput)); };
    if (std::getenv("LIVAROT_BENCH_WITHOUT_GEOS") != nullptr) {
        compare(state, {ours, clipper, walk}, {"ours", "clipper", "walk"});
    } else {
        compare(state, {ours, clipper, geos, walk}, {"ours", "clipper", "geos", "walk"});
    }
    GEOS_finish_r(ctx);
    Shape raw;
    path.AddEdgesToShape(&raw);
    countCarried(state, raw, rule);
    state.SetLabel(resultHash(raw, rule));
}

const char* kFamilies[] = {"mixed", "glyphs", "stars", "dense"};

void registerCleanups() {
    for (int family = MIXED; family <= DENSE; ++family) {
        for (FillRule rule : {FillRule::OddEven, FillRule::Positive}) {
            const std::string name = std::string("Cleanup/") + kFamilies[family] +
                                     (rule == FillRule::OddEven ? "/odd_even" : "/positive");
            benchmark::RegisterBenchmark(name.c_str(), Cleanup)
                ->Args({family, static_cast<int>(rule)})
                ->Iterations(5)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

enum OffsetInput { RINGS_2000, RINGS_20000, OFFSET_GLYPHS, OFFSET_STARS };

// The clean polygon to offset.
Shape& offsetSource(int input) {
    static Shape shapes[4];
    static bool built[4] = {};
    if (!built[input]) {
        built[input] = true;
        Path path;
        switch (input) {
        case RINGS_2000: sweep_inputs::AppendWavyRings(path, 2000); break;
        case RINGS_20000: sweep_inputs::AppendWavyRings(path, 20000); break;
        case OFFSET_GLYPHS: sweep_inputs::AppendGlyphRows(path, 600); break;
        default: sweep_inputs::AppendStars(path, 400); break;
        }
        path.Flatten(input <= RINGS_20000 ? 0.1 : 0.05);
        Shape raw;
        path.AddEdgesToShape(&raw);
        // Cleaned as the object model cleans an outline before offsetting it.
        shapes[input].ConvertToShape(&raw, FillRule::OddEven);
    }
    return shapes[input];
}

void Offset(benchmark::State& state) {
    Shape& clean = offsetSource(static_cast<int>(state.range(0)));
    const auto join = static_cast<ShapeJoin>(state.range(1));
    Path contours;
    clean.ConvertToPath(&contours);
    ClipperLib::Paths paths;
    for (const livarot::PathDescr* d : contours.descriptions) {
        if (d->kind == livarot::PATH_DESCR_MOVETO) {
            paths.emplace_back();
        }
        if (d->kind == livarot::PATH_DESCR_MOVETO || d->kind == livarot::PATH_DESCR_LINETO) {
            paths.back().emplace_back(std::llround(d->x * kClipperScale),
                                      std::llround(d->y * kClipperScale));
        }
    }
    const ClipperLib::JoinType clipperJoin = join == ShapeJoin::Round   ? ClipperLib::jtRound
                                             : join == ShapeJoin::Miter ? ClipperLib::jtMiter
                                                                        : ClipperLib::jtSquare;
    constexpr double distance = 3.0, limit = 160.0;
    auto ours = [&] {
        Shape raw, result;
        raw.MakeOffset(&clean, distance, join, limit);
        result.ConvertToShape(&raw, FillRule::Positive, livarot::SourceUse::Consume);
    };
    auto walk = [&] {
        Shape raw, result;
        result.decideByCarriedWindings = false;
        raw.MakeOffset(&clean, distance, join, limit);
        result.ConvertToShape(&raw, FillRule::Positive, livarot::SourceUse::Consume);
    };
    auto clipper = [&] {
        ClipperLib::ClipperOffset offset(limit / distance, 0.25 * kClipperScale);
        offset.AddPaths(paths, clipperJoin, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        offset.Execute(out, distance * kClipperScale);
        benchmark::DoNotOptimize(out.size());
    };
    compare(state, {ours, clipper, walk}, {"ours", "clipper", "walk"});
    Shape raw;
    raw.MakeOffset(&clean, distance, join, limit);
    countCarried(state, raw, FillRule::Positive);
    state.SetLabel(resultHash(raw, FillRule::Positive));
}

void registerOffsets() {
    const char* inputs[] = {"rings2000", "rings20000", "glyphs", "stars"};
    const char* joins[] = {"straight", "round", "miter"};
    for (int input = RINGS_2000; input <= OFFSET_STARS; ++input) {
        for (int join = 0; join < 3; ++join) {
            const std::string name = std::string("Offset/") + inputs[input] + "/" + joins[join];
            benchmark::RegisterBenchmark(name.c_str(), Offset)
                ->Args({input, join})
                ->Iterations(7)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

const int registered = (registerCleanups(), registerOffsets(), 0);

}  // namespace
