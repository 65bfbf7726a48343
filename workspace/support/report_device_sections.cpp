// The device sections of the report: serial ports, USB printers, USB
// devices and Bluetooth devices.
#include <cctype>
#include <cstdio>

#include "device/printing/spooler.h"
#include "device/transports/com_ports.h"
#include "foundation/text/wide_string.h"
#include "platform/serial/bluetooth_link_names.h"
#include "platform/usb/usb_bulk_device.h"
#include "platform/usb/usb_printer_nodes.h"
#include "workspace/support/system_report.h"

namespace {

std::string ReportUtf8(const std::u16string& text) {
    return CQZ_String::InitFromWide(text.c_str()).ToUtf8String();
}

// Gives 0 to 15 for a digit in either case and -1 for anything else, which lets the UUID reader
// skip dashes.
int GuidHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Prints the bytes in array order, without swapping any group, as 8-4-4-4-12 capital digits. The
// 32 digits, 4 dashes and the closing null fill the 37 characters exactly.
std::string FormatGuid(const std::array<std::uint8_t, 16>& guid) {
    char text[37];
    std::snprintf(text, sizeof text,
                  "%.2X%.2X%.2X%.2X-%.2X%.2X-%.2X%.2X-%.2X%.2X-%.2X%.2X%.2X%.2X%.2X%.2X", guid[0],
                  guid[1], guid[2], guid[3], guid[4], guid[5], guid[6], guid[7], guid[8], guid[9],
                  guid[10], guid[11], guid[12], guid[13], guid[14], guid[15]);
    return text;
}

void WriteComSection(std::string* out) {
    if (out == nullptr) return;
    out->append("\n[COM]\n");
    // A missing id or description still gets its own line, so a port has the same three entries
    // whatever is known about it.
    for (const COM_PORT_DEVICE& port : ListComPortDevices()) {
        const std::string name = ReportUtf8(port.info.portName);
        AppendFormat(out, "Port %d: %s\n", port.number, name.c_str());
        if (!port.info.instanceId.empty()) {
            AppendFormat(out, "Device id: %d: %s\n", port.number,
                         ReportUtf8(port.info.instanceId).c_str());
        } else {
            AppendFormat(out, "Device id: %d: unknown\n", port.number);
        }
        if (!port.info.description.empty()) {
            AppendFormat(out, "Device %d: %s\n", port.number, ReportUtf8(port.info.description).c_str());
        } else {
            AppendFormat(out, "Device %d: unamed\n", port.number);
        }
    }
}

void WriteUsbPrintSection(std::string* out) {
    if (out == nullptr) return;
    out->append("\n[USBPRINT]\n");
    // The spooler's printers come first, with "?" for one that has no URI, then the device nodes
    // below the dashed line. The two lists are not matched with each other.
    for (const SPOOLER_PRINTER& printer : ListSpoolerPrinters()) {
        AppendFormat(out, "%s ; %s\n", printer.name.c_str(),
                     printer.deviceUri.empty() ? "?" : printer.deviceUri.c_str());
    }
    out->append("----------------------\n");
    for (const platform::USB_PRINTER_NODE& node : platform::ListUsbPrinterNodes())
        AppendFormat(out, "%s\n", node.devicePath.c_str());
}

void WriteUsbSection(std::string* out) {
    if (out == nullptr) return;
    out->append("\n[USB]\n");
    for (const platform::USB_DEVICE_INFO& device : platform::ListUsbDevices())
        AppendFormat(out, "%s\n", device.path.c_str());
}

void WriteBluetoothSection(std::string* out) {
    if (out == nullptr) return;
    out->append("\n[BLUETOOTH]\n");
    for (const platform::BLUEZ_DEVICE& device : platform::ListBluezDevices()) {
        std::string name = device.name;
        // Only ASCII letters are raised; the bytes of multi-byte UTF-8 characters lie outside a to
        // z and stay intact.
        for (char& c : name) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        // The service's UUID text read into its 16 bytes; an unreadable one
        // gives the empty GUID.
        std::array<std::uint8_t, 16> guid{};
        std::size_t byte = 0;
        // Holds the first digit of a pair, or -1 while none is waiting: "1" and then "f" store 1 *
        // 16 + 15 = 31 and set it back to -1.
        int high = -1;
        for (char c : device.serviceUuid) {
            const int digit = GuidHexDigit(c);
            // Dashes are skipped without losing a waiting digit. Once 16 bytes are filled the rest
            // is ignored, which also keeps the write below inside the array.
            if (digit < 0 || byte >= guid.size()) continue;
            if (high < 0) {
                high = digit;
            } else {
                guid[byte++] = static_cast<std::uint8_t>(high * 16 + digit);
                high = -1;
            }
        }
        // Fewer than 32 digits leave the count below 16; the partly filled bytes are then cleared,
        // so that no half-read UUID is printed.
        if (byte != guid.size()) guid = {};
        AppendFormat(out, "%s (%s)\n", name.c_str(), FormatGuid(guid).c_str());
    }
}
