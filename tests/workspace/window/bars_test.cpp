// The quick bar, the status bar and their visibility: the children that move
// when a bar is hidden, the zoom field and preset list, the status texts,
// the tool tips, the wheel over the mat, and the size handling.
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/system/clipboard.h"
#include "editing/selection/selection_set.h"
#include "editing/selection/selection_set_factory.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/controls/tooltip_messages.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/child_windows.h"
#include "workspace_fixture.h"
#include "support/user_locale.h"
#include "tests/editing/selection/selection_test_support.h"
#include "tests/model/services/scoped_model_services.h"

using namespace platform;

namespace {

// The zeroed buffer makes an untitled window read as an empty string. GetWindowTextW counts the
// terminator in its 256, so a longer text comes back cut at 255 characters.
std::u16string WindowText(HWND window) {
    char16_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Looks the item up by its command id, not its position, so the order of the menu does not matter.
// Texts are cut at 127 characters.
std::u16string MenuText(HMENU menu, UINT id) {
    char16_t text[128] = {};
    GetMenuStringW(menu, id, text, 128, MF_BYCOMMAND);
    return text;
}

// The order counts: the bar test below records one rectangle per entry and reads the mat's by its
// index, 6. An entry added or moved before the mat needs that index changed too.
const int kLayoutItems[] = {
    res::IDC_WORKSPACE_TOOLS,         res::IDC_WORKSPACE_FOOTER,
    res::IDC_WORKSPACE_PROJECT_BAR,   res::IDC_WORKSPACE_PROP_SIDE_BAR,
    res::IDC_WORKSPACE_PROP_VIEW,     res::IDC_WORKSPACE_PROP_SPLIT_BAR,
    res::IDC_WORKSPACE_MAT,           res::IDC_WORKSPACE_VSCROLL,
    res::IDC_WORKSPACE_HSCROLL,       res::IDC_WORKSPACE_PAGE_BAR,
    res::IDC_WORKSPACE_MENU_BUTTON,
};

// Each bar is toggled twice. The first toggle must hand the bar's strip to its neighbours, the
// second must bring back the exact rectangles recorded at the start, so a layout that drifts by a
// pixel per toggle fails.
TEST_F(WorkspaceWindowTest, HidingABarMovesItsNeighboursAndATogglePairRestoresEveryRectangle) {
    RecordingWorkspace& w = Create();
    ASSERT_TRUE(w.quickBar && w.statusBar);
    struct Case {
        const char* name;
        void (CQZ_MivoWorkspaceDialog::*toggle)();
        HWND bar;
        UINT menuItem;
        // The menu item names what the next choice does, so while the bar is hidden it reads "Show
        // ...".
        const char16_t* hiddenText;
        const char16_t* shownText;
    };
    const Case cases[] = {
        {"toolbar", &CQZ_MivoWorkspaceDialog::ToggleToolbar, w.quickBar->GetHwnd(),
         res::ID_VIEW_HIDE_TOOLBAR, u"Show Toolbar", u"Hide Toolbar"},
        {"status bar", &CQZ_MivoWorkspaceDialog::ToggleStatusBar, w.statusBar->GetHwnd(),
         res::ID_VIEW_HIDE_STATUS_BAR, u"Show Status Bar", u"Hide Status Bar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IsWindowVisible(c.bar));
        // Recorded while the bar still shows, in the order of kLayoutItems, so that before[i]
        // belongs to kLayoutItems[i].
        std::vector<RECT> before;
        for (int id : kLayoutItems) before.push_back(ItemRect(id));
        const RECT bar = ChildRect(c.bar);
        const int height = bar.bottom - bar.top;
        // With a height of 0 the shifts checked below would hold even if nothing moved.
        ASSERT_GT(height, 0);

        (w.*c.toggle)();
        EXPECT_FALSE(IsWindowVisible(c.bar));
        EXPECT_EQ(MenuText(w.viewMenu.menu, c.menuItem), c.hiddenText);
        const RECT mat = ItemRect(res::IDC_WORKSPACE_MAT);
        // Index 6 is IDC_WORKSPACE_MAT in kLayoutItems.
        const RECT matBefore = before[6];
        if (c.bar == w.quickBar->GetHwnd()) {
            // The mat grows upwards into the bar's place; its bottom stays.
            EXPECT_EQ(mat.top, matBefore.top - height);
            EXPECT_EQ(mat.bottom, matBefore.bottom);
            // The tool palette moves up as well: its top takes the place where the hidden bar
            // began.
            EXPECT_EQ(ItemRect(res::IDC_WORKSPACE_TOOLS).top, bar.top);
        } else {
            // The mat and the tool palette reach down into the bar's place.
            EXPECT_EQ(mat.bottom, matBefore.bottom + height);
            EXPECT_EQ(mat.top, matBefore.top);
            // With the status bar gone nothing lies below the tool palette, so it must end exactly
            // at the foot of the client area.
            RECT client{};
            GetClientRect(w.GetHwnd(), &client);
            EXPECT_EQ(ItemRect(res::IDC_WORKSPACE_TOOLS).bottom, client.bottom);
        }

        (w.*c.toggle)();
        EXPECT_TRUE(IsWindowVisible(c.bar));
        EXPECT_EQ(MenuText(w.viewMenu.menu, c.menuItem), c.shownText);
        // All the listed children are compared, not just the mat and the palette, which also
        // catches one that moved on hiding and did not come back.
        for (std::size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(kLayoutItems[i]);
            EXPECT_TRUE(SameRect(ItemRect(kLayoutItems[i]), before[i]));
        }
        EXPECT_TRUE(SameRect(ChildRect(c.bar), bar));
    }
}

// The page bar takes its height from the mat's foot and pushes the horizontal scroll bar up by the
// same amount; hiding it gives both back.
TEST_F(WorkspaceWindowTest, PageBarStartsHiddenAndShowsOnlyWhenAsked) {
    RecordingWorkspace& w = Create();
    HWND pageBar = GetDlgItem(w.GetHwnd(), res::IDC_WORKSPACE_PAGE_BAR);
    ASSERT_NE(pageBar, nullptr);
    EXPECT_FALSE(IsWindowVisible(pageBar));
    // Taken while the page bar is hidden; both later hides must lead back to these rectangles.
    const RECT mat = ItemRect(res::IDC_WORKSPACE_MAT);
    const RECT hBar = ItemRect(res::IDC_WORKSPACE_HSCROLL);
    // Hiding a hidden page bar changes nothing.
    w.ShowPageBar(false);
    EXPECT_TRUE(SameRect(ItemRect(res::IDC_WORKSPACE_MAT), mat));
    w.ShowPageBar(true);
    EXPECT_TRUE(IsWindowVisible(pageBar));
    const RECT page = ChildRect(pageBar);
    const int height = page.bottom - page.top;
    // The mat gives up height at its bottom edge, while the scroll bar below it is moved as a
    // whole, hence bottom here and top in the next check.
    EXPECT_EQ(ItemRect(res::IDC_WORKSPACE_MAT).bottom, mat.bottom - height);
    EXPECT_EQ(ItemRect(res::IDC_WORKSPACE_HSCROLL).top, hBar.top - height);
    w.ShowPageBar(false);
    EXPECT_TRUE(SameRect(ItemRect(res::IDC_WORKSPACE_MAT), mat));
    EXPECT_TRUE(SameRect(ItemRect(res::IDC_WORKSPACE_HSCROLL), hBar));
}

// OnSize is first called directly with a width of 0, then reached through a real resize of the
// window.
TEST_F(WorkspaceWindowTest, SizeHandlingKeepsTheBarsAtTheEdgesAndIgnoresAZeroSize) {
    RecordingWorkspace& w = Create();
    RECT client{};
    GetClientRect(w.GetHwnd(), &client);
    const RECT status = ChildRect(w.statusBar->GetHwnd());
    const RECT mat = ItemRect(res::IDC_WORKSPACE_MAT);
    // Minimising: nothing moves.
    w.OnSize(0, client.bottom);
    // The window itself kept its size, so a layout done for the width of 0 would show here as a
    // changed mat.
    EXPECT_TRUE(SameRect(ItemRect(res::IDC_WORKSPACE_MAT), mat));

    RECT outer{};
    GetWindowRect(w.GetHwnd(), &outer);
    // Passing the window's own left and top keeps it in place; only the size changes, 100 wider
    // and 60 taller.
    MoveWindow(w.GetHwnd(), outer.left, outer.top, outer.right - outer.left + 100,
               outer.bottom - outer.top + 60, 1);
    headless::PumpMessages();
    RECT grown{};
    GetClientRect(w.GetHwnd(), &grown);
    // The frame must not take part of the growth: the checks below count on the client area being
    // exactly 100 wider.
    ASSERT_EQ(grown.right - client.right, 100);
    const RECT statusNow = ChildRect(w.statusBar->GetHwnd());
    EXPECT_EQ(statusNow.bottom, grown.bottom);
    EXPECT_EQ(statusNow.right - statusNow.left, status.right - status.left + 100);
    const RECT matNow = ItemRect(res::IDC_WORKSPACE_MAT);
    // The mat takes up the whole growth in both directions, as the bars around it keep their
    // thickness.
    EXPECT_EQ(matNow.right - matNow.left, mat.right - mat.left + 100);
    EXPECT_EQ(matNow.bottom - matNow.top, mat.bottom - mat.top + 60);
    // The section strip at the right edge, the properties view beside it.
    EXPECT_EQ(ItemRect(res::IDC_WORKSPACE_PROP_SIDE_BAR).right, grown.right);
    EXPECT_EQ(ItemRect(res::IDC_WORKSPACE_PROP_VIEW).right,
              ItemRect(res::IDC_WORKSPACE_PROP_SIDE_BAR).left);
}

TEST_F(WorkspaceWindowTest, QuickBarButtonsSendTheirCommandsAndEnableInGroups) {
    RecordingWorkspace& w = Create();
    CQZ_MivoQuickbarUI& bar = *w.quickBar;
    // The button's control id equals its command id. The test of the narrow bar relies on this
    // when it finds buttons with GetDlgItem by command.
    for (const QUICKBAR_BUTTON_INFO& info : kQuickbarButtons) {
        SCOPED_TRACE(info.commandId);
        HWND button = bar.GetButton(info.button)->window;
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(GetDlgCtrlID(button), static_cast<int>(info.commandId));
        EXPECT_NE(bar.GetButton(info.button)->normalIcon.icon, nullptr);
        // A disabled icon is loaded exactly for the buttons whose table entry names one; for an id
        // of 0 the icon stays null.
        EXPECT_EQ(bar.GetButton(info.button)->disabledIcon.icon != nullptr, info.disabledIconId != 0);
    }
    // These two buttons exist as objects but have no window, so code that goes over the buttons
    // has to expect a null handle.
    EXPECT_EQ(bar.GetExportButton()->window, nullptr);
    EXPECT_EQ(bar.GetLoadMatButton()->window, nullptr);

    // Drops what was recorded during creation, so that the command found below can only come from
    // the click.
    w.commands.clear();
    // Print opens the print dialog: cancelled here.
    headless::SetModalHandler([](HWND modal) { SendMessageW(modal, WM_COMMAND, IDCANCEL, 0); });
    // The modal handler must be in place before the click, because the dialog runs its own loop
    // and would otherwise wait for an answer.
    headless::Click(bar.GetPrintButton()->window, 5, 5);
    headless::PumpMessages();
    headless::SetModalHandler(nullptr);
    // 57607 is the command of the Print button. It is searched for rather than expected alone,
    // since other commands may be recorded along with it.
    EXPECT_NE(std::find(w.commands.begin(), w.commands.end(), 57607u), w.commands.end());

    // Disabling is by group: the buttons that act on an open project go grey, while New and Open
    // stay usable.
    bar.EnableButtons(false);
    for (CQZ_MivoQuickbarButton* off : {bar.GetSaveButton(), bar.GetPrintButton(), bar.GetCutButton(),
                                        bar.GetUndoButton(), bar.GetLibraryButton()})
        EXPECT_FALSE(IsWindowEnabled(off->window));
    for (CQZ_MivoQuickbarButton* on : {bar.GetNewButton(), bar.GetOpenButton()})
        EXPECT_TRUE(IsWindowEnabled(on->window));
    bar.EnableButtons(true);
    EXPECT_TRUE(IsWindowEnabled(bar.GetPrintButton()->window));
}

// Shown on the bar (the window itself is not shown in these tests).
bool OnTheBar(HWND child) {
    // Reads the child's own WS_VISIBLE bit, because IsWindowVisible also asks the parents and
    // would be false for every button here. A null handle counts as not shown.
    return child != nullptr && (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A bar narrower than its buttons keeps those that fit and shows More at
// its end for the rest, in their order; wide again, it shows every button
// and no More.
TEST_F(WorkspaceWindowTest, ANarrowQuickBarPutsTheButtonsThatDoNotFitUnderMore) {
    RecordingWorkspace& w = Create();
    CQZ_MivoQuickbarUI& bar = *w.quickBar;
    HWND more = GetDlgItem(bar.GetHwnd(), res::IDC_QUICKBAR_MORE);
    ASSERT_NE(more, nullptr);
    RECT client{};
    GetClientRect(bar.GetHwnd(), &client);
    const int height = client.bottom - client.top;
    // Resizes the bar's real window so that its own size handling lays the buttons out; the height
    // stays the same and only the width is tried.
    auto sizeTo = [&](int width) {
        MoveWindow(bar.GetHwnd(), 0, 0, width, height, true);
        headless::PumpMessages();
    };
    // 2000 is wide enough for every button. The places of Print and Library in this full layout
    // give the narrower widths tried below.
    sizeTo(2000);
    EXPECT_FALSE(OnTheBar(more));
    EXPECT_TRUE(bar.CommandsOffTheBar().empty());
    const RECT print = ChildRectIn(bar.GetHwnd(), bar.GetPrintButton()->window);
    const RECT library = ChildRectIn(bar.GetHwnd(), bar.GetLibraryButton()->window);

    // Room up to Library's end but not for More beside it: Library goes too.
    sizeTo(library.right + 4);
    EXPECT_TRUE(OnTheBar(more));
    const RECT moreRect = ChildRectIn(bar.GetHwnd(), more);
    // More has to fit inside the bar too, so its own width counts when deciding which buttons
    // stay.
    EXPECT_LE(moreRect.right, library.right + 4) << "More reaches past the bar";
    const std::vector<std::uint32_t> off = bar.CommandsOffTheBar();
    ASSERT_FALSE(off.empty());
    // Print is the last button of the full bar, and the list keeps the bar's order, so Print must
    // close it.
    EXPECT_EQ(off.back(), 57607u) << "Print is not the last under More";
    EXPECT_NE(std::find(off.begin(), off.end(), 32825u), off.end()) << "Library is not under More";
    // Checks both directions: a listed button is hidden, and its place reaches past More's left
    // edge. A button ending left of More could have stayed on the bar.
    for (std::uint32_t command : off) {
        SCOPED_TRACE(command);
        HWND button = GetDlgItem(bar.GetHwnd(), static_cast<int>(command));
        EXPECT_FALSE(OnTheBar(button));
        EXPECT_GE(ChildRectIn(bar.GetHwnd(), button).right, moreRect.left)
            << "a button that fits left of More is under it";
    }
    EXPECT_TRUE(OnTheBar(bar.GetNewButton()->window));

    // Print ends the row, so a width just past it holds every button and needs no room for More.
    sizeTo(print.right + 10);
    EXPECT_FALSE(OnTheBar(more));
    EXPECT_TRUE(bar.CommandsOffTheBar().empty());
    EXPECT_TRUE(OnTheBar(bar.GetPrintButton()->window));
}

TEST_F(WorkspaceWindowTest, ToolbarToolTipsComeFromTheTableAndOthersAreLeftAlone) {
    RecordingWorkspace& w = Create();
    struct Case {
        // Either a command id or, when byWindow is set, a window handle, in the two forms a tool
        // tip request can carry.
        UINT_PTR toolId;
        bool byWindow;
        const char16_t* expected;  // null: the text stays as it was
    };
    HWND print = w.quickBar->GetPrintButton()->window;
    const Case cases[] = {
        {57643, false, u"Undo"},
        {33287, false, u"Print-2-Cut"},
        {33309, false, u"drusk Store"},
        {57600, false, u"New Project"},
        {reinterpret_cast<UINT_PTR>(print), true, nullptr},  // 57607 is not in the table
        {12345, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toolId);
        NMTTDISPINFOW info;
        info.hdr.code = TTN_GETDISPINFOW;
        info.hdr.idFrom = c.toolId;
        // TTF_IDISHWND tells the handler to read idFrom as a window handle. Print's handle then
        // leads to 57607, which has no text in the table.
        info.uFlags = c.byWindow ? static_cast<UINT>(TTF_IDISHWND) : 0u;
        // The text a request starts with. Where the table has no entry, the handler must leave
        // lpszText showing exactly this.
        char16_t original[] = u"as set";
        info.lpszText = original;
        w.OnNotify(0, &info.hdr);
        EXPECT_EQ(std::u16string(info.lpszText), c.expected != nullptr ? c.expected : u"as set");
    }
}

TEST_F(WorkspaceWindowTest, ZoomFieldAsksForClampedZoomsAndIgnoresWhatIsNoPercentage) {
    RecordingWorkspace& w = Create();
    CQZ_MivoStatusBarUI& bar = *w.statusBar;
    struct Case {
        const char16_t* typed;
        // A zoom factor, not a percentage: 150 typed gives 1.5. Zero can stand for "nothing asked"
        // because the smallest zoom asked for is 0.1.
        double expected;  // 0: nothing asked
    };
    // Typed values are held to 10 to 10000 percent: 5 would be 0.05 and becomes 0.1, 50000 would
    // be 500 and becomes 100.0. A typed 0 is not raised to the minimum but ignored.
    const Case cases[] = {
        {u"0", 0}, {u"", 0}, {u"abc", 0}, {u"150", 1.5}, {u"5", 0.1}, {u"50000", 100.0},
        {u"10", 0.1}, {u"250", 2.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
        w.zooms.clear();
        double x = 0, y = 0;
        // The view's centre is read before the zoom is typed, as the request must carry this same
        // point to keep the middle of the view in place.
        w.GetMatView()->GetMatCenterDocPoint(x, y);
        SetWindowTextW(bar.zoomField.window, c.typed);
        // The bar reports the field's notification as handled even when the text is no usable
        // percentage and no zoom follows.
        EXPECT_TRUE(bar.OnControlNotify(0, reinterpret_cast<LPARAM>(bar.zoomField.window)));
        if (c.expected == 0) {
            EXPECT_TRUE(w.zooms.empty());
            continue;
        }
        // Setting the text and notifying the bar together must ask for one zoom, not one each.
        ASSERT_EQ(w.zooms.size(), 1u);
        EXPECT_DOUBLE_EQ(w.zooms[0].zoom, c.expected);
        EXPECT_DOUBLE_EQ(w.zooms[0].x, x);
        EXPECT_DOUBLE_EQ(w.zooms[0].y, y);
    }
    // A negative value cannot be typed in the field; set directly it changes nothing.
    w.zooms.clear();
    SetWindowTextW(bar.zoomField.window, u"-20");
    bar.OnControlNotify(0, reinterpret_cast<LPARAM>(bar.zoomField.window));
    EXPECT_TRUE(w.zooms.empty());
    // Other controls are not the bar's business.
    EXPECT_FALSE(bar.OnControlNotify(0, reinterpret_cast<LPARAM>(bar.zoomList.window)));
}

TEST_F(WorkspaceWindowTest, ZoomListPresetsAndStepsAskTheMainWindow) {
    RecordingWorkspace& w = Create();
    // An empty request still leaves a document open, which the steps below need: they set its
    // viewZoom as the starting point.
    w.OpenStartupFiles(STARTUP_OPEN_REQUEST{});
    ASSERT_NE(w.GetCurrentDocument(), nullptr);
    CQZ_MivoStatusBarUI& bar = *w.statusBar;
    ASSERT_EQ(bar.zoomList.GetCount(), 10);
    // Entries 1 to 9 are percentages. Entry 0 asks for a fit instead and is tried on its own after
    // the loop.
    for (int index = 1; index <= 9; ++index) {
        SCOPED_TRACE(index);
        CQZ_String text;
        bar.zoomList.SetCurSel(index);
        bar.zoomList.GetCurSel(&text);
        w.zooms.clear();
        bar.ApplyZoomPreset();
        ASSERT_EQ(w.zooms.size(), 1u);
        // The list's own text is the zoom the field then shows.
        EXPECT_EQ(FormatZoomPercent(w.zooms[0].zoom).view(), text.view());
        EXPECT_EQ(WindowText(bar.zoomField.window), std::u16string(text.view()));
    }
    w.zooms.clear();
    w.fits.clear();
    bar.zoomList.SetCurSel(0);
    bar.ApplyZoomPreset();
    // Fitting is a separate request to the main window, so no zoom may be recorded beside it.
    EXPECT_EQ(w.fits.size(), 1u);
    EXPECT_TRUE(w.zooms.empty());

    struct Step {
        double from;
        double direction;
        double expected;
    };
    // A step changes the zoom by 0.1 and stops at the limits: 0.15 down would be 0.05 and is held
    // at 0.1, 99.95 up would be 100.05 and is held at 100.0.
    for (const Step& s : {Step{0.15, -1, 0.1}, Step{99.95, 1, 100.0}, Step{1.0, 1, 1.1},
                          Step{1.0, -1, 0.9}}) {
        SCOPED_TRACE(s.from);
        w.GetCurrentDocument()->viewZoom = s.from;
        w.zooms.clear();
        bar.OnValueStep(0, s.direction);
        ASSERT_EQ(w.zooms.size(), 1u);
        // Compared with a tolerance because tenths have no exact binary form.
        EXPECT_NEAR(w.zooms[0].zoom, s.expected, 1e-9);
    }
}

TEST_F(WorkspaceWindowTest, StatusTextsAndZoomTextFormat) {
    // The texts as written in the "C" locale (a user's locale may write a
    // decimal comma).
    testing_support::UserLocale cLocale("C");
    RecordingWorkspace& w = Create();
    CQZ_MivoStatusBarUI& bar = *w.statusBar;
    // The format works as in printf, and its leading space is kept in the shown text.
    bar.SetStatusText(0, " %.2f, %.2f", 1.5, 2.25);
    EXPECT_EQ(WindowText(bar.statusTexts[0].window), u" 1.50, 2.25");
    bar.SetStatusText(1, "%s", "x");
    EXPECT_EQ(WindowText(bar.statusTexts[1].window), u"x");
    // Text 2 has no window and 3 is no text: nothing shows anywhere.
    bar.SetStatusText(2, "two");
    bar.SetStatusText(3, "three");
    EXPECT_EQ(WindowText(bar.statusTexts[0].window), u" 1.50, 2.25");
    EXPECT_EQ(WindowText(bar.statusTexts[1].window), u"x");
    // A text longer than the limit is cut at it.
    bar.SetStatusText(1, "%s", std::string(kStatusTextLimit + 50, 'a').c_str());
    // Measured in the bar's own buffer, as WindowText would itself cut a long text at 255
    // characters.
    EXPECT_EQ(bar.textBuffers[1].view().size(), static_cast<std::size_t>(kStatusTextLimit));

    struct Case {
        double zoom;
        const char16_t* text;
    };
    // The percentage is cut, not rounded: 0.755 is 75.5 percent and shows as 75%.
    for (const Case& c : {Case{0.755, u"75%"}, Case{1.0, u"100%"}, Case{1.5, u"150%"},
                          Case{0.1, u"10%"}, Case{100.0, u"10000%"}}) {
        SCOPED_TRACE(c.zoom);
        bar.SetZoomText(c.zoom);
        EXPECT_EQ(WindowText(bar.zoomField.window), c.text);
    }
}

TEST_F(WorkspaceWindowTest, WheelOverTheMatScrollsItByTenAndNotBelowZero) {
    RecordingWorkspace& w = Create();
    HWND mat = w.GetMatView()->GetHwnd();
    ASSERT_NE(mat, nullptr);
    // Gives screen coordinates, which is what a WM_MOUSEWHEEL message carries, unlike the other
    // mouse messages.
    auto centreOf = [](HWND window) {
        RECT r{};
        GetWindowRect(window, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    struct Case {
        const char* name;
        HWND over;
        std::int32_t from;
        short delta;
        std::int32_t expected;
    };
    HWND props = GetDlgItem(w.GetHwnd(), res::IDC_WORKSPACE_PROP_VIEW);
    // A delta of 120 is one notch up and moves the view by 10: 25 becomes 15, and 5 stops at 0
    // instead of -5. Over the properties view the mat keeps its 25.
    const Case cases[] = {
        {"notch up", mat, 25, 120, 15},
        {"notch up near the top", mat, 5, 120, 0},
        {"notch down", mat, 25, -120, 35},
        {"over the properties", props, 25, 120, 25},
    };
    // Room to scroll: the wheel moves the bars, within their range.
    w.SetScrollRanges(0, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so that no case depends on where the one before it ended.
        w.SetScrollPositions(0, c.from);
        const POINT at = centreOf(c.over);
        // The delta travels in the high word. The cast to WORD keeps the bits of a negative one:
        // -120 is sent as 65416 and read back as a signed short.
        DIALOG_MESSAGE message{w.GetHwnd(), WM_MOUSEWHEEL,
                               MAKEWPARAM(0, static_cast<WORD>(c.delta)),
                               MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y))};
        // False means the message is not swallowed, although the mat has been scrolled by then.
        EXPECT_FALSE(w.PreTranslateMessage(message));
        EXPECT_EQ(w.GetMatView()->scrollY, c.expected);
    }
}

// One notch of the wheel over the mat, as the display delivers it (to the
// mat, which hands a plain wheel on to the main window): one scroll step, or
// with Alt one zoom step.
TEST_F(WorkspaceWindowTest, OneWheelNotchOverTheMatIsOneStep) {
    RecordingWorkspace& w = Create();
    HWND mat = w.GetMatView()->GetHwnd();
    ASSERT_NE(mat, nullptr);
    RECT r{};
    GetWindowRect(mat, &r);
    const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    struct Case {
        const char* name;
        UINT key;  // held during the notch; 0 none
        short delta;
        std::int32_t expectedScroll;  // without a zoom
        int zoom;                     // the zoom step's direction; 0 none
    };
    // The scroll cases start at 25, so one step gives 15 or 35. A notch handled by both the mat
    // and the main window would show as 5 or 45.
    const Case cases[] = {
        {"up", 0, 120, 15, 0},
        {"down", 0, -120, 35, 0},
        {"up with Alt", VK_MENU, 120, 0, 1},
        {"down with Alt", VK_MENU, -120, 0, -1},
    };
    // Alt pressed and released alone opens the menu bar: Escape closes it.
    headless::SetModalHandler([](HWND) { headless::PressKey(VK_ESCAPE); });
    // Without a range the bars could not leave 0 and the scroll cases would have nowhere to go.
    w.SetScrollRanges(0, 1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.SetScrollPositions(0, 25);
        headless::MouseMove(centre);
        if (c.key != 0) headless::KeyDown(c.key);
        // The mouse move and the key are dealt with before the list is cleared, so only the notch
        // itself is counted.
        headless::PumpMessages();
        w.zooms.clear();
        headless::MouseWheel(c.delta, centre);
        headless::PumpMessages();
        // Without a document each zoom step starts from 1; a zoom places
        // the view anew, so the scroll counts only without one.
        ASSERT_EQ(w.zooms.size(), c.zoom != 0 ? 1u : 0u);
        if (c.zoom != 0) {
            // Only the direction is checked: a zoom of 1.1 with direction 1 and one of 0.9 with
            // direction -1 both give a positive product.
            EXPECT_GT((w.zooms[0].zoom - 1.0) * c.zoom, 0.0);
        } else {
            EXPECT_EQ(w.GetMatView()->scrollY, c.expectedScroll);
        }
        // Alt is released and the messages pumped before the next case, which would otherwise
        // start with the key still held.
        if (c.key != 0) headless::KeyUp(c.key);
        headless::PumpMessages();
    }
}

TEST_F(WorkspaceWindowTest, ClipboardWithTextEnablesPasteAndAnEmptyOneDisablesNothing) {
    RecordingWorkspace& w = Create();
    CQZ_Clipboard clipboard;
    struct Case {
        const char* name;
        const char16_t* text;  // null: the clipboard emptied
        std::size_t enables;   // calls after the update
    };
    const Case cases[] = {{"text copied", u"some text", 1}, {"emptied", nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text != nullptr) {
            ASSERT_TRUE(clipboard.SetTextW(c.text, w.GetHwnd()));
        } else {
            ASSERT_TRUE(clipboard.Clear());
        }
        // Cleared after the clipboard was changed, so that only the update message sent by hand
        // below is counted.
        w.pasteEnables.clear();
        DIALOG_MESSAGE message{w.GetHwnd(), WM_CLIPBOARDUPDATE, 0, 0};
        EXPECT_FALSE(w.PreTranslateMessage(message));
        // An emptied clipboard must lead to no call at all, not to a call with false.
        ASSERT_EQ(w.pasteEnables.size(), c.enables);
        if (c.enables != 0) {
            EXPECT_TRUE(w.pasteEnables[0]);
        }
    }
    // Owner-drawn menu items all measure 300 by 20.
    MEASUREITEMSTRUCT item;
    // CtlType marks the request as one for a menu item; the handler writes the size back through
    // the pointer in lParam.
    item.CtlType = ODT_MENU;
    DIALOG_MESSAGE measure{w.GetHwnd(), WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&item)};
    EXPECT_FALSE(w.PreTranslateMessage(measure));
    EXPECT_EQ(item.itemWidth, 300u);
    EXPECT_EQ(item.itemHeight, 20u);
}

// Edit > Paste, its two siblings and the quick bar's Paste follow the copy
// buffer: a Copy of nothing greys them, a Copy of an object enables them,
// and without a page nothing enables them.
TEST_F(WorkspaceWindowTest, PasteItemsFollowWhatACopyLeavesToPaste) {
    // Declared before the object that installs it, so the factory is still alive when that one is
    // destroyed at the end of the test.
    SELECTION_SET_FACTORY selections;
    ScopedModelServices installed{&MODEL_SERVICES::selectionSetFactory, &selections};
    CQZ_Clipboard clipboard;
    ASSERT_TRUE(clipboard.Clear());
    RecordingWorkspace& w = Create();
    // Gives one digit per item, the three menu items first and the quick bar's Paste last, with 1
    // for enabled. A mismatch then shows which of the four is out of step.
    auto pasteState = [&](const char* when) {
        SCOPED_TRACE(when);
        std::string state;
        for (UINT item : {57637u, 32946u, 32983u}) {
            const UINT flags = GetMenuState(w.editMenu.menu, item, MF_BYCOMMAND);
            // A missing item yields -1, which has the grey bit set too. Without this check it
            // would pass for a greyed item.
            EXPECT_NE(flags, UINT(-1)) << item;
            state += (flags & MF_GRAYED) != 0 ? '0' : '1';
        }
        state += IsWindowEnabled(w.quickBar->GetPasteButton()->window) ? '1' : '0';
        return state;
    };
    // Calls the command handler directly and then pumps, so that updates the command leaves in the
    // queue have reached the items before they are read.
    auto command = [&](std::uint32_t id) {
        DIALOG_MESSAGE message{w.GetHwnd(), WM_COMMAND, id, 0};
        w.OnCommand(id, message);
        headless::PumpMessages();
    };
    // No document: a clipboard with text still leaves them greyed.
    w.EnablePasteItems(false);
    ASSERT_TRUE(clipboard.SetTextW(u"text", w.GetHwnd()));
    DIALOG_MESSAGE update{w.GetHwnd(), WM_CLIPBOARDUPDATE, 0, 0};
    w.PreTranslateMessage(update);
    EXPECT_EQ(pasteState("no document"), "0000");
    // The text must go before the copies are tried, or it could enable Paste by itself and hide
    // what a copy of nothing does.
    ASSERT_TRUE(clipboard.Clear());

    PROJECT_DOCUMENT* document = OpenDocument(12000, 12000, 0);
    ASSERT_NE(document, nullptr);
    ASSERT_NE(document->currentPage, nullptr);
    command(57634);  // Copy with nothing selected
    EXPECT_EQ(pasteState("empty copy"), "0000");
    CQZ_MivoObject* rect = selection_test::Rect(1, 1, 2, 2);
    ASSERT_TRUE(document->currentPage->AddObject(rect, ADD_OBJECT_NONE, nullptr));
    SELECTION_SET* selection = GetPageSelection(document->currentPage);
    ASSERT_NE(selection, nullptr);
    // Adding the object to the page does not select it here, and Copy takes what is selected.
    selection->Add(rect, false, false);
    command(57634);
    EXPECT_EQ(pasteState("copy of a rectangle"), "1111");
    // The rectangle stays on the page and only the selection is emptied. This time the items start
    // out enabled, so the copy has to grey them rather than just leave them grey.
    selection->Clear();
    command(57634);
    EXPECT_EQ(pasteState("empty copy again"), "0000");
}

}  // namespace
