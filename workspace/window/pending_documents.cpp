// Operations of neighbouring main window commands that the document
// commands call: the open dialog, the mat and material sizes, the bars and
// panels, the menu adjusters, the tools and the welcome screen. Each does
// nothing here until the command that owns it is built.
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoWorkspaceUI::RunOpenProjectDialog() { return false; }
// The window class with the mat view draws it.
void CQZ_MivoWorkspaceUI::RedrawMat(std::uint32_t) {}
void CQZ_MivoWorkspaceUI::UpdatePropertiesBar(bool) {}
void CQZ_MivoWorkspaceUI::RedrawPageBar() {}
void CQZ_MivoWorkspaceUI::RebuildPageMenu() {}
void CQZ_MivoWorkspaceUI::RebuildRecentProjectsMenu() {}
void CQZ_MivoWorkspaceUI::RefreshDocumentPanels(bool) {}
void CQZ_MivoWorkspaceUI::ApplyMatSize(double, double, std::uint32_t) {}
void CQZ_MivoWorkspaceUI::ApplyMaterialSize(double, double, bool) {}
void CQZ_MivoWorkspaceUI::SetScrollPositions(std::int32_t, std::int32_t) {}
void CQZ_MivoWorkspaceUI::SaveViewCentre() {}
void CQZ_MivoWorkspaceUI::EndToolOperation() {}
