// Window destruction: hide, destroy owned windows, WM_DESTROY parents first,
// WM_NCDESTROY children first, then the handle goes.
#include <algorithm>
#include <vector>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/hooks.h"
#include "platform/winsys/input.h"
#include "platform/winsys/internal/input_state.h"
#include "platform/winsys/internal/menu_bar.h"
#include "platform/winsys/internal/queue_steps.h"
#include "platform/winsys/internal/window_lifecycle.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform {

using namespace winsys;

namespace {

// Returns handles, not Window pointers, because callers use the list after dropping the lock, when
// a message handler may already have destroyed some of these windows. Each handle is looked up
// again before use. The lock must be held here.
std::vector<HWND> ChildHandlesLocked(const Window* window) {
    std::vector<HWND> handles;
    for (const Window* child : window->children) handles.push_back(child->handle);
    return handles;
}

// First pass over the tree, parent before children. Activation and capture are given up before
// WM_DESTROY goes out, and the child list is read only after that message, so children the handler
// destroyed are not visited.
void SendDestroyMessages(HWND handle) {
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(handle);
        if (w == nullptr) return;
        // From here on a nested DestroyWindow for this window returns true at once instead of
        // starting over, and DestroyOwnedWindows no longer picks it.
        w->destroying = true;
    }
    if (GetActiveWindow() == handle) ActivateOtherWindow(handle);
    if (GetCapture() == handle) ReleaseCapture();
    SendMessageW(handle, WM_DESTROY, 0, 0);
    std::vector<HWND> children;
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(handle);
        if (w == nullptr) return;  // it destroyed itself meanwhile
        children = ChildHandlesLocked(w);
    }
    for (HWND child : children) SendDestroyMessages(child);
}

// Takes the window out of all shared state while the lock is held. Callers release the handle only
// afterwards, because ForgetWindowLocked still compares against window->handle. Clearing the owner
// links keeps other windows from pointing at one that is gone.
void RemoveLocked(Window* window) {
    ForgetWindowLocked(window);
    UnlinkChildLocked(window);
    // Owned windows of other threads lose their owner.
    for (Window* other : AllWindowsLocked()) {
        if (other->owner == window) other->owner = nullptr;
    }
    window->dead = true;
    if (window->windowClass != nullptr) --window->windowClass->windowCount;
}

// Second pass, children before parent. For A containing B containing C, SendDestroyMessages sent
// WM_DESTROY to A, B, C; this sends WM_NCDESTROY to C, B, A.
void FreeWindow(HWND handle) {
    std::vector<HWND> children;
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(handle);
        if (w == nullptr) return;
        children = ChildHandlesLocked(w);
    }
    for (HWND child : children) FreeWindow(child);
    // Sent while the handle still resolves, so the procedure can read its window longs and
    // properties one last time.
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    DestroyMenuBar(handle);
    bool onDesktop = false;
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(handle);
        if (w == nullptr) return;
        // Has to be read before RemoveLocked unlinks the window from its parent. The backend is
        // told later, by handle and outside the lock.
        onDesktop = w->parent == DesktopLocked();
        RemoveLocked(w);
        ReleaseWindowHandleLocked(handle);
    }
    if (onDesktop) Backend().TopLevelDestroyed(handle);
}

void HideForDestruction(HWND handle, bool isChild) {
    // The window's own WS_VISIBLE bit is enough to go on, so a child marked visible inside a
    // hidden parent still goes through hiding.
    if (!IsWindowVisible(handle) && !(GetWindowLongW(handle, GWL_STYLE) & WS_VISIBLE)) return;
    if (isChild) {
        ShowWindow(handle, SW_HIDE);
    } else {
        SetWindowPos(handle, nullptr, 0, 0, 0, 0,
                     SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW);
    }
}

// Destroys the windows this one owns (its own thread's); others lose their owner.
void DestroyOwnedWindows(HWND handle) {
    // Each turn destroys at most one window and then scans afresh, since DestroyWindow runs
    // handlers with the lock released and both the child list and this window may have changed by
    // then.
    for (;;) {
        HWND owned = nullptr;
        {
            WindowGuard guard(WindowLock());
            Window* w = LookupWindowLocked(handle);
            if (w == nullptr) return;
            for (Window* top : DesktopLocked()->children) {
                if (top->owner != w) continue;
                // DestroyWindow refuses windows of other threads, and one already being destroyed
                // needs no second call; both are only detached from the owner.
                if (BelongsToCurrentThreadLocked(top) && !top->destroying) {
                    owned = top->handle;
                    break;
                }
                top->owner = nullptr;
            }
            // Reached on the last turn, when the desktop holds nothing more to destroy. Windows
            // under the message root are detached, not destroyed.
            if (owned == nullptr) {
                for (Window* top : MessageRootLocked()->children) {
                    if (top->owner == w) top->owner = nullptr;
                }
            }
        }
        if (owned == nullptr) return;
        DestroyWindow(owned);
    }
}

}  // namespace

namespace winsys {

// Clears each reference only if it names this window, so focus, capture or activation held by
// another window stays as it is. Must run while window->handle is still set; queued messages for
// the handle are purged too.
void ForgetWindowLocked(Window* window) {
    const HWND handle = window->handle;
    if (window->queue != nullptr) {
        ThreadQueue& queue = *window->queue;
        if (queue.focus == handle) queue.focus = nullptr;
        if (queue.active == handle) queue.active = nullptr;
        if (queue.trackLeave == handle) queue.trackLeave = nullptr;
        if (queue.lastMouseWindow == handle) queue.lastMouseWindow = nullptr;
        if (queue.lastClick.hwnd == handle) queue.lastClick = LastClick{};
        PurgeWindowLocked(queue, handle);
    }
    if (CaptureLocked() == handle) ClearCaptureLocked();
    if (ForegroundLocked() == handle) SetForegroundLocked(nullptr);
}

// Tears down a subtree without hooks, window messages or backend calls, all under one lock. The
// loop on the first child ends because RemoveLocked unlinks each child from this list.
void DestroyWindowSilentlyLocked(Window* window) {
    while (!window->children.empty()) DestroyWindowSilentlyLocked(window->children.front());
    const HWND handle = window->handle;
    RemoveLocked(window);
    ReleaseWindowHandleLocked(handle);
}

}  // namespace winsys

// Runs hook, parent notice, hiding, owned windows, then the two message passes. Each step can run
// handlers that destroy the window themselves, hence the repeated IsWindow checks, which count a
// vanished window as success.
BOOL DestroyWindow(HWND window) {
    bool isChild;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr || IsRootLocked(w)) return false;
        if (!BelongsToCurrentThreadLocked(w)) {
            SetLastError(5);  // access denied: only the owning thread may destroy it
            return false;
        }
        if (w->destroying) return true;
        isChild = (w->style & WS_CHILD) != 0;
    }
    // A nonzero hook result vetoes the destruction, so this comes before anything has been changed
    // or announced.
    if (RunCbtHooks(HCBT_DESTROYWND, reinterpret_cast<WPARAM>(window), 0) != 0) return false;
    if (isChild) NotifyParents(window, WM_DESTROY);
    if (!IsWindow(window)) return true;
    HideForDestruction(window, isChild);
    if (!IsWindow(window)) return true;
    if (!isChild) DestroyOwnedWindows(window);
    if (!IsWindow(window)) return true;
    SendDestroyMessages(window);
    FreeWindow(window);
    return true;
}

// The answer holds only for the moment of the call, because the lock is dropped on return.
BOOL IsWindow(HWND window) {
    WindowGuard guard(WindowLock());
    return LookupWindowLocked(window) != nullptr;
}

}  // namespace platform
