#include "ui/controls/control_scroll_bar.h"

#include <algorithm>

#include "ui/controls/dialog_calls.h"

using namespace platform;

bool CQZ_ControlScrollBar::CreateWithTextId(CQZ_Dialog* parentDialog, std::uint32_t id,
                                            const RECT& rect, std::uint32_t orientation) {
    const bool vertical =
        (orientation & kScrollBarVertical) != 0 && (orientation & kScrollBarHorizontal) == 0;
    HWND parentWindow = DialogHwnd(parentDialog);
    if (!CreateControlWindow(parentWindow, id, rect, WC_SCROLLBARW, nullptr,
                             vertical ? SBS_VERT : SBS_HORZ))
        return false;
    OnAttached();
    return FinishCreate(parentWindow, id);
}

bool CQZ_ControlScrollBar::CreateVertical(HWND parentWindow, std::uint32_t id, const RECT& rect) {
    if (!CreateControlWindow(parentWindow, id, rect, WC_SCROLLBARW, nullptr, SBS_VERT))
        return false;
    parent = parentWindow;
    itemId = id;
    ownsWindow = true;
    return OnAttached();
}

bool CQZ_ControlScrollBar::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

bool CQZ_ControlScrollBar::SetMaximum(int maximum) {
    SetScrollRange(window, SB_CTL, 0, maximum, true);
    return true;
}

int CQZ_ControlScrollBar::GetPosition() {
    SCROLLINFO info;
    info.fMask = SIF_POS;
    return GetScrollInfo(window, SB_CTL, &info) ? info.nPos : 0;
}

void CQZ_ControlScrollBar::ReadRange(int& minimum, int& maximum) {
    if (!GetScrollRange(window, SB_CTL, &minimum, &maximum)) minimum = maximum = 0;
}

bool CQZ_ControlScrollBar::SetPosition(int position) {
    return SetPositionRedraw(position, true);
}

bool CQZ_ControlScrollBar::SetPositionRedraw(int position, bool redraw) {
    int minimum = 0, maximum = 0;
    ReadRange(minimum, maximum);
    if (position < minimum || position > maximum) return false;
    SetScrollPos(window, SB_CTL, position, redraw);
    return true;
}

int CQZ_ControlScrollBar::ScrollBy(int delta) {
    int minimum = 0, maximum = 0;
    ReadRange(minimum, maximum);
    const int old = GetPosition();
    const long long wanted = static_cast<long long>(old) + delta;
    const int moved = static_cast<int>(std::clamp<long long>(wanted, minimum, maximum));
    SetPosition(moved);
    return moved - old;
}

bool CQZ_ControlScrollBar::HandleScroll(unsigned int request, HWND sender) {
    if (sender != window || window == nullptr || request > SB_THUMBTRACK) return false;
    // A divisor of 0 would divide by zero: the whole height is the page then.
    const int page = GetHeight() / std::max(1, pageDivisor);
    int delta = 0;
    switch (request) {
    case SB_LINEUP: delta = -lineStep; break;
    case SB_LINEDOWN: delta = lineStep; break;
    case SB_PAGEUP: delta = -page; break;
    case SB_PAGEDOWN: delta = page; break;
    default: {
        SCROLLINFO info;
        info.fMask = SIF_TRACKPOS;
        if (!GetScrollInfo(window, SB_CTL, &info)) return true;
        delta = info.nTrackPos - GetPosition();
        break;
    }
    }
    if (delta != 0 && ScrollBy(delta) != 0) positionEvent.Dispatch(GetPosition());
    return true;
}

void CQZ_ControlScrollBar::OnScrollMessage(UINT, WPARAM wParam, LPARAM lParam) {
    HandleScroll(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
}
