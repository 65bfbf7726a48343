#include <gtest/gtest.h>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/headless/headless.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

using Trace = std::vector<std::string>;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = rec.Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
        left = rec.Create(WS_CHILD | WS_VISIBLE, 0, 0, 100, 150, frame, 1);
        right = rec.Create(WS_CHILD | WS_VISIBLE, 100, 0, 100, 150, frame, 2);
        rec.Name(frame, "F");
        rec.Name(left, "L");
        rec.Name(right, "R");
        headless::PumpMessages();
        rec.Clear();
    }
    void TearDown() override { DestroyWindow(frame); }

    Recorder rec;
    HWND frame = nullptr, left = nullptr, right = nullptr;
};

TEST_F(InputTest, FocusMovesWithKillBeforeSet) {
    SetFocus(left);
    rec.Clear();
    EXPECT_EQ(SetFocus(right), left);
    EXPECT_EQ(rec.Trace({WM_SETFOCUS, WM_KILLFOCUS}), (Trace{"L:killfocus", "R:setfocus"}));
    EXPECT_EQ(GetFocus(), right);
    // Hiding the focused child gives the focus to its parent.
    ShowWindow(right, SW_HIDE);
    EXPECT_EQ(GetFocus(), frame);
    ShowWindow(right, SW_SHOW);
    // Disabling the focused window takes the focus away.
    SetFocus(right);
    EnableWindow(right, false);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(IsWindowEnabled(right));
    EnableWindow(right, true);
}

TEST_F(InputTest, KeysGoToTheFocusAndBecomeCharacters) {
    SetFocus(left);
    rec.Clear();
    headless::KeyDown(VK_SHIFT);
    headless::PressKey('A');
    headless::KeyUp(VK_SHIFT);
    headless::PressKey('B');
    headless::PressKey(VK_RETURN);
    headless::TypeText(u"é");
    headless::PumpMessages();
    std::u16string typed;
    for (const Recorded& r : rec.Messages()) {
        if (r.message == WM_CHAR && r.hwnd == left) typed += static_cast<char16_t>(r.wParam);
    }
    EXPECT_EQ(typed, u"Ab\ré");
    EXPECT_GT(rec.Count(left, WM_KEYDOWN), 0);
    EXPECT_EQ(rec.Count(right, WM_KEYDOWN), 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(InputTest, CaptureTakesEveryMouseMessage) {
    SetCapture(left);
    EXPECT_EQ(GetCapture(), left);
    rec.Clear();
    headless::MouseMove(POINT{250, 150});  // over the right child
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(left, WM_MOUSEMOVE), 1);
    EXPECT_EQ(rec.Count(right, WM_MOUSEMOVE), 0);
    // Client coordinates of the capturing window, even outside it.
    for (const Recorded& r : rec.Messages()) {
        if (r.hwnd == left && r.message == WM_MOUSEMOVE) {
            EXPECT_EQ(GET_X_LPARAM(r.lParam), 150);
            EXPECT_EQ(GET_Y_LPARAM(r.lParam), 50);
        }
    }
    SetCapture(right);
    EXPECT_EQ(rec.Trace({WM_CAPTURECHANGED}), (Trace{"L:capturechanged"}));
    ReleaseCapture();
    EXPECT_EQ(rec.Trace({WM_CAPTURECHANGED}), (Trace{"L:capturechanged", "R:capturechanged"}));
    EXPECT_EQ(GetCapture(), nullptr);
    rec.Clear();
    headless::MouseMove(POINT{250, 150});
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(right, WM_MOUSEMOVE), 1);
}

// A disabled window cannot hold the mouse, nor can a window inside it: a
// modal box that disables its owner gets its clicks while a view of the
// owner was in a drag.
TEST_F(InputTest, DisablingAWindowTakesTheCaptureFromItAndFromItsChildren) {
    HWND other = rec.Create(WS_POPUP | WS_VISIBLE, 400, 100, 100, 100);
    rec.Name(other, "O");
    struct Case {
        const char* name;
        HWND holder;
        HWND disabled;
        bool released;
    };
    const Case cases[] = {
        {"the window itself", frame, frame, true},
        {"a child of it", left, frame, true},
        {"another window", other, frame, false},
        {"a sibling of the child", left, right, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetCapture(c.holder);
        rec.Clear();
        EnableWindow(c.disabled, false);
        EXPECT_EQ(GetCapture(), c.released ? nullptr : c.holder);
        EXPECT_EQ(rec.Count(c.holder, WM_CAPTURECHANGED), c.released ? 1 : 0);
        EnableWindow(c.disabled, true);
        ReleaseCapture();
    }
    DestroyWindow(other);
}

// Both wheels go to the window under the pointer with the held keys and
// the pointer's screen position; a child hands them on to its parent.
TEST_F(InputTest, WheelsGoToTheWindowUnderThePointerWithTheHeldKeys) {
    struct Case {
        const char* name;
        bool horizontal;
        int delta;
        UINT key;      // held; 0 none
        WPARAM flags;  // the key flags the wheel carries
    };
    const Case cases[] = {
        {"wheel", false, -120, 0, 0},
        {"wheel with Shift", false, 120, VK_SHIFT, MK_SHIFT},
        {"tilted right", true, 120, 0, 0},
        {"tilted left with Control", true, -120, VK_CONTROL, MK_CONTROL},
    };
    const POINT over{250, 150};  // the right child
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UINT message = c.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
        headless::MouseMove(over);
        if (c.key != 0) headless::KeyDown(c.key);
        headless::PumpMessages();
        rec.Clear();
        if (c.horizontal)
            headless::MouseHWheel(c.delta, over);
        else
            headless::MouseWheel(c.delta, over);
        headless::PumpMessages();
        if (c.key != 0) headless::KeyUp(c.key);
        headless::PumpMessages();
        EXPECT_EQ(rec.Count(right, message), 1);
        EXPECT_EQ(rec.Count(left, message), 0);
        EXPECT_EQ(rec.Count(frame, message), 1);  // handed on by the default procedure
        for (const Recorded& r : rec.Messages()) {
            if (r.hwnd != right || r.message != message) continue;
            EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(r.wParam), c.delta);
            EXPECT_EQ(GET_KEYSTATE_WPARAM(r.wParam), c.flags);
            EXPECT_EQ(GET_X_LPARAM(r.lParam), over.x);
            EXPECT_EQ(GET_Y_LPARAM(r.lParam), over.y);
        }
    }
}

TEST_F(InputTest, DoubleClicksNeedTheClassStyleAndQuickPresses) {
    Recorder plain(0);
    HWND noDouble = plain.Create(WS_CHILD | WS_VISIBLE, 0, 100, 50, 50, left, 3);
    headless::PumpMessages();
    rec.Clear();
    const DWORD t = GetTickCount() + 1000;
    headless::Click(right, 10, 10, headless::Button::Left, t);
    headless::Click(right, 11, 10, headless::Button::Left, t + 100);
    headless::Click(right, 11, 10, headless::Button::Left, t + 1000);  // too late
    headless::Click(noDouble, 5, 5, headless::Button::Left, t + 1100);
    headless::Click(noDouble, 5, 5, headless::Button::Left, t + 1150);
    headless::PumpMessages();
    EXPECT_EQ(rec.Trace({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
              (Trace{"R:lbuttondown", "R:lbuttondblclk", "R:lbuttondown"}));
    EXPECT_EQ(plain.Count(noDouble, WM_LBUTTONDOWN), 2);
    EXPECT_EQ(plain.Count(noDouble, WM_LBUTTONDBLCLK), 0);
    // Button flags in wParam: pressed while down, not after.
    for (const Recorded& r : rec.Messages()) {
        if (r.message == WM_LBUTTONDOWN) {
            EXPECT_TRUE(r.wParam & MK_LBUTTON);
        }
        if (r.message == WM_LBUTTONUP) {
            EXPECT_FALSE(r.wParam & MK_LBUTTON);
        }
    }
    DestroyWindow(noDouble);
}

TEST_F(InputTest, DisabledAndTransparentWindowsAndMouseLeave) {
    EnableWindow(right, false);
    headless::Click(right, 10, 10);
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(right, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(rec.Count(frame, WM_LBUTTONDOWN), 0);
    EnableWindow(right, true);
    // A window that answers HTTRANSPARENT lets the mouse through to its parent.
    rec.On(left, WM_NCHITTEST, [](HWND, WPARAM, LPARAM) { return LRESULT{HTTRANSPARENT}; });
    headless::Click(left, 10, 10);
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(left, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(rec.Count(frame, WM_LBUTTONDOWN), 1);
    rec.On(left, WM_NCHITTEST, nullptr);
    rec.On(left, WM_NCHITTEST,
           [](HWND h, WPARAM w, LPARAM l) { return DefWindowProcW(h, WM_NCHITTEST, w, l); });
    // Leave tracking: one WM_MOUSELEAVE when the mouse goes elsewhere.
    headless::MouseMove(POINT{110, 110});
    headless::PumpMessages();
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = left;
    ASSERT_TRUE(TrackMouseEvent(&track));
    headless::MouseMove(POINT{120, 110});
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(left, WM_MOUSELEAVE), 0);
    headless::MouseMove(POINT{250, 110});
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(left, WM_MOUSELEAVE), 1);
    headless::MouseMove(POINT{260, 110});
    headless::MouseMove(POINT{900, 900});  // off every window
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(left, WM_MOUSELEAVE), 1);
}

// As a group box over the controls it frames: a transparent window hands
// the mouse to the sibling below it under the point, and to the parent only
// where no sibling lies.
TEST_F(InputTest, ATransparentWindowHandsTheMouseToTheSiblingBelowIt) {
    HWND over = rec.Create(WS_CHILD | WS_VISIBLE, 0, 0, 150, 150, frame, 3);
    SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    headless::PumpMessages();
    rec.Clear();
    headless::Click(right, 10, 10);
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(over, WM_LBUTTONDOWN), 1) << "the window on top takes the click";
    rec.On(over, WM_NCHITTEST, [](HWND, WPARAM, LPARAM) { return LRESULT{HTTRANSPARENT}; });
    rec.Clear();
    headless::Click(right, 10, 10);
    headless::Click(left, 10, 10);
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(over, WM_LBUTTONDOWN), 0);
    EXPECT_EQ(rec.Count(right, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(rec.Count(left, WM_LBUTTONDOWN), 1);
    EXPECT_EQ(rec.Count(frame, WM_LBUTTONDOWN), 0);
    // With nothing below it, the parent gets the click.
    ShowWindow(left, SW_HIDE);
    rec.Clear();
    headless::Click(over, 10, 10);
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(frame, WM_LBUTTONDOWN), 1);
    DestroyWindow(over);
}

// The display may stack the windows otherwise than the layer (a window
// manager raised one): the window it shows under the pointer takes the
// click, not the one the layer has on top there. A window it names that is
// hidden or does not hold the point leaves the click to the layer's order.
TEST_F(InputTest, TheWindowTheDisplayShowsUnderThePointerTakesTheClick) {
    HWND over = rec.Create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 150);
    rec.Name(over, "O");
    headless::PumpMessages();
    rec.Clear();
    headless::Click(left, 10, 10);
    headless::PumpMessages();
    EXPECT_EQ(rec.Trace({WM_LBUTTONDOWN}), (Trace{"O:lbuttondown"})) << "the layer's top";
    rec.Clear();
    headless::ClickShownIn(frame, 10, 10);
    headless::PumpMessages();
    EXPECT_EQ(rec.Trace({WM_LBUTTONDOWN}), (Trace{"L:lbuttondown"}));
    EXPECT_EQ(GetActiveWindow(), frame) << "the click activates the window it reached";
    ShowWindow(frame, SW_HIDE);
    rec.Clear();
    headless::ClickShownIn(frame, 150, 10);
    headless::PumpMessages();
    EXPECT_EQ(rec.Trace({WM_LBUTTONDOWN}), (Trace{"O:lbuttondown"}));
    ShowWindow(frame, SW_SHOW);
    DestroyWindow(over);
}

// An owned window stays above its owner whichever way the owner comes to
// the top: raised by SetWindowPos, or activated.
TEST(ZOrderTest, OwnedWindowsStayAboveTheirOwner) {
    Recorder rec;
    HWND owner = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 300, 300);
    HWND owned = rec.Create(WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, owner);
    HWND ownedOfOwned = rec.Create(WS_POPUP | WS_VISIBLE, 20, 20, 50, 50, owned);
    HWND other = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 400, 400);
    headless::PumpMessages();
    const auto order = [&] {
        std::vector<HWND> seen;
        for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT))
            if (w == owner || w == owned || w == ownedOfOwned || w == other) seen.push_back(w);
        return seen;
    };
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{ownedOfOwned, owned, owner, other}));
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order().front(), other);
    SetActiveWindow(owner);
    ASSERT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(order(), (std::vector<HWND>{ownedOfOwned, owned, owner, other}));
    // Among themselves they keep their order.
    SetWindowPos(owned, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(order(), (std::vector<HWND>{ownedOfOwned, owned, owner, other}));
    for (HWND w : {ownedOfOwned, owned, other, owner}) DestroyWindow(w);
}

TEST_F(InputTest, ClickActivatesAndSetsTheCursor) {
    HWND other = rec.Create(WS_POPUP | WS_VISIBLE, 500, 100, 100, 100);
    EXPECT_EQ(GetActiveWindow(), other);
    rec.Clear();
    headless::Click(left, 5, 5);
    headless::PumpMessages();
    EXPECT_EQ(GetActiveWindow(), frame);
    // The click asks the window (which asks its parent), then activates.
    EXPECT_EQ(rec.Trace({WM_MOUSEACTIVATE, WM_LBUTTONDOWN}),
              (Trace{"L:mouseactivate", "F:mouseactivate", "L:lbuttondown"}));
    EXPECT_EQ(headless::LastCursor(), LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    DestroyWindow(other);
}

// A program that falls behind its input (the press and the moves of a drag
// all queued) reads the pointer where each message it handles says: a drag
// starts where the button went down.
TEST_F(InputTest, ThePointerIsWhereTheMessageBeingHandledSays) {
    std::vector<POINT> seen;
    auto record = [&](HWND, WPARAM, LPARAM) {
        POINT at{};
        GetCursorPos(&at);
        seen.push_back(at);
        return LRESULT{0};
    };
    rec.On(left, WM_LBUTTONDOWN, record);
    rec.On(left, WM_MOUSEMOVE, record);
    headless::MouseMove(POINT{110, 110});
    headless::PumpMessages();
    seen.clear();
    headless::MouseButton(headless::Button::Left, true, POINT{120, 130});
    headless::MouseMove(POINT{150, 140});
    headless::MouseMove(POINT{180, 145});
    POINT before{};
    GetCursorPos(&before);
    EXPECT_EQ(before.x, 110) << "moved before the queued messages were handled";
    headless::PumpMessages();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().x, 120);
    EXPECT_EQ(seen.front().y, 130);
    EXPECT_EQ(seen.back().x, 180);
    EXPECT_EQ(seen.back().y, 145);
    headless::MouseButton(headless::Button::Left, false, POINT{180, 145});
    // Over no window of the program, the pointer moves at once.
    headless::MouseMove(POINT{900, 900});
    POINT outside{};
    GetCursorPos(&outside);
    EXPECT_EQ(outside.x, 900);
    headless::PumpMessages();
}

TEST_F(InputTest, FilesDropOnWindowsThatAcceptThem) {
    EXPECT_FALSE(headless::DropFiles(left, 10, 20, {u"/tmp/a.svg"}));
    DragAcceptFiles(frame, true);
    ASSERT_TRUE(headless::DropFiles(left, 10, 20, {u"/tmp/b.svg", u"/tmp/a.svg"}));
    HDROP drop = nullptr;
    rec.On(frame, WM_DROPFILES, [&drop](HWND, WPARAM w, LPARAM) {
        drop = reinterpret_cast<HDROP>(w);
        return LRESULT{0};
    });
    headless::PumpMessages();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFileW(drop, 1, nullptr, 0), 10u);
    char16_t name[6];
    EXPECT_EQ(DragQueryFileW(drop, 0, name, 6), 5u);  // cut to the buffer
    EXPECT_EQ(std::u16string(name), u"/tmp/");
    POINT point;
    EXPECT_TRUE(DragQueryPoint(drop, &point));
    EXPECT_EQ(point.x, 10);  // the left child starts at the frame's client origin
    EXPECT_EQ(point.y, 20);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u);
}

TEST_F(InputTest, HotKeysReplaceTheKeyMessages) {
    ASSERT_TRUE(RegisterHotKey(frame, 42, MOD_CONTROL, 'K'));
    EXPECT_FALSE(RegisterHotKey(frame, 43, MOD_CONTROL, 'K'));
    SetFocus(left);
    headless::KeyDown(VK_CONTROL);
    headless::PressKey('K');
    headless::KeyUp(VK_CONTROL);
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(frame, WM_HOTKEY), 1);
    for (const Recorded& r : rec.Messages()) {
        if (r.message == WM_HOTKEY) {
            EXPECT_EQ(r.wParam, 42u);
            EXPECT_EQ(LOWORD(r.lParam), MOD_CONTROL);
            EXPECT_EQ(HIWORD(r.lParam), 'K');
        }
        if (r.message == WM_KEYDOWN) {
            EXPECT_NE(r.wParam, static_cast<WPARAM>('K'));
        }
    }
    EXPECT_TRUE(UnregisterHotKey(frame, 42));
}

// Keys queued while a passing window is in front and taken after it is gone
// reach no other window, but their releases still reach the key state: a lost
// release of Ctrl made the next arrow key a Ctrl+arrow accelerator.
TEST_F(InputTest, KeysQueuedForADestroyedWindowStillMoveTheKeyState) {
    SetFocus(left);
    headless::KeyDown(VK_CONTROL);
    headless::PumpMessages();
    ASSERT_LT(GetKeyState(VK_CONTROL), 0);
    HWND passing = rec.Create(WS_POPUP | WS_VISIBLE, 400, 400, 50, 50);
    SetForegroundWindow(passing);
    headless::KeyUp(VK_CONTROL);
    headless::PressKey('B');
    DestroyWindow(passing);
    SetForegroundWindow(frame);
    SetFocus(left);
    rec.Clear();
    headless::PumpMessages();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "Ctrl stays held";
    EXPECT_EQ(rec.Count(left, WM_KEYDOWN), 0) << "a key meant for the gone window moved on";
    headless::PressKey('C');
    headless::PumpMessages();
    EXPECT_EQ(rec.Count(left, WM_KEYDOWN), 1);
}

// A display that records the moves and resizes it is asked to run.
class MoveRecordingBackend : public winsys::DisplayBackend {
public:
    void BeginMoveOrResize(HWND window, LONG_PTR hit, POINT screen) override {
        asked.push_back({window, hit, screen});
    }
    struct Asked {
        HWND window;
        LONG_PTR hit;
        POINT screen;
    };
    std::vector<Asked> asked;
};

TEST(DesktopMoveAndResize, CaptionAndBordersOfTopLevelWindowsAskTheDisplay) {
    // A sizable captioned window at (100, 100), 300 x 200; its frame and
    // caption sizes come from the system metrics.
    MoveRecordingBackend backend;
    winsys::SetBackend(&backend);
    Recorder rec;
    HWND window = rec.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
    HWND child = rec.Create(WS_CHILD | WS_CAPTION | WS_VISIBLE, 10, 10, 100, 80, window, 1);
    headless::PumpMessages();
    RECT client;
    GetClientRect(window, &client);
    POINT clientCorner{0, 0};
    ClientToScreen(window, &clientCorner);
    RECT childRect;
    GetWindowRect(child, &childRect);
    struct Case {
        const char* what;
        POINT at;
        LONG_PTR hit;  // 0: the display is not asked
    } cases[] = {
        {"caption", POINT{200, clientCorner.y - 5}, HTCAPTION},
        {"bottom-right corner", POINT{399, 299}, HTBOTTOMRIGHT},
        {"left border", POINT{100, 200}, HTLEFT},
        {"client area", POINT{clientCorner.x + 20, clientCorner.y + 20}, 0},
        {"caption of a child window", POINT{childRect.left + 30, childRect.top + 8}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend.asked.clear();
        headless::MouseMove(c.at);
        headless::MouseButton(headless::Button::Left, true, c.at);
        headless::MouseButton(headless::Button::Left, false, c.at);
        headless::PumpMessages();
        if (c.hit == 0) {
            EXPECT_TRUE(backend.asked.empty());
            continue;
        }
        ASSERT_EQ(backend.asked.size(), 1u);
        EXPECT_EQ(backend.asked[0].window, window);
        EXPECT_EQ(backend.asked[0].hit, c.hit);
        EXPECT_EQ(backend.asked[0].screen.x, c.at.x);
        EXPECT_EQ(backend.asked[0].screen.y, c.at.y);
    }
    // A maximized window stays where it is.
    ShowWindow(window, SW_MAXIMIZE);
    headless::PumpMessages();
    backend.asked.clear();
    RECT maximized;
    GetWindowRect(window, &maximized);
    POINT caption{maximized.left + 200, clientCorner.y};
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    caption.y = corner.y - 5;
    headless::MouseMove(caption);
    headless::MouseButton(headless::Button::Left, true, caption);
    headless::MouseButton(headless::Button::Left, false, caption);
    headless::PumpMessages();
    EXPECT_TRUE(backend.asked.empty());
    winsys::SetBackend(nullptr);
    DestroyWindow(window);
}

}  // namespace

namespace {

// A double click on the title of a window with a maximize box maximizes it
// and a second one gives it its size back; a window without the box keeps
// its size.
TEST(DesktopMoveAndResize, ADoubleClickOnTheTitleMaximizesAndRestores) {
    struct Case {
        const char* what;
        DWORD style;
        bool maximizes;
    } const cases[] = {
        {"with a maximize box", WS_OVERLAPPEDWINDOW, true},
        {"without one", WS_OVERLAPPEDWINDOW & ~DWORD{WS_MAXIMIZEBOX}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder rec;
        HWND window = rec.Create(c.style | WS_VISIBLE, 100, 100, 300, 200);
        headless::PumpMessages();
        RECT before;
        GetWindowRect(window, &before);
        const auto doubleClick = [&] {
            POINT corner{0, 0};
            ClientToScreen(window, &corner);
            RECT now;
            GetWindowRect(window, &now);
            const POINT caption{now.left + 150, corner.y - 5};
            headless::MouseMove(caption);
            for (int i = 0; i < 2; ++i) {
                headless::MouseButton(headless::Button::Left, true, caption, 1000 + i * 100);
                headless::MouseButton(headless::Button::Left, false, caption, 1050 + i * 100);
            }
            headless::PumpMessages();
        };
        doubleClick();
        EXPECT_EQ(IsZoomed(window) != 0, c.maximizes);
        RECT after;
        GetWindowRect(window, &after);
        EXPECT_EQ(after.right - after.left > 300, c.maximizes);
        if (c.maximizes) {
            doubleClick();
            EXPECT_FALSE(IsZoomed(window));
            GetWindowRect(window, &after);
            EXPECT_EQ(after.left, before.left);
            EXPECT_EQ(after.right - after.left, 300);
            EXPECT_EQ(after.bottom - after.top, 200);
        }
        DestroyWindow(window);
    }
}

}  // namespace
