/*
 * Runs drop-down list combo boxes in a host window without a real display and checks their rows,
 * selection, sizes, owner drawing and open list. Input is injected and then pumped, after which
 * the tests ask the combo for its state and the host for the messages it received, whose order is
 * part of what is checked. The open list is a separate window that goes away when it closes, so a
 * test has to open the combo before it can look that window up. Points are converted between
 * screen, list and captured picture, because input goes by screen position and pixels by picture
 * position.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "list_host.h"
#include "platform/winsys/headless/headless.h"

using namespace platform;
using namespace lists_test;

namespace {

constexpr DWORD kDropList = DWORD{CBS_DROPDOWNLIST} | WS_VSCROLL;

// Asks for the length first, then reads into a buffer with one more unit for the terminator, which
// is cut off at the end. A bad index gives a negative length and becomes "<err>", so callers can
// compare failures as plain text.
std::u16string TextOf(HWND combo, int index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    if (length < 0) return u"<err>";
    std::u16string text(static_cast<std::size_t>(length) + 1, u'?');
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data())),
              length);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

LRESULT Add(HWND combo, const char16_t* text) {
    return SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

// Focus notices are left out: they tell how the focus moved, not what the list did, and would mix
// into the sequences the tests compare.
std::vector<UINT> Codes(const ListHost& host) {
    std::vector<UINT> codes;
    for (const Sent& s : host.Received(WM_COMMAND)) {
        if (s.code != CBN_SETFOCUS && s.code != CBN_KILLFOCUS) codes.push_back(s.code);
    }
    return codes;
}

// The combo's open list, or null.
HWND OpenList() {
    HWND popup = nullptr;
    // The callback captures nothing, so the address of the result travels through the LPARAM. It
    // returns true to go on to the next window, which means that the last match would be kept if
    // there were several.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) -> BOOL {
            char16_t name[32];
            GetClassNameW(w, name, 32);
            if (std::u16string(name) == u"ComboLBox" && IsWindowVisible(w))
                *reinterpret_cast<HWND*>(out) = w;
            return true;
        },
        reinterpret_cast<LPARAM>(&popup));
    return popup;
}

// A press, the moves on the way and the release, queued before any of them
// is handled: a press on a scroll bar holds its own loop until the release.
void DragOver(const std::vector<POINT>& points) {
    headless::MouseMove(points.front());
    headless::MouseButton(headless::Button::Left, true, points.front());
    // With a single point this loop does nothing, and the helper amounts to a plain click.
    for (std::size_t i = 1; i < points.size(); ++i) headless::MouseMove(points[i]);
    headless::MouseButton(headless::Button::Left, false, points.back());
    headless::PumpMessages();
}

// A screen point in the window's picture (its frame's corner at 0, 0).
POINT ScreenToWindow(HWND window, POINT screen) {
    RECT r;
    GetWindowRect(window, &r);
    return POINT{screen.x - r.left, screen.y - r.top};
}

// The window's picture's colour at a point, as a COLORREF.
COLORREF PixelAt(HWND window, POINT at) {
    // Pending messages are handled first, so that the picture shows the window's current state.
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(window);
    if (picture == nullptr) return CLR_INVALID;
    cairo_surface_flush(picture);
    // The stride counts bytes, so the row is found on the byte pointer, and the column is applied
    // after the cast to 32-bit pixels.
    const auto* row = cairo_image_surface_get_data(picture) +
                      static_cast<std::ptrdiff_t>(at.y) * cairo_image_surface_get_stride(picture);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[at.x];
    cairo_surface_destroy(picture);
    // The picture has red in bits 16 to 23 and blue lowest, a COLORREF the other way round, so the
    // channels are taken apart and joined anew: 0x336699 becomes 0x996633.
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

// Gives the first row shown, or -1 when the window has no scroll data, a value that cannot be
// mistaken for a position, since these start at 0.
int ListPosition(HWND popup) {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    return GetScrollInfo(popup, SB_VERT, &info) ? info.nPos : -1;
}

TEST(ComboBox, RowsAreInsertedDeletedAndFound) {
    ListHost host;
    HWND combo = host.Add(WC_COMBOBOXW, kDropList, {10, 10, 150, 200});
    EXPECT_EQ(Add(combo, u"Alpha"), 0);
    EXPECT_EQ(Add(combo, u"Gamma"), 1);
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"Beta")), 1);
    // Index -1 appends, here as row 3, whereas index 9 lies past the four rows and is refused
    // without adding anything.
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, -1, reinterpret_cast<LPARAM>(u"alpha")), 3);
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x")), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(TextOf(combo, 1), u"Beta");
    EXPECT_EQ(TextOf(combo, 7), u"<err>");

    struct Find {
        int start;
        const char16_t* text;
        LRESULT found;
    };
    // Case-blind, starting after `start` and wrapping round.
    const Find finds[] = {{-1, u"ALPHA", 0},
                          {0, u"alpha", 3},
                          {3, u"Alpha", 0},
                          {-1, u"Alp", CB_ERR},
                          {-1, u"gamma", 2}};
    // The rows are Alpha, Beta, Gamma, alpha. Starting at 0 skips row 0 and finds row 3; starting
    // at 3 passes the end and wraps to row 0. "Alp" finds nothing, as the whole text must match.
    for (const Find& f : finds) {
        SCOPED_TRACE(testing::Message() << f.start);
        EXPECT_EQ(
            SendMessageW(combo, CB_FINDSTRINGEXACT, f.start, reinterpret_cast<LPARAM>(f.text)),
            f.found);
    }

    // Selects "Gamma" and tags it with 77, so that the row can be recognised once its index has
    // changed.
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 2, 77), CB_OKAY);
    // Deleting a row above the selection keeps the same row selected.
    EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 0, 0), 3);
    // "Gamma" moved from index 2 to 1, and both the selection and its data moved with it.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 77);
    // Deleting the selected row itself leaves no selection instead of passing it to a neighbour.
    // The answer is the number of rows left.
    EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 1, 0), 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 5, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 5, 0), CB_ERR);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
    // Programmatic changes notify nobody.
    EXPECT_TRUE(Codes(host).empty());
}

TEST(ComboBox, SortedBoxesAddInOrder) {
    ListHost host;
    HWND combo = host.Add(WC_COMBOBOXW, kDropList | CBS_SORT, {10, 10, 150, 200});
    // "fig" has to go between two rows already there, and "banana" in turn before "fig", so
    // inserts in the middle are covered as well as at the front.
    for (const char16_t* t : {u"pear", u"Apple", u"fig", u"banana"}) Add(combo, t);
    EXPECT_EQ(TextOf(combo, 0), u"Apple");
    EXPECT_EQ(TextOf(combo, 1), u"banana");
    EXPECT_EQ(TextOf(combo, 3), u"pear");
}

TEST(ComboBox, TheFieldKeepsItsHeightAndTheRestIsTheListsRoom) {
    ListHost host;
    // The rectangle is 290 pixels high, but that includes the room for the open list; the window
    // itself shrinks to the field.
    HWND combo = host.Add(WC_COMBOBOXW, kDropList, {10, 10, 150, 300});
    RECT r;
    GetWindowRect(combo, &r);
    EXPECT_LT(r.bottom - r.top, 30);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), 140);
    EXPECT_EQ(SendMessageW(combo, CB_SETDROPPEDWIDTH, 220, 0), 220);
    // 20 is narrower than the field, so the list falls back to the field's own 140 pixels (150 -
    // 10).
    EXPECT_EQ(SendMessageW(combo, CB_SETDROPPEDWIDTH, 20, 0), 140);
}

TEST(ComboBox, ClickingOpensTheListAndARowChoosesIt) {
    ListHost host;
    HWND combo = host.Add(WC_COMBOBOXW, kDropList, {10, 10, 150, 200}, 5);
    for (const char16_t* t : {u"One", u"Two", u"Three"}) Add(combo, t);
    SendMessageW(combo, CB_SETDROPPEDWIDTH, 180, 0);
    headless::Click(combo, 20, 8);
    headless::PumpMessages();
    ASSERT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), true);
    EXPECT_EQ(Codes(host), (std::vector<UINT>{CBN_DROPDOWN}));
    RECT field;
    GetWindowRect(combo, &field);
    HWND popup = OpenList();
    ASSERT_NE(popup, nullptr);
    RECT popupRect;
    GetWindowRect(popup, &popupRect);
    EXPECT_EQ(popupRect.top, field.bottom);
    EXPECT_EQ(popupRect.right - popupRect.left, 180);
    // Hover the third row, then release on it.
    const int rowHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    // Two row heights down is where the third row starts, and two pixels more lie safely inside
    // it.
    const POINT third = OnScreen(popup, 30, rowHeight * 2 + 2);
    headless::MouseMove(third);
    EXPECT_TRUE(LooksLike(popup, "combo_box_open_list.png"));
    headless::MouseButton(headless::Button::Left, true, third);
    headless::MouseButton(headless::Button::Left, false, third);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), false);
    // Closing destroys the list's window rather than hiding it, so a handle to it must not be kept
    // for the next opening.
    EXPECT_FALSE(IsWindow(popup));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    // CBN_SELCHANGE comes after CBN_CLOSEUP, so a parent that reacts to the new selection finds
    // the list already closed.
    EXPECT_EQ(Codes(host),
              (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_TRUE(LooksLike(host.window(), "combo_box_closed.png"));
}

TEST(ComboBox, PressingOutsideCancelsAndKeysMoveTheSelection) {
    ListHost host;
    HWND combo = host.Add(WC_COMBOBOXW, kDropList, {10, 10, 150, 200}, 5);
    for (const char16_t* t : {u"One", u"Two", u"Three"}) Add(combo, t);
    headless::Click(combo, 20, 8);
    headless::PumpMessages();
    // Forgets the CBN_DROPDOWN from opening, so that the codes compared below come from the press
    // outside.
    host.Clear();
    const POINT outside = OnScreen(host.window(), 250, 200);
    headless::MouseButton(headless::Button::Left, true, outside);
    headless::MouseButton(headless::Button::Left, false, outside);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), false);
    EXPECT_EQ(Codes(host), (std::vector<UINT>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);

    SetFocus(combo);
    host.Clear();
    // From no selection, the first Down chooses row 0 and the second row 1, and End goes to row 2.
    // The last Down changes nothing and sends nothing, which leaves three notices for four keys.
    headless::PressKey(VK_DOWN);
    headless::PressKey(VK_DOWN);
    headless::PressKey(VK_END);
    headless::PressKey(VK_DOWN);  // already at the end: nothing
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Codes(host), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELCHANGE}));
}

// With the list open, the keys move through it (scrolling it to the row)
// and Enter and Escape belong to the list, not to the dialog's buttons.
TEST(ComboBox, KeysInTheOpenListScrollToTheirRowAndEnterIsTheLists) {
    ListHost host;
    HWND combo = host.Add(WC_COMBOBOXW, kDropList, {10, 10, 150, 90}, 5);
    for (int i = 0; i < 12; ++i) Add(combo, (u"Port " + std::u16string(1, u'A' + i)).c_str());
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    // A dialog asks the control with WM_GETDLGCODE whether it wants a key before acting on it.
    // Closed, the combo lets Enter go to the default button; open, it claims the key for its list.
    MSG enter{combo, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_FALSE(SendMessageW(combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) &
                 DLGC_WANTMESSAGE);
    headless::Click(combo, 20, 8);
    headless::PumpMessages();
    ASSERT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), true);
    EXPECT_TRUE(SendMessageW(combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) &
                DLGC_WANTMESSAGE);
    // The open list holds the mouse capture, which is also how it hears of presses outside it.
    HWND popup = GetCapture();
    ASSERT_NE(popup, nullptr);
    // Nine steps from row 0 reach row 9, further than the list has room for, so it must scroll.
    for (int i = 0; i < 9; ++i) headless::PressKey(VK_DOWN);
    headless::PumpMessages();
    // Positions count rows, and the last row shown is the first one plus the page size less one:
    // with a page of 4, the position has to be 6, as 6 + 4 - 1 = 9.
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(popup, SB_VERT, &info));
    // Row 9 is the last one shown.
    EXPECT_EQ(info.nPos + static_cast<int>(info.nPage) - 1, 9);
    headless::PressKey(VK_RETURN);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), false);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 9);
}

// What the parent was asked: the item ids of the measure requests in their order, and the id and
// data of each row to draw.
struct OwnerDraw {
    std::vector<UINT> measured;
    std::vector<std::pair<UINT, ULONG_PTR>> drawn;
};

TEST(ComboBox, OwnerDrawnRowsAreMeasuredAndDrawnByTheParent) {
    struct Case {
        DWORD style;
        std::vector<UINT> measured;  // item ids asked for
    };
    // Id -1 stands for the field. A fixed box then asks once, with item 0, for the height all its
    // rows share; a variable one asks again for each row added.
    const Case cases[] = {{CBS_OWNERDRAWFIXED, {static_cast<UINT>(-1), 0}},
                          {CBS_OWNERDRAWVARIABLE, {static_cast<UINT>(-1), 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ListHost host;
        OwnerDraw seen;
        host.handler = [&](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
            if (message == WM_MEASUREITEM) {
                auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
                EXPECT_EQ(m->CtlType, static_cast<UINT>(ODT_COMBOBOX));
                seen.measured.push_back(m->itemID);
                // Only row 1 gets 30, so the height read back later tells the two styles apart:
                // the fixed box does not ask about row 1 and stays at 20.
                m->itemHeight = m->itemID == 1 ? 30 : 20;
                handled = true;
                return true;
            }
            if (message == WM_DRAWITEM) {
                auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
                seen.drawn.emplace_back(d->itemID, d->itemData);
                FillRect(d->hDC, &d->rcItem,
                         GetSysColorBrush((d->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT
                                                                        : COLOR_INFOBK));
                handled = true;
                return true;
            }
            return 0;
        };
        HWND combo = host.Add(WC_COMBOBOXW, CBS_DROPDOWNLIST | c.style, {10, 10, 150, 200}, 4);
        // Without CBS_HASSTRINGS the added value is the row's data.
        SendMessageW(combo, CB_ADDSTRING, 0, 1111);
        SendMessageW(combo, CB_ADDSTRING, 0, 2222);
        EXPECT_EQ(seen.measured, c.measured);
        EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 2222);
        EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 1, 0),
                  (c.style & CBS_OWNERDRAWVARIABLE) ? 30 : 20);
        RECT r;
        GetWindowRect(combo, &r);
        EXPECT_EQ(r.bottom - r.top, 26);  // the field's 20 and its edges
        SendMessageW(combo, CB_SETCURSEL, 1, 0);
        // Cleared after the selection changed, so the requests checked come from UpdateWindow,
        // which paints the field with the selected row: item 1 and its data 2222.
        seen.drawn.clear();
        UpdateWindow(combo);
        ASSERT_FALSE(seen.drawn.empty());
        EXPECT_EQ(seen.drawn.back(), (std::pair<UINT, ULONG_PTR>{1, 2222}));
    }
}

}  // namespace

// The open list lies on the work area: below the field, above it when only
// there it fits, shortened where there is more room when it fits on
// neither side, and moved left of the area's right edge; always against
// the field.
TEST(ComboBox, TheOpenListStaysOnTheWorkAreaAgainstItsField) {
    const RECT work{0, 0, 640, 400};
    // The work area ends 20 pixels above the monitor's bottom, so a list placed by the monitor's
    // size could run past 400 and fail the checks below.
    headless::SetMonitors({{RECT{0, 0, 640, 420}, work}});
    struct Case {
        const char* name;
        RECT combo;  // in the host's client area; the host stands at (50, 50)
        int rows;
        int droppedWidth;
        bool above;
    };
    // With the host at (50, 50), the wide list would run from about x 450 to 850, so it must move
    // left to end by 640. The field near the bottom starts at about y 350, too low for eight rows
    // beneath it. Sixty rows fit on neither side: a field at about y 150 has more room below, one
    // at about 250 more above.
    const Case cases[] = {
        {"room below", {10, 10, 150, 200}, 5, 0, false},
        {"wide samples at the right edge", {400, 10, 560, 200}, 5, 400, false},
        {"near the bottom", {10, 300, 150, 500}, 8, 0, true},
        {"longer than either side", {10, 100, 150, 900}, 60, 0, false},
        {"longer than either side, lower", {10, 200, 150, 900}, 60, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListHost host(600, 340);
        HWND combo = host.Add(WC_COMBOBOXW, kDropList, c.combo, 5);
        for (int i = 0; i < c.rows; ++i)
            Add(combo, (u"Row " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26))).c_str());
        // A width of 0 leaves the list as wide as the field, which is why the width check below
        // takes the larger of the two.
        if (c.droppedWidth > 0) SendMessageW(combo, CB_SETDROPPEDWIDTH, c.droppedWidth, 0);
        headless::Click(combo, 20, 8);
        headless::PumpMessages();
        HWND popup = OpenList();
        ASSERT_NE(popup, nullptr);
        RECT field, list;
        GetWindowRect(combo, &field);
        GetWindowRect(popup, &list);
        EXPECT_GE(list.left, work.left);
        EXPECT_LE(list.right, work.right);
        EXPECT_GE(list.top, work.top);
        EXPECT_LE(list.bottom, work.bottom);
        if (c.above) {
            // Touching edges show that a shortened list gives way at its far end and not at the
            // field.
            EXPECT_EQ(list.bottom, field.top);
        } else {
            EXPECT_EQ(list.top, field.bottom);
        }
        EXPECT_EQ(list.right - list.left, std::max<int>(c.droppedWidth, field.right - field.left));
        // Over the field's own columns.
        EXPECT_LT(list.left, field.right);
        EXPECT_GT(list.right, field.left);
        // Closes the list before the next case, so that the search for an open list finds the new
        // one.
        headless::PressKey(VK_ESCAPE);
        headless::PumpMessages();
    }
    // The monitors set above would otherwise stay in force for later tests.
    headless::SetMonitors({});
}

// The open list's scroll bar scrolls it, with its arrows and its thumb, and
// the list stays open: the next click chooses a row of it.
TEST(ComboBox, TheOpenListsScrollBarScrollsItAndKeepsItOpen) {
    ListHost host;
    HWND combo = host.Add(WC_COMBOBOXW, kDropList, {10, 10, 150, 120}, 5);
    // Thirty rows are far more than the list has room for, so it needs its scroll bar. The letters
    // start over after 26 rows, which does no harm, as rows are told apart by index.
    for (int i = 0; i < 30; ++i) Add(combo, (u"Size " + std::u16string(1, u'A' + i % 26)).c_str());
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    headless::Click(combo, 20, 8);
    headless::PumpMessages();
    HWND popup = OpenList();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(ListPosition(popup), 0);
    RECT list;
    GetWindowRect(popup, &list);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // One pixel of border and half the bar's width in from the list's right edge is the middle of
    // the bar.
    const int barX = list.right - 1 - bar / 2;
    // The thumb stands at the top of its shaft, where the list shows its
    // first rows: there the bar is drawn as the thumb's face, at the
    // shaft's bottom as the shaft.
    const POINT shaftTop = ScreenToWindow(popup, POINT{barX, list.top + 1 + bar + 3});
    // An arrow button as long as the bar is wide sits inside the border at each end, so three
    // pixels beyond it the point lies on the shaft.
    const POINT shaftBottom = ScreenToWindow(popup, POINT{barX, list.bottom - 1 - bar - 3});
    EXPECT_EQ(PixelAt(popup, shaftTop), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(PixelAt(popup, shaftBottom), GetSysColor(COLOR_SCROLLBAR));

    const POINT downArrow{barX, list.bottom - 1 - bar / 2};
    // One click on the arrow moves the list by one row, from position 0 to 1.
    DragOver({downArrow});
    ASSERT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), true)
        << "a click on the arrow closed the list";
    EXPECT_EQ(ListPosition(popup), 1);

    // The thumb dragged half-way down the shaft.
    const POINT thumb{barX, list.top + 1 + bar + 4};
    // Half-way down the shaft stands for a place well into the thirty rows. The exact row depends
    // on the row height, so the check sets a lower bound and keeps the position for the last step.
    DragOver({thumb, POINT{barX, (list.top + list.bottom) / 2}});
    ASSERT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), true)
        << "dragging the thumb closed the list";
    const int top = ListPosition(popup);
    EXPECT_GT(top, 5);

    // A click on the list's first row shown chooses it.
    const int rowHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    const POINT first = OnScreen(popup, 30, rowHeight / 2);
    DragOver({first});
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), false);
    // The list is still scrolled, so its first row shown is the row at that position. A choice of
    // row 0 here would mean that the click ignored the scrolling.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), top);
}
