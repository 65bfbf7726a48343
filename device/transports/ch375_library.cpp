#include "device/transports/ch375_library.h"

#include <map>
#include <mutex>

#include "platform/usb/usb_bulk_device.h"
#include "platform/usb/usb_library.h"

namespace {

// WCH's vendor ids: the chips of their own and the later CH34x line.
constexpr std::uint16_t kWchVendorIds[] = {0x4348, 0x1A86};

struct CH375_OPEN_DEVICE {
    platform::UsbBulkDevice device;
    std::uint32_t writeTimeoutMs = 500;
    std::uint32_t readTimeoutMs = 500;
};

class UsbCh375Library : public CQZ_Ch375Library {
public:
    bool Load() override { return platform::GetUsbLibrary() != nullptr; }

    bool OpenDevice(std::uint32_t index) override {
        const std::vector<platform::USB_DEVICE_INFO> chips = Chips();
        if (index >= chips.size()) return false;
        auto open = std::make_unique<CH375_OPEN_DEVICE>();
        int error = 0;
        if (!open->device.Open(chips[index].path, 0, 0, error)) return false;
        devices[index] = std::move(open);
        return true;
    }

    void CloseDevice(std::uint32_t index) override { devices.erase(index); }

    std::uint32_t GetUsbId(std::uint32_t index) override {
        const std::vector<platform::USB_DEVICE_INFO> chips = Chips();
        if (index >= chips.size()) return 0;
        return std::uint32_t{chips[index].vendorId} | (std::uint32_t{chips[index].productId} << 16);
    }

    bool SetTimeout(std::uint32_t index, std::uint32_t writeMs, std::uint32_t readMs) override {
        const auto found = devices.find(index);
        if (found == devices.end()) return false;
        found->second->writeTimeoutMs = writeMs;
        found->second->readTimeoutMs = readMs;
        return true;
    }

    bool WriteData(std::uint32_t index, const void* buffer, std::uint32_t& ioLength) override {
        const auto found = devices.find(index);
        const std::uint32_t asked = ioLength;
        ioLength = 0;
        if (found == devices.end()) return false;
        return found->second->device.Write(buffer, asked, ioLength, found->second->writeTimeoutMs);
    }

    bool ReadData(std::uint32_t index, void* buffer, std::uint32_t& ioLength) override {
        const auto found = devices.find(index);
        const std::uint32_t asked = ioLength;
        ioLength = 0;
        if (found == devices.end()) return false;
        return found->second->device.Read(buffer, asked, ioLength, found->second->readTimeoutMs);
    }

private:
    static std::vector<platform::USB_DEVICE_INFO> Chips() {
        std::vector<platform::USB_DEVICE_INFO> chips;
        for (platform::USB_DEVICE_INFO& device : platform::ListUsbDevices()) {
            for (std::uint16_t vendor : kWchVendorIds) {
                if (device.vendorId == vendor) {
                    chips.push_back(std::move(device));
                    break;
                }
            }
        }
        return chips;
    }

    std::map<std::uint32_t, std::unique_ptr<CH375_OPEN_DEVICE>> devices;
};

std::mutex g_ch375Mutex;
std::unique_ptr<CQZ_Ch375Library> g_ch375Library;

}  // namespace

std::unique_ptr<CQZ_Ch375Library> MakeUsbCh375Library() {
    return std::make_unique<UsbCh375Library>();
}

CQZ_Ch375Library& GetCh375Library() {
    std::lock_guard lock(g_ch375Mutex);
    if (!g_ch375Library) g_ch375Library = MakeUsbCh375Library();
    return *g_ch375Library;
}

void SetCh375Library(std::unique_ptr<CQZ_Ch375Library> library) {
    std::lock_guard lock(g_ch375Mutex);
    g_ch375Library = std::move(library);
}
