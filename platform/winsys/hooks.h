#pragma once
// Message hooks of a thread: WH_GETMESSAGE (sees, and may change, every
// message the thread takes off its queue) and WH_CBT (window creation,
// destruction, activation and focus; a nonzero answer prevents the step).
#include "platform/winsys/win_messages.h"

namespace platform {

enum : int {
    WH_GETMESSAGE = 3,
    WH_CBT = 5,
};

// WH_CBT codes.
enum : int {
    HCBT_MOVESIZE = 0,
    HCBT_MINMAX = 1,
    HCBT_CREATEWND = 3,
    HCBT_DESTROYWND = 4,
    HCBT_ACTIVATE = 5,
    HCBT_SETFOCUS = 9,
};
constexpr int HC_ACTION = 0;

struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs = nullptr;
    HWND hwndInsertAfter = nullptr;
};

struct CBTACTIVATESTRUCT {
    BOOL fMouse = 0;
    HWND hWndActive = nullptr;
};

// Thread hooks only: `threadId` 0 means the calling thread. The newest hook
// is called first; each passes on with CallNextHookEx.
HHOOK SetWindowsHookExW(int kind, HOOKPROC proc, HINSTANCE module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

}  // namespace platform
