#pragma once
// A cutter on a serial line for the running program: the test holds the
// master end of a pseudo-terminal pair and keeps every byte that arrives;
// the program opens the slave end as a "COM n" port. The cutter can hold the
// line with XOFF, free it with XON, stop reading, and be unplugged (its end
// closed).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace program_driver {

class FakeSerialCutter {
public:
    FakeSerialCutter() = default;
    FakeSerialCutter(const FakeSerialCutter&) = delete;
    FakeSerialCutter& operator=(const FakeSerialCutter&) = delete;
    ~FakeSerialCutter();

    // Opens the pair and starts listening; false when the system gave none.
    bool Open();
    // The slave end's device path (/dev/pts/N).
    const std::string& DevicePath() const { return devicePath_; }

    // Everything received so far.
    std::string Received() const;
    std::size_t ReceivedSize() const;
    // Forgets what was received (before the next job).
    void ClearReceived();

    // XOFF and XON as a cutter sends them when its buffer fills and empties.
    void Hold() const { Send(0x13); }
    void Release() const { Send(0x11); }
    // Unplugs the cutter once `bytes` bytes have arrived (now when 0): its
    // end is closed at once, between two of the program's writes.
    void UnplugAfter(std::size_t bytes);
    // Reads nothing more: the line stays open and what the program writes
    // fills its buffer, as a port with nobody at its other end keeps it.
    void StopReading() { deaf_ = true; }
    bool Unplugged() const { return master_ < 0; }

private:
    void Send(std::uint8_t byte) const;
    void Listen();
    void CloseMaster();

    int master_ = -1;
    int slave_ = -1;
    std::string devicePath_;
    mutable std::mutex mutex_;
    std::string received_;
    std::size_t unplugAfter_ = 0;
    bool unplugArmed_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> deaf_{false};
    std::thread listener_;
};

}  // namespace program_driver
