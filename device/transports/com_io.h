#pragma once
// CQZ_MivoDevice_GenericComIO: a cutter on a serial port ("COM n" of the
// port map), also the transport of the USB kind (a USB-serial adapter) and
// of the searches for an adapter by vendor and product.
#include "device/transports/device.h"
#include "platform/serial/serial_line.h"

class CQZ_MivoDevice_GenericComIO : public CQZ_MivoDevice_GenericBase {
public:
    explicit CQZ_MivoDevice_GenericComIO(CQZ_MivoCutter* owner)
        : CQZ_MivoDevice_GenericBase(owner) {}
    ~CQZ_MivoDevice_GenericComIO() override;

    // The serial device whose instance id names the vendor and product
    // ("vid_%04x&pid_%04x" or "vid_%04x+pid_%04x"); the port takes its COM
    // number and, as name, the instance id.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;
    std::u16string ToLowerCopy(const char16_t* text) const override;

    bool IsPortOpen() const { return line.IsOpen(); }

private:
    platform::SerialLine line;
};

// The serial row of the flag table: which line settings the flags ask for.
platform::SERIAL_LINE_OPTIONS SerialLineOptions(const PORT_SETTINGS& settings);
