#pragma once
// What the tablet server lets a connection do. With a pass code set, a cut job
// is taken only on the connection that paired with that pass code, and a
// pairing code is good once per run, so a recorded pairing cannot be
// replayed. Every connection has its own parser and its own pairing: one
// tablet's half-sent job or pairing never mixes with another's. Every job
// that is taken still goes to the user, who is asked before it is cut (the
// asking is the receiver's), one job at a time: a job that arrives while the
// user is being asked is refused. A connection that fails to pair a few
// times is closed, and its address is not heard for a while: pass codes
// cannot be tried one after another.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "device/localnet/command_parser.h"

class CQZ_LocalNetworkServerBonjour;

enum TABLET_REFUSAL : std::int32_t {
    TABLET_ACCEPTED = 0,
    TABLET_REFUSED_UNPAIRED = 1,    // a cut job on a connection that has not paired
    TABLET_REFUSED_BAD_DIGEST = 2,  // the digest does not match the pass code
    TABLET_REFUSED_REPLAYED = 3,    // a code already used in this run
    TABLET_REFUSED_NO_CUTTER = 4,   // the job names no cutter the program offers
    TABLET_REFUSED_BUSY = 5,        // another job is waiting for the user's answer
    TABLET_REFUSED_WAITING = 6,     // the address failed to pair lately and must wait
};

// Failed pairings a connection may make before it is closed, and how long
// its address then waits.
constexpr std::int32_t kMostFailedPairings = 3;
constexpr std::chrono::seconds kFailedPairingPause{30};

class CQZ_TabletPairing {
public:
    CQZ_TabletPairing() = default;
    ~CQZ_TabletPairing() { AttachTo(nullptr); }
    CQZ_TabletPairing(const CQZ_TabletPairing&) = delete;
    CQZ_TabletPairing& operator=(const CQZ_TabletPairing&) = delete;

    // The pass code of the tablet server; empty: no pairing asked for.
    std::function<std::u16string()> passCode;
    // A cut job that passed; `sender` names the peer. The receiver asks the
    // user before cutting.
    std::function<void(std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job,
                       const std::u16string& sender)>
        receivedCutJob;
    // Every refusal, for the log and the tests.
    std::function<void(TABLET_REFUSAL why, const std::u16string& sender)> refused;
    // How cut jobs find their cutter; empty uses the offered cutters.
    CutterByCompany findCutter;
    // The bounds on guessing (the tests narrow the pause).
    std::int32_t mostFailedPairings = kMostFailedPairings;
    std::chrono::steady_clock::duration failedPairingPause = kFailedPairingPause;

    // A new connection from `sender` (its address): unpaired, with a parser
    // of its own.
    void OnConnected(std::uint64_t connection, const std::u16string& sender);
    // Bytes from a connection (one not announced is taken as a new one).
    void OnData(std::uint64_t connection, const void* data, std::size_t length);
    // The connection has gone: what it had half sent is dropped.
    void OnClosed(std::uint64_t connection);
    void CloseAll();
    bool IsPaired(std::uint64_t connection) const;
    // Whether any open connection has paired.
    bool IsPaired() const;
    std::size_t ConnectionCount() const { return connections_.size(); }
    // Whether a job is with the receiver (the user is being asked).
    bool IsAsking() const { return asking_; }

    // Takes the connections of `server` (null: lets go of the server taken).
    void AttachTo(CQZ_LocalNetworkServerBonjour* server);

private:
    struct Connection;
    static void HandleCommand(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command, void* context);
    void OnCommand(Connection& connection, std::unique_ptr<CQZ_MivoLocalNetworkCommand> command);
    void Refuse(TABLET_REFUSAL why, const Connection& connection);
    // A failed pairing; the connection's last allowed one has it closed.
    void CountFailedPairing(Connection& connection);
    bool AddressWaits(const std::u16string& sender);
    // Through the server when there is one (it tells OnClosed).
    void Close(std::uint64_t connection);

    // Shared: a connection closed while one of its commands is handled (the
    // user is asked in a nested message loop) stays alive until it returns.
    std::map<std::uint64_t, std::shared_ptr<Connection>> connections_;
    CQZ_LocalNetworkServerBonjour* server_ = nullptr;
    bool asking_ = false;
    // The codes used in this run, by any connection.
    std::set<std::uint32_t> usedCodes_;
    // Addresses (without their port) that may not pair before the time.
    std::map<std::u16string, std::chrono::steady_clock::time_point> waitingAddresses_;
};

