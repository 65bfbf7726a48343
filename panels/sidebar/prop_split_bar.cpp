/*
 * Turns a drag of the bar into a clamped move inside its parent window and hands the distance to
 * the workspace, which resizes the properties panel by it.
 */
#include "panels/sidebar/prop_split_bar.h"

#include "workspace/window/workspace_ui.h"

using namespace platform;

CQZ_MivoControlPropertiesSplitBar::CQZ_MivoControlPropertiesSplitBar(CQZ_MivoWorkspaceUI* owner)
    : CQZ_ControlSplitBar(1), workspace(owner) {}

void CQZ_MivoControlPropertiesSplitBar::OnDrag(int x, int y, std::uint32_t) {
    HWND parentWindow = GetParent(window);
    if (parentWindow == nullptr) return;
    POINT pointer{x, y};
    MapWindowPoints(window, parentWindow, &pointer, 1);
    RECT bounds{};
    platform::GetWindowRect(window, &bounds);
    // The window rectangle comes in screen coordinates, while the limits and MoveWindow work in
    // the parent's.
    MapWindowPoints(nullptr, parentWindow, reinterpret_cast<POINT*>(&bounds), 2);
    const int width = bounds.right - bounds.left;
    if (rightReserve > 0) {
        RECT client{};
        platform::GetClientRect(parentWindow, &client);
        maximum = client.right - rightReserve;
    }
    int left = pointer.x - pressPoint.x;
    if (left < minimum) left = minimum;
    else if (left + width > maximum) left = maximum - width;
    if (left == bounds.left) return;
    MoveWindow(window, left, bounds.top, width, bounds.bottom - bounds.top, true);
    // bounds still holds the old place: going left from 500 to 480 reports 20, going right reports
    // a negative distance.
    ReportMove(bounds.left - left);
}

void CQZ_MivoControlPropertiesSplitBar::ReportMove(int distance) {
    if (workspace != nullptr) workspace->ResizePropertiesPanel(distance);
}
