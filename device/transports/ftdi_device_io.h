#pragma once
// CQZ_FtdiDeviceIO: an FTDI chip reached through the COM port its kernel
// driver (ftdi_sio) makes, found by the vendor and product in the port's
// instance id or by its description.
#include "device/transports/ftdi_base.h"
#include "platform/serial/serial_line.h"

class CQZ_FtdiDeviceIO : public CQZ_FtdiBase {
public:
    ~CQZ_FtdiDeviceIO() override;

    // The first COM port whose instance id names the vendor and product
    // ("vid_%04x&pid_%04x" or with "+"); the port takes its number and, as
    // name, the instance id. The description is not used.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* description) override;
    // Opens the port and sets its line from the settings.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Reset() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;
    std::u16string ToLowerCopy(const char16_t* text) const override;

    // The port applies the settings itself: accepted and ignored.
    bool SetFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff) override;
    // 1, 0, 0.
    bool GetStatus(std::uint32_t& rxBytes, std::uint32_t& txBytes, std::uint32_t& events) override;
    bool WriteBytewise(const void* bytes, std::uint32_t length, std::uint32_t& written) override;

    // The first COM port whose lowered description holds the fragment, or
    // whose kernel driver is ftdi_sio (this system's descriptions are the
    // chip's product texts, not a driver's); number and description kept.
    bool FindDeviceByName(const char16_t* fragment);
    // Adds every COM port of the ids, or whose description names a USB
    // serial adapter, as a serial port named by its description.
    bool ListPorts(std::uint16_t vendorId, std::uint16_t productId, const char16_t* ignored,
                   DEVICE_PORT_LIST& list);
    bool IsOpen() const { return line.IsOpen(); }

private:
    platform::SerialLine line;
};
