// Start-up: the time from exec to the first drawing of the program's main
// window, beside the same for a bare GTK 3 window (the floor) under the same
// private X server, which the benchmark starts itself.
// - ours: the program starts with its splash, builds its main window and
//   maps it; it counts as drawn once a picture of the window shows the
//   mat's white cutting area with its grid;
// - the floor: gtk_init, a window of the program's size holding one drawing
//   area that fills it white with a light grid (bench/floor), mapped; drawn
//   by the same test on the same pictures.
// Both are watched the same way: after the mapping, three rows across the
// window are read whenever the server has news and at least every 2 ms, and
// once one shows a long white run a picture of the whole window decides.
// The time to the mapping is reported beside it.
// Both run alternately, the order turning from round to round, each with a
// fresh home (again=0: a first start, which makes the user's folders and
// library databases) or with a home one untimed start has made already
// (again=1: every later start). The first round is the cold one (files not
// yet in the page cache) and is reported apart; the counters give each
// side's warm median and the warm and cold ratios. The aim: within 1.3x.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/workspace/program/mat_on_screen.h"
#include "tests/workspace/program/program_driver.h"
#include "warm_timing.h"

namespace {

using Clock = std::chrono::steady_clock;
using program_driver::PrivateXServer;
using program_driver::ProgramProcess;

constexpr int kTimeoutSeconds = 60;
constexpr int kPictureEveryMilliseconds = 2;

std::string WindowName(Display* display, Window window) {
    XTextProperty property;
    std::string name;
    if (XGetWMName(display, window, &property) != 0 && property.value != nullptr) {
        name.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

// Seconds from exec, negative when the moment did not come.
struct START_TIMES {
    double mapped = -1.0;  // a window whose title matches is mapped
    double drawn = -1.0;   // that window shows a white area with a grid
};

bool IsWhite(unsigned long pixel) {
    return ((pixel >> 16) & 0xFF) >= 250 && ((pixel >> 8) & 0xFF) >= 250 && (pixel & 0xFF) >= 250;
}

// Whether one row of the window holds a white run of at least `length`
// pixels over gaps of at most three (grid lines): a look that costs the
// server a row, where a whole picture would keep it from the drawing it
// is to watch for.
bool RowHasWhiteRun(Display* display, Window window, int y, int width, int length) {
    XImage* row = XGetImage(display, window, 0, y, static_cast<unsigned>(width), 1, AllPlanes,
                            ZPixmap);
    if (row == nullptr) return false;
    int runStart = -1, gap = 0, longest = 0;
    for (int x = 0; x < width; ++x) {
        if (IsWhite(XGetPixel(row, x, 0))) {
            if (runStart < 0) runStart = x;
            gap = 0;
            longest = std::max(longest, x + 1 - runStart);
        } else if (runStart >= 0 && ++gap > 3) {
            runStart = -1;
            gap = 0;
        }
    }
    XDestroyImage(row);
    return longest >= length;
}

// The mat's white cutting area with its grid, as the program tests find it;
// a whole picture is taken only once a row across the window's lower half
// shows a long white run.
bool ShowsGridArea(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < 400 ||
        attributes.height < 400)
        return false;
    bool whiteRow = false;
    for (int percent : {60, 70, 80})
        whiteRow = whiteRow || RowHasWhiteRun(display, window, attributes.height * percent / 100,
                                              attributes.width, 300);
    if (!whiteRow) return false;
    const program_driver::Screenshot shot = program_driver::Capture(display, window);
    program_driver::MAT_ON_SCREEN mat;
    return program_driver::FindMat(shot, mat);
}

// Waits at most `milliseconds` for the server to have something to say.
void WaitForServer(Display* display, int milliseconds) {
    if (XPending(display) != 0) return;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, milliseconds);
}

START_TIMES TimesToDrawnWindow(Display* display, const std::string& program,
                               const std::filesystem::path& home, const std::regex& title) {
    START_TIMES times;
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    ProgramProcess process;
    const Clock::time_point start = Clock::now();
    auto seconds = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    if (!process.Start(program, {}, home, home / "work", DisplayString(display))) return times;
    std::vector<Window> mapped;
    Window shown = 0;
    const Clock::time_point limit = start + std::chrono::seconds(kTimeoutSeconds);
    while (shown == 0 && Clock::now() < limit) {
        WaitForServer(display, 100);
        while (shown == 0 && XPending(display) != 0) {
            XEvent event;
            XNextEvent(display, &event);
            Window window = 0;
            if (event.type == MapNotify && event.xmap.event == root) {
                window = event.xmap.window;
                mapped.push_back(window);
                XSelectInput(display, window, PropertyChangeMask);
            } else if (event.type == PropertyNotify && event.xproperty.atom == XA_WM_NAME &&
                       std::find(mapped.begin(), mapped.end(), event.xproperty.window) !=
                           mapped.end()) {
                window = event.xproperty.window;
            }
            if (window != 0 && std::regex_search(WindowName(display, window), title)) {
                times.mapped = seconds();
                shown = window;
            }
        }
    }
    XSelectInput(display, root, NoEventMask);
    if (shown == 0) return times;
    while (Clock::now() < limit) {
        if (ShowsGridArea(display, shown)) {
            times.drawn = seconds();
            break;
        }
        WaitForServer(display, kPictureEveryMilliseconds);
        while (XPending(display) != 0) {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
    XSelectInput(display, shown, NoEventMask);
    return times;
}

struct SIDE_TIMES {
    std::vector<double> mapped, drawn;
};

void BM_StartToMainWindowDrawn(benchmark::State& state) {
    // A short-lived window (the splash) can be gone before the request to
    // watch its title reaches the server: Xlib's default handler would end
    // the benchmark there and leave the program and the server running.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    PrivateXServer server;
    if (!server.Start(30)) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zv_start_bench_" + std::to_string(getpid()));
    const std::regex mainTitle("^Lumeza Pro: |\\.mesk5$");
    const std::regex floorTitle("^GTK 3 floor$");
    const bool again = state.range(0) != 0;
    SIDE_TIMES program, floor;
    int round = 0;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            // The order turns from round to round.
            const bool ours = (side + round) % 2 == 0;
            const std::filesystem::path home = folder / std::to_string(round * 2 + side);
            const char* file = ours ? ZV_PROGRAM_FILE : ZV_FLOOR_FILE;
            const std::regex& title = ours ? mainTitle : floorTitle;
            if (again && TimesToDrawnWindow(server.display(), file, home, title).drawn < 0.0) {
                state.SkipWithError("the first start did not draw its window");
                std::filesystem::remove_all(folder);
                return;
            }
            const START_TIMES times = TimesToDrawnWindow(server.display(), file, home, title);
            if (times.drawn < 0.0) {
                state.SkipWithError(ours ? "the main window was not drawn"
                                         : "the GTK 3 window was not drawn");
                std::filesystem::remove_all(folder);
                return;
            }
            SIDE_TIMES& record = ours ? program : floor;
            record.mapped.push_back(times.mapped);
            record.drawn.push_back(times.drawn);
        }
        ++round;
    }
    std::filesystem::remove_all(folder);
    const double programDrawn = WarmMedian(program.drawn), floorDrawn = WarmMedian(floor.drawn);
    state.counters["program_ms"] = programDrawn * 1e3;
    state.counters["gtk3_floor_ms"] = floorDrawn * 1e3;
    state.counters["ratio"] = programDrawn / floorDrawn;
    state.counters["program_mapped_ms"] = WarmMedian(program.mapped) * 1e3;
    state.counters["floor_mapped_ms"] = WarmMedian(floor.mapped) * 1e3;
    state.counters["cold_program_ms"] = program.drawn.front() * 1e3;
    state.counters["cold_gtk3_floor_ms"] = floor.drawn.front() * 1e3;
    state.counters["cold_ratio"] = program.drawn.front() / floor.drawn.front();
}
BENCHMARK(BM_StartToMainWindowDrawn)
    ->ArgName("again")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
