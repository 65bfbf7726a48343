// Weld, intersection and crop of two shapes, in interleaved rounds within one
// process; each benchmark iteration is one round running every side once.
// - ours: the Path menu's boolean operation (or the crop of one object) from
//   the two shapes: each flattened, taken as its even-odd area, the two areas
//   combined nonzero, the result turned back into a shape;
// - Clipper: from the same flattened polygons (flattened outside the timing;
//   flatten_ms gives what that costs ours), each shape its own even-odd
//   operand (the back one the subject, the front one the clip), one Clipper
//   pass: a weld is their union, the overlaps kept, as ours keeps them;
// - GEOS: from the same flattened polygons, each shape's even-odd area built
//   inside the timing as ours builds its own, then the one GEOS operation.
// The first round is the cold one, reported apart (*_cold_ms); the counters
// give each side's median over the warm rounds, the ratio of ours to
// Clipper's (the aim is 1.5 or less) and each result's area in square
// internal units, which agree when the sides did the same work.
//
// Designs of about 50,000 nodes: glyph outlines of a system font laid out in
// overlapping rows, and wavy rings crossing one another.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_bool_op.h"
#include "shapeops/object_crop.h"
#include "warm_timing.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr size_t kDesignNodes = 50000;

struct OUTLINE_WALK {
    BEZIER_PATH* path = nullptr;
    std::vector<BEZIER_PATH*> paths;
    double x = 0, y = 0, scale = 1;
    FT_Vector last{};
};

POINT_2D At(const OUTLINE_WALK& walk, const FT_Vector* v) {
    return {walk.x + v->x * walk.scale, walk.y - v->y * walk.scale};
}

int MoveTo(const FT_Vector* to, void* user) {
    auto& walk = *static_cast<OUTLINE_WALK*>(user);
    if (walk.path != nullptr) walk.path->Close();
    walk.path = new BEZIER_PATH;
    walk.paths.push_back(walk.path);
    const POINT_2D p = At(walk, to);
    walk.path->MoveTo(p.x, p.y);
    walk.last = *to;
    return 0;
}
int LineTo(const FT_Vector* to, void* user) {
    auto& walk = *static_cast<OUTLINE_WALK*>(user);
    const POINT_2D p = At(walk, to);
    walk.path->LineTo(p.x, p.y);
    walk.last = *to;
    return 0;
}
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& walk = *static_cast<OUTLINE_WALK*>(user);
    const POINT_2D a = At(walk, &walk.last), c = At(walk, control), b = At(walk, to);
    walk.path->CurveTo(a.x + 2.0 / 3 * (c.x - a.x), a.y + 2.0 / 3 * (c.y - a.y),
                       b.x + 2.0 / 3 * (c.x - b.x), b.y + 2.0 / 3 * (c.y - b.y), b.x, b.y);
    walk.last = *to;
    return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto& walk = *static_cast<OUTLINE_WALK*>(user);
    const POINT_2D p1 = At(walk, c1), p2 = At(walk, c2), b = At(walk, to);
    walk.path->CurveTo(p1.x, p1.y, p2.x, p2.y, b.x, b.y);
    walk.last = *to;
    return 0;
}

CQZ_MivoObjectShape* ShapeOf(std::vector<BEZIER_PATH*> paths) {
    auto* shape = new CQZ_MivoObjectShape;
    for (BEZIER_PATH* path : paths) shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

size_t FlatNodes(CQZ_MivoObject* shape) {
    ClipperLib::Paths closed, open;
    OFFSET_PARAMS params;
    ObjectToClipperPaths(shape, closed, open, params);
    FreeOffsetParams(params);
    size_t count = 0;
    for (const ClipperLib::Path& p : closed) count += p.size();
    return count;
}

// Glyph outlines in rows, each glyph overlapping its neighbour, in one
// compound shape of about kDesignNodes flattened nodes; shifted by `dx`.
CQZ_MivoObjectShape* GlyphDesign(double dx) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &face) != 0) {
        return nullptr;
    }
    FT_Set_Char_Size(face, 0, 64 * 64, 72, 72);
    FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    const char* letters = "aBcDeFgHiJkLmNoPqRsTuVwXyZ&@%8";
    std::unique_ptr<CQZ_MivoObjectShape> design(ShapeOf({}));
    size_t nodes = 0;
    for (int i = 0; nodes < kDesignNodes; ++i) {
        if (FT_Load_Char(face, letters[i % 30], FT_LOAD_NO_BITMAP | FT_LOAD_NO_SCALE) != 0) break;
        OUTLINE_WALK walk;
        walk.scale = 60.0 / face->units_per_EM;
        walk.x = dx + (i % 40) * 32.0;
        walk.y = 70 + (i / 40) * 50.0;
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &walk);
        if (walk.path != nullptr) walk.path->Close();
        std::unique_ptr<CQZ_MivoObjectShape> glyph(ShapeOf(walk.paths));
        nodes += FlatNodes(glyph.get());
        design->outline.CopyFrom(&glyph->outline, CLONE_RESET_STORED);
    }
    design->ApplyIdentityPathTransform(TRANSFORM_NONE);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return design.release();
}

// Four rings of kDesignNodes / 4 nodes whose radius waves, crossing.
CQZ_MivoObjectShape* WavyRingDesign(double dx) {
    std::vector<BEZIER_PATH*> paths;
    const int nodes = static_cast<int>(kDesignNodes / 4);
    for (int ring = 0; ring < 4; ++ring) {
        auto* path = new BEZIER_PATH;
        for (int k = 0; k < nodes; ++k) {
            const double a = 2 * M_PI * k / nodes;
            const double r = 600 + 40 * std::sin(a * (40 + ring * 7));
            const double x = dx + 700 + ring * 250 + r * std::cos(a), y = 700 + r * std::sin(a);
            if (k == 0) {
                path->MoveTo(x, y);
            } else {
                path->LineTo(x, y);
            }
        }
        path->Close();
        paths.push_back(path);
    }
    return ShapeOf(paths);
}

ClipperLib::Paths Polygons(CQZ_MivoObject* object) {
    ClipperLib::Paths closed, open;
    OFFSET_PARAMS params;
    ObjectToClipperPaths(object, closed, open, params);
    FreeOffsetParams(params);
    return closed;
}

// The polygons as one even-odd GEOS area: the symmetric difference of the
// rings, taken in pairs, then pairs of pairs, so that no step meets the whole
// area built so far.
GEOSGeometry* GeosArea(GEOSContextHandle_t geos, const ClipperLib::Paths& polygons) {
    std::vector<GEOSGeometry*> parts;
    for (const ClipperLib::Path& polygon : polygons) {
        if (polygon.size() < 3) continue;
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(geos, polygon.size() + 1, 2);
        for (size_t i = 0; i <= polygon.size(); ++i) {
            const ClipperLib::IntPoint& p = polygon[i % polygon.size()];
            GEOSCoordSeq_setXY_r(geos, sequence, i, p.X / 100.0, p.Y / 100.0);
        }
        GEOSGeometry* ring =
            GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, sequence), nullptr, 0);
        parts.push_back(GEOSMakeValid_r(geos, ring));
        GEOSGeom_destroy_r(geos, ring);
    }
    if (parts.empty()) return GEOSGeom_createEmptyPolygon_r(geos);
    while (parts.size() > 1) {
        std::vector<GEOSGeometry*> next;
        for (size_t i = 0; i + 1 < parts.size(); i += 2) {
            next.push_back(GEOSSymDifference_r(geos, parts[i], parts[i + 1]));
            GEOSGeom_destroy_r(geos, parts[i]);
            GEOSGeom_destroy_r(geos, parts[i + 1]);
        }
        if (parts.size() % 2 != 0) next.push_back(parts.back());
        parts.swap(next);
    }
    return parts.front();
}

// The even-odd area the polygons enclose, in square internal units.
double AreaOf(const ClipperLib::Paths& polygons) {
    ClipperLib::Clipper c;
    c.AddPaths(polygons, ClipperLib::ptSubject, true);
    ClipperLib::Paths area;
    c.Execute(ClipperLib::ctUnion, area, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    double total = 0;
    for (const ClipperLib::Path& path : area) total += ClipperLib::Area(path);
    return total / 1e4;
}

// The area of a result: its own outline's and that of every piece below it
// (an intersection or a crop may answer with a group of pieces).
double AreaOfResult(CQZ_MivoObject* object) {
    double total = AreaOf(Polygons(object));
    for (CQZ_MivoObject* child : object->children) total += AreaOfResult(child);
    return total;
}

enum BENCH_OPERATION { BENCH_WELD, BENCH_INTERSECTION, BENCH_CROP };

void RunOperation(benchmark::State& state, CQZ_MivoObjectShape* (*make)(double),
                  BENCH_OPERATION operation) {
    CQZ_MivoObjectGroupFolder layer;
    CQZ_MivoObjectShape* back = make(0);
    CQZ_MivoObjectShape* front = make(13);
    if (back == nullptr || front == nullptr) {
        state.SkipWithError("no design");
        return;
    }
    back->paintOrder = 1;
    front->paintOrder = 2;
    layer.AddChild(back);
    layer.AddChild(front);
    ClipperLib::Paths backPolygons, frontPolygons;
    const double flattenSeconds = Seconds([&] {
        backPolygons = Polygons(back);
        frontPolygons = Polygons(front);
    });
    BOX_2D box = back->GetBounds();
    const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    const BOX_2D crop{box.x0 - 10, box.y0 - 10, cx, cy};
    const ClipperLib::Path cropPolygon = {
        {std::llround(crop.x0 * 100), std::llround(crop.y0 * 100)},
        {std::llround(crop.x1 * 100), std::llround(crop.y0 * 100)},
        {std::llround(crop.x1 * 100), std::llround(crop.y1 * 100)},
        {std::llround(crop.x0 * 100), std::llround(crop.y1 * 100)}};

    GEOSContextHandle_t geos = GEOS_init_r();

    std::vector<double> ours, clipper, reference;
    double oursArea = 0, clipperArea = 0, geosArea = 0;
    for (auto _ : state) {
        std::unique_ptr<CQZ_MivoObject> result;
        ours.push_back(Seconds([&] {
            if (operation == BENCH_CROP) {
                CQZ_MivoObjectUtilsCrop cropping;
                result.reset(
                    cropping.CropToRect(back, crop.x0, crop.y0, crop.x1, crop.y1, CROP_AREA));
            } else {
                CQZ_MivoObjectUtilsBoolOp booleans;
                booleans.AddObjects({back, front}, LEAVES_ALL);
                result.reset(operation == BENCH_WELD ? booleans.Union(0)
                                                     : booleans.Intersection(0));
            }
            benchmark::DoNotOptimize(result.get());
        }));
        oursArea = result != nullptr ? AreaOfResult(result.get()) : 0;
        ClipperLib::Paths out;
        clipper.push_back(Seconds([&] {
            ClipperLib::Clipper c;
            if (operation == BENCH_WELD) {
                c.AddPaths(backPolygons, ClipperLib::ptSubject, true);
                c.AddPaths(frontPolygons, ClipperLib::ptClip, true);
                c.Execute(ClipperLib::ctUnion, out, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            } else {
                c.AddPaths(backPolygons, ClipperLib::ptSubject, true);
                if (operation == BENCH_CROP) {
                    c.AddPath(cropPolygon, ClipperLib::ptClip, true);
                } else {
                    c.AddPaths(frontPolygons, ClipperLib::ptClip, true);
                }
                c.Execute(ClipperLib::ctIntersection, out, ClipperLib::pftEvenOdd,
                          ClipperLib::pftEvenOdd);
            }
            benchmark::DoNotOptimize(out.size());
        }));
        clipperArea = AreaOf(out);
        reference.push_back(Seconds([&] {
            GEOSGeometry* backArea = GeosArea(geos, backPolygons);
            GEOSGeometry* otherArea = operation == BENCH_CROP ? GeosArea(geos, {cropPolygon})
                                                              : GeosArea(geos, frontPolygons);
            GEOSGeometry* result = operation == BENCH_WELD
                                       ? GEOSUnion_r(geos, backArea, otherArea)
                                       : GEOSIntersection_r(geos, backArea, otherArea);
            benchmark::DoNotOptimize(result);
            geosArea = 0;
            if (result != nullptr) GEOSArea_r(geos, result, &geosArea);
            GEOSGeom_destroy_r(geos, result);
            GEOSGeom_destroy_r(geos, backArea);
            GEOSGeom_destroy_r(geos, otherArea);
        }));
    }
    state.counters["nodes"] = static_cast<double>(FlatNodes(back));
    ReportBeside(state, "clipper", ours, clipper);
    state.counters["geos_ms"] = WarmMedian(reference) * 1e3;
    state.counters["flatten_ms"] = flattenSeconds * 1e3;
    state.counters["ours_area"] = oursArea;
    state.counters["clipper_area"] = clipperArea;
    state.counters["geos_area"] = geosArea;
    GEOS_finish_r(geos);
}

void BM_WeldGlyphs(benchmark::State& state) {
    RunOperation(state, GlyphDesign, BENCH_WELD);
}
void BM_IntersectGlyphs(benchmark::State& state) {
    RunOperation(state, GlyphDesign, BENCH_INTERSECTION);
}
void BM_CropGlyphs(benchmark::State& state) {
    RunOperation(state, GlyphDesign, BENCH_CROP);
}
void BM_WeldWavyRings(benchmark::State& state) {
    RunOperation(state, WavyRingDesign, BENCH_WELD);
}
void BM_IntersectWavyRings(benchmark::State& state) {
    RunOperation(state, WavyRingDesign, BENCH_INTERSECTION);
}
void BM_CropWavyRings(benchmark::State& state) {
    RunOperation(state, WavyRingDesign, BENCH_CROP);
}

BENCHMARK(BM_WeldGlyphs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IntersectGlyphs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CropGlyphs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WeldWavyRings)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IntersectWavyRings)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CropWavyRings)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
