#include "device/transports/com_io.h"


#include "device/transports/line_io.h"
#include "foundation/text/log_file.h"
#include "platform/serial/tty_devices.h"
#include "platform/text/utf.h"

namespace {

std::u16string IdPattern(std::uint16_t vendorId, std::uint16_t productId, char joiner) {
    char text[32];
    std::snprintf(text, sizeof text, "vid_%04x%cpid_%04x", vendorId, joiner, productId);
    return platform::Utf8ToUtf16(text);
}

}  // namespace

platform::SERIAL_LINE_OPTIONS SerialLineOptions(const PORT_SETTINGS& settings) {
    platform::SERIAL_LINE_OPTIONS options;
    const std::uint32_t flags = settings.flags;
    options.baudRate = settings.baudRate;
    options.dataBits = 8;
    // Both the flow and the handshake bit mean the driver holds output while
    // CTS is low and works RTS itself.
    options.rtsCtsFlow = (flags & (PORT_FLAG_RTS_CTS | PORT_FLAG_RTS_HANDSHAKE)) != 0;
    options.rtsOn = options.rtsCtsFlow;
    options.dtrOn = (flags & (PORT_FLAG_DTR_DSR | PORT_FLAG_DTR_HANDSHAKE)) != 0;
    options.xonXoffFlow = (flags & PORT_FLAG_XON_XOFF) != 0;
    options.xonChar = 0x11;
    options.xoffChar = 0x13;
    options.readTimeoutMs = settings.readTotalTimeoutConstant;
    return options;
}

CQZ_MivoDevice_GenericComIO::~CQZ_MivoDevice_GenericComIO() {
    line.Close();
}

bool CQZ_MivoDevice_GenericComIO::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                             const char16_t*) {
    ClearDevicePort(port);
    const std::u16string ampersand = IdPattern(vendorId, productId, '&');
    const std::u16string plus = IdPattern(vendorId, productId, '+');
    for (const platform::TTY_DEVICE_INFO& device :
         platform::GetTtyDeviceLister().ListTtyDevices()) {
        const std::u16string& name = device.portName;
        if (name.size() < 4 || ToLowerCopy(name.substr(0, 3).c_str()) != u"com") continue;
        const std::u16string digits = name.substr(3);
        if (!IsDigitsW(digits.c_str(), false) || digits.size() > 9) continue;
        const std::u16string id = ToLowerCopy(device.instanceId.c_str());
        if (id.find(ampersand) == std::u16string::npos && id.find(plus) == std::u16string::npos) {
            continue;
        }
        port.number = std::stoi(platform::Utf16ToUtf8(digits));
        port.name.Assign(std::u16string_view(device.instanceId));
        return true;
    }
    return false;
}

bool CQZ_MivoDevice_GenericComIO::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    if (!OpenNumberedLine(line, platform::PortFamily::Com, port.number, log)) return false;
    const platform::SERIAL_LINE_OPTIONS options = SerialLineOptions(settings);
    line.Configure(options);
    if (log && (settings.flags & (PORT_FLAG_DTR_DSR | PORT_FLAG_DTR_HANDSHAKE))) {
        log->Printf("DSR flow control is not available; DTR only");
    }
    return true;
}

bool CQZ_MivoDevice_GenericComIO::Close() {
    line.Close();
    return true;
}

bool CQZ_MivoDevice_GenericComIO::Write(const void* bytes, std::uint32_t length,
                                        std::uint32_t& written) {
    return WriteLine(line, bytes, length, written, WriteLimitsOf(settings, length, cancelQuery),
                     log);
}

bool CQZ_MivoDevice_GenericComIO::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    return ReadLine(line, buffer, length, read);
}

std::u16string CQZ_MivoDevice_GenericComIO::ToLowerCopy(const char16_t* text) const {
    std::u16string copy(text ? text : u"");
    for (char16_t& c : copy) {
        // ASCII only: the locale's rules would turn "I" into a dotless
        // "ı" in Turkish, and "VID" would no longer match.
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return copy;
}
