#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <utility>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "device/devices/brantle_header.h"
#include "geometry/units.h"
#include "platform/registry/registry.h"
#include "platform/serial/port_map.h"
#include "support/run_command.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "plot_reading.h"
#include "program_test.h"
#include "serial_cut.h"

namespace program_driver {

using testing_support::runCommand;
using testing_support::shellQuote;

namespace {

// The General tab's lists, where the layout puts them in the window (the
// connection above the port).
constexpr int kListX = 270, kConnectionY = 126, kPortY = 152;

// The design's bounds in cutter steps, as the cutter model maps the mat.
BOUNDS DesignOnDevice(const std::vector<INCHES>& corners) {
    CQZ_MivoCutter_Brantle cutter;
    BOUNDS bounds;
    for (INCHES corner : corners) {
        double x = 0, y = 0;
        cutter.DesignToDevice(corner.x * INTERNAL_UNITS_PER_INCH,
                              corner.y * INTERNAL_UNITS_PER_INCH, x, y);
        cutter.ApplyMachineOrientation(x, y);
        bounds.Add(x, y);
    }
    return bounds;
}

// How far a cut path may reach past the shape: the Brantle's blade offset
// loops and its overcut.
double BladeReach() {
    CQZ_MivoCutter_Brantle cutter;
    const CQZ_MivoCutterSettings* settings = cutter.GetSettings();
    return settings->defaultBladeOffset + settings->defaultOvercut;
}

}  // namespace

// A cut job as the cutter received it: the header for the mat, the plotter
// text, the end; hp2xx plots the text where the design lies on the mat.
void ExpectCutOfTheDesign(const std::string& job, const std::filesystem::path& folder,
                          const std::vector<INCHES>& designCorners, double screenInch) {
    std::string text;
    ASSERT_TRUE(PlotTextOfJob(job, text));
    const std::filesystem::path plt = folder / "job.plt";
    std::ofstream(plt, std::ios::binary) << text;
    const std::string png = (folder / "job.png").string();
    const auto plot =
        runCommand("cd " + shellQuote(folder.string()) + " && hp2xx -t -m png" + " -x 0 -X " +
                   std::to_string(kMatAcross) + " -y 0 -Y " + std::to_string(kMatDown) + " -f " +
                   shellQuote(png) + " " + shellQuote(plt.string()) + " 2>&1");
    ASSERT_EQ(plot.exitCode, 0) << plot.output;
    // Without a fixed range hp2xx reports the range the text covers.
    const auto report =
        runCommand("cd " + shellQuote(folder.string()) + " && hp2xx -t -m png -f free.png " +
                   shellQuote(plt.string()) + " 2>&1");
    ASSERT_EQ(report.exitCode, 0) << report.output;
    BOUNDS reported;
    ASSERT_TRUE(ReportedRange(report.output, reported)) << report.output;
    int left, top, right, bottom, width, height;
    ASSERT_TRUE(DrawnPixels(png, left, top, right, bottom, width, height)) << "nothing plotted";
    const double perPixelX = double{kMatAcross} / width, perPixelY = double{kMatDown} / height;
    // The picture's rows run down from the top of the plotter's y range.
    const BOUNDS drawn{left * perPixelX, kMatDown - (bottom + 1) * perPixelY,
                       (right + 1) * perPixelX, kMatDown - top * perPixelY};
    const BOUNDS design = DesignOnDevice(designCorners);
    // The blade's loops and overcut, a pixel of the plot, and where the
    // pointer could put a corner: a pixel of the screen.
    const double slackX = BladeReach() + perPixelX + 1000.0 / screenInch;
    const double slackY = BladeReach() + perPixelY + 1000.0 / screenInch;
    for (const auto& [name, box] : {std::pair{"plot", drawn}, std::pair{"range", reported}}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(box.x0, design.x0, slackX);
        EXPECT_NEAR(box.x1, design.x1, slackX);
        EXPECT_NEAR(box.y0, design.y0, slackY);
        EXPECT_NEAR(box.y1, design.y1, slackY);
    }
    // hp2xx's own range and its picture agree to a pixel or two.
    EXPECT_NEAR(drawn.x0, reported.x0, 2 * perPixelX);
    EXPECT_NEAR(drawn.x1, reported.x1, 2 * perPixelX);
    EXPECT_NEAR(drawn.y0, reported.y0, 2 * perPixelY);
    EXPECT_NEAR(drawn.y1, reported.y1, 2 * perPixelY);
}

bool RegisterCutterPort(const std::filesystem::path& home, const std::string& devicePath) {
    platform::RegistrySetStoreFile(home / "config" / "zevadezode" / "registry.dat");
    platform::SetPortMapStore(platform::MakePreferencesPortMapStore());
    const bool registered =
        platform::GetPortMap().Register(platform::PortFamily::Com, kCutterComNumber, devicePath);
    platform::SetPortMapStore(nullptr);
    platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
    return registered;
}

Window OpenCutSettings(const Input& input, pid_t pid, Window main) {
    input.Focus(main);
    input.Key("ctrl+shift+c");
    const Window settings = input.WaitForWindow(pid, "^Cut Settings$", kEffectSeconds);
    if (settings != 0) input.Focus(settings);
    return settings;
}

bool PickFromList(const Input& input, pid_t pid, Window window, int x, int y, int row) {
    const WINDOW_BOX box = input.Geometry(window);
    const std::size_t before = input.Windows(pid, "^$").size();
    input.Click(box.x + x, box.y + y);
    if (!WaitUntil([&] { return input.Windows(pid, "^$").size() > before; }, kEffectSeconds))
        return false;
    input.Key("Home");
    for (int i = 0; i < row; ++i) input.Key("Down");
    input.Key("Return");
    return input.WaitForNoWindow(pid, "^$", kEffectSeconds);
}

bool ChooseSerialPort(const Input& input, pid_t pid, Window settings) {
    // Printer, Serial (COM), USB; <Auto Detect>, COM1, COM2...
    return PickFromList(input, pid, settings, kListX, kConnectionY, 1) &&
           PickFromList(input, pid, settings, kListX, kPortY, kCutterComNumber);
}

bool PressCut(const Input& input, pid_t pid, Window settings) {
    input.Focus(settings);
    input.Key("Return");
    return input.WaitForNoWindow(pid, "^Cut Settings$", kEffectSeconds);
}

::testing::AssertionResult PlotTextOfJob(const std::string& job, std::string& text) {
    const BRANTLE_HEADER header = BuildBrantleHeader(kMatDown, kMatAcross);
    constexpr std::size_t kEnd = sizeof kCutJobEnd - 1;
    if (job.size() < header.size() + kEnd)
        return ::testing::AssertionFailure() << "a job of " << job.size() << " bytes";
    if (job.compare(0, header.size(), std::string(header.begin(), header.end())) != 0)
        return ::testing::AssertionFailure() << "the job starts with no header for the mat";
    if (job.compare(job.size() - kEnd, kEnd, kCutJobEnd) != 0)
        return ::testing::AssertionFailure() << "the job does not end with " << kCutJobEnd;
    text = job.substr(header.size(), job.size() - header.size());
    return ::testing::AssertionSuccess();
}

bool WaitForWholeJob(const FakeSerialCutter& cutter) {
    constexpr std::size_t kEnd = sizeof kCutJobEnd - 1;
    return WaitUntil(
        [&] {
            const std::string job = cutter.Received();
            return job.size() > kEnd &&
                   job.compare(job.size() - kEnd, std::string::npos, kCutJobEnd) == 0;
        },
        kEffectSeconds);
}

bool WaitForQuietLine(const FakeSerialCutter& cutter) {
    std::size_t last = cutter.ReceivedSize();
    auto changed = std::chrono::steady_clock::now();
    return WaitUntil(
        [&] {
            const std::size_t now = cutter.ReceivedSize();
            if (now != last) {
                last = now;
                changed = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - changed > std::chrono::seconds(1);
        },
        kEffectSeconds);
}

}  // namespace program_driver
