// Drawing a page of 10,000 filled and stroked paths to a PNG file, both
// sides in this process from a page already in memory:
// - ours: the design objects drawn on an image surface, the PNG encoded and
//   written by the program's own PNG writer (WritePngFile);
// - librsvg: the same page written as SVG at the same size and read once
//   into a handle before the timing; each round draws the handle on a cairo
//   image surface and writes its PNG with cairo's writer.
// The sides take turns in rounds; the first round is the cold one, reported
// apart (*_cold_ms), the warm rounds' medians give the times and the ratio
// (ours / librsvg's; below 1 means we are faster). rsvg-convert on the SVG
// file, which starts, parses, draws and writes, is timed as a whole process
// apart.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "random_shapes.h"
#include "foundation/files/file_path.h"
#include "model/kinds/shape.h"
#include "raster/png/image_png.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"
#include "warm_timing.h"

extern char** environ;

namespace {

constexpr int kPaths = 10000;
constexpr int kPageSide = 1152;  // 12 inches at one pixel per internal unit
constexpr RENDER_FLAGS kFlags = RENDER_FILL | RENDER_STROKE;

// A deterministic mix of closed rectangles, circles and stars and open
// zigzags, each with its own colours, opacities and line width.
std::vector<std::unique_ptr<CQZ_MivoObjectShape>> MakePage() {
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> page;
    BenchRandom random;
    auto next = [&random](double range) { return random.Next(range); };
    for (int i = 0; i < kPaths; ++i) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        const double x = next(kPageSide - 60.0), y = next(kPageSide - 60.0);
        const double size = 8.0 + next(50.0);
        CQZ_MivoPathList& outline = shape->outline;
        switch (i % 4) {
        case 0: outline.AddRectangle(BOX_2D{x, y, x + size, y + size * 0.6}); break;
        case 1: outline.AddCircle(BOX_2D{x, y, x + size, y + size})->Close(); break;
        case 2: AddStarOutline(outline, x, y, size); break;
        default:
            outline.MoveTo(x, y, END_PATH_NONE);
            for (int k = 1; k <= 6; ++k) outline.LineTo(x + k * size / 6, y + (k % 2) * size / 3);
            outline.EndCurrentPath(END_PATH_NONE);
            shape->fillType = 0;
            break;
        }
        shape->EditFillColor()->SetRgb(next(1.0), next(1.0), next(1.0));
        shape->EditStrokeColor()->SetRgb(next(1.0), next(1.0), next(1.0));
        shape->fillAlpha = 0.5 + next(0.5);
        shape->strokeWidth = 0.5 + next(2.5);
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        page.push_back(std::move(shape));
    }
    return page;
}

std::string RgbText(const CQZ_Color& c) {
    char text[32];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(c.red * 255 + 0.5),
                  int(c.green * 255 + 0.5), int(c.blue * 255 + 0.5));
    return text;
}

void WritePathData(std::ostream& out, const BEZIER_PATH& path) {
    const auto& nodes = path.nodes;
    out << "M" << nodes[0]->x << " " << nodes[0]->y;
    for (size_t i = 1; i < nodes.size();) {
        if (nodes[i]->IsControl() && i + 2 < nodes.size()) {
            out << "C" << nodes[i]->x << " " << nodes[i]->y << " " << nodes[i + 1]->x << " "
                << nodes[i + 1]->y << " " << nodes[i + 2]->x << " " << nodes[i + 2]->y;
            i += 3;
        } else {
            out << "L" << nodes[i]->x << " " << nodes[i]->y;
            ++i;
        }
    }
    if (path.closed != 0) out << "Z";
}

// The page as SVG with the same geometry, paint order and style as Render
// gives it (even-odd fill, butt caps, miter joins with a limit of 10).
void WriteSvg(const std::vector<std::unique_ptr<CQZ_MivoObjectShape>>& page,
              const std::string& file) {
    std::ofstream out(file);
    out.precision(10);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kPageSide << "\" height=\""
        << kPageSide << "\" viewBox=\"0 0 " << kPageSide << " " << kPageSide << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    for (const auto& shape : page) {
        out << "<path fill-rule=\"evenodd\" stroke-miterlimit=\"10\" fill=\"";
        out << (shape->fillType == 0 ? "none" : RgbText(shape->FillColor())) << "\" fill-opacity=\""
            << shape->fillAlpha << "\" stroke=\"" << RgbText(shape->StrokeColor())
            << "\" stroke-width=\"" << shape->strokeWidth << "\" d=\"";
        for (const BEZIER_PATH* path : shape->outline.paths) WritePathData(out, *path);
        out << "\"/>\n";
    }
    out << "</svg>\n";
}

std::string ScratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            (std::string("render_page_") + std::to_string(getpid()) + "_" + name))
        .string();
}

// One page drawn and written by our side; false when the PNG was not written.
bool OursDrawAndWrite(const std::vector<std::unique_ptr<CQZ_MivoObjectShape>>& page,
                      DRAW_SURFACE& surface, const CQZ_FilePath& png) {
    FillDrawSurface(&surface, 0xFFFFFF);
    for (const auto& shape : page) shape->Render(&surface, kFlags, nullptr, nullptr);
    cairo_surface_flush(surface.surface);
    // The image surface holds B, G, R, A rows without gaps at this width.
    return cairo_image_surface_get_stride(surface.surface) == kPageSide * 4 &&
           WritePngFile(kPageSide, kPageSide, 32, cairo_image_surface_get_data(surface.surface),
                        png);
}

CQZ_FilePath PathOf(const std::string& file) {
    CQZ_FilePath path;
    path.SetPathUtf8(file);
    return path;
}

struct OursSide {
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> page = MakePage();
    std::string file = ScratchFile("ours.png");
    DRAW_SURFACE surface;
    OursSide() {
        InitDrawSurface(&surface);
        SetupDrawSurface(&surface, kPageSide, kPageSide, DRAW_SURFACE_IMAGE);
    }
    ~OursSide() {
        FreeDrawSurface(&surface);
        std::filesystem::remove(file);
    }
    bool Run() { return OursDrawAndWrite(page, surface, PathOf(file)); }
};

struct RsvgSide {
    std::string svg = ScratchFile("page.svg");
    std::string png = ScratchFile("rsvg.png");
    std::vector<std::string> words;
    RsvgSide() {
        WriteSvg(MakePage(), svg);
        const std::string side = std::to_string(kPageSide);
        words = {"rsvg-convert", "-w", side, "-h", side, "-o", png, svg};
    }
    ~RsvgSide() {
        std::filesystem::remove(svg);
        std::filesystem::remove(png);
    }
    bool Run() {
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        int status = -1;
        return posix_spawnp(&child, "rsvg-convert", nullptr, nullptr, argv.data(), environ) == 0 &&
               waitpid(child, &status, 0) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

// librsvg's side: the page's SVG read once, drawn and written each round.
struct LibrsvgSide {
    std::string svg = ScratchFile("page_in_process.svg");
    std::string png = ScratchFile("librsvg.png");
    RsvgHandle* handle = nullptr;
    LibrsvgSide() {
        WriteSvg(MakePage(), svg);
        handle = rsvg_handle_new_from_file(svg.c_str(), nullptr);
    }
    ~LibrsvgSide() {
        if (handle) g_object_unref(handle);
        std::filesystem::remove(svg);
        std::filesystem::remove(png);
    }
    bool Run() {
        if (handle == nullptr) return false;
        cairo_surface_t* surface =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPageSide, kPageSide);
        cairo_t* cairo = cairo_create(surface);
        const RsvgRectangle viewport{0, 0, double(kPageSide), double(kPageSide)};
        bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, nullptr);
        cairo_destroy(cairo);
        drawn = cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS && drawn;
        cairo_surface_destroy(surface);
        return drawn;
    }
};

void BM_PageBesideLibrsvg(benchmark::State& state) {
    OursSide ours;
    LibrsvgSide librsvg;
    std::vector<double> oursTimes, librsvgTimes;
    for (auto _ : state) {
        bool oursRan = false, librsvgRan = false;
        oursTimes.push_back(Seconds([&] { oursRan = ours.Run(); }));
        librsvgTimes.push_back(Seconds([&] { librsvgRan = librsvg.Run(); }));
        if (!oursRan || !librsvgRan) {
            state.SkipWithError("a side wrote no PNG");
            return;
        }
    }
    ReportBeside(state, "librsvg", oursTimes, librsvgTimes);
    state.counters["paths"] = kPaths;
}
BENCHMARK(BM_PageBesideLibrsvg)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

// The whole rsvg-convert process on the page's SVG file.
void BM_RsvgConvertProcess(benchmark::State& state) {
    RsvgSide rsvg;
    std::vector<double> times;
    for (auto _ : state) {
        bool ran = false;
        times.push_back(Seconds([&] { ran = rsvg.Run(); }));
        if (!ran) {
            state.SkipWithError("rsvg-convert failed (package librsvg2-bin)");
            return;
        }
    }
    state.counters["process_ms"] = WarmMedian(times) * 1e3;
    state.counters["process_cold_ms"] = times.empty() ? 0 : times.front() * 1e3;
}
BENCHMARK(BM_RsvgConvertProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

}  // namespace
