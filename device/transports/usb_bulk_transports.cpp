/*
 * Reaches devices through their bulk endpoints: FindDevice stores the bus path of a match in the
 * port's name, and Open opens that path. Open also copies the settings that later give the pipes
 * and the time-outs of Write and Read. The Mimaki transport differs only in how its search matches
 * ids.
 */
#include "device/transports/usb_bulk_transports.h"

#include <algorithm>

#include "device/transports/line_io.h"
#include "foundation/text/log_file.h"
#include "platform/usb/usb_library.h"

std::uint32_t UsbWriteTimeoutMs(const PORT_SETTINGS& settings, std::uint32_t length) {
    // Summed in 64 bits, then capped to 32. A constant of 500 and a multiplier of 2 give 2500 ms
    // for 1000 bytes; a multiplier of 100 with 50,000,000 bytes gives 5,000,000,000, which is cut
    // to 4,294,967,295 instead of wrapping to a short time.
    const std::uint64_t total = std::uint64_t{settings.writeTotalTimeoutConstant} +
                                std::uint64_t{settings.writeTotalTimeoutMultiplier} * length;
    if (total == 0) return kDefaultWriteStallMs;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX));
}

CQZ_MivoDevice_GenericUsb::CQZ_MivoDevice_GenericUsb(CQZ_MivoCutter* owner)
    : CQZ_MivoDevice_GenericBase(owner) {
    // The result is not needed here, because Open binds again and fails if the library is still
    // not there.
    BindWinUsb();
}

CQZ_MivoDevice_GenericUsb::~CQZ_MivoDevice_GenericUsb() {
    device.Close();
}

bool CQZ_MivoDevice_GenericUsb::BindWinUsb() {
    return platform::GetUsbLibrary() != nullptr;
}

bool CQZ_MivoDevice_GenericUsb::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                           const char16_t*) {
    ClearDevicePort(port);
    for (const platform::USB_DEVICE_INFO& found : platform::ListUsbDevices()) {
        if (found.vendorId != vendorId || found.productId != productId) continue;
        port.name = CQZ_String::FromUtf8(found.path);
        return true;
    }
    return false;
}

bool CQZ_MivoDevice_GenericUsb::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    if (!BindWinUsb()) return false;
    return OpenNamedDevice();
}

bool CQZ_MivoDevice_GenericUsb::OpenNamedDevice() {
    const auto pipe = [](std::int32_t value) {
        // A pipe must fit one byte: 129 passes, while -1 and 300 become 0, meaning no preference.
        // Without the range check the cast would turn 300 into pipe 44.
        return value > 0 && value <= 0xFF ? static_cast<std::uint8_t>(value) : std::uint8_t{0};
    };
    const std::string path = port.name.ToUtf8String();
    int error = 0;
    if (device.Open(path, pipe(settings.usbInPipe), pipe(settings.usbOutPipe), error)) {
        return true;
    }
    if (log) {
        log->Printf("Opening: %s", path.c_str());
        log->Printf("Opening failed; %d", error);
    }
    return false;
}

bool CQZ_MivoDevice_GenericUsb::Close() {
    device.Close();
    return true;
}

bool CQZ_MivoDevice_GenericUsb::Write(const void* bytes, std::uint32_t length,
                                      std::uint32_t& written) {
    return device.Write(bytes, length, written, UsbWriteTimeoutMs(settings, length));
}

bool CQZ_MivoDevice_GenericUsb::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    // Unlike the write limit, the read limit does not grow with the length.
    return device.Read(buffer, length, read, settings.readTotalTimeoutConstant);
}

bool CQZ_MivoDevice_GenericMimakiUsb::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                                 const char16_t*) {
    if (vendorId == 0) return false;
    for (const platform::USB_DEVICE_INFO& found : platform::ListUsbDevices()) {
        // The vendor must match in every case; the product is compared only when it is not 0.
        if (found.vendorId != vendorId || (productId != 0 && found.productId != productId)) {
            continue;
        }
        port.name = CQZ_String::FromUtf8(found.path);
        return true;
    }
    return false;
}
