// The program as a user meets it, on an X server of the test's own, driven
// with real input events: draw a rectangle and a circle, group them, type a
// text, move the group and undo and redo the move, save through the file
// chooser, quit, start again with the file and find the same design; and a
// close of a changed project that the user cancels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/prefs_manager.h"
#include "foundation/prefs/prefs_values.h"
#include "model/object/object_types.h"
#include "platform/registry/registry.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

using namespace program_driver;
using testing_support::runCommand;
using testing_support::shellQuote;

// Generous: a sanitized build on a slow two-core machine (start-up and the
// leak check at the end take longest).

// The drawn pixels in a box of the screen, darker than the grid lines: grey,
// black or red (a text typed after the shapes were selected takes their
// appearance, red outlines); the mat's blue lines are not counted.
int DarkPixels(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x) {
            const unsigned long p = shot.At(x, y);
            if (Screenshot::Brightness(p) < 170 && Screenshot::Blue(p) - Screenshot::Red(p) < 40)
                ++count;
        }
    return count;
}

// A box in inches, for comparing with where the user dragged.
void ExpectBox(const BOX_2D& box, INCHES from, INCHES to, double tolerance) {
    EXPECT_NEAR(box.x0, std::min(from.x, to.x), tolerance);
    EXPECT_NEAR(box.y0, std::min(from.y, to.y), tolerance);
    EXPECT_NEAR(box.x1, std::max(from.x, to.x), tolerance);
    EXPECT_NEAR(box.y1, std::max(from.y, to.y), tolerance);
}

// The design the user makes, in inches on the mat.
constexpr INCHES kRectFrom{0.5, 0.5}, kRectTo{1.5, 1.25};
constexpr INCHES kCircleFrom{2.0, 0.5}, kCircleTo{2.75, 1.25};
constexpr INCHES kTextAt{0.5, 3.25};
constexpr INCHES kMove{0.5, 1.0};

INCHES Moved(INCHES p) {
    return {p.x + kMove.x, p.y + kMove.y};
}

// Points on the outlines of the rectangle and the circle, moved or not.
std::vector<INCHES> OutlinePoints(bool moved) {
    const INCHES points[] = {
        {(kRectFrom.x + kRectTo.x) / 2, kRectFrom.y},      // the rectangle's top edge
        {kRectFrom.x, (kRectFrom.y + kRectTo.y) / 2},      // its left edge
        {(kCircleFrom.x + kCircleTo.x) / 2, kCircleTo.y},  // the circle's lowest point
        {kCircleTo.x, (kCircleFrom.y + kCircleTo.y) / 2},  // its rightmost point
    };
    std::vector<INCHES> out;
    for (INCHES p : points) out.push_back(moved ? Moved(p) : p);
    return out;
}

class MainRoadTest : public ProgramTest {
protected:
    // Starts the program with `arguments` and waits until its main window
    // shows; the window, 0 when it did not.
    Window Start(const std::vector<std::string>& arguments) {
        documents_ = temp_.path() / "home" / "Documents";
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, arguments, temp_.path() / "home",
                             temp_.path() / "work", server_.Name())) {
            return 0;
        }
        const Window window =
            input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (window != 0) input_->Focus(window);
        return window;
    }

    // Waits until the screen shows the mat with its grid and the tool
    // palette, and learns where they are.
    void FindMatAndPalette() {
        Screenshot shot;
        const bool shown = WaitUntil(
            [&] {
                shot = Screen();
                return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
            },
            kStartSeconds);
        DumpScreenshot(shot, "-found");
        ASSERT_TRUE(FindMat(shot, mat_)) << "no mat with its grid";
        ASSERT_TRUE(FindPalette(shot, mat_, palette_)) << "no tool palette";
        EXPECT_TRUE(shown);
        // The pointer rests on the mat, away from the design.
        input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));
    }

    int X(INCHES p) const { return mat_.X(p.x); }
    int Y(INCHES p) const { return mat_.Y(p.y); }

    // Waits until the screen shows dark outlines at all the points (or at
    // none of them, with `shown` false).
    bool WaitForOutlines(const std::vector<INCHES>& points, bool shown, const char* step) {
        Screenshot shot;
        const bool seen = WaitUntil(
            [&] {
                shot = Screen();
                return std::all_of(points.begin(), points.end(),
                                   [&](INCHES p) { return DarkNear(shot, X(p), Y(p)) == shown; });
            },
            kEffectSeconds);
        DumpScreenshot(shot, std::string("-") + step);
        return seen;
    }

    // Waits until the document's window title names the file (a save or an
    // open has finished).
    bool WaitForTitle(const std::string& name) {
        return input_->WaitForWindow(program_->pid(), "^" + name + "$", kEffectSeconds) != 0;
    }

    // Saves through the file chooser under `name` in the user's documents
    // folder (where the chooser opens, not in the program's working folder);
    // false when the file did not appear.
    bool SaveThroughChooser(const std::string& keys, Window main, const std::string& name) {
        input_->Key(keys);
        Window chooser = 0;
        WaitUntil(
            [&] {
                for (Window w : input_->Windows(program_->pid(), "."))
                    if (w != main) chooser = w;
                return chooser != 0;
            },
            kEffectSeconds);
        if (chooser == 0) return false;
        input_->Focus(chooser);
        // The name field has the focus with the proposed name selected.
        input_->Key("ctrl+a");
        input_->Type(name);
        input_->Key("Return");
        const std::filesystem::path file = documents_ / (name + ".mesk5");
        return WaitUntil([&] { return std::filesystem::exists(file); }, kEffectSeconds) &&
               WaitForTitle(name + "\\.mesk5");
    }

    // Clicks the palette's button `button` (counted from the top).
    void ClickTool(int button) { input_->Click(palette_.x, palette_.buttons[button]); }

    testing_support::TempDir temp_;
    std::filesystem::path documents_;  // of the home the program runs with
    std::unique_ptr<ProgramProcess> program_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(MainRoadTest, DrawGroupTypeMoveUndoSaveAndReopen) {
    const Window main = Start({});
    ASSERT_NE(main, 0u) << "no main window";
    ASSERT_NO_FATAL_FAILURE(FindMatAndPalette());
    const Screenshot empty = Screen();
    DumpScreenshot(empty, "-start");
    for (bool moved : {false, true})
        for (INCHES p : OutlinePoints(moved))
            ASSERT_FALSE(DarkNear(empty, X(p), Y(p)))
                << "the empty mat is dark at " << p.x << ", " << p.y;
    const int textBox[4] = {X(kTextAt), Y({0, kTextAt.y - 1.0}), X({kTextAt.x + 2.25, 0}),
                            Y({0, kTextAt.y + 0.5})};
    const int darkBeforeText = DarkPixels(empty, textBox[0], textBox[1], textBox[2], textBox[3]);

    // Step 2: a rectangle with the shapes button's first tool, a circle from
    // its list; both selected and grouped.
    ClickTool(kShapesButton);
    input_->Drag(X(kRectFrom), Y(kRectFrom), X(kRectTo), Y(kRectTo));
    const std::vector<INCHES> outlines = OutlinePoints(false);
    ASSERT_TRUE(WaitForOutlines({outlines[0], outlines[1]}, true, "rectangle")) << "no rectangle";
    ASSERT_TRUE(PickCircle(*input_, program_->pid(), main, palette_, kEffectSeconds)) << "the shapes button's list did not show";
    input_->Drag(X(kCircleFrom), Y(kCircleFrom), X(kCircleTo), Y(kCircleTo));
    ASSERT_TRUE(WaitForOutlines(outlines, true, "step2")) << "no rectangle and circle";
    ClickTool(kSelectButton);
    input_->Key("ctrl+a");
    input_->Key("ctrl+g");

    // Step 3: a text.
    ClickTool(kTextButton);
    input_->Click(X(kTextAt), Y(kTextAt));
    input_->Type("Hello");
    Screenshot shot;
    EXPECT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return DarkPixels(shot, textBox[0], textBox[1], textBox[2], textBox[3]) >
                   darkBeforeText + 200;
        },
        kEffectSeconds))
        << "the typed text did not show";
    DumpScreenshot(shot, "-text");
    ClickTool(kSelectButton);

    // Step 4: the group moved by a point inside its rectangle, away from the
    // handles a selected group would have; undo, redo.
    const INCHES grip{kRectFrom.x + 0.25, kRectFrom.y + 0.25};
    input_->Drag(X(grip), Y(grip), X(Moved(grip)), Y(Moved(grip)));
    EXPECT_TRUE(WaitForOutlines(OutlinePoints(true), true, "moved")) << "the group did not move";
    EXPECT_TRUE(WaitForOutlines(outlines, false, "moved-away")) << "the group left a copy";
    input_->Key("ctrl+z");
    EXPECT_TRUE(WaitForOutlines(outlines, true, "undone")) << "undo did not move the group back";
    EXPECT_TRUE(WaitForOutlines(OutlinePoints(true), false, "undone-away"));
    input_->Key("ctrl+shift+z");
    EXPECT_TRUE(WaitForOutlines(OutlinePoints(true), true, "step4"))
        << "redo did not move it again";
    EXPECT_TRUE(WaitForOutlines(outlines, false, "redone-away"));

    // Step 5: Ctrl+S asks for a name in the file chooser.
    ASSERT_TRUE(SaveThroughChooser("ctrl+s", main, "design")) << "the project was not saved";
    const std::filesystem::path saved = documents_ / "design.mesk5";

    // Step 6: quit; a saved project asks nothing.
    input_->Focus(main);
    input_->Key("ctrl+q");
    ASSERT_EQ(program_->WaitForExit(kStartSeconds), 0);

    EXPECT_EQ(runCommand("xmllint --noout " + shellQuote(saved.string()) + " 2>&1").exitCode, 0);
    std::vector<DESIGN_ITEM> design;
    ASSERT_TRUE(ReadDesign(saved, design)) << "the program's reader refused the saved file";
    ASSERT_EQ(design.size(), 2u);
    const DESIGN_ITEM* group = nullptr;
    const DESIGN_ITEM* text = nullptr;
    for (const DESIGN_ITEM& item : design) {
        if (item.type == OBJECT_TYPE_GROUP && item.text.empty()) group = &item;
        if (item.type == OBJECT_TYPE_TEXT) text = &item;
    }
    ASSERT_NE(group, nullptr) << "no group saved";
    ASSERT_NE(text, nullptr) << "no text saved";
    EXPECT_EQ(text->text, u"Hello");
    // The text starts where the user clicked; the click lies on its lines.
    EXPECT_NEAR(text->bounds.x0, kTextAt.x, 0.2);
    EXPECT_LE(text->bounds.y0, kTextAt.y + 0.1);
    EXPECT_GE(text->bounds.y1, kTextAt.y - 0.1);
    ASSERT_EQ(group->children.size(), 2u);
    // The two shapes where they were dragged, moved with the group; told
    // apart by their sizes (the circle is as high as it is wide).
    const double tolerance = 0.05;
    for (const DESIGN_ITEM& shape : group->children) {
        EXPECT_EQ(shape.type, OBJECT_TYPE_SHAPE);
        const bool round = std::abs((shape.bounds.x1 - shape.bounds.x0) -
                                    (shape.bounds.y1 - shape.bounds.y0)) < tolerance;
        SCOPED_TRACE(round ? "circle" : "rectangle");
        if (round)
            ExpectBox(shape.bounds, Moved(kCircleFrom), Moved(kCircleTo), tolerance);
        else
            ExpectBox(shape.bounds, Moved(kRectFrom), Moved(kRectTo), tolerance);
    }

    // Started again with the file, the program shows the same design...
    const Window again = Start({saved.string()});
    ASSERT_NE(again, 0u) << "no main window after the restart";
    ASSERT_NO_FATAL_FAILURE(FindMatAndPalette());
    EXPECT_TRUE(WaitForOutlines(OutlinePoints(true), true, "step6")) << "the shapes are not shown";
    EXPECT_TRUE(WaitForOutlines(outlines, false, "step6-away"));
    shot = Screen();
    const int shownText = DarkPixels(shot, X(kTextAt), Y({0, kTextAt.y - 1.0}),
                                     X({kTextAt.x + 2.25, 0}), Y({0, kTextAt.y + 0.5}));
    EXPECT_GT(shownText, 200) << "the text is not shown";
    // ...and writes it back the same, as its reader sees it.
    ASSERT_TRUE(SaveThroughChooser("ctrl+shift+s", again, "again")) << "Save As wrote nothing";
    std::vector<DESIGN_ITEM> reread;
    ASSERT_TRUE(ReadDesign(documents_ / "again.mesk5", reread));
    ExpectSameDesign(design, reread);
    input_->Focus(again);
    input_->Key("ctrl+q");
    const int status = program_->WaitForExit(kStartSeconds);
    if (status != 0) DumpScreenshot(Screen(), "-end");
    EXPECT_EQ(status, 0);
}

TEST_F(MainRoadTest, ClosingAChangedProjectAsksAndCancelKeepsItOpen) {
    const Window main = Start({});
    ASSERT_NE(main, 0u) << "no main window";
    ASSERT_NO_FATAL_FAILURE(FindMatAndPalette());
    ClickTool(kShapesButton);
    input_->Drag(X(kRectFrom), Y(kRectFrom), X(kRectTo), Y(kRectTo));
    const std::vector<INCHES> outlines = OutlinePoints(false);
    ASSERT_TRUE(WaitForOutlines({outlines[0], outlines[1]}, true, "close-rectangle"));

    SendCloseMessage(server_.display(), main);
    Window question = input_->WaitForWindow(program_->pid(), "^Save Changes$", kEffectSeconds);
    ASSERT_NE(question, 0u) << "closing a changed project asked nothing";
    input_->Focus(question);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Save Changes$", kEffectSeconds));
    // Still open, with the drawing, and still answering: a new close asks again.
    EXPECT_TRUE(program_->Running());
    EXPECT_FALSE(input_->Windows(program_->pid(), kMainWindowTitle).empty());
    EXPECT_TRUE(WaitForOutlines({outlines[0], outlines[1]}, true, "close-cancelled"));

    SendCloseMessage(server_.display(), main);
    question = input_->WaitForWindow(program_->pid(), "^Save Changes$", kEffectSeconds);
    ASSERT_NE(question, 0u) << "the second close asked nothing";
    input_->Focus(question);
    input_->Key("n");  // No: close without saving
    EXPECT_EQ(program_->WaitForExit(kStartSeconds), 0);
    EXPECT_TRUE(std::filesystem::is_empty(temp_.path() / "work"));
}

// Whether a position (inches) lies on a line of the one-inch grid.
bool OnGrid(double inches) {
    return std::abs(inches - std::round(inches)) < 1e-6;
}

// With Snap To Grid on, a rectangle moved to just beside the grid lines
// lands with an edge on a line each way; the same move without snapping
// leaves it beside them.
TEST_F(MainRoadTest, MovedRectangleSnapsToTheGrid) {
    for (const bool snap : {true, false}) {
        SCOPED_TRACE(snap ? "snapping" : "not snapping");
        // The switch as the View menu leaves it in the preferences.
        const std::filesystem::path home = temp_.path() / (snap ? "snap" : "free");
        platform::RegistrySetStoreFile(home / "config" / "zevadezode" / "registry.dat");
        {
            CQZ_PrefsManager prefs;
            ASSERT_TRUE(prefs.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_WRITE));
            ASSERT_TRUE(prefs.WriteBool(u"snap_grid", snap));
            ASSERT_TRUE(prefs.CloseKey());
        }
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());

        documents_ = home / "Documents";
        program_ = std::make_unique<ProgramProcess>();
        ASSERT_TRUE(
            program_->Start(ZV_PROGRAM_FILE, {}, home, temp_.path() / "work", server_.Name()));
        const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        ASSERT_NE(main, 0u) << "no main window";
        input_->Focus(main);
        ASSERT_NO_FATAL_FAILURE(FindMatAndPalette());
        ClickTool(kShapesButton);
        input_->Drag(X(kRectFrom), Y(kRectFrom), X(kRectTo), Y(kRectTo));
        const std::vector<INCHES> outlines = OutlinePoints(false);
        ASSERT_TRUE(WaitForOutlines({outlines[0], outlines[1]}, true, "snap-rectangle"));
        ClickTool(kSelectButton);
        // From (0.5, 0.5) to about (1.07, 1.07): beside the lines at 1 inch,
        // within the snapping distance (about a tenth of an inch).
        const INCHES grip{kRectFrom.x + 0.25, kRectFrom.y + 0.25};
        const INCHES moved{grip.x + 0.57, grip.y + 0.57};
        input_->Drag(X(grip), Y(grip), X(moved), Y(moved));
        const std::string name = snap ? "snapped" : "free";
        ASSERT_TRUE(SaveThroughChooser("ctrl+s", main, name)) << "the project was not saved";
        input_->Focus(main);
        input_->Key("ctrl+q");
        ASSERT_EQ(program_->WaitForExit(kStartSeconds), 0);

        std::vector<DESIGN_ITEM> design;
        ASSERT_TRUE(ReadDesign(documents_ / (name + ".mesk5"), design));
        ASSERT_EQ(design.size(), 1u);
        const BOX_2D& box = design[0].bounds;
        // Moved, by about the drag either way.
        EXPECT_NEAR(box.x0, 1.07, 0.1);
        EXPECT_NEAR(box.y0, 1.07, 0.1);
        EXPECT_EQ(OnGrid(box.x0) || OnGrid(box.x1), snap) << box.x0 << " .. " << box.x1;
        EXPECT_EQ(OnGrid(box.y0) || OnGrid(box.y1), snap) << box.y0 << " .. " << box.y1;
    }
}

}  // namespace
