#include "platform/usb/usb_bulk_device.h"

#include <climits>
#include <cstdio>

#include "platform/usb/usb_library.h"

namespace platform {

namespace {

std::string UsbDevicePath(const USB_LIBRARY& usb, libusb_device* device) {
    char path[40];
    std::snprintf(path, sizeof path, "/dev/bus/usb/%03u/%03u", usb.getBusNumber(device),
                  usb.getDeviceAddress(device));
    return path;
}

int TransferLength(std::uint32_t length) {
    return length > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(length);
}

}  // namespace

std::vector<USB_DEVICE_INFO> ListUsbDevices() {
    std::vector<USB_DEVICE_INFO> devices;
    const USB_LIBRARY* usb = GetUsbLibrary();
    if (!usb) return devices;
    libusb_device** list = nullptr;
    const ssize_t count = usb->getDeviceList(usb->context, &list);
    for (ssize_t i = 0; i < count; ++i) {
        libusb_device_descriptor descriptor{};
        if (usb->getDeviceDescriptor(list[i], &descriptor) != 0) continue;
        devices.push_back(
            {descriptor.idVendor, descriptor.idProduct, UsbDevicePath(*usb, list[i])});
    }
    if (list) usb->freeDeviceList(list, 1);
    return devices;
}

UsbBulkDevice::~UsbBulkDevice() {
    Close();
}

bool UsbBulkDevice::Open(const std::string& path, std::uint8_t preferredIn,
                         std::uint8_t preferredOut, int& error) {
    Close();
    error = LIBUSB_ERROR_NOT_FOUND;
    const USB_LIBRARY* usb = GetUsbLibrary();
    if (!usb) return false;
    libusb_device** list = nullptr;
    const ssize_t count = usb->getDeviceList(usb->context, &list);
    for (ssize_t i = 0; i < count && !handle_; ++i) {
        if (UsbDevicePath(*usb, list[i]) != path) continue;
        error = usb->open(list[i], &handle_);
        if (error != 0) handle_ = nullptr;
    }
    if (list) usb->freeDeviceList(list, 1);
    if (!handle_) return false;
    if (usb->kernelDriverActive(handle_, 0) == 1) {
        driverDetached_ = usb->detachKernelDriver(handle_, 0) == 0;
    }
    error = usb->claimInterface(handle_, 0);
    if (error != 0) {
        Close();
        return false;
    }
    // A device with a single setting may refuse to be set to it.
    usb->setInterfaceAltSetting(handle_, 0, 0);
    ChoosePipes(preferredIn, preferredOut);
    return true;
}

void UsbBulkDevice::ChoosePipes(std::uint8_t preferredIn, std::uint8_t preferredOut) {
    inPipe_ = 0;
    outPipe_ = 0;
    const USB_LIBRARY* usb = GetUsbLibrary();
    libusb_config_descriptor* config = nullptr;
    if (!usb || usb->getActiveConfigDescriptor(usb->getDevice(handle_), &config) != 0 || !config) {
        return;
    }
    bool preferredInSeen = false;
    bool preferredOutSeen = false;
    if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0) {
        const libusb_interface_descriptor& setting = config->interface[0].altsetting[0];
        for (int i = 0; i < setting.bNumEndpoints; ++i) {
            const libusb_endpoint_descriptor& endpoint = setting.endpoint[i];
            if ((endpoint.bmAttributes & 0x3) != LIBUSB_TRANSFER_TYPE_BULK) continue;
            const std::uint8_t address = endpoint.bEndpointAddress;
            // The last endpoint of each direction wins.
            if (address & LIBUSB_ENDPOINT_IN) {
                inPipe_ = address;
                preferredInSeen = preferredInSeen || (preferredIn > 0 && address == preferredIn);
            } else {
                outPipe_ = address;
                preferredOutSeen =
                    preferredOutSeen || (preferredOut > 0 && address == preferredOut);
            }
        }
    }
    usb->freeConfigDescriptor(config);
    if (preferredInSeen) inPipe_ = preferredIn;
    if (preferredOutSeen) outPipe_ = preferredOut;
}

void UsbBulkDevice::Close() {
    if (!handle_) return;
    if (const USB_LIBRARY* usb = GetUsbLibrary()) {
        usb->releaseInterface(handle_, 0);
        if (driverDetached_) usb->attachKernelDriver(handle_, 0);
        usb->close(handle_);
    }
    handle_ = nullptr;
    driverDetached_ = false;
    inPipe_ = 0;
    outPipe_ = 0;
}

bool UsbBulkDevice::Write(const void* bytes, std::uint32_t length, std::uint32_t& written,
                          std::uint32_t timeoutMs) {
    written = 0;
    const USB_LIBRARY* usb = GetUsbLibrary();
    if (!handle_ || !usb) return false;
    int moved = 0;
    const int status =
        usb->bulkTransfer(handle_, outPipe_, static_cast<unsigned char*>(const_cast<void*>(bytes)),
                          TransferLength(length), &moved, timeoutMs);
    written = moved > 0 ? static_cast<std::uint32_t>(moved) : 0;
    return status == 0;
}

bool UsbBulkDevice::Read(void* buffer, std::uint32_t length, std::uint32_t& read,
                         std::uint32_t timeoutMs) {
    read = 0;
    const USB_LIBRARY* usb = GetUsbLibrary();
    if (!handle_ || !usb) return false;
    int moved = 0;
    const int status = usb->bulkTransfer(handle_, inPipe_, static_cast<unsigned char*>(buffer),
                                         TransferLength(length), &moved, timeoutMs);
    read = moved > 0 ? static_cast<std::uint32_t>(moved) : 0;
    return status == 0;
}

}  // namespace platform
