#pragma once
// CQZ_SiliconLabsCP210: a CP210x USB-to-UART bridge reached through the COM
// port its kernel driver (cp210x) makes.
#include "device/transports/device.h"
#include "platform/serial/serial_line.h"

class CQZ_SiliconLabsCP210 : public CQZ_Device {
public:
    ~CQZ_SiliconLabsCP210() override;

    // The first COM port of the cp210x driver, or whose lowered description
    // holds "cp210x usb to uart"; the port takes its number and description.
    // Arguments not used.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* description) override;
    // Copies the settings, opens the port and sets its line and time-outs.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Reset() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    // 1, 0, 0 and false.
    bool GetStatus(std::uint32_t& rxBytes, std::uint32_t& txBytes, std::uint32_t& events);
    bool WriteBytewise(const void* bytes, std::uint32_t length, std::uint32_t& written);
    // Takes the five time-outs of the record for the open port; true.
    bool SetTimeouts(const PORT_SETTINGS& timeouts);
    bool IsOpen() const { return line.IsOpen(); }

private:
    platform::SerialLine line;
};
