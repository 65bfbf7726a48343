#include "fake_serial_cutter.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace program_driver {

FakeSerialCutter::~FakeSerialCutter() {
    stop_ = true;
    if (listener_.joinable()) listener_.join();
    CloseMaster();
    if (slave_ >= 0) ::close(slave_);
}

bool FakeSerialCutter::Open() {
    char name[128] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) return false;
    devicePath_ = name;
    // Neither end goes to the program the test starts: a master end held
    // open there would keep the line alive when the cutter is unplugged.
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    // The cutter reads without waiting; the listener polls.
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // A raw line, as a serial port is before the program sets it up.
    termios line{};
    ::tcgetattr(slave_, &line);
    ::cfmakeraw(&line);
    ::tcsetattr(slave_, TCSANOW, &line);
    listener_ = std::thread([this] { Listen(); });
    return true;
}

std::string FakeSerialCutter::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t FakeSerialCutter::ReceivedSize() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

void FakeSerialCutter::ClearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

void FakeSerialCutter::UnplugAfter(std::size_t bytes) {
    std::lock_guard lock(mutex_);
    unplugAfter_ = bytes;
    unplugArmed_ = true;
}

void FakeSerialCutter::Send(std::uint8_t byte) const {
    std::lock_guard lock(mutex_);
    if (master_ >= 0) (void)!::write(master_, &byte, 1);
}

void FakeSerialCutter::CloseMaster() {
    std::lock_guard lock(mutex_);
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

void FakeSerialCutter::Listen() {
    char buffer[4096];
    while (!stop_) {
        if (deaf_) {
            ::poll(nullptr, 0, 20);
            continue;
        }
        pollfd watch{master_, POLLIN, 0};
        if (::poll(&watch, 1, 20) > 0 && (watch.revents & POLLIN)) {
            const ssize_t count = ::read(master_, buffer, sizeof buffer);
            if (count > 0) {
                std::lock_guard lock(mutex_);
                received_.append(buffer, static_cast<std::size_t>(count));
            }
        }
        bool unplug = false;
        {
            std::lock_guard lock(mutex_);
            unplug = unplugArmed_ && received_.size() >= unplugAfter_;
        }
        if (unplug) {
            CloseMaster();
            return;
        }
    }
}

}  // namespace program_driver
