/*
 * These tests check a trackbar control by sending it messages, keys and mouse input and comparing
 * its position with the scroll codes its parent received. Each test creates its bars on a fresh
 * host and relies on the control's defaults: a range of 0 to 100, a position of 0, a line of 1 and
 * a page of 20. Simulated input is queued, so the message loop has to be pumped before positions
 * or reports are read. Control geometry is asked from the bar itself, which keeps the mouse tests
 * free of fixed thumb and channel sizes.
 */
#include <gtest/gtest.h>

#include "control_host.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

using namespace platform;
using namespace controls_test;

namespace {

class TrackBarTest : public ::testing::Test {
protected:
    // Clears the host's reports after creation, including those of bars made earlier in the same
    // test.
    HWND Make(DWORD style = TBS_AUTOTICKS, RECT rect = RECT{10, 10, 230, 40}) {
        HWND bar = host.Add(u"msctls_trackbar32", WS_TABSTOP | style, rect);
        host.Clear();
        return bar;
    }
    static int Pos(HWND bar) { return static_cast<int>(SendMessageW(bar, TBM_GETPOS, 0, 0)); }
    ControlHost host;
};

TEST_F(TrackBarTest, KeysMoveByLineAndPageAndReport) {
    struct Case {
        UINT key;
        int start;
        int expected;
        UINT code;
    };
    // With a line of 2 and a page of 25, the last row shows the clamping: 90 + 25 = 115 stops at
    // 100, and 1 - 2 = -1 stops at 0.
    const Case cases[] = {
        {VK_RIGHT, 50, 52, TB_LINEDOWN}, {VK_DOWN, 50, 52, TB_LINEDOWN},
        {VK_LEFT, 50, 48, TB_LINEUP},    {VK_UP, 50, 48, TB_LINEUP},
        {VK_NEXT, 50, 75, TB_PAGEDOWN},  {VK_PRIOR, 50, 25, TB_PAGEUP},
        {VK_HOME, 50, 0, TB_TOP},        {VK_END, 50, 100, TB_BOTTOM},
        {VK_NEXT, 90, 100, TB_PAGEDOWN}, {VK_LEFT, 1, 0, TB_LINEUP},
    };
    HWND bar = Make();
    SendMessageW(bar, TBM_SETLINESIZE, 0, 2);
    // The message returns the page size it replaces, here a fifth of the range of 100.
    EXPECT_EQ(SendMessageW(bar, TBM_SETPAGESIZE, 0, 25), 20);  // the default page
    SetFocus(bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.start);
        SendMessageW(bar, TBM_SETPOS, true, c.start);
        // Setting the start position must leave no trace in the list, since front() below has to
        // be the key's own report.
        host.Clear();
        headless::PressKey(c.key);
        headless::PumpMessages();
        EXPECT_EQ(Pos(bar), c.expected);
        EXPECT_EQ(host.Scrolls(bar), (std::vector<UINT>{c.code, TB_ENDTRACK}));
        EXPECT_EQ(host.reports.front().message, static_cast<UINT>(WM_HSCROLL));
    }
    // At an end a key moves nothing and reports no move.
    SendMessageW(bar, TBM_SETPOS, true, 100);
    host.Clear();
    headless::PressKey(VK_END);
    headless::PumpMessages();
    EXPECT_EQ(host.Scrolls(bar), (std::vector<UINT>{TB_ENDTRACK}));
}

TEST_F(TrackBarTest, RangeAndPositionClamp) {
    HWND bar = Make();
    // The low word is the minimum and the high word the maximum. The position was 0, below the new
    // minimum, so it moves up to 10.
    SendMessageW(bar, TBM_SETRANGE, true, MAKELPARAM(10, 20));
    EXPECT_EQ(SendMessageW(bar, TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(SendMessageW(bar, TBM_GETRANGEMAX, 0, 0), 20);
    EXPECT_EQ(Pos(bar), 10);  // pulled into the range
    SendMessageW(bar, TBM_SETPOS, true, 99);
    EXPECT_EQ(Pos(bar), 20);
    // Lowering the maximum from 20 to 15 takes the position, which stood at 20, along with it.
    SendMessageW(bar, TBM_SETRANGEMAX, true, 15);
    EXPECT_EQ(Pos(bar), 15);
    EXPECT_TRUE(host.reports.empty());  // programmatic moves report nothing
}

TEST_F(TrackBarTest, DraggingTheThumbTracks) {
    HWND bar = Make();
    RECT thumb, channel;
    SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    SendMessageW(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    const int y = (thumb.top + thumb.bottom) / 2;
    const int x = (thumb.left + thumb.right) / 2;
    // The press is on the thumb's centre, so the drag starts without an offset between pointer and
    // thumb.
    headless::MouseButton(headless::Button::Left, true, ScreenPoint(bar, x, y));
    const int middle = (channel.left + channel.right) / 2;
    headless::MouseMove(ScreenPoint(bar, middle, y));
    headless::MouseMove(ScreenPoint(bar, channel.right + 40, y));  // past the end
    headless::MouseButton(headless::Button::Left, false, ScreenPoint(bar, channel.right + 40, y));
    headless::PumpMessages();
    EXPECT_EQ(Pos(bar), 100);
    EXPECT_EQ(host.Scrolls(bar),
              (std::vector<UINT>{TB_THUMBTRACK, TB_THUMBTRACK, TB_THUMBPOSITION, TB_ENDTRACK}));
    // The first report belongs to the move to the channel's middle. The tolerance of 2 absorbs
    // rounding between pixels and positions; the third report, TB_THUMBPOSITION, carries the final
    // value on release.
    EXPECT_NEAR(host.reports[0].position, 50, 2);
    EXPECT_EQ(host.reports[2].position, 100);
    EXPECT_EQ(GetFocus(), bar);
}

TEST_F(TrackBarTest, ClickingTheChannelPagesTowardsTheClick) {
    HWND bar = Make();
    RECT channel;
    SendMessageW(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    const int y = (channel.top + channel.bottom) / 2;
    headless::Click(bar, channel.right - 5, y);
    headless::PumpMessages();
    // A click near the far end moves one page, from 0 to 20, and does not jump to the pointer.
    EXPECT_EQ(Pos(bar), 20);
    EXPECT_EQ(host.Scrolls(bar), (std::vector<UINT>{TB_PAGEDOWN, TB_ENDTRACK}));
    // Held, it pages on and stops at the click.
    const POINT near = ScreenPoint(bar, (channel.left + channel.right) / 2, y);
    headless::MouseButton(headless::Button::Left, true, near);
    // From 20 the held button pages to 40; a further full page would give 60, past the pointer, so
    // the bar has to end on 50.
    EXPECT_TRUE(headless::PumpUntil([&] { return Pos(bar) == 50; }, 3000));
    // Waiting on with the button still down proves that the bar does not page back and forth
    // around the pointer.
    EXPECT_FALSE(headless::PumpUntil([&] { return Pos(bar) != 50; }, 300));
    headless::MouseButton(headless::Button::Left, false, near);
    headless::PumpMessages();
}

TEST_F(TrackBarTest, TicksFollowTheFrequencyAndTheSetTicks) {
    HWND automatic = Make(TBS_AUTOTICKS);
    SendMessageW(automatic, TBM_SETTICFREQ, 10, 0);
    // Both ends count: 0, 10, 20 and so on up to 100 make 11.
    EXPECT_EQ(SendMessageW(automatic, TBM_GETNUMTICS, 0, 0), 11);
    HWND manual = Make(0);
    EXPECT_EQ(SendMessageW(manual, TBM_GETNUMTICS, 0, 0), 2);  // the ends only
    EXPECT_TRUE(SendMessageW(manual, TBM_SETTIC, 0, 30));
    EXPECT_FALSE(SendMessageW(manual, TBM_SETTIC, 0, 100));  // an end is no set tick
    EXPECT_EQ(SendMessageW(manual, TBM_GETNUMTICS, 0, 0), 3);
    // The index runs over set ticks only, without the two ends. Index 0 is therefore 30, and index
    // 1 finds nothing and gives -1.
    EXPECT_EQ(SendMessageW(manual, TBM_GETTIC, 0, 0), 30);
    EXPECT_EQ(SendMessageW(manual, TBM_GETTIC, 1, 0), -1);
    SendMessageW(manual, TBM_CLEARTICS, true, 0);
    EXPECT_EQ(SendMessageW(manual, TBM_GETNUMTICS, 0, 0), 2);
    HWND none = Make(TBS_NOTICKS);
    // With TBS_NOTICKS not even the ends are counted.
    EXPECT_EQ(SendMessageW(none, TBM_GETNUMTICS, 0, 0), 0);
}

TEST_F(TrackBarTest, VerticalBarsReportVerticalScrolls) {
    HWND bar = Make(TBS_VERT | TBS_AUTOTICKS, RECT{250, 10, 290, 150});
    SetFocus(bar);
    headless::PressKey(VK_DOWN);
    headless::PumpMessages();
    // Down raises the value on a vertical bar too, by the default line of 1.
    EXPECT_EQ(Pos(bar), 1);
    ASSERT_FALSE(host.reports.empty());
    EXPECT_EQ(host.reports.front().message, static_cast<UINT>(WM_VSCROLL));
    RECT thumb;
    SendMessageW(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    EXPECT_LT(thumb.bottom - thumb.top, thumb.right - thumb.left);  // lies across the bar
}

TEST_F(TrackBarTest, LooksRight) {
    HWND plain = Make(TBS_AUTOTICKS);
    SendMessageW(plain, TBM_SETTICFREQ, 10, 0);
    SendMessageW(plain, TBM_SETPOS, true, 30);
    // Without TBS_AUTOTICKS the tick at 50 has to be set by hand. The position 60 puts the thumb
    // at the end of the selection from 20 to 60.
    HWND both = Make(TBS_BOTH | TBS_ENABLESELRANGE, RECT{10, 50, 230, 100});
    SendMessageW(both, TBM_SETTIC, 0, 50);
    SendMessageW(both, TBM_SETSEL, true, MAKELPARAM(20, 60));
    SendMessageW(both, TBM_SETPOS, true, 60);
    HWND vertical = Make(TBS_VERT | TBS_AUTOTICKS, RECT{250, 10, 290, 150});
    SendMessageW(vertical, TBM_SETTICFREQ, 25, 0);
    SendMessageW(vertical, TBM_SETPOS, true, 75);
    cairo_surface_t* picture = host.Capture();
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "expected/controls/trackbar.png"));
    cairo_surface_destroy(picture);
}

}  // namespace
