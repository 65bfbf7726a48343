// The main window's cut preview: the floating windows it hides and shows
// again, the panels it disables, the Preview Options window and its place,
// the cut paths it processes, and the preview display flags.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cutter/jobs/material_groups.h"
#include "cutter/paths/cut_path_processor.h"
#include "platform/winsys/monitors.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/window/preview_mode.h"
#include "tests/workspace/window/page_view_fixture.h"

using namespace platform;
using namespace page_view_test;

namespace {

// Fixture for tests that drive the main window's preview directly. The window holds only plain
// pointers to the four dialogs in floats_, so the fixture owns them and must clear those pointers
// again.
class PreviewModeTest : public PageViewTest {
protected:
    // floats_ is destroyed with the fixture, after TearDown. Clearing the pointers before the base
    // class runs its own teardown keeps it from meeting dialogs that belong to this fixture.
    void TearDown() override {
        // The stand-in windows go before the main window forgets them.
        window->libraryWindow = nullptr;
        // The loop variable is a reference to the pointer, so the assignment clears the array slot
        // itself and not a copy.
        for (CQZ_Dialog*& floating : window->floatingWindows) floating = nullptr;
        PageViewTest::TearDown();
    }

    // The library window and the store and download manager windows, made
    // from the floating template; `visible` says which are shown.
    void MakeFloatingWindows(const std::array<bool, 4>& visible) {
        // Index 0 is the library, 1 the store, 2 and 3 the download managers; FloatingVisible
        // reports in the same order. A failed ASSERT here leaves only this helper, not the calling
        // test.
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(floats_[i].CreateModeless(MAKEINTRESOURCEW(858), nullptr, 0));
            ShowWindow(floats_[i].GetHwnd(), visible[i] ? SW_SHOW : SW_HIDE);
        }
        window->libraryWindow = &floats_[0];
        // Starts at 1 because the library has a pointer of its own; slot 0 of floatingWindows is
        // left untouched.
        for (int i = 1; i < 4; ++i) window->floatingWindows[i] = &floats_[i];
    }
    std::array<bool, 4> FloatingVisible() {
        std::array<bool, 4> shown{};
        for (int i = 0; i < 4; ++i) shown[i] = IsWindowVisible(floats_[i].GetHwnd()) != 0;
        return shown;
    }
    // Whether each panel the preview disables is enabled.
    std::vector<bool> PanelsEnabled() {
        // Four child controls are looked up by id and the quick bar is added last, which is why
        // the tests compare with a vector of five. The quick bar is dereferenced unchecked, so it
        // must exist.
        std::vector<bool> enabled;
        for (int id : {res::IDC_WORKSPACE_FOOTER, res::IDC_WORKSPACE_PROP_VIEW,
                       res::IDC_WORKSPACE_PROP_SIDE_BAR, res::IDC_WORKSPACE_TOOLS})
            enabled.push_back(IsWindowEnabled(GetDlgItem(window->GetHwnd(), id)) != 0);
        enabled.push_back(IsWindowEnabled(window->quickBar->GetHwnd()) != 0);
        return enabled;
    }
    // Gives null when no preview is open. Tests that look at the window after the preview has
    // ended must take the handle beforehand, since the pointer is cleared by then.
    HWND OptionsWindow() {
        return window->previewOptionsWindow ? window->previewOptionsWindow->GetHwnd() : nullptr;
    }

    CQZ_Dialog floats_[4];
};

TEST_F(PreviewModeTest, PreviewHidesTheVisibleFloatingWindowsAndItsEndShowsThemAgain) {
    NewDocument({u"A"}, 2);
    // Library, store (which stays as it is), first and second download manager.
    MakeFloatingWindows({true, true, false, true});
    // With this flag at 1 the store is expected to stay visible during the preview, although its
    // bit is still recorded in previewHiddenFlags.
    floats_[1].stateFlag = 1;
    ASSERT_TRUE(window->quickBar);
    EXPECT_EQ(PanelsEnabled(), std::vector<bool>(5, true));

    window->ShowPreview(false);
    // The first download manager was hidden already, so it adds no bit, and leaving the preview
    // must not show it.
    EXPECT_EQ(window->previewHiddenFlags,
              PREVIEW_HID_LIBRARY | PREVIEW_HID_STORE | PREVIEW_HID_DOWNLOADS2);
    EXPECT_EQ(FloatingVisible(), (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(PanelsEnabled(), std::vector<bool>(5, false));
    HWND options = OptionsWindow();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(IsWindowVisible(options));
    EXPECT_TRUE(window->matView.previewMode);
    EXPECT_EQ(window->matView.previewObjects.size(), 2u);
    // Drops what entering the preview recorded, so that Take() below reports only the calls made
    // by leaving it.
    window->calls.clear();

    window->LeavePreviewMode(false);
    EXPECT_EQ(FloatingVisible(), (std::array<bool, 4>{true, true, false, true}));
    EXPECT_EQ(PanelsEnabled(), std::vector<bool>(5, true));
    EXPECT_EQ(window->previewOptionsWindow, nullptr);
    // Leaving only hides the window at first. The handle is kept to show that the next ShowPreview
    // destroys it, after which one dialog is alive: the new one.
    EXPECT_FALSE(IsWindowVisible(options));
    EXPECT_FALSE(window->matView.previewMode);
    EXPECT_TRUE(window->matView.previewObjects.empty());
    EXPECT_TRUE(window->previewObjects->inputObjects.empty());
    EXPECT_EQ(window->Take(), "sections");
    // The ended window goes with the next preview.
    window->ShowPreview(false);
    EXPECT_FALSE(IsWindow(options));
    EXPECT_EQ(dialogs->alive, 1);
}

TEST_F(PreviewModeTest, DoneOfTheOptionsWindowEndsThePreview) {
    NewDocument({u"A"}, 1);
    MakeFloatingWindows({true, false, false, true});
    window->ShowPreview(false);
    HWND options = OptionsWindow();
    ASSERT_NE(options, nullptr);
    // SendMessageW returns only after the click has been handled, so the results can be checked at
    // once without pumping messages.
    SendMessageW(GetDlgItem(options, IDOK), BM_CLICK, 0, 0);
    EXPECT_EQ(window->previewOptionsWindow, nullptr);
    EXPECT_FALSE(window->matView.previewMode);
    EXPECT_EQ(FloatingVisible(), (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(PanelsEnabled(), std::vector<bool>(5, true));
}

TEST_F(PreviewModeTest, ASecondPreviewReplacesTheWindowAndForgetsWhatTheFirstHid) {
    NewDocument({u"A"}, 1);
    MakeFloatingWindows({true, false, false, false});
    window->ShowPreview(false);
    HWND first = OptionsWindow();
    ASSERT_NE(first, nullptr);
    // The first preview is still running, so the library is hidden already. The second finds
    // nothing visible to hide and overwrites the flags with 0, which is why leaving does not bring
    // the library back.
    window->ShowPreview(true);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_NE(OptionsWindow(), nullptr);
    EXPECT_EQ(dialogs->alive, 1);
    EXPECT_EQ(window->previewHiddenFlags, 0);
    EXPECT_EQ(window->matView.previewFlags, MAT_PREVIEW_NODES);
    window->LeavePreviewMode(false);
    EXPECT_FALSE(IsWindowVisible(floats_[0].GetHwnd()));
}

TEST_F(PreviewModeTest, AToolChosenDuringThePreviewEndsItWithTheWindowDestroyedFirst) {
    NewDocument({u"A"}, 1);
    MakeFloatingWindows({true, false, false, false});
    window->ShowPreview(false);
    HWND options = OptionsWindow();
    ASSERT_NE(options, nullptr);
    window->matView.SetTool(0, true);
    // Unlike LeavePreviewMode(false), which leaves a hidden window behind, this path destroys it
    // at once, while the floating windows and panels still come back.
    EXPECT_FALSE(IsWindow(options));
    EXPECT_EQ(window->previewOptionsWindow, nullptr);
    EXPECT_FALSE(window->matView.previewMode);
    EXPECT_TRUE(IsWindowVisible(floats_[0].GetHwnd()));
    EXPECT_EQ(PanelsEnabled(), std::vector<bool>(5, true));
}

TEST_F(PreviewModeTest, TheOptionsWindowGoesToItsStoredPlaceOnTheWorkArea) {
    NewDocument({u"A"});
    MONITORINFO monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const int width = monitor.rcWork.right - monitor.rcWork.left;
    const int height = monitor.rcWork.bottom - monitor.rcWork.top;
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // Where the template puts it.
    prefs.preview_window_x = prefs.preview_window_y = -1;
    window->ShowPreview(false);
    RECT r{};
    ASSERT_TRUE(GetWindowRect(OptionsWindow(), &r));
    const POINT unplaced{r.left, r.top};
    // If the template's own place were 30, 40, the stored-place case below could not be told from
    // the unplaced ones.
    ASSERT_FALSE(unplaced.x == 30 && unplaced.y == 40);
    window->LeavePreviewMode(false);
    // A -1 in either coordinate means no stored place, so both are ignored. Otherwise each axis is
    // corrected alone: -20, 40 gives 0, 40, and an x of width + 10 goes back to 0, not to the
    // right edge, with y still 40.
    struct CASE {
        int x, y;
        POINT expected;
    } cases[] = {
        {-1, -1, unplaced},        {30, -1, unplaced},         {-1, 40, unplaced},
        {30, 40, {30, 40}},        {-20, 40, {0, 40}},         {30, -5, {30, 0}},
        {width + 10, 40, {0, 40}}, {30, height + 10, {30, 0}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        // The place is read when the preview opens, so it is set before ShowPreview, and anew for
        // each case so that none depends on the one before.
        prefs.preview_window_x = c.x;
        prefs.preview_window_y = c.y;
        window->ShowPreview(false);
        ASSERT_TRUE(GetWindowRect(OptionsWindow(), &r));
        EXPECT_EQ(r.left, c.expected.x);
        EXPECT_EQ(r.top, c.expected.y);
        window->LeavePreviewMode(false);
    }
}

TEST_F(PreviewModeTest, ThePreviewProcessesTheCutAreaInTheOrderOfTheMatsOrientation) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.auto_simplify = true;
    // The preference counts in hundredths: 25 reaches the processor as 0.25.
    prefs.auto_simplify_thresh = 25;
    // Both cases use the same cut area, left 1, right 11, top 2, bottom 8. Landscape takes x from
    // left and right; portrait swaps the axes, so x runs 2 to 8 and y 1 to 11.
    struct CASE {
        const char* name;
        std::int32_t orientation;
        double x0, x1, y0, y1;
    } cases[] = {
        {"landscape", MAT_HORIZONTAL, 1, 11, 2, 8},
        {"portrait", MAT_VERTICAL, 2, 8, 1, 11},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT* document = NewDocument({u"A"}, 3);
        document->orientation = c.orientation;
        document->cutAreaLeft = 1;
        document->cutAreaRight = 11;
        document->cutAreaTop = 2;
        document->cutAreaBottom = 8;
        window->ShowPreview(false);
        // Must be read before LeavePreviewMode, which empties the processor's input objects.
        const CUT_PATH_PROCESSOR& processed = *window->previewObjects;
        EXPECT_EQ(processed.x0, c.x0);
        EXPECT_EQ(processed.x1, c.x1);
        EXPECT_EQ(processed.y0, c.y0);
        EXPECT_EQ(processed.y1, c.y1);
        EXPECT_DOUBLE_EQ(processed.simplifyThreshold, 0.25);
        EXPECT_EQ(processed.simplify, 1);
        EXPECT_EQ(processed.inputObjects.size(), 3u);
        EXPECT_EQ(window->matView.previewObjects, processed.results);
        EXPECT_TRUE(window->matView.previewCutObjects.empty());
        window->LeavePreviewMode(false);
    }
}

TEST_F(PreviewModeTest, APreviewWithoutADocumentShowsAnEmptyMat) {
    // No NewDocument call comes first, so entering and leaving both have to cope without a
    // document. The argument true still yields the nodes flag.
    window->ShowPreview(true);
    EXPECT_TRUE(window->matView.previewMode);
    EXPECT_TRUE(window->matView.previewObjects.empty());
    EXPECT_EQ(window->matView.previewFlags, MAT_PREVIEW_NODES);
    window->LeavePreviewMode(false);
    EXPECT_FALSE(window->matView.previewMode);
}

TEST_F(PreviewModeTest, DisplayFlagsFollowThePreferencesAndNeedACutterForMarks) {
    // The expectations for bit 1 hold only without a primary cutter, so the test stops here if
    // there is one.
    ASSERT_EQ(FindPrimaryMivoCutter(), nullptr);
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // The order matters: the switch at index i must match bit 1 << i, from nodes at 1 and
    // registration marks at 2 up to print margins at 64.
    bool CQZ_Preferences::*const switches[] = {
        &CQZ_Preferences::show_preview_nodes,         &CQZ_Preferences::show_preview_reg_marks,
        &CQZ_Preferences::show_preview_cut,           &CQZ_Preferences::show_preview_draw,
        &CQZ_Preferences::show_preview_score,         &CQZ_Preferences::show_preview_print,
        &CQZ_Preferences::show_preview_print_margins,
    };
    for (bool CQZ_Preferences::*s : switches) prefs.*s = false;
    EXPECT_EQ(GetPreviewDisplayFlags(), 0);
    for (int bit = 0; bit < 7; ++bit) {
        SCOPED_TRACE(bit);
        prefs.*switches[bit] = true;
        // Without a primary cutter there are no marks to show.
        EXPECT_EQ(GetPreviewDisplayFlags(), bit == 1 ? 0 : 1 << bit);
        // Switched off again so that each pass tests one preference alone.
        prefs.*switches[bit] = false;
    }
    for (bool CQZ_Preferences::*s : switches) prefs.*s = true;
    // All seven bits make 0x7F; without a cutter the marks' bit, 2, is missing, which leaves 0x7D.
    EXPECT_EQ(GetPreviewDisplayFlags(), 0x7D);
}

}  // namespace
