#include "device/transports/cp210.h"

#include "device/transports/com_ports.h"
#include "device/transports/line_io.h"

namespace {

constexpr char kCp210KernelDriver[] = "cp210x";

}  // namespace

CQZ_SiliconLabsCP210::~CQZ_SiliconLabsCP210() {
    line.Close();
}

bool CQZ_SiliconLabsCP210::FindDevice(std::uint16_t, std::uint16_t, const char16_t*) {
    ClearDevicePort(port);
    for (const COM_PORT_DEVICE& device : ListComPortDevices()) {
        if (device.info.driver != kCp210KernelDriver &&
            !ContainsLowered(device.info.description, u"cp210x usb to uart")) {
            continue;
        }
        port.number = device.number;
        port.name.Assign(std::u16string_view(device.info.description));
        return true;
    }
    return false;
}

bool CQZ_SiliconLabsCP210::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    int error = 0;
    if (!OpenNumberedLineQuietly(line, platform::PortFamily::Com, port.number, error)) {
        return false;
    }
    settings.ApplyCommState(line.Descriptor());
    SetTimeouts(settings);
    return true;
}

bool CQZ_SiliconLabsCP210::SetTimeouts(const PORT_SETTINGS& timeouts) {
    settings.readIntervalTimeout = timeouts.readIntervalTimeout;
    settings.readTotalTimeoutConstant = timeouts.readTotalTimeoutConstant;
    settings.readTotalTimeoutMultiplier = timeouts.readTotalTimeoutMultiplier;
    settings.writeTotalTimeoutConstant = timeouts.writeTotalTimeoutConstant;
    settings.writeTotalTimeoutMultiplier = timeouts.writeTotalTimeoutMultiplier;
    // Reads wait for their first byte as long as the record says; writes
    // take their limits from it at each call.
    line.SetReadTimeout(settings.readTotalTimeoutConstant);
    return true;
}

bool CQZ_SiliconLabsCP210::Close() {
    line.Close();
    return true;
}

bool CQZ_SiliconLabsCP210::Reset() {
    return false;
}

bool CQZ_SiliconLabsCP210::Write(const void* bytes, std::uint32_t length, std::uint32_t& written) {
    return WriteLine(line, bytes, length, written, WriteLimitsOf(settings, length, cancelQuery),
                     log);
}

bool CQZ_SiliconLabsCP210::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    return ReadLine(line, buffer, length, read);
}

bool CQZ_SiliconLabsCP210::GetStatus(std::uint32_t& rxBytes, std::uint32_t& txBytes,
                                     std::uint32_t& events) {
    rxBytes = 1;
    txBytes = 0;
    events = 0;
    return false;
}

bool CQZ_SiliconLabsCP210::WriteBytewise(const void* bytes, std::uint32_t length,
                                         std::uint32_t& written) {
    return WriteLineBytewise(line, bytes, length, written, settings, cancelQuery, log);
}
