#pragma once
// A USB device reached through its bulk endpoints with libusb: interface 0,
// alternate setting 0, the kernel driver of that interface detached while
// the device is open and given back when it closes.
#include <cstdint>
#include <string>
#include <vector>

struct libusb_device_handle;

namespace platform {

struct USB_DEVICE_INFO {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    // "/dev/bus/usb/BBB/DDD": where the device sits while it is plugged in.
    std::string path;
};

// The devices libusb lists, in its order; empty without the library.
std::vector<USB_DEVICE_INFO> ListUsbDevices();

class UsbBulkDevice {
public:
    UsbBulkDevice() = default;
    ~UsbBulkDevice();
    UsbBulkDevice(const UsbBulkDevice&) = delete;
    UsbBulkDevice& operator=(const UsbBulkDevice&) = delete;

    // Opens the device at `path` and claims interface 0. The last bulk IN
    // and OUT endpoints of alternate setting 0 become the pipes, unless a
    // preferred one (above 0) is among them. False (and `error` a libusb
    // code) without the library, the device or the interface.
    bool Open(const std::string& path, std::uint8_t preferredIn, std::uint8_t preferredOut,
              int& error);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }
    // One bulk transfer each; the count is what moved before a time-out.
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written,
               std::uint32_t timeoutMs);
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read, std::uint32_t timeoutMs);
    std::uint8_t InPipe() const { return inPipe_; }
    std::uint8_t OutPipe() const { return outPipe_; }

private:
    void ChoosePipes(std::uint8_t preferredIn, std::uint8_t preferredOut);

    libusb_device_handle* handle_ = nullptr;
    bool driverDetached_ = false;
    std::uint8_t inPipe_ = 0;
    std::uint8_t outPipe_ = 0;
};

}  // namespace platform
