// Every page of the asymptote manual through the PDF page reader and its
// content-stream interpreter (loading included, with and without the forked
// guard child), beside `mutool trace` (interpretation alone, output thrown
// away) and `pdftoppm -r 96` (interpretation and rasterising) on the same
// file in the same run. The closing lines give the reader's time against
// mutool's; the aim is within twice it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/real_time_reporter.h"
#include "importexport/pdf/pdf_page_reader.h"

namespace {

// Times a PDF reader whose callbacks do nothing but count, in process and with its guard child,
// and runs two command-line tools on the same file. PdfBenchFile picks that file for all of them,
// and a benchmark that gets an empty path skips itself. The main function runs them through one
// RealTimeReporter, then looks their times up by name to print the closing ratios.
const char* const kPdfBenchFiles[] = {"/usr/share/doc/asymptote/asymptote.pdf",
                                      "/usr/share/texmf/doc/support/asymptote/asymptote.pdf"};

// The first path that exists wins; an empty string tells the callers that neither does.
std::string PdfBenchFile() {
    for (const char* file : kPdfBenchFiles)
        if (std::filesystem::exists(file)) return file;
    return {};
}

struct PdfBenchCounts {
    std::size_t calls = 0;
};

// The coordinates are ignored. The user pointer is cast back unchecked, so UserData has to point
// at a PdfBenchCounts.
void CountPoint(double, double, void* user) {
    ++static_cast<PdfBenchCounts*>(user)->calls;
}
void CountUser(void* user) {
    ++static_cast<PdfBenchCounts*>(user)->calls;
}
void CountRule(bool, void* user) {
    ++static_cast<PdfBenchCounts*>(user)->calls;
}

// Adds to counts without resetting it, so the caller passes a fresh one each round. Returns true
// only if the document reports at least one page and every page renders.
bool InterpretEveryPage(const std::string& file, bool guarded, PdfBenchCounts& counts) {
    PDF_PAGE_READER reader;
    reader.GuardInChild = guarded;
    reader.UserData = &counts;
    // A reference, so that the assignments below reach the reader itself and not a copy.
    PDF_PAGE_CALLBACKS& c = reader.Callbacks;
    c.MoveTo = c.LineTo = CountPoint;
    c.CurveTo = [](double, double, double, double, double, double, void* user) {
        ++static_cast<PdfBenchCounts*>(user)->calls;
    };
    c.Rectangle = [](double, double, double, double, void* user) {
        ++static_cast<PdfBenchCounts*>(user)->calls;
    };
    c.ClosePath = c.Stroke = c.SaveState = c.RestoreState = c.EndPath = c.Clip = CountUser;
    c.Fill = c.FillStroke = c.CloseFillStroke = CountRule;
    c.ConcatMatrix = [](double, double, double, double, double, double, void* user) {
        ++static_cast<PdfBenchCounts*>(user)->calls;
    };
    const int32_t pages = OpenPdfDocument(&reader, file);
    bool all = pages > 0;
    // The render call stands before "&& all" so that short-circuiting can't skip it: if page 2 of
    // 10 fails, the other pages are still interpreted and the result is still false.
    for (int32_t page = 0; page < pages; ++page) all = RenderPdfPage(&reader, file, page) && all;
    return all;
}

void BM_PdfReaderEveryPage(benchmark::State& state) {
    const std::string file = PdfBenchFile();
    if (file.empty()) {
        state.SkipWithError("asymptote-doc is not installed");
        return;
    }
    const bool guarded = state.range(0) != 0;
    for (auto _ : state) {
        PdfBenchCounts counts;
        if (!InterpretEveryPage(file, guarded, counts)) state.SkipWithError("a page failed");
        benchmark::DoNotOptimize(counts.calls);
    }
}
// Arg(0) runs unguarded and Arg(1) sets GuardInChild.
BENCHMARK(BM_PdfReaderEveryPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void RunTool(benchmark::State& state, const std::string& command) {
    const std::string file = PdfBenchFile();
    if (file.empty()) {
        state.SkipWithError("asymptote-doc is not installed");
        return;
    }
    for (auto _ : state) {
        // std::system waits for the command to end, so a round includes starting the shell and the
        // tool.
        if (std::system((command + " '" + file + "' >/dev/null 2>&1").c_str()) != 0)
            state.SkipWithError(("failed: " + command).c_str());
    }
}

void BM_MutoolTrace(benchmark::State& state) {
    RunTool(state, "mutool trace");
}
BENCHMARK(BM_MutoolTrace)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Pdftoppm96(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv-bench-pdf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // pdftoppm takes the file first and the output prefix after it.
    const std::string file = PdfBenchFile();
    for (auto _ : state) {
        // Checked inside the loop and left by break, so that control still reaches remove_all
        // below.
        if (file.empty()) {
            state.SkipWithError("asymptote-doc is not installed");
            break;
        }
        const std::string command =
            "pdftoppm -r 96 '" + file + "' '" + (folder / "page").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) state.SkipWithError("pdftoppm failed");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Pdftoppm96)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RealTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These strings must match the registered names, argument and iteration count included: Arg(0)
    // with Iterations(3) gives "/0/iterations:3". Changing a registration means changing its
    // string here.
    const double reader = reporter.TimeOf("BM_PdfReaderEveryPage/0/iterations:3");
    const double guarded = reporter.TimeOf("BM_PdfReaderEveryPage/1/iterations:3");
    const double mutool = reporter.TimeOf("BM_MutoolTrace/iterations:3");
    const double raster = reporter.TimeOf("BM_Pdftoppm96/iterations:1");
    // The ratios divide by mutool's time, so nothing is printed unless it and the unguarded
    // reader's are positive; the other two lines depend on their own times. A reader at 300 ms
    // beside mutool at 200 ms prints 1.50x.
    if (reader > 0 && mutool > 0) {
        std::printf("\nPDF reader, every page of %s:\n", PdfBenchFile().c_str());
        std::printf("  reader in process   %8.1f ms  %5.2fx mutool trace (aim: 2x or less)\n",
                    reader, reader / mutool);
        if (guarded > 0)
            std::printf("  reader, guarded     %8.1f ms  %5.2fx mutool trace\n", guarded,
                        guarded / mutool);
        std::printf("  mutool trace        %8.1f ms\n", mutool);
        if (raster > 0) std::printf("  pdftoppm -r 96      %8.1f ms\n", raster);
    }
    benchmark::Shutdown();
    return 0;
}
