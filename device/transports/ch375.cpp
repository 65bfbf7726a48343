#include "device/transports/ch375.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "device/transports/ch375_library.h"

namespace {

constexpr std::uint8_t kCh375Acknowledge = 0x11;
constexpr int kCh375ReplyReads = 5;
// The cutter needs a moment before it answers the first packet.
constexpr auto kCh375FirstReplyWait = std::chrono::milliseconds(200);

}  // namespace

CQZ_UsbDeviceCh375::~CQZ_UsbDeviceCh375() {
    Close();
}

bool CQZ_UsbDeviceCh375::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                    const char16_t*) {
    CQZ_Ch375Library& library = GetCh375Library();
    if (!library.Load()) return false;
    for (std::uint32_t index = 0;; ++index) {
        if (!library.OpenDevice(index)) return false;
        const std::uint32_t id = library.GetUsbId(index);
        library.CloseDevice(index);
        if ((id & 0xFFFF) == vendorId && (id >> 16) == productId) {
            deviceIndex = index;
            return true;
        }
    }
}

bool CQZ_UsbDeviceCh375::Open(const PORT_SETTINGS&) {
    CQZ_Ch375Library& library = GetCh375Library();
    if (!library.OpenDevice(deviceIndex)) return false;
    open = true;
    acknowledged = 0;
    library.SetTimeout(deviceIndex, 1000, 1000);
    return true;
}

bool CQZ_UsbDeviceCh375::Close() {
    if (open) GetCh375Library().CloseDevice(deviceIndex);
    open = false;
    acknowledged = 0;
    return true;
}

bool CQZ_UsbDeviceCh375::WritePacket(const std::uint8_t* bytes, std::uint32_t length,
                                     std::uint32_t& written) {
    std::memset(packet, 0, sizeof packet);
    std::memcpy(packet, bytes, length);
    if (!WriteData(packet, length, written)) return false;
    if (acknowledged == 0) std::this_thread::sleep_for(kCh375FirstReplyWait);
    for (int attempt = 0; attempt < kCh375ReplyReads; ++attempt) {
        std::uint32_t read = 0;
        if (ReadData(reply, sizeof reply, read) && read > 0 && reply[0] == kCh375Acknowledge) {
            ++acknowledged;
            return true;
        }
    }
    return false;
}

bool CQZ_UsbDeviceCh375::Write(const void* bytes, std::uint32_t length, std::uint32_t& written) {
    written = 0;
    if (!open || length == 0) return false;
    // One packet holds 64 bytes and one acknowledgement covers one packet:
    // a longer write goes as several, each waiting for its own.
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    while (written < length) {
        const std::uint32_t size = std::min(length - written, kCh375PacketSize);
        std::uint32_t sent = 0;
        if (!WritePacket(data + written, size, sent)) return false;
        written += size;
    }
    return true;
}

bool CQZ_UsbDeviceCh375::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    read = 0;
    if (!open) return false;
    ReadData(buffer, length, read);
    return true;
}

bool CQZ_UsbDeviceCh375::WriteAll(const void* bytes, std::uint32_t length, std::uint32_t& written) {
    return Write(bytes, length, written);
}

bool CQZ_UsbDeviceCh375::SetTimeoutValues(std::uint32_t first, std::uint32_t second) {
    timeoutFirst = first;
    timeoutSecond = second;
    return true;
}

bool CQZ_UsbDeviceCh375::WriteData(const void* bytes, std::uint32_t length,
                                   std::uint32_t& written) {
    written = length;
    return GetCh375Library().WriteData(deviceIndex, bytes, written);
}

bool CQZ_UsbDeviceCh375::ReadData(void* buffer, std::uint32_t length, std::uint32_t& read) {
    read = length;
    return GetCh375Library().ReadData(deviceIndex, buffer, read);
}
