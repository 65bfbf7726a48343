// The tablet server and the service browsers.
#include "device/localnet/local_network_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>

#include "foundation/text/wide_string.h"
#include "platform/winsys/socket_watch.h"

namespace {

constexpr std::size_t kReceiveBufferSize = 2048;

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
    CloseSocket(clientSocket);
    clientAddress.clear();
    for (DNSServiceRef* reference : {&third, &registration, &browse}) {
        if (!*reference) continue;
        platform::WatchSocket(DNSServiceRefSockFD(*reference), nullptr, 0, 0);
        DNSServiceRefDeallocate(*reference);
        *reference = nullptr;
    }
    return true;
}

void CQZ_LocalNetworkServerBonjour::OnSocketMessage(const LOCAL_NETWORK_MESSAGE& message) {
    if (message.message == kLocalNetworkSocketMessage) {
        for (DNSServiceRef reference : {registration, browse, third})
            if (reference && HasPendingResult(reference)) DNSServiceProcessResult(reference);
        if (message.socket >= 0) platform::RearmSocketWatch(message.socket);
        return;
    }
    if (message.error != 0) {
        if (message.socket >= 0) platform::RearmSocketWatch(message.socket);
        return;
    }
    switch (message.event) {
    case platform::FD_READ: {
        const ssize_t count = ::recv(message.socket, receiveBuffer.data(), receiveBuffer.size(), 0);
        platform::RearmSocketWatch(message.socket);
        if (count >= 0) NotifyData(receiveBuffer.data(), static_cast<std::size_t>(count));
        break;
    }
    case platform::FD_ACCEPT: {
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        const int accepted =
            ::accept4(message.socket, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC);
        platform::RearmSocketWatch(message.socket);
        if (accepted < 0) break;
        // A second tablet takes the place of the first: the first one's
        // socket stays open and its data still arrives until it closes.
        clientSocket = accepted;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text);
        clientAddress = WideOfUtf8((std::string(text) + ":" + std::to_string(ntohs(peer.sin_port))).c_str());
        platform::WatchSocket(accepted, window, kLocalNetworkListenMessage,
                              platform::FD_READ | platform::FD_WRITE | platform::FD_CLOSE);
        NotifyConnected();
        break;
    }
    case platform::FD_CLOSE: {
        int closing = message.socket;
        if (closing == clientSocket) {
            CloseSocket(clientSocket);
            clientAddress.clear();
        } else {
            CloseSocket(closing);
        }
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
