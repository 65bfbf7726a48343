/*
 * Lists the serial ports of the machine by walking the udev tty subsystem and turning each
 * accepted device into a TTY_DEVICE_INFO. The walk calls back for one device at a time:
 * IsSerialPort filters, then AddDevice settles the path, asks the port map for the number of that
 * path and gathers id, description and driver. The texts are copied during the callback, since the
 * device is let go right after it. One lister serves the process, kept behind a mutex, built on
 * first request and replaceable.
 */
#include "platform/serial/tty_devices.h"

#include <cstring>
#include <mutex>

#include "platform/serial/bluetooth_link_names.h"
#include "platform/serial/port_map.h"
#include "platform/serial/udev_library.h"
#include "platform/serial/udev_walk.h"
#include "platform/text/utf.h"

namespace platform {

namespace {

constexpr char kByIdFolder[] = "/dev/serial/by-id/";
// Attribute texts come from sysfs; anything longer is not an id.
constexpr std::size_t kMaxIdLength = 64;

// A null device or a missing attribute gives an empty text, so callers test only for emptiness.
// The length is bounded first, then line ends and spaces are cut from the end: "6001\n" becomes
// "6001".
std::string Attribute(const UDEV_LIBRARY& udev, udev_device* device, const char* name) {
    const char* value = device ? udev.deviceGetSysattrValue(device, name) : nullptr;
    if (!value) return {};
    std::string text(value, strnlen(value, kMaxIdLength));
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// False for a null `text`: a udev name can be passed in unchecked, and after a match it is known
// not to be null.
bool StartsWith(const char* text, const char* prefix) {
    return text && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Which tty devices count as serial ports.
bool IsSerialPort(const UDEV_LIBRARY& udev, udev_device* device) {
    const char* name = udev.deviceGetSysname(device);
    if (StartsWith(name, "ttyUSB") || StartsWith(name, "ttyACM") || StartsWith(name, "rfcomm")) {
        return true;
    }
    // Every machine lists ttyS0 to ttyS31; only those with a UART type are there.
    if (StartsWith(name, "ttyS")) {
        const std::string type = Attribute(udev, device, "type");
        // A missing attribute and the type "0" both mean that no UART answers behind the node.
        return !type.empty() && type != "0";
    }
    return false;
}

// The by-id link comes first because it is named after the adapter, while a node such as ttyUSB0
// depends on the order of plugging in. AddDevice looks up the port number by this path, so another
// order of choice here would ask under another key.
std::string StableName(const UDEV_LIBRARY& udev, udev_device* device) {
    for (udev_list_entry* link = udev.deviceGetDevlinksListEntry(device); link;
         link = udev.listEntryGetNext(link)) {
        const char* path = udev.listEntryGetName(link);
        if (StartsWith(path, kByIdFolder)) return path;
    }
    const char* node = udev.deviceGetDevnode(device);
    if (node) return node;
    const char* name = udev.deviceGetSysname(device);
    return name ? std::string("/dev/") + name : std::string();
}

// "USB\VID_0403&PID_6001\<serial>" for a USB device (the ids as sysfs
// spells them), "SERIAL\<name>" or "BLUETOOTH\<name>" otherwise.
std::string InstanceId(const UDEV_LIBRARY& udev, udev_device* device) {
    const char* name = udev.deviceGetSysname(device);
    // The ids sit on the usb_device ancestor, not on the tty itself. libudev ties a parent to its
    // child, so it must not be unreferenced here.
    udev_device* usb = udev.deviceGetParentWithSubsystemDevtype(device, "usb", "usb_device");
    if (usb) {
        const std::string vendor = Attribute(udev, usb, "idVendor");
        const std::string product = Attribute(udev, usb, "idProduct");
        std::string serial = Attribute(udev, usb, "serial");
        // An adapter without a serial number gets its tty name instead, as in
        // "USB\VID_0403&PID_6001\ttyUSB0".
        if (serial.empty()) serial = name ? name : "";
        return "USB\\VID_" + vendor + "&PID_" + product + "\\" + serial;
    }
    if (StartsWith(name, "rfcomm")) return std::string("BLUETOOTH\\") + name;
    return std::string("SERIAL\\") + (name ? name : "");
}

// The product text of a USB adapter; for an rfcomm link the name the
// Bluetooth service knows for the remote device, else its address.
std::string Description(const UDEV_LIBRARY& udev, udev_device* device) {
    udev_device* usb = udev.deviceGetParentWithSubsystemDevtype(device, "usb", "usb_device");
    if (usb) return Attribute(udev, usb, "product");
    const char* name = udev.deviceGetSysname(device);
    if (!StartsWith(name, "rfcomm")) return {};
    const std::string number = name + 6;
    // One to three digits only, so std::stoi below can neither throw nor overflow: "rfcomm12"
    // leaves "12", a bare "rfcomm" leaves nothing and gets the general text.
    if (number.empty() || number.size() > 3 ||
        number.find_first_not_of("0123456789") != std::string::npos) {
        return "Bluetooth serial link";
    }
    const std::string address = RfcommRemoteAddress(std::stoi(number));
    const std::string remoteName = BluezDeviceName(address);
    if (!remoteName.empty()) return remoteName;
    return address.empty() ? "Bluetooth serial link" : "Bluetooth serial link " + address;
}

// Asks the USB interface above the tty first and the direct parent second. The name is copied, as
// udev's pointer lives no longer than the device.
std::string InterfaceDriver(const UDEV_LIBRARY& udev, udev_device* device) {
    udev_device* usbInterface =
        udev.deviceGetParentWithSubsystemDevtype(device, "usb", "usb_interface");
    const char* driver = usbInterface ? udev.deviceGetDriver(usbInterface) : nullptr;
    if (!driver) {
        // usb-serial adapters hang one level below their interface.
        udev_device* parent = udev.deviceGetParent(device);
        driver = parent ? udev.deviceGetDriver(parent) : nullptr;
    }
    return driver ? std::string(driver, strnlen(driver, kMaxIdLength)) : std::string();
}

class UdevTtyLister : public TtyDeviceLister {
public:
    std::vector<TTY_DEVICE_INFO> ListTtyDevices() override {
        std::vector<TTY_DEVICE_INFO> devices;
        // The walk runs to its end before this returns, so the callback may hold `devices` by
        // reference. Without udev the list is simply empty.
        ForEachUdevDevice("tty", [&](const UDEV_LIBRARY& udev, udev_device* device) {
            if (IsSerialPort(udev, device)) AddDevice(udev, device, devices);
        });
        return devices;
    }

private:
    static void AddDevice(const UDEV_LIBRARY& udev, udev_device* device,
                          std::vector<TTY_DEVICE_INFO>& devices) {
        TTY_DEVICE_INFO info;
        info.devicePath = StableName(udev, device);
        // Leaves before the port map is asked, so a device without a path takes part in no
        // numbering.
        if (info.devicePath.empty()) return;
        const std::int32_t number = GetPortMap().NumberOf(PortFamily::Com, info.devicePath);
        info.portName = u"COM" + Utf8ToUtf16(std::to_string(number));
        info.instanceId = Utf8ToUtf16(InstanceId(udev, device));
        info.description = Utf8ToUtf16(Description(udev, device));
        info.driver = InterfaceDriver(udev, device);
        devices.push_back(std::move(info));
    }
};

std::mutex g_listerMutex;
std::unique_ptr<TtyDeviceLister> g_lister;

}  // namespace

std::unique_ptr<TtyDeviceLister> MakeUdevTtyLister() {
    return std::make_unique<UdevTtyLister>();
}

TtyDeviceLister& GetTtyDeviceLister() {
    std::lock_guard lock(g_listerMutex);
    if (!g_lister) g_lister = MakeUdevTtyLister();
    return *g_lister;
}

// Takes ownership. A null lister empties the slot, and the next GetTtyDeviceLister builds the udev
// one again.
void SetTtyDeviceLister(std::unique_ptr<TtyDeviceLister> lister) {
    std::lock_guard lock(g_listerMutex);
    g_lister = std::move(lister);
}

}  // namespace platform
