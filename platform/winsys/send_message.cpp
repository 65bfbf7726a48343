// Sending messages: a direct call on the window's own thread; across threads
// the message is queued for the window's thread and the sender waits, still
// answering what other threads send it, so that two threads sending to each
// other cannot lock up.
#include <chrono>
#include <optional>

#include "platform/winsys/internal/thread_queue.h"
#include "platform/winsys/message_queue.h"

namespace platform {

using namespace winsys;

namespace {

// Answers true when the message was answered (result in `result`); false
// after the time-out, or when the window or its thread went away first.
bool SendAcross(WindowGuard& guard, ThreadQueue& target, HWND window, UINT message, WPARAM wParam,
                LPARAM lParam, std::optional<Clock::time_point> deadline, LRESULT& result) {
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->sender = CurrentQueueSharedLocked();
    ThreadQueue& self = *sent->sender;
    target.incoming.push_back(sent);
    WakeLocked(target);
    while (!sent->done) {
        ProcessIncomingLocked(guard, self);
        if (sent->done) break;
        if (!deadline) {
            self.wake.wait(guard);
        } else if (self.wake.wait_until(guard, *deadline) == std::cv_status::timeout &&
                   !sent->done) {
            // Withdraw the message if the target has not taken it yet; once
            // taken, its answer simply finds nobody waiting.
            for (auto it = target.incoming.begin(); it != target.incoming.end(); ++it) {
                if (*it == sent) {
                    target.incoming.erase(it);
                    break;
                }
            }
            SetLastError(ERROR_TIMEOUT);
            return false;
        }
    }
    result = sent->result;
    return true;
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
             std::optional<Clock::time_point> deadline, bool* answered) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || w->queue == nullptr || !w->queue->alive) {
        if (answered != nullptr) *answered = false;
        return 0;
    }
    if (BelongsToCurrentThreadLocked(w)) {
        const WNDPROC proc = w->proc;
        guard.unlock();
        if (answered != nullptr) *answered = true;
        return proc(window, message, wParam, lParam);
    }
    std::shared_ptr<ThreadQueue> target = w->queue;
    LRESULT result = 0;
    const bool ok = SendAcross(guard, *target, window, message, wParam, lParam, deadline, result);
    if (answered != nullptr) *answered = ok;
    return ok ? result : 0;
}

}  // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Send(window, message, wParam, lParam, std::nullopt, nullptr);
}

LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT /*flags*/,
                            UINT timeout, ULONG_PTR* result) {
    bool answered = false;
    const LRESULT value = Send(window, message, wParam, lParam,
                               Clock::now() + std::chrono::milliseconds(timeout), &answered);
    if (answered && result != nullptr) *result = static_cast<ULONG_PTR>(value);
    return answered ? 1 : 0;
}

BOOL SendNotifyMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return false;
        if (!BelongsToCurrentThreadLocked(w)) {
            guard.unlock();
            return PostMessageW(window, message, wParam, lParam);
        }
    }
    SendMessageW(window, message, wParam, lParam);
    return true;
}

BOOL InSendMessage() {
    WindowGuard guard(WindowLock());
    return CurrentQueueLocked().sendDepth > 0;
}

}  // namespace platform
