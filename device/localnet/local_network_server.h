#pragma once
// The local network server: the tablet server that a companion tablet finds
// by DNS-SD ("_mivomobile._tcp" on TCP port 55123) and sends its framed
// commands to, and, in browse-only mode, the browser of network cutters.
// Its sockets' events arrive as window messages on the user-interface
// thread (platform/winsys/socket_watch.h); the owner routes messages
// kLocalNetworkSocketMessage and kLocalNetworkListenMessage to
// OnSocketMessage and kLocalNetworkBrowseMessage to OnBrowseMessage.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cutter/ports/device_port.h"
#include "device/localnet/dnssd_binding.h"
#include "platform/winsys/gdi/win_types.h"

constexpr std::uint16_t kTabletServerPort = 55123;
constexpr platform::UINT kLocalNetworkSocketMessage = 0x600;
constexpr platform::UINT kLocalNetworkBrowseMessage = 0x601;
constexpr platform::UINT kLocalNetworkListenMessage = 0x602;
constexpr std::size_t kServiceTypeLimit = 127;
// Tablet connections held at once; one more is closed as soon as it is taken.
constexpr std::size_t kMaxTabletConnections = 8;
// A tablet connection that sends nothing for this long is closed.
constexpr std::chrono::seconds kTabletIdleLimit{120};

enum : int {
    LOCAL_NETWORK_MODE_BROWSE = 1,  // take the browse reference's events
    LOCAL_NETWORK_MODE_ACCEPT = 2,  // listen and take the registration's events
};

class CQZ_LocalNetworkService {
public:
    virtual ~CQZ_LocalNetworkService() = default;
    std::uint32_t flags = 0;
    std::u16string name;
    std::u16string connection;  // the port's local network password, before a connect
    std::u16string type;
};

// A socket event as the window message carries it.
struct LOCAL_NETWORK_MESSAGE {
    platform::UINT message = 0;
    int socket = -1;
    std::uint32_t event = 0;
    std::uint32_t error = 0;
};

using LocalNetworkContextCallback = int (*)(void* context);
using LocalNetworkDataCallback = int (*)(const void* data, std::size_t length, void* context);
using LocalNetworkValueCallback = int (*)(std::int32_t value, void* context);
using LocalNetworkObjectCallback = int (*)(void* object, void* context);

class CQZ_LocalNetworkServer {
public:
    CQZ_LocalNetworkServer() = default;
    virtual ~CQZ_LocalNetworkServer();
    CQZ_LocalNetworkServer(const CQZ_LocalNetworkServer&) = delete;
    CQZ_LocalNetworkServer& operator=(const CQZ_LocalNetworkServer&) = delete;

    virtual bool SetServiceType(const char16_t*) { return false; }
    virtual bool Start(platform::HWND window, int mode) = 0;
    virtual bool Stop() = 0;
    virtual bool IsRunning() { return false; }
    virtual bool ConnectService(CQZ_LocalNetworkService* service, std::u16string* address) = 0;
    virtual bool OpenService(CQZ_LocalNetworkService* service) = 0;
    virtual bool CloseConnection(std::uint64_t connection) = 0;
    // 0 for a null text.
    virtual long SendText(const char* text);
    virtual long Send(const void* data, std::size_t length) = 0;
    virtual void OnSocketMessage(const LOCAL_NETWORK_MESSAGE&) {}
    virtual void OnBrowseMessage(const LOCAL_NETWORK_MESSAGE&) {}
    virtual int NotifyConnected();
    virtual int NotifyDisconnected();
    virtual int NotifyClosed();
    virtual int NotifyFailed();
    virtual int NotifyData(const void* data, std::size_t length);
    virtual int NotifyEvent();
    virtual int NotifyValue(std::int32_t value);
    virtual int NotifyObject(void* object);
    virtual int NotifyDone();

    // Appends a service; true.
    bool AddService(const char16_t* name, const char16_t* type, std::uint32_t flags);
    // Deletes the first service with both texts equal; false when none.
    bool RemoveService(const char16_t* name, const char16_t* type);

    void* context = nullptr;
    LocalNetworkContextCallback onConnected = nullptr;     // 1
    LocalNetworkContextCallback onDisconnected = nullptr;  // 2
    LocalNetworkContextCallback onClosed = nullptr;        // 3
    LocalNetworkDataCallback onData = nullptr;             // 4
    LocalNetworkContextCallback onEvent = nullptr;         // 5
    LocalNetworkValueCallback onValue = nullptr;           // 6
    LocalNetworkContextCallback onFailed = nullptr;        // 7
    LocalNetworkObjectCallback onObject = nullptr;         // 8
    LocalNetworkContextCallback onDone = nullptr;          // 9
    std::int32_t state = 0;  // 0 idle, 2 client connected
    std::vector<std::unique_ptr<CQZ_LocalNetworkService>> services;
    bool connected = false;
    std::uint64_t connection = 0;
};

class CQZ_LocalNetworkServerBonjour : public CQZ_LocalNetworkServer {
public:
    CQZ_LocalNetworkServerBonjour();
    ~CQZ_LocalNetworkServerBonjour() override;

    // Stored as UTF-8, cut to whole characters within 127 bytes.
    bool SetServiceType(const char16_t* type) override;
    // Registers the service, browses its type, and with mode 2 listens on the
    // tablet port. False when DNS-SD fails (kDNSServiceErr_Unknown without
    // the library), with lastError telling why.
    bool Start(platform::HWND window, int mode) override;
    bool Stop() override;
    bool IsRunning() override { return registration != nullptr; }
    bool ConnectService(CQZ_LocalNetworkService*, std::u16string*) override { return false; }
    bool OpenService(CQZ_LocalNetworkService*) override { return false; }
    // Closes the tablet connection of that number (onClosed tells its owner);
    // false when none is open.
    bool CloseConnection(std::uint64_t connection) override;
    long Send(const void*, std::size_t) override { return 0; }
    void OnSocketMessage(const LOCAL_NETWORK_MESSAGE& message) override;
    void OnBrowseMessage(const LOCAL_NETWORK_MESSAGE& message) override;

    // The address ("a.b.c.d:port") and socket of the tablet that connected
    // last and is still connected; empty and -1 when none.
    const std::u16string& ClientAddress() const;
    int ClientSocket() const;
    std::size_t ClientCount() const { return clients.size(); }
    // The connection whose event is being told (onConnected, onData and
    // onClosed): a number of its own, never reused in a run, and its address.
    std::uint64_t CurrentConnection() const { return currentConnection; }
    const std::u16string& CurrentAddress() const { return currentAddress; }
    int ListeningSocket() const { return listeningSocket; }
    const std::string& ServiceType() const { return serviceType; }
    // The port to listen on; the tablet port unless a test asks for another
    // (0: any free port, read back with ListeningPort).
    std::uint16_t listenPort = kTabletServerPort;
    std::uint16_t ListeningPort() const;
    // Bounds on what the network can hold open (the tests narrow them).
    std::size_t maxConnections = kMaxTabletConnections;
    std::chrono::steady_clock::duration idleLimit = kTabletIdleLimit;

    DNSServiceErrorType lastError = kDNSServiceErr_NoError;

private:
    struct Client {
        int socket = -1;
        std::uint64_t connection = 0;
        std::u16string address;
        std::chrono::steady_clock::time_point lastHeard;
    };

    static void OnBrowseReply(DNSServiceRef, DNSServiceFlags flags, std::uint32_t,
                              DNSServiceErrorType error, const char* serviceName,
                              const char* type, const char*, void* context);
    static void OnHousekeepingTimer(platform::HWND, platform::UINT, platform::UINT_PTR,
                                    platform::DWORD);
    void CloseSocket(int& socket);
    void Accept(int listening);
    void ReceiveFrom(int socket);
    // Closes a client and tells the owner (onClosed).
    void CloseClient(std::size_t index);
    void CloseIdleClients();
    // The timer that closes idle clients and ends a pause of accepting runs
    // only while there is something for it to do.
    void UpdateHousekeeping();
    void Housekeep();

    int listeningSocket = -1;
    std::vector<Client> clients;
    std::uint64_t lastConnection = 0;
    std::uint64_t currentConnection = 0;
    std::u16string currentAddress;
    // Kept open to be given up when the process runs out of descriptors, so
    // that a waiting connection can still be taken off the queue and closed.
    int spareDescriptor = -1;
    // Accepting pauses (the listening socket is not watched) after a failure
    // that would come back at once.
    bool acceptPaused = false;
    platform::UINT_PTR housekeepingTimer = 0;
    DNSServiceRef registration = nullptr;
    DNSServiceRef browse = nullptr;
    DNSServiceRef third = nullptr;  // only ever released
    std::string serviceType;
    platform::HWND window = nullptr;
    std::vector<std::uint8_t> receiveBuffer;
};

// The process-wide servers: the tablet server, the local-network browser
// (never made by the program) and the browser of network cutters.
enum LOCAL_NETWORK_SERVER_CELL : int {
    LOCAL_NETWORK_TABLET_SERVER = 0,
    LOCAL_NETWORK_BROWSER = 1,
    LOCAL_NETWORK_AIRPRINT_BROWSER = 2,
};
CQZ_LocalNetworkServer* GetLocalNetworkServer(LOCAL_NETWORK_SERVER_CELL cell);
// Puts a server into a cell (the old one is destroyed); null empties it.
void SetLocalNetworkServer(LOCAL_NETWORK_SERVER_CELL cell,
                           std::unique_ptr<CQZ_LocalNetworkServer> server);
// Makes the tablet server ("_mivomobile._tcp") unless it exists; not started.
bool CreateTabletServer();
// Makes the browser of network cutters ("_riousbprint._tcp") unless it exists.
bool CreateAirPrintBrowser();
void ReleaseLocalNetworkServers();

// The services of a cell's server as port records of the local network kind.
bool ListNetworkServicePorts(LOCAL_NETWORK_SERVER_CELL cell, DEVICE_PORT_LIST& portList);
CQZ_LocalNetworkService* FindNetworkService(
    const std::vector<std::unique_ptr<CQZ_LocalNetworkService>>& services, const char16_t* name);
