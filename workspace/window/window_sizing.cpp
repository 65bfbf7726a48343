// The main window's message pre-filter additions, its size handling, the
// tool tips of the toolbar buttons and the floating windows put out of the
// way and brought back.
#include <algorithm>
#include <initializer_list>

#include "foundation/system/clipboard.h"
#include "platform/winsys/controls/tooltip_messages.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "ui/controls/control.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/child_windows.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

// Tool id and tool tip text of the toolbar buttons.
struct TOOLTIP_ENTRY {
    UINT_PTR toolId;
    std::uint32_t stringId;
};
constexpr TOOLTIP_ENTRY kToolTips[] = {
    {57600, 129}, {57601, 130}, {57603, 131}, {57643, 239}, {57644, 240}, {32780, 167},
    {32783, 168}, {32825, 243}, {32831, 241}, {32838, 220}, {32884, 242}, {32942, 244},
    {33287, 430}, {33290, 429}, {33309, 638}, {33420, 637},
};

// The properties splitter's own width.
constexpr int kSplitterWidth = 8;

}  // namespace

bool CQZ_MivoWorkspaceDialog::ScrollMatByWheel(DIALOG_MESSAGE& message) {
    const POINT screen{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
    HWND under = WindowFromPoint(screen);
    if (under == nullptr || (under != window && under != matView.GetHwnd())) return false;
    const short delta = GET_WHEEL_DELTA_WPARAM(message.wParam);
    std::int32_t x = 0, y = 0;
    GetScrollPositions(x, y);
    if (delta > 0) y -= 10;
    if (delta < 0) y += 10;
    SetScrollPositions(x, y);
    return true;
}

bool CQZ_MivoWorkspaceDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (header == nullptr || header->code != TTN_GETDISPINFOW)
        return CQZ_MivoWorkspaceUI::OnNotify(controlId, header);
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    UINT_PTR toolId = header->idFrom;
    if ((info->uFlags & TTF_IDISHWND) != 0)
        toolId = static_cast<UINT_PTR>(GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
    for (const TOOLTIP_ENTRY& entry : kToolTips) {
        if (entry.toolId != toolId) continue;
        CQZ_String text;
        if (!text.LoadResource(entry.stringId)) break;
        int n = 0;
        for (const char16_t* c = text.c_str(); *c != 0 && n < 79; ++c) info->szText[n++] = *c;
        info->szText[n] = 0;
        info->lpszText = info->szText;
        break;
    }
    return false;
}

void CQZ_MivoWorkspaceDialog::RecordControlLayout() {
    ClearControlLayout(controlLayout);
    if (window == nullptr) return;
    struct ANCHOR {
        HWND window;
        bool followsRight, followsBottom, growsWithWidth, growsWithHeight;
    };
    auto item = [&](int id) { return GetDlgItem(window, id); };
    const ANCHOR anchors[] = {
        {quickBar ? quickBar->GetHwnd() : nullptr, false, false, true, false},
        {item(res::IDC_WORKSPACE_MENU_BUTTON), true, false, false, false},
        {item(res::IDC_WORKSPACE_PROJECT_BAR), false, false, true, false},
        {item(res::IDC_WORKSPACE_TOOLS), false, false, false, true},
        {item(res::IDC_WORKSPACE_MAT), false, false, true, true},
        {item(res::IDC_WORKSPACE_VSCROLL), true, false, false, true},
        {item(res::IDC_WORKSPACE_HSCROLL), false, true, true, false},
        {item(res::IDC_WORKSPACE_PAGE_BAR), false, true, true, false},
        {item(res::IDC_WORKSPACE_PROP_SIDE_BAR), true, false, false, true},
        {item(res::IDC_WORKSPACE_PROP_SPLIT_BAR), true, false, false, true},
        {item(res::IDC_WORKSPACE_PROP_VIEW), true, false, false, true},
        {item(res::IDC_WORKSPACE_FOOTER), false, false, true, false},
        {statusBar ? statusBar->GetHwnd() : nullptr, false, true, true, false},
    };
    for (const ANCHOR& a : anchors) {
        if (a.window == nullptr) continue;
        CreateControlPlaceholder(controlLayout, a.window, a.followsBottom, a.growsWithWidth,
                                 a.growsWithHeight);
        controlLayout.entries.back()->followsRight = a.followsRight;
    }
    // The template placed the children for the client area it had before the
    // menu bar took its strip: the children's extent is that size. The first
    // size handling then fits them to the client area as it is.
    int extentRight = 0, extentBottom = 0;
    for (const ANCHOR& a : anchors) {
        if (a.window == nullptr) continue;
        const RECT r = ChildRectIn(window, a.window);
        extentRight = std::max(extentRight, static_cast<int>(r.right));
        extentBottom = std::max(extentBottom, static_cast<int>(r.bottom));
    }
    controlLayout.lastWidth = extentRight;
    controlLayout.lastHeight = extentBottom;
    RECT client{};
    GetClientRect(window, &client);
    ApplyControlLayoutDelta(controlLayout, client.right - client.left, client.bottom - client.top);
}

bool CQZ_MivoWorkspaceDialog::OnSize(int width, int height) {
    if (width == 0 || height == 0 || window == nullptr) return false;
    if (controlLayout.entries.empty()) return false;
    ApplyControlLayoutDelta(controlLayout, width, height);
    LayoutWelcomeScreen();
    SyncScrollBars();
    if (HWND side = GetDlgItem(window, res::IDC_WORKSPACE_PROP_SIDE_BAR)) {
        const int x = ChildRectIn(window, side).left;
        splitterMinimum = x - 300 < 50 ? 50 : x - 300;
        splitterMaximum = x - kSplitterWidth;
    }
    RedrawMatAfterLayout();
    return false;
}

void CQZ_MivoWorkspaceDialog::RedrawMatAfterLayout() {
    if (matView.GetHwnd() == nullptr) return;
    if (!IsWindowVisible(window)) {
        matRedrawOnShow = true;
        return;
    }
    matRedrawOnShow = false;
    matView.RedrawView(MAT_REDRAW_BACKGROUND);
}

bool CQZ_MivoWorkspaceDialog::OnShowWindow(bool shown) {
    if (shown && matView.SurfacesHeld()) {
        // The mat's first paint makes its surfaces and draws the whole view,
        // once the window is on the screen: its size is final by then, and
        // the window does not wait for some 20 MB of surfaces to be filled
        // before it appears.
        matRedrawOnShow = false;
    }
    if (shown && matRedrawOnShow && matView.GetHwnd() != nullptr) {
        matRedrawOnShow = false;
        matView.RedrawView(MAT_REDRAW_BACKGROUND);
    }
    return CQZ_MivoWorkspaceUI::OnShowWindow(shown);
}

void CQZ_MivoWorkspaceDialog::ResizePropertiesArea(int delta) {
    if (window == nullptr || delta == 0) return;
    struct EDGES {
        int id, left, right;
    };
    // The page bar, the mat and its horizontal scroll bar narrower; the menu
    // button and the vertical scroll bar to the left; the properties view wider.
    const EDGES moves[] = {
        {res::IDC_WORKSPACE_PAGE_BAR, 0, -delta},  {res::IDC_WORKSPACE_MENU_BUTTON, -delta, -delta},
        {res::IDC_WORKSPACE_MAT, 0, -delta},       {res::IDC_WORKSPACE_HSCROLL, 0, -delta},
        {res::IDC_WORKSPACE_VSCROLL, -delta, -delta}, {res::IDC_WORKSPACE_PROP_VIEW, -delta, 0},
    };
    for (const EDGES& m : moves)
        MoveChildEdges(window, GetDlgItem(window, m.id), m.left, 0, m.right, 0);
    SyncScrollBars();
    RedrawMatAfterLayout();
}

void CQZ_MivoWorkspaceDialog::ResizePropertiesPanel(int distance) {
    ResizePropertiesArea(distance);
}

void CQZ_MivoWorkspaceDialog::HideFloatingWindows() {
    floatingWindows[0] = libraryWindow;
    // The library window, made or still to be made.
    floatingWasVisible[0] = LibraryWindowShown() && !(libraryWindow && libraryWindow->runningModally);
    if (floatingWasVisible[0]) ShowLibraryWindow(false);
    for (int i = 1; i < kFloatingWindowCount; ++i) {
        CQZ_Dialog* floating = floatingWindows[i];
        HWND w = floating != nullptr ? floating->GetHwnd() : nullptr;
        floatingWasVisible[i] = w != nullptr && IsWindowVisible(w);
        if (!floatingWasVisible[i] || floating->runningModally) continue;
        ShowWindow(w, SW_HIDE);
    }
}

void CQZ_MivoWorkspaceDialog::RestoreFloatingWindows() {
    if (floatingWasVisible[0]) ShowLibraryWindow(true);
    for (int i = 1; i < kFloatingWindowCount; ++i) {
        CQZ_Dialog* floating = floatingWindows[i];
        if (!floatingWasVisible[i] || floating == nullptr || floating->GetHwnd() == nullptr) continue;
        ShowWindow(floating->GetHwnd(), SW_SHOW);
    }
}
