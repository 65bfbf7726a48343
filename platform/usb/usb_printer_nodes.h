#pragma once
// The USB printer-class devices of the system (the usblp driver's
// /dev/usb/lpN nodes), found by the libudev walk of the usbmisc subsystem.
#include <string>
#include <vector>

namespace platform {

struct USB_PRINTER_NODE {
    std::string devicePath;   // the node to open, "/dev/usb/lp0"
    std::string instanceId;   // "USB\VID_xxxx&PID_xxxx\serial", the ids as sysfs spells them
    std::string description;  // the device's product text; may be empty
};

std::vector<USB_PRINTER_NODE> ListUsbPrinterNodes();

}  // namespace platform
