// The pairing gate of the tablet server.
#include "device/localnet/tablet_pairing.h"

void CQZ_TabletPairing::OnConnected(const std::u16string& sender) {
    sender_ = sender;
    paired_ = false;
    ResetCommandParser(parser_);
    parser_.handler = &CQZ_TabletPairing::HandleCommand;
    parser_.handlerContext = this;
}

void CQZ_TabletPairing::OnData(const void* data, std::size_t length) {
    if (parser_.handler == nullptr) OnConnected(sender_);
    FeedCommandParser(parser_, data, length);
}

void CQZ_TabletPairing::HandleCommand(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command,
                                      void* context) {
    static_cast<CQZ_TabletPairing*>(context)->OnCommand(std::move(command));
}

void CQZ_TabletPairing::Refuse(TABLET_REFUSAL why) {
    if (refused) refused(why, sender_);
}

void CQZ_TabletPairing::OnCommand(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command) {
    const std::u16string password = passCode ? passCode() : std::u16string();
    if (command->type == LOCAL_NETWORK_COMMAND_AUTH) {
        auto& auth = static_cast<CQZ_MivoLocalNetworkCommand_Auth&>(*command);
        const std::uint32_t code = auth.CodeNumber();
        // A code spent once is refused whatever its digest: a recorded
        // pairing replayed later pairs nothing.
        if (code != 0 && usedCodes_.count(code)) {
            paired_ = false;
            Refuse(TABLET_REFUSED_REPLAYED);
            return;
        }
        if (!auth.Verify(password.c_str())) {
            paired_ = false;
            Refuse(TABLET_REFUSED_BAD_DIGEST);
            return;
        }
        usedCodes_.insert(code);
        paired_ = true;
        return;
    }
    if (command->type != LOCAL_NETWORK_COMMAND_CUT_JOB) return;
    if (!password.empty() && !paired_) {
        Refuse(TABLET_REFUSED_UNPAIRED);
        return;
    }
    std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job(
        static_cast<CQZ_MivoLocalNetworkCommand_CutJob*>(command.release()));
    if (!job->cutter) {
        Refuse(TABLET_REFUSED_NO_CUTTER);
        return;
    }
    if (receivedCutJob) receivedCutJob(std::move(job), sender_);
}
