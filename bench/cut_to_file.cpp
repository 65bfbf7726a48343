// Cutting a page of glyph outlines to a file, beside cairo's flattener
// writing the same paths. The page holds 1,000 to 100,000 outlines
// of DejaVu Sans glyphs (FreeType's outlines, conics raised to cubics) a
// quarter inch high, either spaced on a grid or overlapping their
// neighbours (each one a twentieth of an inch from the last, rows a tenth).
// - ours: the Brantle device cuts the page's one job to a file (the road of
//   a cut to a file and of a saved cut): the job's objects sorted into the
//   cut order, built into commands, flattened, rendered as pen moves and
//   written to the file (its moves are counted after the timing);
// - cairo: the same outlines, in the same device units, built as one cairo
//   path, flattened with cairo_copy_path_flat at the tolerance that gives
//   as many points as our file has pen moves (found once, outside the
//   timing), and every point written to a file as pen-move text, formatted
//   as our moves are (std::to_chars, buffered writes).
// Each benchmark iteration is one round running both sides once; the first
// round is the cold one, reported apart (*_cold_ms); the counters give the
// medians of the warm rounds and the ratio of ours to cairo's, the points
// each side wrote, the time per glyph, and the peak memory of each side
// measured in a child process of its own that builds the page and cuts it
// once (its own high-water mark, *_peak_mib; ours_page_mib is our child's
// mark once the page's shapes were built, before the cut).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/brantle.h"
#include "device/devices/brantle_device.h"
#include "geometry/path/bezier_path.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "platform/text/utf.h"
#include "ui/progress/progress_reports.h"
#include "warm_timing.h"

extern char** environ;

namespace {

constexpr double kPerInch = 96.0;  // design units
constexpr double kGlyphHeight = 0.25 * kPerInch;
constexpr double kMatWidthInches = 12;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kText = "The quick brown fox jumps over the lazy dog 0123456789 &@%?";

enum SEGMENT_KIND { SEGMENT_MOVE, SEGMENT_LINE, SEGMENT_CUBIC, SEGMENT_CLOSE };

struct SEGMENT {
    SEGMENT_KIND kind;
    double x[3], y[3];  // the cubic's two handles and its end; the point of a move or line
};

// One glyph outline, in design units at the origin.
using GLYPH_OUTLINE = std::vector<SEGMENT>;

struct DECOMPOSE {
    GLYPH_OUTLINE* outline;
    double scale;
    double lastX = 0, lastY = 0;
    bool open = false;
};

double X(const FT_Vector* v, const DECOMPOSE& d) {
    return v->x * d.scale;
}
double Y(const FT_Vector* v, const DECOMPOSE& d) {
    return -v->y * d.scale;  // the page's y grows downwards
}

int OnMove(const FT_Vector* to, void* user) {
    auto& d = *static_cast<DECOMPOSE*>(user);
    if (d.open) d.outline->push_back({SEGMENT_CLOSE, {}, {}});
    d.lastX = X(to, d);
    d.lastY = Y(to, d);
    d.outline->push_back({SEGMENT_MOVE, {d.lastX}, {d.lastY}});
    d.open = true;
    return 0;
}

int OnLine(const FT_Vector* to, void* user) {
    auto& d = *static_cast<DECOMPOSE*>(user);
    d.lastX = X(to, d);
    d.lastY = Y(to, d);
    d.outline->push_back({SEGMENT_LINE, {d.lastX}, {d.lastY}});
    return 0;
}

int OnCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto& d = *static_cast<DECOMPOSE*>(user);
    d.outline->push_back(
        {SEGMENT_CUBIC, {X(c1, d), X(c2, d), X(to, d)}, {Y(c1, d), Y(c2, d), Y(to, d)}});
    d.lastX = X(to, d);
    d.lastY = Y(to, d);
    return 0;
}

int OnConic(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto& d = *static_cast<DECOMPOSE*>(user);
    const double cx = X(control, d), cy = Y(control, d), ex = X(to, d), ey = Y(to, d);
    // The quadratic raised to a cubic: the same curve.
    d.outline->push_back({SEGMENT_CUBIC,
                          {d.lastX + 2.0 / 3 * (cx - d.lastX), ex + 2.0 / 3 * (cx - ex), ex},
                          {d.lastY + 2.0 / 3 * (cy - d.lastY), ey + 2.0 / 3 * (cy - ey), ey}});
    d.lastX = ex;
    d.lastY = ey;
    return 0;
}

// The outlines of the text's glyphs that have any.
std::vector<GLYPH_OUTLINE> LoadGlyphOutlines() {
    std::vector<GLYPH_OUTLINE> glyphs;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) return glyphs;
    if (FT_New_Face(library, kFontFile, 0, &face) == 0) {
        const double scale = kGlyphHeight / face->units_per_EM;
        FT_Outline_Funcs funcs{};
        funcs.move_to = OnMove;
        funcs.line_to = OnLine;
        funcs.conic_to = OnConic;
        funcs.cubic_to = OnCubic;
        for (const char* c = kText; *c; ++c) {
            if (FT_Load_Char(face, static_cast<FT_ULong>(*c), FT_LOAD_NO_SCALE) != 0) continue;
            GLYPH_OUTLINE outline;
            DECOMPOSE d{&outline, scale};
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &d);
            if (d.open) outline.push_back({SEGMENT_CLOSE, {}, {}});
            if (!outline.empty()) glyphs.push_back(std::move(outline));
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return glyphs;
}

struct PLACED_GLYPH {
    const GLYPH_OUTLINE* outline;
    double x, y;  // design units
};

struct PAGE {
    std::vector<PLACED_GLYPH> glyphs;
    double heightInches = 0;
};

// count glyphs in rows across the mat: spaced a third of an inch apart, or
// overlapping (a twentieth of an inch along a row, rows a tenth apart).
PAGE LayOutPage(const std::vector<GLYPH_OUTLINE>& outlines, std::int64_t count, bool overlapping) {
    PAGE page;
    const double step = (overlapping ? 0.05 : 1.0 / 3) * kPerInch;
    const double rowStep = (overlapping ? 0.1 : 1.0 / 3) * kPerInch;
    const double margin = 0.5 * kPerInch;
    const auto perRow = static_cast<std::int64_t>((kMatWidthInches * kPerInch - 2 * margin) / step);
    for (std::int64_t i = 0; i < count; ++i) {
        const double x = margin + static_cast<double>(i % perRow) * step;
        const double y = margin + kGlyphHeight + static_cast<double>(i / perRow) * rowStep;
        page.glyphs.push_back({&outlines[static_cast<std::size_t>(i) % outlines.size()], x, y});
    }
    const double rows = std::ceil(static_cast<double>(count) / static_cast<double>(perRow));
    page.heightInches = (2 * margin + kGlyphHeight + rows * rowStep) / kPerInch;
    return page;
}

// The page as the program holds it: one shape per glyph in one cut job.
class OurCut {
public:
    explicit OurCut(const PAGE& page) {
        document.matWidth = static_cast<std::int32_t>(kMatWidthInches * 1000);
        document.matHeight = static_cast<std::int32_t>(std::ceil(page.heightInches) * 1000);
        document.orientation = MAT_VERTICAL;
        jobList.cutter = &cutter;
        auto job = std::make_unique<CUT_JOB>(CUT_JOB_TYPE_CUT);
        job->owner = &jobList;
        job->name.Assign(platform::Utf8ToUtf16("Glyphs"));
        job->toolData0.upSpeed = 30;
        job->toolData0.cutSpeed = 12;
        job->toolData0.pressure = 90;
        for (const PLACED_GLYPH& placed : page.glyphs) {
            auto shape = std::make_unique<CQZ_MivoObjectShape>();
            BEZIER_PATH* path = nullptr;
            for (const SEGMENT& s : *placed.outline) {
                switch (s.kind) {
                case SEGMENT_MOVE:
                    path = new BEZIER_PATH;
                    path->MoveTo(placed.x + s.x[0], placed.y + s.y[0]);
                    break;
                case SEGMENT_LINE: path->LineTo(placed.x + s.x[0], placed.y + s.y[0]); break;
                case SEGMENT_CUBIC:
                    path->CurveTo(placed.x + s.x[0], placed.y + s.y[0], placed.x + s.x[1],
                                  placed.y + s.y[1], placed.x + s.x[2], placed.y + s.y[2]);
                    break;
                case SEGMENT_CLOSE:
                    path->Close();
                    shape->outline.AddPath(path);
                    path = nullptr;
                    break;
                }
            }
            job->objects.push_back(shape.get());
            objects.push_back(std::move(shape));
        }
        jobList.jobs.push_back(std::move(job));
    }

    // Cuts the job into the file; false when the cut failed.
    bool Cut(const std::string& file) {
        CQZ_MivoCutterSettings& settings = cutter.settings;
        settings.cutDocument = &document;
        settings.cutJobList = &jobList;
        settings.cutIndex = 0;
        settings.cutCount = 1;
        CQZ_MivoDeviceBrantle device(&cutter);
        CQZ_FilePath out;
        out.SetPathUtf8(file);
        device.SetOutputFile(&out);
        return device.Cut(&settings, &progress);
    }

    static std::int64_t CountMoves(const std::string& file) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) return -1;
        std::int64_t moves = 0;
        int previous = 0, c;
        while ((c = std::fgetc(in)) != EOF) {
            if (previous == 'P' && (c == 'U' || c == 'D')) ++moves;
            previous = c;
        }
        std::fclose(in);
        return moves;
    }

    CQZ_MivoCutter_Brantle cutter;
    PROJECT_DOCUMENT document;
    CQZ_MivoCutJobList jobList;
    std::vector<std::unique_ptr<CQZ_MivoObject>> objects;
    CQZ_MivoProgress progress;
};

// Design units to the Brantle's device units, as the cutter converts them.
struct DEVICE_SCALE {
    double x, y;
};

DEVICE_SCALE DeviceScale() {
    CQZ_MivoCutter_Brantle cutter;
    return {cutter.InternalToDeviceX(1.0), cutter.InternalToDeviceY(1.0)};
}

// The same outlines through cairo: one path in device units, flattened and
// written as pen-move text. Returns the points written.
std::int64_t CairoCut(const PAGE& page, double tolerance, const std::string& file) {
    const DEVICE_SCALE scale = DeviceScale();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, tolerance);
    for (const PLACED_GLYPH& placed : page.glyphs) {
        const auto px = [&](double x) { return (placed.x + x) * scale.x; };
        const auto py = [&](double y) { return (placed.y + y) * scale.y; };
        for (const SEGMENT& s : *placed.outline) {
            switch (s.kind) {
            case SEGMENT_MOVE: cairo_move_to(cr, px(s.x[0]), py(s.y[0])); break;
            case SEGMENT_LINE: cairo_line_to(cr, px(s.x[0]), py(s.y[0])); break;
            case SEGMENT_CUBIC:
                cairo_curve_to(cr, px(s.x[0]), py(s.y[0]), px(s.x[1]), py(s.y[1]), px(s.x[2]),
                               py(s.y[2]));
                break;
            case SEGMENT_CLOSE: cairo_close_path(cr); break;
            }
        }
    }
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::int64_t points = 0;
    double startX = 0, startY = 0;
    // The text of each point as the cutter's moves are written: no format
    // call per point.
    const auto Write = [&](bool down, double x, double y) {
        char text[48];
        char* at = text;
        *at++ = 'P';
        *at++ = down ? 'D' : 'U';
        at = std::to_chars(at, text + sizeof text, static_cast<int>(x)).ptr;
        *at++ = ',';
        at = std::to_chars(at, text + sizeof text, static_cast<int>(y)).ptr;
        *at++ = ';';
        std::fwrite(text, 1, static_cast<std::size_t>(at - text), out);
        ++points;
    };
    for (int i = 0; out && i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t& d = flat->data[i];
        switch (d.header.type) {
        case CAIRO_PATH_MOVE_TO:
            startX = flat->data[i + 1].point.x;
            startY = flat->data[i + 1].point.y;
            Write(false, startX, startY);
            break;
        case CAIRO_PATH_LINE_TO:
            Write(true, flat->data[i + 1].point.x, flat->data[i + 1].point.y);
            break;
        case CAIRO_PATH_CLOSE_PATH: Write(true, startX, startY); break;
        default: break;
        }
    }
    if (out) std::fclose(out);
    cairo_path_destroy(flat);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return points;
}

// The tolerance at which cairo writes as many points as our cut (to within
// a percent), found by bisection on the logarithm.
double MatchingTolerance(const PAGE& page, std::int64_t ourMoves, const std::string& file) {
    double low = 1e-3, high = 100;
    for (int i = 0; i < 40; ++i) {
        const double middle = std::sqrt(low * high);
        const std::int64_t points = CairoCut(page, middle, file);
        if (std::llabs(points - ourMoves) * 100 < ourMoves) return middle;
        if (points > ourMoves) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return std::sqrt(low * high);
}

std::string ScratchFile(const char* side) {
    return (std::filesystem::temp_directory_path() /
            ("zv_cut_to_file_" + std::to_string(getpid()) + "_" + side + ".plt"))
        .string();
}

// A child run: ZV_CUT_TO_FILE_CHILD="ours|cairo count overlapping tolerance"
// builds the page, cuts it once and leaves; its parent reads its peak.
constexpr const char* kChildVariable = "ZV_CUT_TO_FILE_CHILD";

// The high-water mark of this process's own memory since its exec.
long long PeakKiB() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long long peakKiB = -1;
    while (status && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %lld kB", &peakKiB) == 1) break;
    if (status) std::fclose(status);
    return peakKiB;
}

// Runs the child's side and leaves when this process is such a child; it
// runs from the benchmark, once the libraries' own start-up is done.
void RunChildRequest() {
    const char* request = std::getenv(kChildVariable);
    if (request == nullptr) return;
    char side[16] = {};
    long long count = 0;
    int overlapping = 0;
    double tolerance = 0;
    if (std::sscanf(request, "%15s %lld %d %lf", side, &count, &overlapping, &tolerance) != 4)
        _exit(2);
    const std::vector<GLYPH_OUTLINE> outlines = LoadGlyphOutlines();
    if (outlines.empty()) _exit(3);
    const PAGE page = LayOutPage(outlines, count, overlapping != 0);
    const std::string file = ScratchFile(side);
    std::int64_t written = 0;
    if (std::strcmp(side, "ours") == 0) {
        OurCut cut(page);
        std::printf("input_kib %lld\n", PeakKiB());
        written = cut.Cut(file) ? OurCut::CountMoves(file) : -1;
    } else {
        written = CairoCut(page, tolerance, file);
    }
    std::filesystem::remove(file);
    if (written <= 0) _exit(4);
    const long long peakKiB = PeakKiB();
    std::printf("peak_kib %lld\n", peakKiB);
    std::fflush(stdout);
    _exit(peakKiB > 0 ? 0 : 5);
}

// The peak resident memory of a child running one side, in MiB; -1 on
// failure. The child reads its own high-water mark: the rusage of a spawned
// child also counts the parent it was spawned from.
struct CHILD_PEAKS {
    double peakMiB = -1;   // the whole run
    double inputMiB = -1;  // once the page was built (ours only)
};

CHILD_PEAKS ChildPeaks(const char* side, std::int64_t count, bool overlapping, double tolerance) {
    CHILD_PEAKS peaks;
    char request[128];
    std::snprintf(request, sizeof request, "%s=%s %lld %d %.17g", kChildVariable, side,
                  static_cast<long long>(count), overlapping ? 1 : 0, tolerance);
    std::vector<char*> environment;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, kChildVariable, std::strlen(kChildVariable)) != 0)
            environment.push_back(*e);
    environment.push_back(request);
    environment.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return peaks;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char self[] = "/proc/self/exe";
    char* arguments[] = {self, nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string reply;
    char buffer[256];
    ssize_t n;
    while (spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        reply.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    if (spawned != 0) return peaks;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return peaks;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return peaks;
    const auto Read = [&reply](const char* name) {
        long long kib = -1;
        const std::size_t at = reply.find(name);
        if (at == std::string::npos ||
            std::sscanf(reply.c_str() + at + std::strlen(name), " %lld", &kib) != 1)
            return -1.0;
        return static_cast<double>(kib) / 1024.0;
    };
    peaks.peakMiB = Read("peak_kib");
    peaks.inputMiB = Read("input_kib");
    return peaks;
}

void BM_CutToFileBesideCairo(benchmark::State& state) {
    RunChildRequest();
    const std::int64_t count = state.range(0);
    const bool overlapping = state.range(1) != 0;
    const std::vector<GLYPH_OUTLINE> outlines = LoadGlyphOutlines();
    if (outlines.empty()) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    const PAGE page = LayOutPage(outlines, count, overlapping);
    const std::string oursFile = ScratchFile("ours"), cairoFile = ScratchFile("cairo");
    double tolerance = 0;
    std::int64_t ourMoves = 0, cairoPoints = 0;
    {
        OurCut first(page);
        if (first.Cut(oursFile)) ourMoves = OurCut::CountMoves(oursFile);
    }
    if (ourMoves <= 0) {
        state.SkipWithError("the cut to a file failed");
        return;
    }
    tolerance = MatchingTolerance(page, ourMoves, cairoFile);
    std::vector<double> ours, cairo;
    for (auto _ : state) {
        // The page is built afresh each round, outside the timing.
        auto cut = std::make_unique<OurCut>(page);
        bool cutDone = false;
        ours.push_back(Seconds([&] { cutDone = cut->Cut(oursFile); }));
        cut.reset();
        if (!cutDone) {
            state.SkipWithError("the cut to a file failed");
            return;
        }
        ourMoves = OurCut::CountMoves(oursFile);
        cairo.push_back(Seconds([&] { cairoPoints = CairoCut(page, tolerance, cairoFile); }));
    }
    // ZV_CUT_TO_FILE_KEEP=folder keeps our last cut there, to compare the
    // bytes of two builds.
    if (const char* keep = std::getenv("ZV_CUT_TO_FILE_KEEP")) {
        std::error_code ignored;
        std::filesystem::copy_file(oursFile,
                                   std::filesystem::path(keep) /
                                       ("ours_" + std::to_string(count) +
                                        (overlapping ? "_overlapping" : "_spaced") + ".plt"),
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    }
    std::filesystem::remove(oursFile);
    std::filesystem::remove(cairoFile);
    const CHILD_PEAKS oursPeaks = ChildPeaks("ours", count, overlapping, tolerance);
    const double oursPeak = oursPeaks.peakMiB;
    const double cairoPeak = ChildPeaks("cairo", count, overlapping, tolerance).peakMiB;
    state.counters["points"] = static_cast<double>(ourMoves);
    state.counters["cairo_points"] = static_cast<double>(cairoPoints);
    state.counters["tolerance"] = tolerance;
    ReportBeside(state, "cairo", ours, cairo);
    state.counters["ours_us/glyph"] = WarmMedian(ours) * 1e6 / static_cast<double>(count);
    state.counters["ours_peak_mib"] = oursPeak;
    state.counters["ours_page_mib"] = oursPeaks.inputMiB;
    state.counters["cairo_peak_mib"] = cairoPeak;
    state.counters["peak_ratio"] = oursPeak / cairoPeak;
    state.SetItemsProcessed(state.iterations() * count);
}
// Spaced and overlapping pages; 10,000 and 20,000 overlapping glyphs show
// whether the time per glyph stays flat as the overlaps grow.
BENCHMARK(BM_CutToFileBesideCairo)
    ->ArgNames({"glyphs", "overlapping"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// The largest pages: one cold round and two warm ones.
BENCHMARK(BM_CutToFileBesideCairo)
    ->ArgNames({"glyphs", "overlapping"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
