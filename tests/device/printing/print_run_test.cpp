// The print thread: a copy of the page drawn into a PDF on the thread and
// spooled to a print server of the test's own; one print at a time.
#include "device/printing/print_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cairo.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/object/object_types.h"
#include "private_print_server.h"
#include "support/image_compare.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

namespace {

using namespace std::chrono_literals;
using printing_test::PrivatePrintServer;

// A red outline of a rectangle, in inches on the mat.
std::unique_ptr<CQZ_MivoObjectShape> Rect(double x0, double y0, double x1, double y1) {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{x0 * 96, y0 * 96, x1 * 96, y1 * 96});
    shape->StoreStrokeColor(MakeRgbColor(1, 0, 0));
    shape->StoreFillColor(MakeRgbColor(1, 0, 0));
    shape->strokeType = 1;
    shape->strokeWidth = 4.0;
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

class PrintRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Started()) << "cupsd did not start";
        ::chmod(out.path().c_str(), 0777);
        printed = (out / "label.pdf").string();
        ASSERT_TRUE(server.AddQueue("LabelFile", "file://" + printed,
                                    printing_test::WriteLabelPpd(files)));
        document.matWidth = 2000;
        document.matHeight = 4000;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
    }

    PRINT_WORK Work(int mode) {
        PRINT_WORK work = MakePrintWork();
        work.page = CopyPrintedPage(document);
        work.run.printer = "LabelFile";
        work.run.mode = mode;
        work.run.documentName = "Untitled";
        work.run.cutJobName = MakeCutJobName(4, 2, "Untitled");
        work.run.outputFile = printed;
        work.run.queueWritesOutput = true;
        work.run.waitLimit = 60s;
        work.geometry.physicalWidth = 144;  // 2 x 4 inches in points
        work.geometry.physicalHeight = 288;
        work.workFolder = files.path().string();
        return work;
    }

    PrivatePrintServer server;
    testing_support::TempDir files, out;
    std::string printed;
    PROJECT_DOCUMENT document;
};

TEST_F(PrintRunTest, ThePageCopiedBeforeTheThreadReachesTheQueueAsAPdf) {
    ASSERT_TRUE(document.currentPage->AddObject(Rect(0.5, 1, 1.5, 3).release(),
                                                ADD_OBJECT_NONE, nullptr));
    PRINT_WORK work = Work(LABEL_PRINT);
    // What the user does after Print no longer reaches the printed page.
    ASSERT_TRUE(document.currentPage->AddObject(Rect(0.1, 3.5, 1.9, 3.9).release(),
                                                ADD_OBJECT_NONE, nullptr));

    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    LABEL_PRINT_OUTCOME result;
    CQZ_PrintThread thread;
    ASSERT_TRUE(thread.Start(std::move(work), [&](const LABEL_PRINT_OUTCOME& outcome) {
        std::lock_guard<std::mutex> guard(lock);
        result = outcome;
        done = true;
        ended.notify_all();
    }));
    EXPECT_FALSE(thread.Start(Work(LABEL_PRINT), nullptr)) << "one print at a time";
    {
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(ended.wait_for(guard, 90s, [&] { return done; }));
    }
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !thread.IsPrinting(); }, 10s, 10ms));
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.jobsSent, 1);

    const auto run = testing_support::runCommand(
        "pdftoppm -r 72 -png -singlefile " + testing_support::shellQuote(printed) + " " +
        testing_support::shellQuote((out / "page").string()));
    ASSERT_EQ(run.exitCode, 0) << testing_support::readFile(server.Folder() / "log/error_log");
    cairo_surface_t* image = cairo_image_surface_create_from_png((out / "page.png").c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 144);
    EXPECT_EQ(cairo_image_surface_get_height(image), 288);
    const testing_support::Rgb red{255, 0, 0}, white{255, 255, 255};
    EXPECT_EQ(testing_support::RgbAt(image, 36, 144), red) << "the rectangle's left side";
    EXPECT_EQ(testing_support::RgbAt(image, 72, 144), white) << "outlines only";
    EXPECT_EQ(testing_support::RgbAt(image, 72, 266), white) << "added after Print";
    cairo_surface_destroy(image);

    // The thread takes the next print once the last has ended.
    EXPECT_TRUE(thread.Start(Work(LABEL_PRINT), nullptr));
    thread.Join();
}

TEST_F(PrintRunTest, AnEmptyPagePrintsNothing) {
    PRINT_WORK work = Work(LABEL_PRINT);
    auto spooler = MakeSystemSpooler();
    const LABEL_PRINT_OUTCOME outcome = RunPrintWork(work, *spooler);
    EXPECT_TRUE(outcome.ok) << outcome.message;
    EXPECT_EQ(outcome.jobsSent, 0);
    EXPECT_TRUE(server.Jobs("LabelFile", CUPS_WHICHJOBS_ALL).empty());
}

}  // namespace
