// Opening and saving version 5 projects of 1,000, 10,000 and 100,000
// rectangles, each beside libxml2's stream reader walking the same file (every
// node's name, every attribute's name and value) in the same process: the
// floor no reader can beat. Also timed: the element reading alone (streamed,
// no object built).
// Warm times: after one cold run of each side at a size (timed and reported
// apart: first touches of its pages and code), the sides take turns in rounds
// and each side's median over the rounds is given, wall and process CPU time;
// the ratios are of those to the floor's.
// Whole process: one open, and one walk for the floor, each in a freshly
// forked child (the two taking turns, three of each, the median given), the
// child's CPU and wall time from fork to reaped (teardown and exit included)
// and its peak memory. Each peak is also given after the
// same child has opened a small project first (the floor walks a small file
// first alike), so that the fixed cost of a first open (code pages touched,
// libxml2 set up) is left out.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlreader.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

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

// Every node of the file read once through xmlTextReader, names touched and
// every attribute's value with them.
bool WalkWithTextReader(const std::filesystem::path& file) {
    EnsureXmlLibrary();
    xmlTextReaderPtr reader = xmlReaderForFile(
        file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR);
    if (!reader) return false;
    std::size_t names = 0;
    std::size_t valueBytes = 0;
    int status = 0;
    while ((status = xmlTextReaderRead(reader)) == 1) {
        if (xmlTextReaderConstLocalName(reader)) ++names;
        // An open reads every attribute's name and value: so does the floor.
        while (xmlTextReaderMoveToNextAttribute(reader) == 1) {
            if (xmlTextReaderConstLocalName(reader)) ++names;
            if (const xmlChar* value = xmlTextReaderConstValue(reader))
                valueBytes += static_cast<std::size_t>(xmlStrlen(value));
        }
    }
    xmlFreeTextReader(reader);
    benchmark::DoNotOptimize(names);
    benchmark::DoNotOptimize(valueBytes);
    return status == 0;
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

// What a forked child measured: its peak resident size above what it held
// before the work (-1 when the work failed), and the whole child's time,
// from fork to reaped, its exit and the work's teardown included.
struct CHILD_RUN {
    double peakBytes = -1;
    double processCpuMs = -1;
    double processWallMs = -1;
};

// Runs `work` in a forked child. A `warmUp` given runs first and its own peak
// is forgotten, so that only what `work` adds counts.
CHILD_RUN RunInChild(const std::function<bool()>& work,
                     const std::function<bool()>& warmUp = nullptr) {
    CHILD_RUN run;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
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
    if (child < 0 ||
        ::read(pipeEnds[0], &run.peakBytes, sizeof run.peakBytes) != sizeof run.peakBytes) {
        run.peakBytes = -1;
    }
    ::close(pipeEnds[0]);
    if (child > 0) {
        rusage usage{};
        int status = 0;
        if (::wait4(child, &status, 0, &usage) == child) {
            const std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            run.processWallMs = spent.count();
            const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
            run.processCpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
        }
    }
    return run;
}

struct Measured {
    double fileBytes = 0;
    CHILD_RUN open;
    CHILD_RUN tree;
    CHILD_RUN floor;
    // After a small project opened (walked for the floor) in the same child.
    CHILD_RUN warmOpen;
    CHILD_RUN warmFloor;
};

// The small project the warm peaks open first.
constexpr int kWarmUpShapes = 10;
// Fresh children per side and size, their median time reported.
constexpr int kProcessRuns = 3;

// One run of one side: wall time and this process's CPU time (ms).
struct TIMED {
    double wallMs = -1;
    double cpuMs = -1;
};

double ProcessCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

template <typename Work>
TIMED Time(Work work) {
    const double cpu = ProcessCpuMs();
    const auto start = std::chrono::steady_clock::now();
    const bool done = work();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    if (!done) return TIMED{};
    return TIMED{spent.count(), ProcessCpuMs() - cpu};
}

double Median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The sides timed against each other: the floor, the element reading alone
// (streamed, no object built), the open and the save.
enum SIDE { FLOOR, TREE, OPEN, SAVE, SIDE_COUNT };
const char* const kSideNames[SIDE_COUNT] = {"floor", "tree", "open", "save"};

struct SIZE_TIMES {
    TIMED cold[SIDE_COUNT];
    double warmWallMs[SIDE_COUNT] = {};
    double warmCpuMs[SIDE_COUNT] = {};
};

// A machine shared with other work drifts over seconds: the sides take turns
// within each round (the one to start rotating), so that each side's warm
// runs meet the same drift. The cold round, one run of each side in a row, is
// kept apart.
bool TimeSize(int shapes, int rounds, SIZE_TIMES& times) {
    const auto file = BenchFile(shapes, "");
    const auto saved = BenchFile(shapes, "-save");
    PROJECT_DOCUMENT document;
    FillDocument(document, shapes);
    const auto run = [&](int side) {
        switch (side) {
        case FLOOR: return Time([&] { return WalkWithTextReader(file); });
        case TREE: return Time([&] { return ReadTreeStreamed(file); });
        case OPEN: return Time([&] { return OpenDocument(file, shapes); });
        default: return Time([&] { return SaveDocument(document, saved); });
        }
    };
    for (int side = 0; side < SIDE_COUNT; ++side) {
        times.cold[side] = run(side);
        if (times.cold[side].wallMs < 0) {
            std::fprintf(stderr, "%s failed on %d rectangles\n", kSideNames[side], shapes);
            return false;
        }
    }
    std::vector<double> wall[SIDE_COUNT], cpu[SIDE_COUNT];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < SIDE_COUNT; ++turn) {
            const int side = (round + turn) % SIDE_COUNT;
            const TIMED timed = run(side);
            if (timed.wallMs < 0) {
                std::fprintf(stderr, "%s failed on %d rectangles\n", kSideNames[side], shapes);
                return false;
            }
            wall[side].push_back(timed.wallMs);
            cpu[side].push_back(timed.cpuMs);
        }
    }
    for (int side = 0; side < SIDE_COUNT; ++side) {
        times.warmWallMs[side] = Median(wall[side]);
        times.warmCpuMs[side] = Median(cpu[side]);
    }
    std::filesystem::remove(saved);
    return true;
}

// Warm rounds per size: the largest takes seconds a round.
int RoundsFor(int shapes) {
    return shapes >= 100000 ? 5 : shapes >= 10000 ? 9 : 41;
}

}  // namespace

bool WriteProject(int shapes, const std::filesystem::path& file) {
    const CHILD_RUN written = RunInChild([&] {
        PROJECT_DOCUMENT document;
        FillDocument(document, shapes);
        return SaveDocument(document, file);
    });
    return written.peakBytes >= 0 && std::filesystem::exists(file);
}

int main() {
    Measured measured[std::size(kSizes)];
    const auto warmUpFile = BenchFile(kWarmUpShapes, "-warm-up");
    if (!WriteProject(kWarmUpShapes, warmUpFile)) {
        std::fprintf(stderr, "the small project could not be written\n");
        return 1;
    }
    const auto openWarmUp = [&] { return OpenDocument(warmUpFile, kWarmUpShapes); };
    const auto floorWarmUp = [&] { return WalkWithTextReader(warmUpFile); };
    // Files are written and peaks measured in children while this process is
    // still small, so that a child's resident size starts from little.
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const int shapes = kSizes[i];
        const auto file = BenchFile(shapes, "");
        Measured& m = measured[i];
        if (!WriteProject(shapes, file)) {
            std::fprintf(stderr, "the project of %d rectangles could not be written\n", shapes);
            return 1;
        }
        m.fileBytes = static_cast<double>(std::filesystem::file_size(file));
        // Open and walk take turns, each child's time a sample of its side.
        std::vector<double> openCpu, openWall, floorCpu, floorWall;
        for (int run = 0; run < kProcessRuns; ++run) {
            const CHILD_RUN open = RunInChild([&] { return OpenDocument(file, shapes); });
            const CHILD_RUN floor = RunInChild([&] { return WalkWithTextReader(file); });
            if (run == 0) {
                m.open = open;
                m.floor = floor;
            }
            openCpu.push_back(open.processCpuMs);
            openWall.push_back(open.processWallMs);
            floorCpu.push_back(floor.processCpuMs);
            floorWall.push_back(floor.processWallMs);
        }
        m.open.processCpuMs = Median(openCpu);
        m.open.processWallMs = Median(openWall);
        m.floor.processCpuMs = Median(floorCpu);
        m.floor.processWallMs = Median(floorWall);
        m.tree = RunInChild([&] { return ReadTreeStreamed(file); });
        m.warmOpen = RunInChild([&] { return OpenDocument(file, shapes); }, openWarmUp);
        m.warmFloor = RunInChild([&] { return WalkWithTextReader(file); }, floorWarmUp);
    }
    std::filesystem::remove(warmUpFile);

    SIZE_TIMES times[std::size(kSizes)];
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        if (!TimeSize(kSizes[i], RoundsFor(kSizes[i]), times[i])) return 1;
    }

    const double mb = 1024.0 * 1024.0;
    std::printf("warm runs, median of interleaved rounds (ms; cpu is this process's CPU time):\n");
    std::printf("%9s %7s %9s %9s %9s %6s %9s %9s %6s %9s %6s %9s %6s %8s\n", "shapes", "rounds",
                "file MB", "floor ms", "tree ms", "x", "open ms", "open cpu", "x", "us/shape",
                "x cpu", "save ms", "x", "us cpu");
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const int shapes = kSizes[i];
        const SIZE_TIMES& t = times[i];
        const double floor = t.warmWallMs[FLOOR];
        const double floorCpu = t.warmCpuMs[FLOOR];
        std::printf(
            "%9d %7d %9.2f %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f %9.2f %6.2f %9.2f %6.2f %8.2f\n",
            shapes, RoundsFor(shapes), measured[i].fileBytes / mb, floor, t.warmWallMs[TREE],
            t.warmWallMs[TREE] / floor, t.warmWallMs[OPEN], t.warmCpuMs[OPEN],
            t.warmWallMs[OPEN] / floor, t.warmWallMs[OPEN] * 1e3 / shapes,
            t.warmCpuMs[OPEN] / floorCpu, t.warmWallMs[SAVE], t.warmWallMs[SAVE] / floor,
            t.warmCpuMs[OPEN] * 1e3 / shapes);
    }
    std::printf("\ncold runs (the first of each at its size, ms):\n%9s %9s %9s %9s %9s\n", "shapes",
                "floor", "tree", "open", "save");
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const TIMED* cold = times[i].cold;
        std::printf("%9d %9.2f %9.2f %9.2f %9.2f\n", kSizes[i], cold[FLOOR].wallMs,
                    cold[TREE].wallMs, cold[OPEN].wallMs, cold[SAVE].wallMs);
    }
    std::printf(
        "\none open (walk) in a fresh child, the whole child measured (ms, median of %d), and "
        "peaks "
        "(warm: after a small one first):\n%9s %9s %9s %6s %9s %9s %6s %10s %7s %10s %10s "
        "%10s %7s %10s\n",
        kProcessRuns, "shapes", "open cpu", "floor cpu", "x", "open wall", "floor wall", "x",
        "open peak", "x file", "tree peak", "floor peak", "warm open", "x file", "warm floor");
    for (std::size_t i = 0; i < std::size(kSizes); ++i) {
        const Measured& m = measured[i];
        const double perFile = m.fileBytes > 0 ? 1.0 / m.fileBytes : -1;
        std::printf(
            "%9d %9.2f %9.2f %6.2f %9.2f %10.2f %6.2f %9.1fM %7.2f %9.1fM %9.1fM %9.1fM %7.2f "
            "%9.1fM\n",
            kSizes[i], m.open.processCpuMs, m.floor.processCpuMs,
            m.open.processCpuMs / m.floor.processCpuMs, m.open.processWallMs, m.floor.processWallMs,
            m.open.processWallMs / m.floor.processWallMs, m.open.peakBytes / mb,
            m.open.peakBytes * perFile, m.tree.peakBytes / mb, m.floor.peakBytes / mb,
            m.warmOpen.peakBytes / mb, m.warmOpen.peakBytes * perFile, m.warmFloor.peakBytes / mb);
        std::filesystem::remove(BenchFile(kSizes[i], ""));
    }
    return 0;
}
