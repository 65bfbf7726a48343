// The library window in the running program over a library of the test's
// own: the Library command shows it with its three tabs, a click on a
// design's thumbnail puts the design on the mat and a drag places one where
// it is dropped; Enter and the close box only hide the window, which comes
// back with its tab and folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

constexpr unsigned long kDesignRed = 0xFF0000;
constexpr const char* kLibraryTitle = "^Library$";

// Where the library window's parts lie from its top left corner (its frame
// drawn by the program itself): the third folder of the tree ("My
// Library") and the tabs.
constexpr int kMyLibraryX = 80, kMyLibraryY = 130;
constexpr int kFontsTabX = 110, kTabsY = 31;

// The red pixels inside the box.
int RedIn(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x)
            if (shot.At(x, y) == kDesignRed) ++count;
    return count;
}

// The centre of the red thumbnail inside the window's box; false when the
// box shows none.
bool FindThumbnail(const Screenshot& shot, const WINDOW_BOX& box, int& x, int& y) {
    int x0 = shot.width, y0 = shot.height, x1 = -1, y1 = -1;
    for (int py = std::max(0, box.y); py < std::min(shot.height, box.y + box.height); ++py)
        for (int px = std::max(0, box.x); px < std::min(shot.width, box.x + box.width); ++px)
            if (shot.At(px, py) == kDesignRed) {
                x0 = std::min(x0, px);
                y0 = std::min(y0, py);
                x1 = std::max(x1, px);
                y1 = std::max(y1, py);
            }
    if (x1 < 0 || x1 - x0 < 10) return false;
    x = (x0 + x1) / 2;
    y = (y0 + y1) / 2;
    return true;
}

class LibraryWindowProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        const fs::path designs = temp_.path() / "home" / "Documents" / "Lumeza" / "My Designs";
        fs::create_directories(designs);
        fs::create_directories(temp_.path() / "work");
        std::ofstream(designs / "square.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"1in\" "
               "viewBox=\"0 0 100 100\"><rect x=\"5\" y=\"5\" width=\"90\" height=\"90\" "
               "fill=\"#ff0000\" stroke=\"#000000\"/></svg>";
    }
    Window Start() {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                             server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }
    // The Library command in the main window; the window that shows.
    Window ShowLibrary(Window main) {
        input_->Focus(main);
        input_->Key("ctrl+1");
        return input_->WaitForWindow(program_->pid(), kLibraryTitle, kEffectSeconds);
    }
    // Waits for the red thumbnail in the library window.
    bool WaitForThumbnail(const WINDOW_BOX& box, int& x, int& y) {
        return WaitUntil([&] { return FindThumbnail(Screen(), box, x, y); }, kEffectSeconds);
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(LibraryWindowProgramTest, DesignsGoOnTheMatAndTheWindowOnlyHides) {
    const Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    ASSERT_TRUE(WaitUntil([&] { return FindMat(Screen(), mat); }, kStartSeconds)) << "no mat";

    Window library = ShowLibrary(main);
    ASSERT_NE(library, 0u) << "the Library command showed no library window";
    const WINDOW_BOX box = input_->Geometry(library);
    ASSERT_GT(box.width, 0);
    // The tree's "My Library" shows the design's thumbnail.
    input_->Click(box.x + kMyLibraryX, box.y + kMyLibraryY);
    int thumbX = 0, thumbY = 0;
    ASSERT_TRUE(WaitForThumbnail(box, thumbX, thumbY)) << "no thumbnail of the design";

    // A click puts the design on the mat, outside the library window.
    const auto redOnMat = [&](const Screenshot& shot) {
        int count = RedIn(shot, mat.left, mat.top, mat.left + mat.width, mat.top + mat.height);
        // What the library window covers is its own.
        count -= RedIn(shot, box.x, box.y, box.x + box.width, box.y + box.height);
        return count;
    };
    const int before = redOnMat(StillScreen());
    input_->Click(thumbX, thumbY);
    ASSERT_TRUE(WaitUntil([&] { return redOnMat(Screen()) > before + 400; }, kEffectSeconds))
        << "the clicked design did not reach the mat";

    // A drag places another at the drop point: red appears around it.
    const int dropX = mat.X(0.6), dropY = mat.Y(0.6);
    const int inch = static_cast<int>(mat.inch);
    const auto redAtDrop = [&](const Screenshot& shot) {
        return RedIn(shot, dropX - inch, dropY - inch, dropX + inch, dropY + inch);
    };
    const int atDropBefore = redAtDrop(StillScreen());
    input_->Drag(thumbX, thumbY, dropX, dropY, 16);
    ASSERT_TRUE(WaitUntil([&] { return redAtDrop(Screen()) > atDropBefore + 400; }, kEffectSeconds))
        << "the dragged design did not land at the drop point";

    // Enter hides the window; the command shows it again with its folder.
    input_->Focus(library);
    input_->Key("Return");
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), kLibraryTitle, kEffectSeconds))
        << "Enter left the library window up";
    ASSERT_TRUE(program_->Running());
    library = ShowLibrary(main);
    ASSERT_NE(library, 0u) << "the library window did not come back after Enter";
    ASSERT_TRUE(WaitForThumbnail(input_->Geometry(library), thumbX, thumbY))
        << "the folder shown before did not come back";

    // The close box hides it too; the Fonts tab comes back with it.
    input_->Click(box.x + kFontsTabX, box.y + kTabsY);
    ASSERT_TRUE(WaitUntil([&] { return !FindThumbnail(Screen(), box, thumbX, thumbY); },
                          kEffectSeconds))
        << "the Fonts tab did not replace the designs";
    SendCloseMessage(server_.display(), library);
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), kLibraryTitle, kEffectSeconds))
        << "the close box left the library window up";
    library = ShowLibrary(main);
    ASSERT_NE(library, 0u) << "the library window did not come back after its close box";
    const Screenshot shown = StillScreen();
    EXPECT_FALSE(FindThumbnail(shown, input_->Geometry(library), thumbX, thumbY))
        << "the window came back on another tab than Fonts";
    if (HasFailure()) DumpScreenshot(shown, "_library");
    // The project changed: it is closed without saving.
    input_->Focus(main);
    input_->Key("ctrl+q");
    const Window question = input_->WaitForWindow(program_->pid(), "^Save Changes$", kEffectSeconds);
    ASSERT_NE(question, 0u);
    input_->Focus(question);
    input_->Key("n");
    EXPECT_EQ(program_->WaitForExit(kStartSeconds), 0);
}

}  // namespace
