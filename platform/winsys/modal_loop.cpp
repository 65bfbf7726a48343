// Nested modal loops.
#include <algorithm>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/internal/queue_steps.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"

namespace platform {

using namespace winsys;

namespace {

// A destroyed window ends the loop too; FinishLoop then answers -1 unless a result was set first.
bool EndedLocked(const ModalLoop& loop) {
    return loop.ended || LookupWindowLocked(loop.window) == nullptr;
}

std::shared_ptr<ModalLoop> StartLoop(HWND window) {
    auto loop = std::make_shared<ModalLoop>();
    loop->window = window;
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    // EndModalLoop may run before the loop exists. Its result waits here and is used once, so the
    // loop begins already ended and RunModalLoop dispatches nothing.
    auto& pending = queue.pendingModalEnds;
    auto found = std::find_if(pending.begin(), pending.end(),
                              [window](const auto& end) { return end.first == window; });
    if (found != pending.end()) {
        loop->ended = true;
        loop->result = found->second;
        pending.erase(found);
    }
    queue.modalLoops.push_back(loop);
    return loop;
}

INT_PTR FinishLoop(const std::shared_ptr<ModalLoop>& loop) {
    WindowGuard guard(WindowLock());
    auto& loops = CurrentQueueLocked().modalLoops;
    loops.erase(std::remove(loops.begin(), loops.end(), loop), loops.end());
    return loop->ended ? loop->result : -1;
}

}  // namespace

INT_PTR RunModalLoop(HWND window, const std::function<bool(MSG&)>& filter) {
    if (!IsWindow(window)) return -1;
    std::shared_ptr<ModalLoop> loop = StartLoop(window);
    bool idleReported = false;
    for (;;) {
        {
            WindowGuard guard(WindowLock());
            if (EndedLocked(*loop)) break;
        }
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // Reported once per loop. The loop then goes round again before sleeping, as the
            // report may have ended it or queued messages.
            if (!idleReported) {
                // Shown and waiting for the user: the display (or a test) may answer.
                idleReported = true;
                Backend().ModalLoopIdle(window);
                continue;
            }
            WaitForMessageOrStop([&] { return EndedLocked(*loop); });
            continue;
        }
        if (message.message == WM_QUIT) {
            // The peek cleared the quit flag, so without this call an outer loop would not learn
            // of the quit.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (filter && filter(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return FinishLoop(loop);
}

// Works on the queue of the window's thread, not the caller's, and wakes it because that thread
// may be asleep in WaitForMessageOrStop.
BOOL EndModalLoop(HWND window, INT_PTR result) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || w->queue == nullptr) return false;
    ThreadQueue& queue = *w->queue;
    // Searches from the innermost loop outwards. A loop already ended is passed over, so with two
    // loops on one window a second call ends the outer one.
    for (auto it = queue.modalLoops.rbegin(); it != queue.modalLoops.rend(); ++it) {
        if ((*it)->window == window && !(*it)->ended) {
            (*it)->ended = true;
            (*it)->result = result;
            WakeLocked(queue);
            return true;
        }
    }
    queue.pendingModalEnds.emplace_back(window, result);
    WakeLocked(queue);
    return true;
}

HWND CurrentModalWindow() {
    WindowGuard guard(WindowLock());
    const auto& loops = CurrentQueueLocked().modalLoops;
    return loops.empty() ? nullptr : loops.back()->window;
}

}  // namespace platform
