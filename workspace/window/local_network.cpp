// The local network service of the main window: started once, announced when
// asked for, and the commands it receives (cut jobs, authentication).
#include "foundation/prefs/preferences.h"
#include "workspace/window/workspace_ui.h"

bool CQZ_MivoWorkspaceUI::StartLocalNetworkService(bool announce) {
    // Without a service installed nothing is announced and nothing arrives.
    if (!localNetworkService) return true;
    if (announce) localNetworkService->Start(window, 2);
    return true;
}

void CQZ_MivoWorkspaceUI::OnLocalNetworkCommand(const LOCAL_NETWORK_COMMAND& command) {
    if (!localNetworkService) return;
    if (command.kind == 1 && command.cutJob != nullptr) {
        localNetworkService->RunCutJob(command.cutJob);
    } else if (command.kind == 2 && !command.requestText.empty()) {
        // The pass code stays enciphered in the preferences' store; only the
        // service sees it in the clear.
        localNetworkService->Answer(command.requestText,
                                    CQZ_Preferences::Global().wifiPassword.c_str());
    }
}
