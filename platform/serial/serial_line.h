#pragma once
// A serial or parallel line on a tty (or /dev/lp) device: opened exclusive,
// set to raw mode with the line settings the transports ask for, written in
// bounded waits so that a cutter that holds the line (XOFF, CTS low) cannot
// block the writing thread for good.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// What the transport asks of the line. Flow switches left unset turn the
// feature off.
struct SERIAL_LINE_OPTIONS {
    std::uint32_t baudRate = 38400;
    std::uint8_t dataBits = 8;
    bool rtsCtsFlow = false;   // output held while CTS is low (CRTSCTS)
    bool xonXoffFlow = false;  // IXON and IXOFF
    std::uint8_t xonChar = 0x11;
    std::uint8_t xoffChar = 0x13;
    bool dtrOn = false;
    bool rtsOn = false;
    // Read: the longest wait for the first byte, in ms (0: answer at once).
    std::uint32_t readTimeoutMs = 500;
};

// How one write waits.
struct SERIAL_WRITE_LIMITS {
    // Longest time without a byte going out before the write fails, in ms.
    std::uint32_t stallLimitMs = 60000;
    // The length of one wait; cancel is asked between waits.
    std::uint32_t sliceMs = 100;
    std::function<bool()> cancelRequested;
};

enum class SerialWriteStatus { Done, Failed, TimedOut, Cancelled, Vanished };

class SerialLine {
public:
    SerialLine() = default;
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens for reading and writing, exclusive (TIOCEXCL) when the device
    // is a terminal. The errno of a failure is in `error`.
    bool Open(const std::string& path, int& error);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();
    // Raw mode with the given settings. Linux has no DSR output flow; the
    // caller says so in its log. False when the device is no terminal.
    bool Configure(const SERIAL_LINE_OPTIONS& options);
    // Writes all bytes; `written` counts those that went out.
    SerialWriteStatus Write(const void* data, std::uint32_t length, std::uint32_t& written,
                            const SERIAL_WRITE_LIMITS& limits);
    // Waits up to the read timeout for bytes; false on a failure.
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read);
    int Descriptor() const { return fd_; }
    // The longest wait of Read for its first byte, in ms.
    void SetReadTimeout(std::uint32_t milliseconds) { readTimeoutMs_ = milliseconds; }

private:
    int fd_ = -1;
    std::uint32_t readTimeoutMs_ = 500;
};

// The line state of an open terminal as the chip transports set it: speed,
// raw mode, data bits, no parity, one stop bit; with `setFlowLine` also the
// XON and XOFF characters, DTR and RTS on and output held while CTS is low.
// The XON/XOFF switches stay as the device had them. False when `fd` is no
// terminal.
bool SetCommState(int fd, std::uint32_t baudRate, std::uint8_t dataBits, bool setFlowLine,
                  std::uint8_t xonChar, std::uint8_t xoffChar);

}  // namespace platform
