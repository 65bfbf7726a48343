#include "matview/view/mat_scroll_bars.h"

#include <algorithm>

#include "platform/winsys/controls/scroll_bar_messages.h"

using namespace platform;

void SetMatScrollBar(HWND bar, std::int32_t range, std::int32_t page) {
    if (bar == nullptr) return;
    range = std::max(range, 0);
    page = std::max(page, 0);
    // The bar's own range spans the whole content: the positions it allows
    // end one page before its end, at the view's scroll range.
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = page > 0 ? range + page - 1 : range;
    info.nPage = static_cast<UINT>(page);
    SetScrollInfo(bar, SB_CTL, &info, 1);
}

std::int32_t MoveMatScrollBar(HWND bar, std::int32_t position) {
    position = std::max(position, 0);
    if (bar == nullptr) return position;
    SetScrollPos(bar, SB_CTL, position, 1);
    return GetScrollPos(bar, SB_CTL);
}

std::int32_t MatScrollBarLimit(HWND bar) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    if (bar == nullptr || !GetScrollInfo(bar, SB_CTL, &info)) return 0;
    const int pageLess = info.nPage > 0 ? static_cast<int>(info.nPage) - 1 : 0;
    return std::max(info.nMin, info.nMax - pageLess);
}
