/*
 * Receives, posts and dispatches the messages of a thread. GetMessageW and PeekMessageW build a
 * Filter, and TakeMessage then tries the queue's sources in turn until one yields a message,
 * sleeping in WaitForWake if it may wait. DispatchMessageW hands the result to a timer callback or
 * a window procedure. The posting functions append to the target queue's list and wake it. Queues
 * and windows are read under the window lock, which is released before a callback or procedure is
 * called from here.
 */
#include "platform/winsys/message_queue.h"

#include <algorithm>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/internal/input_state.h"
#include "platform/winsys/internal/queue_steps.h"
#include "platform/winsys/internal/update_regions.h"
#include "platform/winsys/window_styles.h"

namespace platform {

namespace winsys {

namespace {

// Passed as the window, this value asks for messages posted to the thread itself, which carry a
// null window handle.
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(-1);
const HWND kBroadcast = reinterpret_cast<HWND>(0xFFFF);

struct Filter {
    HWND hwnd = nullptr;
    Window* window = nullptr;  // null: every window
    bool threadOnly = false;
    UINT min = 0;
    UINT max = 0;
};

// Bounds are inclusive, and 0 with 0 means no limit. A min above the max, such as 5 and 0, matches
// nothing.
bool InRange(UINT message, const Filter& filter) {
    return (filter.min == 0 && filter.max == 0) || (message >= filter.min && message <= filter.max);
}

// A filter on a window also admits its descendants. A message for another window that can't be
// found stays in the queue for a wider filter.
bool MatchesWindow(HWND hwnd, const Filter& filter) {
    if (filter.threadOnly) return hwnd == nullptr;
    if (filter.window == nullptr || hwnd == filter.hwnd) return true;
    Window* window = LookupWindowLocked(hwnd);
    return window != nullptr && IsDescendantLocked(filter.window, window);
}

bool Matches(const MSG& message, const Filter& filter) {
    return InRange(message.message, filter) && MatchesWindow(message.hwnd, filter);
}

// Input is addressed to a top-level window until it is routed.
bool InputMatches(const MSG& message, const Filter& filter) {
    if (!InRange(message.message, filter) || filter.threadOnly) return false;
    if (filter.window == nullptr) return true;
    // The final target is not settled yet, so a filter on a child accepts input for its whole
    // top-level window.
    Window* top = LookupWindowLocked(message.hwnd);
    return top != nullptr && top == TopLevelOfLocked(filter.window);
}

enum class Outcome { Message, None, Again };

// Posted messages win over input even when the input is older. The first entry that passes the
// filter is taken, so it can overtake others.
Outcome TakePostedOrInput(WindowGuard& guard, ThreadQueue& queue, const Filter& filter, bool remove,
                          MSG* out) {
    auto posted = std::find_if(queue.posted.begin(), queue.posted.end(),
                               [&](const MSG& m) { return Matches(m, filter); });
    if (posted != queue.posted.end()) {
        *out = *posted;
        if (remove) queue.posted.erase(posted);
        return Outcome::Message;
    }
    auto input = std::find_if(queue.input.begin(), queue.input.end(),
                              [&](const MSG& m) { return InputMatches(m, filter); });
    if (input == queue.input.end()) return Outcome::None;
    MSG message = *input;
    // A peek hands out the input as it stands, still addressed to the top-level window; routing
    // happens on removal.
    if (!remove) {
        *out = message;
        return Outcome::Message;
    }
    // The entry leaves the queue before the copy is routed. If routing yields nothing, Again makes
    // TakeMessage scan afresh without meeting the same entry twice.
    queue.input.erase(input);
    if (!ResolveInputLocked(guard, queue, message)) return Outcome::Again;
    *out = message;
    return Outcome::Message;
}

// The low-priority messages: WM_QUIT, WM_PAINT, WM_TIMER.
bool TakeGenerated(ThreadQueue& queue, const Filter& filter, bool remove, MSG* out) {
    // WM_QUIT is a flag, not an entry, and is tested before the window conditions, so a filter on
    // a window still receives it if the range allows.
    if (queue.quit && InRange(WM_QUIT, filter)) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), {}};
        if (remove) queue.quit = false;
        return true;
    }
    if (filter.threadOnly) return false;
    if (InRange(WM_PAINT, filter)) {
        // Removal plays no part here: the paint request is settled after the window procedure has
        // run, by CompletePaint in DispatchMessageW.
        if (Window* window = FindWindowToPaintLocked(queue, filter.window)) {
            *out = MSG{window->handle, WM_PAINT, 0, 0, GetTickCount(), CursorPosLocked()};
            return true;
        }
    }
    if (InRange(WM_TIMER, filter)) {
        if (auto timer = TakeDueTimerLocked(queue, filter.window, remove)) {
            *out = *timer;
            return true;
        }
    }
    return false;
}

bool HasWork(WindowGuard& guard, ThreadQueue& queue) {
    ProcessIncomingLocked(guard, queue);
    if (!queue.posted.empty() || !queue.input.empty() || queue.quit) return true;
    if (FindWindowToPaintLocked(queue, nullptr) != nullptr) return true;
    auto next = NextTimerDueLocked(queue);
    return next && *next <= Clock::now();
}

// Entered and left with the guard held, but the lock is free during the wait so that other threads
// can post. A return promises nothing, as a wake may be spurious, so callers test the queue again
// in a loop.
void WaitForWake(WindowGuard& guard, ThreadQueue& queue) {
    DisplayBackend& display = Backend();
    if (display.RunsEventsOnThisThread()) {
        const auto next = NextTimerDueLocked(queue);
        guard.unlock();
        display.WaitForEvents(next);
        guard.lock();
        return;
    }
    if (auto next = NextTimerDueLocked(queue)) {
        queue.wake.wait_until(guard, *next);
    } else {
        queue.wake.wait(guard);
    }
}

// Takes (or peeks at) the next message; answers false when none is there and
// `wait` is not set.
bool TakeMessage(MSG* out, const Filter& filter, bool remove, bool wait) {
    DisplayBackend& display = Backend();
    // A polling caller never reaches WaitForWake, where such a display would run its events, so
    // they are dispatched here, before the lock is taken.
    if (!wait && display.RunsEventsOnThisThread()) display.DispatchPendingEvents();
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    for (;;) {
        ProcessIncomingLocked(guard, queue);
        const Outcome outcome = TakePostedOrInput(guard, queue, filter, remove, out);
        if (outcome == Outcome::Again) continue;
        if (outcome == Outcome::Message || TakeGenerated(queue, filter, remove, out)) break;
        if (!wait) return false;
        WaitForWake(guard, queue);
    }
    // A peek leaves GetMessageTime and GetMessagePos at the last message removed.
    if (remove) {
        queue.messageTime = out->time;
        queue.messagePoint = out->pt;
    }
    return true;
}

bool MakeFilter(HWND window, UINT min, UINT max, Filter& filter) {
    filter.hwnd = window;
    filter.min = min;
    filter.max = max;
    if (window == kThreadMessagesOnly) {
        filter.threadOnly = true;
        return true;
    }
    if (window == nullptr) return true;
    WindowGuard guard(WindowLock());
    filter.window = FindWindowLocked(window);
    return filter.window != nullptr && BelongsToCurrentThreadLocked(filter.window);
}

bool PostToQueueLocked(ThreadQueue& queue, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    queue.posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), CursorPosLocked()});
    WakeLocked(queue);
    return true;
}

}  // namespace

// stop runs under the window lock and is tested before the queue, so it wins over waiting
// messages. An empty stop, as WaitMessage passes, is skipped.
bool WaitForMessageOrStop(const std::function<bool()>& stop) {
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    for (;;) {
        if (stop && stop()) return false;
        if (HasWork(guard, queue)) return true;
        WaitForWake(guard, queue);
    }
}

}  // namespace winsys

using namespace winsys;

BOOL GetMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax) {
    if (message == nullptr) return -1;
    Filter filter;
    if (!MakeFilter(window, filterMin, filterMax, filter)) return -1;
    // With wait set the answer can only be true, so it is not tested.
    TakeMessage(message, filter, true, true);
    RunGetMessageHooks(message);
    return message->message == WM_QUIT ? 0 : 1;
}

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (message == nullptr) return false;
    Filter filter;
    if (!MakeFilter(window, filterMin, filterMax, filter)) return false;
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    if (!TakeMessage(message, filter, remove, false)) return false;
    if (remove) RunGetMessageHooks(message);
    return true;
}

BOOL WaitMessage() {
    return WaitForMessageOrStop({});
}

LRESULT DispatchMessageW(const MSG* message) {
    if (message == nullptr) return 0;
    WindowGuard guard(WindowLock());
    // A timer with a callback bypasses the window procedure. Its message may outlive the timer, so
    // a timer no longer live is dropped.
    if (message->message == WM_TIMER && message->lParam != 0) {
        if (!IsLiveTimerLocked(CurrentQueueLocked(), *message)) return 0;
        guard.unlock();
        reinterpret_cast<TIMERPROC>(message->lParam)(message->hwnd, WM_TIMER, message->wParam,
                                                     GetTickCount());
        return 0;
    }
    Window* window = message->hwnd != nullptr ? FindWindowLocked(message->hwnd) : nullptr;
    if (window == nullptr) return 0;
    if (!BelongsToCurrentThreadLocked(window)) {
        SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
        return 0;
    }
    // The procedure is copied while locked, and the Window pointer is not used after the unlock
    // because the procedure may destroy the window; CompletePaint gets the handle instead.
    const WNDPROC proc = window->proc;
    guard.unlock();
    const LRESULT result = proc(message->hwnd, message->message, message->wParam, message->lParam);
    if (message->message == WM_PAINT) {
        // A procedure that neither painted nor validated would be asked again
        // at once, for ever.
        CompletePaint(message->hwnd);
    }
    return result;
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == nullptr) return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
    WindowGuard guard(WindowLock());
    if (window == kBroadcast) {
        // A broadcast reaches the desktop's direct children with live queues, each under its own
        // handle, and answers true even if there are none.
        for (Window* top : DesktopLocked()->children) {
            if (top->queue != nullptr && top->queue->alive) {
                PostToQueueLocked(*top->queue, top->handle, message, wParam, lParam);
            }
        }
        return true;
    }
    Window* w = FindWindowLocked(window);
    if (w == nullptr || w->queue == nullptr || !w->queue->alive) return false;
    return PostToQueueLocked(*w->queue, window, message, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowGuard guard(WindowLock());
    std::shared_ptr<ThreadQueue> queue =
        threadId == GetCurrentThreadId() ? CurrentQueueSharedLocked() : FindQueueLocked(threadId);
    if (queue == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return PostToQueueLocked(*queue, nullptr, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    // Being a flag, two calls before retrieval yield one WM_QUIT, with the later exit code.
    queue.quit = true;
    queue.quitCode = exitCode;
    WakeLocked(queue);
}

DWORD GetMessageTime() {
    WindowGuard guard(WindowLock());
    return CurrentQueueLocked().messageTime;
}

DWORD GetMessagePos() {
    WindowGuard guard(WindowLock());
    const POINT p = CurrentQueueLocked().messagePoint;
    // x goes in the low word and y in the high word, each cut to 16 bits: (-5, 10) gives
    // 0x000AFFFB, so readers must take the halves as signed.
    return static_cast<DWORD>(MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

DWORD GetQueueStatus(UINT /*flags*/) {
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    return !queue.posted.empty() || !queue.input.empty() ? 1 : 0;
}

}  // namespace platform
