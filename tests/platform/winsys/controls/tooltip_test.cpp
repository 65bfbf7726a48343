/*
 * These tests drive a tooltips_class32 window purely through messages and simulated mouse input,
 * with two progress bars on a host frame serving as tools. The fixture builds the host, the bars
 * and the tip anew for each test and shortens the delays. A tool is then registered, the mouse is
 * moved over it, and the message loop is pumped until the tip's visibility changes. Waiting is
 * part of the work: the tip appears only once its delay has run out while messages are being
 * pumped. What the frame was notified of is collected by the host and read back as a list of
 * codes.
 */
#include <gtest/gtest.h>

#include "control_host.h"
#include "platform/winsys/controls/tooltip_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

using namespace platform;
using namespace controls_test;

namespace {

// Set as the automatic delay, from which the others follow by the ratios in DelaysAreKeptPerKind:
// 40 ms before showing and 400 ms before hiding again. Tests that expect no tip wait 4 * 40 = 160
// ms, well past the moment it would have appeared but short of the moment it would have gone
// again.
constexpr int kDelayMs = 40;

class ToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = host.Add(u"msctls_progress32", 0, RECT{20, 20, 120, 50}, u"", 7);
        other = host.Add(u"msctls_progress32", 0, RECT{160, 20, 260, 50}, u"", 8);
        // With WS_POPUP the frame passed as parent becomes the owner, which the first test reads
        // back through GW_OWNER.
        tip = CreateWindowExW(WS_EX_TOPMOST, u"tooltips_class32", nullptr,
                              WS_POPUP | DWORD{TTS_NOPREFIX | TTS_ALWAYSTIP}, 0, 0, 0, 0,
                              host.frame(), nullptr, nullptr, nullptr);
        ASSERT_NE(tip, nullptr);
        SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, kDelayMs);
        // Drops whatever creating the windows reported, so tests can compare the whole list of
        // notifications.
        host.Clear();
    }
    void TearDown() override { DestroyWindow(tip); }

    // With TTF_IDISHWND the id is the tool's window handle, while hwnd names the frame that gets
    // the notifications. TTF_SUBCLASS lets the tip watch the tool's mouse messages itself, so
    // hovering needs no relaying. The result is false when the tip refuses the tool, as it does
    // for a duplicate.
    bool AddTool(HWND window, const char16_t* text, UINT flags = TTF_IDISHWND | TTF_SUBCLASS) {
        TOOLINFOW info;
        info.uFlags = flags;
        info.hwnd = host.frame();
        info.uId = reinterpret_cast<UINT_PTR>(window);
        info.lpszText = const_cast<char16_t*>(text);
        return SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
    }
    std::u16string TipText(HWND window) {
        // Zeroed so that a tool without text yields an empty string; the 80 sent with the message
        // is this buffer's size.
        char16_t buffer[80] = {};
        TOOLINFOW info;
        info.hwnd = host.frame();
        info.uId = reinterpret_cast<UINT_PTR>(window);
        info.lpszText = buffer;
        SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
        return buffer;
    }
    // The point (30, 10) lies inside both 100 by 30 tools. Pumping only delivers the move; the
    // delay is still running on return, so callers wait for the tip with PumpUntil.
    void Hover(HWND window) {
        headless::MouseMove(ScreenPoint(window, 30, 10));
        headless::PumpMessages();
    }
    bool Shown() { return IsWindowVisible(tip) != 0; }
    std::vector<UINT> Notes() const {
        std::vector<UINT> codes;
        for (const Report& r : host.reports) {
            if (r.message == WM_NOTIFY) codes.push_back(r.code);
        }
        return codes;
    }

    ControlHost host;
    HWND target = nullptr, other = nullptr, tip = nullptr;
};

TEST_F(ToolTipTest, IsATopMostPopUpOwnedByItsParent) {
    EXPECT_EQ(GetWindow(tip, GW_OWNER), host.frame());
    EXPECT_TRUE(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(GetWindowLongW(tip, GWL_STYLE) & WS_CHILD);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipTest, ShowsAfterHoverAndHidesOnLeave) {
    ASSERT_TRUE(AddTool(target, u"Cut the design"));
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    Hover(target);
    EXPECT_FALSE(Shown());  // not before the delay
    // The 2000 is only an upper bound for slow machines; the tip is due after 40 ms.
    EXPECT_TRUE(headless::PumpUntil([&] { return Shown(); }, 2000));
    RECT at;
    GetWindowRect(tip, &at);
    const POINT cursor = ScreenPoint(target, 30, 10);
    EXPECT_GT(at.top, cursor.y);  // below the cursor
    EXPECT_EQ(Notes(), (std::vector<UINT>{TTN_SHOW}));
    // Leaving the tool hides it.
    headless::MouseMove(ScreenPoint(host.frame(), 140, 100));
    headless::PumpMessages();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Notes(), (std::vector<UINT>{TTN_SHOW, TTN_POP}));
}

TEST_F(ToolTipTest, AutomaticPopAndClicksHide) {
    ASSERT_TRUE(AddTool(target, u"Tip"));
    Hover(target);
    ASSERT_TRUE(headless::PumpUntil([&] { return Shown(); }, 2000));
    // Shown for ten times the initial delay.
    EXPECT_TRUE(headless::PumpUntil([&] { return !Shown(); }, 3000));
    // A click hides it until the mouse leaves the tool.
    headless::MouseMove(ScreenPoint(host.frame(), 140, 100));
    // The move to (140, 100), a spot on the frame outside both tools, came first so that this
    // hover enters the tool anew.
    Hover(target);
    ASSERT_TRUE(headless::PumpUntil([&] { return Shown(); }, 2000));
    headless::Click(target, 30, 10);
    headless::PumpMessages();
    EXPECT_FALSE(Shown());
    // A move of one pixel stays inside the clicked tool, so it must not bring the tip back.
    headless::MouseMove(ScreenPoint(target, 31, 11));
    EXPECT_FALSE(headless::PumpUntil([&] { return Shown(); }, 4 * kDelayMs));
}

TEST_F(ToolTipTest, TextUpdatesAndInactiveTipsStayHidden) {
    ASSERT_TRUE(AddTool(target, u"first"));
    EXPECT_FALSE(AddTool(target, u"again"));  // one tool per window and id
    EXPECT_EQ(TipText(target), u"first");
    TOOLINFOW info;
    info.hwnd = host.frame();
    info.uId = reinterpret_cast<UINT_PTR>(target);
    info.lpszText = const_cast<char16_t*>(u"second");
    SendMessageW(tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(TipText(target), u"second");
    // Deactivating keeps the tools registered; the same tool shows its tip again below without
    // being added a second time.
    SendMessageW(tip, TTM_ACTIVATE, false, 0);
    Hover(target);
    EXPECT_FALSE(headless::PumpUntil([&] { return Shown(); }, 4 * kDelayMs));
    SendMessageW(tip, TTM_ACTIVATE, true, 0);
    headless::MouseMove(ScreenPoint(host.frame(), 140, 100));
    Hover(target);
    EXPECT_TRUE(headless::PumpUntil([&] { return Shown(); }, 2000));
    // A tool with an empty text shows nothing.
    ASSERT_TRUE(AddTool(other, u""));
    // The mouse goes straight from one tool to the other, so the check right after it also proves
    // that the first tool's tip went away at once.
    Hover(other);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(headless::PumpUntil([&] { return Shown(); }, 4 * kDelayMs));
}

TEST_F(ToolTipTest, DelaysAreKeptPerKind) {
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOMATIC, 300);
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 300);
    // Ten times the automatic value, and the reshow delay is a fifth of it: 300 gives 3000 and 60.
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 3000);
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_RESHOW, 0), 60);
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 120);
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 120);
    // Setting one kind alone leaves the others: the pop time stays 3000 and does not become ten
    // times 120.
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 3000);
}

TEST_F(ToolTipTest, RectangleToolsTakeRelayedMessages) {
    TOOLINFOW info;
    info.hwnd = host.frame();
    info.uId = 42;
    // The rectangle is in the frame's client coordinates, like the positions in the relayed mouse
    // messages: x = 10 is left of 150, while (200, 100) lies inside.
    info.rect = RECT{150, 90, 250, 130};
    info.lpszText = const_cast<char16_t*>(u"Area");
    ASSERT_TRUE(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
    MSG relayed;
    relayed.hwnd = host.frame();
    relayed.message = WM_MOUSEMOVE;
    relayed.lParam = MAKELPARAM(10, 10);  // outside the rectangle
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    EXPECT_FALSE(headless::PumpUntil([&] { return Shown(); }, 4 * kDelayMs));
    relayed.lParam = MAKELPARAM(200, 100);
    SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    EXPECT_TRUE(headless::PumpUntil([&] { return Shown(); }, 2000));
    // The tool is found again by its hwnd and uId. Deleting it hides the visible tip before the
    // call returns, as nothing is pumped before the check.
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(ToolTipTest, ToolWindowsGetTheirProcedureBack) {
    const LONG_PTR own = GetWindowLongPtrW(target, GWLP_WNDPROC);
    ASSERT_TRUE(AddTool(target, u"Tip"));
    EXPECT_NE(GetWindowLongPtrW(target, GWLP_WNDPROC), own);
    TOOLINFOW info;
    info.hwnd = host.frame();
    info.uId = reinterpret_cast<UINT_PTR>(target);
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(GetWindowLongPtrW(target, GWLP_WNDPROC), own);
    // A destroyed tool window leaves the tip without its tool.
    ASSERT_TRUE(AddTool(other, u"Tip"));
    // Nobody sends TTM_DELTOOLW here. The first tool was already deleted, so the count falls from
    // 1 to 0 by the destruction alone.
    DestroyWindow(other);
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(ToolTipTest, LooksRight) {
    ASSERT_TRUE(AddTool(target, u"Send the design to the cutter"));
    // Keeps the tip up while it is captured; the automatic setting would hide it after 400 ms.
    SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
    Hover(target);
    ASSERT_TRUE(headless::PumpUntil([&] { return Shown(); }, 2000));
    cairo_surface_t* picture = headless::CaptureWindow(tip);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "expected/controls/tooltip.png"));
    cairo_surface_destroy(picture);
}

}  // namespace
