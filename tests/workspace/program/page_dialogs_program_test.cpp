// The page and project dialogs in the running program, with real input
// events on an X server of the test's own: New Project makes a document on
// the 4.25 x 6 inch mat, which the saved project holds, and a vertical
// guideline added in the Guidelines dialog shows on the mat.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/document/project_document.h"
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

// Whether a blue pixel (a guideline's default colour) lies within two
// pixels of the point.
bool BlueNear(const Screenshot& shot, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
            const unsigned long c = shot.pixels[static_cast<size_t>(py * shot.width + px)];
            const unsigned long r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            if (b > 150 && r < 110 && g < 110) return true;
        }
    }
    return false;
}

class PageDialogsProgramTest : public ProgramTest {
protected:
    Window StartProgram() {
        if (!program_.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                            server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_.pid(), kMainWindowTitle, kStartSeconds);
        if (main == 0) return 0;
        input_->Focus(main);
        // Ready for keys once the mat shows.
        MAT_ON_SCREEN mat;
        if (!WaitUntil([&] { return FindMat(Screen(), mat); }, kStartSeconds)) return 0;
        input_->Focus(main);
        return main;
    }
    // Ctrl+S and the name in the file chooser; the saved file's path, empty
    // when it did not appear.
    std::filesystem::path Save(Window main, const std::string& name) {
        input_->Focus(main);
        input_->Key("ctrl+s");
        Window chooser = 0;
        if (!WaitUntil(
                [&] {
                    for (Window w : input_->Windows(program_.pid(), "."))
                        if (w != main) chooser = w;
                    return chooser != 0;
                },
                kEffectSeconds))
            return {};
        input_->Focus(chooser);
        input_->Key("ctrl+a");
        input_->Type(name);
        input_->Key("Return");
        const std::filesystem::path saved = temp_.path() / "home" / "Documents" / (name + ".mesk5");
        if (!WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds)) return {};
        if (input_->WaitForWindow(program_.pid(), "^" + name + "\\.mesk5$", kEffectSeconds) == 0)
            return {};
        return saved;
    }
    // A key that opens one more menu pop-up; false when none opened.
    bool KeyOpeningMenu(const std::string& key) {
        const std::size_t before = input_->Windows(program_.pid(), "^$").size();
        input_->Key(key);
        return WaitUntil([&] { return input_->Windows(program_.pid(), "^$").size() > before; },
                         kEffectSeconds);
    }

    testing_support::TempDir temp_;
    ProgramProcess program_;
};

TEST_F(PageDialogsProgramTest, NewProjectOnTheFourQuarterBySixRowMakesThatMat) {
    const Window main = StartProgram();
    ASSERT_NE(main, 0u) << "no main window";
    input_->Key("ctrl+n");
    const Window dialog = input_->WaitForWindow(program_.pid(), "^New Project$", kEffectSeconds);
    if (dialog == 0) DumpScreenshot(Screen(), "-no-new-project");
    ASSERT_NE(dialog, 0u) << "Ctrl+N opened no New Project dialog";
    input_->Focus(dialog);
    // From the name box to the page size list; Home picks the first row,
    // four rows down is 4.25" x 6".
    input_->Key("Tab");
    input_->Key("Home");
    for (int i = 0; i < 4; ++i) input_->Key("Down");
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program_.pid(), "^New Project$", kEffectSeconds))
        << "Enter did not close the dialog";
    ASSERT_NE(input_->WaitForWindow(program_.pid(), "^Lumeza Pro: ", kEffectSeconds), 0u);
    const std::filesystem::path saved = Save(main, "card");
    ASSERT_FALSE(saved.empty()) << "the project was not saved";
    PROJECT_DOCUMENT document;
    ASSERT_TRUE(ReadSavedProject(saved, document));
    // 4.25 inches across, 6 long.
    EXPECT_EQ(document.matHeight, 4250);
    EXPECT_EQ(document.matWidth, 6000);
    QuitProgram(program_, main);
}

TEST_F(PageDialogsProgramTest, AVerticalGuidelineAtTwoInchesShowsOnTheMat) {
    const Window main = StartProgram();
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    Screenshot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return FindMat(shot, mat);
        },
        kStartSeconds))
        << "no mat";
    const double down[] = {0.5, 1.5, 2.5};
    for (double y : down) ASSERT_FALSE(BlueNear(shot, mat.X(2.0), mat.Y(y)));
    // View > Guidelines > Edit Guidelines...: from the View menu's last
    // item up past "Hide Toolbar" and the separator; the sub-menu opens on
    // its first item and Up goes round to the last.
    ASSERT_TRUE(KeyOpeningMenu("alt+v")) << "no View menu";
    for (int i = 0; i < 3; ++i) input_->Key("Up");
    ASSERT_TRUE(KeyOpeningMenu("Right")) << "no Guidelines sub-menu";
    input_->Key("Up");
    input_->Key("Return");
    const Window dialog = input_->WaitForWindow(program_.pid(), "^Guidelines$", kEffectSeconds);
    if (dialog == 0) DumpScreenshot(Screen(), "-no-guidelines");
    ASSERT_NE(dialog, 0u) << "Edit Guidelines... opened no dialog";
    input_->Focus(dialog);
    // From the horizontal list: the vertical list, the type (Down picks
    // Vertical), X (2 inches), then Y, colour, Lock, Visible and Add.
    input_->Key("Tab");
    input_->Key("Tab");
    input_->Key("Down");
    input_->Key("Tab");
    input_->Key("ctrl+a");
    input_->Type("2");
    for (int i = 0; i < 5; ++i) input_->Key("Tab");
    input_->Key("space");
    input_->Key("Escape");
    ASSERT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Guidelines$", kEffectSeconds))
        << "Escape did not close the dialog";
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            for (double y : down)
                if (!BlueNear(shot, mat.X(2.0), mat.Y(y))) return false;
            return true;
        },
        kEffectSeconds))
        << "no guideline at 2 inches";
    DumpScreenshot(shot, "-guideline");
    QuitProgram(program_, main);
}

}  // namespace
