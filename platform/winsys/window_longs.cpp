// Window longs, user data, subclassing, window text and properties.
#include <algorithm>
#include <cstring>

#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"

namespace platform {

using namespace winsys;

namespace {

// Reported when an index is neither a named value nor an offset that fits the window's extra
// bytes.
constexpr DWORD ERROR_INVALID_INDEX = 1413;

// The whole value must lie inside the extra bytes: with 12 bytes and a size of 8, index 4 ends at
// 12 and fits, index 5 does not. The sign test comes first because the cast would turn a negative
// index into a huge number.
bool ExtraFits(const Window* window, int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) + size <= window->extra.size();
}

// Style changes are announced before and after.
LONG_PTR SetStyle(HWND hwnd, int index, DWORD value) {
    STYLESTRUCT change;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr) return 0;
        change.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
        change.styleNew = value;
    }
    // The handler gets a pointer to the local structure and may rewrite styleNew; whatever it
    // leaves there is stored below. The lock is released during the message, so the window has to
    // be looked up again.
    SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr) return 0;
        (index == GWL_STYLE ? w->style : w->exStyle) = change.styleNew;
    }
    SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&change));
    return static_cast<LONG_PTR>(change.styleOld);
}

}  // namespace

// A result of 0 is ambiguous: the window is unknown, the index does not fit (the last error is
// then set), or the stored value is 0.
LONG_PTR GetWindowLongPtrW(HWND window, int index) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
        // The owner takes precedence over the parent. A window directly under a root with no owner
        // yields 0, so root windows are not handed out as parents.
        if (w->owner != nullptr) return reinterpret_cast<LONG_PTR>(w->owner->handle);
        return w->parent != nullptr && !IsRootLocked(w->parent)
                   ? reinterpret_cast<LONG_PTR>(w->parent->handle)
                   : 0;
    case GWLP_ID: return w->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default:
        if (!ExtraFits(w, index, sizeof(LONG_PTR))) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        LONG_PTR value;
        // Copied bytewise because the index is a byte offset and need not be aligned for LONG_PTR.
        std::memcpy(&value, w->extra.data() + index, sizeof value);
        return value;
    }
}

LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
    // Styles branch off before the lock is taken: SetStyle locks for itself and sends messages in
    // between.
    if (index == GWL_STYLE || index == GWL_EXSTYLE) {
        return SetStyle(window, index, static_cast<DWORD>(value));
    }
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return 0;
    LONG_PTR old = 0;
    switch (index) {
    case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        // Zero is ignored, so the call cannot leave the window without a procedure. The old value
        // is returned either way, and a subclass passes it to CallWindowProcW to chain.
        if (value != 0) w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWLP_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWLP_HWNDPARENT: {
        old = w->owner != nullptr ? reinterpret_cast<LONG_PTR>(w->owner->handle) : 0;
        // Only top-level windows have their owner changed here; for others the links stay as they
        // are.
        if (!IsTopLevelLocked(w)) break;
        Window* owner = value != 0 ? LookupWindowLocked(reinterpret_cast<HWND>(value)) : nullptr;
        // The owner is raised to its top-level window, so naming a button inside a dialog makes
        // the dialog the owner. Zero, an unknown handle or the window itself clears the owner.
        w->owner = owner != nullptr && owner != w ? TopLevelOfLocked(owner) : nullptr;
        break;
    }
    case GWLP_ID:
        old = w->id;
        w->id = value;
        break;
    case GWLP_USERDATA:
        old = w->userData;
        w->userData = value;
        break;
    default:
        if (!ExtraFits(w, index, sizeof(LONG_PTR))) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        // The old bytes have to be copied out before the next line overwrites them.
        std::memcpy(&old, w->extra.data() + index, sizeof old);
        std::memcpy(w->extra.data() + index, &value, sizeof value);
        break;
    }
    return old;
}

// Negative indexes go through GetWindowLongPtrW and are narrowed to LONG, so an address wider than
// that does not survive. Offsets are checked against the size of a LONG: with 4 extra bytes, index
// 0 works here but fails where LONG_PTR takes 8. An offset that does not fit returns 0 without
// setting an error.
LONG GetWindowLongW(HWND window, int index) {
    if (index < 0) return static_cast<LONG>(GetWindowLongPtrW(window, index));
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || !ExtraFits(w, index, sizeof(LONG))) return 0;
    LONG value;
    std::memcpy(&value, w->extra.data() + index, sizeof value);
    return value;
}

LONG SetWindowLongW(HWND window, int index, LONG value) {
    // The value is sign-extended on the way to LONG_PTR. For styles this does no harm: 0x80000000
    // arrives as a negative number, and the cast to DWORD in SetWindowLongPtrW restores the same
    // bits.
    if (index < 0) return static_cast<LONG>(SetWindowLongPtrW(window, index, value));
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || !ExtraFits(w, index, sizeof(LONG))) return 0;
    LONG old;
    std::memcpy(&old, w->extra.data() + index, sizeof old);
    std::memcpy(w->extra.data() + index, &value, sizeof value);
    return old;
}

// Calls the procedure directly on the current thread, with no lock held and no check of the window
// handle. A null procedure gives 0.
LRESULT CallWindowProcW(WNDPROC previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return previous != nullptr ? previous(window, message, wParam, lParam) : 0;
}

// The text goes through the window procedure, so a subclass can see or replace it, and the result
// is the handler's answer. The store is not touched here.
BOOL SetWindowTextW(HWND window, const char16_t* text) {
    if (!IsWindow(window)) return false;
    return SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0;
}

// A window of the current thread is asked through WM_GETTEXT, so its procedure decides the text.
// For another thread's window the stored text is copied under the lock, without waiting for that
// thread.
int GetWindowTextW(HWND window, char16_t* buffer, int bufferCount) {
    if (buffer == nullptr || bufferCount <= 0) return 0;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return 0;
        if (!BelongsToCurrentThreadLocked(w)) {
            // Another thread's window answers from what it holds.
            const int count = std::min<int>(static_cast<int>(w->text.size()), bufferCount - 1);
            // One place is kept for the terminator: "Hello" into a buffer of 4 copies "Hel", ends
            // it with 0 and returns 3.
            std::copy_n(w->text.data(), count, buffer);
            buffer[count] = 0;
            return count;
        }
    }
    // Makes the buffer a valid empty string even if the handler writes nothing.
    buffer[0] = 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(bufferCount),
                                         reinterpret_cast<LPARAM>(buffer)));
}

// Splits by thread just as GetWindowTextW does. For another thread's window the count is in
// char16_t units without the terminator, so a buffer needs one more.
int GetWindowTextLengthW(HWND window) {
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        if (w == nullptr) return 0;
        if (!BelongsToCurrentThreadLocked(w)) return static_cast<int>(w->text.size());
    }
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

// An existing name has its value replaced, so a name is listed once. Null data is stored like any
// other value, though GetPropW then returns the same as for a missing name.
BOOL SetPropW(HWND window, const char16_t* name, HANDLE data) {
    if (name == nullptr) return false;
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return false;
    for (auto& property : w->properties) {
        if (property.first == name) {
            property.second = data;
            return true;
        }
    }
    w->properties.emplace_back(name, data);
    return true;
}

HANDLE GetPropW(HWND window, const char16_t* name) {
    if (name == nullptr) return nullptr;
    WindowGuard guard(WindowLock());
    Window* w = LookupWindowLocked(window);
    if (w == nullptr) return nullptr;
    for (const auto& property : w->properties) {
        if (property.first == name) return property.second;
    }
    return nullptr;
}

// Only the list entry goes; whatever the handle refers to is left to the caller, who gets it back.
HANDLE RemovePropW(HWND window, const char16_t* name) {
    if (name == nullptr) return nullptr;
    WindowGuard guard(WindowLock());
    Window* w = LookupWindowLocked(window);
    if (w == nullptr) return nullptr;
    auto& properties = w->properties;
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (it->first == name) {
            // Read before the erase, which invalidates the iterator; the loop returns right after
            // for the same reason.
            HANDLE data = it->second;
            properties.erase(it);
            return data;
        }
    }
    return nullptr;
}

}  // namespace platform
