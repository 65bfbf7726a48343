// Trace Image as the user meets it in the running program: a PNG chosen in
// the file chooser is traced with OK, lands on the page as one undo step,
// and the saved project holds its outline at the picture's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "file_chooser.h"
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

// The bounds in inches of the objects of the saved project's current page
// (folders looked through); false when the reader refuses the file.
bool ReadBounds(const fs::path& file, std::vector<BOX_2D>& bounds) {
    std::vector<DESIGN_ITEM> design;
    if (!ReadDesign(file, design)) return false;
    for (const DESIGN_ITEM& item : design) bounds.push_back(item.bounds);
    return true;
}

class TraceImageProgramTest : public ProgramTest {
protected:
    Window Start() {
        documents_ = temp_.path() / "home" / "Documents";
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                             server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }

    Window NewWindow(const std::vector<Window>& known) {
        return program_driver::NewWindow(*input_, program_->pid(), known);
    }
    bool AnswerChooser(Window chooser, const std::string& path) {
        return program_driver::AnswerChooser(*input_, program_->pid(), chooser, path);
    }

    // Traces the picture through the Trace Image dialog with its settings
    // as they come, saves the project as `name` in Documents and reads the
    // bounds of its objects.
    void TraceAndSave(const fs::path& picture, const std::string& name,
                      std::vector<BOX_2D>& bounds) {
        const Window main = main_ = Start();
        ASSERT_NE(main, 0u) << "no main window";
        MAT_ON_SCREEN mat;
        ASSERT_TRUE(WaitUntil([&] { return FindMat(Screen(), mat); }, kStartSeconds)) << "no mat";

        input_->Key("ctrl+shift+t");
        const Window dialog =
            input_->WaitForWindow(program_->pid(), "^Trace Image$", kEffectSeconds);
        ASSERT_NE(dialog, 0u) << "no Trace Image dialog";
        input_->Focus(dialog);
        // "Choose an image..." holds the focus first.
        input_->Key("Return");
        const Window chooser = NewWindow({main, dialog});
        ASSERT_NE(chooser, 0u) << "no file chooser";
        ASSERT_TRUE(AnswerChooser(chooser, picture.string())) << "the chooser stayed";
        DumpScreenshot(StillScreen(), "-trace-dialog");

        // Back on "Choose an image...": Shift+Tab wraps round to OK.
        input_->Focus(dialog);
        input_->Key("shift+Tab");
        input_->Key("Return");
        const bool closed =
            input_->WaitForNoWindow(program_->pid(), "^Trace Image$", kEffectSeconds);
        DumpScreenshot(Screen(), "-traced");
        ASSERT_TRUE(closed) << "the dialog did not close on OK";

        input_->Focus(main);
        input_->Key("ctrl+s");
        const Window saveChooser = NewWindow({main});
        ASSERT_NE(saveChooser, 0u) << "no save chooser";
        ASSERT_TRUE(AnswerChooser(saveChooser, (documents_ / name).string()));
        const fs::path saved = documents_ / name;
        ASSERT_TRUE(WaitUntil([&] { return fs::exists(saved) && fs::file_size(saved) > 0; },
                              kEffectSeconds));
        std::string title = name;
        title.insert(title.find('.'), "\\");
        ASSERT_NE(input_->WaitForWindow(program_->pid(), "^" + title + "$", kEffectSeconds), 0u);
        ASSERT_TRUE(ReadBounds(saved, bounds)) << "the reader refused the saved project";
    }

    testing_support::TempDir temp_;
    fs::path documents_;
    std::unique_ptr<ProgramProcess> program_;
    Window main_ = 0;
};

TEST_F(TraceImageProgramTest, APngChosenInTheTraceDialogIsTracedOntoThePage) {
    // One inch of black at half an inch in a 96 dpi picture.
    const fs::path picture = temp_.path() / "square.png";
    ASSERT_EQ(testing_support::runCommand(
                  "convert -size 192x192 xc:white -fill black -draw 'rectangle 48,48 143,143' "
                  "-units PixelsPerInch -density 96 " +
                  testing_support::shellQuote(picture.string()))
                  .exitCode,
              0);
    // Saved: the outline of the square at its size.
    std::vector<BOX_2D> bounds;
    ASSERT_NO_FATAL_FAILURE(TraceAndSave(picture, "traced.mesk5", bounds));
    const Window main = main_;
    const fs::path saved = documents_ / "traced.mesk5";
    ASSERT_EQ(bounds.size(), 1u);
    EXPECT_NEAR(bounds[0].x0, 0.5, 0.02);
    EXPECT_NEAR(bounds[0].y0, 0.5, 0.02);
    EXPECT_NEAR(bounds[0].x1, 1.5, 0.02);
    EXPECT_NEAR(bounds[0].y1, 1.5, 0.02);

    // One undo step takes it away again.
    input_->Focus(main);
    input_->Key("ctrl+z");
    input_->Key("ctrl+s");
    std::vector<BOX_2D> after;
    ASSERT_TRUE(WaitUntil(
        [&] {
            after.clear();
            return ReadBounds(saved, after) && after.empty();
        },
        kEffectSeconds))
        << "the trace was not one undo step";
}

// A logo on a transparent background (ImageMagick's icon as the renderer
// draws it, transparent black around it, in a wider transparent margin)
// traces to the logo's outline: the traced shape lies within the logo's own
// box, not on the picture's rectangle.
TEST_F(TraceImageProgramTest, ALogoOnATransparentBackgroundTracesToItsOutline) {
    const fs::path picture = temp_.path() / "logo.png";
    const std::string name = testing_support::shellQuote(picture.string());
    ASSERT_EQ(
        testing_support::runCommand(
            "rsvg-convert -w 128 -o " + name +
            " /usr/share/icons/hicolor/scalable/apps/display-im6.q16.svgz && convert " + name +
            " -background none -gravity center -extent 192x192 "
            "-units PixelsPerInch -density 96 " +
            name)
            .exitCode,
        0);
    // The logo's box lies from a third of an inch to 1 2/3 inch each way.
    std::vector<BOX_2D> bounds;
    ASSERT_NO_FATAL_FAILURE(TraceAndSave(picture, "logo.mesk5", bounds));
    ASSERT_FALSE(bounds.empty());
    BOX_2D all = bounds[0];
    for (const BOX_2D& b : bounds) {
        all.x0 = std::min(all.x0, b.x0);
        all.y0 = std::min(all.y0, b.y0);
        all.x1 = std::max(all.x1, b.x1);
        all.y1 = std::max(all.y1, b.y1);
    }
    // Not the picture's rectangle (0 to 2 inches), and most of the logo.
    EXPECT_GT(all.x0, 0.3);
    EXPECT_GT(all.y0, 0.3);
    EXPECT_LT(all.x1, 1.7);
    EXPECT_LT(all.y1, 1.7);
    EXPECT_GT(all.x1 - all.x0, 0.8);
    EXPECT_GT(all.y1 - all.y0, 0.8);
}

}  // namespace
