/*
 * Reaches the chip through an ordinary COM port. A finder stores the port's number in the
 * inherited record, Open opens that number and sets the line, and the reads and writes then work
 * on that one line. Both finders clear the record first, so a failed search leaves no earlier port
 * behind. ListPorts fills the caller's list and leaves the record alone.
 */
#include "device/transports/ftdi_device_io.h"

#include <cstdio>

#include "device/transports/com_ports.h"
#include "device/transports/line_io.h"
#include "foundation/text/log_file.h"
#include "platform/text/utf.h"

namespace {

// Compared for equality with the driver name of a port, so it has to be the kernel module's exact
// name.
constexpr char kFtdiKernelDriver[] = "ftdi_sio";

bool InstanceIdNames(const std::u16string& instanceId, std::uint16_t vendorId,
                     std::uint16_t productId) {
    // Vendor 0x0403 and product 0x6001 give "vid_0403&pid_6001" and "vid_0403+pid_6001": four hex
    // digits each, in lower case and padded with zeros.
    char ampersand[32];
    char plus[32];
    std::snprintf(ampersand, sizeof ampersand, "vid_%04x&pid_%04x", vendorId, productId);
    std::snprintf(plus, sizeof plus, "vid_%04x+pid_%04x", vendorId, productId);
    return ContainsLowered(instanceId, platform::Utf8ToUtf16(ampersand)) ||
           ContainsLowered(instanceId, platform::Utf8ToUtf16(plus));
}

}  // namespace

CQZ_FtdiDeviceIO::~CQZ_FtdiDeviceIO() {
    line.Close();
}

bool CQZ_FtdiDeviceIO::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                  const char16_t*) {
    ClearDevicePort(port);
    for (const COM_PORT_DEVICE& device : ListComPortDevices()) {
        if (!InstanceIdNames(device.info.instanceId, vendorId, productId)) continue;
        port.number = device.number;
        port.name.Assign(std::u16string_view(device.info.instanceId));
        return true;
    }
    return false;
}

bool CQZ_FtdiDeviceIO::FindDeviceByName(const char16_t* fragment) {
    ClearDevicePort(port);
    const std::u16string wanted(fragment ? fragment : u"");
    for (const COM_PORT_DEVICE& device : ListComPortDevices()) {
        // Either test is enough: a port of this driver is taken even when its description lacks
        // the fragment.
        if (!ContainsLowered(device.info.description, wanted) &&
            device.info.driver != kFtdiKernelDriver) {
            continue;
        }
        port.number = device.number;
        port.name.Assign(std::u16string_view(device.info.description));
        return true;
    }
    return false;
}

bool CQZ_FtdiDeviceIO::ListPorts(std::uint16_t vendorId, std::uint16_t productId, const char16_t*,
                                 DEVICE_PORT_LIST& list) {
    for (const COM_PORT_DEVICE& device : ListComPortDevices()) {
        // Wider than FindDevice: "USB-Serial Controller" matches by its two words whatever its ids
        // are, so the list can hold adapters of other makers.
        const bool matches = InstanceIdNames(device.info.instanceId, vendorId, productId) ||
                             (ContainsLowered(device.info.description, u"usb") &&
                              ContainsLowered(device.info.description, u"serial"));
        if (!matches) continue;
        auto found = std::make_unique<DEVICE_PORT>();
        InitDevicePort(*found);
        found->kind = DEVICE_PORT_SERIAL;
        found->number = device.number;
        found->name.Assign(std::u16string_view(device.info.description));
        // This call is what puts the entry into the list, so despite its name it is no mere test.
        DevicePortListContains(list, found);
    }
    // True also when no port matched; the list itself tells whether something was found.
    return true;
}

bool CQZ_FtdiDeviceIO::Open(const PORT_SETTINGS& from) {
    // Stored before the open because the line state below and the limits of later writes are taken
    // from this copy. A failed open has therefore already replaced the old settings.
    CopyPortSettings(settings, from);
    int error = 0;
    if (!OpenNumberedLineQuietly(line, platform::PortFamily::Com, port.number, error)) {
        if (log) log->Printf("Dev CreateFile error: %d", error);
        return false;
    }
    // Needs the descriptor of an open line, so it can only follow the successful open.
    settings.ApplyCommState(line.Descriptor());
    return true;
}

bool CQZ_FtdiDeviceIO::Close() {
    line.Close();
    return true;
}

bool CQZ_FtdiDeviceIO::Reset() {
    return true;
}

bool CQZ_FtdiDeviceIO::Write(const void* bytes, std::uint32_t length, std::uint32_t& written) {
    // The limits are worked out anew for each call, since they depend on the length as well as on
    // the stored settings.
    return WriteLine(line, bytes, length, written, WriteLimitsOf(settings, length, cancelQuery),
                     log);
}

bool CQZ_FtdiDeviceIO::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    return ReadLine(line, buffer, length, read);
}

std::u16string CQZ_FtdiDeviceIO::ToLowerCopy(const char16_t* text) const {
    return LowerAsciiCopy(text ? text : u"");
}

bool CQZ_FtdiDeviceIO::SetFlowControl(std::uint16_t, std::uint8_t, std::uint8_t) {
    return true;
}

bool CQZ_FtdiDeviceIO::GetStatus(std::uint32_t& rxBytes, std::uint32_t& txBytes,
                                 std::uint32_t& events) {
    // Fixed values, not a measurement: how many bytes really came is told by the count of Read.
    rxBytes = 1;
    txBytes = 0;
    events = 0;
    return true;
}

bool CQZ_FtdiDeviceIO::WriteBytewise(const void* bytes, std::uint32_t length,
                                     std::uint32_t& written) {
    return WriteLineBytewise(line, bytes, length, written, settings, cancelQuery, log);
}
