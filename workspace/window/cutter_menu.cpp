// The Cutter menu's cutter items: "My Cutter" with the user's cutters, the
// current cutter's name, bundle 5's page sizes by cutter, and a new mat
// size for the current document.
#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "foundation/prefs/installer_config.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"
#include "workspace/window/command_table.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kCutWithItem = 32780;
// Bundle 5's own page sizes and the cutter that takes one of them only.
constexpr std::int32_t kOwnPageSizeBundle = 5;
constexpr std::uint32_t kPageSize8x10 = 33658;
constexpr std::uint32_t kPageSize7x10 = 33659;
constexpr std::int32_t kTwoSizeCutterModel = 66;
// The fixed page sizes bundle 5 does not offer.
constexpr std::uint32_t kSizesNotInBundle5[] = {32795, 32796, 32797, 33653, 33199, 33444, 33445};

CQZ_MivoCutter* CurrentCutter() {
    const CUTTER_LIST* users = FindCutterListById(kUserCutterListId);
    return users != nullptr ? users->current : nullptr;
}

}  // namespace

void CQZ_MivoWorkspaceUI::RebuildCutterMenu() {
    if (myCutterMenu.menu != nullptr) {
        while (myCutterMenu.ItemCount() > myCutterBaseCount)
            if (!myCutterMenu.RemoveItemAt(myCutterBaseCount)) break;
    }
    cutterMenuItemCount = 0;
    const CUTTER_LIST* users = FindCutterListById(kUserCutterListId);
    if (users == nullptr || myCutterMenu.menu == nullptr) return;
    for (std::size_t index = 0; index < users->cutters.size(); ++index) {
        CQZ_MivoCutter* cutter = users->cutters[index];
        CQZ_String name;
        if (cutter != nullptr) cutter->GetDisplayName(name);
        const auto commandId = static_cast<std::int32_t>(kMyCutterCommandFirst + index);
        myCutterMenu.AppendItem(commandId, name.c_str(), false);
        if (cutter != nullptr && cutter == users->current)
            myCutterMenu.SetItemChecked(static_cast<std::uint32_t>(commandId), false, true);
    }
    cutterMenuItemCount = static_cast<std::int32_t>(users->cutters.size());
}

bool CQZ_MivoWorkspaceUI::RefreshCurrentCutter() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    CQZ_MivoControlMatUI* view = GetMatView();
    CQZ_MivoCutter* cutter = CurrentCutter();
    CQZ_String text;
    if (cutter != nullptr) {
        cutter->LoadPrefs(false);
        if (document != nullptr) {
            document->UpdateCutArea();
            document->toolData.cutterModelCode = static_cast<std::uint32_t>(cutter->kind);
        }
        CQZ_String name;
        cutter->GetDisplayName(name);
        text.LoadResource(res::IDS_CUT_WITH);
        text.AppendString(name);
        if (view != nullptr) view->cutterName.AssignString(name);
        if (InstallerBundleNumber == kOwnPageSizeBundle) UpdatePageSizeMenuForCutter();
    } else {
        text.LoadResource(res::IDS_CUT_WITH_NONE);
        if (document != nullptr) document->toolData.cutterModelCode = 0;
    }
    cutterMenu.SetItemText(text.c_str(), kCutWithItem, false);
    RedrawMat(MAT_REDRAW_BACKGROUND);
    // The properties panel passes the change on to its sections.
    if (panels) panels->NotifyCutterChanged();
    return false;
}

void CQZ_MivoWorkspaceUI::UpdatePageSizeMenuForCutter() {
    if (InstallerBundleNumber != kOwnPageSizeBundle || cutterPageSizeMenu.menu == nullptr) return;
    HMENU menu = cutterPageSizeMenu.menu;
    // Taken out first in every case, so that a further run never offers a
    // size twice.
    DeleteMenu(menu, kPageSize8x10, MF_BYCOMMAND);
    DeleteMenu(menu, kPageSize7x10, MF_BYCOMMAND);
    bool offer8x10 = true, offer7x10 = true;
    if (CQZ_MivoCutter* cutter = CurrentCutter();
        cutter != nullptr && cutter->kind == kTwoSizeCutterModel) {
        const std::int32_t size = cutter->GetCurrentModel();
        if (size == 0) offer7x10 = false;
        if (size == 1) offer8x10 = false;
    }
    int position = 0;
    if (offer8x10) cutterPageSizeMenu.InsertItemAt(position++, kPageSize8x10, u"8\"x10\"");
    if (offer7x10) cutterPageSizeMenu.InsertItemAt(position, kPageSize7x10, u"7.5\"x10.5\"");
    for (std::uint32_t id : kSizesNotInBundle5) DeleteMenu(menu, id, MF_BYCOMMAND);
}

void CQZ_MivoWorkspaceUI::SetMatSize(std::int32_t height, std::int32_t width) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    const bool changed = width != document->matWidth || height != document->matHeight;
    if (!document->SetMatSizeThousandthsHW(height, width)) return;
    if (CQZ_MivoControlMatUI* view = GetMatView())
        view->SetCutArea(document->materialWidth / 1000.0, document->materialHeight / 1000.0,
                         MAT_SIZE_NONE);
    ApplyMatSize(width / 1000.0, height / 1000.0, changed ? 3u : 1u);
    RefreshPropertiesPanel();
}
