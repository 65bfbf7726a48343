// Sweep conversion of a large outline set (glyph outlines and self-crossing stars) beside
// Clipper's union of the same polylines.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <memory>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"

namespace {

struct OutlineSink {
    livarot::Path& path;
    double ox, oy, scale, cx = 0, cy = 0;
    void at(const FT_Vector* v, double& x, double& y) const
    {
        x = ox + v->x * scale;
        // Font y grows upward and so does ours here: outlines keep winding +1 in the
        // engine's frame (glyphs appear upside down, which the sweep does not mind).
        y = oy + v->y * scale;
    }
};

void appendGlyphs(livarot::Path& path, int count)
{
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) != 0) {
        return;
    }
    if (FT_New_Face(lib, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face) != 0) {
        FT_Done_FreeType(lib);
        return;
    }
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* u) {
        auto* s = static_cast<OutlineSink*>(u);
        s->path.AddClose();
        s->at(to, s->cx, s->cy);
        s->path.AddMoveTo(s->cx, s->cy);
        return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* u) {
        auto* s = static_cast<OutlineSink*>(u);
        s->at(to, s->cx, s->cy);
        s->path.AddLineTo(s->cx, s->cy);
        return 0;
    };
    funcs.conic_to = [](const FT_Vector* c, const FT_Vector* to, void* u) {
        auto* s = static_cast<OutlineSink*>(u);
        double qx, qy, ex, ey;
        s->at(c, qx, qy);
        s->at(to, ex, ey);
        s->path.AddCubicTo(ex, ey, 2 * (qx - s->cx), 2 * (qy - s->cy), 2 * (ex - qx), 2 * (ey - qy));
        s->cx = ex;
        s->cy = ey;
        return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
        auto* s = static_cast<OutlineSink*>(u);
        double ax, ay, bx, by, ex, ey;
        s->at(c1, ax, ay);
        s->at(c2, bx, by);
        s->at(to, ex, ey);
        s->path.AddCubicTo(ex, ey, 3 * (ax - s->cx), 3 * (ay - s->cy), 3 * (ex - bx), 3 * (ey - by));
        s->cx = ex;
        s->cy = ey;
        return 0;
    };
    for (int i = 0; i < count; ++i) {
        const FT_ULong ch = 33 + (i * 7) % 94;
        if (FT_Load_Char(face, ch, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
            continue;
        }
        // Rows of glyphs placed closer than their width, so neighbours overlap.
        OutlineSink sink{path, (i % 60) * 40.0, (i / 60) * 80.0, 0.05};
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &sink);
        path.AddClose();
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

void appendStars(livarot::Path& path, int count)
{
    for (int i = 0; i < count; ++i) {
        const int points = 7 + 2 * (i % 6), skip = 2 + i % 3;
        const double cx = (i % 40) * 55.0, cy = 3000.0 + (i / 40) * 55.0;
        for (int k = 0; k <= points; ++k) {
            const double a = -2 * M_PI * ((k * skip) % points) / points + 0.01 * i;
            const double x = cx + 45 * std::cos(a), y = cy + 45 * std::sin(a);
            k == 0 ? path.AddMoveTo(x, y) : path.AddLineTo(x, y);
        }
        path.AddClose();
    }
}

struct Input {
    livarot::Path path;
    ClipperLib::Paths clipper;
    Input()
    {
        appendGlyphs(path, 3000);
        appendStars(path, 800);
        path.Flatten(0.05);
        for (const livarot::PolylineVertex& v : path.polyline) {
            if (v.kind == livarot::POLYLINE_SUBPATH_START || clipper.empty()) {
                clipper.emplace_back();
            }
            clipper.back().emplace_back(std::llround(v.x * 1024), std::llround(v.y * 1024));
        }
    }
};

const Input& input()
{
    static const Input in;
    return in;
}

void LivarotConvertToShape(benchmark::State& state)
{
    const Input& in = input();
    livarot::Shape raw;
    in.path.AddEdgesToShape(&raw);
    livarot::Shape result;
    for (auto _ : state) {
        result.ConvertToShape(&raw, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(result.edgeCount());
    }
    state.counters["input_edges"] = raw.edgeCount();
    state.counters["result_edges"] = result.edgeCount();
}
BENCHMARK(LivarotConvertToShape)->Arg(livarot::FILL_ODD_EVEN)->Arg(livarot::FILL_POSITIVE)->Unit(benchmark::kMillisecond);

void ClipperUnion(benchmark::State& state)
{
    const Input& in = input();
    const auto fill = state.range(0) == livarot::FILL_ODD_EVEN ? ClipperLib::pftEvenOdd : ClipperLib::pftNegative;
    ClipperLib::Paths solution;
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(in.clipper, ClipperLib::ptSubject, true);
        clipper.Execute(ClipperLib::ctUnion, solution, fill, fill);
        benchmark::DoNotOptimize(solution.size());
    }
}
BENCHMARK(ClipperUnion)->Arg(livarot::FILL_ODD_EVEN)->Arg(livarot::FILL_POSITIVE)->Unit(benchmark::kMillisecond);

} // namespace
