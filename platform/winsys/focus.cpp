// Keyboard focus and activation, kept per thread.
#include <algorithm>

#include "platform/winsys/hooks.h"
#include "platform/winsys/input.h"
#include "platform/winsys/internal/input_state.h"
#include "platform/winsys/internal/queue_steps.h"
#include "platform/winsys/internal/window_lifecycle.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "platform/winsys/window_styles.h"

namespace platform {

using namespace winsys;

namespace {

// Stored handles can outlive their windows, so queue.active and queue.focus are read through this:
// a handle that no longer looks up counts as null. The caller holds the window lock.
HWND ValidOrNull(HWND window) {
    return window != nullptr && LookupWindowLocked(window) != nullptr ? window : nullptr;
}

// Tells which windows may be picked automatically when another one leaves. Activate itself does
// not apply this test to a window it is asked for by name.
bool CanBeActive(const Window* window) {
    return (window->style & WS_VISIBLE) && !(window->style & WS_DISABLED) &&
           !(window->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) &&
           window->parent == DesktopLocked();
}

// Moves a top-level window to the front of its own band in the desktop's child list, where topmost
// windows come first. With T1, T2 topmost and the list T1, T2, A, B, raising B gives T1, T2, B, A,
// while raising T2 gives T2, T1, A, B.
void RaiseLocked(Window* top) {
    Window* desktop = DesktopLocked();
    auto& siblings = desktop->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), top), siblings.end());
    // Taken after the erase, because erasing invalidates earlier iterators.
    auto place = siblings.begin();
    if (!(top->exStyle & WS_EX_TOPMOST)) {
        while (place != siblings.end() && ((*place)->exStyle & WS_EX_TOPMOST)) ++place;
    }
    siblings.insert(place, top);
    KeepOwnedAboveLocked(top);
}

// Does the work for every activation in this file and returns the previously active window, or
// null when the window is unknown, belongs to another thread or is refused by a hook. State
// changes under the lock; hooks and messages run outside it.
HWND Activate(HWND window, bool byMouse) {
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    Window* w = nullptr;
    if (window != nullptr) {
        w = FindWindowLocked(window);
        if (w == nullptr || !BelongsToCurrentThreadLocked(w)) return nullptr;
        // A child window activates the top-level window that contains it.
        w = TopLevelOfLocked(w);
        window = w->handle;
    }
    const HWND old = ValidOrNull(queue.active);
    if (old == window) return old;
    // Hooks run application code that may call back into functions here that take the lock, so it
    // is released first.
    guard.unlock();
    CBTACTIVATESTRUCT info{byMouse, old};
    // A nonzero answer refuses the activation while nothing has changed yet. Going to no active
    // window is not put to the hooks.
    if (window != nullptr && RunCbtHooks(HCBT_ACTIVATE, reinterpret_cast<WPARAM>(window),
                                         reinterpret_cast<LPARAM>(&info)) != 0) {
        return nullptr;
    }
    guard.lock();
    queue.active = window;
    // The window may have been destroyed while the lock was free, so the earlier pointer is not
    // reused and the handle is looked up again.
    if (window != nullptr && (w = LookupWindowLocked(window)) != nullptr) {
        if (w->parent == DesktopLocked()) RaiseLocked(w);
        SetForegroundLocked(window);
    }
    guard.unlock();
    // The old window hears of the change before the new one, and after queue.active was set, so
    // its handlers already see the new active window.
    if (old != nullptr) {
        SendMessageW(old, WM_NCACTIVATE, false, 0);
        SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0),
                     reinterpret_cast<LPARAM>(window));
    }
    if (window == nullptr) {
        SetFocus(nullptr);
        return old;
    }
    SendMessageW(window, WM_NCACTIVATE, true, 0);
    SendMessageW(window, WM_ACTIVATE,
                 MAKEWPARAM(byMouse ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(window) ? 1 : 0),
                 reinterpret_cast<LPARAM>(old));
    // The focus belongs inside the active window.
    const HWND focus = GetFocus();
    // The handlers above may have activated something else or placed the focus themselves; the
    // focus moves only if this window is still active and the focus lies outside it.
    if (GetActiveWindow() == window &&
        (focus == nullptr || GetAncestor(focus, GA_ROOT) != window)) {
        SetFocus(window);
    }
    return old;
}

}  // namespace

namespace winsys {

// Passes activation on from a window that is the current thread's active one, and does nothing for
// others. An eligible owner comes first, then the frontmost eligible window of the thread; with
// neither, no window stays active.
void ActivateOtherWindow(HWND leaving) {
    HWND next = nullptr;
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(leaving);
        if (w == nullptr || ValidOrNull(CurrentQueueLocked().active) != leaving) return;
        if (w->owner != nullptr && CanBeActive(w->owner) &&
            BelongsToCurrentThreadLocked(w->owner)) {
            next = w->owner->handle;
        } else {
            for (Window* top : DesktopLocked()->children) {
                if (top != w && CanBeActive(top) && BelongsToCurrentThreadLocked(top)) {
                    next = top->handle;
                    break;
                }
            }
        }
    }
    // Runs after the guard's block has ended, since Activate takes the lock itself and sends
    // messages.
    Activate(next, false);
}

void ActivateByMouse(HWND window) {
    Activate(window, true);
}

}  // namespace winsys

HWND SetActiveWindow(HWND window) {
    return Activate(window, false);
}

HWND GetActiveWindow() {
    WindowGuard guard(WindowLock());
    return ValidOrNull(CurrentQueueLocked().active);
}

BOOL SetForegroundWindow(HWND window) {
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return false;
        w = TopLevelOfLocked(w);
        SetForegroundLocked(w->handle);
        if (!BelongsToCurrentThreadLocked(w)) {
            // Another thread's window: it becomes that thread's active window
            // when it next looks.
            w->queue->active = w->handle;
            return true;
        }
    }
    Activate(window, false);
    return true;
}

HWND GetForegroundWindow() {
    WindowGuard guard(WindowLock());
    return ForegroundLocked();
}

// Moves the focus within the current thread, activating the containing top-level window first when
// needed. Returns the focus held on entry, or null for a foreign window, a hook's refusal or a
// window destroyed during activation.
HWND SetFocus(HWND window) {
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    HWND top = nullptr;
    if (window != nullptr) {
        Window* w = FindWindowLocked(window);
        if (w == nullptr || !BelongsToCurrentThreadLocked(w)) return nullptr;
        top = TopLevelOfLocked(w)->handle;
    }
    const HWND old = ValidOrNull(queue.focus);
    guard.unlock();
    if (window != nullptr && RunCbtHooks(HCBT_SETFOCUS, reinterpret_cast<WPARAM>(window),
                                         reinterpret_cast<LPARAM>(old)) != 0) {
        return nullptr;
    }
    if (top != nullptr && GetActiveWindow() != top) {
        Activate(top, false);
        if (!IsWindow(window)) return nullptr;
    }
    guard.lock();
    // Read again because Activate may have moved the focus, for instance to the top-level window,
    // which then is the one to receive WM_KILLFOCUS.
    const HWND current = ValidOrNull(queue.focus);
    if (current == window) return old;
    queue.focus = window;
    guard.unlock();
    if (current != nullptr)
        SendMessageW(current, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The WM_KILLFOCUS handler may have sent the focus elsewhere; then this window is not told
    // that it has it.
    if (window != nullptr && GetFocus() == window) {
        SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(current), 0);
    }
    return old;
}

HWND GetFocus() {
    WindowGuard guard(WindowLock());
    return ValidOrNull(CurrentQueueLocked().focus);
}

}  // namespace platform
