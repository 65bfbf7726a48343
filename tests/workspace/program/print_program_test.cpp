// Printing as a user meets it in the running program, against a print server
// of the test's own: Print opens the print dialog on the label printer, OK
// sends the drawn page to the label queue as a PDF followed by its cut job,
// and a printer that is not a label printer is refused. With "Print
// registration marks" the page carries the marks where the cutter model
// puts them; marks that leave the paper are warned of, and Cancel prints
// nothing. Print to file on a system without any printer says why no file
// comes, and the dialog stays for another choice.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cutter/models/brantle.h"
#include "cutter/regmarks/regmarks.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "support/image_compare.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/device/printing/private_print_server.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

using namespace program_driver;
using printing_test::LoopbackPrinter;
using printing_test::PrivatePrintServer;

constexpr INCHES kRectFrom{0.5, 0.5}, kRectTo{1.75, 1.5};
// A rectangle so near the mat's corner that marks around it leave the paper.
constexpr INCHES kEdgeFrom{0.1, 0.1}, kEdgeTo{1.0, 1.0};
// The printed page rendered at this resolution.
constexpr int kPrintDpi = 100;

// Where the arms of one corner mark run: a point on each arm, inches on the
// page, and whether the layout keeps the mark.
struct MARK_ARMS {
    bool present = false;
    INCHES across{}, down{};
};

// The marks the build's cutter model makes around a rectangle of a new
// project's page: the page is the mat as the screen shows it (portrait, 3
// by 4 inches), and the label paper is as large, so the page's inches are
// the mat's. In the order top left, top right, bottom right, bottom left.
std::array<MARK_ARMS, 4> CutterMarksAround(INCHES from, INCHES to) {
    PROJECT_DOCUMENT document;
    document.matWidth = 4000;
    document.matHeight = 3000;
    document.orientation = MAT_VERTICAL;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages.back().get();
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{from.x * 96, from.y * 96, to.x * 96, to.y * 96});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    EXPECT_TRUE(document.currentPage->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
    CQZ_MivoCutter_Brantle cutter;
    auto& marks = static_cast<CQZ_MivoRegMarks&>(*cutter.GetRegMarks());
    EXPECT_TRUE(marks.BuildMarks(&document, document.currentPage));
    const double x[4] = {marks.markRect[0], marks.markRect[2], marks.markRect[2], marks.markRect[0]};
    const double y[4] = {marks.markRect[1], marks.markRect[1], marks.markRect[3], marks.markRect[3]};
    // The arms point into the rectangle; half a mark's size from the corner.
    const double half = marks.GetSize() / 25.4 / 2;
    const double towardsX[4] = {1, -1, -1, 1}, towardsY[4] = {1, 1, -1, -1};
    std::array<MARK_ARMS, 4> arms;
    const auto corners = marks.Corners();
    for (int i = 0; i < 4; ++i) {
        arms[i].present = corners[i] != nullptr;
        arms[i].across = {x[i] + towardsX[i] * half, y[i]};
        arms[i].down = {x[i], y[i] + towardsY[i] * half};
    }
    return arms;
}

// The PDF the printer received, rendered; null when it could not be.
cairo_surface_t* RenderPrintedPage(const std::string& pdf, const testing_support::TempDir& dir) {
    std::ofstream(dir / "printed.pdf", std::ios::binary) << pdf;
    const auto run = testing_support::runCommand(
        "pdftoppm -r " + std::to_string(kPrintDpi) + " -png -singlefile " +
        testing_support::shellQuote((dir / "printed.pdf").string()) + " " +
        testing_support::shellQuote((dir / "printed").string()));
    if (run.exitCode != 0) return nullptr;
    return cairo_image_surface_create_from_png((dir / "printed.png").c_str());
}

// Whether black ink lies within 1/20 inch of the point: the marks are
// black, their labels a light grey.
bool InkNear(cairo_surface_t* page, INCHES at) {
    const int reach = kPrintDpi / 20;
    const int cx = static_cast<int>(at.x * kPrintDpi), cy = static_cast<int>(at.y * kPrintDpi);
    const int width = cairo_image_surface_get_width(page);
    const int height = cairo_image_surface_get_height(page);
    for (int y = cy - reach; y <= cy + reach; ++y) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            const testing_support::Rgb p = testing_support::RgbAt(page, x, y);
            if (p.red + p.green + p.blue < 3 * 100) return true;
        }
    }
    return false;
}

// The number of mark arms the page shows; every arm of a kept mark and none
// of a dropped one when `expected`.
int ArmsPrinted(cairo_surface_t* page, const std::array<MARK_ARMS, 4>& arms, bool expected) {
    int inked = 0;
    for (std::size_t i = 0; i < arms.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "corner " << i);
        for (INCHES point : {arms[i].across, arms[i].down}) {
            const bool ink = InkNear(page, point);
            inked += ink ? 1 : 0;
            if (expected) EXPECT_EQ(ink, arms[i].present) << point.x << ", " << point.y;
        }
    }
    return inked;
}

class PrintProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        ASSERT_TRUE(printServer_.Started()) << "cupsd did not start";
        ppd_ = printing_test::WriteLabelPpd(files_);
        ASSERT_TRUE(printServer_.AddQueue("Label", printer_.Uri(), ppd_));
    }

    void StartAndDraw(INCHES from = kRectFrom, INCHES to = kRectTo) {
        ASSERT_NO_FATAL_FAILURE(Start({}));
        input_->Click(palette_.x, palette_.buttons[kShapesButton]);
        input_->Drag(mat_.X(from.x), mat_.Y(from.y), mat_.X(to.x), mat_.Y(to.y));
        input_->MoveTo(mat_.X(2.5), mat_.Y(3));
        ASSERT_TRUE(WaitUntil(
            [&] { return DarkNear(Screen(), mat_.X(from.x), mat_.Y((from.y + to.y) / 2)); },
            kEffectSeconds))
            << "no rectangle";
    }

    // The program started with the arguments, its mat and palette found.
    void Start(const std::vector<std::string>& arguments) {
        program_ = std::make_unique<ProgramProcess>();
        ASSERT_TRUE(program_->Start(ZV_PROGRAM_FILE, arguments, temp_.path() / "home",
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
    }

    // Print from the keyboard; the print dialog, 0 when it did not show.
    Window OpenPrintDialog() {
        input_->Focus(main_);
        input_->Key("ctrl+p");
        return input_->WaitForWindow(program_->pid(), "^Print$", kEffectSeconds);
    }

    // The print dialog with "Print registration marks" checked from the
    // keyboard: the box after the printer, print to file, the file, the
    // copies, the pages and what the label printer does, and outlines only.
    Window OpenPrintDialogWithMarks() {
        const Window dialog = OpenPrintDialog();
        if (dialog == 0) return 0;
        input_->Focus(dialog);
        for (int i = 0; i < 8; ++i) input_->Key("Tab");
        // The dialog as it stands with the focus on the box, then checked.
        auto still = [&] {
            Screenshot last = Capture(server_.display(), dialog);
            WaitUntil(
                [&] {
                    Screenshot now = Capture(server_.display(), dialog);
                    const bool same = now.pixels == last.pixels;
                    last = std::move(now);
                    return same;
                },
                kEffectSeconds);
            return last;
        };
        const Screenshot focused = still();
        input_->Key("space");
        if (!WaitUntil([&] { return still().pixels != focused.pixels; }, kEffectSeconds))
            return 0;
        DumpScreenshot(Capture(server_.display(), dialog), "-marks-checked");
        return dialog;
    }

    // Prints with the marks twice; each time the window titled `warning`
    // must come before anything prints: the first is cancelled (Escape),
    // the second answered Print (its default button).
    void PrintWithMarksCancelledThenAnswered(const std::string& warning) {
        for (const bool printAnyway : {false, true}) {
            SCOPED_TRACE(printAnyway ? "Print" : "Cancel");
            const Window dialog = OpenPrintDialogWithMarks();
            ASSERT_NE(dialog, 0u) << "no print dialog";
            input_->Focus(dialog);
            input_->Key("Return");
            const Window shown = input_->WaitForWindow(program_->pid(), warning, kEffectSeconds);
            ASSERT_NE(shown, 0u) << "no window " << warning << " before the print";
            Screenshot box;
            WaitUntilDrawn(shown, box);
            DumpScreenshot(box, "-warning");
            input_->Focus(shown);
            input_->Key(printAnyway ? "Return" : "Escape");
            ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), warning, kEffectSeconds));
        }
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
    // The box starts unchecked (the cutter's marks are not shown): no marks.
    cairo_surface_t* page = RenderPrintedPage(received[0], files_);
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(ArmsPrinted(page, CutterMarksAround(kRectFrom, kRectTo), false), 0);
    cairo_surface_destroy(page);
}

TEST_F(PrintProgramTest, RegistrationMarksPrintWhereTheCutterModelPutsThem) {
    ASSERT_NO_FATAL_FAILURE(StartAndDraw());
    const Window dialog = OpenPrintDialogWithMarks();
    ASSERT_NE(dialog, 0u) << "no print dialog";
    input_->Focus(dialog);
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Print$", kEffectSeconds));
    // They fit the paper: no warning, the page and its cut.
    ASSERT_TRUE(printServer_.WaitForCompleted("Label", 2));
    EXPECT_TRUE(input_->Windows(program_->pid(), "^Can't Print Registration Marks$").empty());
    ASSERT_TRUE(WaitUntil([&] { return printer_.Received().size() >= 2; }, kEffectSeconds));
    cairo_surface_t* page = RenderPrintedPage(printer_.Received()[0], files_);
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    // The label paper is the mat: 3 by 4 inches.
    EXPECT_EQ(cairo_image_surface_get_width(page), 3 * kPrintDpi);
    EXPECT_EQ(cairo_image_surface_get_height(page), 4 * kPrintDpi);
    // Three marks ("3t"): every arm of the kept ones, nothing of the fourth.
    EXPECT_EQ(ArmsPrinted(page, CutterMarksAround(kRectFrom, kRectTo), true), 6);
    cairo_surface_destroy(page);
}

TEST_F(PrintProgramTest, MarksOffThePaperAreWarnedOfAndCancelPrintsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartAndDraw(kEdgeFrom, kEdgeTo));
    ASSERT_NO_FATAL_FAILURE(PrintWithMarksCancelledThenAnswered("^Can't Print Registration Marks$"));
    // Only the print answered with Print reached the queue: its page and cut.
    ASSERT_TRUE(printServer_.WaitForCompleted("Label", 2));
    ASSERT_TRUE(WaitUntil([&] { return printer_.Received().size() >= 2; }, kEffectSeconds));
    const auto jobs = printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL);
    EXPECT_EQ(jobs.size(), 2u);
    EXPECT_EQ(printer_.Received().size(), 2u);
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

TEST_F(PrintProgramTest, PrintToFileWithoutAnyPrinterSaysWhyNoFileIsWritten) {
    ASSERT_TRUE(printServer_.Admin("-x Label"));
    ASSERT_NO_FATAL_FAILURE(StartAndDraw());
    const Window dialog = OpenPrintDialog();
    ASSERT_NE(dialog, 0u) << "no print dialog";
    const std::filesystem::path printed = files_ / "label.pdf";
    input_->Focus(dialog);
    // From the (empty) printer list: "Print to file", ticked; its file name.
    input_->Key("Tab");
    input_->Key("space");
    input_->Key("Tab");
    input_->Type(printed.string());
    input_->Key("Tab");
    DumpScreenshot(Capture(server_.display(), dialog), "-to-file");
    const std::vector<Window> before = input_->Windows(program_->pid(), ".");
    input_->Key("Return");
    const Window why = input_->WaitForNewWindow(program_->pid(), before, kEffectSeconds);
    ASSERT_NE(why, 0u) << "OK said nothing";
    Screenshot box;
    EXPECT_TRUE(WaitUntilDrawn(why, box)) << "the box was never drawn";
    DumpScreenshot(box, "-no-printer");
    input_->Focus(why);
    input_->Key("Return");
    // The box goes, the dialog stays for another choice, and no file came.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<Window> now = input_->Windows(program_->pid(), ".");
            return std::find(now.begin(), now.end(), why) == now.end();
        },
        kEffectSeconds));
    EXPECT_EQ(input_->Windows(program_->pid(), "^Print$").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(printed));
    input_->Focus(dialog);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Print$", kEffectSeconds));
}

TEST_F(PrintProgramTest, MarksAskedForOnAPageWithoutCutLinesAreSaidNotToPrint) {
    // An imported design arrives as print only: a project whose square
    // nothing cuts, its outline alone (no ink where marks would be).
    constexpr INCHES kFrom{0.5, 0.5}, kTo{1.5, 1.5};
    const std::filesystem::path project = files_ / "print-only.mesk5";
    CQZ_MivoObjectShape* square = InchSquare(kFrom.x, kFrom.y);
    square->fillType = 0;
    square->cutDrawType = CUT_DRAW_TYPE_PRINTCUT_PRINT;
    ASSERT_TRUE(WriteProject(project, 4000, 3000, true, {square}));
    ASSERT_NO_FATAL_FAILURE(Start({project.string()}));
    ASSERT_NO_FATAL_FAILURE(PrintWithMarksCancelledThenAnswered("^No Registration Marks$"));
    // Only the print answered with Print reached the queue: its page alone,
    // with no cut, and no mark on it.
    ASSERT_TRUE(printServer_.WaitForCompleted("Label", 1));
    ASSERT_TRUE(WaitUntil([&] { return !printer_.Received().empty(); }, kEffectSeconds));
    EXPECT_EQ(printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL).size(), 1u);
    cairo_surface_t* page = RenderPrintedPage(printer_.Received()[0], files_);
    ASSERT_EQ(cairo_surface_status(page), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(ArmsPrinted(page, CutterMarksAround(kFrom, kTo), false), 0);
    cairo_surface_destroy(page);
}

}  // namespace
