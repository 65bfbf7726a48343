// The project bar and the Preferences dialog in the running program, with
// real input events on an X server of the test's own: the close icon of a
// project's tab closes that project; an arrow-key increment of 1 mm set in
// Edit > Preferences... moves the selection 1 mm, as the saved file shows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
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

constexpr unsigned long kBarTop = 0x969696, kBarBottom = 0x878787, kSeparator = 0x646464;

// The project bar on the screen: its rows and the right edges of its tabs.
struct BAR_ON_SCREEN {
    int top = 0, middle = 0, bottom = 0;
    std::vector<int> tabRightEdges;
};

int CountInRow(const Screenshot& shot, int y, unsigned long colour) {
    int count = 0;
    for (int x = 0; x < shot.width; ++x) count += shot.At(x, y) == colour ? 1 : 0;
    return count;
}

// The first band of the bar's upper grey over its lower grey; the tabs'
// separators (the bar's own frame at both ends left out).
bool FindProjectBar(const Screenshot& shot, BAR_ON_SCREEN& bar) {
    const int wide = shot.width / 4;
    for (int y = 0; y + 1 < shot.height; ++y) {
        if (CountInRow(shot, y, kBarTop) < wide) continue;
        int lower = y + 1;
        while (lower < shot.height && CountInRow(shot, lower, kBarTop) >= wide) ++lower;
        if (lower >= shot.height || CountInRow(shot, lower, kBarBottom) < wide) continue;
        int end = lower;
        while (end < shot.height && CountInRow(shot, end, kBarBottom) >= wide) ++end;
        bar.top = y;
        bar.middle = lower;
        bar.bottom = end;
        const int row = lower + 2;
        std::vector<int> separators;
        for (int x = 0; x < shot.width; ++x)
            if (shot.At(x, row) == kSeparator && shot.At(x, y + 1) == kSeparator)
                separators.push_back(x);
        if (separators.size() < 2) return false;
        bar.tabRightEdges.assign(separators.begin() + 1, separators.end() - 1);
        for (int& edge : bar.tabRightEdges) ++edge;
        return true;
    }
    return false;
}

// The left edges (inches) of the objects of the saved project's page.
bool ReadLeftEdges(const std::filesystem::path& file, std::vector<double>& lefts) {
    PROJECT_DOCUMENT document;
    if (!ReadSavedProject(file, document)) return false;
    lefts.clear();
    for (CQZ_MivoObject* object : document.currentPage->root->children)
        lefts.push_back(object->GetBounds().x0 / INTERNAL_UNITS_PER_INCH);
    return true;
}

class BarsPreferencesProgramTest : public ProgramTest {
protected:
    Window StartProgram() {
        if (!program_.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                            server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_.pid(), kMainWindowTitle, kStartSeconds);
        if (main == 0) return 0;
        input_->Focus(main);
        if (!WaitForMatAndPalette(mat_, palette_)) return 0;
        input_->Focus(main);
        return main;
    }

    testing_support::TempDir temp_;
    ProgramProcess program_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(BarsPreferencesProgramTest, TheCloseIconOfAProjectTabClosesThatProject) {
    const Window main = StartProgram();
    ASSERT_NE(main, 0u) << "no main window";
    input_->Key("ctrl+n");
    const Window dialog = input_->WaitForWindow(program_.pid(), "^New Project$", kEffectSeconds);
    ASSERT_NE(dialog, 0u) << "Ctrl+N opened no New Project dialog";
    input_->Focus(dialog);
    input_->Key("Return");
    ASSERT_NE(input_->WaitForWindow(program_.pid(), "^Lumeza Pro: Untitled-2$", kEffectSeconds),
              0u);
    BAR_ON_SCREEN bar;
    ASSERT_TRUE(WaitUntil(
        [&] { return FindProjectBar(Screen(), bar) && bar.tabRightEdges.size() == 2; },
        kEffectSeconds))
        << "no project bar with two tabs";
    // The second tab's close icon, 10 pixels left of its right edge.
    input_->Click(bar.tabRightEdges[1] - 10, (bar.top + bar.bottom) / 2);
    EXPECT_NE(input_->WaitForWindow(program_.pid(), "^Lumeza Pro: Untitled-1$", kEffectSeconds),
              0u)
        << "the project did not close";
    EXPECT_TRUE(WaitUntil(
        [&] { return FindProjectBar(Screen(), bar) && bar.tabRightEdges.size() == 1; },
        kEffectSeconds))
        << "the bar still shows two projects";
    DumpScreenshot(Screen(), "-closed");
    QuitProgram(program_, main);
}

TEST_F(BarsPreferencesProgramTest, AnArrowKeyIncrementOfOneMillimetreMovesTheSelectionOneMillimetre) {
    const Window main = StartProgram();
    ASSERT_NE(main, 0u) << "no main window";
    input_->MoveTo(mat_.X(2.5), mat_.Y(3.5));
    input_->Click(palette_.x, palette_.buttons[kShapesButton]);
    input_->Drag(mat_.X(1.0), mat_.Y(1.0), mat_.X(2.0), mat_.Y(1.5));
    ASSERT_TRUE(WaitUntil([&] { return DarkNear(Screen(), mat_.X(1.5), mat_.Y(1.0)); },
                          kEffectSeconds))
        << "no rectangle";
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Key("ctrl+a");

    // Saved before the move.
    input_->Key("ctrl+s");
    Window chooser = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (Window w : input_->Windows(program_.pid(), "."))
                if (w != main) chooser = w;
            return chooser != 0;
        },
        kEffectSeconds))
        << "no file chooser";
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type("nudged");
    input_->Key("Return");
    const std::filesystem::path saved = temp_.path() / "home" / "Documents" / "nudged.mesk5";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds));
    ASSERT_NE(input_->WaitForWindow(program_.pid(), "^nudged\\.mesk5$", kEffectSeconds), 0u);
    std::vector<double> before;
    ASSERT_TRUE(ReadLeftEdges(saved, before));
    ASSERT_EQ(before.size(), 1u);

    // Edit > Preferences... (the menu's last item), the Edit tab, 1 mm typed
    // into Arrow Key Increment, OK (places in the dialog's window at the
    // program's fonts).
    const std::size_t popups = input_->Windows(program_.pid(), "^$").size();
    input_->Key("alt+e");
    ASSERT_TRUE(WaitUntil(
        [&] { return input_->Windows(program_.pid(), "^$").size() > popups; }, kEffectSeconds))
        << "no Edit menu";
    input_->Key("Up");
    input_->Key("Return");
    const Window preferences =
        input_->WaitForWindow(program_.pid(), "^Preferences$", kEffectSeconds);
    if (preferences == 0) DumpScreenshot(Screen(), "-no-preferences");
    ASSERT_NE(preferences, 0u) << "Edit > Preferences... opened no dialog";
    input_->Focus(preferences);
    input_->Key("Right");
    const WINDOW_BOX box = input_->Geometry(preferences);
    input_->Click(box.x + 209, box.y + 173);
    input_->Key("ctrl+a");
    input_->Type("1 mm");
    input_->Click(box.x + 398, box.y + 274);  // OK
    if (!input_->WaitForNoWindow(program_.pid(), "^Preferences$", kEffectSeconds))
        DumpScreenshot(Screen(), "-preferences-open");
    ASSERT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Preferences$", kEffectSeconds))
        << "OK did not close the dialog";

    input_->Focus(main);
    input_->Key("Right");
    input_->Key("ctrl+s");
    std::vector<double> after;
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ReadLeftEdges(saved, after) && after.size() == 1 &&
                   std::abs(after[0] - (before[0] + 1.0 / 25.4)) < 0.002;
        },
        kEffectSeconds))
        << "moved from " << before[0] << " to " << (after.empty() ? -1.0 : after[0]);
    QuitProgram(program_, main);
}

}  // namespace
