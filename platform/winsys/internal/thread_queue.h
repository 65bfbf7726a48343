#pragma once
// Internal to the window system's core. The message queue of one thread: posted
// and input messages, messages sent from other threads and waiting for their
// answer, timers, the thread's input state (focus, active window, key state)
// and its quit flag. Every field is guarded by the window lock; `wake` is
// signalled whenever something arrives that the thread may be waiting for.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <vector>

#include "platform/winsys/internal/window_store.h"

namespace platform::winsys {

using Clock = std::chrono::steady_clock;

struct ThreadQueue;

// A message sent from one thread to a window of another; the sender waits
// until `done`.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<ThreadQueue> sender;
};

struct Timer {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    Clock::time_point due;
};

// The last button press, for double clicks.
struct LastClick {
    UINT message = 0;
    HWND hwnd = nullptr;
    DWORD time = 0;
    POINT point;
};

// A modal loop running on the thread, innermost last.
struct ModalLoop {
    HWND window = nullptr;
    bool ended = false;
    INT_PTR result = -1;
};

struct ThreadQueue {
    DWORD threadId = 0;
    bool alive = true;
    std::condition_variable wake;
    std::deque<MSG> posted;
    std::deque<MSG> input;
    std::deque<std::shared_ptr<SentMessage>> incoming;
    bool quit = false;
    int quitCode = 0;
    std::vector<Timer> timers;

    HWND focus = nullptr;
    HWND active = nullptr;
    BYTE keys[256] = {};
    LastClick lastClick;
    HWND trackLeave = nullptr;  // asked for WM_MOUSELEAVE
    HWND lastMouseWindow = nullptr;
    // The top-level window whose default window procedure Alt went down to,
    // when no other key, button or wheel turn has been taken since: its
    // release there opens that window's menu bar. A release in another
    // window (the window manager took the key between, Alt+F4 closing the
    // window Alt went down in) opens nothing.
    HWND altAloneTop = nullptr;
    int paintsPending = 0;  // windows of this thread with something to paint

    std::vector<std::shared_ptr<ModalLoop>> modalLoops;
    // Ends asked for before the window's loop started.
    std::vector<std::pair<HWND, INT_PTR>> pendingModalEnds;

    DWORD messageTime = 0;
    POINT messagePoint;
    int sendDepth = 0;  // > 0 while handling a message sent from another thread
};

// The calling thread's queue, made on first use.
ThreadQueue& CurrentQueueLocked();
std::shared_ptr<ThreadQueue> CurrentQueueSharedLocked();
// Null when the thread has no queue (or has ended).
std::shared_ptr<ThreadQueue> FindQueueLocked(DWORD threadId);

// Wakes the thread to look at its queue again.
void WakeLocked(ThreadQueue& queue);

// Runs the messages sent to this thread from other threads (lock held on
// entry and exit; released while each procedure runs).
void ProcessIncomingLocked(WindowGuard& guard, ThreadQueue& queue);

// Answers every message waiting for the window (or all of the queue when
// null) with 0, and drops posted messages and timers of the window; its
// input stays without a window, for the key state alone.
void PurgeWindowLocked(ThreadQueue& queue, HWND hwnd);

}  // namespace platform::winsys
