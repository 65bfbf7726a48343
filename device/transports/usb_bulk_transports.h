#pragma once
// The USB transports that talk to a device's bulk endpoints through libusb
// (loaded at run time): CQZ_MivoDevice_GenericUsb, a device with no driver
// of its class, found by vendor and product, and CQZ_MivoDevice_GenericMimakiUsb.
// Without libusb they find nothing and do not open.
#include "device/transports/device.h"
#include "platform/usb/usb_bulk_device.h"

class CQZ_MivoDevice_GenericUsb : public CQZ_MivoDevice_GenericBase {
public:
    explicit CQZ_MivoDevice_GenericUsb(CQZ_MivoCutter* owner);
    ~CQZ_MivoDevice_GenericUsb() override;

    // The first device with the vendor and product; its bus path becomes
    // the port's name. The serial is not used.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    // Opens the named device; the settings' preferred pipes (above 0) win
    // over the last bulk endpoint of their direction when the device has them.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    // Loads libusb unless it is loaded; false when it cannot be.
    bool BindWinUsb();

    std::uint8_t GetReadPipe() const { return device.InPipe(); }
    std::uint8_t GetWritePipe() const { return device.OutPipe(); }

protected:
    bool OpenNamedDevice();

    platform::UsbBulkDevice device;
};

// The Mimaki interface: the first device of the maker's ids (on this system
// the ids stand for the driver's own device class), opened like the one above.
class CQZ_MivoDevice_GenericMimakiUsb : public CQZ_MivoDevice_GenericUsb {
public:
    using CQZ_MivoDevice_GenericUsb::CQZ_MivoDevice_GenericUsb;

    // Product 0 takes any product of the vendor; vendor 0 finds nothing.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
};

// The time a bulk write may take: the settings' write time-outs, or the
// serial lines' stall limit when they give none.
std::uint32_t UsbWriteTimeoutMs(const PORT_SETTINGS& settings, std::uint32_t length);
