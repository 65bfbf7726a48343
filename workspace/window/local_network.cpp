// The local network service of the main window: started once, announced when
// asked for, and the cut jobs it hands on.
#include "device/localnet/received_cut_job.h"
#include "workspace/window/workspace_cut_host.h"
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoWorkspaceUI::StartLocalNetworkService(bool announce) {
    // Without a service installed nothing is announced and nothing arrives.
    if (!localNetworkService) return true;
    if (announce) localNetworkService->Start(window, 2);
    return true;
}

void CQZ_MivoWorkspaceUI::OnLocalNetworkCommand(const LOCAL_NETWORK_COMMAND& command) {
    // Only jobs the user agreed to cut arrive here (pairing stays inside the
    // service); they are cut like our own. One that names no cutter has
    // nothing to be cut on.
    if (command.kind != 1 || command.cutJob == nullptr) return;
    auto* received = static_cast<CUT_RECEIVED_COMMAND*>(command.cutJob);
    if (received->cutter != nullptr) CutHost().CutUI().OnReceivedCutJob(received->cutter, received);
}
