/*
 * Checks scroll bars both as separate controls and as part of a window's frame: how range, page
 * and position limit one another, which messages the parent gets, and how the bars look. Input is
 * simulated through the headless layer, and the list host records what its window receives so that
 * the tests can compare notification codes. A bar only reports what the user asks for; its
 * position changes when code calls one of the set functions.
 */
#include <gtest/gtest.h>

#include "list_host.h"
#include "platform/winsys/headless/headless.h"

using namespace platform;
using namespace lists_test;

namespace {

SCROLLINFO Info(UINT mask, int min, int max, UINT page, int pos) {
    SCROLLINFO info;
    info.fMask = mask;
    info.nMin = min;
    info.nMax = max;
    info.nPage = page;
    info.nPos = pos;
    return info;
}

// Checks the call's result itself, so a bar without information fails the calling test here.
SCROLLINFO Read(HWND window, int bar) {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(window, bar, &info));
    return info;
}

// Reduces recorded messages to their codes, in order of arrival, so that a whole sequence can be
// compared at once.
std::vector<UINT> Codes(const std::vector<Sent>& sent) {
    std::vector<UINT> codes;
    for (const Sent& s : sent) codes.push_back(s.code);
    return codes;
}

TEST(ScrollBar, RangePageAndPositionAreClampedTogether) {
    struct Case {
        const char* name;
        SCROLLINFO set;
        int min, max;
        UINT page;
        int pos;
    };
    // The highest position is max - (page - 1), so a page of 10 on 0..100 stops at 100 - 9 = 91. A
    // page is cut to the number of units in the range: 30 on 0..9 becomes 10, which leaves 0 as
    // the only position. An inverted range collapses onto its minimum.
    const Case cases[] = {
        {"position inside", Info(SIF_ALL, 0, 100, 10, 40), 0, 100, 10, 40},
        {"position past the page", Info(SIF_ALL, 0, 100, 10, 95), 0, 100, 10, 91},
        {"position below", Info(SIF_ALL, 5, 50, 0, -3), 5, 50, 0, 5},
        {"page larger than the range", Info(SIF_ALL, 0, 9, 30, 4), 0, 9, 10, 0},
        {"inverted range", Info(SIF_ALL, 20, 10, 0, 15), 20, 20, 0, 20},
    };
    ListHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND bar = host.Add(WC_SCROLLBARW, SBS_VERT, {10, 10, 27, 150});
        // The answer is the position after clamping, not the one asked for.
        EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &c.set, true), c.pos);
        const SCROLLINFO got = Read(bar, SB_CTL);
        EXPECT_EQ(got.nMin, c.min);
        EXPECT_EQ(got.nMax, c.max);
        EXPECT_EQ(got.nPage, c.page);
        EXPECT_EQ(got.nPos, c.pos);
        EXPECT_EQ(got.nTrackPos, c.pos);
        // The next case gets a new control, so no range or position carries over from this one.
        DestroyWindow(bar);
    }
}

TEST(ScrollBar, PositionAndRangeFunctionsAnswerWhatWasThere) {
    ListHost host;
    HWND bar = host.Add(WC_SCROLLBARW, SBS_HORZ, {10, 10, 200, 27});
    int min = -1, max = -1;
    // A control starts with an empty range.
    ASSERT_TRUE(GetScrollRange(bar, SB_CTL, &min, &max));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);
    EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 10, 60, true));
    // Answers 10 rather than 0 because setting the range 10..60 had already lifted the position to
    // the new minimum.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 30, true), 10);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 500, true), 30);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 60);
    // Narrowing the range pulls the position in.
    SetScrollRange(bar, SB_CTL, 0, 20, false);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);
    // The span between these limits does not fit in a signed 32-bit integer, so the call is
    // refused.
    EXPECT_FALSE(SetScrollRange(bar, SB_CTL, -0x7FFFFFFF, 0x7FFFFFFF, false));
}

TEST(ScrollBar, ArrowsAndPageAreasAskTheParentWithoutMoving) {
    ListHost host;
    HWND bar = host.Add(WC_SCROLLBARW, SBS_VERT, {10, 10, 27, 210}, 7);
    SCROLLINFO info = Info(SIF_ALL, 0, 99, 20, 40);
    SetScrollInfo(bar, SB_CTL, &info, true);
    struct Case {
        int y;
        UINT code;
    };
    // Arrows are 17 pixels; the thumb (200-34)*20/100 = 33 long starts at
    // 17 + 133*40/80 = 83.
    const Case cases[] = {{5, SB_LINEUP}, {195, SB_LINEDOWN}, {40, SB_PAGEUP}, {150, SB_PAGEDOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        host.Clear();
        headless::Click(bar, 8, c.y);
        headless::PumpMessages();
        const auto sent = host.Received(WM_VSCROLL);
        EXPECT_EQ(Codes(sent), (std::vector<UINT>{c.code, SB_ENDSCROLL}));
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0].lParam, reinterpret_cast<LPARAM>(bar));
        // The position is still 40 because the host did not act on the request, which also keeps
        // the thumb in place for the next case.
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
    }
}

TEST(ScrollBar, DraggingTheThumbTracksAndReleasesAtItsPosition) {
    ListHost host;
    HWND bar = host.Add(WC_SCROLLBARW, SBS_HORZ, {10, 10, 210, 27});
    SCROLLINFO info = Info(SIF_ALL, 0, 99, 20, 0);
    SetScrollInfo(bar, SB_CTL, &info, true);
    std::vector<int> tracked;
    host.handler = [&](UINT message, WPARAM wParam, LPARAM, bool&) -> LRESULT {
        if (message == WM_HSCROLL && LOWORD(wParam) == SB_THUMBTRACK) {
            SCROLLINFO now;
            now.fMask = SIF_TRACKPOS | SIF_POS;
            GetScrollInfo(bar, SB_CTL, &now);
            tracked.push_back(now.nTrackPos);
            EXPECT_EQ(now.nPos, 0);  // the bar moves only when told
            // The message carries the position in 16 bits only, which is enough for this range;
            // nTrackPos holds the full value.
            EXPECT_EQ(static_cast<int>(HIWORD(wParam)), now.nTrackPos);
        }
        return 0;
    };
    // Travel is 166 - 33 = 133 pixels for 80 positions; the press holds the
    // thumb 3 pixels in, so x 30 is 10 pixels of travel (6.0) and x 86 is 66 (39.7).
    headless::SetModalHandler([&](HWND) {
        headless::MouseMove(OnScreen(bar, 30, 8));
        headless::MouseMove(OnScreen(bar, 86, 8));
        // Leaves the 17-pixel-high bar downwards at the same x. The tracked value stays 40, so no
        // third entry appears in the list.
        headless::MouseMove(OnScreen(bar, 86, 30));
        headless::MouseButton(headless::Button::Left, false, OnScreen(bar, 86, 30));
    });
    headless::MouseButton(headless::Button::Left, true, OnScreen(bar, 20, 8));
    headless::PumpMessages();
    // The handler refers to locals of this test, so it is removed before they go away.
    headless::SetModalHandler(nullptr);
    const auto sent = host.Received(WM_HSCROLL);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().code, SB_ENDSCROLL);
    // The release sends the final position first and the end of scrolling last, so the position
    // message is the last but one.
    EXPECT_EQ(sent[sent.size() - 2].code, SB_THUMBPOSITION);
    EXPECT_EQ(static_cast<int>(HIWORD(sent[sent.size() - 2].wParam)), 40);
    EXPECT_EQ(tracked, (std::vector<int>{6, 40}));
    // After the release the track position follows the position again.
    EXPECT_EQ(Read(bar, SB_CTL).nTrackPos, 0);
}

TEST(ScrollBar, WindowBarsLiveInTheFrameAndReportToTheWindow) {
    ListHost host(200, 150, WS_VSCROLL | WS_HSCROLL);
    // The window's own bars start with the range 0..100.
    SCROLLINFO got = Read(host.window(), SB_VERT);
    EXPECT_EQ(got.nMax, 100);
    // The pages match the client area left by 17-pixel bars: 150 - 17 = 133 high and 200 - 17 =
    // 183 wide. Position 400 is therefore cut to 399 - 182 = 217.
    SCROLLINFO info = Info(SIF_ALL, 0, 299, 133, 50);
    SetScrollInfo(host.window(), SB_VERT, &info, true);
    info = Info(SIF_ALL, 0, 399, 183, 400);
    EXPECT_EQ(SetScrollInfo(host.window(), SB_HORZ, &info, true), 217);
    // A window without the style and without information has no bar.
    ListHost plain(50, 50);
    SCROLLINFO none;
    none.fMask = SIF_ALL;
    EXPECT_FALSE(GetScrollInfo(plain.window(), SB_VERT, &none));

    RECT client;
    GetClientRect(host.window(), &client);
    EXPECT_EQ(client.right, 200 - GetSystemMetrics(SM_CXVSCROLL));
    headless::Click(host.window(), 0, 0);  // focus, nothing else
    host.Clear();
    // A point right of the client area and just above its bottom edge lies on the down arrow of
    // the vertical bar, which ends where the horizontal bar begins.
    const POINT down = OnScreen(host.window(), client.right + 8, client.bottom - 5);
    headless::MouseButton(headless::Button::Left, true, down);
    headless::MouseButton(headless::Button::Left, false, down);
    headless::PumpMessages();
    EXPECT_EQ(Codes(host.Received(WM_VSCROLL)), (std::vector<UINT>{SB_LINEDOWN, SB_ENDSCROLL}));
    // A window's own bar has no control handle to pass, unlike the control bars above, which send
    // theirs in lParam.
    EXPECT_EQ(host.Received(WM_VSCROLL)[0].lParam, 0);
    EXPECT_TRUE(LooksLike(host.window(), "window_scroll_bars.png"));
}

TEST(ScrollBar, ControlsDrawArrowsShaftAndThumb) {
    ListHost host(160, 120);
    HWND vertical = host.Add(WC_SCROLLBARW, SBS_VERT, {10, 10, 27, 110});
    HWND horizontal = host.Add(WC_SCROLLBARW, SBS_HORZ, {40, 10, 150, 27}, 2);
    HWND idle = host.Add(WC_SCROLLBARW, SBS_HORZ, {40, 50, 150, 67}, 3);
    // With a page of 3 the highest position is 9 - 2 = 7, so this thumb is drawn at the very end
    // of its shaft.
    SCROLLINFO info = Info(SIF_ALL, 0, 9, 3, 7);
    SetScrollInfo(vertical, SB_CTL, &info, true);
    info = Info(SIF_ALL, 0, 100, 0, 50);
    SetScrollInfo(horizontal, SB_CTL, &info, true);
    (void)idle;  // an empty range: arrows only, greyed
    EXPECT_TRUE(LooksLike(host.window(), "scroll_bar_controls.png"));
}

}  // namespace
