#pragma once
// CQZ_TCPSocket: the plain TCP client socket of the network transports. It
// connects to an IPv4 address in dotted form (no name lookup) and sends
// without ever raising SIGPIPE: a peer that closed the connection makes the
// send fail, it does not end the program. A send that the peer does not
// take within the send time-out (it stopped reading: a cutter switched off
// without closing the connection) fails instead of waiting for ever.
#include <cstddef>
#include <cstdint>
#include <string>

// How long one send may wait for the peer to take bytes.
constexpr int kTcpSendTimeoutMilliseconds = 60000;

class CQZ_TCPSocket {
public:
    CQZ_TCPSocket() = default;
    virtual ~CQZ_TCPSocket();
    CQZ_TCPSocket(const CQZ_TCPSocket&) = delete;
    CQZ_TCPSocket& operator=(const CQZ_TCPSocket&) = delete;

    // Stores the text as UTF-8; null stores the empty text. True.
    bool SetAddress(const char16_t* text);
    // Connects to the stored address and port; a connection that does not
    // come up within the time-out fails. Closes an earlier connection first.
    bool Connect(int timeoutMilliseconds = 10000);
    // One send of up to `length` bytes: the count sent (fewer when the send
    // time-out ended the wait part way), or -1 on failure, a time-out before
    // the first byte included.
    virtual long SendOnce(const void* bytes, std::size_t length);
    // One receive: the count (0 at the peer's end), or -1 on failure.
    long ReceiveOnce(void* buffer, std::size_t length);
    // Shuts down the sending side and closes; nothing when closed.
    void Close();
    bool IsOpen() const { return socket >= 0; }

    std::string address;
    int socket = -1;
    std::uint16_t port = 0;  // host order
    // Applies to the connections made after it is set.
    int sendTimeoutMilliseconds = kTcpSendTimeoutMilliseconds;
};
