// Window creation.
#include <algorithm>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/hooks.h"
#include "platform/winsys/internal/class_table.h"
#include "platform/winsys/internal/monitor_list.h"
#include "platform/winsys/internal/nonclient.h"
#include "platform/winsys/internal/queue_steps.h"
#include "platform/winsys/internal/window_lifecycle.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform {

using namespace winsys;

namespace {

bool NeedsMinMaxInfo(DWORD style) {
    return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD));
}

// Places a window whose position or size was left to the system.
void DefaultPlacementLocked(bool child, int& x, int& y, int& width, int& height) {
    if (child) {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        return;
    }
    const RECT work = MonitorsLocked().front().workArea;
    if (x == CW_USEDEFAULT) {
        x = work.left + 26;
        y = work.top + 26;
    }
    if (width == CW_USEDEFAULT) {
        width = RectWidth(work) * 3 / 4;
        height = RectHeight(work) * 3 / 4;
    }
}

void LinkNewWindowLocked(Window* parent, Window* window) {
    if (window->style & WS_CHILD || !IsRootLocked(parent)) {
        // Later children go below earlier ones, so the first child made is
        // the first in the tab order.
        LinkChildLocked(parent, window, true);
        return;
    }
    LinkChildLocked(parent, window, false);
    if (!(window->exStyle & WS_EX_TOPMOST)) {
        // Below the topmost windows.
        auto& siblings = parent->children;
        siblings.erase(siblings.begin());
        auto place = siblings.begin();
        while (place != siblings.end() && ((*place)->exStyle & WS_EX_TOPMOST)) ++place;
        siblings.insert(place, window);
    }
}

// Makes the window record and links it into the tree; null on failure.
HWND MakeWindowLocked(CREATESTRUCTW& cs, HWND parentHandle, HMENU menu) {
    auto windowClass = FindClassLocked(cs.lpszClass, cs.hInstance);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    DWORD style = static_cast<DWORD>(cs.style);
    Window* parent = nullptr;
    Window* owner = nullptr;
    if (parentHandle == HWND_MESSAGE) {
        parent = MessageRootLocked();
    } else if (style & WS_CHILD) {
        if (parentHandle == nullptr) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        parent = FindWindowLocked(parentHandle);
        if (parent == nullptr) return nullptr;
    } else {
        parent = DesktopLocked();
        if (parentHandle != nullptr) {
            owner = FindWindowLocked(parentHandle);
            if (owner == nullptr) return nullptr;
            owner = TopLevelOfLocked(owner);
        }
    }
    if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CLIPSIBLINGS | WS_CAPTION;
    DefaultPlacementLocked((style & WS_CHILD) != 0, cs.x, cs.y, cs.cx, cs.cy);
    cs.cx = std::max(cs.cx, 0);
    cs.cy = std::max(cs.cy, 0);

    auto window = std::make_shared<Window>();
    window->windowClass = windowClass;
    window->queue = CurrentQueueSharedLocked();
    window->proc = windowClass->proc;
    window->style = style & ~WS_VISIBLE;
    window->exStyle = cs.dwExStyle;
    window->owner = owner;
    window->rect = window->client = window->normalRect =
        RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    window->instance = cs.hInstance;
    window->id = (style & WS_CHILD) ? reinterpret_cast<LONG_PTR>(menu) : 0;
    window->extra.assign(static_cast<std::size_t>(windowClass->windowExtra), 0);
    const HWND handle = AllocateWindowHandleLocked(window);
    LinkNewWindowLocked(parent, window.get());
    ++windowClass->windowCount;
    return handle;
}

// Undoes a creation that a hook or the window refused.
void Abandon(HWND handle, bool sendDestroy) {
    if (sendDestroy) {
        DestroyWindow(handle);
        return;
    }
    WindowGuard guard(WindowLock());
    if (Window* w = LookupWindowLocked(handle)) DestroyWindowSilentlyLocked(w);
}

void ApplyMinMaxInfo(HWND handle, CREATESTRUCTW& cs) {
    const MINMAXINFO info = QueryMinMaxInfo(handle);
    cs.cx = std::clamp<int>(cs.cx, info.ptMinTrackSize.x,
                            std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
    cs.cy = std::clamp<int>(cs.cy, info.ptMinTrackSize.y,
                            std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
    WindowGuard guard(WindowLock());
    if (Window* w = LookupWindowLocked(handle)) {
        w->rect = w->client = w->normalRect = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    }
}

void ComputeClient(HWND handle) {
    RECT rect;
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(handle);
        if (w == nullptr) return;
        rect = w->rect;
    }
    NCCALCSIZE_PARAMS params;
    params.rgrc[0] = rect;
    SendMessageW(handle, WM_NCCALCSIZE, false, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    WindowGuard guard(WindowLock());
    if (Window* w = LookupWindowLocked(handle)) w->client = params.rgrc[0];
}

void SendSizeAndMove(HWND handle) {
    RECT client;
    DWORD style;
    {
        WindowGuard guard(WindowLock());
        Window* w = LookupWindowLocked(handle);
        if (w == nullptr) return;
        client = w->client;
        style = w->style;
    }
    const WPARAM kind = (style & WS_MAXIMIZE)   ? SIZE_MAXIMIZED
                        : (style & WS_MINIMIZE) ? SIZE_MINIMIZED
                                                : SIZE_RESTORED;
    SendMessageW(
        handle, WM_SIZE, kind,
        MAKELPARAM(static_cast<WORD>(RectWidth(client)), static_cast<WORD>(RectHeight(client))));
    SendMessageW(handle, WM_MOVE, 0, PointToLParam(client.left, client.top));
}

}  // namespace

namespace winsys {

void NotifyParents(HWND child, UINT event) {
    HWND current = child;
    for (;;) {
        HWND parent;
        LONG_PTR id;
        {
            WindowGuard guard(WindowLock());
            Window* w = LookupWindowLocked(current);
            if (w == nullptr || !(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY) ||
                w->parent == nullptr || IsRootLocked(w->parent)) {
                return;
            }
            parent = w->parent->handle;
            Window* c = LookupWindowLocked(child);
            id = c != nullptr ? c->id : 0;
        }
        SendMessageW(parent, WM_PARENTNOTIFY,
                     MAKEWPARAM(static_cast<WORD>(event), static_cast<WORD>(id)),
                     reinterpret_cast<LPARAM>(child));
        current = parent;
    }
}

}  // namespace winsys

HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* windowName,
                     DWORD style, int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param) {
    CREATESTRUCTW cs;
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    EnsureStandardControls();
    HWND handle;
    bool topLevelOnDesktop;
    {
        WindowGuard guard(WindowLock());
        handle = MakeWindowLocked(cs, parent, menu);
        if (handle == nullptr) return nullptr;
        Window* w = LookupWindowLocked(handle);
        cs.style = static_cast<LONG>(w->style | (style & WS_VISIBLE));
        topLevelOnDesktop = w->parent == DesktopLocked();
    }
    CBT_CREATEWNDW cbt{&cs, HWND_TOP};
    if (RunCbtHooks(HCBT_CREATEWND, reinterpret_cast<WPARAM>(handle),
                    reinterpret_cast<LPARAM>(&cbt)) != 0) {
        Abandon(handle, false);
        return nullptr;
    }
    if (topLevelOnDesktop && NeedsMinMaxInfo(static_cast<DWORD>(cs.style)))
        ApplyMinMaxInfo(handle, cs);
    if (SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) == 0) {
        Abandon(handle, false);
        return nullptr;
    }
    {
        WindowGuard guard(WindowLock());
        if (Window* w = LookupWindowLocked(handle)) w->created = true;
    }
    ComputeClient(handle);
    if (SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        Abandon(handle, true);
        return nullptr;
    }
    if (!IsWindow(handle)) return nullptr;
    SendSizeAndMove(handle);
    NotifyParents(handle, WM_CREATE);
    if (!IsWindow(handle)) return nullptr;
    if (topLevelOnDesktop) Backend().TopLevelCreated(handle);
    if (style & WS_VISIBLE) {
        ShowWindow(handle, (style & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                           : (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                                   : SW_SHOW);
    }
    return IsWindow(handle) ? handle : nullptr;
}

}  // namespace platform
