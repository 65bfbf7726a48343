#pragma once
// CQZ_FtdiDll: an FTDI chip driven directly through libftdi1, loaded at run
// time (the chip's COM port need not exist). The library is loaded by
// LoadDriver, the device found by its place in the library's list of the
// vendor's and product's devices and opened there; the line values are set
// by the caller through the chip operations.
#include <string>

#include "device/transports/ftdi_base.h"

struct ftdi_context;

class CQZ_FtdiDll : public CQZ_FtdiBase {
public:
    CQZ_FtdiDll() = default;
    ~CQZ_FtdiDll() override;

    // The device's index among the library's devices of the ids: the first
    // one, which must also have the description (compared without regard
    // to case) when one is given.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* description) override;
    // Opens the device at the found index; the settings are not used.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Reset() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    // Loads the library and binds its functions; true when every required
    // one is there.
    bool LoadDriver() override;
    bool UnloadDriver() override;
    bool SetBaudRate(std::uint32_t baud) override;
    bool SetFlowControl(std::uint16_t mode, std::uint8_t xon, std::uint8_t xoff) override;
    bool SetDataCharacteristics(std::uint8_t bits, std::uint8_t stopBits,
                                std::uint8_t parity) override;
    bool SetTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
    // The modem status answers; the library keeps no queue counts (0, 0).
    bool GetStatus(std::uint32_t& rxBytes, std::uint32_t& txBytes, std::uint32_t& events) override;
    // Each byte after a busy wait of the per-byte delay; true, also for none.
    bool WriteBytewise(const void* bytes, std::uint32_t length, std::uint32_t& written) override;

    // The optional functions: false also when the library lacks them.
    bool GetQueueStatus(std::uint32_t& rxBytes);
    bool SetUsbParameters(std::uint32_t inSize, std::uint32_t outSize);
    bool SetChars(std::uint8_t eventChar, std::uint8_t eventEnable, std::uint8_t errorChar,
                  std::uint8_t errorEnable);
    bool SetLatencyTimer(std::uint8_t milliseconds);
    bool SetBitMode(std::uint8_t mask, std::uint8_t mode);

    void SetByteDelayMicroseconds(std::uint32_t delay) { byteDelayUs = delay; }
    std::int32_t GetDeviceIndex() const { return deviceIndex; }
    bool IsOpen() const { return handle != nullptr; }

    // The library file to load (tests: a stand-in or a missing file); empty
    // restores the system's.
    static void SetLibraryName(const std::string& fileName);
    // The library file LoadDriver loads.
    static std::string LibraryName();

private:
    struct Functions;

    std::uint32_t byteDelayUs = 1000;
    void* library = nullptr;
    Functions* functions = nullptr;
    std::int32_t deviceIndex = -1;
    std::uint16_t foundVendorId = 0;
    std::uint16_t foundProductId = 0;
    ftdi_context* handle = nullptr;
};
