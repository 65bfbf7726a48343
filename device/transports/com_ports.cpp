#include "device/transports/com_ports.h"

std::u16string LowerAsciiCopy(std::u16string_view text) {
    std::u16string copy(text);
    for (char16_t& c : copy) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return copy;
}

bool ContainsLowered(std::u16string_view text, std::u16string_view fragment) {
    return LowerAsciiCopy(text).find(fragment) != std::u16string::npos;
}

std::vector<COM_PORT_DEVICE> ListComPortDevices() {
    std::vector<COM_PORT_DEVICE> ports;
    for (platform::TTY_DEVICE_INFO& device : platform::GetTtyDeviceLister().ListTtyDevices()) {
        const std::u16string& name = device.portName;
        if (name.size() < 4 || LowerAsciiCopy(name.substr(0, 3)) != u"com") continue;
        // At most nine digits: every such number fits the port's number.
        if (name.size() > 12) continue;
        std::int32_t number = 0;
        bool digits = true;
        for (std::size_t i = 3; i < name.size(); ++i) {
            if (name[i] < u'0' || name[i] > u'9') {
                digits = false;
                break;
            }
            number = number * 10 + (name[i] - u'0');
        }
        if (!digits) continue;
        ports.push_back({number, std::move(device)});
    }
    return ports;
}
