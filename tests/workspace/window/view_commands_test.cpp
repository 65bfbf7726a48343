// The View menu's snapping switches, guideline commands and zoom commands of
// the main window.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/prefs/preferences.h"
#include "model/document/guideline_list.h"
#include "platform/winsys/menu.h"
#include "tests/editing/selection/selection_test_support.h"
#include "tests/workspace/window/recording_workspace.h"

using namespace workspace_test;
using selection_test::Rect;

namespace {

// The window's own forms of the commands, not the recorder's.
void ZoomIn(CQZ_MivoWorkspaceUI& w) {
    // The qualified name switches off virtual dispatch, so the window's real zoom step runs even
    // where the recording window overrides the command. As free functions these calls also fit the
    // plain function pointers of the zoom table below.
    w.CQZ_MivoWorkspaceUI::ZoomIn();
}
void ZoomOut(CQZ_MivoWorkspaceUI& w) {
    w.CQZ_MivoWorkspaceUI::ZoomOut();
}
void ZoomActualSize(CQZ_MivoWorkspaceUI& w) {
    w.CQZ_MivoWorkspaceUI::ZoomActualSize();
}

class ViewCommandsTest : public WorkspaceTest {
protected:
    // Asked anew at each use, because a test may call NewDocument several times and a pointer kept
    // from before would name the earlier document.
    PROJECT_DOCUMENT* Document() { return window->GetCurrentDocument(); }
    // Looks the item up by command id, not by position, and reduces the state bits to the one
    // check bit, so that the result can be compared directly with a bool preference.
    bool Checked(std::uint32_t item) {
        return (platform::GetMenuState(window->snapMenu.menu, item, platform::MF_BYCOMMAND) &
                platform::MF_CHECKED) != 0;
    }
};

TEST_F(ViewCommandsTest, SnapSwitchesInvertTheirPreferenceAndCheckMark) {
    ASSERT_NE(window->snapMenu.menu, nullptr);
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    struct CASE {
        std::uint32_t item;
        // A pointer to member lets one loop read whichever switch the row names from the global
        // preferences.
        bool CQZ_Preferences::*preference;
        void (*toggle)(CQZ_MivoWorkspaceUI&);
    } cases[] = {
        {33454, &CQZ_Preferences::snap_objc,
         [](CQZ_MivoWorkspaceUI& w) { w.CQZ_MivoWorkspaceUI::SnapToObjectCenter(); }},
        {33455, &CQZ_Preferences::snap_objl,
         [](CQZ_MivoWorkspaceUI& w) { w.CQZ_MivoWorkspaceUI::SnapToSubLayers(); }},
        {33601, &CQZ_Preferences::snap_guide,
         [](CQZ_MivoWorkspaceUI& w) { w.CQZ_MivoWorkspaceUI::SnapToGuidelines(); }},
    };
    // Each row toggles twice. The first call must invert whatever value was found, and the second
    // puts it back, so the global preferences end as they began. The check mark is compared with
    // the expected value each time, so a mark that merely flips out of step with its preference
    // fails.
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.item);
        const bool before = prefs.*c.preference;
        c.toggle(*window);
        EXPECT_EQ(prefs.*c.preference, !before);
        EXPECT_EQ(Checked(c.item), !before);
        c.toggle(*window);
        EXPECT_EQ(prefs.*c.preference, before);
        EXPECT_EQ(Checked(c.item), before);
    }
    // One look after all six toggles: none of them asked for a redraw, unlike the display switches
    // of the next test.
    EXPECT_EQ(window->Take(), "");
}

TEST_F(ViewCommandsTest, DocumentDisplaySwitchesInvertTheirPreferenceAndRedrawInFull) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    struct CASE {
        const char* name;
        bool CQZ_Preferences::*preference;  // null: nothing switched
        void (*run)(CQZ_MivoWorkspaceUI&);
    } cases[] = {
        {"reg marks", &CQZ_Preferences::doc_show_reg_marks,
         [](CQZ_MivoWorkspaceUI& w) { w.ToggleShowRegMarks(); }},
        {"print margins", &CQZ_Preferences::doc_show_print_margins,
         [](CQZ_MivoWorkspaceUI& w) { w.ToggleShowPrintMargins(); }},
        {"full redraw", nullptr, [](CQZ_MivoWorkspaceUI& w) { w.RedrawMatFull(); }},
        {"mat background", nullptr, [](CQZ_MivoWorkspaceUI& w) { w.OnMatBackgroundChanged(); }},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Both values are read anew for each row, since the rows don't restore what they switch:
        // the marks inverted by the first row stay inverted for the other three.
        const bool regMarks = prefs.doc_show_reg_marks, margins = prefs.doc_show_print_margins;
        c.run(*window);
        EXPECT_EQ(window->Take(), "RedrawMat(1)");
        // A row with a null preference matches neither comparison, so both values are expected
        // unchanged; a row that names one switch also proves that the other was left alone.
        EXPECT_EQ(prefs.doc_show_reg_marks,
                  c.preference == &CQZ_Preferences::doc_show_reg_marks ? !regMarks : regMarks);
        EXPECT_EQ(prefs.doc_show_print_margins,
                  c.preference == &CQZ_Preferences::doc_show_print_margins ? !margins : margins);
    }
}

TEST_F(ViewCommandsTest, RotateContentAnswerSetsTheOrientationAndTurnsTheContentOnYes) {
    struct CASE {
        const char* name;
        int answer;
        std::int32_t orientation;  // afterwards
        bool turned;
    } cases[] = {
        {"Cancel", platform::IDCANCEL, MAT_VERTICAL, false},
        {"No", platform::IDNO, MAT_HORIZONTAL, false},
        {"Yes", platform::IDYES, MAT_HORIZONTAL, true},
    };
    window->OnRotateContentAnswer(platform::IDYES, MAT_HORIZONTAL);  // no document: nothing
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The corners (1,1) and (3,2) make a shape 2 wide and 1 tall. A quarter turn makes it 1 by
        // 2, so "wide < tall" tells whether the content was turned; a square could not show it.
        CQZ_MivoObject* shape = Rect(1, 1, 3, 2);
        SELECTION_SET* selection = NewDocument(1, {shape}, {shape});
        // Every row starts vertical in a new document, so a horizontal result can only come from
        // the answer. "No" still changes the orientation and leaves just the content as it was.
        Document()->orientation = MAT_VERTICAL;
        window->OnRotateContentAnswer(c.answer, MAT_HORIZONTAL);
        EXPECT_EQ(Document()->orientation, c.orientation);
        BOX_2D box{};
        selection->GetBounds(box, SELECTION_BOUNDS_ALL);
        const double wide = box.x1 - box.x0, tall = box.y1 - box.y0;
        EXPECT_EQ(wide < tall, c.turned) << wide << " by " << tall;
    }
}

TEST_F(ViewCommandsTest, GuidelineCommandsWorkOnTheCurrentPageAndRedraw) {
    // Without a document nothing happens.
    window->CQZ_MivoWorkspaceUI::LockGuidelines(true);
    window->CQZ_MivoWorkspaceUI::ClearGuidelines();
    window->CQZ_MivoWorkspaceUI::ShowGuidelines(false);
    EXPECT_EQ(window->Take(), "");

    NewDocument(1, {}, {});
    // This reference is used until the end of the test, so it relies on the commands changing the
    // page's list in place. Two guidelines in each direction catch a command that handles only the
    // first one.
    GUIDELINE_LIST& guidelines = *Document()->currentPage->guidelines;
    for (int i = 0; i < 2; ++i) {
        guidelines.horizontal.push_back(std::make_unique<CQZ_MivoGuideline>());
        guidelines.vertical.push_back(std::make_unique<CQZ_MivoGuideline>());
    }
    // Locking comes first, so that the second pass starts from locked guidelines and unlocking is
    // a real change.
    for (bool lock : {true, false}) {
        SCOPED_TRACE(lock);
        window->CQZ_MivoWorkspaceUI::LockGuidelines(lock);
        for (auto& g : guidelines.horizontal) EXPECT_EQ(g->locked, lock);
        for (auto& g : guidelines.vertical) EXPECT_EQ(g->locked, lock);
        EXPECT_EQ(window->Take(), "RedrawMat(0)");
    }
    // Hiding comes first, so the shared preference is left switched on at the end. The preference
    // and the separate setting must agree after each call.
    for (bool show : {false, true}) {
        SCOPED_TRACE(show);
        window->CQZ_MivoWorkspaceUI::ShowGuidelines(show);
        EXPECT_EQ(CQZ_Preferences::Global().show_guidelines, show);
        EXPECT_EQ(GetShowGuidesSetting(), show);
        EXPECT_EQ(window->Take(), "RedrawMat(0)");
    }
    // Clearing twice: the second time only redraws.
    for (int i = 0; i < 2; ++i) {
        window->CQZ_MivoWorkspaceUI::ClearGuidelines();
        EXPECT_TRUE(guidelines.horizontal.empty());
        EXPECT_TRUE(guidelines.vertical.empty());
        EXPECT_EQ(window->Take(), "RedrawMat(0)");
    }
}

// A step adds or subtracts 0.1: 1.0 becomes 1.1 or 0.9. A step up past the limit is refused, not
// clamped, so 99.95 stays 99.95 and doesn't become 100. A step down stops at 0.1: from 0.15 it
// would reach 0.05, but the result is 0.1.
TEST_F(ViewCommandsTest, ZoomStepsStayWithinTheLimits) {
    NewDocument(1, {}, {});
    struct CASE {
        double from;
        void (*command)(CQZ_MivoWorkspaceUI&);
        double to;
    } cases[] = {
        {1.0, ZoomIn, 1.1},  {99.95, ZoomIn, 99.95},  // 100.05 is refused
        {1.0, ZoomOut, 0.9}, {0.15, ZoomOut, 0.1},
        {0.1, ZoomOut, 0.1}, {3.0, ZoomActualSize, 1.0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.from);
        // Written straight into the document, so a row can start from any zoom without going
        // through a zoom request.
        Document()->viewZoom = c.from;
        c.command(*window);
        // The tolerance is needed because 0.1 has no exact binary form, so 0.15 - 0.1 and the like
        // miss the decimal value slightly.
        EXPECT_NEAR(Document()->viewZoom, c.to, 1e-12);
    }
}

TEST_F(ViewCommandsTest, ZoomToSelectionFitsTheMatWhenTheSelectionHasNoArea) {
    // No document: nothing at all.
    window->CQZ_MivoWorkspaceUI::ZoomToSelection();
    EXPECT_EQ(window->Take(), "");

    // 96 wide and 0 tall: something is selected, but it covers no area, so the command falls back
    // to fitting the mat.
    CQZ_MivoObject* line = Rect(0, 48, 96, 48);
    NewDocument(1, {line}, {line});
    window->CQZ_MivoWorkspaceUI::ZoomToSelection();
    EXPECT_EQ(window->Take(), "FitToWindow(0)");

    // Both sides are 96, so there is an area to fit and the empty record below shows that the
    // fallback was not taken.
    CQZ_MivoObject* square = Rect(96, 96, 192, 192);
    NewDocument(1, {square}, {square});
    Document()->viewZoom = 1.0;
    window->CQZ_MivoWorkspaceUI::ZoomToSelection();
    EXPECT_EQ(window->Take(), "");
    // The document keeps the zoom the view took, as the zoom box shows it.
    EXPECT_NE(Document()->viewZoom, 1.0);
    EXPECT_NEAR(Document()->viewZoom, window->GetMatView()->zoom, 1e-9);
}

}  // namespace
