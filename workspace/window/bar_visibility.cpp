// Showing and hiding the quick bar, the status bar and the page bar: the
// neighbouring children move or grow by the bar's height, then the normal
// size handling runs.
#include <initializer_list>

#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/child_windows.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

// The bar's height: its normal placement's, or its window rectangle's.
int BarHeight(HWND bar) {
    WINDOWPLACEMENT placement;
    if (GetWindowPlacement(bar, &placement))
        return placement.rcNormalPosition.bottom - placement.rcNormalPosition.top;
    RECT r{};
    GetWindowRect(bar, &r);
    return r.bottom - r.top;
}

enum class EDGE { Top, Bottom, Whole };

// Moves the top edge, the bottom edge or the whole child up by d.
void ShiftChild(HWND parent, int itemId, EDGE edge, int d) {
    if (d == 0) return;
    const int top = edge == EDGE::Bottom ? 0 : -d;
    const int bottom = edge == EDGE::Top ? 0 : -d;
    MoveChildEdges(parent, GetDlgItem(parent, itemId), 0, top, 0, bottom);
}

// The bar's own visibility (its parent may be hidden still).
bool IsShown(HWND bar) {
    return bar != nullptr && (GetWindowLongPtrW(bar, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Shows or hides the bar; d: its height when it was visible (hidden now),
// minus its height when it was hidden (shown now).
int FlipBar(HWND bar, bool stayHidden) {
    if (bar == nullptr) return 0;
    if (IsShown(bar)) {
        const int d = BarHeight(bar);
        if (!stayHidden) ShowWindow(bar, SW_HIDE);
        return d;
    }
    if (!stayHidden) ShowWindow(bar, SW_SHOW);
    return -BarHeight(bar);
}

}  // namespace

void CQZ_MivoWorkspaceDialog::ToggleToolbar() {
    if (window == nullptr) return;
    HWND bar = quickBar ? quickBar->GetHwnd() : nullptr;
    const bool wasVisible = IsShown(bar);
    const int d = FlipBar(bar, quickBar && quickBar->stateFlag != 0);
    viewMenu.SetItemTextFromResource(wasVisible ? res::IDS_SHOW_TOOLBAR : res::IDS_HIDE_TOOLBAR,
                                     res::ID_VIEW_HIDE_TOOLBAR);
    ShiftChild(window, res::IDC_WORKSPACE_TOOLS, EDGE::Top, d);
    ShiftChild(window, res::IDC_WORKSPACE_FOOTER, EDGE::Whole, d);
    ShiftChild(window, res::IDC_WORKSPACE_PROJECT_BAR, EDGE::Whole, d);
    for (int id : {res::IDC_WORKSPACE_PROP_SIDE_BAR, res::IDC_WORKSPACE_PROP_VIEW,
                   res::IDC_WORKSPACE_PROP_SPLIT_BAR, res::IDC_WORKSPACE_MAT,
                   res::IDC_WORKSPACE_VSCROLL})
        ShiftChild(window, id, EDGE::Top, d);
    RECT client{};
    GetClientRect(window, &client);
    CQZ_MivoWorkspaceDialog::OnSize(client.right - client.left, client.bottom - client.top);
    RefreshPropertiesPanel();
}

void CQZ_MivoWorkspaceDialog::ToggleStatusBar() {
    if (window == nullptr) return;
    HWND bar = statusBar ? statusBar->GetHwnd() : nullptr;
    const bool wasVisible = IsShown(bar);
    const int d = FlipBar(bar, statusBar && statusBar->stateFlag != 0);
    viewMenu.SetItemTextFromResource(
        wasVisible ? res::IDS_SHOW_STATUS_BAR : res::IDS_HIDE_STATUS_BAR,
        res::ID_VIEW_HIDE_STATUS_BAR);
    // Moving down by d is moving up by -d.
    ShiftChild(window, res::IDC_WORKSPACE_TOOLS, EDGE::Bottom, -d);
    ShiftChild(window, res::IDC_WORKSPACE_PAGE_BAR, EDGE::Whole, -d);
    for (int id : {res::IDC_WORKSPACE_PROP_SIDE_BAR, res::IDC_WORKSPACE_PROP_VIEW,
                   res::IDC_WORKSPACE_PROP_SPLIT_BAR, res::IDC_WORKSPACE_MAT,
                   res::IDC_WORKSPACE_VSCROLL})
        ShiftChild(window, id, EDGE::Bottom, -d);
    ShiftChild(window, res::IDC_WORKSPACE_HSCROLL, EDGE::Whole, -d);
    RECT client{};
    GetClientRect(window, &client);
    CQZ_MivoWorkspaceDialog::OnSize(client.right - client.left, client.bottom - client.top);
    RefreshPropertiesPanel();
}

bool CQZ_MivoWorkspaceDialog::ShowPageBar(bool show) {
    HWND bar = window != nullptr ? GetDlgItem(window, res::IDC_WORKSPACE_PAGE_BAR) : nullptr;
    if (bar == nullptr) return false;
    const bool visible = IsShown(bar);
    if (visible == show) return visible;
    const int d = FlipBar(bar, false);
    for (int id : {res::IDC_WORKSPACE_MAT, res::IDC_WORKSPACE_VSCROLL})
        ShiftChild(window, id, EDGE::Bottom, -d);
    ShiftChild(window, res::IDC_WORKSPACE_HSCROLL, EDGE::Whole, -d);
    RECT client{};
    GetClientRect(window, &client);
    return CQZ_MivoWorkspaceDialog::OnSize(client.right - client.left, client.bottom - client.top);
}
