// The Path menu's shape operations run from the main window on the headless
// display: what each leaves on the page, and that each is one undo step
// that undoes to the original, or none when it cannot act.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/group/group.h"
#include "model/object/appearance_types.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/text/group_text.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/model/text/glyph_test_support.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "tests/workspace/window/outline_measure.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/workspace_dialog5.h"

using namespace platform;
using testing_support::TempDir;

namespace {

using Command = void (CQZ_MivoWorkspaceUI::*)();

// Coordinates and expectations are written in inches while shapes hold internal units, so values
// are multiplied by this when a shape is built and bounds are divided by it before they are
// compared.
constexpr double kInchUnits = INTERNAL_UNITS_PER_INCH;
using outline_measure::ExpectOutline;
using outline_measure::Measure;
using outline_measure::OUTLINE_MEASURE;
using outline_measure::PathArea;

// An open straight line from (x0, y0) to (x1, y1), inches.
CQZ_MivoObjectShape* Line(double x0, double y0, double x1, double y1) {
    // The path gets two anchors and no Close, so it stays open; the join test and the open-line
    // stroke case depend on that. The shape is returned as a raw pointer, to be put on the page
    // through Add.
    auto* shape = new CQZ_MivoObjectShape;
    auto* path = new BEZIER_PATH;
    path->MoveTo(x0 * kInchUnits, y0 * kInchUnits);
    path->LineTo(x1 * kInchUnits, y1 * kInchUnits);
    shape->outline.AddPath(path);
    // This comes after the last change to the outline; the other shapes built by hand in these
    // tests keep the same order.
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// A test puts its objects on the page with Add, which also selects them, and then either hands the
// command to RunAndUndo or calls it directly and compares Actions() and Describe() with values
// taken beforehand. Only the first way brings the page back to its earlier state, so tests that
// run several cases empty the page between them.
class PathOperationsTest : public PageCommandsTest {
protected:
    // This is the live child list of the root, not a copy. The loops that delete Top().back()
    // therefore end once the page is empty, and a call after a command sees the objects the
    // command left. The first entry is the lowest in paint order.
    CHILD_LIST& Top() { return Page().root->children; }
    // The document as a list of strings, which lets a whole page be compared before and after a
    // command without holding pointers to objects that the command may replace.
    std::vector<std::string> Describe() { return undo_test::Describe(*document_); }

    // A text of the characters in DejaVu Sans (named `name`, or as a new
    // text is without one), not yet on the page; null (with a failure) when
    // a glyph cannot be made.
    CQZ_MivoObjectGroupText* MakeText(const char16_t* name, const std::u16string& characters) {
        auto font = glyph_tests::FontFile(testing_support::kDejaVuSans);
        // The text is held by a unique_ptr until all its glyphs are in, so the early return on a
        // failure frees the unfinished text instead of leaking it.
        auto text = std::make_unique<CQZ_MivoObjectGroupText>();
        if (name != nullptr) text->name = CQZ_String(name);
        for (char16_t code : characters) {
            std::unique_ptr<CQZ_MivoObjectGlyph> glyph = glyph_tests::LoadGlyph(*font, code);
            // The null test has to come first: release() is reached only for a glyph that was
            // made. A glyph that the text does not accept ends in the same failure.
            if (glyph == nullptr || !text->InsertTypedGlyph(glyph.release(), nullptr, 0)) {
                // ADD_FAILURE is used because gtest's ASSERT macros need a function returning
                // void. It does not stop the test by itself, so callers follow MakeText with an
                // ASSERT_NE on the result. The cast prints the character as a number.
                ADD_FAILURE() << "no glyph for " << static_cast<int>(code);
                return nullptr;
            }
        }
        return text.release();
    }

    // Adds the objects to the page in paint order (the first lowest),
    // outside the history, and selects them.
    std::vector<CQZ_MivoObject*> Add(const std::vector<CQZ_MivoObject*>& objects) {
        // EXPECT is used here since the function returns a value and so cannot hold an ASSERT. A
        // rejected object is reported, and the loop goes on.
        for (CQZ_MivoObject* object : objects) {
            EXPECT_TRUE(Page().AddObject(object, ADD_OBJECT_NONE, nullptr));
        }
        // Clearing first leaves exactly the given objects selected, whatever was selected before.
        // The text test relies on this: its second Add selects only the new square, although the
        // text is back on the page.
        Page().ClearSelection();
        for (CQZ_MivoObject* object : objects) Selection().Add(object, false, false);
        return objects;
    }

    // Runs the command and checks it made one step named `name` that undoes
    // to the page as it was.
    void RunAndUndo(Command command, const char16_t* name,
                    const std::function<void()>& checkResult) {
        // Both values must be read before the command runs. An ASSERT that fails in here returns
        // from this helper only, so a loop over cases carries on with its next case.
        const std::vector<std::string> before = Describe();
        const int actions = Actions();
        (window_.get()->*command)();
        ASSERT_EQ(Actions(), actions + 1);
        EXPECT_EQ(LastActionName(), name);
        // The check runs between the command and the undo, the only time the result is on the
        // page. A failed ASSERT inside the callback leaves just the callback, so the undo below
        // still runs and is still compared.
        checkResult();
        ASSERT_TRUE(window_->OnEditUndo());
        EXPECT_EQ(Describe(), before);
    }
};

// Five operations, each run plain and re-fitted, make ten rounds. Every round checks the step and
// its undo through RunAndUndo and the result's name, selection, path count, area and box in the
// callback.
TEST_F(PathOperationsTest, BooleansOfTwoOverlappingSquares) {
    // The back square (0,0)-(2,2) is drawn first, the front one (1,1)-(3,3)
    // over it: they share the unit square (1,1)-(2,2).
    struct CASE {
        const char* label;
        Command command;
        const char16_t* undoName;
        const char16_t* resultName;
        int resultShapes;  // shapes holding an outline in the result
        int resultPaths;
        double area;  // square inches
        BOX_2D box;
    };
    // Each square covers 4 square inches and they share 1, so the union has 4 + 4 - 1 = 7, the
    // exclude 2 * 3 = 6 and each difference 3. The two differences have equal areas and are told
    // apart by their boxes: 1 to 3 for the front's remainder, 0 to 2 for the back's.
    const CASE cases[] = {
        {"union",
         &CQZ_MivoWorkspaceUI::OnPathUnion,
         u"Union",
         u"<Union>",
         1,
         1,
         4 + 4 - 1,
         {0, 0, 3, 3}},
        {"intersection",
         &CQZ_MivoWorkspaceUI::OnPathIntersection,
         u"Intersection",
         u"<Intersection>",
         1,
         1,
         1,
         {1, 1, 2, 2}},
        // The area of one square only: two L shapes.
        {"exclude",
         &CQZ_MivoWorkspaceUI::OnPathExclude,
         u"Exclude",
         u"<Exclude>",
         1,
         2,
         (4 - 1) * 2,
         {0, 0, 3, 3}},
        {"front minus back",
         &CQZ_MivoWorkspaceUI::OnPathFrontMinusBack,
         u"Front minus back",
         u"<F-B>",
         1,
         1,
         4 - 1,
         {1, 1, 3, 3}},
        {"back minus front",
         &CQZ_MivoWorkspaceUI::OnPathBackMinusFront,
         u"Back minus front",
         u"<B-F>",
         1,
         1,
         4 - 1,
         {0, 0, 2, 2}},
    };
    for (const CASE& c : cases) {
        // Plain, the results are the polygons Clipper made; re-fitted, curves
        // that keep within 0.1 internal unit of them.
        for (const bool refit : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (refit ? " re-fitted" : ""));
            // The preference is global, so it is set in both kinds of round; otherwise a plain
            // round would inherit the re-fit from the round before it.
            CQZ_Preferences::Global().auto_simplify = refit;
            // The undo at the end of the previous round put its two squares back, so they have to
            // go before this round adds its own. The selection is emptied before the objects it
            // may point to are deleted.
            Page().ClearSelection();
            while (!Top().empty()) Page().DeleteObject(Top().back(), nullptr, nullptr);
            std::vector<CQZ_MivoObject*> squares =
                Add({undo_test::Rect(0, 0, 2, 2), undo_test::Rect(1, 1, 3, 3)});
            // The colours are set before RunAndUndo takes its description of the page, so they
            // belong to the state that the undo has to return to.
            squares[0]->SetFillColor(undo_test::Colour(200, 0, 0));
            squares[1]->SetFillColor(undo_test::Colour(0, 0, 200));
            RunAndUndo(c.command, c.undoName, [&] {
                // The sources are gone; the one result is selected in their place.
                ASSERT_EQ(Top().size(), 1u);
                CQZ_MivoObject* result = Top().front();
                EXPECT_EQ(std::u16string(result->name.c_str()), c.resultName);
                ASSERT_EQ(Selection().objects.size(), 1u);
                EXPECT_EQ(Selection().objects.front(), result);
                // The re-fit's area allowance is a strip 0.1 internal unit wide along 12 inches:
                // 0.1 * 12 * kInchUnits square units, divided by kInchUnits squared to give square
                // inches, which is 1.2 / kInchUnits. The box allowance is the same 0.1 unit in
                // inches, plus the 1e-4 that plain results get.
                OUTLINE_MEASURE measure;
                Measure(result, measure);
                EXPECT_EQ(measure.shapes, c.resultShapes);
                EXPECT_EQ(measure.paths, c.resultPaths);
                // Clipper rounds to a hundredth of an internal unit; the re-fit
                // may stray 0.1 unit along the outline (at most 12 inches long).
                ExpectOutline(measure, c.area, c.box,
                              refit ? 0.1 * 12 * kInchUnits / (kInchUnits * kInchUnits) : 1e-3,
                              refit ? 0.1 / kInchUnits + 1e-4 : 1e-4);
            });
        }
    }
}

TEST_F(PathOperationsTest, BooleanResultsLookLikeTheirSourcesAsTheOperationSays) {
    CQZ_Color red = undo_test::Colour(200, 0, 0);
    CQZ_Color blue = undo_test::Colour(0, 0, 200);
    struct CASE {
        const char* label;
        Command command;
        bool likeBack;
    };
    // The squares are red at the back and blue in front, so the fill of the result tells which
    // source it took its look from.
    const CASE cases[] = {
        {"union takes the backmost", &CQZ_MivoWorkspaceUI::OnPathUnion, true},
        {"intersection pieces are the back's", &CQZ_MivoWorkspaceUI::OnPathIntersection, true},
        {"exclude takes the front", &CQZ_MivoWorkspaceUI::OnPathExclude, false},
        {"front minus back keeps the front", &CQZ_MivoWorkspaceUI::OnPathFrontMinusBack, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        // The command is run here without an undo, so what is left on the page from the previous
        // case is that case's result rather than its squares.
        Page().ClearSelection();
        while (!Top().empty()) Page().DeleteObject(Top().back(), nullptr, nullptr);
        std::vector<CQZ_MivoObject*> squares =
            Add({undo_test::Rect(0, 0, 2, 2), undo_test::Rect(1, 1, 3, 3)});
        squares[0]->SetFillColor(red);
        squares[1]->SetFillColor(blue);
        // Selected front first: the paint order decides, not the selection.
        Page().ClearSelection();
        Selection().Add(squares[1], false, false);
        Selection().Add(squares[0], false, false);
        (window_.get()->*c.command)();
        ASSERT_EQ(Top().size(), 1u);
        // The result may hold its outline in nested children, so the first child is followed down
        // to an object without children, and the fill is read from that one.
        CQZ_MivoObject* shape = Top().front();
        while (!shape->children.empty()) shape = shape->children.front();
        CQZ_Color& expected = c.likeBack ? red : blue;
        EXPECT_EQ(shape->FillColorRef(), expected.ToColorRef());
    }
}

TEST_F(PathOperationsTest, BooleansThatCannotActRecordNothing) {
    struct CASE {
        const char* label;
        Command command;
        std::vector<BOX_2D> squares;
    };
    // The squares of a case are listed back to front. The first case has no shared area and the
    // second leaves nothing of the back square. The others fail on the number of objects: a union
    // needs more than one, an exclude does not take three, and an intersection needs something
    // selected.
    const CASE cases[] = {
        {"intersection of squares apart",
         &CQZ_MivoWorkspaceUI::OnPathIntersection,
         {{0, 0, 1, 1}, {2, 2, 3, 3}}},
        {"back minus a front that covers it",
         &CQZ_MivoWorkspaceUI::OnPathBackMinusFront,
         {{1, 1, 2, 2}, {0, 0, 3, 3}}},
        {"union of one square", &CQZ_MivoWorkspaceUI::OnPathUnion, {{0, 0, 1, 1}}},
        {"exclude of three squares",
         &CQZ_MivoWorkspaceUI::OnPathExclude,
         {{0, 0, 1, 1}, {0, 0, 2, 2}, {0, 0, 3, 3}}},
        {"intersection of nothing", &CQZ_MivoWorkspaceUI::OnPathIntersection, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        Page().ClearSelection();
        while (!Top().empty()) Page().DeleteObject(Top().back(), nullptr, nullptr);
        std::vector<CQZ_MivoObject*> objects;
        for (const BOX_2D& b : c.squares)
            objects.push_back(undo_test::Rect(b.x0, b.y0, b.x1, b.y1));
        // Add leaves the squares selected, so the empty selection expected at the end of the round
        // is the work of the command, even though it recorded no step. That differs from an
        // operation that ends in an error box, which keeps its selection.
        Add(objects);
        const std::vector<std::string> before = Describe();
        const int actions = Actions();
        (window_.get()->*c.command)();
        EXPECT_EQ(Actions(), actions);
        EXPECT_EQ(Describe(), before);
        // The selection stays cleared.
        EXPECT_TRUE(Selection().objects.empty());
    }
}

TEST_F(PathOperationsTest, UnionWithAutoSimplifyRefitsTheOutlineWithCurves) {
    CQZ_Preferences::Global().auto_simplify = true;
    CQZ_MivoObjectShape* circle = new CQZ_MivoObjectShape;
    // The circle is 2 inches wide with its centre at x = 1, where the square begins. The union is
    // therefore the left half of the circle joined to the square, with a box from 0 to 3 across
    // and 0 to 2 down.
    circle->outline.AddCircle(BOX_2D{0, 0, 2 * kInchUnits, 2 * kInchUnits});
    circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
    Add({circle, undo_test::Rect(1, 0, 3, 2)});
    window_->OnPathUnion();
    ASSERT_EQ(Top().size(), 1u);
    CQZ_MivoObject* result = Top().front();
    EXPECT_EQ(std::u16string(result->name.c_str()), u"<Union>");
    // Clipper's polygon of the half circle has one anchor per internal unit
    // of arc (about 300); the refit keeps a handful of curves.
    ASSERT_EQ(result->outline.paths.size(), 1u);
    // A polygon consists of anchors alone, so a single control node already shows that curves were
    // fitted. The limit on anchors then shows that the arc was really reduced and did not just
    // gain handles.
    int handles = 0;
    for (PATH_NODE* node : result->outline.paths.front()->nodes) handles += node->IsControl();
    EXPECT_GT(handles, 0);
    EXPECT_LT(result->outline.CountAnchorPoints(), 30);
    const BOX_2D& box = result->GetBounds();
    EXPECT_NEAR(box.x0 / kInchUnits, 0.0, 0.01);
    EXPECT_NEAR(box.x1 / kInchUnits, 3.0, 0.01);
    EXPECT_NEAR(box.y1 / kInchUnits, 2.0, 0.01);
}

TEST_F(PathOperationsTest, BooleanThatClipperRefusesLeavesThePageAndSaysSo) {
    // A corner so far out that Clipper's integer range cannot hold it:
    // Clipper throws, and the command must neither end the program nor
    // record a step.
    auto* huge = new CQZ_MivoObjectShape;
    // The far edge is given in internal units, not inches. Clipper is fed hundredths of a unit, so
    // 5e16 becomes 5e18: that still fits a signed 64-bit integer, whose limit is about 9.2e18, but
    // lies beyond the coordinates Clipper accepts.
    huge->outline.AddRectangle(BOX_2D{0, 0, 5e16, kInchUnits});
    huge->ApplyIdentityPathTransform(TRANSFORM_NONE);
    const std::vector<CQZ_MivoObject*> objects = Add({undo_test::Rect(0, 0, 2, 2), huge});
    const std::vector<std::string> before = Describe();
    const int actions = Actions();
    std::vector<std::u16string> captions;
    // The command waits on its modal box, so the handler has to press OK for it to return. Each
    // caption is noted first, which lets the test check that exactly one box came up per command.
    headless::SetModalHandler([&](HWND dialog) {
        char16_t caption[64] = {};
        GetWindowTextW(dialog, caption, 64);
        captions.push_back(caption);
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    const Command commands[] = {&CQZ_MivoWorkspaceUI::OnPathUnion,
                                &CQZ_MivoWorkspaceUI::OnPathFrontMinusBack};
    // The objects are added once for both commands. The second one can only be tested because the
    // first left the page and the selection as they were.
    for (Command command : commands) {
        captions.clear();
        (window_.get()->*command)();
        EXPECT_EQ(captions, std::vector<std::u16string>{u"Error"});
        EXPECT_EQ(Actions(), actions);
        EXPECT_EQ(Describe(), before);
        // The sources stay selected for another try.
        EXPECT_EQ(Selection().objects, objects);
    }
}

TEST_F(PathOperationsTest, BreakApartGivesOneObjectPerSubpath) {
    auto* twoParts = new CQZ_MivoObjectShape;
    twoParts->outline.AddRectangle(BOX_2D{0, 0, kInchUnits, kInchUnits});
    // The second rectangle starts at 2 inches, a full inch from the first, so the left edge of a
    // piece shows which subpath it came from. The pieces are expected in the order the subpaths
    // were added.
    twoParts->outline.AddRectangle(BOX_2D{2 * kInchUnits, 0, 3 * kInchUnits, kInchUnits});
    twoParts->ApplyIdentityPathTransform(TRANSFORM_NONE);
    twoParts->name = CQZ_String(u"Pair");
    twoParts->SetFillColor(undo_test::Colour(0, 150, 0));
    Add({twoParts});
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathBreakApart, u"Break apart", [&] {
        ASSERT_EQ(Top().size(), 1u);
        CQZ_MivoObject* folder = Top().front();
        EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
        EXPECT_EQ(std::u16string(folder->name.c_str()), u"Pair <break>");
        ASSERT_EQ(folder->children.size(), 2u);
        const double lefts[] = {0.0, 2.0};
        for (int i = 0; i < 2; ++i) {
            CQZ_MivoObject* piece = folder->children[static_cast<size_t>(i)];
            EXPECT_EQ(piece->outline.paths.size(), 1u);
            EXPECT_NEAR(piece->GetBounds().x0 / kInchUnits, lefts[i], 1e-9);
            EXPECT_EQ(piece->FillColorRef(), undo_test::Colour(0, 150, 0).ToColorRef());
            EXPECT_EQ(std::u16string(piece->name.c_str()), i == 0 ? u"Pair (1)" : u"Pair (2)");
        }
    });
    // One path: nothing to break, nothing recorded.
    Page().ClearSelection();
    while (!Top().empty()) Page().DeleteObject(Top().back(), nullptr, nullptr);
    // The undo above restored the pair, hence the clearing before this. A lone rectangle has a
    // single path, and it must stay on the page without being wrapped in a folder.
    Add({undo_test::Rect(0, 0, 1, 1)});
    const int actions = Actions();
    window_->OnPathBreakApart();
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(Top().size(), 1u);
}

TEST_F(PathOperationsTest, MergeKeepsEveryOutlineInOneShape) {
    Add({undo_test::Rect(0, 0, 2, 2), undo_test::Rect(1, 1, 3, 3)});
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathMerge, u"Merge", [&] {
        ASSERT_EQ(Top().size(), 1u);
        EXPECT_EQ(std::u16string(Top().front()->name.c_str()), u"<Merge>");
        // Overlapping outlines stay as they are: no boolean.
        OUTLINE_MEASURE measure;
        Measure(Top().front(), measure);
        EXPECT_EQ(measure.paths, 2);
        // The shared square inch is counted in both outlines, so the area is 4 + 4 = 8. A boolean
        // union of the same squares would give 7 and a single path.
        EXPECT_NEAR(measure.area, 8.0, 1e-9);
    });
}

TEST_F(PathOperationsTest, StrokeToPathGivesTheStrokesOutline) {
    struct CASE {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing. Each shape is
        // made only when its case runs, so no shape exists that was not put on the page.
        CQZ_MivoObjectShape* (*make)();
        int paths;
        double area;  // square inches
        BOX_2D box;
    };
    // Strokes 0.25 inch wide: 0.125 on each side of the outline.
    const CASE cases[] = {
        {"open line", [] { return Line(1, 1, 3, 1); }, 1, 2 * 0.25, {1, 0.875, 3, 1.125}},
        {"closed square: a ring",
         [] { return undo_test::Rect(1, 1, 3, 3); },
         2,
         2.25 * 2.25 - 1.75 * 1.75,
         {0.875, 0.875, 3.125, 3.125}},
    };
    // The open line is 2 inches long and gives 2 * 0.25 = 0.5 square inch; its box still ends at x
    // = 1 and 3, so the stroke adds nothing beyond the ends. The square's stroke reaches 0.125
    // inch out and in, giving an outer side of 2.25 and an inner one of 1.75, two paths and 5.0625
    // - 3.0625 = 2 square inches.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        Page().ClearSelection();
        while (!Top().empty()) Page().DeleteObject(Top().back(), nullptr, nullptr);
        CQZ_MivoObjectShape* shape = c.make();
        shape->name = CQZ_String(u"Edge");
        shape->SetStrokeWidth(0.25 * kInchUnits);
        shape->SetStrokeColor(undo_test::Colour(10, 20, 30));
        Add({shape});
        RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathStrokeToPath, u"Close path", [&] {
            ASSERT_EQ(Top().size(), 1u);
            CQZ_MivoObject* band = Top().front();
            EXPECT_EQ(std::u16string(band->name.c_str()), u"Edge (stroke)");
            // What was the stroke is now a filled shape: the stroke is off and its colour has
            // become the fill. The paths must be closed even when the source was an open line.
            EXPECT_EQ(band->strokeType, STROKE_TYPE_NONE);
            EXPECT_EQ(band->fillType, FILL_TYPE_COLOR);
            EXPECT_EQ(band->FillColorRef(), undo_test::Colour(10, 20, 30).ToColorRef());
            OUTLINE_MEASURE measure;
            Measure(band, measure);
            EXPECT_EQ(measure.paths, c.paths);
            for (BEZIER_PATH* path : band->outline.paths) EXPECT_NE(path->closed, 0);
            ExpectOutline(measure, c.area, c.box, 1e-3, 1e-3);
        });
    }
}

TEST_F(PathOperationsTest, TextToPathGivesTheGlyphOutlines) {
    CQZ_MivoObjectGroupText* text = MakeText(u"Ab", u"A b");
    ASSERT_NE(text, nullptr);
    Add({text});
    // The path counts are taken before the command, while the text and its glyphs are still on the
    // page. Glyphs give their outlines through GetPathList, whereas the shapes made from them hold
    // theirs in `outline`.
    std::vector<int> glyphPaths;
    for (CQZ_MivoObject* glyph : text->children) {
        const int count = static_cast<int>(glyph->GetPathList(PATH_LIST_ALL)->paths.size());
        if (count > 0) glyphPaths.push_back(count);
    }
    ASSERT_EQ(glyphPaths.size(), 2u);  // the space has no outline
    // The box is copied rather than referenced, because the command takes the text off the page
    // before the box is compared.
    const BOX_2D textBox = text->GetBounds();
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathTextToPath, u"Text to path", [&] {
        ASSERT_EQ(Top().size(), 1u);
        CQZ_MivoObject* group = Top().front();
        EXPECT_EQ(group->type, OBJECT_TYPE_GROUP);
        EXPECT_EQ(std::u16string(group->name.c_str()), u"Ab");
        ASSERT_EQ(group->children.size(), glyphPaths.size());
        for (size_t i = 0; i < glyphPaths.size(); ++i) {
            EXPECT_EQ(group->children[i]->type, OBJECT_TYPE_SHAPE);
            EXPECT_EQ(static_cast<int>(group->children[i]->outline.paths.size()), glyphPaths[i]);
        }
        // The outlines stand where the letters stood.
        const BOX_2D box = group->GetBounds();
        // These boxes are in internal units, so the tolerance is half a unit and not half an inch.
        EXPECT_NEAR(box.x0, textBox.x0, 0.5);
        EXPECT_NEAR(box.x1, textBox.x1, 0.5);
        EXPECT_NEAR(box.y1, textBox.y1, 0.5);
    });
    // Nothing but shapes selected: no step.
    Add({undo_test::Rect(4, 4, 5, 5)});
    const int actions = Actions();
    window_->OnPathTextToPath();
    EXPECT_EQ(Actions(), actions);
}

TEST_F(PathOperationsTest, ObjectToPathRebuildsShapesAsPlainOutlines) {
    CQZ_MivoObject* square = undo_test::Rect(1, 1, 2, 2);
    square->name = CQZ_String(u"Box");
    Add({square});
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathObjectToPath, u"Object to Path", [&] {
        ASSERT_EQ(Top().size(), 1u);
        CQZ_MivoObject* plain = Top().front();
        // The name and the area would match even if nothing had happened, so the pointer is
        // compared to show that a new object stands in the square's place.
        EXPECT_NE(plain, square);
        EXPECT_EQ(plain->type, OBJECT_TYPE_SHAPE);
        EXPECT_EQ(std::u16string(plain->name.c_str()), u"Box");
        OUTLINE_MEASURE measure;
        Measure(plain, measure);
        EXPECT_NEAR(measure.area, 1.0, 1e-9);
        EXPECT_NEAR(measure.box.x0, 1.0, 1e-9);
    });
}

TEST_F(PathOperationsTest, ObjectToPathTurnsATextInAGroupIntoItsGlyphOutlines) {
    CQZ_MivoObjectGroupText* text = MakeText(nullptr, u"Hi");
    ASSERT_NE(text, nullptr);
    CQZ_MivoObject* square = undo_test::Rect(3, 0, 4, 1);
    Add({square, text});
    // The grouping happens before RunAndUndo reads the number of steps, so it is not counted as
    // part of the command, and the undo goes back to the grouped page.
    ASSERT_TRUE(Page().GroupSelection());
    ASSERT_EQ(Top().size(), 1u);
    CQZ_MivoObject* group = Top().front();
    ASSERT_EQ(group->children.size(), 2u);
    // The order of the children is looked up instead of assumed. With two children the square is
    // at 1 - textAt, and the same positions are expected of their replacements.
    const size_t textAt = group->children[0] == text ? 0 : 1;
    // The group is selected afresh and alone, so the command has to reach the text and the square
    // through their parent.
    Page().ClearSelection();
    Selection().Add(group, false, false);
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathObjectToPath, u"Object to Path", [&] {
        // The group stays; its shape and its text are rebuilt as outlines in
        // their places.
        ASSERT_EQ(Top().size(), 1u);
        ASSERT_EQ(Top().front()->children.size(), 2u);
        CQZ_MivoObject* letters = Top().front()->children[textAt];
        CQZ_MivoObject* shape = Top().front()->children[1 - textAt];
        EXPECT_EQ(shape->type, OBJECT_TYPE_SHAPE);
        EXPECT_NE(shape, square);
        EXPECT_EQ(letters->type, OBJECT_TYPE_GROUP);
        ASSERT_EQ(letters->children.size(), 2u);
        for (CQZ_MivoObject* letter : letters->children) {
            EXPECT_EQ(letter->type, OBJECT_TYPE_SHAPE);
            EXPECT_FALSE(letter->outline.paths.empty());
        }
    });
}

TEST_F(PathOperationsTest, JoinJoinsOpenPiecesWhoseEndsMeet) {
    // Three pieces of a U; the last starts within the end tolerance of the
    // second's end.
    const double nearly = 0.5 / kInchUnits;
    Add({Line(0, 0, 1, 0), Line(1, 0, 1, 1), Line(1, 1 + nearly, 0, 1)});
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathJoin, u"Join Paths", [&] {
        ASSERT_EQ(Top().size(), 1u);
        ASSERT_EQ(Top().front()->outline.paths.size(), 1u);
        const BEZIER_PATH& path = *Top().front()->outline.paths.front();
        // Three lines have six ends, and each of the two meetings merges a pair into one node,
        // which leaves four. The path stays open because its own ends, (0,0) and (0,1), are an
        // inch apart.
        EXPECT_EQ(path.nodes.size(), 4u);
        EXPECT_EQ(path.closed, 0);
        EXPECT_NEAR(path.nodes.front()->x / kInchUnits, 0.0, 1e-9);
        EXPECT_NEAR(path.nodes.back()->y / kInchUnits, 1.0, 1e-9);
    });
    // Pieces apart: no step, and Unjoin never records one.
    Page().ClearSelection();
    while (!Top().empty()) Page().DeleteObject(Top().back(), nullptr, nullptr);
    Add({Line(0, 0, 1, 0), Line(2, 0, 3, 0)});
    const std::vector<std::string> before = Describe();
    const int actions = Actions();
    window_->OnPathJoin();
    EXPECT_EQ(Actions(), actions);
    // The lines are selected again so that Unjoin has objects to act on, whatever selection Join
    // left behind.
    for (CQZ_MivoObject* object : Top()) Selection().Add(object, false, false);
    window_->OnPathUnjoin();
    EXPECT_EQ(Actions(), actions);
    EXPECT_EQ(Describe(), before);
}

TEST_F(PathOperationsTest, SplitCutsAtTheTwoSelectedCorners) {
    CQZ_MivoObject* square = undo_test::Rect(0, 0, 1, 1);
    square->name = CQZ_String(u"Sq");
    Add({square});
    // The corners next to the start (1,0) and (0,1).
    BEZIER_PATH* path = square->outline.paths.front();
    // The square's nodes run 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1). Cutting at 1 and 3 gives the run
    // 1-2-3 with three nodes and, around the start, the sides 0-1 and 3-0 with two nodes each.
    // Those two sides stay separate paths in one object although they touch at node 0.
    Selection().nodeSelection.SelectNode(square, path->nodes[1], path, NODE_SELECT_ANCHORS_ONLY);
    Selection().nodeSelection.SelectNode(square, path->nodes[3], path, NODE_SELECT_ANCHORS_ONLY);
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathSplit, u"Split path", [&] {
        ASSERT_EQ(Top().size(), 2u);
        CQZ_MivoObject* first = Top()[0];
        CQZ_MivoObject* second = Top()[1];
        EXPECT_EQ(std::u16string(first->name.c_str()), u"Sq (Split 1)");
        EXPECT_EQ(std::u16string(second->name.c_str()), u"Sq (Split 2)");
        // The run over the opposite corner, and the two sides at the start.
        ASSERT_EQ(second->outline.paths.size(), 1u);
        EXPECT_EQ(second->outline.paths.front()->nodes.size(), 3u);
        EXPECT_EQ(second->outline.paths.front()->closed, 0);
        ASSERT_EQ(first->outline.paths.size(), 2u);
        for (BEZIER_PATH* piece : first->outline.paths) EXPECT_EQ(piece->nodes.size(), 2u);
    });
}

TEST_F(PathOperationsTest, SplitWithAWrongNodeSelectionSaysSoAndChangesNothing) {
    struct CASE {
        const char* label;
        bool firstIsLine;              // an open line of two anchors, else a square
        std::vector<int> firstNodes;   // selected anchors of the first object
        std::vector<int> secondNodes;  // of a square beside it
        std::u16string message;
    };
    // In the last two cases the second object has a valid pair of corners, and in the first case
    // the first object has one. The page must still be unchanged, so one object that cannot be
    // split stops the whole command and the other is not split on its own.
    const CASE cases[] = {
        {"one node of the second",
         false,
         {1, 3},
         {2},
         u"Only select 2 points on the path to split"},
        {"three nodes", false, {1, 2, 3}, {1, 3}, u"Only select 2 points on the path to split"},
        {"both ends of a line leave nothing beside the cut",
         true,
         {0, 1},
         {1, 3},
         u"The path cannot be split"},
    };
    std::vector<std::u16string> messages;
    // Control 0xFFFF of the box holds its text, which is what tells the two refusals apart. OK is
    // pressed so that the command can return.
    headless::SetModalHandler([&](HWND box) {
        char16_t text[256] = {};
        GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 256);
        messages.push_back(text);
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.label);
        Page().ClearSelection();
        while (!Top().empty()) Page().DeleteObject(Top().back(), nullptr, nullptr);
        std::vector<CQZ_MivoObject*> squares =
            Add({c.firstIsLine ? Line(0, 0, 1, 0) : undo_test::Rect(0, 0, 1, 1),
                 undo_test::Rect(2, 0, 3, 1)});
        // Add returns the objects in the order given, so index 0 is the line or square under test
        // and index 1 the square beside it. The node numbers are positions in the object's first
        // path.
        for (int i = 0; i < 2; ++i) {
            BEZIER_PATH* path = squares[static_cast<size_t>(i)]->outline.paths.front();
            for (int node : i == 0 ? c.firstNodes : c.secondNodes) {
                Selection().nodeSelection.SelectNode(squares[static_cast<size_t>(i)],
                                                     path->nodes[static_cast<size_t>(node)], path,
                                                     NODE_SELECT_ANCHORS_ONLY);
            }
        }
        const std::vector<std::string> before = Describe();
        const int actions = Actions();
        messages.clear();
        window_->OnPathSplit();
        EXPECT_EQ(Actions(), actions);
        EXPECT_EQ(Describe(), before);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.front(), c.message);
    }
}

}  // namespace
namespace {

TEST_F(PathOperationsTest, BreakApartOfATextGivesAPiecePerGlyphPath) {
    // "T" has one outline path; "i" two (the stem and the dot).
    CQZ_MivoObjectGroupText* text = MakeText(u"Ti", u"Ti");
    ASSERT_NE(text, nullptr);
    std::vector<size_t> glyphPaths;
    for (CQZ_MivoObject* glyph : text->children) {
        glyphPaths.push_back(glyph->GetPathList(PATH_LIST_ALL)->paths.size());
    }
    // The rest of the test rests on these counts, so a font with other outlines for the two
    // letters stops it here and not in a confusing way further down.
    ASSERT_EQ(glyphPaths, (std::vector<size_t>{1, 2}));
    Add({text});
    RunAndUndo(&CQZ_MivoWorkspaceUI::OnPathBreakApart, u"Break apart", [&] {
        ASSERT_EQ(Top().size(), 1u);
        CQZ_MivoObject* folder = Top().front();
        EXPECT_EQ(folder->type, OBJECT_TYPE_FOLDER);
        EXPECT_EQ(std::u16string(folder->name.c_str()), u"Ti <break>");
        // A glyph of one path is a piece; one of several a folder of pieces.
        ASSERT_EQ(folder->children.size(), 2u);
        EXPECT_EQ(folder->children[0]->type, OBJECT_TYPE_SHAPE);
        EXPECT_EQ(folder->children[1]->type, OBJECT_TYPE_FOLDER);
        EXPECT_EQ(folder->children[1]->children.size(), 2u);
    });
}

}  // namespace

TEST_F(PathOperationsTest, EachCommandOnAPageOfMixedObjectsIsOneStepThatUndoesExactly) {
    // A compound square with a hole, a group of two overlapping squares, a
    // circle and an open line, all overlapping.
    const auto page = [] {
        // The objects are built anew for every case, because clearing the page deletes those of
        // the case before. The hole is a second path in the same outline, from 1 to 2 inches
        // inside the square from 0 to 3.
        CQZ_MivoObjectShape* holed = undo_test::Rect(0, 0, 3, 3);
        auto* hole = new BEZIER_PATH;
        hole->MoveTo(1 * kInchUnits, 1 * kInchUnits);
        hole->LineTo(2 * kInchUnits, 1 * kInchUnits);
        hole->LineTo(2 * kInchUnits, 2 * kInchUnits);
        hole->LineTo(1 * kInchUnits, 2 * kInchUnits);
        hole->Close();
        holed->outline.AddPath(hole);
        holed->ApplyIdentityPathTransform(TRANSFORM_NONE);
        auto* group = new CQZ_MivoObjectGroup;
        group->AddChild(undo_test::Rect(2, 2, 4, 4));
        group->AddChild(undo_test::Rect(3, 3, 5, 5));
        auto* circle = new CQZ_MivoObjectShape;
        circle->outline.AddCircle(BOX_2D{1 * kInchUnits, 3 * kInchUnits, 3 * kInchUnits, 5 * kInchUnits});
        circle->ApplyIdentityPathTransform(TRANSFORM_NONE);
        return std::vector<CQZ_MivoObject*>{holed, group, circle, Line(-1, 1.5, 6, 1.5)};
    };
    // Index 0 is the square with the hole, 1 the group, 2 the circle and 3 the open line. The line
    // is selected for the merge alone; in the other cases it stays on the page as an object the
    // command was not given. The group counts as one operand, whatever it holds.
    const struct {
        const char* label;
        Command command;
        const char16_t* undoName;
        std::vector<int> selected;  // indexes into the page's objects
    } cases[] = {
        {"union of all", &CQZ_MivoWorkspaceUI::OnPathUnion, u"Union", {0, 1, 2}},
        {"intersection", &CQZ_MivoWorkspaceUI::OnPathIntersection, u"Intersection", {0, 1}},
        {"exclude", &CQZ_MivoWorkspaceUI::OnPathExclude, u"Exclude", {0, 2}},
        {"front minus back",
         &CQZ_MivoWorkspaceUI::OnPathFrontMinusBack,
         u"Front minus back",
         {1, 2}},
        {"back minus front",
         &CQZ_MivoWorkspaceUI::OnPathBackMinusFront,
         u"Back minus front",
         {0, 1}},
        {"merge", &CQZ_MivoWorkspaceUI::OnPathMerge, u"Merge", {0, 1, 2, 3}},
        {"break apart", &CQZ_MivoWorkspaceUI::OnPathBreakApart, u"Break apart", {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Page().ClearSelection();
        while (!Top().empty()) Page().DeleteObject(Top().back(), nullptr, nullptr);
        const std::vector<CQZ_MivoObject*> objects = Add(page());
        // Add selects all four objects, so the selection is rebuilt from the indexes of the case.
        Page().ClearSelection();
        for (int index : c.selected) Selection().Add(objects[index], false, false);
        const size_t before = Top().size();
        // The callback asks only that something is left on the page, since the exact results are
        // covered by the tests on simple shapes. The weight here lies on the single step and on
        // the description matching after the undo.
        RunAndUndo(c.command, c.undoName, [&] { EXPECT_NE(Top().size(), 0u); });
        EXPECT_EQ(Top().size(), before);
    }
}
