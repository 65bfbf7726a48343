// The raw TCP transport.
#include "device/transports/tcp_transport.h"

#include "foundation/text/log_file.h"

// Starts from the settings' TCP port and lets the port record override it. `host` may already be
// changed when this returns false, while `tcpPort` is written only on success.
bool ResolveTcpTarget(const DEVICE_PORT& port, const PORT_SETTINGS& settings,
                      std::u16string& host, std::uint16_t& tcpPort) {
    host = port.path.c_str();
    std::uint32_t number = settings.tcpPort;
    if (port.kind == DEVICE_PORT_PRINT_SERVER) {
        // A negative number becomes 0 here, which the range check at the end refuses.
        number = port.number > 0 ? static_cast<std::uint32_t>(port.number) : 0;
    } else {
        // Splits at the last colon: "host:9100" gives "host" and 9100. Without a colon, the
        // settings' port stays.
        const std::size_t colon = host.rfind(u':');
        if (colon != std::u16string::npos) {
            const std::u16string digits = host.substr(colon + 1);
            host.erase(colon);
            // Five digits keep the sum at 99999 or less, so it cannot overflow; 70000 gets through
            // the loop and is refused by the range check.
            if (digits.empty() || digits.size() > 5) return false;
            number = 0;
            for (char16_t c : digits) {
                if (c < u'0' || c > u'9') return false;
                number = number * 10 + static_cast<std::uint32_t>(c - u'0');
            }
        }
    }
    if (host.empty() || number == 0 || number > 65535) return false;
    tcpPort = static_cast<std::uint16_t>(number);
    return true;
}

// Destroying the socket object also closes its connection.
CQZ_MivoDevice_GenericTcp::~CQZ_MivoDevice_GenericTcp() = default;

bool CQZ_MivoDevice_GenericTcp::FindDevice(std::uint16_t, std::uint16_t, const char16_t*) {
    return false;
}

bool CQZ_MivoDevice_GenericTcp::SetAddress(const char16_t* host, std::uint16_t tcpPort) {
    socketObject = std::make_unique<CQZ_TCPSocket>();
    socketObject->SetAddress(host);
    socketObject->port = tcpPort;
    return true;
}

bool CQZ_MivoDevice_GenericTcp::SetOwnerAndFind(CQZ_MivoCutter* newOwner, const char16_t*) {
    owner = newOwner;
    return false;
}

bool CQZ_MivoDevice_GenericTcp::Open(const PORT_SETTINGS& given) {
    std::u16string host;
    std::uint16_t tcpPort = 0;
    if (IsDevicePortSet(port) && ResolveTcpTarget(port, given, host, tcpPort)) {
        // An object made by SetAddress is reused and keeps its send time-out, but its address and
        // port are overwritten from the port record.
        if (!socketObject) socketObject = std::make_unique<CQZ_TCPSocket>();
        socketObject->SetAddress(host.c_str());
        socketObject->port = tcpPort;
        if (socketObject->Connect()) return true;
        // With the object gone, Write and Read answer false until an Open succeeds or SetAddress
        // makes a new one.
        socketObject.reset();
    }
    if (log) log->Printf("Failed open TCP");
    return false;
}

bool CQZ_MivoDevice_GenericTcp::Write(const void* bytes, std::uint32_t length,
                                      std::uint32_t& written) {
    written = 0;
    if (!socketObject) return false;
    const long sent = socketObject->SendOnce(bytes, length);
    if (sent < 0) {
        if (log) log->Printf("Write TCP Failed: %u, %ld", length, sent);
        return false;
    }
    written = static_cast<std::uint32_t>(sent);
    // A short send is logged but still answers true. If 600 of 1000 bytes were taken, `written` is
    // 600 and the caller has to send the other 400.
    if (written < length && log) log->Printf("Write TCP Failed: %u, %ld", length, sent);
    return true;
}

bool CQZ_MivoDevice_GenericTcp::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    read = 0;
    if (!socketObject) return false;
    const long got = socketObject->ReceiveOnce(buffer, length);
    // Zero is not a failure: when the peer has ended the connection, this answers true with `read`
    // at 0.
    if (got < 0) return false;
    read = static_cast<std::uint32_t>(got);
    return true;
}

bool CQZ_MivoDevice_GenericTcp::Close() {
    if (!socketObject) return false;
    // The object outlives the connection, so a second Close also answers true, while Write and
    // Read fail on the closed socket.
    socketObject->Close();
    return true;
}
