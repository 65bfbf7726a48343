// Process-wide input state: cursor position and shape, mouse capture, the
// asynchronous key state, mouse-leave tracking and hot keys.
#include "platform/winsys/input.h"

#include <algorithm>
#include <vector>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/internal/input_state.h"
#include "platform/winsys/internal/thread_queue.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/win_messages.h"

namespace platform {

namespace winsys {

namespace {

// A chord is matched by `key` and `modifiers` when a key goes down, but removed by `window` and
// `id`.
struct HotKey {
    HWND window = nullptr;
    int id = 0;
    UINT modifiers = 0;
    UINT key = 0;
};

// One record for the whole process, shared by all its threads, so it is read and written only with
// WindowLock() held. Functions ending in Locked leave taking the lock to their caller.
struct InputState {
    POINT cursor{100, 100};
    HWND capture = nullptr;
    HWND foreground = nullptr;
    HCURSOR cursorShape = nullptr;
    BYTE asyncKeys[256] = {};
    std::vector<HotKey> hotKeys;
};

// Made on first use and never deleted, so it stays usable even while static objects are being
// destroyed at exit.
InputState& State() {
    static InputState* state = new InputState();
    return *state;
}

// Reads the keys as they are now, not a thread's own key table, because hot keys are matched when
// the key arrives. Either Windows key counts as MOD_WIN.
UINT CurrentModifiers() {
    const BYTE* keys = State().asyncKeys;
    UINT modifiers = 0;
    if (keys[VK_MENU] & 0x80) modifiers |= MOD_ALT;
    if (keys[VK_CONTROL] & 0x80) modifiers |= MOD_CONTROL;
    if (keys[VK_SHIFT] & 0x80) modifiers |= MOD_SHIFT;
    if ((keys[VK_LWIN] | keys[VK_RWIN]) & 0x80) modifiers |= MOD_WIN;
    return modifiers;
}

}  // namespace

POINT CursorPosLocked() {
    return State().cursor;
}

void SetCursorPosLocked(POINT point) {
    State().cursor = point;
}

HWND CaptureLocked() {
    HWND capture = State().capture;
    // The captured window may have been destroyed since. Its handle is dropped here, so mouse
    // input goes back to the window under the pointer.
    if (capture != nullptr && LookupWindowLocked(capture) == nullptr) {
        State().capture = capture = nullptr;
    }
    return capture;
}

void ClearCaptureLocked() {
    // Sends no WM_CAPTURECHANGED, unlike ReleaseCapture.
    State().capture = nullptr;
}

HWND ForegroundLocked() {
    // A handle whose window is gone reads as null, but stays stored until the next
    // SetForegroundLocked.
    HWND foreground = State().foreground;
    return foreground != nullptr && LookupWindowLocked(foreground) != nullptr ? foreground
                                                                              : nullptr;
}

void SetForegroundLocked(HWND window) {
    State().foreground = window;
}

BYTE AsyncKeyLocked(UINT virtualKey) {
    return State().asyncKeys[virtualKey & 0xFF];
}

void SetAsyncKeyLocked(UINT virtualKey, bool down) {
    BYTE& key = State().asyncKeys[virtualKey & 0xFF];
    // The toggle bit flips only on the change from up to down, so this test must come before the
    // high bit is set. From 0x00 a press gives 0x81, auto-repeat keeps 0x81, release gives 0x01
    // and the next press 0x80.
    if (down && !(key & 0x80)) key ^= 0x01;
    key = down ? (key | 0x80) : (key & ~0x80);
}

// The caller chooses the table: ResolveMouseLocked passes the thread's own keys, so the flags fit
// the message being taken rather than the present moment.
WPARAM MouseKeyFlags(const BYTE* keys) {
    WPARAM flags = 0;
    if (keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
    if (keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
    if (keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
    if (keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
    if (keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
    return flags;
}

bool PostHotKeyLocked(UINT virtualKey) {
    const UINT modifiers = CurrentModifiers();
    for (const HotKey& hotKey : State().hotKeys) {
        // The modifiers must match exactly: Ctrl+Shift+K does not trigger a chord of Ctrl+K.
        // MOD_NOREPEAT is masked out because CurrentModifiers never yields it.
        if (hotKey.key != virtualKey || (hotKey.modifiers & ~MOD_NOREPEAT) != modifiers) continue;
        Window* window = LookupWindowLocked(hotKey.window);
        if (window == nullptr || window->queue == nullptr) continue;
        window->queue->posted.push_back(
            MSG{hotKey.window, WM_HOTKEY, static_cast<WPARAM>(hotKey.id),
                MAKELPARAM(static_cast<WORD>(modifiers), static_cast<WORD>(virtualKey)),
                GetTickCount(), State().cursor});
        WakeLocked(*window->queue);
        // True makes DeliverKey stop, so the press is not queued as a key message as well.
        return true;
    }
    return false;
}

}  // namespace winsys

using namespace winsys;

HWND SetCapture(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || !BelongsToCurrentThreadLocked(w)) return nullptr;
    const HWND previous = CaptureLocked();
    State().capture = window;
    // The new capture is stored before the lock is released, so the losing window's procedure runs
    // without this guard and already sees the new owner.
    guard.unlock();
    if (previous != nullptr && previous != window) {
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    return previous;
}

BOOL ReleaseCapture() {
    WindowGuard guard(WindowLock());
    const HWND previous = CaptureLocked();
    Window* w = previous != nullptr ? LookupWindowLocked(previous) : nullptr;
    // Having nothing to release counts as success; a capture held by another thread's window is
    // left alone.
    if (w == nullptr || !BelongsToCurrentThreadLocked(w)) return true;
    State().capture = nullptr;
    guard.unlock();
    SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return true;
}

HWND GetCapture() {
    WindowGuard guard(WindowLock());
    const HWND capture = CaptureLocked();
    Window* w = capture != nullptr ? LookupWindowLocked(capture) : nullptr;
    return w != nullptr && BelongsToCurrentThreadLocked(w) ? capture : nullptr;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) {
    if (request == nullptr || request->cbSize != sizeof(TRACKMOUSEEVENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    // A query overwrites the caller's structure with the pending request and is answered before
    // the other flags are looked at.
    if (request->dwFlags & TME_QUERY) {
        request->dwFlags = queue.trackLeave != nullptr ? DWORD{TME_LEAVE} : 0u;
        request->hwndTrack = queue.trackLeave;
        return true;
    }
    if (request->dwFlags & TME_HOVER) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!(request->dwFlags & TME_LEAVE)) return true;
    if (request->dwFlags & TME_CANCEL) {
        // Cancelling for a window other than the tracked one changes nothing.
        if (queue.trackLeave == request->hwndTrack) queue.trackLeave = nullptr;
        return true;
    }
    Window* w = FindWindowLocked(request->hwndTrack);
    if (w == nullptr || !BelongsToCurrentThreadLocked(w)) return false;
    // The mouse is already elsewhere: the leave comes at once.
    if (queue.lastMouseWindow != request->hwndTrack) {
        // `trackLeave` is not set on this path, so the request yields a single WM_MOUSELEAVE.
        queue.posted.push_back(
            MSG{request->hwndTrack, WM_MOUSELEAVE, 0, 0, GetTickCount(), State().cursor});
        WakeLocked(queue);
        return true;
    }
    // One slot per thread: a new request replaces the pending one. EndMouseTrackingLocked clears
    // it when it posts the leave, so a window must ask again for the next.
    queue.trackLeave = request->hwndTrack;
    return true;
}

SHORT GetAsyncKeyState(int virtualKey) {
    WindowGuard guard(WindowLock());
    // Only the high bit is reported, not the toggle bit. As a SHORT, 0x8000 is negative, so
    // callers may test for a value below zero.
    return (AsyncKeyLocked(static_cast<UINT>(virtualKey)) & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr) return false;
    WindowGuard guard(WindowLock());
    *point = State().cursor;
    return true;
}

BOOL SetCursorPos(int x, int y) {
    WindowGuard guard(WindowLock());
    State().cursor = POINT{x, y};
    return true;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR previous;
    {
        WindowGuard guard(WindowLock());
        previous = State().cursorShape;
        State().cursorShape = cursor;
    }
    // Called after the guard's scope ends, and only for a real change, since WM_SETCURSOR on each
    // mouse move may set the same shape again and again.
    if (previous != cursor) Backend().CursorChanged(cursor);
    return previous;
}

HCURSOR GetCursor() {
    WindowGuard guard(WindowLock());
    return State().cursorShape;
}

UINT GetDoubleClickTime() {
    // Milliseconds. IsDoubleClickLocked refuses only longer gaps, so a second click after exactly
    // 500 still counts.
    return 500;
}

BOOL RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) {
    WindowGuard guard(WindowLock());
    if (window != nullptr && FindWindowLocked(window) == nullptr) return false;
    // A chord can be held once in the process, whichever window asks; two requests differing only
    // in MOD_NOREPEAT collide.
    for (const HotKey& hotKey : State().hotKeys) {
        if (hotKey.key == virtualKey &&
            (hotKey.modifiers & ~MOD_NOREPEAT) == (modifiers & ~MOD_NOREPEAT)) {
            SetLastError(ERROR_HOTKEY_ALREADY_REGISTERED);
            return false;
        }
    }
    State().hotKeys.push_back(HotKey{window, id, modifiers, virtualKey});
    return true;
}

BOOL UnregisterHotKey(HWND window, int id) {
    WindowGuard guard(WindowLock());
    auto& hotKeys = State().hotKeys;
    auto found = std::find_if(hotKeys.begin(), hotKeys.end(), [&](const HotKey& hotKey) {
        return hotKey.window == window && hotKey.id == id;
    });
    if (found == hotKeys.end()) return false;
    // Removes the earliest match only; an id registered by one window for two chords takes two
    // calls.
    hotKeys.erase(found);
    return true;
}

}  // namespace platform
