// The tablet server and the service browsers.
#include "device/localnet/local_network_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>

#include "foundation/text/wide_string.h"
#include "platform/winsys/socket_watch.h"
#include "platform/winsys/timers.h"

namespace {

constexpr std::size_t kReceiveBufferSize = 2048;
constexpr platform::UINT kHousekeepingMilliseconds = 1000;

// The servers whose housekeeping timer runs, by timer.
std::map<platform::UINT_PTR, CQZ_LocalNetworkServerBonjour*>& TimerOwners() {
    static std::map<platform::UINT_PTR, CQZ_LocalNetworkServerBonjour*> owners;
    return owners;
}

int OpenSpareDescriptor() {
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

std::array<std::unique_ptr<CQZ_LocalNetworkServer>, 3>& Cells() {
    static std::array<std::unique_ptr<CQZ_LocalNetworkServer>, 3> cells;
    return cells;
}

bool CreateServerInCell(LOCAL_NETWORK_SERVER_CELL cell, const char16_t* type) {
    auto& held = Cells()[cell];
    if (held) return true;
    auto server = std::make_unique<CQZ_LocalNetworkServerBonjour>();
    const bool typed = server->SetServiceType(type);
    held = std::move(server);
    return typed;
}

std::u16string WideOfUtf8(const char* text) {
    CQZ_String wide;
    wide.AssignUtf8(text ? text : "");
    return wide.c_str();
}

// Whether the reference's socket holds a result now. Processing reads from
// that socket and blocks until something comes: a reference with nothing
// waiting (another one's notice, or a notice already handled) would stop
// the window's thread for good.
bool HasPendingResult(DNSServiceRef reference) {
    const int socket = DNSServiceRefSockFD(reference);
    if (socket < 0) return false;
    pollfd waiting{socket, POLLIN, 0};
    return ::poll(&waiting, 1, 0) == 1 && (waiting.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

}  // namespace

CQZ_LocalNetworkServer::~CQZ_LocalNetworkServer() = default;

long CQZ_LocalNetworkServer::SendText(const char* text) {
    if (!text) return 0;
    return Send(text, std::char_traits<char>::length(text));
}

int CQZ_LocalNetworkServer::NotifyConnected() {
    connected = true;
    state = 2;
    return onConnected ? onConnected(context) : 0;
}
int CQZ_LocalNetworkServer::NotifyDisconnected() {
    connected = false;
    state = 0;
    return onDisconnected ? onDisconnected(context) : 0;
}
int CQZ_LocalNetworkServer::NotifyClosed() {
    state = 0;
    connected = false;
    return onClosed ? onClosed(context) : 0;
}
int CQZ_LocalNetworkServer::NotifyFailed() {
    state = 0;
    connected = false;
    return onFailed ? onFailed(context) : 0;
}
int CQZ_LocalNetworkServer::NotifyData(const void* data, std::size_t length) {
    return onData ? onData(data, length, context) : 0;
}
int CQZ_LocalNetworkServer::NotifyEvent() {
    return onEvent ? onEvent(context) : 0;
}
int CQZ_LocalNetworkServer::NotifyValue(std::int32_t value) {
    return onValue ? onValue(value, context) : 0;
}
int CQZ_LocalNetworkServer::NotifyObject(void* object) {
    return onObject ? onObject(object, context) : 0;
}
int CQZ_LocalNetworkServer::NotifyDone() {
    return onDone ? onDone(context) : 0;
}

bool CQZ_LocalNetworkServer::AddService(const char16_t* name, const char16_t* type,
                                        std::uint32_t flags) {
    auto service = std::make_unique<CQZ_LocalNetworkService>();
    service->name = name ? name : u"";
    service->type = type ? type : u"";
    service->flags = flags;
    services.push_back(std::move(service));
    return true;
}

bool CQZ_LocalNetworkServer::RemoveService(const char16_t* name, const char16_t* type) {
    const std::u16string_view wantedName(name ? name : u"");
    const std::u16string_view wantedType(type ? type : u"");
    for (auto at = services.begin(); at != services.end(); ++at) {
        if ((*at)->name == wantedName && (*at)->type == wantedType) {
            services.erase(at);
            return true;
        }
    }
    return false;
}

CQZ_LocalNetworkServerBonjour::CQZ_LocalNetworkServerBonjour() : receiveBuffer(kReceiveBufferSize) {}

CQZ_LocalNetworkServerBonjour::~CQZ_LocalNetworkServerBonjour() {
    Stop();
}

const std::u16string& CQZ_LocalNetworkServerBonjour::ClientAddress() const {
    static const std::u16string none;
    return clients.empty() ? none : clients.back().address;
}

int CQZ_LocalNetworkServerBonjour::ClientSocket() const {
    return clients.empty() ? -1 : clients.back().socket;
}

bool CQZ_LocalNetworkServerBonjour::SetServiceType(const char16_t* type) {
    CQZ_String wide;
    wide.Assign(type);
    std::string utf8 = wide.ToUtf8String();
    if (utf8.size() > kServiceTypeLimit) {
        utf8.resize(kServiceTypeLimit);
        // Never end inside a character.
        while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80)
            utf8.pop_back();
        if (!utf8.empty() && static_cast<unsigned char>(utf8.back()) >= 0xC0) utf8.pop_back();
    }
    serviceType = std::move(utf8);
    return true;
}

std::uint16_t CQZ_LocalNetworkServerBonjour::ListeningPort() const {
    if (listeningSocket < 0) return 0;
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getsockname(listeningSocket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
}

void CQZ_LocalNetworkServerBonjour::CloseSocket(int& socket) {
    if (socket < 0) return;
    platform::WatchSocket(socket, nullptr, 0, 0);
    ::close(socket);
    socket = -1;
}

void CQZ_LocalNetworkServerBonjour::OnBrowseReply(DNSServiceRef, DNSServiceFlags flags,
                                                  std::uint32_t, DNSServiceErrorType error,
                                                  const char* serviceName, const char* type,
                                                  const char*, void* context) {
    if (error != kDNSServiceErr_NoError || !context) return;
    auto* server = static_cast<CQZ_LocalNetworkServerBonjour*>(context);
    const std::u16string name = WideOfUtf8(serviceName);
    const std::u16string kind = WideOfUtf8(type);
    if (flags & kDNSServiceFlagsAdd) {
        if (!FindNetworkService(server->services, name.c_str()))
            server->AddService(name.c_str(), kind.c_str(), flags);
    } else {
        server->RemoveService(name.c_str(), kind.c_str());
    }
}

bool CQZ_LocalNetworkServerBonjour::Start(platform::HWND ownerWindow, int mode) {
    Stop();
    window = ownerWindow;
    lastError = DNSServiceRegister(&registration, 0, 0, nullptr, serviceType.c_str(), nullptr,
                                   nullptr, htons(listenPort ? listenPort : kTabletServerPort), 0, nullptr, nullptr, this);
    if (lastError != kDNSServiceErr_NoError) {
        registration = nullptr;
        return false;
    }
    lastError = DNSServiceBrowse(&browse, 0, 0, serviceType.c_str(), nullptr, &OnBrowseReply, this);
    if (lastError != kDNSServiceErr_NoError) {
        // Announced but never reachable is worse than not announced.
        browse = nullptr;
        Stop();
        return false;
    }
    if (mode & LOCAL_NETWORK_MODE_ACCEPT) {
        listeningSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listeningSocket >= 0) {
            const int reuse = 1;
            setsockopt(listeningSocket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_ANY);
            address.sin_port = htons(listenPort);
            // A port that cannot be bound leaves the service announced but
            // unreachable, as a failed listen does.
            ::bind(listeningSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
            // Listening first: a socket that does not listen yet reads as hung up.
            ::listen(listeningSocket, 1);
            if (spareDescriptor < 0) spareDescriptor = OpenSpareDescriptor();
            platform::WatchSocket(listeningSocket, window, kLocalNetworkListenMessage,
                                  platform::FD_ACCEPT | platform::FD_CLOSE);
        }
        if (!platform::WatchSocket(DNSServiceRefSockFD(registration), window,
                                   kLocalNetworkSocketMessage, platform::FD_READ | platform::FD_CLOSE)) {
            Stop();
            return false;
        }
    }
    if (mode & LOCAL_NETWORK_MODE_BROWSE) {
        if (!platform::WatchSocket(DNSServiceRefSockFD(browse), window, kLocalNetworkSocketMessage,
                                   platform::FD_READ | platform::FD_CLOSE)) {
            Stop();
            return false;
        }
    }
    return true;
}

bool CQZ_LocalNetworkServerBonjour::Stop() {
    CloseSocket(listeningSocket);
    // Every tablet goes, not only the last one: an earlier connection left
    // open would still be heard after the server was stopped.
    while (!clients.empty()) CloseClient(clients.size() - 1);
    acceptPaused = false;
    UpdateHousekeeping();
    if (spareDescriptor >= 0) {
        ::close(spareDescriptor);
        spareDescriptor = -1;
    }
    for (DNSServiceRef* reference : {&third, &registration, &browse}) {
        if (!*reference) continue;
        platform::WatchSocket(DNSServiceRefSockFD(*reference), nullptr, 0, 0);
        DNSServiceRefDeallocate(*reference);
        *reference = nullptr;
    }
    return true;
}

void CQZ_LocalNetworkServerBonjour::CloseClient(std::size_t index) {
    const Client client = clients[index];
    clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(index));
    int socket = client.socket;
    CloseSocket(socket);
    currentConnection = client.connection;
    currentAddress = client.address;
    // A closed connection does not change the state (the server still has
    // had a client); the owner forgets what it half sent.
    if (onClosed) onClosed(context);
    UpdateHousekeeping();
}

bool CQZ_LocalNetworkServerBonjour::CloseConnection(std::uint64_t connection) {
    const auto found = std::find_if(clients.begin(), clients.end(), [connection](const Client& c) {
        return c.connection == connection;
    });
    if (found == clients.end()) return false;
    CloseClient(static_cast<std::size_t>(found - clients.begin()));
    return true;
}

void CQZ_LocalNetworkServerBonjour::CloseIdleClients() {
    const auto now = std::chrono::steady_clock::now();
    for (std::size_t i = clients.size(); i-- > 0;)
        if (i < clients.size() && now - clients[i].lastHeard >= idleLimit) CloseClient(i);
}

void CQZ_LocalNetworkServerBonjour::OnHousekeepingTimer(platform::HWND, platform::UINT,
                                                        platform::UINT_PTR timer, platform::DWORD) {
    auto found = TimerOwners().find(timer);
    if (found != TimerOwners().end()) found->second->Housekeep();
}

void CQZ_LocalNetworkServerBonjour::Housekeep() {
    CloseIdleClients();
    if (acceptPaused && listeningSocket >= 0) {
        acceptPaused = false;
        platform::RearmSocketWatch(listeningSocket);
    }
    UpdateHousekeeping();
}

void CQZ_LocalNetworkServerBonjour::UpdateHousekeeping() {
    const bool needed = !clients.empty() || acceptPaused;
    if (needed && housekeepingTimer == 0) {
        housekeepingTimer = platform::SetTimer(nullptr, 0, kHousekeepingMilliseconds, &OnHousekeepingTimer);
        if (housekeepingTimer != 0) TimerOwners()[housekeepingTimer] = this;
    } else if (!needed && housekeepingTimer != 0) {
        platform::KillTimer(nullptr, housekeepingTimer);
        TimerOwners().erase(housekeepingTimer);
        housekeepingTimer = 0;
    }
}

void CQZ_LocalNetworkServerBonjour::Accept(int listening) {
    CloseIdleClients();
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    int accepted = ::accept4(listening, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
    if (accepted < 0 && (errno == EMFILE || errno == ENFILE) && spareDescriptor >= 0) {
        // Out of descriptors: the waiting connection would stay on the queue
        // and be reported again at once. The spare one makes room to take it
        // off and close it.
        ::close(spareDescriptor);
        accepted = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted >= 0) ::close(accepted);
        accepted = -1;
        spareDescriptor = OpenSpareDescriptor();
        errno = EAGAIN;
    }
    if (accepted < 0) {
        // A failure that would repeat at once (no descriptors, no memory)
        // pauses accepting until the next housekeeping round.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) {
            platform::RearmSocketWatch(listening);
        } else {
            acceptPaused = true;
            UpdateHousekeeping();
        }
        return;
    }
    platform::RearmSocketWatch(listening);
    if (clients.size() >= maxConnections) {
        ::close(accepted);
        return;
    }
    Client client;
    client.socket = accepted;
    client.connection = ++lastConnection;
    client.lastHeard = std::chrono::steady_clock::now();
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
    client.address = WideOfUtf8((std::string(text) + ":" + std::to_string(ntohs(peer.sin_port))).c_str());
    clients.push_back(client);
    platform::WatchSocket(accepted, window, kLocalNetworkListenMessage,
                          platform::FD_READ | platform::FD_WRITE | platform::FD_CLOSE);
    UpdateHousekeeping();
    currentConnection = client.connection;
    currentAddress = client.address;
    NotifyConnected();
}

void CQZ_LocalNetworkServerBonjour::ReceiveFrom(int socket) {
    auto found = std::find_if(clients.begin(), clients.end(),
                              [socket](const Client& c) { return c.socket == socket; });
    if (found == clients.end()) return;  // closed in the meantime
    const ssize_t count = ::recv(socket, receiveBuffer.data(), receiveBuffer.size(), MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        platform::RearmSocketWatch(socket);
        return;
    }
    if (count <= 0) {
        CloseClient(static_cast<std::size_t>(found - clients.begin()));
        return;
    }
    found->lastHeard = std::chrono::steady_clock::now();
    currentConnection = found->connection;
    currentAddress = found->address;
    // A copy: the owner may take the next message (a modal box) and this
    // buffer with it.
    const std::vector<std::uint8_t> received(receiveBuffer.begin(), receiveBuffer.begin() + count);
    platform::RearmSocketWatch(socket);
    NotifyData(received.data(), received.size());
}

void CQZ_LocalNetworkServerBonjour::OnSocketMessage(const LOCAL_NETWORK_MESSAGE& message) {
    if (message.message == kLocalNetworkSocketMessage) {
        for (DNSServiceRef reference : {registration, browse, third})
            if (reference && HasPendingResult(reference)) DNSServiceProcessResult(reference);
        if (message.socket >= 0) platform::RearmSocketWatch(message.socket);
        return;
    }
    const bool isClient = std::any_of(clients.begin(), clients.end(), [&](const Client& c) {
        return c.socket == message.socket;
    });
    if (message.error != 0) {
        // A broken connection ends; other errors are passed over.
        if (isClient) {
            ReceiveFrom(message.socket);
        } else if (message.socket >= 0) {
            platform::RearmSocketWatch(message.socket);
        }
        return;
    }
    switch (message.event) {
    case platform::FD_READ:
        ReceiveFrom(message.socket);
        break;
    case platform::FD_ACCEPT:
        if (message.socket == listeningSocket && listeningSocket >= 0) Accept(message.socket);
        break;
    case platform::FD_CLOSE: {
        auto found = std::find_if(clients.begin(), clients.end(),
                                  [&](const Client& c) { return c.socket == message.socket; });
        if (found != clients.end()) CloseClient(static_cast<std::size_t>(found - clients.begin()));
        break;
    }
    default:
        if (message.socket >= 0) platform::RearmSocketWatch(message.socket);
        break;
    }
}

void CQZ_LocalNetworkServerBonjour::OnBrowseMessage(const LOCAL_NETWORK_MESSAGE& message) {
    if (browse && HasPendingResult(browse)) DNSServiceProcessResult(browse);
    if (message.socket >= 0) platform::RearmSocketWatch(message.socket);
}

CQZ_LocalNetworkServer* GetLocalNetworkServer(LOCAL_NETWORK_SERVER_CELL cell) {
    return Cells()[cell].get();
}

void SetLocalNetworkServer(LOCAL_NETWORK_SERVER_CELL cell,
                           std::unique_ptr<CQZ_LocalNetworkServer> server) {
    Cells()[cell] = std::move(server);
}

bool CreateTabletServer() {
    return CreateServerInCell(LOCAL_NETWORK_TABLET_SERVER, u"_mivomobile._tcp");
}

bool CreateAirPrintBrowser() {
    return CreateServerInCell(LOCAL_NETWORK_AIRPRINT_BROWSER, u"_riousbprint._tcp");
}

void ReleaseLocalNetworkServers() {
    for (auto& cell : Cells()) cell.reset();
}

bool ListNetworkServicePorts(LOCAL_NETWORK_SERVER_CELL cell, DEVICE_PORT_LIST& portList) {
    CQZ_LocalNetworkServer* server = GetLocalNetworkServer(cell);
    if (!server) return false;
    std::int32_t position = 0;
    for (const auto& service : server->services) {
        auto port = std::make_unique<DEVICE_PORT>();
        port->kind = DEVICE_PORT_LOCAL_NETWORK;
        port->path.Assign(service->name);
        port->number = position++;
        DevicePortListContains(portList, port);
    }
    return true;
}

CQZ_LocalNetworkService* FindNetworkService(
    const std::vector<std::unique_ptr<CQZ_LocalNetworkService>>& services, const char16_t* name) {
    const std::u16string_view wanted(name ? name : u"");
    for (const auto& service : services)
        if (service->name == wanted) return service.get();
    return nullptr;
}
