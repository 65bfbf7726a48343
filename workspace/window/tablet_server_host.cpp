// The main window's tablet server.
#include "workspace/window/tablet_server_host.h"

#include "cutter/models/cutter.h"
#include "device/localnet/local_network_server.h"
#include "device/localnet/received_cut_job.h"
#include "foundation/prefs/preferences.h"
#include "platform/winsys/message_box.h"
#include "platform/winsys/socket_watch.h"
#include "platform/winsys/win_messages.h"

// Links the tablet server to the main window and carries a received job from the socket to the
// cutter. The constructor installs replaceable default callbacks, and Start attaches the pairing
// and runs the server. From then on OnSocketMessage feeds window messages to the server, and a job
// that the pairing lets through arrives in OnJob. Once the user agrees, it leaves as a
// heap-allocated command through RunCutJob and cutReceivedJob.
CQZ_MivoTabletServerHost::CQZ_MivoTabletServerHost() {
    // Without "Require password" tablets connect without pairing.
    passCode = [] {
        // Read on each call, so a changed password or tick applies without restarting the server.
        const CQZ_Preferences& prefs = CQZ_Preferences::Global();
        return prefs.server_pass ? std::u16string(prefs.wifiPassword.c_str()) : std::u16string();
    };
    askToCut = [this](const std::u16string& sender, CQZ_MivoCutter* cutter) {
        CQZ_String cutterName;
        if (cutter) cutter->GetDisplayName(cutterName);
        const std::u16string text = u"A tablet at " + sender + u" sent a cut job for " +
                                    std::u16string(cutterName.c_str()) +
                                    u".\n\nCut it now?";
        return platform::MessageBoxW(static_cast<platform::HWND>(window), text.c_str(),
                                     u"Tablet Server",
                                     platform::MB_YESNO | platform::MB_ICONQUESTION) ==
               platform::IDYES;
    };
    // Looks up the member at call time, so a passCode replaced later still takes effect; an empty
    // one counts as no password.
    pairing.passCode = [this] { return passCode ? passCode() : std::u16string(); };
    pairing.receivedCutJob = [this](std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job,
                                    const std::u16string& sender) { OnJob(std::move(job), sender); };
}

CQZ_MivoTabletServerHost::~CQZ_MivoTabletServerHost() {
    // The server is stopped but not deleted, as this pointer is only borrowed.
    if (server) server->Stop();
    pairing.AttachTo(nullptr);
}

bool CQZ_MivoTabletServerHost::Start(void* ownerWindow, int mode) {
    window = ownerWindow;
    if (!CreateTabletServer()) return false;
    server = GetLocalNetworkServer(LOCAL_NETWORK_TABLET_SERVER);
    if (!server) return false;
    // Attached before the server starts, so the pairing is in place when the first tablet
    // connects.
    if (auto* bonjour = dynamic_cast<CQZ_LocalNetworkServerBonjour*>(server))
        pairing.AttachTo(bonjour);
    return server->Start(static_cast<platform::HWND>(window), mode);
}

bool CQZ_MivoTabletServerHost::OnSocketMessage(unsigned message, std::uintptr_t wParam,
                                               std::intptr_t lParam) {
    // False leaves the message to the caller, as with any message before Start has found a server.
    if (!server || message < kLocalNetworkSocketMessage || message > kLocalNetworkListenMessage)
        return false;
    LOCAL_NETWORK_MESSAGE record;
    record.message = message;
    record.socket = static_cast<int>(wParam);
    record.event = platform::SocketEventOf(lParam);
    record.error = platform::SocketErrorOf(lParam);
    if (message == kLocalNetworkBrowseMessage)
        server->OnBrowseMessage(record);
    else
        server->OnSocketMessage(record);
    return true;
}

void CQZ_MivoTabletServerHost::OnJob(std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job,
                                     const std::u16string& sender) {
    // A refused job is freed on return, with the cutter's model untouched.
    if (!job->cutter || !askToCut || !askToCut(sender, job->cutter)) return;
    // Only now, with the user's word, does the job change the cutter.
    if (!job->modelName.empty()) job->cutter->SelectModelByName(job->modelName.c_str());
    auto* command = new CUT_RECEIVED_COMMAND;
    command->cutter = job->cutter;
    command->dataBlocks = std::move(job->dataBlocks);
    RunCutJob(command);
}

void CQZ_MivoTabletServerHost::RunCutJob(void* cutJob) {
    // The cast comes before any delete, because deleting through a void pointer is undefined; the
    // argument must come from new.
    auto* command = static_cast<CUT_RECEIVED_COMMAND*>(cutJob);
    if (!command) return;
    if (!cutReceivedJob) {
        delete command;
        return;
    }
    cutReceivedJob(command->cutter, command);
}
