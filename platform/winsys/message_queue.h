#pragma once
// The message queue of each thread: getting, peeking, translating and
// dispatching messages; thread-safe posting; sending, which is carried to the
// window's own thread and waits for the answer; and nested modal loops.
//
// Order of retrieval: messages sent from other threads (run inside the
// call), posted messages, input, WM_QUIT, WM_PAINT, then WM_TIMER.
#include <functional>

#include "platform/winsys/win_messages.h"

namespace platform {

enum : UINT {
    PM_NOREMOVE = 0x0000,
    PM_REMOVE = 0x0001,
    PM_NOYIELD = 0x0002,
};

enum : UINT {
    SMTO_NORMAL = 0x0000,
    SMTO_BLOCK = 0x0001,
    SMTO_ABORTIFHUNG = 0x0002,
};

// 0 for WM_QUIT, -1 for a bad filter window, else nonzero. Waits.
BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax);
BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits until something arrives for the calling thread.
BOOL WaitMessage();
// Turns key presses into WM_CHAR messages; answers whether it did.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// On another thread's window the calling thread waits, still answering the
// messages other threads send it. A window destroyed (or a thread ended)
// before answering gives 0.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// As SendMessageW, giving up after `timeout` milliseconds (answer 0,
// ERROR_TIMEOUT); the result goes to `result` when given.
LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                            UINT timeout, ULONG_PTR* result);
// Posts to another thread's window instead of waiting; sends to one's own.
BOOL SendNotifyMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// True while the calling thread handles a message sent from another thread.
BOOL InSendMessage();

DWORD GetMessageTime();
DWORD GetMessagePos();
// Answers whether the calling thread has posted or input messages waiting.
DWORD GetQueueStatus(UINT flags);

// A nested message loop for a modal window: it dispatches the thread's
// messages until EndModalLoop names this window, the window is destroyed, or
// WM_QUIT arrives (which is posted again for the outer loop). `filter` sees
// each message first and answers true for one it has handled. Answers the
// result given to EndModalLoop, or -1.
INT_PTR RunModalLoop(HWND window, const std::function<bool(MSG&)>& filter = {});
// Ends the innermost modal loop of the window; any thread may call it.
BOOL EndModalLoop(HWND window, INT_PTR result);
// The window of the innermost modal loop running on the calling thread.
HWND CurrentModalWindow();

}  // namespace platform
