#pragma once
// CQZ_BluetoothDevice: a cutter paired over Bluetooth and reached through
// the serial link the system made for it (an rfcomm tty, "COM n" in the port
// map). Found by a fragment of the link's description and a ";" probe.
// Writes go in chunks with ten attempts; the socket transport shares them.
#include <string>

#include "device/transports/device.h"
#include "platform/serial/serial_line.h"

class CQZ_BluetoothDevice : public CQZ_Device {
public:
    ~CQZ_BluetoothDevice() override;

    // The first COM port whose lowered description holds `name` (lower
    // case) and that takes the ";" probe; the port keeps its number and
    // description and is left closed. The ids are not used.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId, const char16_t* name) override;
    // Opens the port's COM number at 9600 baud, 8N1 with the settings' flow
    // flags; a failed open is tried once more after 2 s.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    // All bytes or false: chunk writes until none remain, at most ten of
    // them failing or writing nothing (the tenth fails after 100 ms).
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    virtual bool IsOpen() const;
    // One write of the system; false when it fails.
    virtual bool WriteChunk(const void* bytes, std::uint32_t length, std::uint32_t& written);

protected:
    // How long Open waits before its second attempt.
    static constexpr std::uint32_t kReopenWaitMs = 2000;

    platform::SerialLine line;
};

// The line of a Bluetooth serial link: 9600 baud, 8 data bits, XON 0x11 and
// XOFF 0x13, and the flow flags of the settings (2: DTR, 1: RTS/CTS, 4:
// XON/XOFF).
platform::SERIAL_LINE_OPTIONS BluetoothLineOptions(const PORT_SETTINGS& settings);
