// A project whose mat is larger than the program takes (a 12 x 12 inch mat
// made elsewhere) in the running program: it opens with a mat the program
// takes and says so before the main window takes keys; the objects beyond
// the mat stay in the project, as a save shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "projectfile/choice/mesk_choice.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "workspace/startup/program_services.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

CQZ_MivoObjectShape* InchSquare(double x, double y) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{x * 96, y * 96, (x + 1) * 96, (y + 1) * 96});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

using MatLimitProgramTest = ProgramTest;

TEST_F(MatLimitProgramTest, ALargerMatIsSaidOnOpeningAndTheObjectsBeyondItAreKept) {
    testing_support::TempDir temp;
    // One square on the strip the program keeps, one 8 inches down.
    const fs::path project = temp.path() / "square-mat.mesk5";
    {
        InstallProgramServices();
        PROJECT_DOCUMENT document;
        document.matWidth = document.matHeight = 12000;
        document.materialWidth = document.materialHeight = 12000;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
        for (double y : {1.0, 8.0})
            ASSERT_TRUE(document.currentPage->AddObject(InchSquare(1.0, y), ADD_OBJECT_NONE, nullptr));
        ASSERT_EQ(SaveProjectFile(testing_support::PathOf(project), &document,
                                  MESK_WRITE_NO_PREVIEW),
                  MESK_ERROR_NONE);
    }
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {project.string()}, temp.path() / "home",
                              temp.path() / "work", server_.Name()));
    const Window notice = input_->WaitForWindow(program.pid(), "^Mat Size Limited$", kStartSeconds);
    ASSERT_NE(notice, 0u) << "the opening did not say that the mat was cut";
    // The box once drawn: its text on its face, not one colour.
    Screenshot box;
    EXPECT_TRUE(WaitUntil(
        [&] {
            box = Capture(server_.display(), notice);
            return std::any_of(box.pixels.begin(), box.pixels.end(),
                               [&](unsigned long p) { return p != box.pixels.front(); });
        },
        kEffectSeconds))
        << "the box was never drawn";
    DumpScreenshot(box, "-mat-limited");
    input_->Focus(notice);
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program.pid(), "^Mat Size Limited$", kEffectSeconds));
    const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window";

    // Saved again: the cut mat, both squares.
    const auto written = fs::last_write_time(project);
    input_->Focus(main);
    input_->Key("ctrl+s");
    std::vector<DESIGN_ITEM> items;
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::error_code error;
            if (fs::last_write_time(project, error) == written || error) return false;
            return ReadDesign(project, items) && items.size() == 2;
        },
        kEffectSeconds))
        << items.size() << " objects saved";
    EXPECT_TRUE(input_->WaitForNoWindow(program.pid(), "^Please Wait", kEffectSeconds));
    QuitProgram(program, main);
}

}  // namespace
