// Running a large Illustrator file: ghostscript's ps2ai rewrite of a
// generated drawing of 50,000 path operators with long text strings, in
// interleaved rounds within one process:
// - ours: the interpreter reads the file with a receiver that only counts
//   the fills and strokes it is given;
// - ghostscript: the same file without a display, its fill, eofill and
//   stroke redefined to count and drop the path alike, the counts printed at
//   the end so that both sides are seen to paint the same;
// - ghostscript's start: the same command on no file, so that gs_run_ms
//   (ghostscript's time less its start) times the same work ours does.
// The first round is the cold one, reported apart (*_cold_ms); the counters
// give the warm medians and the ratio of ours to gs_run_ms. The aim is to
// stay within twice ghostscript's time.
//
// A large EPS: a heavy figure page of the asymptote manual (page 165,
// some 23,000 path operators) written by pdftops -eps, in the same rounds:
// - ours: the interpreter with the counting receiver as above (ratio), and
//   the whole importer building the drawing's objects (import_ms,
//   import_ratio);
// - ghostscript: -dNOPAUSE -dBATCH -sDEVICE=nullpage on the same file, its
//   painting counted and dropped as above and its text operators popping
//   their operands, since the counting run has no glyph source and so sets
//   no text (the whole import does); its start timed apart as above.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/importers/ps_importer.h"
#include "importexport/postscript/postscript_interpreter.h"
#include "model/object/object.h"
#include "warm_timing.h"

namespace {

std::filesystem::path BenchFile(const char* extension) {
    return std::filesystem::temp_directory_path() /
           (std::string("postscript_run_bench.") + extension);
}

// 10,000 shapes of five path operators each, and a line of text with a long
// string every 20 shapes; then ps2ai turns it into an Illustrator file.
bool MakeFile() {
    static const bool made = [] {
        if (std::filesystem::exists(BenchFile("ai"))) return true;  // from an earlier run
        std::ofstream out(BenchFile("ps"));
        out.imbue(std::locale::classic());  // numbers the "C" way
        out << "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 612 792\n%%EndComments\n";
        out << "/Helvetica findfont 6 scalefont setfont\n";
        const std::string text(400, 'x');
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>(seed >> 22) % 600;
        };
        for (int shape = 0; shape < 10000; ++shape) {
            const int x = next(), y = next();
            out << (shape % 3) / 2.0 << " " << (shape % 7) / 6.0 << " 0.5 setrgbcolor\n"
                << x << " " << y << " moveto " << x + 10 << " " << y << " lineto " << x + 12 << " "
                << y + 4 << " " << x + 8 << " " << y + 12 << " " << x << " " << y + 10
                << " curveto " << x - 2 << " " << y + 5 << " lineto closepath fill\n";
            if (shape % 20 == 0) out << x << " " << y << " moveto (" << text << ") show\n";
        }
        out << "showpage\n%%EOF\n";
        out.close();
        const std::string command =
            "gs -q -dNODISPLAY -dBATCH -dNOPAUSE -dNOSAFER \"$(find /usr/share/ghostscript -name "
            "ps2ai.ps | head -1)\" '" +
            BenchFile("ps").string() + "' > '" + BenchFile("ai").string() + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }();
    return made;
}

struct PaintCount {
    int64_t fills = 0;
    int64_t strokes = 0;
};

bool RunOurs(const std::filesystem::path& path, PaintCount& count) {
    count = {};
    POSTSCRIPT_INTERPRETER context;
    InitPostscriptInterpreter(&context);
    context.userData = &count;
    context.OnFillPath = [](POSTSCRIPT_PATH*, void* user) {
        ++static_cast<PaintCount*>(user)->fills;
    };
    context.OnStrokePath = [](POSTSCRIPT_PATH*, void* user) {
        ++static_cast<PaintCount*>(user)->strokes;
    };
    FILE* file = std::fopen(path.c_str(), "rb");
    const bool ran = file && RunPostscriptFile(&context, file, 0);
    if (file) std::fclose(file);
    FreePostscriptInterpreter(&context);
    return ran && count.fills + count.strokes > 0;
}

// Ghostscript on the file (or on none, given an empty path), painting
// counted as ours is, with `extra` run before the file; the counts it prints
// when there was a file.
bool RunGhostscript(const std::filesystem::path& path, const std::string& device,
                    const std::string& extra, PaintCount& count) {
    const bool withFile = !path.empty();
    // The counts live in global memory: the file's own save and restore
    // would take back anything counted in local memory.
    const std::string counting =
        "true setglobal /zvcounts [0 0] def false setglobal "
        "/fill { zvcounts 0 2 copy get 1 add put newpath } bind def "
        "/eofill { zvcounts 0 2 copy get 1 add put newpath } bind def "
        "/stroke { zvcounts 1 2 copy get 1 add put newpath } bind def " +
        extra;
    const std::string command =
        "gs -q " + device + " -dBATCH -dNOPAUSE -dNOSAFER -c '" + counting + "'" +
        (withFile ? " -f '" + path.string() + "' -c 'zvcounts 0 get = zvcounts 1 get ='" : "") +
        " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    long long fills = 0, strokes = 0;
    const int read = std::fscanf(pipe, "%lld %lld", &fills, &strokes);
    const int status = ::pclose(pipe);
    count = {fills, strokes};
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           (!withFile || read == 2);
}

// Our warm and cold times beside gs's, gs's run less its own start (the
// ratio's other side), and what each side painted; gives gs's run.
double ReportBesideGhostscript(benchmark::State& state, const std::vector<double>& oursTimes,
                               const std::vector<double>& gsTimes,
                               const std::vector<double>& startTimes, const PaintCount& ours,
                               const PaintCount& theirs) {
    const double gsRun = WarmMedian(gsTimes) - WarmMedian(startTimes);
    state.counters["ours_ms"] = WarmMedian(oursTimes) * 1e3;
    state.counters["gs_ms"] = WarmMedian(gsTimes) * 1e3;
    state.counters["gs_start_ms"] = WarmMedian(startTimes) * 1e3;
    state.counters["gs_run_ms"] = gsRun * 1e3;
    state.counters["ours_cold_ms"] = oursTimes.front() * 1e3;
    state.counters["gs_cold_ms"] = gsTimes.front() * 1e3;
    state.counters["ratio"] = gsRun > 0 ? WarmMedian(oursTimes) / gsRun : 0;
    state.counters["fills"] = static_cast<double>(ours.fills);
    state.counters["gs_fills"] = static_cast<double>(theirs.fills);
    state.counters["strokes"] = static_cast<double>(ours.strokes);
    state.counters["gs_strokes"] = static_cast<double>(theirs.strokes);
    return gsRun;
}

void BM_InterpreterBesideGhostscript(benchmark::State& state) {
    if (!MakeFile()) {
        state.SkipWithError("ps2ai could not write the file (ghostscript is needed)");
        return;
    }
    PaintCount ours, theirs, none;
    std::vector<double> oursTimes, gsTimes, startTimes;
    for (auto _ : state) {
        bool ran = true;
        oursTimes.push_back(Seconds([&] { ran = RunOurs(BenchFile("ai"), ours) && ran; }));
        gsTimes.push_back(Seconds(
            [&] { ran = RunGhostscript(BenchFile("ai"), "-dNODISPLAY", "", theirs) && ran; }));
        startTimes.push_back(
            Seconds([&] { ran = RunGhostscript({}, "-dNODISPLAY", "", none) && ran; }));
        if (!ran) {
            state.SkipWithError("a run failed or painted nothing (ghostscript is needed)");
            return;
        }
    }
    ReportBesideGhostscript(state, oursTimes, gsTimes, startTimes, ours, theirs);
}

BENCHMARK(BM_InterpreterBesideGhostscript)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->UseRealTime();

const char* const kAsymptoteManuals[] = {"/usr/share/doc/asymptote/asymptote.pdf",
                                         "/usr/share/texmf/doc/support/asymptote/asymptote.pdf"};

// Page 165 of the asymptote manual as pdftops writes it for EPS.
bool MakeLargeEps() {
    static const bool made = [] {
        for (const char* manual : kAsymptoteManuals) {
            if (!std::filesystem::exists(manual)) continue;
            const std::string command = "pdftops -eps -f 165 -l 165 '" + std::string(manual) +
                                        "' '" + BenchFile("eps").string() + "' 2>/dev/null";
            return std::system(command.c_str()) == 0;
        }
        return false;
    }();
    return made;
}

// The whole import: the drawing's objects built and then dropped.
bool ImportOurs(const std::filesystem::path& path) {
    CQZ_MivoObjectImporterPs importer;
    CQZ_FilePath file;
    file.SetPathUtf8(path.string());
    CQZ_MivoObject* root = importer.ImportFile(file, 0);
    const bool imported = root != nullptr;
    delete root;
    return imported;
}

void BM_LargeEpsBesideGhostscript(benchmark::State& state) {
    if (!MakeLargeEps()) {
        state.SkipWithError("pdftops could not write the EPS (asymptote-doc is needed)");
        return;
    }
    // The counting run sets no text: ghostscript's text operators drop
    // their operands.
    const std::string noText =
        "/show { pop } bind def /ashow { pop pop pop } bind def "
        "/widthshow { pop pop pop pop } bind def "
        "/awidthshow { pop pop pop pop pop pop } bind def /xshow { pop pop } bind def "
        "/xyshow { pop pop } bind def /yshow { pop pop } bind def "
        "/kshow { pop pop } bind def /cshow { pop pop } bind def";
    const std::string device = "-sDEVICE=nullpage";
    PaintCount ours, theirs, none;
    std::vector<double> oursTimes, importTimes, gsTimes, startTimes;
    for (auto _ : state) {
        bool ran = true;
        oursTimes.push_back(Seconds([&] { ran = RunOurs(BenchFile("eps"), ours) && ran; }));
        importTimes.push_back(Seconds([&] { ran = ImportOurs(BenchFile("eps")) && ran; }));
        gsTimes.push_back(Seconds(
            [&] { ran = RunGhostscript(BenchFile("eps"), device, noText, theirs) && ran; }));
        startTimes.push_back(
            Seconds([&] { ran = RunGhostscript({}, device, noText, none) && ran; }));
        if (!ran) {
            state.SkipWithError("a run failed or painted nothing (ghostscript is needed)");
            return;
        }
    }
    const double gsRun =
        ReportBesideGhostscript(state, oursTimes, gsTimes, startTimes, ours, theirs);
    state.counters["import_ms"] = WarmMedian(importTimes) * 1e3;
    state.counters["import_cold_ms"] = importTimes.front() * 1e3;
    state.counters["import_ratio"] = gsRun > 0 ? WarmMedian(importTimes) / gsRun : 0;
}

BENCHMARK(BM_LargeEpsBesideGhostscript)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->UseRealTime();

}  // namespace
