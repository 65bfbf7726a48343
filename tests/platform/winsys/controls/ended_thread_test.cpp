// Windows of a thread that ends go without messages; the standard controls
// among them still free the state they keep in the window (the leak checker
// of the test run sees any that stays).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/winsys/controls/updown_messages.h"
#include "platform/winsys/winsys.h"

namespace {

using namespace platform;

// Plain globals, because window procedures are free functions with no object to carry the counts.
// The test body reads them only after join(), when the worker's writes are complete.
int g_systemNcDestroys = 0;
int g_programMessagesAfterEnd = 0;
// Set by the worker's last statement, so the messages the frame gets while it and its children are
// created are not counted, and whatever reaches ProgramProc afterwards is.
bool g_threadEnded = false;

// WM_NCDESTROY is the last message a window gets, and so the last chance to free state kept with
// it.
LRESULT CountingSystemProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY) ++g_systemNcDestroys;
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ProgramProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_threadEnded) ++g_programMessagesAfterEnd;
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(EndedThread, StandardControlsFreeTheirStateAndProgramWindowsHearNothing) {
    WNDCLASSEXW system{};
    system.lpfnWndProc = CountingSystemProc;
    system.lpszClassName = u"EndedThreadSystemClass";
    // How a class is registered decides what its windows hear at the thread's end: this one is
    // expected to get WM_NCDESTROY, the one from RegisterClassExW below nothing.
    ASSERT_NE(RegisterSystemClassW(&system), 0);
    WNDCLASSEXW program{};
    program.lpfnWndProc = ProgramProc;
    program.lpszClassName = u"EndedThreadFrame";
    ASSERT_NE(RegisterClassExW(&program), 0);

    std::vector<HWND> made;
    // A window belongs to the thread that creates it, so everything is created in here. Nothing
    // calls DestroyWindow: the end of the thread alone has to remove the windows.
    std::thread([&] {
        HWND frame = CreateWindowExW(0, u"EndedThreadFrame", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300,
                                     200, nullptr, nullptr, nullptr, nullptr);
        made.push_back(frame);
        const char16_t* classes[] = {u"EDIT",
                                     u"BUTTON",
                                     u"STATIC",
                                     u"COMBOBOX",
                                     u"SCROLLBAR",
                                     u"msctls_trackbar32",
                                     u"msctls_progress32",
                                     u"SysListView32",
                                     u"SysTreeView32",
                                     u"SysTabControl32",
                                     u"EndedThreadSystemClass"};
        // Incremented before use, so the eleven children get the ids 11 to 21.
        int id = 10;
        for (const char16_t* name : classes) {
            made.push_back(CreateWindowExW(
                0, name, u"x", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, frame,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(++id)), nullptr, nullptr));
        }
        // A control inside a control, and an up-down bound to an edit box.
        made.push_back(CreateWindowExW(0, u"EndedThreadSystemClass", u"", WS_CHILD, 0, 0, 5, 5,
                                       made[1], nullptr, nullptr, nullptr));
        HWND spin = CreateWindowExW(0, u"msctls_updown32", u"",
                                    WS_CHILD | static_cast<DWORD>(UDS_AUTOBUDDY), 0, 0, 10, 20,
                                    frame, nullptr, nullptr, nullptr);
        made.push_back(spin);
        made.push_back(CreateWindowExW(0, u"tooltips_class32", u"", WS_POPUP, 0, 0, 10, 10, frame,
                                       nullptr, nullptr, nullptr));
        g_threadEnded = true;
    }).join();

    for (HWND window : made) {
        // Checked first because IsWindow(nullptr) is false too, and a control that was never
        // created would pass as one that was removed.
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(IsWindow(window));
    }
    // One window of the counting class is a child of the frame, the other sits inside the edit box
    // made[1]; both levels must be reached.
    EXPECT_EQ(g_systemNcDestroys, 2);
    EXPECT_EQ(g_programMessagesAfterEnd, 0);
    UnregisterClassW(u"EndedThreadFrame", nullptr);
}

}  // namespace
