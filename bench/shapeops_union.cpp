// The union of many objects through the Clipper bridge (UnionObjectsWithClipper: every
// object's outline but the largest normalised, then one union of them all) beside its
// floor, one Clipper union of the same flattened polygons, and GEOS's unary union of the
// same polygons, in interleaved rounds within one process. Every benchmark iteration is
// one round that runs each side once; the counters give each side's median time and the
// ratio of the bridge to the single Clipper union (the aim is 1.5 or less).
//
// Inputs: 2,000 objects of 25 nodes scattered with overlaps, and a few wavy rings of
// 20,000 nodes each that cross one another.
#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_bridge.h"

namespace {

using Shapes = std::vector<std::unique_ptr<CQZ_MivoObjectShape>>;

CQZ_MivoObjectShape* PolygonShape(const std::vector<POINT_2D>& points) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i) path->LineTo(points[i].x, points[i].y);
    path->Close();
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// Irregular star-like outlines of 25 nodes on a grid, each overlapping its
// neighbours.
Shapes SmallObjects() {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(0.6, 1.0);
    Shapes shapes;
    for (int i = 0; i < 2000; ++i) {
        const double cx = (i % 50) * 30.0, cy = (i / 50) * 30.0;
        std::vector<POINT_2D> points;
        for (int k = 0; k < 25; ++k) {
            const double a = 2 * M_PI * k / 25;
            const double r = 22 * jitter(random);
            points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        shapes.emplace_back(PolygonShape(points));
    }
    return shapes;
}

// Rings of 20,000 nodes whose radius waves, each shifted so that they cross.
Shapes WavyRings() {
    Shapes shapes;
    for (int ring = 0; ring < 4; ++ring) {
        std::vector<POINT_2D> points;
        for (int k = 0; k < 20000; ++k) {
            const double a = 2 * M_PI * k / 20000;
            const double r = 1000 + 60 * std::sin(a * (40 + ring * 7));
            points.push_back({ring * 400 + r * std::cos(a), r * std::sin(a)});
        }
        shapes.emplace_back(PolygonShape(points));
    }
    return shapes;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

template <typename Run>
double Seconds(Run run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void RunUnion(benchmark::State& state, Shapes (*make)()) {
    const Shapes shapes = make();
    std::vector<CQZ_MivoObject*> objects;
    ClipperLib::Paths polygons;
    OFFSET_PARAMS params;
    for (const auto& shape : shapes) {
        objects.push_back(shape.get());
        ClipperLib::Paths open;
        ObjectToClipperPaths(shape.get(), polygons, open, params);
    }
    GEOSContextHandle_t geos = GEOS_init_r();
    std::vector<GEOSGeometry*> rings;
    for (const ClipperLib::Path& polygon : polygons) {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos, polygon.size() + 1, 2);
        for (size_t i = 0; i <= polygon.size(); ++i) {
            const ClipperLib::IntPoint& p = polygon[i % polygon.size()];
            GEOSCoordSeq_setXY_r(geos, sequence, i, p.X / 100.0, p.Y / 100.0);
        }
        rings.push_back(GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, sequence),
                                                 nullptr, 0));
    }
    GEOSGeometry* collection = GEOSGeom_createCollection_r(geos, GEOS_MULTIPOLYGON, rings.data(),
                                                           static_cast<unsigned>(rings.size()));

    std::vector<double> ours, clipper, reference;
    for (auto _ : state) {
        ours.push_back(Seconds([&] {
            std::unique_ptr<CQZ_MivoObjectShape> united(UnionObjectsWithClipper(objects, false));
            benchmark::DoNotOptimize(united.get());
        }));
        clipper.push_back(Seconds([&] {
            ClipperLib::Clipper c;
            c.AddPaths(polygons, ClipperLib::ptSubject, true);
            ClipperLib::PolyTree tree;
            c.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            benchmark::DoNotOptimize(tree.Total());
        }));
        reference.push_back(Seconds([&] {
            GEOSGeometry* united = GEOSUnaryUnion_r(geos, collection);
            benchmark::DoNotOptimize(united);
            GEOSGeom_destroy_r(geos, united);
        }));
    }
    state.counters["ours_ms"] = Median(ours) * 1e3;
    state.counters["clipper_ms"] = Median(clipper) * 1e3;
    state.counters["geos_ms"] = Median(reference) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(clipper);
    GEOSGeom_destroy_r(geos, collection);
    GEOS_finish_r(geos);
}

void BM_UnionSmallObjects(benchmark::State& state) {
    RunUnion(state, SmallObjects);
}
void BM_UnionWavyRings(benchmark::State& state) {
    RunUnion(state, WavyRings);
}

BENCHMARK(BM_UnionSmallObjects)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_UnionWavyRings)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
