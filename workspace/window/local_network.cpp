// The local network service of the main window: created once, announced when
// asked for, and the cut jobs it hands on.
#include <memory>

#include "device/localnet/received_cut_job.h"
#include "workspace/window/tablet_server_host.h"
#include "workspace/window/workspace_cut_host.h"
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoWorkspaceUI::StartLocalNetworkService(bool announce) {
    if (!localNetworkService) {
        auto host = std::make_unique<CQZ_MivoTabletServerHost>();
        // The window is the receiver of what the service takes in: a job the
        // user agreed to cut is cut at once (the cut runs modally), so the
        // command can go when the window is done with it.
        host->cutReceivedJob = [this](CQZ_MivoCutter*, CUT_RECEIVED_COMMAND* received) {
            std::unique_ptr<CUT_RECEIVED_COMMAND> owned(received);
            LOCAL_NETWORK_COMMAND command;
            command.kind = 1;
            command.cutJob = owned.get();
            OnLocalNetworkCommand(command);
        };
        localNetworkService = std::move(host);
    }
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
