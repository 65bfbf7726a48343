/*
 * These tests pair an up-down control with an edit box and check that arrows, keys and messages
 * keep the number in the box, the control's position and the reports to the parent in step. The
 * box's text is the source of the value: the control reads it before a step and writes the result
 * back. A step is first proposed to the parent, which may cancel or change it, and is then
 * reported as a scroll. Clicks and keys are pumped through the message loop before anything is
 * compared.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "control_host.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/controls/updown_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

using namespace platform;
using namespace controls_test;

namespace {

class UpDownTest : public ::testing::Test {
protected:
    // An edit box with an up-down at its right that keeps the number in it.
    void MakePair(DWORD extra = 0, const char16_t* text = u"5") {
        // The edit box has to be created first, since UDS_AUTOBUDDY picks the window that precedes
        // the up-down. The position in the up-down's own rectangle does not matter, because
        // alignment moves it to the box.
        buddy = host.Add(u"EDIT", WS_BORDER, RECT{10, 10, 90, 32}, text, 100);
        arrows =
            host.Add(u"msctls_updown32", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | extra,
                     RECT{0, 0, 16, 22}, u"", 101);
        host.Clear();
    }
    void ClickArrow(bool up) {
        RECT client;
        GetClientRect(arrows, &client);
        // Aims 2 pixels from the top for the upper arrow and 3 from the bottom for the lower one,
        // so it suits vertical controls only.
        headless::Click(arrows, client.right / 2, up ? 2 : client.bottom - 3);
        headless::PumpMessages();
    }
    int Pos() { return static_cast<int>(SendMessageW(arrows, UDM_GETPOS32, 0, 0)); }

    ControlHost host;
    HWND buddy = nullptr, arrows = nullptr;
};

TEST_F(UpDownTest, FindsAndPlacesItsBuddy) {
    MakePair();
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(arrows, UDM_GETBUDDY, 0, 0)), buddy);
    RECT box, own;
    GetWindowRect(buddy, &box);
    GetWindowRect(arrows, &own);
    // Inside the box's old rectangle, which gave up the room.
    EXPECT_EQ(own.right, 100 + 90);
    // The box was narrowed so that the two windows meet without overlapping.
    EXPECT_EQ(box.right, own.left);
    EXPECT_EQ(own.bottom - own.top, 22);
}

TEST_F(UpDownTest, ArrowsStepTheBuddysNumberAndReport) {
    MakePair();
    SendMessageW(arrows, UDM_SETRANGE32, 0, 10);
    ClickArrow(true);
    EXPECT_EQ(TextOf(buddy), u"6");
    ASSERT_GE(host.reports.size(), 3u);
    EXPECT_EQ(host.reports[0].code, UDN_DELTAPOS);
    EXPECT_EQ(host.reports[0].position, 5);  // read from the buddy first
    EXPECT_EQ(host.reports[0].delta, 1);
    EXPECT_EQ(host.Scrolls(arrows), (std::vector<UINT>{SB_THUMBPOSITION, SB_ENDSCROLL}));
    const auto scroll = std::find_if(host.reports.begin(), host.reports.end(),
                                     [](const Report& r) { return r.message == WM_VSCROLL; });
    ASSERT_NE(scroll, host.reports.end());
    // The notification still carried the old position 5, while the scroll message that follows the
    // step carries the new one, 6.
    EXPECT_EQ(scroll->position, 6);
    host.Clear();
    ClickArrow(false);
    EXPECT_EQ(TextOf(buddy), u"5");
    EXPECT_EQ(host.reports[0].delta, -1);
    // The parent may cancel a step.
    host.onNotify = [](NMHDR*) { return LRESULT{1}; };
    // A nonzero return from the notification handler refuses the step, so both text and position
    // stay at 5.
    ClickArrow(true);
    EXPECT_EQ(TextOf(buddy), u"5");
    EXPECT_EQ(Pos(), 5);
    // Or change it.
    host.onNotify = [](NMHDR* header) {
        reinterpret_cast<NMUPDOWN*>(header)->iDelta = 3;
        return LRESULT{0};
    };
    // The handler replaced the proposed 1 by 3, so the box goes from 5 to 8.
    ClickArrow(true);
    EXPECT_EQ(TextOf(buddy), u"8");
}

TEST_F(UpDownTest, RangeEndsClampOrWrap) {
    struct Case {
        const char* name;
        DWORD style;
        int lower, upper, start;
        bool up;
        int expected;
        int delta;  // proposed in the notification
    };
    // The delta is what the control proposes, before the range is applied: at 10, up still
    // proposes 1 although the position stays at 10 or wraps to 0. With lower 1 and upper 0, up
    // heads for the upper value and so proposes -1.
    const Case cases[] = {
        {"up at the top stays", 0, 0, 10, 10, true, 10, 1},
        {"down at the bottom stays", 0, 0, 10, 0, false, 0, -1},
        {"up at the top wraps", UDS_WRAP, 0, 10, 10, true, 0, 1},
        {"down at the bottom wraps", UDS_WRAP, 0, 10, 0, false, 10, -1},
        {"inverted range: up goes down", 0, 1, 0, 1, true, 0, -1},
        {"inverted range: down goes up", 0, 1, 0, 0, false, 1, 1},
        {"negative numbers", 0, -50, 50, -3, false, -4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakePair(c.style);
        SendMessageW(arrows, UDM_SETRANGE32, static_cast<WPARAM>(c.lower), c.upper);
        SendMessageW(arrows, UDM_SETPOS32, 0, c.start);
        host.Clear();
        ClickArrow(c.up);
        EXPECT_EQ(Pos(), c.expected);
        ASSERT_FALSE(host.reports.empty());
        EXPECT_EQ(host.reports[0].delta, c.delta);
        // Each case builds a new pair, so the old one has to go or windows with the same ids would
        // pile up on the host.
        DestroyWindow(arrows);
        DestroyWindow(buddy);
    }
}

TEST_F(UpDownTest, BuddyTextFormatsAndParses) {
    MakePair(0, u"1,200");
    SendMessageW(arrows, UDM_SETRANGE32, 0, 5000);
    // Starts as true so that the check for false proves that the control wrote the flag.
    BOOL failed = true;
    EXPECT_EQ(SendMessageW(arrows, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)), 1200);
    EXPECT_FALSE(failed);
    ClickArrow(true);
    // The digit group separator is understood on reading and put back on writing.
    EXPECT_EQ(TextOf(buddy), u"1,201");
    SendMessageW(arrows, UDM_SETBASE, 16, 0);
    SendMessageW(arrows, UDM_SETPOS32, 0, 255);
    EXPECT_EQ(TextOf(buddy), u"0xFF");
    SetWindowTextW(buddy, u"junk");
    // The position is parsed from the box's current text, so text that is no number is reported
    // through the flag.
    SendMessageW(arrows, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed));
    EXPECT_TRUE(failed);
}

TEST_F(UpDownTest, BuddyArrowKeysStep) {
    MakePair(UDS_ARROWKEYS);
    SendMessageW(arrows, UDM_SETRANGE32, 0, 100);
    SetFocus(buddy);
    headless::PressKey(VK_UP);
    headless::PressKey(VK_UP);
    headless::PressKey(VK_DOWN);
    headless::PumpMessages();
    // From 5, two steps up and one down give 6.
    EXPECT_EQ(TextOf(buddy), u"6");
    EXPECT_EQ(SendMessageW(buddy, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
    // Gone with the up-down: the box's own procedure is back.
    DestroyWindow(arrows);
    headless::PressKey(VK_UP);
    headless::PumpMessages();
    // The same key that stepped the number before now leaves it alone.
    EXPECT_EQ(TextOf(buddy), u"6");
}

TEST_F(UpDownTest, HoldingAnArrowRepeatsFasterAndFaster) {
    MakePair();
    SendMessageW(arrows, UDM_SETRANGE32, 0, 30000);
    SendMessageW(arrows, UDM_SETPOS32, 0, 0);
    // Each entry pairs seconds held with the step used from then on: 1 at the start, 100 after one
    // second.
    const UDACCEL table[] = {{0, 1}, {1, 100}};
    EXPECT_TRUE(SendMessageW(arrows, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(table)));
    UDACCEL back[2];
    EXPECT_EQ(SendMessageW(arrows, UDM_GETACCEL, 2, reinterpret_cast<LPARAM>(back)), 2);
    EXPECT_EQ(back[1].nInc, 100u);
    const POINT top = ScreenPoint(arrows, 8, 2);
    headless::MouseMove(top);
    headless::MouseButton(headless::Button::Left, true, top);
    headless::PumpMessages();
    // The first step comes with the press itself, before any repeating.
    EXPECT_EQ(Pos(), 1);
    // Repeats while held; after a second the steps are 100.
    EXPECT_TRUE(headless::PumpUntil([&] { return Pos() > 1; }, 3000));
    // Reaching 200 within the limit relies on the larger step having taken over.
    EXPECT_TRUE(headless::PumpUntil([&] { return Pos() >= 200; }, 5000));
    headless::MouseButton(headless::Button::Left, false, top);
    headless::PumpMessages();
    const int released = Pos();
    // The position is read after the release has been pumped, and must then stand still, which
    // shows that the repeating ended.
    EXPECT_FALSE(headless::PumpUntil([&] { return Pos() != released; }, 300));
}

TEST_F(UpDownTest, LooksRight) {
    MakePair();
    HWND across = host.Add(u"msctls_updown32", UDS_HORZ, RECT{110, 10, 150, 30}, u"", 102);
    // Neither this control nor the horizontal one asks for a buddy, so both stay where they were
    // placed; this one is drawn disabled.
    HWND off = host.Add(u"msctls_updown32", 0, RECT{160, 10, 176, 40}, u"", 103);
    EnableWindow(off, false);
    (void)across;
    cairo_surface_t* picture = host.Capture();
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "expected/controls/updown.png"));
    cairo_surface_destroy(picture);
}

}  // namespace
