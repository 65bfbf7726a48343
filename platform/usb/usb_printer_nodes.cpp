#include "platform/usb/usb_printer_nodes.h"

#include <cstring>

#include "platform/serial/udev_library.h"
#include "platform/serial/udev_walk.h"

namespace platform {

namespace {

// Attribute texts come from sysfs; ids and names are short.
constexpr std::size_t kMaxPrinterAttributeLength = 128;

std::string PrinterAttribute(const UDEV_LIBRARY& udev, udev_device* device, const char* name) {
    const char* value = udev.deviceGetSysattrValue(device, name);
    if (!value) return {};
    std::string text(value, strnlen(value, kMaxPrinterAttributeLength));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

void AddPrinterNode(const UDEV_LIBRARY& udev, udev_device* device,
                    std::vector<USB_PRINTER_NODE>& nodes) {
    const char* name = udev.deviceGetSysname(device);
    const char* node = udev.deviceGetDevnode(device);
    if (!name || std::strncmp(name, "lp", 2) != 0 || !node) return;
    udev_device* usb = udev.deviceGetParentWithSubsystemDevtype(device, "usb", "usb_device");
    if (!usb) return;
    std::string serial = PrinterAttribute(udev, usb, "serial");
    if (serial.empty()) serial = name;
    nodes.push_back({node,
                     "USB\\VID_" + PrinterAttribute(udev, usb, "idVendor") + "&PID_" +
                         PrinterAttribute(udev, usb, "idProduct") + "\\" + serial,
                     PrinterAttribute(udev, usb, "product")});
}

}  // namespace

std::vector<USB_PRINTER_NODE> ListUsbPrinterNodes() {
    std::vector<USB_PRINTER_NODE> nodes;
    ForEachUdevDevice("usbmisc", [&](const UDEV_LIBRARY& udev, udev_device* device) {
        AddPrinterNode(udev, device, nodes);
    });
    return nodes;
}

}  // namespace platform
