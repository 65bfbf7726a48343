#include "platform/winsys/internal/thread_queue.h"

#include <algorithm>
#include <map>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/internal/menu_bar.h"
#include "platform/winsys/internal/window_lifecycle.h"

namespace platform::winsys {

namespace {

std::map<DWORD, std::shared_ptr<ThreadQueue>>& Queues() {
    static auto* queues = new std::map<DWORD, std::shared_ptr<ThreadQueue>>();
    return *queues;
}

// The windows of an ending thread go without messages, as on the platform
// this layer stands in for; but the standard controls keep their state in
// the window, so their own class procedure alone is told WM_NCDESTROY to free
// it (program procedures and subclasses hear nothing). Each frees only its
// own state, so the order does not matter.
void FreeStandardControlStates(const std::shared_ptr<ThreadQueue>& queue) {
    std::vector<std::pair<HWND, WNDPROC>> controls;
    {
        WindowGuard guard(WindowLock());
        for (Window* window : AllWindowsLocked()) {
            if (window->queue != queue || window->dead || !window->created) continue;
            if (window->windowClass != nullptr && window->windowClass->system)
                controls.emplace_back(window->handle, window->windowClass->proc);
        }
    }
    for (const auto& [handle, proc] : controls) proc(handle, WM_NCDESTROY, 0, 0);
}

// Ends the thread's part in the window system when the thread ends: its
// windows go, and threads waiting for its answers get 0.
struct ThreadExit {
    std::shared_ptr<ThreadQueue> queue;
    ~ThreadExit() {
        if (queue == nullptr) return;
        FreeStandardControlStates(queue);
        WindowGuard guard(WindowLock());
        queue->alive = false;
        // Handles first: destroying a window frees its descendants too.
        std::vector<HWND> windows;
        for (Window* window : AllWindowsLocked()) {
            if (window->queue == queue) windows.push_back(window->handle);
        }
        std::vector<HWND> shown;
        for (HWND handle : windows) {
            Window* window = LookupWindowLocked(handle);
            if (window == nullptr || !IsTopLevelLocked(window)) continue;
            if (window->parent == DesktopLocked()) shown.push_back(handle);
            DestroyWindowSilentlyLocked(window);
        }
        for (HWND handle : windows) {
            if (Window* window = LookupWindowLocked(handle)) DestroyWindowSilentlyLocked(window);
        }
        PurgeWindowLocked(*queue, nullptr);
        Queues().erase(queue->threadId);
        guard.unlock();
        for (HWND window : windows) DestroyMenuBar(window);
        for (HWND window : shown) Backend().TopLevelDestroyed(window);
    }
};

thread_local ThreadExit threadExit;

}  // namespace

ThreadQueue& CurrentQueueLocked() {
    return *CurrentQueueSharedLocked();
}

std::shared_ptr<ThreadQueue> CurrentQueueSharedLocked() {
    if (threadExit.queue == nullptr) {
        auto queue = std::make_shared<ThreadQueue>();
        queue->threadId = GetCurrentThreadId();
        Queues()[queue->threadId] = queue;
        threadExit.queue = queue;
    }
    return threadExit.queue;
}

std::shared_ptr<ThreadQueue> FindQueueLocked(DWORD threadId) {
    auto found = Queues().find(threadId);
    return found != Queues().end() && found->second->alive ? found->second : nullptr;
}

void WakeLocked(ThreadQueue& queue) {
    queue.wake.notify_all();
    Backend().Wake();
}

void ProcessIncomingLocked(WindowGuard& guard, ThreadQueue& queue) {
    while (!queue.incoming.empty()) {
        std::shared_ptr<SentMessage> sent = queue.incoming.front();
        queue.incoming.pop_front();
        Window* window = FindWindowLocked(sent->hwnd);
        if (window != nullptr && window->queue.get() == &queue) {
            const WNDPROC proc = window->proc;
            ++queue.sendDepth;
            guard.unlock();
            const LRESULT result = proc(sent->hwnd, sent->message, sent->wParam, sent->lParam);
            guard.lock();
            --queue.sendDepth;
            sent->result = result;
        }
        sent->done = true;
        if (sent->sender != nullptr) WakeLocked(*sent->sender);
    }
}

void PurgeWindowLocked(ThreadQueue& queue, HWND hwnd) {
    auto forWindow = [hwnd](const MSG& m) { return hwnd == nullptr || m.hwnd == hwnd; };
    queue.posted.erase(std::remove_if(queue.posted.begin(), queue.posted.end(), forWindow),
                       queue.posted.end());
    // Input addressed to the window stays, marked as having no window: when
    // it is taken it only moves the key state. A key released while a passing
    // window was in front (a progress window, a closing dialog) would
    // otherwise stay held: a Ctrl lost this way turned a later arrow key into
    // Ctrl+arrow.
    if (hwnd == nullptr) {
        queue.input.clear();
    } else {
        for (MSG& m : queue.input)
            if (m.hwnd == hwnd) m.hwnd = nullptr;
    }
    queue.timers.erase(
        std::remove_if(queue.timers.begin(), queue.timers.end(),
                       [hwnd](const Timer& t) { return hwnd == nullptr || t.hwnd == hwnd; }),
        queue.timers.end());
    for (auto it = queue.incoming.begin(); it != queue.incoming.end();) {
        if (hwnd == nullptr || (*it)->hwnd == hwnd) {
            (*it)->done = true;
            if ((*it)->sender != nullptr) WakeLocked(*(*it)->sender);
            it = queue.incoming.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::winsys
