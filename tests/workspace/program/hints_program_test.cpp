// The Hints section in the running program, on an X server of the test's
// own with real input: a click on the strip's last icon brings the Hints
// section forward in the side bar's second group, showing the Selection
// tool's page it was given while hidden; choosing the Text tool on
// the palette puts the Type tool's page there in place of the Selection
// tool's (the pages installed beside the program).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

bool StripBackground(unsigned long p) {
    return Screenshot::Red(p) == 0xBF && Screenshot::Green(p) == 0xBA && Screenshot::Blue(p) == 0xA5;
}
bool Grey(unsigned long p) {
    return Screenshot::Red(p) == Screenshot::Green(p) && Screenshot::Green(p) == Screenshot::Blue(p);
}

// The lowest coloured row of the strip's middle column, above the strip's
// own background: inside its last icon, the Hints section's. -1 when there
// is none.
int LastStripIconRow(const Screenshot& shot, const WINDOW_BOX& box, int& x) {
    x = box.x + box.width - 20;
    bool inStrip = false;
    for (int y = box.y + box.height - 1; y > box.y; --y) {
        if (!shot.Contains(x, y)) continue;
        const unsigned long p = shot.At(x, y);
        if (StripBackground(p)) {
            inStrip = true;
        } else if (inStrip && !Grey(p)) {
            return y;
        }
    }
    return -1;
}

// Dark pixels in the lower right quarter of the window left of the strip:
// the second group of the side bar, where the Hints section shows its page.
int DarkInSecondGroup(const Screenshot& shot, const WINDOW_BOX& box) {
    int count = 0;
    for (int y = box.y + box.height / 2; y < box.y + box.height - 40; ++y)
        for (int x = box.x + box.width - 300; x < box.x + box.width - 50; ++x)
            if (shot.Contains(x, y) && Screenshot::Brightness(shot.At(x, y)) < 100) ++count;
    return count;
}

class HintsProgramTest : public ProgramTest {
protected:
    testing_support::TempDir temp_;
};

TEST_F(HintsProgramTest, TheTextToolShowsItsHint) {
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                              server_.Name()));
    const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u);
    input_->Focus(main);
    MAT_ON_SCREEN mat;
    PALETTE_ON_SCREEN palette;
    Screenshot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return FindMat(shot, mat) && FindPalette(shot, mat, palette);
        },
        kStartSeconds));
    // The Hints section forward in its group.
    const WINDOW_BOX box = input_->Geometry(main);
    int iconX = 0;
    const int iconY = LastStripIconRow(StillScreen(), box, iconX);
    ASSERT_GT(iconY, 0) << "no icons in the strip";
    input_->Click(iconX, iconY - 6);
    input_->Click(palette.x, palette.buttons[kSelectButton]);
    const Screenshot selection = StillScreen();
    DumpScreenshot(selection, "-hints-select");
    const int selectionInk = DarkInSecondGroup(selection, box);
    // The page given to the section while it was hidden is drawn once it
    // shows (its text is some 4,000 dark pixels, the buttons above it few).
    EXPECT_GT(selectionInk, 1000) << "the Hints section shows no page right after start";
    input_->Click(palette.x, palette.buttons[kTextButton]);
    int textInk = selectionInk;
    const bool changed = WaitUntil(
        [&] {
            textInk = DarkInSecondGroup(Screen(), box);
            return textInk != selectionInk;
        },
        kEffectSeconds);
    DumpScreenshot(Screen(), "-hints-text");
    EXPECT_TRUE(changed) << "the hint did not change with the Text tool (" << selectionInk
                         << " dark pixels)";
    QuitProgram(program, main);
}

}  // namespace
