/*
 * Checks the life of a window from class registration to destruction, mostly by comparing the
 * order of messages a Recorder logged with an expected list. Parents, children and owned windows
 * of a test share one Recorder, so a single trace shows how their messages interleave. Return
 * values, last-error codes and rectangles are checked where no message tells the outcome.
 */
#include <gtest/gtest.h>

#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

using Trace = std::vector<std::string>;

TEST(WindowLifecycle, CreationSendsItsMessagesInOrder) {
    Recorder rec;
    HWND parent = rec.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200);
    ASSERT_NE(parent, nullptr);
    // Naming the window after its creation is early enough: names are looked up when Trace runs,
    // so messages logged during creation also show as "P".
    rec.Name(parent, "P");
    EXPECT_EQ(
        rec.Trace({WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
                   WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,
                   WM_WINDOWPOSCHANGED}),
        (Trace{"P:minmax", "P:nccreate", "P:nccalcsize", "P:create", "P:size", "P:move", "P:show",
               "P:poschanging", "P:ncactivate", "P:activate", "P:setfocus", "P:poschanged"}));
    rec.Clear();
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, 5, 5, 50, 40, parent, 7);
    ASSERT_NE(child, nullptr);
    rec.Name(child, "C");
    EXPECT_EQ(rec.Trace({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY, WM_SHOWWINDOW}),
              (Trace{"C:nccreate", "C:create", "C:size", "C:move", "P:parentnotify", "C:show"}));
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(GetDlgItem(parent, 7), child);
    EXPECT_EQ(GetParent(child), parent);
    DestroyWindow(parent);
}

TEST(WindowLifecycle, DestructionSendsDestroyParentsFirstAndNcDestroyChildrenFirst) {
    Recorder rec;
    HWND parent = rec.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, parent, 1);
    HWND grandchild = rec.Create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, child, 2);
    // For a pop-up the parent argument sets the owner, so this window is not in the parent's child
    // tree, yet it still goes down with it.
    HWND owned = rec.Create(WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, parent);
    rec.Name(parent, "P");
    rec.Name(child, "C");
    rec.Name(grandchild, "G");
    rec.Name(owned, "O");
    EXPECT_EQ(GetWindow(owned, GW_OWNER), parent);
    EXPECT_EQ(GetParent(owned), parent);  // a pop-up names its owner
    rec.Clear();
    ASSERT_TRUE(DestroyWindow(parent));
    // The owned window is finished completely before the parent hears of its own end. WM_DESTROY
    // then travels down from parent to grandchild, and WM_NCDESTROY comes back up, so a parent can
    // still reach its children while handling WM_DESTROY.
    EXPECT_EQ(rec.Trace({WM_DESTROY, WM_NCDESTROY}),
              (Trace{"O:destroy", "O:ncdestroy", "P:destroy", "C:destroy", "G:destroy",
                     "G:ncdestroy", "C:ncdestroy", "P:ncdestroy"}));
    EXPECT_FALSE(IsWindow(parent));
    EXPECT_FALSE(IsWindow(grandchild));
    EXPECT_FALSE(IsWindow(owned));
    // A stale handle fails quietly.
    SetLastError(0);
    // Zero is also a valid value for user data, so only the last error, cleared beforehand, tells
    // failure from an empty slot.
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_USERDATA), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(DestroyWindow(child));
}

TEST(WindowLifecycle, RefusedCreationLeavesNoWindow) {
    Recorder rec;
    // The handler is set for the null window because WM_CREATE arrives before Create has returned
    // a handle to name. An answer of -1 refuses the creation.
    rec.On(nullptr, WM_CREATE, [](HWND, WPARAM, LPARAM) { return LRESULT{-1}; });
    EXPECT_EQ(rec.Create(WS_OVERLAPPED, 0, 0, 10, 10), nullptr);
    rec.Clear();
    // Replaces the refusing handler, so that the next failure can come only from asking for a
    // child without a parent.
    rec.On(nullptr, WM_CREATE, [](HWND, WPARAM, LPARAM) { return LRESULT{0}; });
    SetLastError(0);
    EXPECT_EQ(rec.Create(WS_CHILD, 0, 0, 10, 10, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);
    EXPECT_EQ(
        CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST(WindowLifecycle, ClassesAreRegisteredPerModule) {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"PerModuleClass";
    const HINSTANCE other = reinterpret_cast<HINSTANCE>(std::uintptr_t{0x7000});
    ASSERT_NE(RegisterClassExW(&wc), 0);
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    wc.lpszClassName = u"perMODULEclass";  // names ignore case
    EXPECT_EQ(RegisterClassExW(&wc), 0);
    wc.hInstance = other;
    // The name that was just refused is accepted here, since a class is identified by its module
    // together with its name.
    EXPECT_NE(RegisterClassExW(&wc), 0);
    WNDCLASSEXW info;
    EXPECT_TRUE(GetClassInfoExW(other, u"PERMODULECLASS", &info));
    EXPECT_EQ(info.hInstance, other);
    HWND window = CreateWindowExW(0, u"PerModuleClass", u"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // The window was created with a null instance and so holds the first registration, which
    // cannot be removed until the window is gone.
    EXPECT_FALSE(UnregisterClassW(u"PerModuleClass", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    DestroyWindow(window);
    EXPECT_TRUE(UnregisterClassW(u"PerModuleClass", nullptr));
    // The second module's registration has outlived the removal of the first, which shows that the
    // two are separate entries.
    EXPECT_TRUE(UnregisterClassW(u"PerModuleClass", other));
}

int previousCalls = 0;
// Kept at file level because a window procedure is a plain function and cannot carry state of its
// own.
WNDPROC previousProc = nullptr;

// Answers one message itself, so the recorder never sees it, and counts and forwards the others.
// Forwarding goes through CallWindowProcW with the saved procedure.
LRESULT Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 5) return 55;
    ++previousCalls;
    return CallWindowProcW(previousProc, hwnd, message, wParam, lParam);
}

TEST(WindowLifecycle, SubclassingReplacesTheProcedureAndCallsThePreviousOne) {
    Recorder rec;
    HWND window = rec.Create(WS_POPUP, 0, 0, 20, 20);
    rec.On(window, WM_USER + 6, [](HWND, WPARAM w, LPARAM) { return LRESULT(w * 2); });
    previousCalls = 0;  // counted afresh when the test is run again
    // previousProc has to hold the replaced procedure before a message reaches the window, since
    // Subclass forwards through it.
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
    ASSERT_NE(previousProc, nullptr);
    EXPECT_EQ(SendMessageW(window, WM_USER + 5, 0, 0), 55);
    // This message passes through Subclass to the recorder's handler, which doubles 21 to 42. It
    // is the one forwarded call counted below, as WM_USER + 5 was answered before the counter.
    EXPECT_EQ(SendMessageW(window, WM_USER + 6, 21, 0), 42);
    EXPECT_EQ(previousCalls, 1);
    EXPECT_EQ(rec.Count(window, WM_USER + 5), 0);
    // Restoring the procedure ends the subclassing.
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
    // The same message now reaches the recorder, which has no handler for it, so the default
    // answer 0 replaces 55 and the log holds it once.
    EXPECT_EQ(SendMessageW(window, WM_USER + 5, 0, 0), 0);
    EXPECT_EQ(rec.Count(window, WM_USER + 5), 1);
    // User data and extra bytes.
    EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 1234);
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(window, 8), 0);  // the class reserved no extra bytes
    EXPECT_NE(GetLastError(), 0u);
    DestroyWindow(window);
}

TEST(WindowLifecycle, TextPositionsAndTheTree) {
    Recorder rec;
    HWND parent = rec.Create(WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 50, 200, 100);
    HWND child = rec.Create(WS_CHILD | WS_VISIBLE, 10, 20, 60, 30, parent, 3, WS_EX_CLIENTEDGE);
    ASSERT_TRUE(SetWindowTextW(parent, u"Title"));
    char16_t text[4];
    // The buffer of four holds three characters and the terminator, so the title is cut to "Tit"
    // and the terminator is not counted.
    EXPECT_EQ(GetWindowTextW(parent, text, 4), 3);
    EXPECT_EQ(std::u16string(text), u"Tit");
    EXPECT_EQ(GetWindowTextLengthW(parent), 5);
    RECT rect;
    GetWindowRect(child, &rect);
    // Border of one pixel around the parent's client area.
    EXPECT_EQ(rect.left, 111);
    // The top adds up as 50 for the parent, 1 for its border and 20 for the child, just as the
    // left is 100 + 1 + 10.
    EXPECT_EQ(rect.top, 71);
    GetClientRect(child, &rect);
    EXPECT_EQ(rect.right, 56);  // two-pixel client edge on each side
    EXPECT_EQ(rect.bottom, 26);
    POINT p{0, 0};
    ClientToScreen(child, &p);
    // The client area starts inside the child's edge: 111 + 2 = 113.
    EXPECT_EQ(p.x, 113);
    EXPECT_EQ(WindowFromPoint(POINT{115, 75}), child);
    EXPECT_EQ(WindowFromPoint(POINT{105, 55}), parent);
    // This point is relative to the parent's client area, where the child begins at 10, 20, unlike
    // the screen points above.
    EXPECT_EQ(ChildWindowFromPoint(parent, POINT{12, 22}), child);
    EXPECT_TRUE(IsChild(parent, child));
    EXPECT_EQ(GetAncestor(child, GA_ROOT), parent);
    // The message-only parent hides a window until it is put back.
    EXPECT_EQ(SetParent(child, HWND_MESSAGE), parent);
    // The child still has its own visible style; it counts as hidden because visibility also
    // depends on its ancestors.
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
    // The previous parent is now the message-only one, whose real handle the test does not know,
    // so it only checks for a non-null answer.
    EXPECT_NE(SetParent(child, parent), nullptr);
    EXPECT_TRUE(IsWindowVisible(child));
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 111);  // same place relative to the parent
    DestroyWindow(parent);
}

TEST(WindowLifecycle, EnumeratesTheThreadsTopLevelWindows) {
    Recorder rec;
    HWND a = rec.Create(WS_POPUP, 0, 0, 5, 5);
    HWND b = rec.Create(WS_POPUP, 0, 0, 5, 5);
    HWND child = rec.Create(WS_CHILD, 0, 0, 5, 5, a, 1);
    HWND hidden = rec.Create(WS_POPUP, 0, 0, 5, 5, HWND_MESSAGE);
    std::vector<HWND> found;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM list) -> BOOL {
            // The callback is a plain function pointer and can capture nothing, so the list
            // travels through the LPARAM.
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
            return true;
        },
        reinterpret_cast<LPARAM>(&found));
    // Looks for single handles instead of comparing the whole list, because the thread may own
    // other top-level windows.
    EXPECT_NE(std::find(found.begin(), found.end(), a), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), b), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), child), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), hidden), found.end());
    for (HWND w : {a, b, hidden}) DestroyWindow(w);
}

TEST(WindowLifecycle, PositionChangesSendSizeAndMoveThroughTheDefaultProcedure) {
    Recorder rec;
    HWND window = rec.Create(WS_POPUP, 0, 0, 100, 100);
    rec.Name(window, "W");
    rec.Clear();
    // The zero width and height are ignored under SWP_NOSIZE. As the size stays the same, no
    // WM_SIZE appears in the trace.
    SetWindowPos(window, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(rec.Trace({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (Trace{"W:poschanging", "W:poschanged", "W:move"}));
    rec.Clear();
    // The window is already at 10, 10, so only its size changes and no WM_MOVE follows.
    MoveWindow(window, 10, 10, 50, 60, true);
    EXPECT_EQ(rec.Trace({WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
              (Trace{"W:poschanged", "W:size"}));
    RECT rect;
    GetClientRect(window, &rect);
    EXPECT_EQ(rect.right, 50);
    EXPECT_EQ(rect.bottom, 60);
    // A procedure may change the position while it is changing.
    rec.On(window, WM_WINDOWPOSCHANGING, [](HWND, WPARAM, LPARAM l) {
        // The lParam points to the proposed position, which is read back after the handler
        // returns, so 77 wins over the width of 10 asked for.
        reinterpret_cast<WINDOWPOS*>(l)->cx = 77;
        return LRESULT{0};
    });
    MoveWindow(window, 0, 0, 10, 10, true);
    GetWindowRect(window, &rect);
    EXPECT_EQ(RectWidth(rect), 77);
    WINDOWPLACEMENT placement;
    GetWindowPlacement(window, &placement);
    EXPECT_EQ(RectWidth(placement.rcNormalPosition), 77);
    DestroyWindow(window);
}

}  // namespace
