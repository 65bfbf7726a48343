// The mat's two scroll bars: each event moves its bar and the mat view
// follows.
#include <algorithm>

#include "matview/view/mat_scroll_bars.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/win_messages.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

// One line of the arrows, in pixels.
constexpr int kScrollLine = 16;

}  // namespace

bool CQZ_MivoWorkspaceDialog::OnHScroll(WPARAM wParam, HWND control) {
    OnScrollBarEvent(LOWORD(wParam), HIWORD(wParam), control);
    return true;
}

bool CQZ_MivoWorkspaceDialog::OnVScroll(WPARAM wParam, HWND control) {
    OnScrollBarEvent(LOWORD(wParam), HIWORD(wParam), control);
    return true;
}

void CQZ_MivoWorkspaceDialog::OnScrollBarEvent(std::int32_t code, std::int32_t position, HWND bar) {
    if (bar == nullptr || window == nullptr) return;
    const bool horizontal = bar == GetDlgItem(window, res::IDC_WORKSPACE_HSCROLL);
    if (!horizontal && bar != GetDlgItem(window, res::IDC_WORKSPACE_VSCROLL)) return;
    // The bar's page ends its range: the last position shows the content's end.
    const int minimum = 0, maximum = MatScrollBarLimit(bar);
    const int page = std::max(kScrollLine, horizontal ? matView.clientWidth : matView.clientHeight);
    int target = GetScrollPos(bar, SB_CTL);
    switch (code) {
    case SB_LINEUP: target -= kScrollLine; break;
    case SB_LINEDOWN: target += kScrollLine; break;
    case SB_PAGEUP: target -= page; break;
    case SB_PAGEDOWN: target += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: target = position; break;
    case SB_TOP: target = minimum; break;
    case SB_BOTTOM: target = maximum; break;
    default: return;  // the end of a scroll moves nothing
    }
    target = std::clamp(target, minimum, maximum);
    SetScrollPos(bar, SB_CTL, target, true);
    if (horizontal)
        matView.scrollX = target;
    else
        matView.scrollY = target;
    matView.OnScroll();
}
