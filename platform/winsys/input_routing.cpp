// Routing input from the display to windows: queued for the thread of the
// window concerned when it arrives, turned into the window's message when
// that thread takes it (deepest window under the mouse, hit test, activation
// by click, cursor, double clicks, mouse-leave notices).
#include <cstdlib>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/backend/display_input.h"
#include "platform/winsys/input.h"
#include "platform/winsys/internal/drop_handle.h"
#include "platform/winsys/internal/input_state.h"
#include "platform/winsys/internal/queue_steps.h"
#include "platform/winsys/internal/window_lifecycle.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window_styles.h"

namespace platform::winsys {

namespace {

bool IsMouseMessage(UINT message) {
    return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
}
bool IsKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

DWORD Now(DWORD time) {
    return time != 0 ? time : GetTickCount();
}

bool Contains(const Window* window, POINT screen) {
    const RECT rect = ScreenRectLocked(window);
    return PtInRect(&rect, screen);
}

// The top-level window under a screen point.
Window* TopLevelAtLocked(POINT screen) {
    for (Window* top : DesktopLocked()->children) {
        if ((top->style & WS_VISIBLE) && !(top->style & WS_MINIMIZE) && Contains(top, screen)) {
            return top;
        }
    }
    return nullptr;
}

// The deepest visible window under the point, starting at `window`; a
// disabled window ends the search (it takes the input and drops it).
Window* DeepestAtLocked(Window* window, POINT screen) {
    while (!(window->style & WS_DISABLED)) {
        const POINT origin = ClientOriginOnScreenLocked(window);
        const POINT p{screen.x - origin.x, screen.y - origin.y};
        const RECT client{0, 0, RectWidth(window->client), RectHeight(window->client)};
        if (!PtInRect(&client, p)) break;
        Window* found = nullptr;
        for (Window* child : window->children) {
            if ((child->style & WS_VISIBLE) && PtInRect(&child->rect, p)) {
                found = child;
                break;
            }
        }
        if (found == nullptr) break;
        window = found;
    }
    return window;
}

// The first visible sibling below `window` in the Z order whose rectangle
// holds the point; null when there is none.
Window* SiblingBelowAtLocked(Window* window, POINT screen) {
    Window* parent = window->parent;
    const POINT origin = ClientOriginOnScreenLocked(parent);
    const POINT p{screen.x - origin.x, screen.y - origin.y};
    bool below = false;
    for (Window* sibling : parent->children) {
        if (sibling == window) {
            below = true;
            continue;
        }
        if (below && (sibling->style & WS_VISIBLE) && PtInRect(&sibling->rect, p)) return sibling;
    }
    return nullptr;
}

void QueueInputLocked(Window* window, const MSG& message) {
    if (window->queue == nullptr || !window->queue->alive) return;
    window->queue->input.push_back(message);
    WakeLocked(*window->queue);
}

// Sends a message to a window of this thread with the lock released; the
// window may be gone afterwards (answer 0, null window).
LRESULT SendUnlocked(WindowGuard& guard, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    guard.unlock();
    const LRESULT result = SendMessageW(hwnd, message, wParam, lParam);
    guard.lock();
    return result;
}

void EndMouseTrackingLocked(ThreadQueue& queue, HWND target, bool inClient) {
    if (queue.trackLeave != nullptr && (queue.trackLeave != target || !inClient)) {
        queue.posted.push_back(
            MSG{queue.trackLeave, WM_MOUSELEAVE, 0, 0, GetTickCount(), CursorPosLocked()});
        queue.trackLeave = nullptr;
    }
    queue.lastMouseWindow = inClient ? target : nullptr;
}

UINT DoubleClickOf(UINT message) {
    return message + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
}

bool IsDoubleClickLocked(const ThreadQueue& queue, const MSG& message, HWND target, LRESULT hit) {
    const LastClick& last = queue.lastClick;
    if (last.message != message.message || last.hwnd != target) return false;
    if (message.time - last.time > GetDoubleClickTime()) return false;
    if (std::abs(message.pt.x - last.point.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
        std::abs(message.pt.y - last.point.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
        return false;
    }
    Window* window = LookupWindowLocked(target);
    return window != nullptr && (hit != HTCLIENT || (window->windowClass->style & CS_DBLCLKS) != 0);
}

// Finds the window for a mouse message and its hit-test code; false when the
// input is to be dropped.
bool FindMouseTargetLocked(WindowGuard& guard, ThreadQueue& queue, const MSG& message, HWND& target,
                           LRESULT& hit, bool& captured) {
    const HWND capture = CaptureLocked();
    Window* w = capture != nullptr ? LookupWindowLocked(capture) : nullptr;
    if (w != nullptr && w->queue.get() == &queue) {
        target = capture;
        hit = HTCLIENT;
        captured = true;
        return true;
    }
    Window* top = LookupWindowLocked(message.hwnd);
    if (top == nullptr) return false;
    w = DeepestAtLocked(TopLevelOfLocked(top), message.pt);
    for (;;) {
        if (w->style & WS_DISABLED) {
            if (IsButtonDown(message.message)) Backend().Beep(0);
            return false;
        }
        target = w->handle;
        hit =
            SendUnlocked(guard, target, WM_NCHITTEST, 0, PointToLParam(message.pt.x, message.pt.y));
        w = LookupWindowLocked(target);
        if (w == nullptr) return false;
        if (hit != HTTRANSPARENT) return true;
        // Transparent to the mouse (a group box over the controls it frames,
        // a label): the sibling below it under the point gets it, else the
        // parent.
        if (w->parent == nullptr || IsRootLocked(w->parent)) return false;
        Window* below = SiblingBelowAtLocked(w, message.pt);
        w = below != nullptr ? DeepestAtLocked(below, message.pt) : w->parent;
    }
}

// Activation by a click; false when the click is eaten.
bool ActivateOnClickLocked(WindowGuard& guard, ThreadQueue& queue, HWND target, LRESULT hit,
                           UINT message) {
    Window* w = LookupWindowLocked(target);
    if (w == nullptr) return false;
    const HWND top = TopLevelOfLocked(w)->handle;
    if (queue.active == top) return true;
    const LRESULT answer =
        SendUnlocked(guard, target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
    if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT) {
        guard.unlock();
        ActivateByMouse(top);
        guard.lock();
    }
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT &&
           LookupWindowLocked(target) != nullptr;
}

bool ResolveMouseLocked(WindowGuard& guard, ThreadQueue& queue, MSG& message) {
    UpdateKeyStateLocked(queue.keys, message);
    HWND target = nullptr;
    LRESULT hit = HTCLIENT;
    bool captured = false;
    if (!FindMouseTargetLocked(guard, queue, message, target, hit, captured)) return false;
    const UINT original = message.message;
    const bool wheel = message.message == WM_MOUSEWHEEL || message.message == WM_MOUSEHWHEEL;
    if (!wheel) EndMouseTrackingLocked(queue, target, hit == HTCLIENT);
    if (IsButtonDown(original)) {
        if (!captured && !ActivateOnClickLocked(guard, queue, target, hit, original)) return false;
        if (IsDoubleClickLocked(queue, message, target, hit)) {
            message.message = DoubleClickOf(original);
            queue.lastClick = LastClick{};
        } else {
            queue.lastClick = LastClick{original, target, message.time, message.pt};
        }
    }
    if (!captured && !wheel) {
        SendUnlocked(guard, target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(original)));
    }
    Window* w = LookupWindowLocked(target);
    if (w == nullptr) return false;
    const WPARAM keys = MouseKeyFlags(queue.keys);
    message.hwnd = target;
    if (wheel) {
        message.wParam = MAKEWPARAM(static_cast<WORD>(keys), HIWORD(message.wParam));
        message.lParam = PointToLParam(message.pt.x, message.pt.y);
    } else if (hit == HTCLIENT) {
        const POINT origin = ClientOriginOnScreenLocked(w);
        message.wParam = keys;
        message.lParam = PointToLParam(message.pt.x - origin.x, message.pt.y - origin.y);
    } else {
        message.message = message.message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
        message.wParam = static_cast<WPARAM>(hit);
        message.lParam = PointToLParam(message.pt.x, message.pt.y);
    }
    return true;
}

HWND KeyboardTargetLocked(ThreadQueue& queue) {
    if (queue.focus != nullptr && LookupWindowLocked(queue.focus) != nullptr) return queue.focus;
    if (queue.active != nullptr && LookupWindowLocked(queue.active) != nullptr) return queue.active;
    return nullptr;
}

Window* ForegroundWindowLocked() {
    const HWND foreground = ForegroundLocked();
    return foreground != nullptr ? LookupWindowLocked(foreground) : nullptr;
}

// The top-level window the mouse was last over: when the mouse leaves it
// for another (or for none), its thread learns at once.
HWND lastMouseTop = nullptr;

void LeaveTopLevelLocked(Window* newTop) {
    Window* old = lastMouseTop != nullptr ? LookupWindowLocked(lastMouseTop) : nullptr;
    lastMouseTop = newTop != nullptr ? newTop->handle : nullptr;
    if (old == nullptr || old == newTop || old->queue == nullptr) return;
    EndMouseTrackingLocked(*old->queue, nullptr, false);
    WakeLocked(*old->queue);
}

// The top-level window the display took the event in, when it is shown
// and holds the point.
Window* ShownTopLevelAtLocked(HWND shownIn, POINT screen) {
    Window* shown = shownIn != nullptr ? LookupWindowLocked(shownIn) : nullptr;
    if (shown == nullptr || shown->parent != DesktopLocked()) return nullptr;
    if (!(shown->style & WS_VISIBLE) || (shown->style & WS_MINIMIZE) || !Contains(shown, screen))
        return nullptr;
    return shown;
}

void DeliverMouseLocked(UINT message, WPARAM wParam, POINT screen, DWORD time, HWND shownIn) {
    Window* target = nullptr;
    const HWND capture = CaptureLocked();
    if (capture != nullptr) target = LookupWindowLocked(capture);
    if (target == nullptr) {
        target = ShownTopLevelAtLocked(shownIn, screen);
        if (target == nullptr) target = TopLevelAtLocked(screen);
        LeaveTopLevelLocked(target);
    }
    if (target == nullptr || target->queue == nullptr || !target->queue->alive) {
        // No message will carry the position to a thread that takes it.
        SetCursorPosLocked(screen);
        return;
    }
    QueueInputLocked(target, MSG{target->handle, message, wParam, 0, Now(time), screen});
}

// Another key, a button or the wheel with Alt down makes Alt part of a chord,
// whoever takes it (an accelerator, a control, a menu's loop): the release of
// Alt opens no menu.
void EndLoneAltLocked(ThreadQueue& queue, const MSG& message) {
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (message.wParam != VK_MENU) queue.altAloneTop = nullptr;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: queue.altAloneTop = nullptr; break;
    default: break;
    }
}

}  // namespace

bool ResolveInputLocked(WindowGuard& guard, ThreadQueue& queue, MSG& message) {
    EndLoneAltLocked(queue, message);
    // The pointer is where the mouse message being taken says, as the keys
    // are: a program that falls behind its input still starts a drag where
    // the button went down, not where the pointer has got to since.
    if (IsMouseMessage(message.message)) SetCursorPosLocked(message.pt);
    if (message.hwnd == nullptr) {
        // Its window went before it was taken (PurgeWindowLocked).
        UpdateKeyStateLocked(queue.keys, message);
        return false;
    }
    if (IsMouseMessage(message.message)) return ResolveMouseLocked(guard, queue, message);
    if (IsKeyMessage(message.message)) {
        UpdateKeyStateLocked(queue.keys, message);
        message.hwnd = KeyboardTargetLocked(queue);
        return message.hwnd != nullptr;
    }
    return true;
}

void DeliverMouseMove(POINT screen, DWORD time, HWND shownIn) {
    WindowGuard guard(WindowLock());
    DeliverMouseLocked(WM_MOUSEMOVE, 0, screen, time, shownIn);
}

void DeliverMouseButton(MouseButton button, bool down, POINT screen, DWORD time, HWND shownIn) {
    static constexpr UINT keys[] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
    static constexpr UINT downs[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    const int index = static_cast<int>(button);
    WindowGuard guard(WindowLock());
    SetAsyncKeyLocked(keys[index], down);
    DeliverMouseLocked(down ? downs[index] : downs[index] + 1, 0, screen, time, shownIn);
}

void DeliverMouseWheel(int delta, POINT screen, DWORD time, HWND shownIn) {
    WindowGuard guard(WindowLock());
    DeliverMouseLocked(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), screen, time,
                       shownIn);
}

void DeliverMouseHWheel(int delta, POINT screen, DWORD time, HWND shownIn) {
    WindowGuard guard(WindowLock());
    DeliverMouseLocked(WM_MOUSEHWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), screen, time,
                       shownIn);
}

void DeliverKey(UINT virtualKey, bool down, DWORD time) {
    WindowGuard guard(WindowLock());
    const bool wasDown = AsyncKeyLocked(virtualKey) & 0x80;
    SetAsyncKeyLocked(virtualKey, down);
    const bool alt = AsyncKeyLocked(VK_MENU) & 0x80;
    const bool control = AsyncKeyLocked(VK_CONTROL) & 0x80;
    if (down && PostHotKeyLocked(virtualKey)) return;
    Window* target = ForegroundWindowLocked();
    if (target == nullptr) return;
    const bool system = (alt && !control) || virtualKey == VK_MENU || virtualKey == VK_F10;
    const UINT message =
        system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    LPARAM lParam = 1;
    if (alt) lParam |= LPARAM{1} << 29;
    if (wasDown) lParam |= LPARAM{1} << 30;
    if (!down) lParam |= LPARAM{1} << 31;
    QueueInputLocked(
        target, MSG{target->handle, message, virtualKey, lParam, Now(time), CursorPosLocked()});
}

void DeliverCharacter(char16_t character) {
    WindowGuard guard(WindowLock());
    Window* target = ForegroundWindowLocked();
    if (target == nullptr) return;
    QueueInputLocked(target,
                     MSG{target->handle, WM_CHAR, character, 1, GetTickCount(), CursorPosLocked()});
}

bool DeliverFileDrop(POINT screen, const std::vector<std::u16string>& paths) {
    WindowGuard guard(WindowLock());
    Window* top = TopLevelAtLocked(screen);
    if (top == nullptr) return false;
    Window* w = DeepestAtLocked(top, screen);
    while (w != nullptr && !IsRootLocked(w) && !(w->exStyle & WS_EX_ACCEPTFILES)) w = w->parent;
    if (w == nullptr || IsRootLocked(w) || w->queue == nullptr) return false;
    const POINT origin = ClientOriginOnScreenLocked(w);
    const POINT client{screen.x - origin.x, screen.y - origin.y};
    const RECT clientRect{0, 0, RectWidth(w->client), RectHeight(w->client)};
    const HDROP drop = MakeDropLocked(paths, client, PtInRect(&clientRect, client));
    w->queue->posted.push_back(
        MSG{w->handle, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0, GetTickCount(), screen});
    WakeLocked(*w->queue);
    return true;
}

}  // namespace platform::winsys
