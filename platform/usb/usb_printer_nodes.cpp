#include "platform/usb/usb_printer_nodes.h"

#include <libudev.h>

#include <cstring>

#include "platform/serial/udev_walk.h"

namespace platform {

namespace {

// Attribute texts come from sysfs; ids and names are short.
constexpr std::size_t kMaxPrinterAttributeLength = 128;

std::string PrinterAttribute(udev_device* device, const char* name) {
    const char* value = udev_device_get_sysattr_value(device, name);
    if (!value) return {};
    std::string text(value, strnlen(value, kMaxPrinterAttributeLength));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

void AddPrinterNode(udev_device* device, std::vector<USB_PRINTER_NODE>& nodes) {
    const char* name = udev_device_get_sysname(device);
    const char* node = udev_device_get_devnode(device);
    if (!name || std::strncmp(name, "lp", 2) != 0 || !node) return;
    udev_device* usb = udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device");
    if (!usb) return;
    std::string serial = PrinterAttribute(usb, "serial");
    if (serial.empty()) serial = name;
    nodes.push_back({node,
                     "USB\\VID_" + PrinterAttribute(usb, "idVendor") + "&PID_" +
                         PrinterAttribute(usb, "idProduct") + "\\" + serial,
                     PrinterAttribute(usb, "product")});
}

}  // namespace

std::vector<USB_PRINTER_NODE> ListUsbPrinterNodes() {
    std::vector<USB_PRINTER_NODE> nodes;
    ForEachUdevDevice("usbmisc", [&](udev_device* device) { AddPrinterNode(device, nodes); });
    return nodes;
}

}  // namespace platform
