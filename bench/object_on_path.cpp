// Object on path: 500 copies of the glyph "S" placed along a wavy path of
// 20,000 nodes, turned with it and overlapping their neighbours, then welded
// into one shape (the whole operation, as the dialog runs it), beside GEOS's
// unary union of the same placed copies (flattened the way the weld
// flattens them) in the same rounds. Each iteration runs both once; the
// counters give each side's median processor time and the ratio of ours to
// GEOS's.
#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "model/text/font_face_cache.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_on_path.h"

namespace {

constexpr int kCopies = 500;
constexpr int kPathNodes = 20000;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The thread's processor time of the run: steadier than the wall clock on
// a machine that other work shares.
template <typename Run>
double Seconds(Run run) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    run();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) +
           static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
}

// A gentle wave of straight segments, `length` units long as the crow flies.
CQZ_MivoObjectShape* WavyPath(double length) {
    auto* path = new BEZIER_PATH;
    for (int i = 0; i < kPathNodes; ++i) {
        const double x = length * i / (kPathNodes - 1);
        const double y = 150 * std::sin(x / 400);
        if (i == 0) {
            path->MoveTo(x, y);
        } else {
            path->LineTo(x, y);
        }
    }
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

void BM_PlaceAndWeldGlyphs(benchmark::State& state) {
    CQZ_FilePath file;
    file.SetPathUtf8("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    FONT_INFO font;
    if (!font.LoadFromFile(file)) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    GLYPH_LOAD_REQUEST request;
    request.font = &font;
    request.code = u'S';
    CQZ_MivoObjectGlyph glyph;
    if (!LoadGlyphOutline(glyph, request)) {
        state.SkipWithError("the glyph did not load");
        return;
    }
    const BOX_2D box = glyph.GetBounds();
    const double width = box.x1 - box.x0;
    // Each copy overlaps a fifth of its neighbour; the path is long enough
    // for all of them with the wave's extra length to spare.
    OBJECT_ON_PATH_SETTINGS settings;
    settings.repeatCount = kCopies - 1;
    settings.spacing = -0.2 * width / INTERNAL_UNITS_PER_INCH;
    settings.followOrientation = true;
    std::unique_ptr<CQZ_MivoObjectShape> path(WavyPath(kCopies * 0.8 * width));

    auto run = [&](bool weld) {
        CQZ_MivoObjectUtilsObjectOnPath operation;
        operation.AddObject(path.get(), LEAVES_ALL);
        operation.AddObject(&glyph, LEAVES_ALL);
        settings.weld = weld;
        return std::unique_ptr<CQZ_MivoObject>(operation.Run(settings));
    };

    // GEOS's input: the placed copies flattened as the weld flattens them.
    std::unique_ptr<CQZ_MivoObject> placed = run(false);
    GEOSContextHandle_t geos = GEOS_init_r();
    std::vector<GEOSGeometry*> polygons;
    OFFSET_PARAMS params;
    for (CQZ_MivoObject* group : placed->children) {
        for (CQZ_MivoObject* copy : group->children) {
            ClipperLib::Paths closed, open;
            ObjectToClipperPaths(copy, closed, open, params);
            for (const ClipperLib::Path& ring : closed) {
                GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos, ring.size() + 1, 2);
                for (size_t i = 0; i <= ring.size(); ++i) {
                    const ClipperLib::IntPoint& p = ring[i % ring.size()];
                    GEOSCoordSeq_setXY_r(geos, sequence, i, p.X / 100.0, p.Y / 100.0);
                }
                polygons.push_back(GEOSGeom_createPolygon_r(
                    geos, GEOSGeom_createLinearRing_r(geos, sequence), nullptr, 0));
            }
        }
    }
    const size_t copies = polygons.size();
    GEOSGeometry* collection = GEOSGeom_createCollection_r(
        geos, GEOS_MULTIPOLYGON, polygons.data(), static_cast<unsigned>(polygons.size()));

    std::vector<double> ours, reference;
    for (auto _ : state) {
        ours.push_back(Seconds([&] {
            std::unique_ptr<CQZ_MivoObject> welded = run(true);
            benchmark::DoNotOptimize(welded.get());
        }));
        reference.push_back(Seconds([&] {
            GEOSGeometry* united = GEOSUnaryUnion_r(geos, collection);
            benchmark::DoNotOptimize(united);
            GEOSGeom_destroy_r(geos, united);
        }));
    }
    state.counters["copies"] = static_cast<double>(copies);
    state.counters["ours_ms"] = Median(ours) * 1e3;
    state.counters["geos_union_ms"] = Median(reference) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(reference);
    GEOSGeom_destroy_r(geos, collection);
    GEOS_finish_r(geos);
    GlobalFontFaceCache().Clear();
}
BENCHMARK(BM_PlaceAndWeldGlyphs)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
