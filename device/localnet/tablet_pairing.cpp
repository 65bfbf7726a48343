// The pairing gate of the tablet server.
#include "device/localnet/tablet_pairing.h"

#include "device/localnet/local_network_server.h"

struct CQZ_TabletPairing::Connection {
    CQZ_TabletPairing* gate = nullptr;
    LOCAL_NETWORK_COMMAND_PARSER parser;
    std::u16string sender;
    bool paired = false;
    bool closed = false;
    std::int32_t failedPairings = 0;
    bool closing = false;  // to be closed once its received bytes are read
};

namespace {

// "a.b.c.d:port" without its port: a tablet reconnects from a new port.
std::u16string HostOf(const std::u16string& sender) {
    const std::size_t colon = sender.rfind(u':');
    return colon == std::u16string::npos ? sender : sender.substr(0, colon);
}

}  // namespace

void CQZ_TabletPairing::OnConnected(std::uint64_t id, const std::u16string& sender) {
    OnClosed(id);
    auto connection = std::make_shared<Connection>();
    connection->gate = this;
    connection->sender = sender;
    ResetCommandParser(connection->parser);
    connection->parser.handler = &CQZ_TabletPairing::HandleCommand;
    connection->parser.handlerContext = connection.get();
    const bool waits = AddressWaits(sender);
    if (waits) Refuse(TABLET_REFUSED_WAITING, *connection);
    connections_[id] = std::move(connection);
    if (waits) Close(id);
}

void CQZ_TabletPairing::OnData(std::uint64_t id, const void* data, std::size_t length) {
    auto found = connections_.find(id);
    if (found == connections_.end()) {
        OnConnected(id, std::u16string());
        found = connections_.find(id);
    }
    // Held here: the connection may close while its commands are handled.
    const std::shared_ptr<Connection> connection = found->second;
    connection->parser.findCutter = findCutter;
    FeedCommandParser(connection->parser, data, length);
    if (connection->closing && !connection->closed) Close(id);
}

void CQZ_TabletPairing::OnClosed(std::uint64_t id) {
    auto found = connections_.find(id);
    if (found == connections_.end()) return;
    found->second->closed = true;
    connections_.erase(found);
}

void CQZ_TabletPairing::CloseAll() {
    for (auto& [id, connection] : connections_) connection->closed = true;
    connections_.clear();
}

bool CQZ_TabletPairing::IsPaired(std::uint64_t id) const {
    auto found = connections_.find(id);
    return found != connections_.end() && found->second->paired;
}

bool CQZ_TabletPairing::IsPaired() const {
    for (const auto& [id, connection] : connections_)
        if (connection->paired) return true;
    return false;
}

void CQZ_TabletPairing::HandleCommand(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command,
                                      void* context) {
    auto* connection = static_cast<Connection*>(context);
    // What a connection sent before it closed, or after it was told to go,
    // is not acted on.
    if (connection->closed || connection->closing) return;
    connection->gate->OnCommand(*connection, std::move(command));
}

void CQZ_TabletPairing::Refuse(TABLET_REFUSAL why, const Connection& connection) {
    if (refused) refused(why, connection.sender);
}

void CQZ_TabletPairing::OnCommand(Connection& connection,
                                  std::unique_ptr<CQZ_MivoLocalNetworkCommand> command) {
    const std::u16string password = passCode ? passCode() : std::u16string();
    if (command->type == LOCAL_NETWORK_COMMAND_AUTH) {
        auto& auth = static_cast<CQZ_MivoLocalNetworkCommand_Auth&>(*command);
        const std::uint32_t code = auth.CodeNumber();
        // A code spent once is refused whatever its digest: a recorded
        // pairing replayed later pairs nothing.
        if (code != 0 && usedCodes_.count(code)) {
            connection.paired = false;
            Refuse(TABLET_REFUSED_REPLAYED, connection);
            CountFailedPairing(connection);
            return;
        }
        if (!auth.Verify(password.c_str())) {
            connection.paired = false;
            Refuse(TABLET_REFUSED_BAD_DIGEST, connection);
            CountFailedPairing(connection);
            return;
        }
        usedCodes_.insert(code);
        connection.paired = true;
        return;
    }
    if (command->type != LOCAL_NETWORK_COMMAND_CUT_JOB) return;
    if (!password.empty() && !connection.paired) {
        Refuse(TABLET_REFUSED_UNPAIRED, connection);
        return;
    }
    std::unique_ptr<CQZ_MivoLocalNetworkCommand_CutJob> job(
        static_cast<CQZ_MivoLocalNetworkCommand_CutJob*>(command.release()));
    if (!job->cutter) {
        Refuse(TABLET_REFUSED_NO_CUTTER, connection);
        return;
    }
    // The receiver asks the user in a modal box, whose message loop reads
    // the sockets on: one question at a time, or every frame of a flood
    // would open one more box inside the last.
    if (asking_) {
        Refuse(TABLET_REFUSED_BUSY, connection);
        return;
    }
    if (!receivedCutJob) return;
    asking_ = true;
    struct AskingEnds {
        bool& asking;
        ~AskingEnds() { asking = false; }
    } askingEnds{asking_};
    const std::u16string sender = connection.sender;
    receivedCutJob(std::move(job), sender);
}

void CQZ_TabletPairing::CountFailedPairing(Connection& connection) {
    if (++connection.failedPairings < mostFailedPairings) return;
    connection.closing = true;
    waitingAddresses_[HostOf(connection.sender)] =
        std::chrono::steady_clock::now() + failedPairingPause;
}

bool CQZ_TabletPairing::AddressWaits(const std::u16string& sender) {
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(waitingAddresses_, [now](const auto& entry) { return entry.second <= now; });
    return waitingAddresses_.count(HostOf(sender)) != 0;
}

void CQZ_TabletPairing::Close(std::uint64_t id) {
    if (server_ != nullptr && server_->CloseConnection(id)) return;
    OnClosed(id);
}

void CQZ_TabletPairing::AttachTo(CQZ_LocalNetworkServerBonjour* server) {
    if (server_ && server_->context == this) {
        server_->context = nullptr;
        server_->onConnected = nullptr;
        server_->onData = nullptr;
        server_->onClosed = nullptr;
    }
    server_ = server;
    if (!server) return;
    server->context = this;
    server->onConnected = [](void* context) {
        auto* gate = static_cast<CQZ_TabletPairing*>(context);
        gate->OnConnected(gate->server_->CurrentConnection(), gate->server_->CurrentAddress());
        return 0;
    };
    server->onData = [](const void* data, std::size_t length, void* context) {
        auto* gate = static_cast<CQZ_TabletPairing*>(context);
        gate->OnData(gate->server_->CurrentConnection(), data, length);
        return 0;
    };
    server->onClosed = [](void* context) {
        auto* gate = static_cast<CQZ_TabletPairing*>(context);
        gate->OnClosed(gate->server_->CurrentConnection());
        return 0;
    };
}
