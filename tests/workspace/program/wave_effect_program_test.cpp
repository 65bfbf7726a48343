// Effects > Wave in the running program, on an X server of the test's own
// with real input events: a rectangle drawn and selected, Wave chosen from
// the keyboard and its OK pressed with the settings as they come (0.1 cycles per
// inch, amplitude 0.2 inch); the saved project holds the bent outline, and
// Ctrl+Z gives the rectangle back.
#include <gtest/gtest.h>

#include <cmath>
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

namespace {

using namespace program_driver;

constexpr INCHES kWaveFrom{1.0, 1.0}, kWaveTo{2.0, 1.5};
constexpr double kWaveCycles = 0.1, kWaveAmplitude = 0.2;
constexpr double kPi = 3.14159265358979323846;

// How far the wave moves a point at x (inches) down; its phase runs from
// the mat's origin.
double WaveShift(double x) { return kWaveAmplitude * std::sin(2.0 * kPi * kWaveCycles * x); }

// The bounds (inches) of the objects of the saved project's current page;
// false when the reader refuses the file.
bool ReadSavedBounds(const std::filesystem::path& file, std::vector<BOX_2D>& boxes) {
    InstallMeskV456Factory();
    PROJECT_DOCUMENT document;
    CQZ_MivoMeskReader reader;
    const bool read = reader.Read(testing_support::PathOf(file), &document, MESK_READ_NONE);
    SetMeskVersionFactory(nullptr);
    if (!read || document.currentPage == nullptr || document.currentPage->root == nullptr)
        return false;
    for (CQZ_MivoObject* object : document.currentPage->root->children) {
        const BOX_2D& box = object->GetBounds();
        boxes.push_back({box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
                         box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH});
    }
    return true;
}

class WaveEffectProgramTest : public ProgramTest {
protected:
    testing_support::TempDir temp_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(WaveEffectProgramTest, WaveBendsTheOutlineItSavesAndUndoGivesTheRectangleBack) {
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
    input_->Drag(mat_.X(kWaveFrom.x), mat_.Y(kWaveFrom.y), mat_.X(kWaveTo.x),
                 mat_.Y(kWaveTo.y));
    const int middleX = mat_.X((kWaveFrom.x + kWaveTo.x) / 2);
    ASSERT_TRUE(WaitUntil([&] { return DarkNear(Screen(), middleX, mat_.Y(kWaveFrom.y)); },
                          kEffectSeconds))
        << "no rectangle";
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Key("ctrl+a");

    // Effects > Wave: the menu's last item, one step up from its first.
    const std::size_t menusBefore = input_->Windows(program.pid(), "^$").size();
    ASSERT_TRUE(input_->Key("alt+c"));
    ASSERT_TRUE(WaitUntil(
        [&] { return input_->Windows(program.pid(), "^$").size() > menusBefore; },
        kEffectSeconds))
        << "alt+c opened no Effects menu";
    input_->Key("Up");
    const Window dialog =
        input_->ChooseMenuItem(program.pid(), {"Return"}, "^Wave$", kEffectSeconds);
    if (dialog == 0) DumpScreenshot(Screen(), "-no-wave-dialog");
    ASSERT_NE(dialog, 0u) << "Effects > Wave opened no Wave dialog";
    input_->Focus(dialog);
    // Return in the settings' boxes moves on to the next box; the focus
    // goes from Cycles over Amplitude, Auto Preview and Update Preview to
    // OK, which Space presses.
    for (int i = 0; i < 4; ++i) input_->Key("Tab");
    input_->Key("space");
    if (!input_->WaitForNoWindow(program.pid(), "^Wave$", kEffectSeconds))
        DumpScreenshot(Screen(), "-wave-open");
    ASSERT_TRUE(input_->WaitForNoWindow(program.pid(), "^Wave$", 1))
        << "OK did not close the Wave dialog";

    // Saved, the top edge follows the wave from the rectangle's left side
    // and the bottom edge reaches its crest at the right side.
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
    input_->Type("wave");
    input_->Key("Return");
    const std::filesystem::path saved = documents / "wave.mesk5";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds));
    ASSERT_NE(input_->WaitForWindow(program.pid(), "^wave\\.mesk5$", kEffectSeconds), 0u);
    std::vector<BOX_2D> boxes;
    ASSERT_TRUE(ReadSavedBounds(saved, boxes));
    ASSERT_EQ(boxes.size(), 1u);
    const double tolerance = 0.05;  // the drag lands on whole pixels
    const BOX_2D bent = boxes[0];
    EXPECT_NEAR(bent.x0, kWaveFrom.x, tolerance);
    EXPECT_NEAR(bent.x1, kWaveTo.x, tolerance);
    EXPECT_NEAR(bent.y0, kWaveFrom.y + WaveShift(bent.x0), tolerance);
    EXPECT_NEAR(bent.y1, kWaveTo.y + WaveShift(bent.x1), tolerance);
    // Not merely moved: the right side rises more than the left.
    EXPECT_GT((bent.y1 - bent.y0) - (kWaveTo.y - kWaveFrom.y), 0.03);

    // Ctrl+Z: the rectangle as drawn, in one step.
    input_->Focus(main);
    input_->Key("ctrl+z");
    input_->Key("ctrl+s");
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::vector<BOX_2D> again;
            return ReadSavedBounds(saved, again) && again.size() == 1 &&
                   std::abs(again[0].y0 - kWaveFrom.y) < tolerance &&
                   std::abs(again[0].y1 - kWaveTo.y) < tolerance;
        },
        kEffectSeconds))
        << "the saved project after Ctrl+Z is not the rectangle";
    QuitProgram(program, main);
}

}  // namespace
