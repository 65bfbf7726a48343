// The cut as a user meets it in the running program, on an X server of the
// test's own with real input events: a rectangle and a circle sent to a
// cutter on a serial line (a pseudo-terminal pair whose other end the test
// plays), a cut cancelled while the cutter holds the line with XOFF, the
// next cut sent whole, and a cutter unplugged in the middle of a job.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "fake_serial_cutter.h"
#include "mat_on_screen.h"
#include "plot_reading.h"
#include "program_driver.h"
#include "program_test.h"
#include "serial_cut.h"

namespace {

using namespace program_driver;
using testing_support::runCommand;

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

// The design's corners on the mat.
std::vector<INCHES> DesignCorners() {
    return {kRectFrom, kRectTo, kCircleFrom, kCircleTo};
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
        ASSERT_TRUE(RegisterCutterPort(home_, cutter_.DevicePath()));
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
        ASSERT_TRUE(PickCircle(*input_, program_.pid(), main_, palette_, kEffectSeconds)) << "the shapes button's list did not show";
        Drag(kCircleFrom, kCircleTo);
        ASSERT_TRUE(OutlinesShown("drawn")) << "no rectangle and circle";
        // The pointer rests on the mat, away from the design.
        input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));
    }

    void Drag(INCHES from, INCHES to) {
        input_->Drag(mat_.X(from.x), mat_.Y(from.y), mat_.X(to.x), mat_.Y(to.y));
    }

    // Waits until the screen shows the outlines of both shapes.
    bool OutlinesShown(const std::string& step) {
        Screenshot shot;
        const bool shown = WaitUntil(
            [&] {
                shot = Screen();
                return DarkNearAll(shot, mat_, OutlinePoints());
            },
            kEffectSeconds);
        DumpScreenshot(shot, "-" + step);
        return shown;
    }

    // Cut with... from the Cutter menu's shortcut; the Cut Settings window.
    Window OpenCutSettings() {
        const Window settings = program_driver::OpenCutSettings(*input_, program_.pid(), main_);
        if (settings == 0) {
            DumpScreenshot(Screen(), "-no-settings");
            ADD_FAILURE() << "no Cut Settings; the program "
                          << (program_.Running() ? "runs" : "has ended");
        }
        return settings;
    }

    // Enter presses Cut; false when the window stayed.
    bool PressCut(Window settings) {
        const bool closed = program_driver::PressCut(*input_, program_.pid(), settings);
        if (!closed) DumpScreenshot(Screen(), "-cut-not-pressed");
        return closed;
    }

    bool WaitForWholeJob() { return program_driver::WaitForWholeJob(cutter_); }

    bool WaitForQuietLine() { return program_driver::WaitForQuietLine(cutter_); }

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
    ASSERT_TRUE(ChooseSerialPort(*input_, program_.pid(), settings))
        << "no connection or port list";
    DumpScreenshot(StillScreen(), "-port");
    ASSERT_TRUE(PressCut(settings)) << "Cut did not close the Cut Settings";
    ASSERT_TRUE(WaitForWholeJob()) << "the cutter received " << cutter_.ReceivedSize()
                                   << " bytes and no job end";
    EXPECT_TRUE(
        input_->WaitForNoWindow(program_.pid(), "^Cutting With Cutter", kEffectSeconds))
        << "the progress window stayed";
    {
        SCOPED_TRACE("sent to the cutter");
        ExpectCutOfTheDesign(cutter_.Received(), temp_.path(), DesignCorners(), mat_.inch);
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
    EXPECT_EQ(cutter_.Received().find(kCutJobEnd), std::string::npos)
        << "the cancelled job was sent whole";

    // The next cut goes through whole.
    cutter_.ClearReceived();
    settings = OpenCutSettings();
    ASSERT_NE(settings, 0u);
    ASSERT_TRUE(PressCut(settings));
    ASSERT_TRUE(WaitForWholeJob()) << "the cut after the cancelled one did not arrive whole";
    {
        SCOPED_TRACE("the cut after Cancel");
        ExpectCutOfTheDesign(cutter_.Received(), temp_.path(), DesignCorners(), mat_.inch);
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
    EXPECT_EQ(cutter_.Received().find(kCutJobEnd), std::string::npos);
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
