// Start-up: the time from exec to the program's main window being mapped,
// beside the same for a bare GTK 3 window (the floor) under the same private
// X server, which the benchmark starts itself. Both run alternately, each
// with a fresh home (again=0: a first start, which makes the user's folders
// and library databases) or with a home one untimed start has made already
// (again=1: every later start); the counters give each side's median and the
// ratio. The goal is a ratio within 1.5.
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

#include "tests/workspace/program/program_driver.h"

namespace {

using Clock = std::chrono::steady_clock;
using program_driver::PrivateXServer;
using program_driver::ProgramProcess;

constexpr int kTimeoutSeconds = 60;

std::string WindowName(Display* display, Window window) {
    XTextProperty property;
    std::string name;
    if (XGetWMName(display, window, &property) != 0 && property.value != nullptr) {
        name.assign(reinterpret_cast<const char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

// Seconds from exec to the mapping of a window whose title matches `title`
// (or its title being set so while mapped); a negative value on time-out.
double SecondsToMappedWindow(Display* display, const std::string& program,
                             const std::filesystem::path& home, const std::regex& title) {
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    ProgramProcess process;
    const Clock::time_point start = Clock::now();
    if (!process.Start(program, {}, home, home / "work", DisplayString(display))) return -1.0;
    std::vector<Window> mapped;
    const Clock::time_point limit = start + std::chrono::seconds(kTimeoutSeconds);
    while (Clock::now() < limit) {
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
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
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            XSelectInput(display, root, NoEventMask);
            return seconds;
        }
    }
    return -1.0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_StartToMainWindow(benchmark::State& state) {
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
    std::vector<double> program, floor;
    int round = 0;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            // The order turns from round to round.
            const bool ours = (side + round) % 2 == 0;
            const std::filesystem::path home = folder / std::to_string(round * 2 + side);
            if (again && (ours ? SecondsToMappedWindow(server.display(), ZV_PROGRAM_FILE, home,
                                                       mainTitle)
                               : SecondsToMappedWindow(server.display(), ZV_FLOOR_FILE, home,
                                                       floorTitle)) < 0.0) {
                state.SkipWithError("the first start did not show its window");
                std::filesystem::remove_all(folder);
                return;
            }
            const double seconds =
                ours ? SecondsToMappedWindow(server.display(), ZV_PROGRAM_FILE, home, mainTitle)
                     : SecondsToMappedWindow(server.display(), ZV_FLOOR_FILE, home, floorTitle);
            if (seconds < 0.0) {
                state.SkipWithError(ours ? "the main window did not show"
                                         : "the GTK 3 window did not show");
                std::filesystem::remove_all(folder);
                return;
            }
            (ours ? program : floor).push_back(seconds);
        }
        ++round;
    }
    std::filesystem::remove_all(folder);
    state.counters["program_ms"] = Median(program) * 1e3;
    state.counters["gtk3_floor_ms"] = Median(floor) * 1e3;
    state.counters["ratio"] = Median(program) / Median(floor);
}
BENCHMARK(BM_StartToMainWindow)
    ->ArgName("again")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace
