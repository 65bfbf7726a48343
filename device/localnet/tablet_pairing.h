#pragma once
// What the tablet server lets a connection do. With a pass code set, a cut job
// is taken only on a connection that paired with that pass code, and a pairing
// code is good once per run, so a recorded pairing cannot be replayed. Every
// job that is taken still goes to the user, who is asked before it is cut
// (the asking is the receiver's: `ReceivedCutJob`).
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "device/localnet/command_parser.h"

enum TABLET_REFUSAL : std::int32_t {
    TABLET_ACCEPTED = 0,
    TABLET_REFUSED_UNPAIRED = 1,     // a cut job on a connection that has not paired
    TABLET_REFUSED_BAD_DIGEST = 2,   // the digest does not match the pass code
    TABLET_REFUSED_REPLAYED = 3,     // a code already used in this run
    TABLET_REFUSED_NO_CUTTER = 4,    // the job names no cutter the program offers
};

class CQZ_TabletPairing {
public:
    // The pass code of the tablet server; empty: no pairing asked for.
    std::function<std::u16string()> passCode;
    // A cut job that passed; `sender` names the peer. The receiver asks the
    // user before cutting.
    std::function<void(std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job,
                       const std::u16string& sender)>
        receivedCutJob;
    // Every refusal, for the log and the tests.
    std::function<void(TABLET_REFUSAL why, const std::u16string& sender)> refused;

    // A new connection from `sender` (its address): unpaired, parser reset.
    void OnConnected(const std::u16string& sender);
    // Bytes from the current connection.
    void OnData(const void* data, std::size_t length);
    bool IsPaired() const { return paired_; }
    LOCAL_NETWORK_COMMAND_PARSER& Parser() { return parser_; }

private:
    static void HandleCommand(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command, void* context);
    void OnCommand(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command);
    void Refuse(TABLET_REFUSAL why);

    LOCAL_NETWORK_COMMAND_PARSER parser_;
    std::u16string sender_;
    bool paired_ = false;
    // The codes used in this run, by any connection.
    std::set<std::uint32_t> usedCodes_;
};
