#include "device/transports/bluetooth_device.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "device/transports/com_ports.h"
#include "device/transports/line_io.h"
#include "foundation/text/log_file.h"

namespace {

constexpr int kBluetoothWriteAttempts = 10;
constexpr auto kBluetoothGiveUpWait = std::chrono::milliseconds(100);
// The link's time-outs: reads wait 10 ms plus 10 ms a byte, writes 50 ms
// plus 10 ms a byte.
constexpr std::uint32_t kBluetoothReadBaseMs = 10;
constexpr std::uint32_t kBluetoothReadPerByteMs = 10;
constexpr std::uint32_t kBluetoothWriteBaseMs = 50;
constexpr std::uint32_t kBluetoothWritePerByteMs = 10;

void RequestErrorCopy(CQZ_LogFile* log) {
    if (log && !log->moved) log->moveRequest = 1;
}

}  // namespace

platform::SERIAL_LINE_OPTIONS BluetoothLineOptions(const PORT_SETTINGS& settings) {
    platform::SERIAL_LINE_OPTIONS options;
    options.baudRate = 9600;
    options.dataBits = 8;
    options.xonChar = 0x11;
    options.xoffChar = 0x13;
    options.dtrOn = (settings.flags & PORT_FLAG_DTR_DSR) != 0;
    options.rtsCtsFlow = (settings.flags & PORT_FLAG_RTS_CTS) != 0;
    options.rtsOn = options.rtsCtsFlow;
    options.xonXoffFlow = (settings.flags & PORT_FLAG_XON_XOFF) != 0;
    options.readTimeoutMs = kBluetoothReadBaseMs;
    return options;
}

CQZ_BluetoothDevice::~CQZ_BluetoothDevice() {
    line.Close();
}

bool CQZ_BluetoothDevice::FindDevice(std::uint16_t, std::uint16_t, const char16_t* name) {
    const std::u16string wanted(name ? name : u"");
    for (const COM_PORT_DEVICE& device : ListComPortDevices()) {
        if (!ContainsLowered(device.info.description, wanted)) continue;
        PORT_SETTINGS probeSettings;
        InitPortSettings(probeSettings);
        port.number = device.number;
        port.name.Assign(std::u16string_view(device.info.description));
        if (!Open(probeSettings)) continue;
        std::uint32_t written = 0;
        const bool answered = Write(";", 1, written) && written == 1;
        Close();
        if (answered) return true;
    }
    return false;
}

bool CQZ_BluetoothDevice::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    int error = 0;
    if (!OpenNumberedLineQuietly(line, platform::PortFamily::Com, port.number, error)) {
        // A link that is still being set up often refuses the first open.
        std::this_thread::sleep_for(std::chrono::milliseconds(kReopenWaitMs));
        if (!OpenNumberedLineQuietly(line, platform::PortFamily::Com, port.number, error)) {
            return false;
        }
    }
    line.Configure(BluetoothLineOptions(settings));
    return true;
}

bool CQZ_BluetoothDevice::Close() {
    line.Close();
    return true;
}

bool CQZ_BluetoothDevice::IsOpen() const {
    return line.IsOpen();
}

bool CQZ_BluetoothDevice::Write(const void* bytes, std::uint32_t length, std::uint32_t& written) {
    written = 0;
    if (!IsOpen()) return false;
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    int attempts = kBluetoothWriteAttempts;
    while (written < length) {
        std::uint32_t count = 0;
        if (WriteChunk(data + written, length - written, count) && count > 0) {
            written += count;
            continue;
        }
        if (--attempts == 0) {
            std::this_thread::sleep_for(kBluetoothGiveUpWait);
            return false;
        }
    }
    return true;
}

bool CQZ_BluetoothDevice::WriteChunk(const void* bytes, std::uint32_t length,
                                     std::uint32_t& written) {
    platform::SERIAL_WRITE_LIMITS limits;
    limits.stallLimitMs =
        kBluetoothWriteBaseMs + kBluetoothWritePerByteMs * std::min<std::uint32_t>(length, 6000000);
    limits.sliceMs = std::min<std::uint32_t>(limits.stallLimitMs, 100);
    limits.cancelRequested = cancelQuery;
    written = 0;
    const platform::SerialWriteStatus status = line.Write(bytes, length, written, limits);
    if (status == platform::SerialWriteStatus::Failed ||
        status == platform::SerialWriteStatus::Vanished) {
        if (log) log->Printf("BT Write failed: %u -> %u", length, written);
        RequestErrorCopy(log);
        return false;
    }
    if (written < length) {
        // A time-out that let part of the bytes through still wrote them.
        if (log) log->Printf("BT Write incomplete: %u -> %u", length, written);
        RequestErrorCopy(log);
    }
    return true;
}

bool CQZ_BluetoothDevice::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    line.SetReadTimeout(kBluetoothReadBaseMs +
                        kBluetoothReadPerByteMs * std::min<std::uint32_t>(length, 6000000));
    return line.Read(buffer, length, read);
}
