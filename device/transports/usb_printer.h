#pragma once
// CQZ_MivoDevice_GenericPrinter: a cutter of the USB printer class (the
// usblp driver's /dev/usb/lpN node), found by the vendor and product in the
// node's instance id and read and written as a file, without line settings.
// This is how the Brantle cutter is found when its settings name no port.
#include "device/transports/device.h"
#include "platform/serial/serial_line.h"

class CQZ_MivoDevice_GenericPrinter : public CQZ_MivoDevice_GenericBase {
public:
    explicit CQZ_MivoDevice_GenericPrinter(CQZ_MivoCutter* owner)
        : CQZ_MivoDevice_GenericBase(owner) {}
    ~CQZ_MivoDevice_GenericPrinter() override;

    // The first node whose lowered instance id holds "vid_%04x&pid_%04x"
    // (any product of the vendor for product 0); its path becomes the
    // port's name. The serial is not used.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;
    std::u16string ToLowerCopy(const char16_t* text) const override;

    // The same search for the port chooser: the list is emptied and gets the
    // first matching node as a printer port; true when it holds a port.
    bool FindPrinterDevices(DEVICE_PORT_LIST& list, std::uint16_t vendorId,
                            std::uint16_t productId);

    const CQZ_String& GetDescription() const { return description; }

private:
    // The path of the first matching node, empty when none.
    std::string FindNode(std::uint16_t vendorId, std::uint16_t productId);

    platform::SerialLine line;
    CQZ_String description;
};
