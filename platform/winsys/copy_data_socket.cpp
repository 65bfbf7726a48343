#include "platform/winsys/copy_data_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files/known_folders.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/socket_watch.h"
#include "platform/winsys/win_messages.h"

namespace platform {

namespace {

// How long a connected sender may take to deliver its message.
constexpr int kReadTimeoutMs = 1000;

bool AddressOf(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int Connect(const std::string& path) {
    sockaddr_un address;
    if (!AddressOf(path, address)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads exactly `size` bytes unless the sender stalls, ends or fails.
bool ReadAll(int fd, std::uint8_t* to, std::size_t size) {
    while (size > 0) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, kReadTimeoutMs) <= 0) return false;
        const ssize_t count = ::recv(fd, to, size, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        to += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

bool WriteAll(int fd, const std::uint8_t* from, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::send(fd, from, size, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        from += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

std::uint32_t WordAt(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
           (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
}

void PutWord(std::uint8_t* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool SameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

std::string CopyDataSocketPath() {
    const std::string folder = PrivateTempFolder();
    if (folder.empty()) return {};
    return folder + "/zevadezode-hand-over";
}

bool CopyDataListener::Start(const std::string& path, HWND window, UINT message) {
    Stop();
    sockaddr_un address;
    if (window == nullptr || !AddressOf(path, address)) return false;
    // Someone answers: another instance is listening already.
    if (const int other = Connect(path); other >= 0) {
        ::close(other);
        return false;
    }
    // A socket left behind by an instance that ended; never any other file.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid()) return false;
        ::unlink(path.c_str());
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const mode_t previous = ::umask(0077);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, 8) != 0 || !WatchSocket(fd, window, message, FD_ACCEPT)) {
        ::close(fd);
        if (bound) ::unlink(path.c_str());
        return false;
    }
    socket_ = fd;
    window_ = window;
    path_ = path;
    return true;
}

void CopyDataListener::Stop() {
    if (socket_ < 0) return;
    WatchSocket(socket_, nullptr, 0, 0);
    struct stat onDisk {};
    if (::lstat(path_.c_str(), &onDisk) == 0 && S_ISSOCK(onDisk.st_mode)) ::unlink(path_.c_str());
    ::close(socket_);
    socket_ = -1;
    window_ = nullptr;
    path_.clear();
}

bool CopyDataListener::OnSocketMessage(WPARAM wParam, LPARAM) {
    if (socket_ < 0 || static_cast<int>(wParam) != socket_) return false;
    const int sender = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    RearmSocketWatch(socket_);
    if (sender < 0) return true;
    std::uint8_t header[8];
    std::vector<std::uint8_t> data;
    bool whole = SameUser(sender) && ReadAll(sender, header, sizeof header);
    std::uint32_t identifier = 0;
    if (whole) {
        identifier = WordAt(header);
        const std::uint32_t size = WordAt(header + 4);
        whole = size <= kCopyDataMaxBytes;
        if (whole) {
            data.resize(size);
            whole = ReadAll(sender, data.data(), size);
        }
    }
    ::close(sender);
    if (!whole) return true;
    COPYDATASTRUCT message;
    message.dwData = identifier;
    message.cbData = static_cast<DWORD>(data.size());
    message.lpData = data.empty() ? nullptr : data.data();
    SendMessageW(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&message));
    return true;
}

bool SendCopyData(const std::string& path, std::uint32_t identifier, const void* data,
                  std::size_t size) {
    if (size > kCopyDataMaxBytes || (size > 0 && data == nullptr)) return false;
    const int fd = Connect(path);
    if (fd < 0) return false;
    std::vector<std::uint8_t> message(8 + size);
    PutWord(message.data(), identifier);
    PutWord(message.data() + 4, static_cast<std::uint32_t>(size));
    if (size > 0) std::memcpy(message.data() + 8, data, size);
    const bool sent = WriteAll(fd, message.data(), message.size());
    ::close(fd);
    return sent;
}

}  // namespace platform
