#pragma once
// CQZ_UsbDeviceCh375: a cutter behind a WCH CH375 USB interface chip,
// driven by device index through the chip's library. Every packet of at
// most 64 bytes is acknowledged by the cutter with the byte 0x11.
#include <cstdint>

#include "device/transports/device.h"

inline constexpr std::uint32_t kCh375PacketSize = 64;

class CQZ_UsbDeviceCh375 : public CQZ_Device {
public:
    ~CQZ_UsbDeviceCh375() override;

    // Scans the device indexes from 0 until one fails to open; the first
    // device with the vendor and product is kept. The description is not used.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* description) override;
    // Opens the device at the found index; the settings are not used.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    // The bytes in packets of 64, each acknowledged before the next goes;
    // false (with the acknowledged bytes counted) at the first packet that
    // is not. Zero bytes: false.
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    // One read of the chip, true whatever it answers; false when closed.
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    bool IsOpen() const { return open; }
    bool WriteAll(const void* bytes, std::uint32_t length, std::uint32_t& written);
    // Kept for callers; the open sets 1000 ms both ways.
    bool SetTimeoutValues(std::uint32_t first, std::uint32_t second);
    bool WriteData(const void* bytes, std::uint32_t length, std::uint32_t& written);
    bool ReadData(void* buffer, std::uint32_t length, std::uint32_t& read);

    std::uint32_t GetDeviceIndex() const { return deviceIndex; }
    std::uint32_t GetAcknowledgedCount() const { return acknowledged; }

private:
    bool WritePacket(const std::uint8_t* bytes, std::uint32_t length, std::uint32_t& written);

    bool open = false;
    std::uint32_t deviceIndex = 0;
    std::uint8_t packet[kCh375PacketSize] = {};
    std::uint8_t reply[kCh375PacketSize] = {};
    std::uint32_t acknowledged = 0;
    std::uint32_t timeoutFirst = 500;
    std::uint32_t timeoutSecond = 500;
};
