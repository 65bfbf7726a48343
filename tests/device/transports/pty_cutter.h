#pragma once
// A pseudo-terminal pair standing in for a cutter on a serial line: the
// transport opens the slave by its "COM n" entry in a memory port map, the
// test plays the cutter on the master (reads what arrives, sends XON and
// XOFF, hangs up).
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/serial/port_map.h"

namespace device_test {

class PtyCutter {
public:
    explicit PtyCutter(std::int32_t comNumber) {
        platform::SetPortMapStore(platform::MakeMemoryPortMapStore());
        char name[128] = {};
        ok = ::openpty(&master, &slave, name, nullptr, nullptr) == 0;
        slavePath = name;
        ok = ok && platform::GetPortMap().Register(platform::PortFamily::Com, comNumber, slavePath);
    }
    ~PtyCutter() {
        CloseMaster();
        if (slave >= 0) ::close(slave);
        platform::SetPortMapStore(nullptr);
    }

    void CloseMaster() {
        if (master >= 0) ::close(master);
        master = -1;
    }

    // The slave's line settings as the transport left them.
    termios Line() const {
        termios tio{};
        ::tcgetattr(slave, &tio);
        return tio;
    }

    void Send(std::uint8_t byte) const { (void)!::write(master, &byte, 1); }

    // Reads until `count` bytes arrived or nothing came for a while: a long
    // while, since a sanitized build on a busy machine may take many seconds
    // to build a large cut's text before its first byte leaves.
    std::string Receive(std::size_t count) const {
        std::string bytes;
        char buffer[4096];
        while (bytes.size() < count) {
            pollfd watch{master, POLLIN, 0};
            if (::poll(&watch, 1, 60000) <= 0) break;
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }

    // Waits (with a time-out) until the slave's output is held or free.
    bool WaitOutputHeld(bool held) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            pollfd watch{slave, POLLOUT, 0};
            const bool writable = ::poll(&watch, 1, 20) > 0 && (watch.revents & POLLOUT);
            if (writable != held) return true;
        }
        return false;
    }

    bool ok = false;
    int master = -1;
    int slave = -1;
    std::string slavePath;
};

}  // namespace device_test
