// Operations of neighbouring main window commands that the document
// commands call: the mat and material sizes, the bars and
// panels, the menu adjusters, the tools and the welcome screen. Each does
// nothing here until the command that owns it is built.
#include "matview/matsizes/custom_material_size_dialog.h"
#include "workspace/window/workspace_ui.h"

// The window class with the mat view draws it.
void CQZ_MivoWorkspaceUI::RedrawMat(MAT_REDRAW_FLAGS) {}
void CQZ_MivoWorkspaceUI::ShowPreviewObjects(const std::vector<CQZ_MivoObject*>&) {}
void CQZ_MivoWorkspaceUI::ShowPreviewObjectsOn(const std::vector<CQZ_MivoObject*>& objects,
                                               std::int32_t) {
    ShowPreviewObjects(objects);
}
// The side bar's sections show the selection as it is now.
void CQZ_MivoWorkspaceUI::UpdatePropertiesBar(bool) {
    if (panels) panels->UpdatePropertySections();
}
void CQZ_MivoWorkspaceUI::RedrawPageBar() {
    if (panels) panels->RedrawPageBar();
}
int CQZ_MivoWorkspaceUI::RunCustomMaterialSizeDialog(std::int32_t& width, std::int32_t& height) {
    return static_cast<int>(CQZ_MivoCustomMaterialSizeDialog::Run(GetHwnd(), width, height));
}

namespace {

WorkspacePanelsFactory& InstalledPanelsFactory() {
    static WorkspacePanelsFactory factory = nullptr;
    return factory;
}

}  // namespace

void SetWorkspacePanelsFactory(WorkspacePanelsFactory factory) {
    InstalledPanelsFactory() = factory;
}

std::unique_ptr<CQZ_WorkspacePanels> MakeWorkspacePanels(CQZ_MivoWorkspaceUI& window) {
    WorkspacePanelsFactory factory = InstalledPanelsFactory();
    return factory != nullptr ? factory(window) : nullptr;
}
