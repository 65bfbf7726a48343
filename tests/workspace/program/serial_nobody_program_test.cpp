// A cut sent to a serial port whose other end takes nothing, in the running
// program with real input: the fake cutter on a pseudo-terminal pair stops
// reading, so that the job fills the line's buffer and the program's writes
// stop draining. The progress window shows while the program waits, and once
// the line has taken nothing for the write time-out an error box says that
// the cut was not sent.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "geometry/math/box_2d.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "fake_serial_cutter.h"
#include "program_test.h"
#include "saved_design.h"
#include "serial_cut.h"

namespace {

using namespace program_driver;

// Squares enough for a job far larger than a pseudo-terminal's buffer (some
// 20 kB): 24 by 30 of them, a tenth of an inch apart, over the page.
constexpr int kAcross = 24, kDown = 30;
constexpr double kSide = 0.06, kPitch = 0.1, kFirst = 0.2;
// The transport's longest wait for a byte to leave (no time-out in the
// port settings), and room for the rest of the job's end.
constexpr int kStallSeconds = 60;

class SerialNobodyTest : public ProgramTest {};

TEST_F(SerialNobodyTest, AJobThatStopsDrainingShowsItsProgressAndEndsWithAnError) {
    testing_support::TempDir temp;
    FakeSerialCutter cutter;
    ASSERT_TRUE(cutter.Open()) << "no pseudo-terminal";
    cutter.StopReading();
    const std::filesystem::path home = temp.path() / "home";
    ASSERT_TRUE(RegisterCutterPort(home, cutter.DevicePath()));
    std::vector<CQZ_MivoObject*> squares;
    for (int row = 0; row < kDown; ++row)
        for (int column = 0; column < kAcross; ++column) {
            const double x = kFirst + column * kPitch, y = kFirst + row * kPitch;
            auto* square = new CQZ_MivoObjectShape;
            square->outline.AddRectangle(BOX_2D{
                x * INTERNAL_UNITS_PER_INCH, y * INTERNAL_UNITS_PER_INCH,
                (x + kSide) * INTERNAL_UNITS_PER_INCH, (y + kSide) * INTERNAL_UNITS_PER_INCH});
            square->ApplyIdentityPathTransform(TRANSFORM_NONE);
            squares.push_back(square);
        }
    const std::filesystem::path project = temp.path() / "squares.mesk5";
    ASSERT_TRUE(WriteProject(project, kMatDown, kMatAcross, true, squares));

    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {project.string()}, home, temp.path() / "work",
                              server_.Name()));
    const Window main = input_->WaitForWindow(program.pid(), "squares\\.mesk5$", kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    PALETTE_ON_SCREEN palette;
    ASSERT_TRUE(WaitForMatAndPalette(mat, palette)) << "no mat and palette";

    const Window settings = OpenCutSettings(*input_, program.pid(), main);
    ASSERT_NE(settings, 0u) << "no Cut Settings";
    ASSERT_TRUE(ChooseSerialPort(*input_, program.pid(), settings)) << "no port list";
    ASSERT_TRUE(PressCut(*input_, program.pid(), settings)) << "Cut left the window up";
    ASSERT_NE(input_->WaitForWindow(program.pid(), "^Cutting With Cutter", kEffectSeconds), 0u)
        << "no progress window while the job is sent";
    const Window error =
        input_->WaitForWindow(program.pid(), "^Error$", kStallSeconds + kEffectSeconds);
    ASSERT_NE(error, 0u) << "no error box for the job the line did not take";
    Screenshot box;
    EXPECT_TRUE(WaitUntilDrawn(error, box)) << "the error box is not drawn";
    DumpScreenshot(Screen(), "-stalled");
    EXPECT_TRUE(input_->WaitForNoWindow(program.pid(), "^Cutting With Cutter", kEffectSeconds))
        << "the progress window stayed under the error box";
    input_->Focus(error);
    input_->Key("Return");
    EXPECT_TRUE(input_->WaitForNoWindow(program.pid(), "^Error$", kEffectSeconds));
    QuitProgram(program, main);
}

}  // namespace
