// The TCP client socket.
#include "device/transports/tcp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/text/wide_string.h"

CQZ_TCPSocket::~CQZ_TCPSocket() {
    Close();
}

bool CQZ_TCPSocket::SetAddress(const char16_t* text) {
    CQZ_String wide;
    wide.Assign(text);
    address = wide.ToUtf8String();
    return true;
}

// Connects without blocking so that poll can bound the wait, then switches the socket back to
// blocking. The member `socket` is set only at the very end, so a failed attempt leaves the object
// closed.
bool CQZ_TCPSocket::Connect(int timeoutMilliseconds) {
    Close();
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    // An empty address or one that is not dotted IPv4 fails here, before a descriptor exists that
    // would need closing.
    if (address.empty() || inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    if (result != 0 && errno == EINPROGRESS) {
        pollfd watch{fd, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        // poll reports a refused connection as writable too, so SO_ERROR has to confirm that the
        // connection really came up.
        if (::poll(&watch, 1, timeoutMilliseconds) == 1 &&
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
            result = 0;
    }
    if (result != 0) {
        ::close(fd);
        return false;
    }
    // Blocking again: the transports' writes wait for room like a line does.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Zero or less leaves sends without a time limit. A value of 1500 splits into 1 second and
    // 500000 microseconds.
    if (sendTimeoutMilliseconds > 0) {
        timeval limit{};
        limit.tv_sec = sendTimeoutMilliseconds / 1000;
        limit.tv_usec = (sendTimeoutMilliseconds % 1000) * 1000;
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    }
    socket = fd;
    return true;
}

long CQZ_TCPSocket::SendOnce(const void* bytes, std::size_t length) {
    if (socket < 0) return -1;
    ssize_t sent;
    // A signal that interrupts the call before any byte moved is no failure, so the send is
    // repeated.
    do {
        sent = ::send(socket, bytes, length, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return static_cast<long>(sent);
}

long CQZ_TCPSocket::ReceiveOnce(void* buffer, std::size_t length) {
    if (socket < 0) return -1;
    ssize_t got;
    do {
        got = ::recv(socket, buffer, length, 0);
    } while (got < 0 && errno == EINTR);
    return static_cast<long>(got);
}

void CQZ_TCPSocket::Close() {
    if (socket < 0) return;
    ::shutdown(socket, SHUT_WR);
    ::close(socket);
    // Marks the object closed, so the destructor does not close the same descriptor number twice
    // after an explicit Close.
    socket = -1;
}
