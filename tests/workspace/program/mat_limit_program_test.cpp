// A project whose mat is larger than the program takes (a 12 x 12 inch mat
// made elsewhere) in the running program: it opens with a mat the program
// takes and says so before the main window takes keys; the objects beyond
// the mat stay in the project, as a save shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "model/kinds/shape.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

using MatLimitProgramTest = ProgramTest;

TEST_F(MatLimitProgramTest, ALargerMatIsSaidOnOpeningAndTheObjectsBeyondItAreKept) {
    testing_support::TempDir temp;
    // One square on the strip the program keeps, one 8 inches down.
    const fs::path project = temp.path() / "square-mat.mesk5";
    ASSERT_TRUE(WriteProject(project, 12000, 12000, false, {InchSquare(1, 1), InchSquare(1, 8)}));
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {project.string()}, temp.path() / "home",
                              temp.path() / "work", server_.Name()));
    const Window notice = input_->WaitForWindow(program.pid(), "^Mat Size Limited$", kStartSeconds);
    ASSERT_NE(notice, 0u) << "the opening did not say that the mat was cut";
    Screenshot box;
    EXPECT_TRUE(WaitUntilDrawn(notice, box)) << "the box was never drawn";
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
