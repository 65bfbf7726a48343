// The window tree: parents, owners, relations, enumeration and look-ups.
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/text/utf.h"
#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/internal/window_lifecycle.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform {

using namespace winsys;

namespace {

HWND HandleOf(const Window* window) {
    return window != nullptr ? window->handle : nullptr;
}

// The front of the list is the top of the z-order, so GW_HWNDNEXT goes down and GW_HWNDPREV up.
// Among A, B, C the next of B is C, the previous is A, and C has no next.
HWND SiblingLocked(const Window* window, UINT relation) {
    if (window->parent == nullptr) return nullptr;
    const auto& siblings = window->parent->children;
    if (siblings.empty()) return nullptr;
    const auto place = std::find(siblings.begin(), siblings.end(), window);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front()->handle;
    case GW_HWNDLAST: return siblings.back()->handle;
    case GW_HWNDNEXT: return place + 1 < siblings.end() ? (*(place + 1))->handle : nullptr;
    case GW_HWNDPREV: return place > siblings.begin() ? (*(place - 1))->handle : nullptr;
    default: return nullptr;
    }
}

// Lists each child before its own children: A with a child A1, then B, gives A, A1, B.
void CollectDescendantsLocked(const Window* window, std::vector<HWND>& out) {
    for (const Window* child : window->children) {
        out.push_back(child->handle);
        CollectDescendantsLocked(child, out);
    }
}

// Works on copied handles with no lock taken here, so the callback may call window functions and
// even destroy windows; those gone by their turn are skipped. False means a null callback, an
// empty list or a callback that stopped the walk.
BOOL EnumerateSnapshot(const std::vector<HWND>& windows, WNDENUMPROC proc, LPARAM lParam) {
    if (proc == nullptr || windows.empty()) return false;
    for (HWND window : windows) {
        if (!IsWindow(window)) continue;
        if (!proc(window, lParam)) return false;
    }
    return true;
}

// Null and HWND_MESSAGE stand for the roots and are not handles in the table, so they are handled
// before the look-up, which would set an error for them.
Window* ParentTargetLocked(HWND newParent) {
    if (newParent == nullptr) return DesktopLocked();
    if (newParent == HWND_MESSAGE) return MessageRootLocked();
    return FindWindowLocked(newParent);
}

}  // namespace

HWND GetParent(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || w->parent == nullptr) return nullptr;
    if (!IsRootLocked(w->parent)) return w->parent->handle;
    // An owner is answered for pop-ups alone. An owned top-level window without WS_POPUP gives
    // null here, and its owner comes from GetWindow with GW_OWNER.
    if (w->style & WS_POPUP) return HandleOf(w->owner);
    return nullptr;
}

// Checks under the lock, hides the window, relinks it under the lock again, then tells the
// backend, positions and shows it. The lock is let go around ShowWindow and SetWindowPos because
// they send messages, whose handlers may need it.
HWND SetParent(HWND window, HWND newParent) {
    HWND oldParent;
    bool wasOnDesktop, nowOnDesktop;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(window);
        Window* target = ParentTargetLocked(newParent);
        // A root cannot be moved, and a window put below itself or its own descendant would close
        // a ring in the tree.
        if (w == nullptr || target == nullptr || IsRootLocked(w) || target == w ||
            IsDescendantLocked(w, target)) {
            // A failed look-up has set its own error already, so this one is kept for two valid
            // windows that do not fit together.
            if (w != nullptr && target != nullptr) SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        oldParent = w->parent->handle;
        wasOnDesktop = w->parent == DesktopLocked();
        nowOnDesktop = target == DesktopLocked();
    }
    const bool wasVisible = ShowWindow(window, SW_HIDE);
    RECT rect;
    {
        WindowGuard guard(WindowLock());
        // Message handlers run by the hiding may have destroyed either window, so both are looked
        // up afresh instead of keeping the earlier pointers.
        Window* w = LookupWindowLocked(window);
        Window* target = ParentTargetLocked(newParent);
        if (w == nullptr || target == nullptr) return nullptr;
        UnlinkChildLocked(w);
        LinkChildLocked(target, w, false);
        // Owners belong to windows directly below a root; a child has only its parent.
        if (!IsRootLocked(target)) w->owner = nullptr;
        // A child's drawing position is counted in its top-level window's store, so a window
        // leaving the desktop gives up its own. The null keeps the destructor from releasing it
        // twice.
        if (!nowOnDesktop && w->store != nullptr) {
            cairo_surface_destroy(w->store);
            w->store = nullptr;
        }
        rect = w->rect;
    }
    // The backend hears only of a change across the desktop border; a move between two ordinary
    // parents calls neither. Creation comes before the positioning and showing below.
    if (wasOnDesktop && !nowOnDesktop) Backend().TopLevelDestroyed(window);
    if (nowOnDesktop && !wasOnDesktop) Backend().TopLevelCreated(window);
    // The position stays the same relative to the new parent.
    SetWindowPos(window, HWND_TOP, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // Shows the window again without activating it.
    if (wasVisible) ShowWindow(window, SW_SHOWNA);
    return oldParent;
}

HWND GetWindow(HWND window, UINT relation) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return nullptr;
    switch (relation) {
    case GW_OWNER: return HandleOf(w->owner);
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front()->handle;
    case GW_ENABLEDPOPUP:
        // Goes from the front, so the uppermost match wins. Just direct ownership counts, and
        // without a match the answer is null, not the window itself.
        for (Window* top : DesktopLocked()->children) {
            if (top->owner == w && (top->style & WS_VISIBLE) && !(top->style & WS_DISABLED)) {
                return top->handle;
            }
        }
        return nullptr;
    default: return SiblingLocked(w, relation);
    }
}

HWND GetAncestor(HWND window, UINT relation) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr || IsRootLocked(w)) return nullptr;
    switch (relation) {
    // For a top-level window this is the desktop's handle, where GetParent gives the owner or
    // null.
    case GA_PARENT: return HandleOf(w->parent);
    case GA_ROOT: return TopLevelOfLocked(w)->handle;
    // For a button in a dialog owned by a main window, GA_ROOT is the dialog and GA_ROOTOWNER the
    // main window.
    case GA_ROOTOWNER: {
        Window* root = TopLevelOfLocked(w);
        while (root->owner != nullptr) root = root->owner;
        return root->handle;
    }
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = window != nullptr ? FindWindowLocked(window) : DesktopLocked();
    return w != nullptr && !w->children.empty() ? w->children.front()->handle : nullptr;
}

HWND GetDesktopWindow() {
    WindowGuard guard(WindowLock());
    return DesktopLocked()->handle;
}

// Uses the look-up that leaves the last error alone. The desktop is not a parent here, so asking
// about it and a top-level window gives false.
BOOL IsChild(HWND parent, HWND window) {
    WindowGuard guard(WindowLock());
    Window* p = LookupWindowLocked(parent);
    Window* w = LookupWindowLocked(window);
    if (p == nullptr || w == nullptr) return false;
    // Only through child windows, as owners are not parents.
    for (const Window* c = w; c->parent != nullptr && !IsRootLocked(c->parent); c = c->parent) {
        if (c->parent == p) return true;
    }
    return false;
}

// A thread without top-level windows gives false, as the empty snapshot does.
BOOL EnumThreadWindows(DWORD threadId, WNDENUMPROC proc, LPARAM lParam) {
    std::vector<HWND> windows;
    {
        WindowGuard guard(WindowLock());
        for (const Window* top : DesktopLocked()->children) {
            if (ThreadOfLocked(top) == threadId) windows.push_back(top->handle);
        }
    }
    return EnumerateSnapshot(windows, proc, lParam);
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    std::vector<HWND> windows;
    {
        WindowGuard guard(WindowLock());
        for (const Window* top : DesktopLocked()->children) windows.push_back(top->handle);
    }
    return EnumerateSnapshot(windows, proc, lParam);
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    std::vector<HWND> windows;
    {
        WindowGuard guard(WindowLock());
        Window* w = parent != nullptr ? FindWindowLocked(parent) : DesktopLocked();
        if (w == nullptr) return false;
        CollectDescendantsLocked(w, windows);
    }
    return EnumerateSnapshot(windows, proc, lParam);
}

// A null name matches any window. Class names are compared without case, the window text exactly,
// and the frontmost match among the top-level windows is answered.
HWND FindWindowW(const char16_t* className, const char16_t* windowName) {
    WindowGuard guard(WindowLock());
    for (const Window* top : DesktopLocked()->children) {
        if (className != nullptr &&
            WideCompareNoCase(top->windowClass->name, std::u16string_view(className)) != 0) {
            continue;
        }
        if (windowName != nullptr && top->text != windowName) continue;
        return top->handle;
    }
    return nullptr;
}

// Searches direct children only; if two share an id, the one higher in the z-order is found.
HWND GetDlgItem(HWND dialog, int id) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(dialog);
    if (w == nullptr) return nullptr;
    for (const Window* child : w->children) {
        if (static_cast<int>(child->id) == id) return child->handle;
    }
    return nullptr;
}

// 0 is also the answer for an unknown window, which sets the last error.
int GetDlgCtrlID(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    return w != nullptr ? static_cast<int>(w->id) : 0;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return 0;
    // The table holds this process's windows alone, so its own id is right for each. An unknown
    // window leaves *processId untouched.
    if (processId != nullptr) *processId = static_cast<DWORD>(getpid());
    return ThreadOfLocked(w);
}

}  // namespace platform
