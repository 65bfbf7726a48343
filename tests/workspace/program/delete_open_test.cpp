// Delete and Open in the running program, on an X server of the test's own
// and with real input: the Delete key removes the selected rectangle and
// Undo brings it back; Ctrl+O opens a saved project through the file
// chooser and the mat shows its design.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

using namespace program_driver;

// The rectangle the user draws, and points on its top and left edges.
constexpr INCHES kRectFrom{0.5, 0.5}, kRectTo{1.75, 1.5};
const std::vector<INCHES> kRectEdges = {{(kRectFrom.x + kRectTo.x) / 2, kRectFrom.y},
                                        {kRectFrom.x, (kRectFrom.y + kRectTo.y) / 2}};

class DeleteOpenProgramTest : public ProgramTest {
protected:
    // Starts the program without files and waits for its main window; 0
    // when none showed.
    Window Start() {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", Work(), server_.Name()))
            return 0;
        const Window window =
            input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (window != 0) input_->Focus(window);
        return window;
    }

    std::filesystem::path Work() const { return temp_.path() / "work"; }

    // Waits until the screen shows the mat with its grid and the tool
    // palette, and learns where they are.
    void FindMatAndPalette(const char* step) {
        Screenshot shot;
        WaitUntil(
            [&] {
                shot = Screen();
                return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
            },
            kStartSeconds);
        DumpScreenshot(shot, std::string("-found-") + step);
        ASSERT_TRUE(FindMat(shot, mat_)) << "no mat with its grid";
        ASSERT_TRUE(FindPalette(shot, mat_, palette_)) << "no tool palette";
    }

    // Waits until the screen shows dark outlines at all the points (or at
    // none of them, with `shown` false). The mat is found afresh in every
    // picture: a project that has just opened may still be laying out its
    // view when its title shows, and the mat then moves once more.
    bool WaitForOutlines(const std::vector<INCHES>& points, bool shown, const char* step) {
        Screenshot shot;
        const bool seen = WaitUntil(
            [&] {
                shot = Screen();
                MAT_ON_SCREEN found;
                if (FindMat(shot, found)) mat_ = found;
                return DarkNearAll(shot, mat_, points, shown);
            },
            kEffectSeconds);
        DumpScreenshot(shot, std::string("-") + step);
        return seen;
    }

    void ClickTool(int button) { input_->Click(palette_.x, palette_.buttons[button]); }

    // The rectangle, with the shapes button's first tool; the pointer then
    // rests away from it.
    void DrawRectangle() {
        ClickTool(kShapesButton);
        input_->Drag(mat_.X(kRectFrom.x), mat_.Y(kRectFrom.y), mat_.X(kRectTo.x),
                     mat_.Y(kRectTo.y));
        input_->MoveTo(mat_.X(2.5), mat_.Y(3));
        ASSERT_TRUE(WaitForOutlines(kRectEdges, true, "drawn")) << "no rectangle";
    }

    // A window of the program other than the main window; 0 when none
    // showed.
    Window WaitForDialog(Window main) {
        Window dialog = 0;
        WaitUntil(
            [&] {
                for (Window w : input_->Windows(program_->pid(), "."))
                    if (w != main) dialog = w;
                return dialog != 0;
            },
            kEffectSeconds);
        return dialog;
    }

    // Types the file into the open chooser's location field and accepts it;
    // false when the chooser stayed (its picture is kept then).
    bool OpenInChooser(Window chooser, const std::filesystem::path& file) {
        input_->Focus(chooser);
        input_->Key("ctrl+l");
        input_->Type(file.string());
        auto gone = [&] {
            const std::vector<Window> shown = input_->Windows(program_->pid(), ".");
            return std::find(shown.begin(), shown.end(), chooser) == shown.end();
        };
        // The location field completes what was typed while the user types,
        // and a slow start of the chooser can leave the field's path not
        // taken: a Return is pressed once the screen is still, and the path
        // typed afresh before each further Return.
        for (int attempt = 0; attempt < 4; ++attempt) {
            if (attempt > 0) {
                input_->Key("ctrl+a");
                input_->Type(file.string());
            }
            StillScreen(5);
            input_->Key("Return");
            if (WaitUntil(gone, 5)) return true;
        }
        DumpScreenshot(Screen(), "-chooser-left");
        return false;
    }

    // Quits with Ctrl+Q; a changed project asks first and is closed
    // without saving. The exit status; -1 when the question did not come.
    int Quit(Window main, bool changed) {
        input_->Focus(main);
        input_->Key("ctrl+q");
        if (changed) {
            const Window question =
                input_->WaitForWindow(program_->pid(), "^Save Changes$", kEffectSeconds);
            if (question == 0) return -1;
            input_->Focus(question);
            input_->Key("n");
        }
        return program_->WaitForExit(kStartSeconds);
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(DeleteOpenProgramTest, DeleteRemovesTheSelectedObjectAndUndoBringsItBack) {
    const Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    ASSERT_NO_FATAL_FAILURE(FindMatAndPalette("delete"));
    ASSERT_NO_FATAL_FAILURE(DrawRectangle());

    ClickTool(kSelectButton);
    input_->Focus(main);
    input_->Key("ctrl+a");
    input_->Key("Delete");
    EXPECT_TRUE(WaitForOutlines(kRectEdges, false, "deleted")) << "Delete left the rectangle";
    input_->Key("ctrl+z");
    EXPECT_TRUE(WaitForOutlines(kRectEdges, true, "undone")) << "Undo did not bring it back";
    input_->Key("ctrl+shift+z");
    EXPECT_TRUE(WaitForOutlines(kRectEdges, false, "redone")) << "Redo did not delete it again";
    EXPECT_EQ(Quit(main, true), 0);
}

TEST_F(DeleteOpenProgramTest, CtrlOOpensASavedProjectThroughTheFileChooserAndShowsItsDesign) {
    Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    ASSERT_NO_FATAL_FAILURE(FindMatAndPalette("draw"));
    ASSERT_NO_FATAL_FAILURE(DrawRectangle());
    // Saved through the chooser (the name field has the focus with the
    // proposed name selected), then the program quits.
    input_->Focus(main);
    input_->Key("ctrl+s");
    Window chooser = WaitForDialog(main);
    ASSERT_NE(chooser, 0u) << "Ctrl+S showed no file chooser";
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type("boxes");
    input_->Key("Return");
    // The chooser opens in the user's documents folder.
    const std::filesystem::path saved = temp_.path() / "home" / "Documents" / "boxes.mesk5";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds));
    ASSERT_NE(input_->WaitForWindow(program_->pid(), "^boxes\\.mesk5$", kEffectSeconds), 0u);
    ASSERT_EQ(Quit(main, false), 0);

    // Started again, the program shows a new, empty project.
    main = Start();
    ASSERT_NE(main, 0u) << "no main window after the restart";
    ASSERT_NO_FATAL_FAILURE(FindMatAndPalette("restart"));
    ASSERT_TRUE(WaitForOutlines(kRectEdges, false, "empty"));

    // Ctrl+O: the chooser; the file typed into its location field.
    input_->Focus(main);
    input_->Key("ctrl+o");
    chooser = WaitForDialog(main);
    ASSERT_NE(chooser, 0u) << "Ctrl+O showed no file chooser";
    ASSERT_TRUE(OpenInChooser(chooser, saved)) << "the file chooser did not take the file";
    const Window opened = input_->WaitForWindow(program_->pid(), "^boxes\\.mesk5$", kEffectSeconds);
    ASSERT_NE(opened, 0u) << "the chosen project did not open";
    ASSERT_NO_FATAL_FAILURE(FindMatAndPalette("opened"));
    EXPECT_TRUE(WaitForOutlines(kRectEdges, true, "opened-design"))
        << "the opened project's rectangle is not shown";
    EXPECT_EQ(Quit(opened, false), 0);
}

}  // namespace
