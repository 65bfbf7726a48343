#include "platform/usb/usb_printer_nodes.h"

#include <libudev.h>

#include <cstring>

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
    udev* context = udev_new();
    if (!context) return nodes;
    udev_enumerate* walk = udev_enumerate_new(context);
    if (walk && udev_enumerate_add_match_subsystem(walk, "usbmisc") >= 0 &&
        udev_enumerate_scan_devices(walk) >= 0) {
        for (udev_list_entry* entry = udev_enumerate_get_list_entry(walk); entry;
             entry = udev_list_entry_get_next(entry)) {
            udev_device* device =
                udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
            if (!device) continue;
            AddPrinterNode(device, nodes);
            udev_device_unref(device);
        }
    }
    if (walk) udev_enumerate_unref(walk);
    udev_unref(context);
    return nodes;
}

}  // namespace platform
