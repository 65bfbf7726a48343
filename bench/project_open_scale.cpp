// Opening and saving version 5 projects of 1,000, 10,000 and 100,000
// rectangles, each beside libxml2's stream reader walking the same file in the
// same process: the floor no reader can beat. The closing table gives the
// time of each against that floor, the time of the element reading alone
// (streamed, no object built), and the peak memory of one open and of that
// reading, each measured in a forked child so that earlier runs leave no
// trace in it. Each peak is given twice: as the first open of a fresh process
// pays it (code pages touched, libxml2 set up: a fixed cost the size of the
// file does not change) and as the open's own, after the same child has
// opened a small project first (the floor walks a small file first alike).
// Times: every side (the floor, the element reading, the open, the save) runs
// once on each size before its timed iterations, each of those runs timed and
// reported apart as the cold one (first touches of its pages and code); the
// iterations that follow (three at the largest size) are the warm times, and the ratios are of warm
// times to the floor's.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "bench/real_time_reporter.h"
#include "bench/shape_document.h"
#include "foundation/xml/xml_library.h"
#include "foundation/xml/xml_reader.h"
#include "model/document/project_document.h"
#include "projectfile/v456/mesk_v456.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};

std::filesystem::path BenchFile(int shapes, const char* use) {
    const char* base = std::getenv("TMPDIR");
    return std::filesystem::path(base && *base ? base : "/tmp") /
           ("zv-bench-" + std::to_string(::getpid()) + "-" + std::to_string(shapes) + use +
            ".mesk5");
}

CQZ_FilePath PathOf(const std::filesystem::path& file) {
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    return path;
}

bool SaveDocument(PROJECT_DOCUMENT& document, const std::filesystem::path& file) {
    CQZ_MivoMeskV5 writer;
    return writer.Write(PathOf(file), &document, MESK_WRITE_NO_PREVIEW | MESK_WRITE_NO_NOTES);
}

bool OpenDocument(const std::filesystem::path& file, int shapes) {
    PROJECT_DOCUMENT document;
    CQZ_MivoMeskV5 reader;
    return reader.Read(PathOf(file), &document, MESK_READ_NONE) && !document.pages.empty() &&
           !document.pages[0]->root->children.empty() &&
           document.pages[0]->root->children[0]->children.size() == std::size_t(shapes);
}

// Every node of the file read once through xmlTextReader, names touched.
bool WalkWithTextReader(const std::filesystem::path& file) {
    EnsureXmlLibrary();
    xmlTextReaderPtr reader = xmlReaderForFile(
        file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR);
    if (!reader) return false;
    std::size_t names = 0;
    int status = 0;
    while ((status = xmlTextReaderRead(reader)) == 1) {
        if (xmlTextReaderConstLocalName(reader)) ++names;
    }
    xmlFreeTextReader(reader);
    benchmark::DoNotOptimize(names);
    return status == 0;
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// The peak resident size so far, from its reset below when there was one.
double PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) * 1024.0;
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0;
}

// The peak so far becomes the present resident size (Linux 4.0 and later).
bool ResetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

// Runs `work` in a forked child; the child's peak resident size above what it
// held before the work, or -1 when the work failed. A `warmUp` given runs
// first and its own peak is forgotten, so that only what `work` adds counts.
double PeakBytesInChild(const std::function<bool()>& work,
                        const std::function<bool()>& warmUp = nullptr) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        double peak = -1;
        const bool warm = !warmUp || (warmUp() && ResetPeakResident());
        const double before = static_cast<double>(ResidentBytes());
        if (warm && work()) peak = PeakResidentBytes() - before;
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], &peak, sizeof peak);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    double peak = -1;
    if (child < 0 || ::read(pipeEnds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
    ::close(pipeEnds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return peak;
}

struct Measured {
    double fileBytes = 0;
    double openPeak = -1;
    double treePeak = -1;
    double floorPeak = -1;
    // After a small project opened (walked for the floor) in the same child.
    double warmOpenPeak = -1;
    double warmFloorPeak = -1;
};

// The small project the warm peaks open first.
constexpr int kWarmUpShapes = 10;
Measured measured[std::size(kSizes)];

int IndexOf(int shapes) {
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        if (kSizes[i] == shapes) return static_cast<int>(i);
    }
    return 0;
}

// The first run of each benchmark at each size, timed apart (milliseconds).
std::map<std::string, double> coldMilliseconds;

// Runs the work once, untimed by the benchmark, the first time the named
// benchmark meets this size; false when the work failed.
template <typename Work>
bool RunColdOnce(const char* name, int shapes, Work work) {
    const std::string key = std::string(name) + "/" + std::to_string(shapes);
    if (coldMilliseconds.count(key) != 0) return true;
    const auto start = std::chrono::steady_clock::now();
    const bool done = work();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    coldMilliseconds[key] = done ? spent.count() : -1.0;
    return done;
}

double ColdOf(const char* name, int shapes) {
    const auto found = coldMilliseconds.find(std::string(name) + "/" + std::to_string(shapes));
    return found != coldMilliseconds.end() ? found->second : -1.0;
}

void BM_Save(benchmark::State& state) {
    const int shapes = static_cast<int>(state.range(0));
    PROJECT_DOCUMENT document;
    FillDocument(document, shapes);
    const auto file = BenchFile(shapes, "-save");
    if (!RunColdOnce("save", shapes, [&] { return SaveDocument(document, file); })) {
        state.SkipWithError("the project could not be written");
        return;
    }
    for (auto _ : state) {
        if (!SaveDocument(document, file)) {
            state.SkipWithError("the project could not be written");
            break;
        }
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * shapes);
}

void BM_Open(benchmark::State& state) {
    const int shapes = static_cast<int>(state.range(0));
    const auto file = BenchFile(shapes, "");
    if (!RunColdOnce("open", shapes, [&] { return OpenDocument(file, shapes); })) {
        state.SkipWithError("the project did not read back");
        return;
    }
    for (auto _ : state) {
        if (!OpenDocument(file, shapes)) {
            state.SkipWithError("the project did not read back");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * shapes);
}

// Every element of the file visited once and let go, as an open streams
// them: the reading without any object built.
std::size_t VisitAll(const CQZ_XmlElement& element) {
    std::size_t visited = 1;
    XML_CHILD_LIST children;
    element.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t i = 0; children.GetChild(i, child); ++i) {
        visited += VisitAll(child);
        children.ReleaseBefore(i + 1);
    }
    return visited;
}

bool ReadTreeStreamed(const std::filesystem::path& file) {
    CQZ_XmlReader reader;
    CQZ_XmlElement root;
    if (!reader.OpenFileStreamed(PathOf(file)) || !reader.GetRootElement(root)) return false;
    benchmark::DoNotOptimize(VisitAll(root));
    return reader.Finish();
}

void BM_ReadTree(benchmark::State& state) {
    const int shapes = static_cast<int>(state.range(0));
    const auto file = BenchFile(shapes, "");
    if (!RunColdOnce("tree", shapes, [&] { return ReadTreeStreamed(file); })) {
        state.SkipWithError("the element tree did not read");
        return;
    }
    for (auto _ : state) {
        if (!ReadTreeStreamed(file)) {
            state.SkipWithError("the element tree did not read");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * shapes);
}

void BM_TextReaderWalk(benchmark::State& state) {
    const int shapes = static_cast<int>(state.range(0));
    const auto file = BenchFile(shapes, "");
    if (!RunColdOnce("floor", shapes, [&] { return WalkWithTextReader(file); })) {
        state.SkipWithError("xmlTextReader did not accept the file");
        return;
    }
    for (auto _ : state) {
        if (!WalkWithTextReader(file)) {
            state.SkipWithError("xmlTextReader did not accept the file");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * shapes);
}

// The largest size takes seconds a run: left to itself the library would
// time it once, so it is given three warm iterations.
constexpr int kLargestIterations = 3;

void SmallerSizes(benchmark::internal::Benchmark* benchmark) {
    for (int shapes : kSizes) {
        if (shapes != kSizes[std::size(kSizes) - 1]) benchmark->Arg(shapes);
    }
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}
void LargestSize(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(kSizes[std::size(kSizes) - 1])
        ->Iterations(kLargestIterations)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}
BENCHMARK(BM_TextReaderWalk)->Apply(SmallerSizes);
BENCHMARK(BM_TextReaderWalk)->Apply(LargestSize);
BENCHMARK(BM_ReadTree)->Apply(SmallerSizes);
BENCHMARK(BM_ReadTree)->Apply(LargestSize);
BENCHMARK(BM_Open)->Apply(SmallerSizes);
BENCHMARK(BM_Open)->Apply(LargestSize);
BENCHMARK(BM_Save)->Apply(SmallerSizes);
BENCHMARK(BM_Save)->Apply(LargestSize);

}  // namespace

bool WriteProject(int shapes, const std::filesystem::path& file) {
    const double written = PeakBytesInChild([&] {
        PROJECT_DOCUMENT document;
        FillDocument(document, shapes);
        return SaveDocument(document, file);
    });
    return written >= 0 && std::filesystem::exists(file);
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const auto warmUpFile = BenchFile(kWarmUpShapes, "-warm-up");
    if (!WriteProject(kWarmUpShapes, warmUpFile)) {
        std::fprintf(stderr, "the small project could not be written\n");
        return 1;
    }
    const auto openWarmUp = [&] { return OpenDocument(warmUpFile, kWarmUpShapes); };
    const auto floorWarmUp = [&] { return WalkWithTextReader(warmUpFile); };
    // Files are written and peaks measured in children while this process is
    // still small, so that a child's resident size starts from little.
    for (int shapes : kSizes) {
        const auto file = BenchFile(shapes, "");
        Measured& m = measured[IndexOf(shapes)];
        if (!WriteProject(shapes, file)) {
            std::fprintf(stderr, "the project of %d rectangles could not be written\n", shapes);
            return 1;
        }
        m.fileBytes = static_cast<double>(std::filesystem::file_size(file));
        m.openPeak = PeakBytesInChild([&] { return OpenDocument(file, shapes); });
        m.treePeak = PeakBytesInChild([&] { return ReadTreeStreamed(file); });
        m.floorPeak = PeakBytesInChild([&] { return WalkWithTextReader(file); });
        m.warmOpenPeak = PeakBytesInChild([&] { return OpenDocument(file, shapes); }, openWarmUp);
        m.warmFloorPeak = PeakBytesInChild([&] { return WalkWithTextReader(file); }, floorWarmUp);
    }
    std::filesystem::remove(warmUpFile);

    RealTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%9s %9s %9s %9s %6s %9s %6s %9s %6s %10s %7s %10s %10s %10s %7s %10s\n",
                "shapes", "file MB", "floor ms", "tree ms", "x", "open ms", "x", "save ms", "x",
                "open peak", "x file", "tree peak", "floor peak", "warm open", "x file",
                "warm floor");
    for (int shapes : kSizes) {
        const Measured& m = measured[IndexOf(shapes)];
        const std::string size = "/" + std::to_string(shapes) +
                                 (shapes == kSizes[std::size(kSizes) - 1]
                                      ? "/iterations:" + std::to_string(kLargestIterations)
                                      : std::string()) +
                                 "/real_time";
        const double floor = reporter.TimeOf("BM_TextReaderWalk" + size);
        const double tree = reporter.TimeOf("BM_ReadTree" + size);
        const double open = reporter.TimeOf("BM_Open" + size);
        const double save = reporter.TimeOf("BM_Save" + size);
        const double mb = 1024.0 * 1024.0;
        const double perFile = m.fileBytes > 0 ? 1.0 / m.fileBytes : -1;
        std::printf(
            "%9d %9.2f %9.2f %9.2f %6.2f %9.2f %6.2f %9.2f %6.2f %9.1fM %7.2f %9.1fM %9.1fM "
            "%9.1fM %7.2f %9.1fM\n",
            shapes, m.fileBytes / mb, floor, tree, floor > 0 ? tree / floor : -1, open,
            floor > 0 ? open / floor : -1, save, floor > 0 ? save / floor : -1, m.openPeak / mb,
            m.openPeak * perFile, m.treePeak / mb, m.floorPeak / mb, m.warmOpenPeak / mb,
            m.warmOpenPeak * perFile, m.warmFloorPeak / mb);
    }
    std::printf("\ncold runs (the first of each at its size, ms):\n%9s %9s %9s %9s %9s\n", "shapes",
                "floor", "tree", "open", "save");
    for (int shapes : kSizes) {
        std::printf("%9d %9.2f %9.2f %9.2f %9.2f\n", shapes, ColdOf("floor", shapes),
                    ColdOf("tree", shapes), ColdOf("open", shapes), ColdOf("save", shapes));
        std::filesystem::remove(BenchFile(shapes, ""));
    }
    return 0;
}
