#include "platform/winsys/controls/window_scroll_bars.h"

#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/internal/window_store.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

struct WindowBars {
    ScrollBarState horizontal;
    ScrollBarState vertical;
};

WindowBars* BarsOf(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    if (w == nullptr) return nullptr;
    if (!w->scrollBars) {
        auto bars = std::make_shared<WindowBars>();
        // A window's own bars start with the range 0..100.
        bars->horizontal.maximum = bars->vertical.maximum = 100;
        w->scrollBars = bars;
    }
    return static_cast<WindowBars*>(w->scrollBars.get());
}

bool HasBars(HWND window) {
    WindowGuard guard(WindowLock());
    Window* w = FindWindowLocked(window);
    return w != nullptr && w->scrollBars != nullptr;
}

DWORD StyleBit(int bar) {
    return bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// Where the bar lies in the window's client coordinates.
RECT BarInClient(HWND window, bool vertical) {
    RECT c;
    GetClientRect(window, &c);
    if (vertical) return RECT{c.right, 0, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    return RECT{0, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

void RedrawBar(HWND window, bool /*vertical*/) {
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

}  // namespace

ScrollBarState* WindowBarState(HWND window, bool vertical) {
    WindowBars* bars = BarsOf(window);
    if (bars == nullptr) return nullptr;
    return vertical ? &bars->vertical : &bars->horizontal;
}

void PaintWindowScrollBars(HWND window, HDC dc, const RECT& inner) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const int cx = GetSystemMetrics(SM_CXVSCROLL), cy = GetSystemMetrics(SM_CYHSCROLL);
    const bool both = (style & WS_VSCROLL) && (style & WS_HSCROLL);
    const bool enabled = (style & WS_DISABLED) == 0;
    if (style & WS_VSCROLL) {
        const RECT bar{inner.right - cx, inner.top, inner.right, inner.bottom - (both ? cy : 0)};
        if (ScrollBarState* s = WindowBarState(window, true))
            PaintScrollBar(dc, *s, bar, true, enabled);
    }
    if (style & WS_HSCROLL) {
        const RECT bar{inner.left, inner.bottom - cy, inner.right - (both ? cx : 0), inner.bottom};
        if (ScrollBarState* s = WindowBarState(window, false))
            PaintScrollBar(dc, *s, bar, false, enabled);
    }
    if (both) {
        const RECT corner{inner.right - cx, inner.bottom - cy, inner.right, inner.bottom};
        FillRect(dc, &corner, GetSysColorBrush(COLOR_3DFACE));
    }
}

void PressWindowScrollBar(HWND window, bool vertical, POINT screen) {
    ScrollTarget target;
    target.window = window;
    target.notified = window;
    target.vertical = vertical;
    target.bar = BarInClient(window, vertical);
    target.state = WindowBarState;
    target.redraw = RedrawBar;
    ScreenToClient(window, &screen);
    TrackScrollBar(target, screen);
}

int RequestedScrollPosition(HWND window, bool vertical, WPARAM request, int current, int line,
                            int page) {
    switch (LOWORD(request)) {
    case SB_LINEUP: return current - line;
    case SB_LINEDOWN: return current + line;
    case SB_PAGEUP: return current - page;
    case SB_PAGEDOWN: return current + page;
    case SB_TOP: return 0;
    case SB_BOTTOM: return 1 << 30;  // the owner clamps it to its end
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        return GetScrollInfo(window, vertical ? SB_VERT : SB_HORZ, &info) ? info.nTrackPos
                                                                          : current;
    }
    default: return current;
    }
}

}  // namespace platform::winsys

namespace platform {

using namespace winsys;

int SetScrollInfo(HWND window, int bar, const SCROLLINFO* info, BOOL redraw) {
    if (info == nullptr) return 0;
    if (bar == SB_CTL)
        return static_cast<int>(
            SendMessageW(window, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(info)));
    if (bar != SB_HORZ && bar != SB_VERT) return 0;
    ScrollBarState* s = WindowBarState(window, bar == SB_VERT);
    if (s == nullptr) return 0;
    const int position = ApplyScrollInfo(*s, *info);
    if (redraw && (GetWindowLongW(window, GWL_STYLE) & StyleBit(bar))) RedrawBar(window, true);
    return position;
}

BOOL GetScrollInfo(HWND window, int bar, SCROLLINFO* info) {
    if (info == nullptr) return false;
    if (bar == SB_CTL)
        return static_cast<BOOL>(
            SendMessageW(window, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
    if (bar != SB_HORZ && bar != SB_VERT) return false;
    // A window that never had the bar nor any scroll information has none.
    if (!(GetWindowLongW(window, GWL_STYLE) & StyleBit(bar)) && !HasBars(window)) return false;
    const ScrollBarState* s = WindowBarState(window, bar == SB_VERT);
    if (s == nullptr) return false;
    ReadScrollInfo(*s, *info);
    return true;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw) {
    SCROLLINFO old;
    old.fMask = SIF_POS;
    if (!GetScrollInfo(window, bar, &old)) old.nPos = 0;
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window, bar, &info, redraw);
    return old.nPos;
}

int GetScrollPos(HWND window, int bar) {
    SCROLLINFO info;
    info.fMask = SIF_POS;
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw) {
    if (static_cast<long long>(maximum) - minimum > 0x7FFFFFFF) return false;
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = minimum;
    info.nMax = maximum;
    if (!IsWindow(window)) return false;
    SetScrollInfo(window, bar, &info, redraw);
    return true;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    const BOOL ok = GetScrollInfo(window, bar, &info);
    if (minimum != nullptr) *minimum = ok ? info.nMin : 0;
    if (maximum != nullptr) *maximum = ok ? info.nMax : 0;
    return ok;
}

}  // namespace platform
