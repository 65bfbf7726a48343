// Cutter > Cutter Settings in the running program, as the program's own
// cutter shows it: a label shows only beside its field (the cutter offers no
// blade origin offsets and no surface height, and their labels stay away
// too), and the blade offset says it is in millimetres whatever the Units
// list beside the resolutions shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

// The left column of template 589 (4 to 64 dialog units of its 288) holds
// the labels; its fields start at 67 and end at 131.
constexpr double kDialogWidth = 288;
constexpr double kLabelsFrom = 4, kLabelsTo = 64, kFieldsFrom = 67, kFieldsTo = 131;

bool Dark(unsigned long p) {
    return Screenshot::Brightness(p) < 100;
}

// The dialog's face: its commonest colour.
unsigned long FaceColour(const Screenshot& shot) {
    std::map<unsigned long, int> counts;
    for (unsigned long p : shot.pixels) ++counts[p];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// A run of rows whose label column holds ink: a label's line of text (or
// the caption's, or a button's); what lies beside it in the fields' column.
struct LABEL_ROW {
    int top = 0, bottom = 0;
    bool field = false;  // anything but the face beside it
    int textRight = -1;  // the rightmost ink beside it, -1 for none
};

std::vector<LABEL_ROW> LabelRows(const Screenshot& shot) {
    const double dlu = shot.width / kDialogWidth;
    const int labelsFrom = static_cast<int>(kLabelsFrom * dlu);
    const int labelsTo = static_cast<int>(kLabelsTo * dlu);
    const int fieldsFrom = static_cast<int>(kFieldsFrom * dlu) + 3;
    const int fieldsTo = static_cast<int>(kFieldsTo * dlu) - 3;
    const unsigned long face = FaceColour(shot);
    std::vector<LABEL_ROW> rows;
    bool inRow = false;
    for (int y = 0; y < shot.height; ++y) {
        bool ink = false;
        for (int x = labelsFrom; x < labelsTo && !ink; ++x) ink = Dark(shot.At(x, y));
        if (!ink) {
            inRow = false;
            continue;
        }
        if (!inRow) rows.push_back({y, y});
        inRow = true;
        LABEL_ROW& row = rows.back();
        row.bottom = y;
        for (int x = fieldsFrom; x < fieldsTo; ++x) {
            if (shot.At(x, y) != face) row.field = true;
            if (Dark(shot.At(x, y))) row.textRight = std::max(row.textRight, x);
        }
    }
    return rows;
}

using CutterSettingsProgramTest = ProgramTest;

TEST_F(CutterSettingsProgramTest, LabelsShowOnlyWithTheirFieldsAndTheBladeOffsetNamesItsUnit) {
    testing_support::TempDir temp;
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {}, temp.path() / "home", temp.path() / "work",
                              server_.Name()));
    const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    PALETTE_ON_SCREEN palette;
    ASSERT_TRUE(WaitForMatAndPalette(mat, palette)) << "no mat and palette";
    // Cutter > Cutter Settings.., below Page Size and Orientation.
    ASSERT_TRUE(
        input_->ChooseFromMenuBar(program.pid(), main, "alt+r", {"Down", "Down"}, kEffectSeconds))
        << "no Cutter menu";
    const Window dialog = input_->WaitForWindow(program.pid(), "^Cutter Settings$", kEffectSeconds);
    ASSERT_NE(dialog, 0u) << "Cutter Settings did not open";
    // The dialog once drawn with its fields filled in.
    Screenshot shot;
    std::vector<LABEL_ROW> rows;
    ASSERT_TRUE(WaitUntil(
        [&] {
            Screenshot last = Capture(server_.display(), dialog);
            shot = Capture(server_.display(), dialog);
            if (shot.width == 0 || shot.pixels != last.pixels) return false;
            rows = LabelRows(shot);
            return std::count_if(rows.begin(), rows.end(),
                                 [](const LABEL_ROW& r) { return r.textRight >= 0; }) >= 3;
        },
        kEffectSeconds))
        << "the dialog was never drawn with its labels and values";
    DumpScreenshot(shot, "-cutter-settings");
    for (const LABEL_ROW& row : rows)
        EXPECT_TRUE(row.field) << "the label at rows " << row.top << " to " << row.bottom
                               << " shows without a field beside it";
    // The resolutions show "1.000"; the blade offset "0.254 mm" runs on
    // beyond them, the same digits and a unit more.
    int shortest = shot.width, longest = -1;
    for (const LABEL_ROW& row : rows) {
        if (row.textRight < 0) continue;
        shortest = std::min(shortest, row.textRight);
        longest = std::max(longest, row.textRight);
    }
    EXPECT_GT(longest, shortest + 12) << "no field names a unit after its value";
    input_->Focus(dialog);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program.pid(), "^Cutter Settings$", kEffectSeconds));
    QuitProgram(program, main);
}

}  // namespace
