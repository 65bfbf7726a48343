// Where the properties panel goes: between the split bar and the side bar.
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

namespace {

// A child's rectangle in its parent's client coordinates.
bool ChildBounds(platform::HWND parent, int id, platform::RECT& bounds) {
    platform::HWND child = platform::GetDlgItem(parent, id);
    if (child == nullptr || !platform::GetWindowRect(child, &bounds)) return false;
    platform::MapWindowPoints(nullptr, parent, reinterpret_cast<platform::POINT*>(&bounds), 2);
    return true;
}

}  // namespace

bool CQZ_MivoWorkspaceUI::GetPropertiesPanelArea(platform::RECT& area) {
    platform::RECT split{}, side{};
    platform::HWND main = GetHwnd();
    if (main == nullptr || !ChildBounds(main, res::IDC_WORKSPACE_PROP_SPLIT_BAR, split) ||
        !ChildBounds(main, res::IDC_WORKSPACE_PROP_SIDE_BAR, side))
        return false;
    area = {split.right, side.top, side.left, side.bottom};
    return true;
}
