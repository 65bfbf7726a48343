// Effects > Symmetrical Mirror in the running program, on an X server of
// the test's own with real input events: an L of two rectangles, the axis
// dragged left over the input preview, OK; every outline of the saved
// project is symmetrical about one axis left of the L's middle, and Ctrl+Z
// gives the L back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/math/box_2d.h"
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

// The x extents in inches of the top-level objects of the saved project's
// current page; false when the reader refuses the file.
bool ReadSaved(const std::filesystem::path& file, std::vector<BOX_2D>& boxes) {
    PROJECT_DOCUMENT document;
    if (!ReadSavedProject(file, document)) return false;
    boxes.clear();
    for (CQZ_MivoObject* object : document.currentPage->root->children) {
        const BOX_2D& box = object->GetBounds();
        const double u = INTERNAL_UNITS_PER_INCH;
        boxes.push_back(BOX_2D{box.x0 / u, box.y0 / u, box.x1 / u, box.y1 / u});
    }
    return true;
}

class SymmetricalMirrorProgramTest : public ProgramTest {
protected:
    Window Start(ProgramProcess& program) {
        if (!program.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                           server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
        if (main == 0) return 0;
        input_->Focus(main);
        Screenshot shot;
        if (!WaitUntil(
                [&] {
                    shot = Screen();
                    return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
                },
                kStartSeconds))
            return 0;
        input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));
        return main;
    }
    bool DrawRectangles(const std::vector<BOX_2D>& boxes) {
        input_->Click(palette_.x, palette_.buttons[kShapesButton]);
        for (const BOX_2D& box : boxes) {
            input_->Drag(mat_.X(box.x0), mat_.Y(box.y0), mat_.X(box.x1), mat_.Y(box.y1));
            const int middleX = mat_.X((box.x0 + box.x1) / 2);
            if (!WaitUntil([&] { return DarkNear(Screen(), middleX, mat_.Y(box.y0)); },
                           kEffectSeconds))
                return false;
        }
        input_->Click(palette_.x, palette_.buttons[kSelectButton]);
        input_->Key("ctrl+a");
        return true;
    }
    Window OpenEffect(ProgramProcess& program, int index, const std::string& title) {
        const std::size_t menusBefore = input_->Windows(program.pid(), "^$").size();
        if (!input_->Key("alt+c")) return 0;
        if (!WaitUntil([&] { return input_->Windows(program.pid(), "^$").size() > menusBefore; },
                       kEffectSeconds))
            return 0;
        for (int i = 0; i < index; ++i) input_->Key("Down");
        const Window dialog =
            input_->ChooseMenuItem(program.pid(), {"Return"}, title, kEffectSeconds);
        if (dialog == 0) DumpScreenshot(Screen(), "-no-effect-dialog");
        return dialog;
    }
    std::filesystem::path Save(ProgramProcess& program, Window main, const std::string& name,
                               bool first) {
        input_->Focus(main);
        input_->Key("ctrl+s");
        const std::filesystem::path saved = temp_.path() / "home" / "Documents" / (name + ".mesk5");
        if (first) {
            Window chooser = 0;
            if (!WaitUntil(
                    [&] {
                        for (Window w : input_->Windows(program.pid(), "."))
                            if (w != main) chooser = w;
                        return chooser != 0;
                    },
                    kEffectSeconds))
                return {};
            input_->Focus(chooser);
            input_->Key("ctrl+a");
            input_->Type(name);
            input_->Key("Return");
            if (!WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds))
                return {};
            input_->WaitForWindow(program.pid(), "^" + name + "\\.mesk5$", kEffectSeconds);
        }
        return saved;
    }
    // The first column of the input preview's shade along a row of the
    // dialog: where the axis is; -1 when none shows.
    static int ShadeStart(const Screenshot& shot, int y) {
        for (int x = 0; x < shot.width / 2; ++x)
            if (Screenshot::Brightness(shot.At(x, y)) < 40) return x;
        return -1;
    }

    testing_support::TempDir temp_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

// The Effects menu's row of Symmetrical Mirror, from 0.
constexpr int kSymmetricalMirrorItem = 12;

TEST_F(SymmetricalMirrorProgramTest, TheDraggedAxisMakesEveryOutlineSymmetricalAndUndoRestores) {
    ProgramProcess program;
    const Window main = Start(program);
    ASSERT_NE(main, 0u) << "no main window with its mat";
    ASSERT_TRUE(DrawRectangles({{1.0, 1.0, 3.0, 2.0}, {1.0, 2.5, 1.75, 3.5}})) << "no rectangles";
    const std::filesystem::path saved = Save(program, main, "mirror", true);
    ASSERT_FALSE(saved.empty()) << "not saved";
    std::vector<BOX_2D> before;
    ASSERT_TRUE(ReadSaved(saved, before));
    ASSERT_EQ(before.size(), 2u);

    const Window dialog = OpenEffect(program, kSymmetricalMirrorItem, "^Symmetrical Mirror$");
    ASSERT_NE(dialog, 0u) << "Effects > Symmetrical Mirror opened no dialog";
    input_->Focus(dialog);
    const WINDOW_BOX box = input_->Geometry(dialog);
    ASSERT_GT(box.width, 0);
    // A row through the middle of the input preview.
    const int row = box.height * 52 / 100;
    int axis = -1;
    ASSERT_TRUE(WaitUntil(
        [&] {
            axis = ShadeStart(Capture(server_.display(), dialog), row);
            return axis > 0;
        },
        kEffectSeconds))
        << "the input preview shows no shade";
    // A third of the way from the axis to the preview's left edge.
    const int to = axis - axis / 6;
    input_->Drag(box.x + axis + 1, box.y + row, box.x + to, box.y + row);
    ASSERT_TRUE(WaitUntil(
        [&] {
            const int now = ShadeStart(Capture(server_.display(), dialog), row);
            return now > 0 && now < axis - 2;
        },
        kEffectSeconds))
        << "the axis did not follow the drag";
    // OK, at the bottom right beside Cancel.
    input_->Click(box.x + box.width * 209 / 286, box.y + box.height * 138 / 150);
    if (!input_->WaitForNoWindow(program.pid(), "^Symmetrical Mirror$", kEffectSeconds))
        DumpScreenshot(Screen(), "-mirror-open");
    ASSERT_TRUE(input_->WaitForNoWindow(program.pid(), "^Symmetrical Mirror$", 1))
        << "OK did not close the dialog";

    Save(program, main, "mirror", false);
    std::vector<BOX_2D> after;
    ASSERT_TRUE(WaitUntil(
        [&] { return ReadSaved(saved, after) && !after.empty() && after.front().x1 < 2.99; },
        kEffectSeconds))
        << "the saved project did not change";
    // Left to right: the left edge stays, each outline reaches as far right
    // of the axis as left of it.
    const double axisX = (after.front().x0 + after.front().x1) / 2;
    EXPECT_LT(axisX, 1.95);
    EXPECT_GT(axisX, 1.0);
    for (const BOX_2D& b : after) {
        EXPECT_NEAR(b.x0, 1.0, 0.02);
        EXPECT_NEAR((b.x0 + b.x1) / 2, axisX, 0.01);
    }

    input_->Focus(main);
    input_->Key("ctrl+z");
    Save(program, main, "mirror", false);
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::vector<BOX_2D> again;
            if (!ReadSaved(saved, again) || again.size() != before.size()) return false;
            for (std::size_t i = 0; i < again.size(); ++i)
                if (std::abs(again[i].x1 - before[i].x1) > 1e-6) return false;
            return true;
        },
        kEffectSeconds))
        << "the saved project after Ctrl+Z is not the L";
    QuitProgram(program, main);
}

}  // namespace
