// The cut as a user meets it in the running program, on an X server of the
// test's own with real input events: a rectangle and a circle sent to a
// cutter on a serial line (a pseudo-terminal pair whose other end the test
// plays), a cut cancelled while the cutter holds the line with XOFF, the
// next cut sent whole, and a cutter unplugged in the middle of a job.
#include <gtest/gtest.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "device/devices/brantle_header.h"
#include "geometry/units.h"
#include "platform/registry/registry.h"
#include "platform/serial/port_map.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "fake_serial_cutter.h"
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;
using testing_support::runCommand;
using testing_support::shellQuote;

// The number the program's settings give the pseudo-terminal.
constexpr std::int32_t kComNumber = 3;
// A new project's mat: 3 inches across the screen and 4 down, which the
// document keeps as 4 inches wide and 3 high (the header's order), in
// thousandths; the cutter's x runs across, its y down.
constexpr int kMatAcross = 3000, kMatDown = 4000;
constexpr char kJobEnd[] = "PU0,0;EX;";

// The design, in inches on the mat.
constexpr INCHES kRectFrom{0.5, 0.5}, kRectTo{1.5, 1.25};
constexpr INCHES kCircleFrom{2.0, 0.5}, kCircleTo{2.75, 1.25};

// Points on the outlines: the rectangle's top and left edges, the circle's
// lowest and rightmost points.
std::vector<INCHES> OutlinePoints() {
    return {{(kRectFrom.x + kRectTo.x) / 2, kRectFrom.y},
            {kRectFrom.x, (kRectFrom.y + kRectTo.y) / 2},
            {(kCircleFrom.x + kCircleTo.x) / 2, kCircleTo.y},
            {kCircleTo.x, (kCircleFrom.y + kCircleTo.y) / 2}};
}

struct BOUNDS {
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    void Add(double x, double y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
};

// The design's bounds in cutter steps, as the cutter model maps the mat.
BOUNDS DesignOnDevice() {
    CQZ_MivoCutter_Brantle cutter;
    BOUNDS bounds;
    for (INCHES corner : {kRectFrom, kRectTo, kCircleFrom, kCircleTo}) {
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

// The "Coordinate range: (x0, y0) ... (x1, y1)" line of hp2xx's report.
bool ReportedRange(const std::string& report, BOUNDS& out) {
    static const std::regex line(
        R"(Coordinate range: \((-?[0-9.]+), (-?[0-9.]+)\) \.\.\. \((-?[0-9.]+), (-?[0-9.]+)\))");
    std::smatch match;
    if (!std::regex_search(report, match, line)) return false;
    out = {std::stod(match[1]), std::stod(match[2]), std::stod(match[3]), std::stod(match[4])};
    return true;
}

// The box of the picture's non-white pixels; false when there are none.
bool DrawnPixels(const std::string& png, int& left, int& top, int& right, int& bottom, int& width,
                 int& height) {
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return false;
    }
    cairo_surface_flush(image);
    width = cairo_image_surface_get_width(image);
    height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    cairo_surface_destroy(image);
    return right >= 0;
}

// A cut job as the cutter received it: the header for the mat, the plotter
// text, the end; hp2xx plots the text where the design lies on the mat.
void ExpectCutOfTheDesign(const std::string& job, const std::filesystem::path& folder,
                          double screenInch) {
    const BRANTLE_HEADER header = BuildBrantleHeader(kMatDown, kMatAcross);
    ASSERT_GT(job.size(), header.size());
    EXPECT_EQ(job.substr(0, header.size()), std::string(header.begin(), header.end()));
    ASSERT_GE(job.size(), sizeof kJobEnd - 1);
    EXPECT_EQ(job.substr(job.size() - (sizeof kJobEnd - 1)), kJobEnd);

    const std::filesystem::path plt = folder / "job.plt";
    std::ofstream(plt, std::ios::binary) << job.substr(header.size());
    const std::string png = (folder / "job.png").string();
    const auto plot = runCommand("cd " + shellQuote(folder.string()) + " && hp2xx -t -m png" +
                                 " -x 0 -X " + std::to_string(kMatAcross) +
                                 " -y 0 -Y " + std::to_string(kMatDown) + " -f " + shellQuote(png) + " " +
                                 shellQuote(plt.string()) + " 2>&1");
    ASSERT_EQ(plot.exitCode, 0) << plot.output;
    // Without a fixed range hp2xx reports the range the text covers.
    const auto report = runCommand("cd " + shellQuote(folder.string()) +
                                   " && hp2xx -t -m png -f free.png " + shellQuote(plt.string()) +
                                   " 2>&1");
    ASSERT_EQ(report.exitCode, 0) << report.output;
    BOUNDS reported;
    ASSERT_TRUE(ReportedRange(report.output, reported)) << report.output;
    int left, top, right, bottom, width, height;
    ASSERT_TRUE(DrawnPixels(png, left, top, right, bottom, width, height)) << "nothing plotted";
    const double perPixelX = double{kMatAcross} / width, perPixelY = double{kMatDown} / height;
    // The picture's rows run down from the top of the plotter's y range.
    const BOUNDS drawn{left * perPixelX, kMatDown - (bottom + 1) * perPixelY,
                       (right + 1) * perPixelX, kMatDown - top * perPixelY};
    const BOUNDS design = DesignOnDevice();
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

class CutRoadTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        ASSERT_EQ(runCommand("command -v hp2xx").exitCode, 0)
            << "hp2xx is needed (scripts/packages-test.txt)";
        ASSERT_TRUE(cutter_.Open()) << "no pseudo-terminal";
        home_ = temp_.path() / "home";
        // The program's settings name the pair's slave end "COM n".
        platform::RegistrySetStoreFile(home_ / "config" / "zevadezode" / "registry.dat");
        platform::SetPortMapStore(platform::MakePreferencesPortMapStore());
        const bool registered = platform::GetPortMap().Register(platform::PortFamily::Com,
                                                                kComNumber, cutter_.DevicePath());
        platform::SetPortMapStore(nullptr);
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
        ASSERT_TRUE(registered);
    }

    // Starts the program, waits for its mat and palette and draws the
    // rectangle and the circle.
    void StartAndDraw() {
        ASSERT_TRUE(
            program_.Start(ZV_PROGRAM_FILE, {}, home_, temp_.path() / "work", server_.Name()));
        main_ = input_->WaitForWindow(program_.pid(), kMainWindowTitle, kStartSeconds);
        ASSERT_NE(main_, 0u) << "no main window";
        input_->Focus(main_);
        Screenshot shot;
        ASSERT_TRUE(WaitUntil(
            [&] {
                shot = Screen();
                return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
            },
            kStartSeconds))
            << "no mat and palette";
        // The mat the job header and the plot's range are checked against.
        EXPECT_NEAR(mat_.width / mat_.inch, kMatAcross / 1000.0, 0.1);
        input_->Click(palette_.x, palette_.buttons[kShapesButton]);
        Drag(kRectFrom, kRectTo);
        ASSERT_TRUE(PickCircle()) << "the shapes button's list did not show";
        Drag(kCircleFrom, kCircleTo);
        ASSERT_TRUE(OutlinesShown("drawn")) << "no rectangle and circle";
        // The pointer rests on the mat, away from the design.
        input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));
    }

    void Drag(INCHES from, INCHES to) {
        input_->Drag(mat_.X(from.x), mat_.Y(from.y), mat_.X(to.x), mat_.Y(to.y));
    }

    // Picks the circle from the shapes button's pop-out list (a right click
    // opens it; its third row is the circle).
    bool PickCircle() {
        input_->MoveTo(palette_.x, palette_.buttons[kShapesButton]);
        input_->Run("click 3");
        WINDOW_BOX list;
        const bool shown = WaitUntil(
            [&] {
                // The list has no title: ".*" and not ".".
                for (Window w : input_->Windows(program_.pid(), ".*"))
                    if (w != main_ && (list = input_->Geometry(w)).height >= 60) return true;
                return false;
            },
            kEffectSeconds);
        return shown && input_->Click(list.x + list.width / 2, list.y + list.height * 5 / 6);
    }

    // Waits until the screen shows the outlines of both shapes.
    bool OutlinesShown(const std::string& step) {
        Screenshot shot;
        const bool shown = WaitUntil(
            [&] {
                shot = Screen();
                for (INCHES p : OutlinePoints())
                    if (!DarkNear(shot, mat_.X(p.x), mat_.Y(p.y))) return false;
                return true;
            },
            kEffectSeconds);
        DumpScreenshot(shot, "-" + step);
        return shown;
    }

    // Cut with... from the Cutter menu's shortcut; the Cut Settings window.
    Window OpenCutSettings() {
        input_->Focus(main_);
        input_->Key("ctrl+shift+c");
        const Window settings =
            input_->WaitForWindow(program_.pid(), "^Cut Settings$", kEffectSeconds);
        if (settings != 0) input_->Focus(settings);
        if (settings == 0) {
            DumpScreenshot(Screen(), "-no-settings");
            ADD_FAILURE() << "no Cut Settings; the program "
                          << (program_.Running() ? "runs" : "has ended");
        }
        return settings;
    }

    // Opens the drop-down list at `x`, `y` of the window and picks its row
    // `row` with the keys; false when no list opened.
    bool PickFromList(Window window, int x, int y, int row) {
        const WINDOW_BOX box = input_->Geometry(window);
        const std::size_t before = input_->Windows(program_.pid(), "^$").size();
        input_->Click(box.x + x, box.y + y);
        if (!WaitUntil([&] { return input_->Windows(program_.pid(), "^$").size() > before; },
                       kEffectSeconds))
            return false;
        input_->Key("Home");
        for (int i = 0; i < row; ++i) input_->Key("Down");
        input_->Key("Return");
        return input_->WaitForNoWindow(program_.pid(), "^$", kEffectSeconds);
    }

    // Enter presses Cut, the window's default button; false when the window
    // stayed.
    bool PressCut(Window settings) {
        input_->Focus(settings);
        input_->Key("Return");
        const bool closed =
            input_->WaitForNoWindow(program_.pid(), "^Cut Settings$", kEffectSeconds);
        if (!closed) DumpScreenshot(Screen(), "-cut-not-pressed");
        return closed;
    }

    // Waits until the cutter has received a whole job.
    bool WaitForWholeJob() {
        return WaitUntil(
            [&] {
                const std::string job = cutter_.Received();
                return job.size() > sizeof kJobEnd &&
                       job.compare(job.size() - (sizeof kJobEnd - 1), std::string::npos,
                                   kJobEnd) == 0;
            },
            kEffectSeconds);
    }

    // Waits until nothing more has arrived for a second; false when bytes
    // kept coming.
    bool WaitForQuietLine() {
        std::size_t last = cutter_.ReceivedSize();
        auto changed = std::chrono::steady_clock::now();
        return WaitUntil(
            [&] {
                const std::size_t now = cutter_.ReceivedSize();
                if (now != last) {
                    last = now;
                    changed = std::chrono::steady_clock::now();
                }
                return std::chrono::steady_clock::now() - changed > std::chrono::seconds(1);
            },
            kEffectSeconds);
    }

    // The screen after a cut: the design still drawn at its outlines, and
    // the mat's white where the cut's windows were.
    void ExpectMainWindowAfterCut(const std::string& step) {
        EXPECT_TRUE(OutlinesShown(step)) << "the design is not shown after the cut";
        const Screenshot shot = StillScreen();
        DumpScreenshot(shot, "-" + step + "-still");
        for (INCHES p : {INCHES{1.25, 2.5}, INCHES{2.5, 2.5}, INCHES{2.5, 3.5}}) {
            const unsigned long pixel = shot.At(mat_.X(p.x), mat_.Y(p.y));
            EXPECT_GE(Screenshot::Brightness(pixel), 250)
                << "no white mat at " << p.x << ", " << p.y << " (a window left behind?)";
        }
    }

    // The General tab's lists, where the layout puts them in the window
    // (the connection above the port).
    static constexpr int kListX = 270, kConnectionY = 126, kPortY = 152;

    std::filesystem::path home_;
    testing_support::TempDir temp_;
    FakeSerialCutter cutter_;
    ProgramProcess program_;
    Window main_ = 0;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(CutRoadTest, CutToASerialCutterCancelWhileHeldAndUnplugMidJob) {
    ASSERT_NO_FATAL_FAILURE(StartAndDraw());

    // Step 3: the serial connection and COM n on the General tab, then Cut.
    Window settings = OpenCutSettings();
    ASSERT_NE(settings, 0u) << "Cut with... opened no Cut Settings";
    DumpScreenshot(Screen(), "-settings");
    // Printer, Serial (COM), USB; <Auto Detect>, COM1, COM2...
    ASSERT_TRUE(PickFromList(settings, kListX, kConnectionY, 1)) << "no connection list";
    ASSERT_TRUE(PickFromList(settings, kListX, kPortY, kComNumber)) << "no port list";
    DumpScreenshot(StillScreen(), "-port");
    ASSERT_TRUE(PressCut(settings)) << "Cut did not close the Cut Settings";
    ASSERT_TRUE(WaitForWholeJob()) << "the cutter received " << cutter_.ReceivedSize()
                                   << " bytes and no job end";
    EXPECT_TRUE(
        input_->WaitForNoWindow(program_.pid(), "^Cutting With Cutter", kEffectSeconds))
        << "the progress window stayed";
    {
        SCOPED_TRACE("sent to the cutter");
        ExpectCutOfTheDesign(cutter_.Received(), temp_.path(), mat_.inch);
    }
    ExpectMainWindowAfterCut("step3");

    // Step 5: the cutter holds the line before the cut; Cancel ends it.
    cutter_.ClearReceived();
    cutter_.Hold();
    settings = OpenCutSettings();
    ASSERT_NE(settings, 0u);
    ASSERT_TRUE(PressCut(settings));
    const Window progress =
        input_->WaitForWindow(program_.pid(), "^Cutting With Cutter", kEffectSeconds);
    ASSERT_NE(progress, 0u) << "no progress window";
    // Cancel sits at the left of the window's bottom row.
    const WINDOW_BOX box = input_->Geometry(progress);
    const Window cancelled = [&] {
        Window found = 0;
        WaitUntil(
            [&] {
                input_->Click(box.x + box.width / 4, box.y + box.height * 82 / 100);
                found = input_->WaitForWindow(program_.pid(), "^Cut Session$", 1);
                return found != 0;
            },
            10);
        return found;
    }();
    DumpScreenshot(Screen(), "-cancelled");
    ASSERT_NE(cancelled, 0u) << "no \"Cutting session was cancelled\" while the line is held";
    input_->Focus(cancelled);
    input_->Key("Return");
    EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Cut Session$", kEffectSeconds));
    EXPECT_TRUE(
        input_->WaitForNoWindow(program_.pid(), "^Cutting With Cutter", kEffectSeconds));
    cutter_.Release();
    EXPECT_TRUE(WaitForQuietLine()) << "the cancelled job kept coming";
    EXPECT_EQ(cutter_.Received().find(kJobEnd), std::string::npos)
        << "the cancelled job was sent whole";

    // The next cut goes through whole.
    cutter_.ClearReceived();
    settings = OpenCutSettings();
    ASSERT_NE(settings, 0u);
    ASSERT_TRUE(PressCut(settings));
    ASSERT_TRUE(WaitForWholeJob()) << "the cut after the cancelled one did not arrive whole";
    {
        SCOPED_TRACE("the cut after Cancel");
        ExpectCutOfTheDesign(cutter_.Received(), temp_.path(), mat_.inch);
    }
    EXPECT_TRUE(
        input_->WaitForNoWindow(program_.pid(), "^Cutting With Cutter", kEffectSeconds));

    // Step 6: the cutter goes away while the job is being sent. It holds
    // the line first, so that the small job cannot have slipped through
    // whole before the cutter goes.
    cutter_.ClearReceived();
    cutter_.Hold();
    settings = OpenCutSettings();
    ASSERT_NE(settings, 0u);
    ASSERT_TRUE(PressCut(settings));
    ASSERT_NE(input_->WaitForWindow(program_.pid(), "^Cutting With Cutter", kEffectSeconds), 0u)
        << "no progress window";
    cutter_.UnplugAfter(0);
    const Window error = input_->WaitForWindow(program_.pid(), "^Error$", kEffectSeconds);
    DumpScreenshot(Screen(), "-unplugged");
    ASSERT_NE(error, 0u) << "no error box after the cutter went away; it had received "
                         << cutter_.ReceivedSize() << " bytes"
                         << (cutter_.Unplugged() ? "" : " and was not unplugged");
    EXPECT_TRUE(cutter_.Unplugged());
    EXPECT_TRUE(input_->Windows(program_.pid(), "^Cut Session$").empty())
        << "a lost cut was reported as sent";
    EXPECT_EQ(cutter_.Received().find(kJobEnd), std::string::npos);
    input_->Focus(error);
    input_->Key("Return");
    EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Error$", kEffectSeconds));
    EXPECT_TRUE(input_->Windows(program_.pid(), "^Cut Session$").empty());
    ExpectMainWindowAfterCut("step6");

    // Still answering: the window repaints what the keys change, and the
    // program ends cleanly.
    const Screenshot before = StillScreen();
    input_->Focus(main_);
    input_->Key("ctrl+a");
    EXPECT_TRUE(WaitUntil([&] { return Screen().pixels != before.pixels; }, kEffectSeconds))
        << "the main window did not repaint";
    input_->Key("ctrl+q");
    const Window question =
        input_->WaitForWindow(program_.pid(), "^Save Changes$", kEffectSeconds);
    ASSERT_NE(question, 0u);
    input_->Focus(question);
    input_->Key("n");
    EXPECT_EQ(program_.WaitForExit(kStartSeconds), 0);
}

}  // namespace
