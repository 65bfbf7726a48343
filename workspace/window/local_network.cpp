// The local network service of the main window: started once, announced when
// asked for, and the commands it receives (cut jobs, authentication).
#include "device/localnet/received_cut_job.h"
#include "foundation/prefs/preferences.h"
#include "workspace/window/workspace_cut_host.h"
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoWorkspaceUI::StartLocalNetworkService(bool announce) {
    // Without a service installed nothing is announced and nothing arrives.
    if (!localNetworkService) return true;
    if (announce) localNetworkService->Start(window, 2);
    return true;
}

void CQZ_MivoWorkspaceUI::OnLocalNetworkCommand(const LOCAL_NETWORK_COMMAND& command) {
    if (command.kind == 1 && command.cutJob != nullptr) {
        // A cut job is cut like one of our own; one that names no cutter has
        // nothing to be cut on.
        auto* received = static_cast<CUT_RECEIVED_COMMAND*>(command.cutJob);
        if (received->cutter != nullptr)
            CutHost().CutUI().OnReceivedCutJob(received->cutter, received);
    } else if (command.kind == 2 && !command.requestText.empty() && localNetworkService) {
        // The pass code stays enciphered in the preferences' store; only the
        // service sees it in the clear.
        localNetworkService->Answer(command.requestText,
                                    CQZ_Preferences::Global().wifiPassword.c_str());
    }
}
