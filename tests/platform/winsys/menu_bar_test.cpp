/*
 * Drives a window's menu bar with queued mouse and key input and checks the room it takes, the
 * commands it sends, its picture and its lifetime. The fixture builds the window and the bar
 * apart, and a test joins them with SetMenu. An open menu runs its own modal loop inside the pump,
 * so a test cannot type into it afterwards: it sets a modal handler first, and that handler
 * supplies the keys that choose an item or close the menu. The Recorder then tells which messages
 * came out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "support/image_canvas.h"
#include "support/image_compare.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

// No item has the id 0, because CommandAfter returns 0 when no command came.
enum : UINT { kNew = 10, kSave = 11, kUndo = 20, kHelp = 30 };

class MenuBarTest : public ::testing::Test {
protected:
    // Builds a bar with two drop-down menus, File (New, Save) and Edit (Undo), and a plain
    // command, Help. The key tests rely on this order.
    void SetUp() override {
        window =
            rec.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320, 200, nullptr, 0, 0, u"Bar");
        HMENU file = CreatePopupMenu();
        AppendMenuW(file, MF_STRING, kNew, u"&New\tCtrl+N");
        AppendMenuW(file, MF_STRING, kSave, u"&Save\tCtrl+S");
        HMENU edit = CreatePopupMenu();
        AppendMenuW(edit, MF_STRING, kUndo, u"&Undo\tCtrl+Z");
        bar = CreateMenu();
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File");
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), u"&Edit");
        AppendMenuW(bar, MF_STRING, kHelp, u"&Help");
        // Queued keys go to the foreground window, so the tests need this one in front.
        SetForegroundWindow(window);
        headless::PumpMessages();
    }
    void TearDown() override {
        // Handlers capture locals of a test by reference, so none may stay installed once the test
        // is over.
        headless::SetModalHandler(nullptr);
        DestroyWindow(window);
        // Needed where a test leaves the bar off the window; a bar still attached has already gone
        // with DestroyWindow.
        DestroyMenu(bar);
    }
    // The command the window receives after `start`, with `input` answering
    // the drop-down menu (0: none).
    UINT CommandAfter(const std::function<void()>& start, const std::function<void()>& input) {
        // The handler takes itself off before it plays the input, so the keys answer one modal
        // loop and are not repeated for another.
        headless::SetModalHandler([&](HWND) {
            headless::SetModalHandler(nullptr);
            input();
        });
        rec.Clear();
        start();
        // The input queued by start is handled here, and a menu it opens calls the handler from
        // within this pump.
        headless::PumpMessages();
        // Still installed if no menu opened, as after the click on Help.
        headless::SetModalHandler(nullptr);
        UINT command = 0;
        for (const Recorded& r : rec.Messages()) {
            // The low word holds the item's id. If several commands came, the last one counts.
            if (r.message == WM_COMMAND) command = LOWORD(r.wParam);
        }
        return command;
    }

    Recorder rec;
    HWND window = nullptr;
    HMENU bar = nullptr;
};

TEST_F(MenuBarTest, TakesRoomBelowTheCaptionAndAnswersHitTests) {
    RECT before;
    GetClientRect(window, &before);
    ASSERT_TRUE(SetMenu(window, bar));
    EXPECT_EQ(GetMenu(window), bar);
    RECT after;
    GetClientRect(window, &after);
    // The bar belongs to the frame, so the client area loses exactly the bar's height.
    EXPECT_EQ(after.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
    // Client coordinates start below the bar, so a negative y points into it: -5 is five pixels
    // above the client area.
    POINT onBar{10, -5};
    ClientToScreen(window, &onBar);
    EXPECT_EQ(SendMessageW(window, WM_NCHITTEST, 0, PointToLParam(onBar.x, onBar.y)), HTMENU);
    EXPECT_TRUE(SetMenu(window, nullptr));
    GetClientRect(window, &after);
    EXPECT_EQ(after.bottom, before.bottom);
    HWND child = rec.Create(WS_CHILD, 0, 0, 10, 10, window, 5);
    EXPECT_FALSE(SetMenu(child, bar));  // children have no bar
}

TEST_F(MenuBarTest, MouseKeysAndMnemonicsOpenItsMenus) {
    ASSERT_TRUE(SetMenu(window, bar));
    // Returns a function that presses the keys when it is called. It holds its own copy of the
    // list, which must outlive this call.
    auto keys = [](std::vector<UINT> list) {
        return [list] {
            for (UINT key : list) headless::PressKey(key);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> start;
        std::function<void()> input;
        UINT command;
    };
    // The mouse opens File with nothing selected, so Save takes two Downs; the keyboard opens it
    // with New selected, so Return alone gives New and one Down gives Save. Left from File passes
    // Help, which has no drop-down, and ends at Edit, whose first item is Undo. Escape sends no
    // command, hence 0.
    const Case cases[] = {
        {"click on File", [this] { headless::Click(window, 12, -8); },
         keys({VK_DOWN, VK_DOWN, VK_RETURN}), kSave},
        {"F10 selects the first item", keys({VK_F10}), keys({VK_RETURN}), kNew},
        {"right moves to Edit", keys({VK_F10}), keys({VK_RIGHT, VK_RETURN}), kUndo},
        {"left wraps round past Help", keys({VK_F10}), keys({VK_LEFT, VK_RETURN}), kUndo},
        {"Alt alone", keys({VK_MENU}), keys({VK_DOWN, VK_RETURN}), kSave},
        {"Alt+E",
         [] {
             // Alt is held around the E, so the letter is read as the mnemonic of Edit and the
             // menu opens with Undo selected.
             headless::KeyDown(VK_MENU);
             headless::PressKey('E');
             headless::KeyUp(VK_MENU);
         },
         keys({VK_RETURN}), kUndo},
        {"escape", keys({VK_F10}), keys({VK_ESCAPE}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommandAfter(c.start, c.input), c.command);
    }
    // A plain command item on the bar is chosen at once.
    EXPECT_EQ(CommandAfter([this] { headless::Click(window, 90, -8); }, [] {}), kHelp);
}

// Alt released after a chord opens no menu, whoever took the chord: an
// accelerator (whose key never reaches the default procedure), a click or a
// wheel turn; a lone Alt, held long enough to repeat, still opens the bar.
TEST_F(MenuBarTest, AltReleasedAfterAChordOpensNoMenu) {
    ASSERT_TRUE(SetMenu(window, bar));
    const ACCEL chords[] = {{FVIRTKEY | FALT, 'U', kUndo}, {FVIRTKEY | FALT, VK_BACK, kUndo}};
    HACCEL accelerators = CreateAcceleratorTableW(chords, 2);
    ASSERT_NE(accelerators, nullptr);
    // The program's loop: the accelerators first.
    auto pump = [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A translated key is neither translated further nor dispatched. The window procedure
            // therefore sees Alt go down and up with nothing between, just as for a lone Alt, and
            // the chord has to be noticed elsewhere.
            if (TranslateAcceleratorW(window, accelerators, &message) != 0) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    };
    // The wheel and the mouse move take screen coordinates, while Click takes client ones, so the
    // point is converted for the first two.
    POINT inside{40, 40};
    ClientToScreen(window, &inside);
    struct Case {
        const char* name;
        std::function<void()> whileAltIsDown;
        bool menuOpens;
    };
    const Case cases[] = {
        {"Alt+U, an accelerator", [] { headless::PressKey('U'); }, false},
        {"Alt+Backspace, an accelerator", [] { headless::PressKey(VK_BACK); }, false},
        // Its release comes after Alt's, or to a window that keeps its keys.
        {"Alt+U, U held", [] { headless::KeyDown('U'); }, false},
        {"Alt+U, Alt repeating after it",
         [] {
             headless::PressKey('U');
             // The repeated Alt must not make the chord look like a fresh, lone Alt.
             headless::KeyDown(VK_MENU);
         },
         false},
        {"Alt+wheel", [&] { headless::MouseWheel(120, inside); }, false},
        {"Alt+click", [&] { headless::Click(window, 40, 40); }, false},
        {"Alt alone", [] {}, true},
        {"Alt alone, repeating", [] { headless::KeyDown(VK_MENU); }, true},
        {"Alt with the mouse moved", [&] { headless::MouseMove(inside); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int menus = 0;
        // Counts the menus that open. Escape ends the modal loop, so that the pump can return.
        headless::SetModalHandler([&](HWND) {
            ++menus;
            headless::PressKey(VK_ESCAPE);
        });
        headless::KeyDown(VK_MENU);
        // Pumping after each step lets the program handle one stage before the next is queued, as
        // with a user at the keyboard.
        pump();
        c.whileAltIsDown();
        pump();
        headless::KeyUp(VK_MENU);
        pump();
        // Lets go of the U that one case still holds, after Alt as that case requires. In the
        // other cases the extra release must open nothing either.
        headless::KeyUp('U');
        pump();
        headless::SetModalHandler(nullptr);
        EXPECT_EQ(menus, c.menuOpens ? 1 : 0);
    }
    DestroyAcceleratorTable(accelerators);
}

// Alt released in another window than the one it went down in opens no
// menu: the window manager took the F4 of Alt+F4 and closed the window Alt
// went down in, and Alt's release came to the main window behind it.
TEST_F(MenuBarTest, AltReleasedInAnotherWindowThanItWentDownInOpensNoMenu) {
    ASSERT_TRUE(SetMenu(window, bar));
    struct Case {
        const char* name;
        bool closeTheOtherFirst;  // the other window goes while Alt is down
        bool menuOpens;
    };
    const Case cases[] = {
        {"down in the other window, up in the main one", true, false},
        {"down and up in the main window", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The main window owns this one, so it stays above it and can be destroyed on its own.
        HWND other = rec.Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150, 200, 100, window, 0,
                                0, u"Options");
        if (c.closeTheOtherFirst) {
            SetForegroundWindow(other);
            SetFocus(other);
        } else {
            // Creating the other window may have brought it to the front, so the main one is put
            // back before Alt goes down.
            SetForegroundWindow(window);
        }
        headless::PumpMessages();
        int menus = 0;
        headless::SetModalHandler([&](HWND) {
            ++menus;
            headless::PressKey(VK_ESCAPE);
        });
        headless::KeyDown(VK_MENU);
        headless::PumpMessages();
        // The window manager's close: the window goes, the main one takes
        // the keyboard.
        if (c.closeTheOtherFirst) DestroyWindow(other);
        headless::PumpMessages();
        // Drops what came before the release, so that the count below covers the release alone.
        rec.Clear();
        headless::KeyUp(VK_MENU);
        headless::PumpMessages();
        headless::SetModalHandler(nullptr);
        // Without this count the test could pass because the key got lost. Either key-up message
        // will do, as the release may come as a system key or a plain one.
        int altReleases = 0;
        for (const Recorded& r : rec.Messages())
            if (r.hwnd == window && (r.message == WM_SYSKEYUP || r.message == WM_KEYUP) &&
                r.wParam == VK_MENU)
                ++altReleases;
        EXPECT_EQ(altReleases, 1) << "Alt's release reaches the main window";
        EXPECT_EQ(menus, c.menuOpens ? 1 : 0);
        // In the second case the other window is still open; in the first it has already gone.
        if (IsWindow(other)) DestroyWindow(other);
    }
}

TEST_F(MenuBarTest, LooksAsExpected) {
    ASSERT_TRUE(SetMenu(window, bar));
    // Grays Edit, found by its position 1, so that the picture covers a disabled item too.
    // DrawMenuBar then has the bar painted in its new state.
    EnableMenuItem(bar, 1, MF_BYPOSITION | MF_GRAYED);
    DrawMenuBar(window);
    headless::PumpMessages();
    cairo_surface_t* picture = headless::CaptureWindow(window);
    ASSERT_NE(picture, nullptr);
    // Only the frame: border (4), caption (23) and bar (20).
    const testing_support::ImageCanvas top(320, 47);
    // The target is 47 pixels high, so painting the whole window at (0, 0) cuts off the client
    // area below the bar.
    cairo_set_source_surface(top.context, picture, 0, 0);
    cairo_paint(top.context);
    const testing_support::PngComparison result =
        testing_support::CompareWithExpectedPng(top.surface, "winsys/expected/menu_bar.png", 8);
    cairo_surface_destroy(picture);
    // Checked apart from the difference, so that an expected picture that cannot be read fails in
    // its own right.
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.differing, 0);
}

}  // namespace

TEST_F(MenuBarTest, GoesWithTheWindow) {
    ASSERT_TRUE(SetMenu(window, bar));
    // Fetched while the bar exists, since a destroyed bar can no longer be asked for its menus.
    HMENU edit = GetSubMenu(bar, 1);
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(GetMenu(window), nullptr);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(edit));  // drop-down menus go with their bar
    // A bar taken off beforehand stays the caller's.
    HWND other = rec.Create(WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0, 0, u"Other");
    HMENU kept = CreateMenu();
    ASSERT_TRUE(SetMenu(other, kept));
    // Destroying a window takes the bar it has at that moment. This one has none left, so the menu
    // survives and the test must destroy it itself.
    ASSERT_TRUE(SetMenu(other, nullptr));
    DestroyWindow(other);
    EXPECT_TRUE(IsMenu(kept));
    DestroyMenu(kept);
}

TEST_F(MenuBarTest, GoesWithTheWindowsOfAnEndedThread) {
    WNDCLASSEXW frameClass;
    frameClass.lpfnWndProc = DefWindowProcW;
    frameClass.lpszClassName = u"OrphanFrame";
    RegisterClassExW(&frameClass);
    // Made on the test's thread but attached on the worker's, so its end follows the window and
    // not the thread that created it.
    HMENU orphanBar = CreateMenu();
    HWND orphan = nullptr;
    bool set = false;
    // The worker ends without destroying its window, so the end of the thread has to do it and
    // take the bar along. The join comes before the checks, which read what the worker wrote.
    std::thread([&] {
        orphan = CreateWindowExW(0, u"OrphanFrame", u"Worker", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80,
                                 nullptr, nullptr, nullptr, nullptr);
        set = SetMenu(orphan, orphanBar);
    }).join();
    // Shows that the bar was really attached; otherwise the checks below would say nothing about
    // the window taking it along.
    ASSERT_TRUE(set);
    EXPECT_FALSE(IsWindow(orphan));
    EXPECT_FALSE(IsMenu(orphanBar));
}
