// Tracing beside Potrace, in one run: a 6000 x 6000 scan (soft blobs with
// holes and islands, thresholded) and a 600-dpi text page, both sides in this
// process from the same 8-bit picture to a shape of the traced curves:
// - ours: TraceToShapes (the picture thresholded, traced, the curves made
//   the shape's paths);
// - Potrace: the picture thresholded into its bitmap by a plain loop,
//   potrace_trace with the same five settings, its curves made the shape's
//   paths.
// The sides take turns in rounds; the first round is the cold one, reported
// apart (*_cold_ms), the warm rounds' medians give the times and the ratio,
// and both sides' path counts are given. The potrace tool on the same bitmap
// as a PBM file, writing its SVG, is timed as a whole process apart.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <potracelib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "raster/trace/potrace_run.h"
#include "raster/trace/trace_bitmap4.h"
#include "warm_timing.h"

namespace {

struct BENCH_PICTURE {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;  // one byte per pixel, below 128 is ink
};

// Smooth value noise thresholded: blobs with holes and islands, like a
// scanned drawing.
BENCH_PICTURE MakeScan() {
    BENCH_PICTURE picture{6000, 6000, {}};
    picture.bytes.resize(std::size_t(6000) * 6000);
    constexpr int kCell = 150;
    constexpr int kGrid = 6000 / kCell + 2;
    std::vector<double> lattice(kGrid * kGrid);
    std::uint32_t seed = 4242;
    for (double& value : lattice) {
        seed = seed * 1664525u + 1013904223u;
        value = (seed >> 8) / double(1u << 24);
    }
    for (int y = 0; y < 6000; ++y) {
        const int gy = y / kCell;
        const double fy = (y % kCell) / double(kCell);
        const double sy = fy * fy * (3 - 2 * fy);
        for (int x = 0; x < 6000; ++x) {
            const int gx = x / kCell;
            const double fx = (x % kCell) / double(kCell);
            const double sx = fx * fx * (3 - 2 * fx);
            const double a = lattice[gy * kGrid + gx], b = lattice[gy * kGrid + gx + 1];
            const double c = lattice[(gy + 1) * kGrid + gx], d = lattice[(gy + 1) * kGrid + gx + 1];
            const double v = (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
            // Bands of the noise: rings of ink around light and dark spots.
            const double band = std::fabs(std::sin(v * 18.0));
            picture.bytes[std::size_t(y) * 6000 + x] = band < 0.45 ? 0 : 255;
        }
    }
    return picture;
}

// A letter-size page at 600 dpi of 10-point text lines.
BENCH_PICTURE MakeTextPage() {
    const int width = 5100, height = 6600;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 10.0 * 600 / 72);
    const char* line =
        "The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs.";
    for (int y = 600; y < height - 600; y += 120) {
        cairo_move_to(cr, 600, y);
        cairo_show_text(cr, line);
    }
    cairo_surface_flush(surface);
    BENCH_PICTURE picture{width, height, {}};
    picture.bytes.resize(std::size_t(width) * height);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.bytes[std::size_t(y) * width + x] = uint8_t(255 - data[y * stride + x]);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return picture;
}

const BENCH_PICTURE& Picture(int which) {
    static const BENCH_PICTURE scan = MakeScan();
    static const BENCH_PICTURE text = MakeTextPage();
    return which == 0 ? scan : text;
}

TRACE_PARAMS ParamsFor(const BENCH_PICTURE& picture) {
    TRACE_PARAMS params;
    InitTraceParams(params);
    params.regionLeft = params.regionTop = 0;
    params.regionRight = picture.width;
    params.regionBottom = picture.height;
    params.previewOnly = 0;
    return params;
}

// The picture as a PBM, rows bottom up so the tool's bitmap matches ours.
std::filesystem::path PbmFile(int which) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("zv_bench_trace_" + std::to_string(which) + ".pbm");
    const BENCH_PICTURE& picture = Picture(which);
    std::ofstream out(path, std::ios::binary);
    out << "P4\n" << picture.width << " " << picture.height << "\n";
    const int rowBytes = (picture.width + 7) / 8;
    std::string row;
    for (int y = picture.height - 1; y >= 0; --y) {
        row.assign(rowBytes, '\0');
        for (int x = 0; x < picture.width; ++x)
            if (picture.bytes[std::size_t(y) * picture.width + x] < 128)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out << row;
    }
    return path;
}

// Potrace's side: its bitmap filled from the bytes, traced, the curves made
// a shape's paths.
std::unique_ptr<CQZ_MivoObjectShape> PeerTrace(const BENCH_PICTURE& picture,
                                               const TRACE_PARAMS& params) {
    constexpr int kBits = 8 * int(sizeof(potrace_word));
    potrace_bitmap_t bitmap{};
    bitmap.w = picture.width;
    bitmap.h = picture.height;
    bitmap.dy = (picture.width + kBits - 1) / kBits;
    std::vector<potrace_word> words(std::size_t(bitmap.dy) * picture.height, 0);
    bitmap.map = words.data();
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = &picture.bytes[std::size_t(y) * picture.width];
        potrace_word* out = &words[std::size_t(y) * bitmap.dy];
        for (int x = 0; x < picture.width; ++x)
            if (row[x] < 128) out[x / kBits] |= potrace_word(1) << (kBits - 1 - x % kBits);
    }
    potrace_param_t* settings = potrace_param_default();
    settings->turdsize = params.turdSize;
    settings->turnpolicy = params.turnPolicy;
    settings->alphamax = params.alphaMax;
    settings->opticurve = params.optiCurve != 0 ? 1 : 0;
    settings->opttolerance = params.optTolerance;
    potrace_state_t* traced = potrace_trace(settings, &bitmap);
    potrace_param_free(settings);
    if (traced == nullptr || traced->status != POTRACE_STATUS_OK) {
        if (traced) potrace_state_free(traced);
        return nullptr;
    }
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    for (const potrace_path_t* path = traced->plist; path != nullptr; path = path->next) {
        const potrace_curve_t& curve = path->curve;
        if (curve.n <= 0) continue;
        auto* outline = new BEZIER_PATH;
        const potrace_dpoint_t start = curve.c[curve.n - 1][2];
        outline->MoveTo(start.x, start.y);
        for (int i = 0; i < curve.n; ++i) {
            const potrace_dpoint_t* c = curve.c[i];
            if (curve.tag[i] == POTRACE_CORNER) {
                outline->LineTo(c[1].x, c[1].y);
                outline->LineTo(c[2].x, c[2].y);
            } else {
                outline->CurveTo(c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y);
            }
        }
        outline->Close();
        shape->outline.AddPath(outline);
    }
    potrace_state_free(traced);
    return shape;
}

std::unique_ptr<CQZ_MivoObject> OursTrace(const BENCH_PICTURE& picture) {
    TRACE_PARAMS params = ParamsFor(picture);
    CQZ_TraceBitmap4 tracer;
    tracer.TraceToShapes(picture.bytes.data(), picture.width, picture.height, 8, picture.width,
                         params);
    return std::unique_ptr<CQZ_MivoObject>(tracer.result);
}

void BM_TraceBesidePotrace(benchmark::State& state) {
    const BENCH_PICTURE& picture = Picture(int(state.range(0)));
    const TRACE_PARAMS params = ParamsFor(picture);
    std::vector<double> ours, peer;
    std::size_t oursPaths = 0, peerPaths = 0;
    for (auto _ : state) {
        std::unique_ptr<CQZ_MivoObject> oursShape;
        std::unique_ptr<CQZ_MivoObjectShape> peerShape;
        ours.push_back(Seconds([&] { oursShape = OursTrace(picture); }));
        peer.push_back(Seconds([&] { peerShape = PeerTrace(picture, params); }));
        oursPaths = oursShape ? oursShape->outline.paths.size() : 0;
        peerPaths = peerShape ? peerShape->outline.paths.size() : 0;
        if (oursPaths == 0 || peerPaths == 0) {
            state.SkipWithError("a side traced nothing");
            return;
        }
    }
    ReportBeside(state, "potrace", ours, peer);
    state.counters["paths"] = double(oursPaths);
    state.counters["potrace_paths"] = double(peerPaths);
}

void BM_PotraceTool(benchmark::State& state) {
    const std::filesystem::path pbm = PbmFile(int(state.range(0)));
    const std::string command =
        "potrace -b svg -t 2 -z minority -a 1 -O 0.2 -o /dev/null '" + pbm.string() + "'";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status != 0) state.SkipWithError("the potrace tool failed");
    }
    std::filesystem::remove(pbm);
}

}  // namespace

// Argument 0: the 6000 x 6000 scan; 1: the 600-dpi text page.
BENCHMARK(BM_TraceBesidePotrace)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->UseRealTime();
BENCHMARK(BM_PotraceTool)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
