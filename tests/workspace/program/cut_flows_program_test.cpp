// Cuts to a cutter on a serial line (the fake cutter on a pseudo-terminal
// pair) from the running program, with real input events: the Cut
// Settings' Print+Cut, which has no print-and-cut dialog behind it, closes
// the window and sends nothing, and the next Cut goes through whole; and a
// rectangle in the lower part of a new project's portrait page is cut where
// it is drawn, not clipped at the page's width.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "fake_serial_cutter.h"
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "serial_cut.h"

namespace cut_flows_test {

using namespace program_driver;

// Print+Cut, where the layout puts it in the Cut Settings: left of Cancel
// on the window's bottom row.
constexpr int kPrintAndCutX = 358, kButtonRowFromBottom = 29;

class CutFlowsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        ASSERT_EQ(testing_support::runCommand("command -v hp2xx").exitCode, 0)
            << "hp2xx is needed (scripts/packages-test.txt)";
        ASSERT_TRUE(cutter_.Open()) << "no pseudo-terminal";
        home_ = temp_.path() / "home";
        ASSERT_TRUE(RegisterCutterPort(home_, cutter_.DevicePath()));
        ASSERT_TRUE(
            program_.Start(ZV_PROGRAM_FILE, {}, home_, temp_.path() / "work", server_.Name()));
        main_ = input_->WaitForWindow(program_.pid(), kMainWindowTitle, kStartSeconds);
        ASSERT_NE(main_, 0u) << "no main window";
        input_->Focus(main_);
        ASSERT_TRUE(WaitForMatAndPalette(mat_, palette_)) << "no mat and palette";
        // A new project's mat: 3 inches across, 4 down.
        ASSERT_NEAR(mat_.width / mat_.inch, kMatAcross / 1000.0, 0.1);
    }

    // The rectangle tool's drag between the corners; false when the screen
    // does not show the rectangle's sides after it.
    bool DrawRectangle(INCHES from, INCHES to) {
        input_->Click(palette_.x, palette_.buttons[kShapesButton]);
        input_->Drag(mat_.X(from.x), mat_.Y(from.y), mat_.X(to.x), mat_.Y(to.y));
        const double middleX = (from.x + to.x) / 2, middleY = (from.y + to.y) / 2;
        Screenshot shot;
        const bool shown = WaitUntil(
            [&] {
                shot = Screen();
                return DarkNear(shot, mat_.X(middleX), mat_.Y(from.y)) &&
                       DarkNear(shot, mat_.X(middleX), mat_.Y(to.y)) &&
                       DarkNear(shot, mat_.X(from.x), mat_.Y(middleY)) &&
                       DarkNear(shot, mat_.X(to.x), mat_.Y(middleY));
            },
            kEffectSeconds);
        DumpScreenshot(shot, "-drawn");
        // The pointer rests on the mat, away from the design.
        input_->MoveTo(mat_.X(2.5), mat_.Y(0.25));
        return shown;
    }

    // Cut with... from the Cutter menu's shortcut; the Cut Settings window,
    // 0 when it did not show.
    Window OpenCutSettings() {
        const Window settings = program_driver::OpenCutSettings(*input_, program_.pid(), main_);
        if (settings == 0) DumpScreenshot(Screen(), "-no-settings");
        return settings;
    }

    // Cut from the Cut Settings, to the cutter on the pseudo-terminal; the
    // whole job, empty when none arrived.
    std::string CutWhole(bool choosePort) {
        const Window settings = OpenCutSettings();
        EXPECT_NE(settings, 0u) << "Cut with... opened no Cut Settings";
        if (settings == 0) return {};
        if (choosePort)
            EXPECT_TRUE(ChooseSerialPort(*input_, program_.pid(), settings))
                << "no connection or port list";
        EXPECT_TRUE(PressCut(*input_, program_.pid(), settings)) << "Cut left the window up";
        if (!WaitForWholeJob(cutter_)) {
            ADD_FAILURE() << "the cutter received " << cutter_.ReceivedSize()
                          << " bytes and no job end";
            return {};
        }
        EXPECT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Cutting With Cutter", kEffectSeconds))
            << "the progress window stayed";
        return cutter_.Received();
    }

    bool WaitForQuietLine() { return program_driver::WaitForQuietLine(cutter_); }

    std::filesystem::path home_;
    testing_support::TempDir temp_;
    FakeSerialCutter cutter_;
    ProgramProcess program_;
    Window main_ = 0;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

// Print+Cut closes the Cut Settings and nothing follows (the print-and-cut
// dialog behind it is not part of the program); the cut asked for next is
// sent whole, not refused.
TEST_F(CutFlowsTest, PrintAndCutSendsNothingAndTheNextCutGoesThrough) {
    constexpr INCHES kFrom{0.5, 0.5}, kTo{1.5, 1.25};
    ASSERT_TRUE(DrawRectangle(kFrom, kTo)) << "no rectangle";
    const Window settings = OpenCutSettings();
    ASSERT_NE(settings, 0u) << "Cut with... opened no Cut Settings";
    ASSERT_TRUE(ChooseSerialPort(*input_, program_.pid(), settings))
        << "no connection or port list";
    StillScreen();
    const WINDOW_BOX box = input_->Geometry(settings);
    input_->Click(box.x + kPrintAndCutX, box.y + box.height - kButtonRowFromBottom);
    ASSERT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Cut Settings$", kEffectSeconds))
        << "Print+Cut left the Cut Settings up";
    EXPECT_TRUE(WaitForQuietLine());
    EXPECT_EQ(cutter_.Received().find(kCutJobEnd), std::string::npos) << "Print+Cut sent a job";
    const Screenshot after = SettledScreen();
    DumpScreenshot(after, "-after-print-and-cut");
    EXPECT_EQ(input_->Windows(program_.pid(), ".").size(), 1u)
        << "a window besides the main one came up";

    cutter_.ClearReceived();
    const std::string job = CutWhole(false);
    ASSERT_FALSE(job.empty()) << "the cut after Print+Cut was refused";
    ExpectCutOfTheDesign(job, temp_.path(), {kFrom, kTo}, mat_.inch);
    QuitWithoutSaving(program_, main_);
}

// The cut covers the page as the mat shows it: a rectangle from 2.82 to
// 3.82 inches down a portrait page 3 inches across is cut whole, beside one
// in its upper part.
TEST_F(CutFlowsTest, ARectangleLowOnAPortraitPageIsCutWhereItIsDrawn) {
    constexpr INCHES kLowFrom{0.5, 2.82}, kLowTo{1.5, 3.82};
    constexpr INCHES kHighFrom{1.75, 0.5}, kHighTo{2.5, 1.25};
    ASSERT_TRUE(DrawRectangle(kLowFrom, kLowTo)) << "no rectangle low on the page";
    ASSERT_TRUE(DrawRectangle(kHighFrom, kHighTo)) << "no rectangle high on the page";
    const std::string job = CutWhole(true);
    ASSERT_FALSE(job.empty());
    ExpectCutOfTheDesign(job, temp_.path(), {kLowFrom, kLowTo, kHighFrom, kHighTo}, mat_.inch);
    QuitWithoutSaving(program_, main_);
}

}  // namespace cut_flows_test
