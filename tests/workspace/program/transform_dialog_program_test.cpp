// The Move dialog in the running program, on an X server of the test's own
// with real input events: a rectangle drawn, Object > Transform > Move...
// chosen from the keyboard, Relative Position with X 1 (inches) and Enter;
// the saved project has the rectangle one inch to the right, and Ctrl+Z
// puts it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

using namespace program_driver;

constexpr INCHES kFrom{1.0, 1.0}, kTo{2.0, 1.5};

// The bounds (inches) of the objects of the saved project's current page;
// false when the reader refuses the file.
bool ReadBounds(const std::filesystem::path& file, std::vector<BOX_2D>& boxes) {
    PROJECT_DOCUMENT document;
    if (!ReadSavedProject(file, document)) return false;
    for (CQZ_MivoObject* object : document.currentPage->root->children) {
        const BOX_2D& box = object->GetBounds();
        boxes.push_back({box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
                         box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH});
    }
    return true;
}

class TransformDialogProgramTest : public ProgramTest {
protected:
    // Waits until the screen shows dark outlines at the points (or none).
    bool WaitForOutlines(const std::vector<INCHES>& points, bool shown, const char* step) {
        Screenshot shot;
        const bool seen = WaitUntil(
            [&] {
                shot = Screen();
                return DarkNearAll(shot, mat_, points, shown);
            },
            kEffectSeconds);
        DumpScreenshot(shot, std::string("-") + step);
        return seen;
    }
    // The middles of the rectangle's top and bottom edges, shifted right by
    // `dx` inches (off the outline of the rectangle one inch away).
    static std::vector<INCHES> Edges(double dx) {
        const double middle = (kFrom.x + kTo.x) / 2 + dx;
        return {{middle, kFrom.y}, {middle, kTo.y}};
    }

    testing_support::TempDir temp_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(TransformDialogProgramTest, MoveRelativeByOneInchSavesItAndUndoPutsItBack) {
    const std::filesystem::path documents = temp_.path() / "home" / "Documents";
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                              server_.Name()));
    const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window";
    input_->Focus(main);
    Screenshot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
        },
        kStartSeconds))
        << "no mat and palette";
    input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));

    // A rectangle with the shapes button's first tool, then selected.
    input_->Click(palette_.x, palette_.buttons[kShapesButton]);
    input_->Drag(mat_.X(kFrom.x), mat_.Y(kFrom.y), mat_.X(kTo.x), mat_.Y(kTo.y));
    ASSERT_TRUE(WaitForOutlines(Edges(0), true, "drawn")) << "no rectangle";
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Key("ctrl+a");

    // Object > Transform > Move...
    const Window dialog = input_->ChooseMenuItem(program.pid(), {"alt+o", "Return", "Return"},
                                                 "^Move$", kEffectSeconds);
    if (dialog == 0) DumpScreenshot(Screen(), "-no-dialog");
    ASSERT_NE(dialog, 0u) << "Object > Transform > Move... opened no Move dialog";
    input_->Focus(dialog);
    // The mode list has the focus: Down picks Relative Position; Tab goes
    // on to X, whose text is selected; 1 (inches) and Enter.
    input_->Key("Down");
    input_->Key("Tab");
    input_->Type("1");
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program.pid(), "^Move$", kEffectSeconds))
        << "Enter did not close the dialog";
    EXPECT_TRUE(WaitForOutlines(Edges(1.0), true, "moved")) << "the rectangle did not move";
    EXPECT_TRUE(WaitForOutlines(Edges(0), false, "moved-away")) << "the rectangle left a copy";

    // Saved, the project has it one inch to the right.
    input_->Focus(main);
    input_->Key("ctrl+s");
    Window chooser = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (Window w : input_->Windows(program.pid(), "."))
                if (w != main) chooser = w;
            return chooser != 0;
        },
        kEffectSeconds))
        << "no file chooser";
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type("moved");
    input_->Key("Return");
    const std::filesystem::path saved = documents / "moved.mesk5";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds));
    ASSERT_NE(input_->WaitForWindow(program.pid(), "^moved\\.mesk5$", kEffectSeconds), 0u);
    std::vector<BOX_2D> boxes;
    ASSERT_TRUE(ReadBounds(saved, boxes));
    ASSERT_EQ(boxes.size(), 1u);
    const double tolerance = 0.05;  // the drag lands on whole pixels
    EXPECT_NEAR(boxes[0].x0, kFrom.x + 1.0, tolerance);
    EXPECT_NEAR(boxes[0].y0, kFrom.y, tolerance);
    EXPECT_NEAR(boxes[0].x1 - boxes[0].x0, kTo.x - kFrom.x, tolerance);

    // Ctrl+Z: back where it was drawn, in one step.
    input_->Focus(main);
    input_->Key("ctrl+z");
    EXPECT_TRUE(WaitForOutlines(Edges(0), true, "undone")) << "undo did not move it back";
    EXPECT_TRUE(WaitForOutlines(Edges(1.0), false, "undone-away"));
    input_->Key("ctrl+s");
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::vector<BOX_2D> again;
            return ReadBounds(saved, again) && again.size() == 1 &&
                   std::abs(again[0].x0 - kFrom.x) < tolerance;
        },
        kEffectSeconds))
        << "the saved project after Ctrl+Z is not back";
    QuitProgram(program, main);
}

}  // namespace
