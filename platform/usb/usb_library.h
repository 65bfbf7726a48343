#pragma once
// libusb-1.0, bound at run time: the USB transports that talk to a device's
// bulk endpoints themselves (no kernel driver of the device's class) use it
// when it is installed and answer "not found" without it.
#include <libusb.h>

namespace platform {

struct USB_LIBRARY {
    libusb_context* context = nullptr;
    decltype(&::libusb_exit) exit = nullptr;
    decltype(&::libusb_get_device_list) getDeviceList = nullptr;
    decltype(&::libusb_free_device_list) freeDeviceList = nullptr;
    decltype(&::libusb_get_device_descriptor) getDeviceDescriptor = nullptr;
    decltype(&::libusb_get_bus_number) getBusNumber = nullptr;
    decltype(&::libusb_get_device_address) getDeviceAddress = nullptr;
    decltype(&::libusb_open) open = nullptr;
    decltype(&::libusb_close) close = nullptr;
    decltype(&::libusb_get_device) getDevice = nullptr;
    decltype(&::libusb_kernel_driver_active) kernelDriverActive = nullptr;
    decltype(&::libusb_detach_kernel_driver) detachKernelDriver = nullptr;
    decltype(&::libusb_attach_kernel_driver) attachKernelDriver = nullptr;
    decltype(&::libusb_claim_interface) claimInterface = nullptr;
    decltype(&::libusb_release_interface) releaseInterface = nullptr;
    decltype(&::libusb_set_interface_alt_setting) setInterfaceAltSetting = nullptr;
    decltype(&::libusb_get_active_config_descriptor) getActiveConfigDescriptor = nullptr;
    decltype(&::libusb_free_config_descriptor) freeConfigDescriptor = nullptr;
    decltype(&::libusb_bulk_transfer) bulkTransfer = nullptr;
};

// The library with a context of its own, loaded on first use; null when it
// cannot be loaded, lacks one of the functions above or does not start.
const USB_LIBRARY* GetUsbLibrary();
// The library file to load instead of the system's (tests: a stand-in or a
// missing file), loaded at the next use; null restores the system's. Only
// while no device of the earlier library is open.
void SetUsbLibraryName(const char* fileName);

}  // namespace platform
