// The dynamic command ranges of the main window's menus: saved layouts,
// the user's cutters, pages, mat sizes, open documents and recent projects.
// The ends of each range are read again for every command, so an id whose
// entry has gone is not taken, or taken and does nothing.
#include "cutter/models/cutter_list.h"
#include "foundation/prefs/preferences.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "workspace/window/command_table.h"
#include "workspace/window/workspace_dialog.h"

namespace {

// The index of `id` in a range of `count` ids from `first`, or -1.
int IndexInRange(std::uint32_t id, std::uint32_t first, std::int64_t count) {
    if (id < first || count <= 0) return -1;
    const std::int64_t index = static_cast<std::int64_t>(id) - first;
    return index < count ? static_cast<int>(index) : -1;
}

}  // namespace

bool CQZ_MivoWorkspaceDialog::HandleListCommand(std::uint32_t commandId) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    const int index = IndexInRange(commandId, kWorkspaceCommandFirst,
                                   static_cast<std::int64_t>(prefs.workspaceLayouts.size()));
    if (index < 0) return false;
    prefs.current_workspace = 100 + index;
    matView.EndToolOperation();
    ApplyWorkspace(*prefs.workspaceLayouts[static_cast<std::size_t>(index)]);
    if (prefs.auto_scale_mat_to_fit_window) FitToWindow(0);
    return true;
}

bool CQZ_MivoWorkspaceUI::HandleMyCutterCommand(std::uint32_t commandId) {
    const int index = IndexInRange(commandId, kMyCutterCommandFirst, cutterMenuItemCount);
    if (index < 0) return false;
    CUTTER_LIST* users = FindCutterListById(0);
    CQZ_MivoCutter* cutter = nullptr;
    if (users != nullptr && static_cast<std::size_t>(index) < users->cutters.size())
        cutter = users->cutters[static_cast<std::size_t>(index)];
    // An item whose cutter has left the list since the menu was built
    // changes nothing.
    if (cutter == nullptr) return true;
    users->SetCurrentCutter(cutter);
    myCutterMenu.UncheckAllItems();
    myCutterMenu.SetItemChecked(commandId, false, true);
    RefreshCurrentCutter();
    return true;
}

bool CQZ_MivoWorkspaceUI::HandlePageCommand(std::uint32_t commandId) {
    const int index = IndexInRange(commandId, kPageCommandFirst, pageMenuItemCount);
    if (index < 0) return false;
    SelectPage(index);
    return true;
}

bool CQZ_MivoWorkspaceUI::HandleMatSizeCommand(std::uint32_t commandId) {
    CUSTOM_MAT_SIZE_STORE* store = FindFreeMatSizeEntry();
    const std::int64_t count =
        store != nullptr ? static_cast<std::int64_t>(store->entries.size()) : 0;
    const int index = IndexInRange(commandId, kMatSizeCommandFirst, count);
    if (index < 0) return false;
    const CUSTOM_MAT_SIZE* entry = store->entries[static_cast<std::size_t>(index)].get();
    if (entry == nullptr) return true;
    CQZ_Preferences::Global().last_mat_custom.Assign(entry->name.c_str());
    // The document keeps which named size it has, for the size menu's check.
    if (PROJECT_DOCUMENT* document = GetCurrentDocument())
        document->matName.AssignString(entry->name);
    SetMatSize(entry->height, entry->width);
    return true;
}

bool CQZ_MivoWorkspaceUI::HandleDocumentCommand(std::uint32_t commandId) {
    const std::int64_t count =
        documents != nullptr ? static_cast<std::int64_t>(documents->documents.size()) : 0;
    const int index = IndexInRange(commandId, kDocumentCommandFirst, count);
    if (index < 0) return false;
    documents->currentDocument = documents->documents[static_cast<std::size_t>(index)].get();
    OnDocumentActivated(2);
    return true;
}

bool CQZ_MivoWorkspaceUI::HandleRecentProjectCommand(std::uint32_t commandId) {
    const CQZ_FilePath* entry = recentMenu.GetEntry(static_cast<std::int32_t>(commandId));
    if (entry == nullptr) return false;
    // An entry on a cloud drive needs a cloud service to fetch it; the
    // program has none, so such an entry opens nothing.
    if (entry->GetLocationKind() != FILE_LOCATION_LOCAL) return true;
    const CQZ_FilePath path = *entry;
    if (!OpenFile(path, 0, 0)) recentMenu.RemoveItem(static_cast<std::int32_t>(commandId));
    return true;
}

void CQZ_MivoWorkspaceUI::ClearRecentProjects() {
    CQZ_RecentProjectList& recent = CQZ_Preferences::Global().recentProjects;
    recent.Reset();
    recentMenu.list.Destroy();
    recentMenu.list.Assign(recent);
    recentMenu.Rebuild();
}

void CQZ_MivoWorkspaceUI::RebuildRecentProjectsMenu() {
    recentMenu.Rebuild();
}

void CQZ_MivoWorkspaceUI::ReloadRecentProjects() {
    CQZ_RecentProjectList& recent = CQZ_Preferences::Global().recentProjects;
    recent.Reset();
    recent.Load();
    recentMenu.list.Destroy();
    recentMenu.list.Assign(recent);
    recentMenu.Rebuild();
}
