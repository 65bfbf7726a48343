// Operations of the main window that the start-up calls and that other parts
// of the main window provide (the menus and their states, the layouts, the
// document commands, the font menu). Until they do, these bodies stand in:
// each does nothing, except the title, which shows the product name and the
// current document's name.
#include "model/document/project_document.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoWorkspaceUI::OpenProjectFile(const CQZ_FilePath&, std::int32_t) { return false; }
void CQZ_MivoWorkspaceUI::UpdateMenus() {}
void CQZ_MivoWorkspaceUI::ReloadRecentProjects() {}
void CQZ_MivoWorkspaceUI::ClearRecentProjects() {}
void CQZ_MivoWorkspaceUI::RebuildFontMenu() {}
void CQZ_MivoWorkspaceUI::ApplyBasicLayout(bool) {}
void CQZ_MivoWorkspaceUI::ApplyAdvancedLayout(bool) {}
void CQZ_MivoWorkspaceUI::ApplyWorkspace(const WORKSPACE_LAYOUT&) {}
void CQZ_MivoWorkspaceUI::ApplyOrientation() {}
void CQZ_MivoWorkspaceUI::RefreshPropertiesPanel() {}
void CQZ_MivoWorkspaceUI::UpdateSnapChecks() {}
void CQZ_MivoWorkspaceUI::UpdateMaterialSizeChecks(CQZ_Menu*) {}
void CQZ_MivoWorkspaceUI::SelectFont(FONT_INFO*, int, std::uint32_t) {}
void CQZ_MivoWorkspaceUI::RedrawMat(std::int32_t) {}
void CQZ_MivoWorkspaceUI::RefreshCurrentCutter() {}
void CQZ_MivoWorkspaceUI::OnDocumentActivated(std::int32_t) {}
void CQZ_MivoWorkspaceUI::AdjustFileMenu(bool) {}
void CQZ_MivoWorkspaceUI::AdjustEditMenu(bool) {}
void CQZ_MivoWorkspaceUI::EnablePageMenu(bool) {}
void CQZ_MivoWorkspaceUI::AdjustPathMenuItems(CQZ_Menu*, bool) {}
void CQZ_MivoWorkspaceUI::EnableTextMenu(bool) {}
void CQZ_MivoWorkspaceUI::EnableViewMenu(bool) {}
void CQZ_MivoWorkspaceUI::EnableCutterMenu(bool) {}
void CQZ_MivoWorkspaceUI::EnableWindowMenu(bool) {}
void CQZ_MivoWorkspaceUI::AdjustObjectMenus(bool, CQZ_SelectionSet*) {}
void CQZ_MivoWorkspaceUI::UpdateUndoMenu() {}

void CQZ_MivoWorkspaceUI::UpdateWindowTitle() {
    CQZ_String title;
    title.LoadResource(res::IDS_PRODUCT_TITLE_PREFIX);
    if (PROJECT_DOCUMENT* document = GetCurrentDocument()) title.AppendString(document->name);
    SetTitleText(title.c_str());
}
