// The Layer menu's commands that the side bar's Layers section carries out.
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_ui.h"

// Without a main window there is no Layers section.
void CQZ_MivoWorkspaceCommands::ForwardToLayersList(std::uint32_t) {}

void CQZ_MivoWorkspaceUI::ForwardToLayersList(std::uint32_t commandId) {
    if (panels) panels->RunLayerCommand(commandId);
}

void CQZ_MivoWorkspaceUI::RefreshLayersSection(bool full) {
    if (panels) panels->RefreshLayersSection(full);
}
