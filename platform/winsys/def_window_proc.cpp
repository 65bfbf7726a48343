// The default window procedure: what a window does with a message its own
// procedure passes on.
#include <algorithm>

#include "platform/winsys/backend/display_backend.h"
#include "platform/winsys/controls/window_scroll_bars.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/gdi_regions.h"
#include "platform/winsys/gdi/window_dc.h"
#include "platform/winsys/input.h"
#include "platform/winsys/internal/menu_bar.h"
#include "platform/winsys/internal/nonclient.h"
#include "platform/winsys/internal/thread_queue.h"
#include "platform/winsys/internal/update_regions.h"
#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/system_metrics.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace platform {

using namespace winsys;

namespace {

struct Geometry {
    RECT window;  // screen
    RECT client;  // screen
    DWORD style = 0;
    DWORD exStyle = 0;
    bool isChild = false;
    HWND parent = nullptr;
    HBRUSH background = nullptr;
    HCURSOR cursor = nullptr;
};

bool ReadGeometry(HWND hwnd, Geometry& g) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr) return false;
    const POINT windowOrigin = WindowOriginOnScreenLocked(w);
    const POINT clientOrigin = ClientOriginOnScreenLocked(w);
    g.window = RECT{windowOrigin.x, windowOrigin.y, windowOrigin.x + RectWidth(w->rect),
                    windowOrigin.y + RectHeight(w->rect)};
    g.client = RECT{clientOrigin.x, clientOrigin.y, clientOrigin.x + RectWidth(w->client),
                    clientOrigin.y + RectHeight(w->client)};
    g.style = w->style;
    g.exStyle = w->exStyle;
    g.isChild = (w->style & WS_CHILD) != 0 && w->parent != nullptr && !IsRootLocked(w->parent);
    g.parent = w->parent != nullptr && !IsRootLocked(w->parent) ? w->parent->handle : nullptr;
    g.background = w->windowClass->background;
    g.cursor = w->windowClass->cursor;
    return true;
}

LRESULT SetText(HWND hwnd, const char16_t* text) {
    bool caption;
    bool onDesktop;
    {
        WindowGuard guard(WindowLock());
        Window* w = FindWindowLocked(hwnd);
        if (w == nullptr) return 0;
        w->text = text != nullptr ? std::u16string(text) : std::u16string();
        caption = (w->style & WS_CAPTION) == WS_CAPTION;
        onDesktop = w->parent == DesktopLocked();
    }
    if (onDesktop) Backend().TopLevelTextChanged(hwnd);
    if (caption) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
    return 1;
}

LRESULT GetText(HWND hwnd, WPARAM count, char16_t* buffer) {
    if (buffer == nullptr || count == 0) return 0;
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(hwnd);
    if (w == nullptr) return 0;
    const std::size_t copied = std::min<std::size_t>(w->text.size(), count - 1);
    std::copy_n(w->text.data(), copied, buffer);
    buffer[copied] = 0;
    return static_cast<LRESULT>(copied);
}

LRESULT TextLength(HWND hwnd) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(hwnd);
    return w != nullptr ? static_cast<LRESULT>(w->text.size()) : 0;
}

LRESULT EraseBackground(HWND hwnd, HDC dc) {
    Geometry g;
    if (!ReadGeometry(hwnd, g) || g.background == nullptr) return 0;
    RECT client{0, 0, RectWidth(g.client), RectHeight(g.client)};
    FillRect(dc, &client, g.background);
    return 1;
}

LRESULT Paint(HWND hwnd) {
    PAINTSTRUCT paint;
    if (BeginPaint(hwnd, &paint) != nullptr) EndPaint(hwnd, &paint);
    return 0;
}

LRESULT SetCursorDefault(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    Geometry g;
    if (!ReadGeometry(hwnd, g)) return 0;
    if (g.isChild && SendMessageW(g.parent, WM_SETCURSOR, wParam, lParam) != 0) return 1;
    const LRESULT hit = static_cast<SHORT>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        if (g.cursor == nullptr) return 0;
        SetCursor(g.cursor);
        return 1;
    }
    int cursor = IDC_ARROW;
    switch (hit) {
    case HTLEFT:
    case HTRIGHT: cursor = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: cursor = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: cursor = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: cursor = IDC_SIZENESW; break;
    default: break;
    }
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(cursor)));
    return 1;
}

LRESULT NcCalcSize(HWND hwnd, LPARAM lParam) {
    Geometry g;
    if (!ReadGeometry(hwnd, g) || lParam == 0) return 0;
    RECT* rect = reinterpret_cast<RECT*>(lParam);
    *rect = ClientFromWindowRect(*rect, g.style, g.exStyle);
    rect->top = std::min(rect->bottom, rect->top + MenuBarHeight(hwnd));
    return 0;
}

LRESULT NcHitTest(HWND hwnd, LPARAM lParam) {
    Geometry g;
    if (!ReadGeometry(hwnd, g)) return HTNOWHERE;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const RECT bar = MenuBarScreenRect(hwnd);
    if (PtInRect(&bar, point)) return HTMENU;
    return DefaultHitTest(g.window, g.client, g.style, g.exStyle,
                          POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

// The caption or a sizing border of a top-level window that is not maximized:
// the desktop's own move or resize, as with any other program's window.
bool MovesOrSizesOnDesktop(HWND hwnd, WPARAM hit) {
    if (hit != HTCAPTION && (hit < HTLEFT || hit > HTBOTTOMRIGHT)) return false;
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(hwnd);
    return w != nullptr && w->parent == DesktopLocked() && !(w->style & WS_MAXIMIZE);
}

LRESULT NcLeftButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam) {
    if (MovesOrSizesOnDesktop(hwnd, hit))
        Backend().BeginMoveOrResize(hwnd, static_cast<LONG_PTR>(hit),
                                    POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (hit == HTCLOSE) SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (hit == HTMENU) TrackMenuBarAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    if (hit == HTHSCROLL || hit == HTVSCROLL)
        PressWindowScrollBar(hwnd, hit == HTVSCROLL,
                             POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
}

// A double click on the title of a window that can be maximized maximizes
// it, or gives a maximized one its size back; elsewhere it is a second press.
LRESULT NcLeftButtonDoubleClick(HWND hwnd, WPARAM hit, LPARAM lParam) {
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    if (hit == HTCAPTION && (style & WS_MAXIMIZEBOX)) {
        SendMessageW(hwnd, WM_SYSCOMMAND, (style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        return 0;
    }
    return NcLeftButtonDown(hwnd, hit, lParam);
}

LRESULT SysCommand(HWND hwnd, WPARAM command) {
    switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    default: break;
    }
    return 0;
}

LRESULT ControlColour(HDC dc, UINT message) {
    const bool window = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_3DFACE));
}

// WM_PRINT: the window paints itself (and its children) into the context.
LRESULT Print(HWND hwnd, HDC dc, LPARAM flags) {
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return 0;
    Geometry g;
    if (!ReadGeometry(hwnd, g)) return 0;
    POINT offset{};
    if (flags & PRF_NONCLIENT) {
        offset = POINT{g.client.left - g.window.left, g.client.top - g.window.top};
        HDC frame = CreateDerivedDc(dc, POINT{}, SIZE{RectWidth(g.window), RectHeight(g.window)});
        PaintFrameInto(hwnd, frame);
        DeleteDC(frame);
    }
    HDC client = CreateDerivedDc(dc, offset, SIZE{RectWidth(g.client), RectHeight(g.client)});
    if (flags & PRF_ERASEBKGND)
        SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(client), 0);
    if (flags & PRF_CLIENT)
        SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(client), flags);
    if (flags & PRF_CHILDREN) {
        std::vector<std::pair<HWND, RECT>> children;
        for (HWND child = GetWindow(hwnd, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            RECT rect;
            GetWindowRect(child, &rect);
            OffsetRect(&rect, -g.client.left, -g.client.top);
            children.emplace_back(child, rect);
        }
        // Bottom of the z-order first, so the top ones end up on top.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (!(GetWindowLongW(it->first, GWL_STYLE) & WS_VISIBLE)) continue;
            HDC childDc = CreateDerivedDc(client, POINT{it->second.left, it->second.top},
                                          SIZE{RectWidth(it->second), RectHeight(it->second)});
            SendMessageW(it->first, WM_PRINT, reinterpret_cast<WPARAM>(childDc),
                         flags | PRF_NONCLIENT | PRF_ERASEBKGND);
            DeleteDC(childDc);
        }
    }
    DeleteDC(client);
    return 0;
}

// Alt pressed and released in the same top-level window with no other key,
// button or wheel turn between opens its menu bar. The queue forgets a lone
// Alt whenever it hands out such input, also to code that never passes it
// here (an accelerator's chord).
void SetAltAlone(HWND top) {
    WindowGuard guard(WindowLock());
    CurrentQueueLocked().altAloneTop = top;
}

HWND TakeAltAlone() {
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    const HWND top = queue.altAloneTop;
    queue.altAloneTop = nullptr;
    return top;
}

LRESULT KeyDown(HWND hwnd, UINT message, WPARAM key, LPARAM lParam) {
    HWND top = GetAncestor(hwnd, GA_ROOT);
    // A held Alt repeats: its repeats leave the state as it is.
    const bool repeat = (lParam & (LPARAM{1} << 30)) != 0;
    if (key != VK_MENU || !repeat)
        SetAltAlone(message == WM_SYSKEYDOWN && key == VK_MENU ? top : nullptr);
    // Alt+F4 closes the top-level window.
    if (message == WM_SYSKEYDOWN && key == VK_F4) SendMessageW(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (message == WM_SYSKEYDOWN && key == VK_F10) TrackMenuBarByKey(top, 0);
    return 0;
}

LRESULT KeyUp(HWND hwnd, WPARAM key) {
    if (key != VK_MENU) return 0;
    const HWND alone = TakeAltAlone();
    const HWND top = GetAncestor(hwnd, GA_ROOT);
    if (top != nullptr && alone == top) TrackMenuBarByKey(top, 0);
    return 0;
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) {
            WindowGuard guard(WindowLock());
            if (Window* w = FindWindowLocked(hwnd)) w->text = cs->lpszName;
        }
        return 1;
    }
    case WM_NCCALCSIZE: return NcCalcSize(hwnd, lParam);
    case WM_NCHITTEST: return NcHitTest(hwnd, lParam);
    case WM_NCPAINT: PaintFrame(hwnd, GetActiveWindow() == GetAncestor(hwnd, GA_ROOT)); return 0;
    case WM_NCACTIVATE: {
        // The frame only: a client area invalidated without its children
        // would paint its background over them (a dialog losing the
        // activation to a message box kept only the controls that changed).
        HRGN none = CreateRectRgn(0, 0, 0, 0);
        RedrawWindow(hwnd, nullptr, none, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
        DeleteObject(none);
        return 1;
    }
    case WM_NCLBUTTONDOWN: return NcLeftButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK: return NcLeftButtonDoubleClick(hwnd, wParam, lParam);
    case WM_PAINT: return Paint(hwnd);
    case WM_ERASEBKGND: return EraseBackground(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_PRINT: return Print(hwnd, reinterpret_cast<HDC>(wParam), lParam);
    case WM_PRINTCLIENT: PaintInto(hwnd, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SETTEXT: return SetText(hwnd, reinterpret_cast<const char16_t*>(lParam));
    case WM_GETTEXT: return GetText(hwnd, wParam, reinterpret_cast<char16_t*>(lParam));
    case WM_GETTEXTLENGTH: return TextLength(hwnd);
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos == nullptr) return 0;
        Geometry g;
        if (!ReadGeometry(hwnd, g)) return 0;
        if (!(pos->flags & SWP_NOCLIENTMOVE)) {
            POINT p{g.client.left, g.client.top};
            if (g.parent != nullptr) ScreenToClient(g.parent, &p);
            SendMessageW(hwnd, WM_MOVE, 0, PointToLParam(p.x, p.y));
        }
        if (!(pos->flags & SWP_NOCLIENTSIZE)) {
            const WPARAM kind = (g.style & WS_MAXIMIZE)   ? SIZE_MAXIMIZED
                                : (g.style & WS_MINIMIZE) ? SIZE_MINIMIZED
                                                          : SIZE_RESTORED;
            SendMessageW(hwnd, WM_SIZE, kind,
                         MAKELPARAM(static_cast<WORD>(RectWidth(g.client)),
                                    static_cast<WORD>(RectHeight(g.client))));
        }
        return 0;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd)) SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE: {
        Geometry g;
        if (ReadGeometry(hwnd, g) && g.isChild) {
            const LRESULT answer = SendMessageW(g.parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (answer != 0) return answer;
        }
        return MA_ACTIVATE;
    }
    case WM_SETCURSOR: return SetCursorDefault(hwnd, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_CONTEXTMENU: {
        // Passed up to the parent, which may want it.
        Geometry g;
        if (ReadGeometry(hwnd, g) && g.isChild)
            return SendMessageW(g.parent, message, wParam, lParam);
        return 0;
    }
    case WM_RBUTTONUP: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(hwnd, &p);
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), PointToLParam(p.x, p.y));
        return 0;
    }
    case WM_SYSCOMMAND: return SysCommand(hwnd, wParam);
    case WM_SYSKEYDOWN: return KeyDown(hwnd, message, wParam, lParam);
    case WM_SYSKEYUP: return KeyUp(hwnd, wParam);
    case WM_SYSCHAR:
        // Alt with a letter opens the menu-bar entry it underlines.
        TrackMenuBarByKey(GetAncestor(hwnd, GA_ROOT), static_cast<char16_t>(wParam));
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return ControlColour(reinterpret_cast<HDC>(wParam), message);
    default: return 0;
    }
}

}  // namespace platform
