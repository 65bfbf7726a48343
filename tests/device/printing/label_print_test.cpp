// Printing and print-and-cut on the label printer: its paper, the names of
// its jobs and the order in which they reach a print server of the test's
// own, printing to a file, and a queue that never finishes a job.
#include "device/printing/label_print.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "device/printing/cups_library.h"
#include "device/printing/printer_settings.h"
#include "device/printing/spooler.h"
#include "private_print_server.h"
#include "support/decimal_comma_locale.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

namespace {

using namespace std::chrono_literals;
using printing_test::LoopbackPrinter;
using printing_test::PrivatePrintServer;

TEST(LabelPaper, TheDriversSizesTakeItsPaperIds) {
    struct Case {
        double width, length;
        std::int16_t id, tenthsWide, tenthsLong;
    };
    const Case cases[] = {
        {2, 4, 259, 508, 1016},   {2, 1, 257, 508, 254},     {3, 2.5, 262, 762, 635},
        {4, 6, 266, 1016, 1524},  {2.25, 4, 256, 572, 1016}, {4, 2.0001, 263, 1016, 508},
        {6, 4, 256, 1524, 1016},  {0, 0, 256, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.length);
        PRINTER_MODE mode;
        mode.copies = 3;
        mode.orientation = 2;
        SetLabelPaperSize(mode, c.width, c.length);
        EXPECT_EQ(mode.paperSize, c.id);
        EXPECT_EQ(mode.paperWidth, c.tenthsWide);
        EXPECT_EQ(mode.paperLength, c.tenthsLong);
        EXPECT_EQ(mode.fields, 0x103u);
        EXPECT_EQ(mode.copies, 1);
        EXPECT_EQ(mode.orientation, 1);
    }
    PRINTER_MODE mode;
    SetLabelPaperSize(mode, 2.25, 4);
    EXPECT_EQ(LabelMediaName(mode), "Custom.57.2x101.6mm");
}

TEST(LabelPaper, CutJobNameUsesADotInAnyLocale) {
    testing_support::DecimalCommaLocale locale;
    EXPECT_EQ(MakeCutJobName(4, 2, "Untitled"), "4.0x2.0 Untitled - CUT");
    EXPECT_EQ(MakeCutJobName(12.25, 11.96, "Gift tag"), "12.2x12.0 Gift tag - CUT");
}

TEST(LabelPaper, OnlyLabelQueuesOfTheExactNameAreValid) {
    const std::vector<SPOOLER_PRINTER> printers = {
        {"Office", "Generic PDF Printer", ""},
        {"Label-1", "Tessaly Label", ""},
        {"label-2", "TESSALY LABEL", ""},
    };
    EXPECT_EQ(EnumPrintersByDriver(printers), (std::vector<std::string>{"Label-1", "label-2"}));
    struct Case {
        const char* name;
        bool valid;
    };
    for (const Case c : {Case{"Label-1", true}, Case{"label-2", true}, Case{"label-1", false},
                         Case{"Office", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsLabelPrinter(printers, c.name), c.valid);
    }
    EXPECT_FALSE(IsLabelPrinter({}, "Label-1"));
}

class LabelPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Started()) << "cupsd did not start";
        ppd = printing_test::WriteLabelPpd(files);
        page = files.write("page.pdf", "%PDF-1.4\n% a page\n%%EOF\n").string();
        cut = files.write("pt.plt", std::string("IN;\nPU0,0;\nPD400,0,400,400;\n\x1b.\x00", 31))
                  .string();
        ASSERT_TRUE(server.AddQueue("Label", printer.Uri(), ppd));
    }

    LABEL_PRINT_JOB Job(int mode, int copies) const {
        LABEL_PRINT_JOB job;
        job.printer = "Label";
        job.mode = mode;
        job.copies = copies;
        job.documentName = "Untitled";
        job.cutJobName = MakeCutJobName(4, 2, "Untitled");
        job.pageFile = page;
        job.cutFile = cut;
        return job;
    }

    LoopbackPrinter printer;
    PrivatePrintServer server;
    testing_support::TempDir files;
    std::string ppd, page, cut;
};

TEST_F(LabelPrintTest, QueueListsWithItsMakeAndModel) {
    const auto printers = ListSpoolerPrinters();
    ASSERT_EQ(printers.size(), 1u);
    EXPECT_EQ(printers[0].name, "Label");
    EXPECT_EQ(printers[0].makeAndModel, LABEL_PRINTER_MODEL);
    EXPECT_TRUE(IsLabelPrinter(printers, "Label"));
    EXPECT_FALSE(IsLabelPrinter(printers, "label"));
    EXPECT_EQ(printers[0].deviceUri, printer.Uri());
}

TEST(LabelPrintQueues, OnlyAQueueWhoseDeviceIsTheFileWritesIt) {
    const std::vector<SPOOLER_PRINTER> printers = {
        {"Label", "", "socket://127.0.0.1:9100"},
        {"LabelFile", "", "file:///tmp/out/label.pdf"},
        {"Short", "", "file:/tmp/out/short.pdf"},
    };
    struct Case {
        const char *queue, *path;
        bool writes;
    };
    for (const Case c : {Case{"LabelFile", "/tmp/out/label.pdf", true},
                         Case{"Short", "/tmp/out/short.pdf", true},
                         Case{"LabelFile", "/tmp/out/other.pdf", false},
                         Case{"Label", "/tmp/out/label.pdf", false},
                         Case{"Missing", "/tmp/out/label.pdf", false},
                         Case{"LabelFile", "", false}}) {
        SCOPED_TRACE(std::string(c.queue) + " " + c.path);
        EXPECT_EQ(QueueWritesFile(printers, c.queue, c.path), c.writes);
    }
}

TEST_F(LabelPrintTest, PrintAndCutTwoCopiesAlternatesPrintAndRawJobs) {
    auto spooler = MakeSystemSpooler();
    const LABEL_PRINT_OUTCOME outcome = RunLabelPrint(Job(LABEL_PRINT_CUT, 2), *spooler);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.jobsSent, 4);
    ASSERT_TRUE(server.WaitForCompleted("Label", 4));
    const auto jobs = server.Jobs("Label", CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(jobs.size(), 4u);
    const std::vector<std::string> titles = {"Untitled", "4.0x2.0 Untitled - CUT", "Untitled",
                                             "4.0x2.0 Untitled - CUT"};
    for (std::size_t i = 0; i < jobs.size(); ++i) EXPECT_EQ(jobs[i].title, titles[i]) << i;
    ASSERT_TRUE(testing_support::WaitUntil([&] { return printer.Received().size() >= 4; }, 60s,
                                           20ms));
    const auto received = printer.Received();
    EXPECT_EQ(received[1], testing_support::readFile(cut));
    EXPECT_EQ(received[3], testing_support::readFile(cut));
    EXPECT_EQ(received[0].substr(0, 5), "%PDF-");
}

TEST_F(LabelPrintTest, ModesSendTheirJobsOnly) {
    struct Case {
        const char* name;
        int mode;
        bool withPage;
        int jobs;
    };
    const Case cases[] = {
        {"print", LABEL_PRINT, true, 1},
        {"cut", LABEL_CUT, true, 1},
        {"print+cut, empty page", LABEL_PRINT_CUT, false, 1},
        {"print, empty page", LABEL_PRINT, false, 0},
    };
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LABEL_PRINT_JOB job = Job(c.mode, 1);
        if (!c.withPage) job.pageFile.clear();
        auto spooler = MakeSystemSpooler();
        const LABEL_PRINT_OUTCOME outcome = RunLabelPrint(job, *spooler);
        EXPECT_TRUE(outcome.ok) << outcome.message;
        EXPECT_EQ(outcome.jobsSent, c.jobs);
        total += c.jobs;
        EXPECT_TRUE(server.WaitForCompleted("Label", total));
        EXPECT_EQ(server.Jobs("Label", CUPS_WHICHJOBS_ALL).size(), static_cast<std::size_t>(total));
    }
}

TEST_F(LabelPrintTest, PrintAndCutToAFilePutsTheCutBesideThePrintedFile) {
    testing_support::TempDir out;
    ::chmod(out.path().c_str(), 0777);
    const std::string printed = (out / "label.pdf").string();
    ASSERT_TRUE(server.AddQueue("LabelFile", "file://" + printed, ppd));
    LABEL_PRINT_JOB job = Job(LABEL_PRINT_CUT, 1);
    job.printer = "LabelFile";
    job.outputFile = printed;
    job.queueWritesOutput = QueueWritesFile(ListSpoolerPrinters(), "LabelFile", printed);
    ASSERT_TRUE(job.queueWritesOutput);
    auto spooler = MakeSystemSpooler();
    const LABEL_PRINT_OUTCOME outcome = RunLabelPrint(job, *spooler);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.cutCopy, (out / "label.plt").string());
    EXPECT_EQ(testing_support::readFile(printed).substr(0, 5), "%PDF-")
        << testing_support::readFile(server.Folder() / "log/error_log");
    EXPECT_EQ(testing_support::readFile(out / "label.plt"), testing_support::readFile(cut));
}

// A queue that prints on paper never sees a print to a file: the page and
// the cut are written where the user said, and a file that cannot be
// written is reported.
TEST_F(LabelPrintTest, PrintingToAFileOfNoQueueWritesThePageThereAndSendsNothing) {
    testing_support::TempDir out;
    LABEL_PRINT_JOB job = Job(LABEL_PRINT_CUT, 2);
    job.outputFile = (out / "label.pdf").string();
    auto spooler = MakeSystemSpooler();
    LABEL_PRINT_OUTCOME outcome = RunLabelPrint(job, *spooler);
    ASSERT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.jobsSent, 0);
    EXPECT_EQ(testing_support::readFile(out / "label.pdf"), testing_support::readFile(page));
    EXPECT_EQ(outcome.cutCopy, (out / "label.plt").string());
    EXPECT_EQ(testing_support::readFile(out / "label.plt"), testing_support::readFile(cut));
    EXPECT_TRUE(server.Jobs("Label", CUPS_WHICHJOBS_ALL).empty());

    job.outputFile = (out / "missing" / "label.pdf").string();
    outcome = RunLabelPrint(job, *spooler);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find("could not be written"), std::string::npos);
    EXPECT_TRUE(server.Jobs("Label", CUPS_WHICHJOBS_ALL).empty());
}

TEST_F(LabelPrintTest, AQueueThatNeverFinishesEndsThePrintAndTheNextOneWorks) {
    testing_support::TempDir out;
    ::chmod(out.path().c_str(), 0777);
    ASSERT_TRUE(server.AddQueue("Stuck", "file://" + (out / "stuck.pdf").string(), ppd));
    // A stopped queue keeps its jobs pending for ever.
    ASSERT_EQ(testing_support::runCommand("cupsdisable -h " +
                                          testing_support::shellQuote(server.SocketPath()) +
                                          " Stuck")
                  .exitCode,
              0);
    LABEL_PRINT_JOB job = Job(LABEL_PRINT_CUT, 2);
    job.printer = "Stuck";
    job.outputFile = (out / "stuck.pdf").string();
    job.queueWritesOutput = true;
    job.waitLimit = 300ms;
    auto spooler = MakeSystemSpooler();
    LABEL_PRINT_OUTCOME outcome = RunLabelPrint(job, *spooler);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "The printer did not finish the print in time.");
    EXPECT_EQ(outcome.jobsSent, 1) << "no second copy after the first was not finished";
    EXPECT_TRUE(outcome.cutCopy.empty());

    outcome = RunLabelPrint(Job(LABEL_PRINT_CUT, 1), *spooler);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.jobsSent, 2);
}

TEST_F(LabelPrintTest, PrinterHolderReadsTheQueuesPaper) {
    ASSERT_TRUE(server.Admin("-d Label"));
    CQZ_Printer holder;
    ASSERT_TRUE(holder.UseDefaultPrinter());
    EXPECT_EQ(holder.GetName(), "Label");
    EXPECT_DOUBLE_EQ(holder.paperWidth, 2.0);
    EXPECT_DOUBLE_EQ(holder.paperHeight, 4.0);
    EXPECT_DOUBLE_EQ(holder.resolutionX, 72.0);

    // The label size handed in before the print dialog wins over the default.
    PRINTER_MODE mode;
    SetLabelPaperSize(mode, 2.25, 4);
    ASSERT_TRUE(holder.SetDevMode(&mode, "Label"));
    ASSERT_TRUE(holder.UpdateProperties());
    EXPECT_NEAR(holder.paperWidth, 2.25, 0.01);
    EXPECT_NEAR(holder.paperHeight, 4.0, 0.01);
    EXPECT_FALSE(holder.SetDevMode(nullptr, "Label"));

    CQZ_Printer other;
    EXPECT_TRUE(other.SelectPrinterByDriver("TESSALY label"));
    EXPECT_EQ(other.GetName(), "Label");
    EXPECT_FALSE(other.SelectPrinterByDriver("Generic PDF Printer"));
    other.SetName("Nowhere");
    EXPECT_FALSE(other.UpdateProperties());
    EXPECT_DOUBLE_EQ(other.paperWidth, 1.0) << "the earlier geometry stays";
}

TEST(LabelPrintRefusals, AnUnknownPrinterIsReported) {
    PrivatePrintServer server;
    ASSERT_TRUE(server.Started());
    LABEL_PRINT_JOB job;
    job.printer = "Nowhere";
    job.mode = LABEL_CUT;
    auto spooler = MakeSystemSpooler();
    const LABEL_PRINT_OUTCOME outcome = RunLabelPrint(job, *spooler);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message, "The printer \"Nowhere\" could not be opened.");
    EXPECT_EQ(outcome.jobsSent, 0);
}

}  // namespace

// The spooler's library is loaded on first use: without it nothing prints,
// and the print and the spooler say which file they missed; with the
// system's library back, the queue is found and prints again.
TEST_F(LabelPrintTest, WithoutTheSpoolersLibraryPrintingSaysWhichFileItMissed) {
    ASSERT_TRUE(server.Admin("-d Label"));
    const std::string missing = "/nonexistent/libcups.so.2";
    SetCupsLibraryName(missing.c_str());
    std::string why;
    EXPECT_FALSE(SpoolerAvailable(&why));
    EXPECT_NE(why.find(missing), std::string::npos) << why;
    EXPECT_TRUE(ListSpoolerPrinters().empty());
    CQZ_Printer holder;
    EXPECT_FALSE(holder.UseDefaultPrinter());
    auto spooler = MakeSystemSpooler();
    LABEL_PRINT_OUTCOME outcome = RunLabelPrint(Job(LABEL_PRINT_CUT, 1), *spooler);
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.message.find(missing), std::string::npos) << outcome.message;
    EXPECT_EQ(outcome.jobsSent, 0);

    SetCupsLibraryName(nullptr);
    EXPECT_TRUE(SpoolerAvailable());
    ASSERT_EQ(ListSpoolerPrinters().size(), 1u);
    ASSERT_TRUE(holder.UseDefaultPrinter());
    EXPECT_EQ(holder.GetName(), "Label");
    outcome = RunLabelPrint(Job(LABEL_PRINT_CUT, 1), *MakeSystemSpooler());
    EXPECT_TRUE(outcome.ok) << outcome.message;
}
