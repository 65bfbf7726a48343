// The "SCROLLBAR" control: a bar of its own window, horizontal or vertical by
// its style, that reports presses to its parent and moves only when told.
#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/scroll_bar_state.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

bool IsVertical(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & SBS_VERT) != 0;
}

// The control's state: its bar and its window.
struct ScrollBarControl {
    ScrollBarControl(HWND window, const CREATESTRUCTW&) : window(window) {}
    void Paint(HDC dc);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    ScrollBarState bar;
};

// Fits the state callback of ScrollTarget. The control has a single bar, so the direction is
// ignored. Null tells the tracking loop that the control's state is gone.
ScrollBarState* StateOf(HWND window, bool /*vertical*/) {
    ScrollBarControl* control = ControlStateOf<ScrollBarControl>(window);
    return control != nullptr ? &control->bar : nullptr;
}

void Redraw(HWND window, bool /*vertical*/) {
    InvalidateRect(window, nullptr, false);
}

LRESULT SetInfo(HWND window, ScrollBarState& s, const SCROLLINFO& info, bool redraw) {
    const int position = ApplyScrollInfo(s, info);
    if (redraw) Redraw(window, false);
    return position;
}

// The old position is read first because a narrower range may clamp it: at position 80 with no
// page, a new range of 0 to 50 leaves 50 in the bar and answers 80.
LRESULT SetRange(HWND window, ScrollBarState& s, WPARAM low, LPARAM high, bool redraw) {
    const int old = s.position;
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = static_cast<int>(low);
    info.nMax = static_cast<int>(high);
    SetInfo(window, s, info, redraw);
    return old;
}

void ScrollBarControl::Paint(HDC dc) {
    RECT client;
    GetClientRect(window, &client);
    PaintScrollBar(dc, bar, client, IsVertical(window), IsWindowEnabled(window));
}

// Everything is measured once, at the press. The control's own handle goes along as the sender,
// which lets a parent tell several scroll bars apart. The callbacks look the state up by window,
// since the parent's handlers run during the loop and may destroy the control.
void Press(HWND window, LPARAM lParam) {
    ScrollTarget target;
    target.window = window;
    target.notified = GetParent(window);
    target.sender = reinterpret_cast<LPARAM>(window);
    target.vertical = IsVertical(window);
    GetClientRect(window, &target.bar);
    target.state = StateOf;
    target.redraw = Redraw;
    TrackScrollBar(target, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

LRESULT ScrollBarControl::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SBM_SETSCROLLINFO:
        if (lParam == 0) return 0;
        return SetInfo(window, bar, *reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
    case SBM_GETSCROLLINFO:
        if (lParam == 0) return false;
        ReadScrollInfo(bar, *reinterpret_cast<SCROLLINFO*>(lParam));
        return true;
    case SBM_SETPOS: {
        // SetInfo answers the new, clamped position, while this message answers the previous one,
        // so it is saved beforehand.
        const int old = bar.position;
        SCROLLINFO info;
        info.fMask = SIF_POS;
        info.nPos = static_cast<int>(wParam);
        SetInfo(window, bar, info, lParam != 0);
        return old;
    }
    case SBM_GETPOS: return bar.position;
    case SBM_SETRANGE: return SetRange(window, bar, wParam, lParam, false);
    case SBM_SETRANGEREDRAW: return SetRange(window, bar, wParam, lParam, true);
    case SBM_GETRANGE:
        // Either pointer may be null when the caller wants just one limit.
        if (wParam != 0) *reinterpret_cast<int*>(wParam) = bar.minimum;
        if (lParam != 0) *reinterpret_cast<int*>(lParam) = bar.maximum;
        return 0;
    // Paint draws the arrows and thumb by the enabled state, so a change must show at once.
    case WM_ENABLE: Redraw(window, false); return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click. Without this
    // label, fast clicking on an arrow would lose every other step.
    case WM_LBUTTONDBLCLK: Press(window, lParam); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void RegisterScrollBarClass() {
    RegisterControlClass<ScrollBarControl>(WC_SCROLLBARW, CS_DBLCLKS, nullptr);
}

}  // namespace platform::winsys
