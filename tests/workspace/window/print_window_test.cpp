// Print from the main window against a print server of the test's own: the
// dialog opens on the label printer, on "Print" without cut paths; OK prints
// the page to the label queue; a printer that is not a label printer is
// refused; a second Print while one runs is refused; a queue that never
// finishes its job ends the print with a message and the next Print works.
// OK with copies out of range, no file name to print to, or no printer at
// all keeps the dialog open and says why.
// "Print registration marks" starts from the primary cutter's marks, sets
// the print's flag, and marks that leave the paper are warned of first; the
// cut with marks that follows builds the marks the print had.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "cutter/models/brantle.h"
#include "cutter/models/cutter_list.h"
#include "cutter/models/device_factory.h"
#include "cutter/regmarks/regmarks.h"
#include "cutui/cut/cut_ui.h"
#include "device/devices/brantle_device.h"
#include "device/printing/print_run.h"
#include "model/document/page_data.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/object/object_types.h"
#include "platform/text/utf.h"
#include "support/run_command.h"
#include "support/wait_until.h"
#include "tests/device/printing/private_print_server.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "workspace/window/workspace_cut_host.h"

using namespace platform;

namespace {

using namespace std::chrono_literals;

// The build's cutter as the only and current one of the user's cutters (the
// primary cutter), for as long as it lives.
class PrimaryBrantle {
public:
    PrimaryBrantle() {
        users = FindCutterListById(kUserCutterListId);
        if (users == nullptr) users = CreateCutterList(kUserCutterListId);
        savedCutters = users->cutters;
        savedCurrent = users->current;
        users->cutters = {&cutter};
        users->current = &cutter;
        SetCutterDeviceFactory(+[](CQZ_MivoCutter& forCutter) -> CQZ_MivoDevice* {
            return new CQZ_MivoDeviceBrantle(&forCutter);
        });
    }
    ~PrimaryBrantle() {
        SetCutterDeviceFactory(nullptr);
        users->cutters = savedCutters;
        users->current = savedCurrent;
    }
    PrimaryBrantle(const PrimaryBrantle&) = delete;
    PrimaryBrantle& operator=(const PrimaryBrantle&) = delete;
    CQZ_MivoRegMarks& Marks() { return static_cast<CQZ_MivoRegMarks&>(*cutter.GetRegMarks()); }

    CQZ_MivoCutter_Brantle cutter;

private:
    CUTTER_LIST* users = nullptr;
    std::vector<CQZ_MivoCutter*> savedCutters;
    CQZ_MivoCutter* savedCurrent = nullptr;
};

class PrintWindowTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        ASSERT_TRUE(printServer_.Started()) << "cupsd did not start";
        ppd_ = printing_test::WriteLabelPpd(files_);
        ASSERT_TRUE(printServer_.AddQueue("Label", printer_.Uri(), ppd_));
        // Another make and model.
        std::string text = testing_support::readFile(ppd_);
        for (std::size_t at; (at = text.find("Tessaly Label")) != std::string::npos;)
            text.replace(at, 13, "Office Printer");
        ASSERT_TRUE(printServer_.AddQueue("Office", printer_.Uri(),
                                         files_.write("office.ppd", text).string()));
        Create();
        // A mat 2 inches wide and 4 high with a rectangle on its page.
        document_ = OpenDocument(2000, 4000, 0);
        ASSERT_NE(document_, nullptr);
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        shape->outline.AddRectangle(BOX_2D{0.5 * 96, 1 * 96, 1.5 * 96, 3 * 96});
        shape->StoreStrokeColor(MakeRgbColor(1, 0, 0));
        shape->strokeType = 1;
        shape->strokeWidth = 4.0;
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        ASSERT_TRUE(document_->currentPage->AddObject(shape.release(), ADD_OBJECT_NONE, nullptr));
    }
    void TearDown() override {
        // The print thread ends before the window goes.
        if (window_) testing_support::WaitUntil([&] { return !window_->IsPrinting(); }, 60s, 10ms);
        WorkspaceWindowTest::TearDown();
    }

    // Print with the dialog's choices made by `script`.
    dialog_harness::DIALOG_RUN Print(const std::function<void(dialog_harness::DialogDriver&)>& script) {
        return dialog_harness::RunDialog([&] { window_->Print(); }, script);
    }
    static int Index(dialog_harness::DialogDriver& dialog, std::uint32_t id) {
        return static_cast<int>(SendMessageW(dialog.Item(id), CB_GETCURSEL, 0, 0));
    }
    static std::u16string Chosen(dialog_harness::DialogDriver& dialog, std::uint32_t id) {
        char16_t text[256] = {};
        const int index = Index(dialog, id);
        SendMessageW(dialog.Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
    static void Choose(dialog_harness::DialogDriver& dialog, const std::u16string& printer) {
        const int count = static_cast<int>(SendMessageW(dialog.Item(res::IDC_PRINT_PRINTER),
                                                        CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char16_t text[256] = {};
            SendMessageW(dialog.Item(res::IDC_PRINT_PRINTER), CB_GETLBTEXT, static_cast<WPARAM>(i),
                         reinterpret_cast<LPARAM>(text));
            if (printer == text) dialog.Select(res::IDC_PRINT_PRINTER, i);
        }
    }

    printing_test::LoopbackPrinter printer_;
    printing_test::PrivatePrintServer printServer_;
    testing_support::TempDir files_;
    std::string ppd_;
    PROJECT_DOCUMENT* document_ = nullptr;
};

TEST_F(PrintWindowTest, TheDialogOpensOnTheLabelPrinterAndOkPrintsThePage) {
    const auto run = Print([&](dialog_harness::DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Print");
        EXPECT_EQ(Chosen(dialog, res::IDC_PRINT_PRINTER), u"Label");
        EXPECT_EQ(Chosen(dialog, res::IDC_PRINT_MODE), u"Print") << "no cut paths";
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(run.messages.empty());
    ASSERT_TRUE(printServer_.WaitForCompleted("Label", 1));
    const auto jobs = printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Untitled");
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !printer_.Received().empty(); }, 30s,
                                           20ms));
    EXPECT_EQ(printer_.Received()[0].substr(0, 5), "%PDF-");
}

TEST_F(PrintWindowTest, TwoCopiesOfPrintAndCutAlternatePrintAndRawJobs) {
    Print([&](dialog_harness::DialogDriver& dialog) {
        dialog.Select(res::IDC_PRINT_MODE, 2);
        dialog.SetText(res::IDC_PRINT_COPIES, u"2");
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(printServer_.WaitForCompleted("Label", 4));
    const auto jobs = printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(jobs.size(), 4u);
    const char* titles[] = {"Untitled", "4.0x2.0 Untitled - CUT", "Untitled",
                            "4.0x2.0 Untitled - CUT"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(jobs[i].title, titles[i]) << i;
}

TEST_F(PrintWindowTest, WithThePrimaryCuttersCutPathsTheDialogOpensOnPrintAndCut) {
    CUTTER_LIST* users = FindCutterListById(kUserCutterListId);
    if (users == nullptr) users = CreateCutterList(kUserCutterListId);
    ASSERT_NE(users, nullptr);
    CQZ_MivoCutter* saved = users->current;
    CQZ_MivoCutter_Brantle cutter;
    users->current = &cutter;
    SetCutterDeviceFactory(+[](CQZ_MivoCutter& forCutter) -> CQZ_MivoDevice* {
        return new CQZ_MivoDeviceBrantle(&forCutter);
    });
    Print([&](dialog_harness::DialogDriver& dialog) {
        EXPECT_EQ(Chosen(dialog, res::IDC_PRINT_MODE), u"Print+Cut");
    });
    SetCutterDeviceFactory(nullptr);
    users->current = saved;
}

// Print to a file on a queue that prints on paper: the page and the cut go
// to the named file and beside it, and the printer gets nothing.
TEST_F(PrintWindowTest, PrintAndCutToAFileWritesThePageAndTheCutThere) {
    testing_support::TempDir out;
    const std::string printed = (out / "label.pdf").string();
    const auto run = Print([&](dialog_harness::DialogDriver& dialog) {
        dialog.Select(res::IDC_PRINT_MODE, 2);
        dialog.Check(res::IDC_PRINT_TO_FILE, true);
        dialog.SetText(res::IDC_PRINT_OUTPUT_FILE, platform::Utf8ToUtf16(printed));
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(run.messages.empty());
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !window_->IsPrinting(); }, 60s, 10ms));
    EXPECT_EQ(testing_support::readFile(printed).substr(0, 5), "%PDF-");
    EXPECT_TRUE(std::filesystem::exists(out / "label.plt"));
    EXPECT_TRUE(printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL).empty());
}

TEST_F(PrintWindowTest, PrintFlagsFollowTheJobsChoices) {
    struct Case {
        std::uint8_t outlines, selection;
        std::uint32_t flags;
    };
    for (const Case c : {Case{1, 0, PRINT_FLAG_OUTLINES_ONLY}, Case{0, 0, PRINT_FLAG_FILLED},
                         Case{0, 1, PRINT_FLAG_FILLED | PRINT_FLAG_SELECTION_ONLY},
                         Case{1, 1, PRINT_FLAG_OUTLINES_ONLY | PRINT_FLAG_SELECTION_ONLY}}) {
        PRINT_JOB job;
        job.outlinesOnly = c.outlines;
        job.selectionOnly = c.selection;
        EXPECT_EQ(window_->GetPrintFlags(document_, job), c.flags);
    }
}

TEST_F(PrintWindowTest, TheMarksFlagNeedsTheBoxAndThePrimaryCuttersMarks) {
    PrimaryBrantle primary;
    PRINT_JOB job;
    job.registrationMarks = 1;
    EXPECT_EQ(window_->GetPrintFlags(document_, job),
              PRINT_FLAG_FILLED | PRINT_FLAG_REGISTRATION_MARKS);
    job.registrationMarks = 0;
    EXPECT_EQ(window_->GetPrintFlags(document_, job), PRINT_FLAG_FILLED);
    job.registrationMarks = 1;
    FindCutterListById(kUserCutterListId)->current = nullptr;
    EXPECT_EQ(window_->GetPrintFlags(document_, job), PRINT_FLAG_FILLED) << "no cutter, no marks";
}

TEST_F(PrintWindowTest, TheMarksBoxStartsFromTheCuttersMarks) {
    PrimaryBrantle primary;
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        primary.Marks().SetShown(shown);
        Print([&](dialog_harness::DialogDriver& dialog) {
            EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_PRINT_REGMARKS_CHECK) ==
                          BST_CHECKED,
                      shown);
        });
    }
    EXPECT_TRUE(printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL).empty()) << "both cancelled";
}

// The page's marks reach past the label's paper (the mat is 2 inches high,
// the marks a quarter inch outside a design that touches 3 inches down): the
// warning comes before anything prints, and Print prints the page anyway.
TEST_F(PrintWindowTest, MarksOffThePaperAreWarnedOfBeforeThePagePrints) {
    PrimaryBrantle primary;
    const auto run = Print([&](dialog_harness::DialogDriver& dialog) {
        dialog.Select(res::IDC_PRINT_MODE, 0);
        dialog.Check(res::IDC_PRINT_REGMARKS_CHECK, true);
        EXPECT_TRUE(printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL).empty());
        dialog.Click(IDOK);
    });
    // The harness answers the warning with its default button, Print.
    ASSERT_EQ(run.messages.size(), 1u) << "no warning";
    EXPECT_NE(run.messages[0].find(u"registration marks do not fit"), std::u16string::npos);
    EXPECT_EQ(primary.Marks().markRect[3], 3.25) << "built around the current page";
    ASSERT_TRUE(printServer_.WaitForCompleted("Label", 1));
    EXPECT_EQ(printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL).size(), 1u);
}

// Print the page with marks, then cut it with marks: whatever places the
// marks (the design, the paper, the mat), the cut builds them where the
// print drew them. Marks placed by the paper agree only when the cut reads
// the paper the page printed on, not one the marks were left with.
TEST_F(PrintWindowTest, TheCutWithMarksBuildsTheMarksOfThePrint) {
    PrimaryBrantle primary;
    CQZ_MivoRegMarks& marks = primary.Marks();
    std::size_t printed = 0;
    for (const REGMARK_OFFSET_TYPE type :
         {REGMARK_OFFSET_OBJECTS, REGMARK_OFFSET_PAGE, REGMARK_OFFSET_MAT}) {
        SCOPED_TRACE(type);
        marks.SetOffsetType(type);
        Print([&](dialog_harness::DialogDriver& dialog) {
            dialog.Select(res::IDC_PRINT_MODE, 0);
            dialog.Check(res::IDC_PRINT_REGMARKS_CHECK, true);
            dialog.Click(IDOK);
        });
        ASSERT_TRUE(printServer_.WaitForCompleted("Label", ++printed));
        std::array<double, 4> ofThePrint{};
        for (int i = 0; i < 4; ++i) ofThePrint[i] = marks.markRect[i];

        // What a cut that read no paper would keep, and no marks.
        marks.paper = REGMARK_PAPER{};
        marks.ClearMarks();
        for (double& side : marks.markRect) side = 0;
        dialog_harness::RunDialog([&] { window_->StartCutWithFlags(CUT_FLAG_REGMARKS); },
                                  [](dialog_harness::DialogDriver&) {});
        for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(marks.markRect[i], ofThePrint[i]) << i;
        ASSERT_NE(marks.Corners()[0], nullptr) << "the cut built the marks";
        // The program has no print-and-cut dialog to go on with: the run
        // ends there.
        ASSERT_FALSE(window_->CutHost().CutUI().IsCutRunning());
    }
}

TEST_F(PrintWindowTest, APrinterThatIsNotALabelPrinterIsRefused) {
    const auto run = Print([&](dialog_harness::DialogDriver& dialog) {
        Choose(dialog, u"Office");
        dialog.Click(IDOK);
    });
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], u"Valid printer could not be found");
    EXPECT_TRUE(printServer_.Jobs("Office", CUPS_WHICHJOBS_ALL).empty());
    EXPECT_TRUE(printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL).empty());
}

TEST_F(PrintWindowTest, OkSaysWhyItRefusesTheCopiesOrAMissingFileName) {
    testing_support::TempDir out;
    struct CASE {
        const char* name;
        std::u16string copies;
        bool toFile;
        std::u16string why;  // a part of the message
        std::uint32_t focus;  // the box to mend
    };
    const CASE cases[] = {
        {"no copies", u"0", false, u"from 1 to 999", res::IDC_PRINT_COPIES},
        {"a thousand copies", u"1000", false, u"from 1 to 999", res::IDC_PRINT_COPIES},
        {"copies not a number", u"two", false, u"from 1 to 999", res::IDC_PRINT_COPIES},
        {"print to file without a name", u"1", true, u"name of the file",
         res::IDC_PRINT_OUTPUT_FILE},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        bool stillOpen = false;
        HWND focused = nullptr, wanted = nullptr;
        const auto run = Print([&](dialog_harness::DialogDriver& dialog) {
            dialog.SetText(res::IDC_PRINT_COPIES, c.copies);
            dialog.Check(res::IDC_PRINT_TO_FILE, c.toFile);
            dialog.SetText(res::IDC_PRINT_OUTPUT_FILE, u"");
            dialog.Click(IDOK);
            stillOpen = IsWindow(dialog.window) && IsWindowVisible(dialog.window);
            focused = GetFocus();
            wanted = dialog.Item(c.focus);
        });
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_NE(run.messages[0].find(c.why), std::u16string::npos)
            << platform::Utf16ToUtf8(run.messages[0]);
        EXPECT_EQ(focused, wanted);
    }
    EXPECT_FALSE(window_->IsPrinting());
    EXPECT_TRUE(printServer_.Jobs("Label", CUPS_WHICHJOBS_ALL).empty());
}

// No queue at all: the printer list is empty, and OK with "Print to file"
// says that nothing can be printed without a printer, rather than nothing.
TEST_F(PrintWindowTest, WithoutAnyPrinterOkSaysWhyNoFileIsWritten) {
    ASSERT_TRUE(printServer_.Admin("-x Label"));
    ASSERT_TRUE(printServer_.Admin("-x Office"));
    testing_support::TempDir out;
    const std::string printed = (out / "label.pdf").string();
    bool stillOpen = false;
    int printers = -1;
    const auto run = Print([&](dialog_harness::DialogDriver& dialog) {
        printers = static_cast<int>(
            SendMessageW(dialog.Item(res::IDC_PRINT_PRINTER), CB_GETCOUNT, 0, 0));
        dialog.Check(res::IDC_PRINT_TO_FILE, true);
        dialog.SetText(res::IDC_PRINT_OUTPUT_FILE, platform::Utf8ToUtf16(printed));
        dialog.Click(IDOK);
        stillOpen = IsWindow(dialog.window) && IsWindowVisible(dialog.window);
    });
    EXPECT_EQ(printers, 0);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_NE(run.messages[0].find(u"No printer is installed"), std::u16string::npos);
    EXPECT_FALSE(window_->IsPrinting());
    EXPECT_FALSE(std::filesystem::exists(printed));
}

TEST_F(PrintWindowTest, AQueueThatNeverFinishesEndsThePrintAndTheNextPrintWorks) {
    testing_support::TempDir out;
    ::chmod(out.path().c_str(), 0777);
    const std::string stuck = (out / "stuck.pdf").string();
    ASSERT_TRUE(printServer_.AddQueue("Stuck", "file://" + stuck, ppd_));
    ASSERT_EQ(testing_support::runCommand("cupsdisable -h " +
                                          testing_support::shellQuote(printServer_.SocketPath()) +
                                          " Stuck")
                  .exitCode,
              0);
    window_->printWaitLimit = 2s;
    Print([&](dialog_harness::DialogDriver& dialog) {
        Choose(dialog, u"Stuck");
        dialog.Check(res::IDC_PRINT_TO_FILE, true);
        dialog.SetText(res::IDC_PRINT_OUTPUT_FILE, std::u16string(stuck.begin(), stuck.end()));
        dialog.Click(IDOK);
    });
    ASSERT_TRUE(window_->IsPrinting());
    // Print again while the first waits.
    const auto busy = Print([&](dialog_harness::DialogDriver&) {});
    EXPECT_EQ(busy.dialogs, 1) << "only the message box";
    EXPECT_EQ(busy.captions.at(0), u"Error");

    // The first print ends with a message.
    std::u16string said;
    headless::SetModalHandler([&](HWND modal) {
        char16_t text[512] = {};
        GetWindowTextW(GetDlgItem(modal, 0xFFFF), text, 512);
        said = text;
        SendMessageW(GetDlgItem(modal, IDOK), BM_CLICK, 0, 0);
    });
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] {
            headless::PumpMessages();
            return !said.empty();
        },
        60s, 20ms));
    headless::SetModalHandler(nullptr);
    EXPECT_EQ(said, u"The printer did not finish the print in time.");
    EXPECT_FALSE(window_->IsPrinting());

    Print([&](dialog_harness::DialogDriver& dialog) {
        Choose(dialog, u"Label");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(printServer_.WaitForCompleted("Label", 1));
}

}  // namespace
