#pragma once
// The main window's tablet server: the process-wide tablet server of the
// device layer with its pairing gate. A job that passes the gate is cut only
// after the user, told who sent it and for which cutter, agrees.
#include <functional>
#include <string>

#include "device/localnet/tablet_pairing.h"
#include "workspace/window/later_subsystems.h"

class CQZ_MivoCutter;
class CQZ_LocalNetworkServer;
struct CUT_RECEIVED_COMMAND;

class CQZ_MivoTabletServerHost : public CQZ_TabletServerHost {
public:
    CQZ_MivoTabletServerHost();
    ~CQZ_MivoTabletServerHost() override;

    bool Start(void* window, int mode) override;
    bool OnSocketMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // Takes the CUT_RECEIVED_COMMAND; without a cutter to hand it to, drops it.
    void RunCutJob(void* cutJob) override;

    // The pass code tablets pair with; by default the Tablet Server password
    // while "Require password" is ticked, otherwise none.
    std::function<std::u16string()> passCode;
    // Asks the user whether to cut a job from `sender` for `cutter`; by
    // default a Yes/No box on the window given to Start.
    std::function<bool(const std::u16string& sender, CQZ_MivoCutter* cutter)> askToCut;
    // Cuts an agreed job (the cut UI); the command becomes the callee's.
    std::function<void(CQZ_MivoCutter* cutter, CUT_RECEIVED_COMMAND* command)> cutReceivedJob;

    CQZ_TabletPairing& Pairing() { return pairing; }

private:
    void OnJob(std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job, const std::u16string& sender);

    CQZ_TabletPairing pairing;
    CQZ_LocalNetworkServer* server = nullptr;
    void* window = nullptr;
};
