// Printing as a user meets it in the running program, against a print server
// of the test's own: Print opens the print dialog on the label printer, OK
// sends the drawn page to the label queue as a PDF followed by its cut job,
// and a printer that is not a label printer is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/device/printing/private_print_server.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;
using printing_test::LoopbackPrinter;
using printing_test::PrivatePrintServer;

constexpr INCHES kRectFrom{0.5, 0.5}, kRectTo{1.75, 1.5};

class PrintProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        ASSERT_TRUE(printServer_.Started()) << "cupsd did not start";
        ppd_ = printing_test::WriteLabelPpd(files_);
        ASSERT_TRUE(printServer_.AddQueue("Label", printer_.Uri(), ppd_));
    }

    void StartAndDraw() {
        program_ = std::make_unique<ProgramProcess>();
        ASSERT_TRUE(program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home",
                                    temp_.path() / "work", server_.Name()));
        main_ = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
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
        input_->Click(palette_.x, palette_.buttons[kShapesButton]);
        input_->Drag(mat_.X(kRectFrom.x), mat_.Y(kRectFrom.y), mat_.X(kRectTo.x),
                     mat_.Y(kRectTo.y));
        input_->MoveTo(mat_.X(2.5), mat_.Y(3));
        ASSERT_TRUE(WaitUntil(
            [&] { return DarkNear(Screen(), mat_.X(kRectFrom.x), mat_.Y(1.0)); }, kEffectSeconds))
            << "no rectangle";
    }

    // Print from the keyboard; the print dialog, 0 when it did not show.
    Window OpenPrintDialog() {
        input_->Focus(main_);
        input_->Key("ctrl+p");
        return input_->WaitForWindow(program_->pid(), "^Print$", kEffectSeconds);
    }

    LoopbackPrinter printer_;
    PrivatePrintServer printServer_;
    testing_support::TempDir temp_, files_;
    std::string ppd_;
    std::unique_ptr<ProgramProcess> program_;
    Window main_ = 0;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(PrintProgramTest, OkSendsTheDrawnPageToTheLabelQueue) {
    ASSERT_NO_FATAL_FAILURE(StartAndDraw());
    const Window dialog = OpenPrintDialog();
    ASSERT_NE(dialog, 0u) << "no print dialog";
    DumpScreenshot(Capture(server_.display(), dialog), "-dialog");
    input_->Focus(dialog);
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Print$", kEffectSeconds));
    // The program's own cutter makes it Print+Cut: the page, then its cut.
    ASSERT_TRUE(printServer_.WaitForCompleted("Label", 2));
    const auto jobs = printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].title, "Untitled");
    EXPECT_EQ(jobs[1].title, "3.0x4.0 Untitled - CUT");
    ASSERT_TRUE(WaitUntil([&] { return printer_.Received().size() >= 2; }, kEffectSeconds));
    const auto received = printer_.Received();
    EXPECT_EQ(received[0].substr(0, 5), "%PDF-");
    // The cut commands of the program's cutter for the rectangle.
    EXPECT_GT(received[1].size(), 16u);
}

TEST_F(PrintProgramTest, APrinterThatIsNotALabelPrinterIsRefused) {
    // Another make and model: the only queue, so the dialog offers it alone.
    ASSERT_TRUE(printServer_.Admin("-x Label"));
    std::string text = testing_support::readFile(ppd_);
    for (std::size_t at; (at = text.find("Tessaly Label")) != std::string::npos;)
        text.replace(at, 13, "Office Printer");
    const std::string office = files_.write("office.ppd", text).string();
    ASSERT_TRUE(printServer_.AddQueue("Office", printer_.Uri(), office));
    ASSERT_NO_FATAL_FAILURE(StartAndDraw());
    const Window dialog = OpenPrintDialog();
    ASSERT_NE(dialog, 0u) << "no print dialog";
    input_->Focus(dialog);
    input_->Key("Return");
    const Window error = input_->WaitForWindow(program_->pid(), "^Error$", kEffectSeconds);
    ASSERT_NE(error, 0u) << "no error box";
    DumpScreenshot(Capture(server_.display(), error), "-refused");
    input_->Focus(error);
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Error$", kEffectSeconds));
    EXPECT_TRUE(printServer_.Jobs("Office", CUPS_WHICHJOBS_ALL).empty());
}

}  // namespace
