// The socket watcher: one thread polls every watched socket and posts what
// it finds. A wake-up pipe brings it back when the set changes.
#include "platform/winsys/socket_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/winsys/message_queue.h"

namespace platform {
namespace {

struct SocketWatchEntry {
    HWND window = nullptr;
    UINT message = 0;
    std::uint32_t events = 0;
    bool armed = true;
    bool writeReported = false;
    // Tells this watch from an earlier one of a socket with the same number.
    std::uint64_t serial = 0;
};

class SocketWatcher {
public:
    static SocketWatcher& Instance() {
        // Lives for the whole run: its thread may be polling at exit.
        static SocketWatcher* watcher = new SocketWatcher();
        return *watcher;
    }

    bool Watch(int socket, HWND window, UINT message, std::uint32_t events) {
        if (socket < 0) return false;
        std::lock_guard<std::mutex> lock(mutex_);
        if (events == 0) {
            entries_.erase(socket);
        } else {
            if (!window) return false;
            SocketWatchEntry& entry = entries_[socket];
            entry = SocketWatchEntry{window, message, events, true, false, ++lastSerial_};
        }
        StartLocked();
        Wake();
        return true;
    }

    void Rearm(int socket) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = entries_.find(socket);
        if (found == entries_.end()) return;
        found->second.armed = true;
        Wake();
    }

private:
    void StartLocked() {
        if (started_) return;
        if (::pipe2(wakePipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
        started_ = true;
        std::thread([this] { Run(); }).detach();
    }

    void Wake() {
        if (!started_) return;
        const char byte = 1;
        [[maybe_unused]] ssize_t ignored = ::write(wakePipe_[1], &byte, 1);
    }

    void Run() {
        for (;;) {
            std::vector<pollfd> watched{{wakePipe_[0], POLLIN, 0}};
            std::vector<std::uint64_t> serials{0};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                for (const auto& [socket, entry] : entries_) {
                    if (!entry.armed) continue;
                    short interest = 0;
                    if (entry.events & (FD_READ | FD_ACCEPT | FD_CLOSE)) interest |= POLLIN;
                    if ((entry.events & FD_WRITE) && !entry.writeReported) interest |= POLLOUT;
                    watched.push_back({socket, interest, 0});
                    serials.push_back(entry.serial);
                }
            }
            if (::poll(watched.data(), watched.size(), -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (watched[0].revents & POLLIN) {
                char drain[64];
                while (::read(wakePipe_[0], drain, sizeof drain) > 0) {
                }
            }
            std::lock_guard<std::mutex> lock(mutex_);
            for (std::size_t i = 1; i < watched.size(); ++i) {
                if (!watched[i].revents) continue;
                auto found = entries_.find(watched[i].fd);
                // A number closed and reused while polling was polled for its
                // old watch; the next round polls it for the new one.
                if (found == entries_.end() || !found->second.armed ||
                    found->second.serial != serials[i])
                    continue;
                Report(watched[i].fd, watched[i].revents, found->second);
            }
        }
    }

    // Posts one event for the socket and holds it until it is re-armed.
    void Report(int socket, short revents, SocketWatchEntry& entry) {
        std::uint32_t event = 0;
        std::uint32_t error = 0;
        if (revents & (POLLERR | POLLNVAL)) {
            int code = 0;
            socklen_t size = sizeof code;
            ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &code, &size);
            error = code ? static_cast<std::uint32_t>(code) : EIO;
            event =
                entry.events & FD_CLOSE ? FD_CLOSE : (entry.events & FD_READ ? FD_READ : FD_ACCEPT);
        } else if (entry.events & FD_ACCEPT) {
            // A listening socket: only a waiting connection counts. One that
            // does not listen reads as hung up for ever: it is not polled again.
            if (!(revents & POLLIN)) {
                entry.armed = false;
                return;
            }
            event = FD_ACCEPT;
        } else if (revents & (POLLIN | POLLHUP)) {
            char peek;
            const ssize_t waiting = ::recv(socket, &peek, 1, MSG_PEEK | MSG_DONTWAIT);
            if (waiting == 0 || (revents & POLLHUP && waiting < 0))
                event = FD_CLOSE;
            else
                event = FD_READ;
            if (!(entry.events & event)) event = entry.events & FD_READ ? FD_READ : FD_CLOSE;
        } else if (revents & POLLOUT) {
            event = FD_WRITE;
            entry.writeReported = true;
        }
        if (!event) return;
        entry.armed = false;
        if (!PostMessageW(entry.window, entry.message, static_cast<WPARAM>(socket),
                          MakeSocketLParam(event, error)))
            entries_.erase(socket);
    }

    std::mutex mutex_;
    std::map<int, SocketWatchEntry> entries_;
    int wakePipe_[2] = {-1, -1};
    bool started_ = false;
    std::uint64_t lastSerial_ = 0;
};

}  // namespace

bool WatchSocket(int socket, HWND window, UINT message, std::uint32_t events) {
    return SocketWatcher::Instance().Watch(socket, window, message, events);
}

void RearmSocketWatch(int socket) {
    SocketWatcher::Instance().Rearm(socket);
}

}  // namespace platform
