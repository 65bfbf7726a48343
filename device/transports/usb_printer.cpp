/*
 * Finds a printer-class node by matching text in its instance id, then uses the node's path like a
 * serial line's. FindDevice and FindPrinterDevices share FindNode: the first stores the path in
 * the port's name for Open, the second only reports it in a list. Open keeps a copy of the
 * settings, from which each Write works out its limits.
 */
#include "device/transports/usb_printer.h"

#include <cerrno>
#include <cstdio>

#include "device/transports/line_io.h"
#include "foundation/text/log_file.h"
#include "platform/text/utf.h"
#include "platform/usb/usb_printer_nodes.h"

CQZ_MivoDevice_GenericPrinter::~CQZ_MivoDevice_GenericPrinter() {
    line.Close();
}

std::string CQZ_MivoDevice_GenericPrinter::FindNode(std::uint16_t vendorId,
                                                    std::uint16_t productId) {
    if (log) log->Printf("FindPrinterDevice %04X; %04X", vendorId, productId);
    char pattern[32];
    // Product 0 leaves the pattern open after "pid_", so any product fits. Vendor 0x1209 with
    // product 0x8B21 gives "vid_1209&pid_8b21": lower-case hex, padded to four digits, 17
    // characters and the end mark, well within the buffer.
    if (productId == 0) {
        std::snprintf(pattern, sizeof pattern, "vid_%04x&pid_", vendorId);
    } else {
        std::snprintf(pattern, sizeof pattern, "vid_%04x&pid_%04x", vendorId, productId);
    }
    const std::u16string wanted = platform::Utf8ToUtf16(pattern);
    for (const platform::USB_PRINTER_NODE& node : platform::ListUsbPrinterNodes()) {
        // The search below is case-sensitive and the pattern is lower case, so the id must be
        // lowered first.
        const std::u16string id = ToLowerCopy(platform::Utf8ToUtf16(node.instanceId).c_str());
        if (log) log->Printf("Try %s", platform::Utf16ToUtf8(id).c_str());
        if (id.find(wanted) == std::u16string::npos) continue;
        if (log) log->Printf("Found %s", node.devicePath.c_str());
        // A node without a description leaves the one from an earlier search in place.
        if (!node.description.empty()) description = CQZ_String::FromUtf8(node.description);
        return node.devicePath;
    }
    if (log) log->Printf("SetupDiFailed: %d", 0);
    return {};
}

bool CQZ_MivoDevice_GenericPrinter::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                               const char16_t*) {
    const std::string path = FindNode(vendorId, productId);
    // On failure the port's name stays as it was.
    if (path.empty()) return false;
    port.name = CQZ_String::FromUtf8(path);
    return true;
}

bool CQZ_MivoDevice_GenericPrinter::FindPrinterDevices(DEVICE_PORT_LIST& list,
                                                       std::uint16_t vendorId,
                                                       std::uint16_t productId) {
    // The caller's earlier entries are dropped even when nothing is found. This transport's own
    // port is not changed, so listing does not choose a device.
    ClearDevicePortList(list);
    const std::string path = FindNode(vendorId, productId);
    if (!path.empty()) {
        auto found = std::make_unique<DEVICE_PORT>();
        InitDevicePort(*found);
        found->kind = DEVICE_PORT_PRINTER;
        found->name = CQZ_String::FromUtf8(path);
        DevicePortListContains(list, found);
    }
    return !list.empty();
}

bool CQZ_MivoDevice_GenericPrinter::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    // The name must come from a successful FindDevice or from the port given to this transport.
    if (port.name.IsEmpty()) return false;
    const std::string path = port.name.ToUtf8String();
    int error = 0;
    if (line.Open(path, error)) return true;
    if (log) {
        log->Printf("Opening: %s", path.c_str());
        log->Printf("Br %u", settings.baudRate);
        log->Printf("Fl %u", settings.flags);
        log->Printf("Opening failed; %d", error);
    }
    return false;
}

bool CQZ_MivoDevice_GenericPrinter::Close() {
    line.Close();
    return true;
}

bool CQZ_MivoDevice_GenericPrinter::Write(const void* bytes, std::uint32_t length,
                                          std::uint32_t& written) {
    written = 0;
    const platform::SerialWriteStatus status =
        line.Write(bytes, length, written, WriteLimitsOf(settings, length, cancelQuery));
    if (status == platform::SerialWriteStatus::Done) return true;
    if (log) {
        // A time-out is a status of the line, not a failed system call, so errno may hold
        // something unrelated and ETIMEDOUT is logged in its place. The value is taken before
        // Printf, which could itself change errno. It is printed twice, in hex and in decimal: on
        // Linux a time-out shows as "6e, 110".
        const int error = status == platform::SerialWriteStatus::TimedOut ? ETIMEDOUT : errno;
        log->Printf("Write failed (%x, %d): %u -> %u", error, error, length, written);
    }
    return false;
}

bool CQZ_MivoDevice_GenericPrinter::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    return line.Read(buffer, length, read);
}

std::u16string CQZ_MivoDevice_GenericPrinter::ToLowerCopy(const char16_t* text) const {
    // ASCII only, so that a Turkish locale cannot turn "VID" into something else.
    return CQZ_Device::ToLowerCopy(text);
}
