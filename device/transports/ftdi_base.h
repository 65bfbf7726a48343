#pragma once
// CQZ_FtdiBase: a transport of a USB serial chip, with the chip's own
// operations (baud rate, flow control, data characteristics, time-outs,
// status, byte-by-byte writing). Every operation of the base answers that
// it cannot (false), except the driver loading, which needs nothing (true).
#include "device/transports/device.h"

// The flow modes of SetFlowControl.
enum : std::uint16_t {
    FTDI_FLOW_NONE = 0x0000,
    FTDI_FLOW_RTS_CTS = 0x0100,
    FTDI_FLOW_DTR_DSR = 0x0200,
    FTDI_FLOW_XON_XOFF = 0x0400,
};

// The data characteristics of SetDataCharacteristics.
enum : std::uint8_t {
    FTDI_BITS_8 = 8,
    FTDI_STOP_BITS_1 = 0,
    FTDI_PARITY_NONE = 0,
};

class CQZ_FtdiBase : public CQZ_Device {
public:
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* description) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Reset() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    virtual bool LoadDriver();
    virtual bool UnloadDriver();
    virtual bool SetBaudRate(std::uint32_t baud);
    virtual bool SetFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff);
    virtual bool SetDataCharacteristics(std::uint8_t bits, std::uint8_t stopBits,
                                        std::uint8_t parity);
    virtual bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs);
    virtual bool GetStatus(std::uint32_t& rxBytes, std::uint32_t& txBytes, std::uint32_t& events);
    virtual bool WriteBytewise(const void* bytes, std::uint32_t length, std::uint32_t& written);
};
