#include "platform/serial/serial_line.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

namespace platform {

namespace {

struct BAUD_ENTRY {
    std::uint32_t rate;
    speed_t speed;
};

constexpr BAUD_ENTRY kBaudRates[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},   {4800, B4800},
    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600}, {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

// The nearest standard rate at or below the asked one (the slowest for less).
speed_t SpeedOf(std::uint32_t rate) {
    speed_t speed = B300;
    for (const BAUD_ENTRY& entry : kBaudRates) {
        if (entry.rate <= rate) speed = entry.speed;
    }
    return speed;
}

tcflag_t DataBitsFlag(std::uint8_t bits) {
    switch (bits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    default: return CS8;
    }
}

void SetModemLine(int fd, int line, bool on) {
    // Pseudo-terminals and /dev/lp have no modem lines; that is no failure.
    ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line);
}

using Clock = std::chrono::steady_clock;

constexpr useconds_t kBusyDriverPauseUs = 10000;

}  // namespace

SerialLine::~SerialLine() {
    Close();
}

bool SerialLine::Open(const std::string& path, int& error) {
    Close();
    error = 0;
    // Non-blocking: an open never waits for a carrier, and writes wait in
    // poll where the caller's limits hold.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    if (::isatty(fd) && ::ioctl(fd, TIOCEXCL) != 0) {
        error = errno;
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SerialLine::Close() {
    if (fd_ >= 0) {
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
        fd_ = -1;
    }
}

bool SerialLine::Configure(const SERIAL_LINE_OPTIONS& options) {
    readTimeoutMs_ = options.readTimeoutMs;
    if (fd_ < 0) return false;
    termios tio{};
    if (::tcgetattr(fd_, &tio) != 0) return false;
    ::cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= DataBitsFlag(options.dataBits) | CREAD | CLOCAL;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (options.xonXoffFlow) {
        tio.c_iflag |= IXON | IXOFF;
        tio.c_cc[VSTART] = options.xonChar;
        tio.c_cc[VSTOP] = options.xoffChar;
    }
    if (options.rtsCtsFlow) tio.c_cflag |= CRTSCTS;
    // Reads are timed by poll, not by the line discipline.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = SpeedOf(options.baudRate);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    const bool set = ::tcsetattr(fd_, TCSANOW, &tio) == 0;
    SetModemLine(fd_, TIOCM_DTR, options.dtrOn);
    SetModemLine(fd_, TIOCM_RTS, options.rtsOn);
    return set;
}

SerialWriteStatus SerialLine::Write(const void* data, std::uint32_t length, std::uint32_t& written,
                                    const SERIAL_WRITE_LIMITS& limits) {
    written = 0;
    if (fd_ < 0) return SerialWriteStatus::Failed;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const auto stallLimit = std::chrono::milliseconds(limits.stallLimitMs);
    const int slice = static_cast<int>(limits.sliceMs ? limits.sliceMs : 100);
    auto lastProgress = Clock::now();
    bool pollSaidReady = false;
    while (written < length) {
        const ssize_t count = ::write(fd_, bytes + written, length - written);
        if (count > 0) {
            written += static_cast<std::uint32_t>(count);
            lastProgress = Clock::now();
            pollSaidReady = false;
            continue;
        }
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            // EIO after a hang-up: the device is gone, waiting cannot help.
            return errno == EIO || errno == ENXIO || errno == ENODEV ? SerialWriteStatus::Vanished
                                                                     : SerialWriteStatus::Failed;
        }
        // The line is full or held: wait one slice, unless the caller gave up.
        if (limits.cancelRequested && limits.cancelRequested()) return SerialWriteStatus::Cancelled;
        if (Clock::now() - lastProgress >= stallLimit) return SerialWriteStatus::TimedOut;
        // A driver without poll (/dev/lp) always answers ready: after such
        // an answer that did not let a byte through, wait a little instead.
        if (pollSaidReady) ::usleep(kBusyDriverPauseUs);
        pollfd watch{fd_, POLLOUT, 0};
        const int ready = ::poll(&watch, 1, slice);
        if (ready < 0 && errno != EINTR) return SerialWriteStatus::Failed;
        if (ready > 0 && (watch.revents & (POLLHUP | POLLERR | POLLNVAL))) {
            return SerialWriteStatus::Vanished;
        }
        pollSaidReady = ready > 0;
    }
    return SerialWriteStatus::Done;
}

bool SerialLine::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    read = 0;
    if (fd_ < 0) return false;
    pollfd watch{fd_, POLLIN, 0};
    const int ready = ::poll(&watch, 1, static_cast<int>(readTimeoutMs_));
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return true;  // nothing within the timeout
    const ssize_t count = ::read(fd_, buffer, length);
    if (count < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
    // Nothing left to read from a hung-up line: the device is gone.
    if (count == 0 && (watch.revents & (POLLHUP | POLLERR))) return false;
    read = static_cast<std::uint32_t>(count);
    return true;
}

bool SetCommState(int fd, std::uint32_t baudRate, std::uint8_t dataBits, bool setFlowLine,
                  std::uint8_t xonChar, std::uint8_t xoffChar) {
    termios tio{};
    if (fd < 0 || ::tcgetattr(fd, &tio) != 0) return false;
    const tcflag_t flowSwitches = tio.c_iflag & (IXON | IXOFF | IXANY);
    const tcflag_t ctsFlow = tio.c_cflag & CRTSCTS;
    ::cfmakeraw(&tio);
    tio.c_iflag |= flowSwitches;
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= DataBitsFlag(dataBits) | CREAD | CLOCAL | (setFlowLine ? CRTSCTS : ctsFlow);
    if (setFlowLine) {
        tio.c_cc[VSTART] = xonChar;
        tio.c_cc[VSTOP] = xoffChar;
    }
    const speed_t speed = SpeedOf(baudRate);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    const bool set = ::tcsetattr(fd, TCSANOW, &tio) == 0;
    if (setFlowLine) {
        SetModemLine(fd, TIOCM_DTR, true);
        SetModemLine(fd, TIOCM_RTS, true);
    }
    return set;
}

}  // namespace platform
