#include "platform/winsys/timers.h"

#include <algorithm>

#include "platform/winsys/internal/input_state.h"
#include "platform/winsys/internal/queue_steps.h"
#include "platform/winsys/win_messages.h"

namespace platform {

namespace winsys {

namespace {

// Thread timers get ids of their own, never 0.
UINT_PTR nextThreadTimerId = 0x7FF0;

std::chrono::milliseconds Interval(UINT elapse) {
    return std::chrono::milliseconds(std::max(elapse, USER_TIMER_MINIMUM));
}

bool Within(const Timer& timer, Window* filter) {
    if (filter == nullptr) return true;
    Window* window = LookupWindowLocked(timer.hwnd);
    return window != nullptr && (window == filter || IsDescendantLocked(filter, window));
}

}  // namespace

std::optional<MSG> TakeDueTimerLocked(ThreadQueue& queue, Window* filter, bool remove) {
    const Clock::time_point now = Clock::now();
    for (Timer& timer : queue.timers) {
        if (timer.due > now || !Within(timer, filter)) continue;
        if (remove) timer.due = now + Interval(timer.elapse);
        return MSG{timer.hwnd,     WM_TIMER,         timer.id, reinterpret_cast<LPARAM>(timer.proc),
                   GetTickCount(), CursorPosLocked()};
    }
    return std::nullopt;
}

std::optional<Clock::time_point> NextTimerDueLocked(const ThreadQueue& queue) {
    std::optional<Clock::time_point> next;
    for (const Timer& timer : queue.timers) {
        if (!next || timer.due < *next) next = timer.due;
    }
    return next;
}

bool IsLiveTimerLocked(const ThreadQueue& queue, const MSG& message) {
    return std::any_of(queue.timers.begin(), queue.timers.end(), [&](const Timer& t) {
        return t.hwnd == message.hwnd && t.id == message.wParam &&
               reinterpret_cast<LPARAM>(t.proc) == message.lParam;
    });
}

}  // namespace winsys

using namespace winsys;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    WindowGuard guard(WindowLock());
    ThreadQueue* queue = &CurrentQueueLocked();
    if (window != nullptr) {
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return 0;
        if (!BelongsToCurrentThreadLocked(w)) {
            SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
            return 0;
        }
        queue = w->queue.get();
    }
    auto& timers = queue->timers;
    auto existing = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) {
        return t.hwnd == window && t.id == id && window != nullptr;
    });
    if (window == nullptr && id != 0) {
        existing = std::find_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.hwnd == nullptr && t.id == id; });
    }
    if (existing == timers.end()) {
        Timer timer;
        timer.hwnd = window;
        timer.id = window != nullptr ? id : nextThreadTimerId++;
        timers.push_back(timer);
        existing = timers.end() - 1;
    }
    existing->elapse = elapse;
    existing->proc = proc;
    existing->due = Clock::now() + Interval(elapse);
    WakeLocked(*queue);
    return existing->id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
    WindowGuard guard(WindowLock());
    ThreadQueue* queue = &CurrentQueueLocked();
    if (window != nullptr) {
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return false;
        queue = w->queue.get();
    }
    auto& timers = queue->timers;
    auto found = std::find_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return t.hwnd == window && t.id == id; });
    if (found == timers.end()) return false;
    timers.erase(found);
    // A WM_TIMER already taken but not yet dispatched stays harmless: its
    // procedure is checked against the live timers.
    return true;
}

}  // namespace platform
