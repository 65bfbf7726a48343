// The library window in the running program over a library of the test's
// own: the Library command shows it with its three tabs, a click on a
// design's thumbnail puts the design on the mat and a drag places one where
// it is dropped; Enter and the close box only hide the window, which comes
// back with its tab and folder. A design added to the library is found by
// a search and placed on the mat.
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
constexpr unsigned long kAddedBlue = 0x0000FF;
constexpr const char* kLibraryTitle = "^Library$";

// Where the library window's parts lie from its top left corner (its frame
// drawn by the program itself): the third folder of the tree ("My
// Library") and the tabs.
constexpr int kMyLibraryX = 80, kMyLibraryY = 130;
constexpr int kShapesTabX = 40, kFontsTabX = 110, kTabsY = 31;
// The Shapes tab's "Add File..." button over the tree, and its search box.
constexpr int kAddFileX = 89, kFolderButtonsY = 69;
constexpr int kSearchBoxX = 380, kSearchBoxY = 64;

int RedIn(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    return ColourIn(shot, kDesignRed, x0, y0, x1, y1);
}

// Black pixels of a picture of the library window below its tabs: what no
// pane has drawn.
int BlackBelowTabs(const Screenshot& shot) {
    int black = 0;
    for (int py = kTabsY + 16; py < shot.height; ++py)
        for (int px = 0; px < shot.width; ++px)
            if (shot.At(px, py) == 0) ++black;
    return black;
}

// The centre of the thumbnail of the colour inside the window's box; false
// when the box shows none.
bool FindThumbnail(const Screenshot& shot, const WINDOW_BOX& box, int& x, int& y,
                   unsigned long colour = kDesignRed) {
    return FindColourPatch(shot, box, colour, x, y);
}

class LibraryWindowProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        const fs::path designs = temp_.path() / "home" / "Documents" / "Lumeza" / "My Designs";
        fs::create_directories(designs);
        fs::create_directories(temp_.path() / "work");
        WriteSquare(designs / "square.svg", "#ff0000");
    }
    // A square design of one colour, an inch wide.
    static void WriteSquare(const fs::path& file, const char* colour) {
        std::ofstream(file)
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1in\" height=\"1in\" "
               "viewBox=\"0 0 100 100\"><rect x=\"5\" y=\"5\" width=\"90\" height=\"90\" "
               "fill=\"" << colour << "\" stroke=\"#000000\"/></svg>";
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
    // Starts the program, waits for its mat and opens the library window.
    void StartWithLibrary(Window& main, MAT_ON_SCREEN& mat, Window& library) {
        main = Start();
        ASSERT_NE(main, 0u) << "no main window";
        ASSERT_TRUE(WaitUntil([&] { return FindMat(Screen(), mat); }, kStartSeconds)) << "no mat";
        library = ShowLibrary(main);
        ASSERT_NE(library, 0u) << "the Library command showed no library window";
    }
    // Waits for the thumbnail of the colour in the library window.
    bool WaitForThumbnail(const WINDOW_BOX& box, int& x, int& y,
                          unsigned long colour = kDesignRed) {
        return WaitUntil([&] { return FindThumbnail(Screen(), box, x, y, colour); },
                         kEffectSeconds);
    }
    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(LibraryWindowProgramTest, DesignsGoOnTheMatAndTheWindowOnlyHides) {
    Window main = 0, library = 0;
    MAT_ON_SCREEN mat;
    ASSERT_NO_FATAL_FAILURE(StartWithLibrary(main, mat, library));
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
    // Pressed a little away from the click on the thumbnail: a press at
    // the clicked point straight after it is a double click, not a drag.
    input_->Drag(thumbX + 8, thumbY + 8, dropX, dropY, 16);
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
    QuitWithoutSaving(*program_, main);
}

// The library round: a design from elsewhere goes into "My Library" through
// the folder's "Add File..." button, a search finds it there, and a click on
// its thumbnail puts it on the mat.
TEST_F(LibraryWindowProgramTest, AnAddedDesignIsFoundBySearchAndPlacedOnTheMat) {
    const fs::path outside = temp_.path() / "outside" / "lighthouse.svg";
    fs::create_directories(outside.parent_path());
    WriteSquare(outside, "#0000ff");
    Window main = 0, library = 0;
    MAT_ON_SCREEN mat;
    ASSERT_NO_FATAL_FAILURE(StartWithLibrary(main, mat, library));
    const WINDOW_BOX box = input_->Geometry(library);
    ASSERT_GT(box.width, 0);
    int x = 0, y = 0;
    input_->Click(box.x + kMyLibraryX, box.y + kMyLibraryY);
    ASSERT_TRUE(WaitForThumbnail(box, x, y)) << "\"My Library\" showed no designs";

    // "Add File..." copies the chosen file into the folder.
    const std::vector<Window> before = input_->Windows(program_->pid(), ".");
    input_->Click(box.x + kAddFileX, box.y + kFolderButtonsY);
    const Window chooser = input_->WaitForNewWindow(program_->pid(), before, kEffectSeconds);
    ASSERT_NE(chooser, 0u) << "\"Add File...\" showed no chooser";
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type(outside.string());
    input_->Key("Return");
    const fs::path added =
        temp_.path() / "home" / "Documents" / "Lumeza" / "My Designs" / "lighthouse.svg";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(added); }, kEffectSeconds))
        << "the design did not reach the library's folder";
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<Window> shown = input_->Windows(program_->pid(), ".");
            return std::find(shown.begin(), shown.end(), chooser) == shown.end();
        },
        kEffectSeconds))
        << "the chooser stayed up";

    // The search finds it alone: the folder's other design leaves the view.
    input_->Click(box.x + kSearchBoxX, box.y + kSearchBoxY);
    input_->Type("lighthouse");
    input_->Key("Return");
    ASSERT_TRUE(WaitUntil(
        [&] {
            const Screenshot shot = Screen();
            return FindThumbnail(shot, box, x, y, kAddedBlue) &&
                   ColourIn(shot, kDesignRed, box.x, box.y, box.x + box.width,
                            box.y + box.height) == 0;
        },
        kEffectSeconds))
        << "the search did not show the added design alone";

    // A click on it puts it on the mat, outside the library window.
    const auto blueOnMat = [&](const Screenshot& shot) {
        return ColourIn(shot, kAddedBlue, mat.left, mat.top, mat.left + mat.width,
                        mat.top + mat.height) -
               ColourIn(shot, kAddedBlue, box.x, box.y, box.x + box.width, box.y + box.height);
    };
    const int blueBefore = blueOnMat(StillScreen());
    input_->Click(x, y);
    const bool placed =
        WaitUntil([&] { return blueOnMat(Screen()) > blueBefore + 400; }, kEffectSeconds);
    if (!placed) DumpScreenshot(Screen(), "_round");
    ASSERT_TRUE(placed) << "the found design did not reach the mat";
    QuitWithoutSaving(*program_, main);
}

// The library window sized from outside, as a window manager does, and by
// a fast drag of its corner far past its other corner: every pane is drawn
// at the new size (what a full redraw shows, the new area included), and
// the drag stops at the window's smallest size instead of folding it.
TEST_F(LibraryWindowProgramTest, SizedFromOutsideOrByACornerDragEveryPaneIsDrawnAtTheNewSize) {
    const Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    ASSERT_TRUE(WaitUntil([&] { return FindMat(Screen(), mat); }, kStartSeconds)) << "no mat";
    const Window library = ShowLibrary(main);
    ASSERT_NE(library, 0u) << "the Library command showed no library window";
    const std::string id = std::to_string(library);
    // Room to grow on the screen, then the designs of "My Library".
    ASSERT_TRUE(input_->Run("windowmove " + id + " 100 100"));
    ASSERT_TRUE(WaitUntil([&] { return input_->Geometry(library).x == 100; }, kEffectSeconds))
        << "the window did not move";
    WINDOW_BOX box = input_->Geometry(library);
    input_->Click(box.x + kMyLibraryX, box.y + kMyLibraryY);
    int x = 0, y = 0;
    ASSERT_TRUE(WaitForThumbnail(box, x, y)) << "\"My Library\" showed no designs";

    const auto sizeIs = [&](int width, int height) {
        const WINDOW_BOX now = input_->Geometry(library);
        return now.width == width && now.height == height;
    };
    // The window's picture once the program has drawn it, the pointer away.
    const auto picture = [&] {
        input_->MoveTo(5, 1000);
        Screenshot last = Capture(server_.display(), library);
        WaitUntil(
            [&] {
                Screenshot now = Capture(server_.display(), library);
                const bool same = now.pixels == last.pixels;
                last = std::move(now);
                return same;
            },
            kEffectSeconds);
        return last;
    };
    // What the window shows against what it shows once its pane is made
    // again by a switch of tabs (the folder clicked again, so that the tree
    // has the keyboard as before): the same, the tabs' strip left out.
    const auto expectDrawnWhole = [&](const char* how) {
        SCOPED_TRACE(how);
        const WINDOW_BOX now = input_->Geometry(library);
        // A busy machine can hold a pane's paint back past two still
        // pictures: the new area is given time to be drawn, and a pane that
        // never draws it still leaves it black.
        Screenshot shown = picture();
        WaitUntil(
            [&] {
                shown = picture();
                return BlackBelowTabs(shown) < 4 * shown.width;
            },
            kEffectSeconds);
        ASSERT_EQ(shown.width, now.width);
        int thumbX = 0, thumbY = 0;
        EXPECT_TRUE(FindThumbnail(Screen(), now, thumbX, thumbY))
            << "the design's thumbnail is gone";
        input_->Click(now.x + kFontsTabX, now.y + kTabsY);
        ASSERT_TRUE(WaitUntil([&] { return !FindThumbnail(Screen(), now, thumbX, thumbY); },
                              kEffectSeconds));
        input_->Click(now.x + kShapesTabX, now.y + kTabsY);
        ASSERT_TRUE(WaitUntil([&] { return FindThumbnail(Screen(), now, thumbX, thumbY); },
                              kEffectSeconds));
        input_->Click(now.x + kMyLibraryX, now.y + kMyLibraryY);
        const Screenshot redrawn = picture();
        ASSERT_EQ(redrawn.width, shown.width);
        ASSERT_EQ(redrawn.height, shown.height);
        int differing = 0;
        for (int py = kTabsY + 16; py < shown.height; ++py)
            for (int px = 0; px < shown.width; ++px)
                if (shown.At(px, py) != redrawn.At(px, py)) ++differing;
        const int black = BlackBelowTabs(shown);
        EXPECT_EQ(differing, 0) << "the panes were not drawn whole at the new size";
        EXPECT_LT(black, 4 * shown.width) << "the new area was left black";
        if (HasFailure()) {
            DumpScreenshot(shown, "_sized");
            DumpScreenshot(redrawn, "_redrawn");
        }
    };

    // As a window manager sizes it.
    ASSERT_TRUE(input_->Run("windowsize " + id + " 820 640"));
    ASSERT_TRUE(WaitUntil([&] { return sizeIs(820, 640); }, kEffectSeconds))
        << "the window did not take the size given from outside";
    expectDrawnWhole("sized from outside");
    // A size of one pixel from outside is refused: the window keeps its smallest.
    ASSERT_TRUE(input_->Run("windowsize " + id + " 301 1"));
    ASSERT_TRUE(WaitUntil([&] { return input_->Geometry(library).height > 100; }, kEffectSeconds));
    ASSERT_TRUE(input_->Run("windowsize " + id + " 700 520"));
    ASSERT_TRUE(WaitUntil([&] { return sizeIs(700, 520); }, kEffectSeconds));

    // A fast drag of the bottom right corner far up past the top left one.
    const auto dragCorner = [&](int toX, int toY) {
        const WINDOW_BOX before = input_->Geometry(library);
        const int cornerX = before.x + before.width - 2, cornerY = before.y + before.height - 2;
        // Nudges until the display runs the drag (the window follows them),
        // then one motion all the way. A loaded machine at times lets a
        // press go by without starting the drag: it is released and made
        // again, three times at the most.
        bool started = false;
        for (int press = 0; press < 3 && !started; ++press) {
            if (press > 0) input_->Run("mouseup 1");
            input_->MoveTo(cornerX, cornerY);
            input_->Run("mousedown 1");
            int nudge = 0;
            started = WaitUntil(
                [&] {
                    nudge = nudge == 4 ? 2 : 4;
                    input_->MoveTo(cornerX + nudge, cornerY + nudge);
                    return input_->Geometry(library).width != before.width;
                },
                kEffectSeconds / 3);
        }
        input_->MoveTo(toX, toY);
        input_->Run("mouseup 1");
        return started;
    };
    ASSERT_TRUE(dragCorner(10, 10)) << "the corner drag did not size the window";
    ASSERT_TRUE(WaitUntil([&] { return input_->Geometry(library).x == 100; }, kEffectSeconds));
    StillScreen();
    box = input_->Geometry(library);
    EXPECT_GE(box.width, 300) << "the drag folded the window";
    EXPECT_GE(box.height, 150) << "the drag folded the window";
    // Dragged out again: the window comes back with all its panes.
    ASSERT_TRUE(dragCorner(1000, 900)) << "the corner drag did not size the window";
    ASSERT_TRUE(WaitUntil([&] { return sizeIs(1000 - 100 + 2, 900 - 100 + 2); }, kEffectSeconds))
        << "the window did not follow the drag out";
    expectDrawnWhole("dragged out again");
    QuitProgram(*program_, main);
}

}  // namespace
