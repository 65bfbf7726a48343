// The local network service of the main window: started once, announced when
// asked for, and the cut jobs it hands on.
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoWorkspaceUI::StartLocalNetworkService(bool announce) {
    // Without a service installed nothing is announced and nothing arrives.
    if (!localNetworkService) return true;
    if (announce) localNetworkService->Start(window, 2);
    return true;
}

void CQZ_MivoWorkspaceUI::OnLocalNetworkCommand(const LOCAL_NETWORK_COMMAND& command) {
    if (!localNetworkService) return;
    // Only jobs the user agreed to cut arrive here; pairing stays inside the
    // service.
    if (command.kind == 1 && command.cutJob != nullptr) localNetworkService->RunCutJob(command.cutJob);
}
