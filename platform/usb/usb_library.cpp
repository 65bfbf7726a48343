#include "platform/usb/usb_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/core/library_symbol.h"

namespace platform {

namespace {

constexpr char kSystemUsbLibrary[] = "libusb-1.0.so.0";

struct UsbBinding {
    std::mutex mutex;
    std::string name = kSystemUsbLibrary;
    bool tried = false;
    bool bound = false;
    USB_LIBRARY library;
};

UsbBinding& Binding() {
    static UsbBinding binding;
    return binding;
}

bool BindAll(void* handle, USB_LIBRARY& library) {
    decltype(&::libusb_init) init = nullptr;
    const bool all =
        BindLibrarySymbol(handle, "libusb_init", init) &&
        BindLibrarySymbol(handle, "libusb_exit", library.exit) &&
        BindLibrarySymbol(handle, "libusb_get_device_list", library.getDeviceList) &&
        BindLibrarySymbol(handle, "libusb_free_device_list", library.freeDeviceList) &&
        BindLibrarySymbol(handle, "libusb_get_device_descriptor", library.getDeviceDescriptor) &&
        BindLibrarySymbol(handle, "libusb_get_bus_number", library.getBusNumber) &&
        BindLibrarySymbol(handle, "libusb_get_device_address", library.getDeviceAddress) &&
        BindLibrarySymbol(handle, "libusb_open", library.open) &&
        BindLibrarySymbol(handle, "libusb_close", library.close) &&
        BindLibrarySymbol(handle, "libusb_get_device", library.getDevice) &&
        BindLibrarySymbol(handle, "libusb_kernel_driver_active", library.kernelDriverActive) &&
        BindLibrarySymbol(handle, "libusb_detach_kernel_driver", library.detachKernelDriver) &&
        BindLibrarySymbol(handle, "libusb_attach_kernel_driver", library.attachKernelDriver) &&
        BindLibrarySymbol(handle, "libusb_claim_interface", library.claimInterface) &&
        BindLibrarySymbol(handle, "libusb_release_interface", library.releaseInterface) &&
        BindLibrarySymbol(handle, "libusb_set_interface_alt_setting",
                          library.setInterfaceAltSetting) &&
        BindLibrarySymbol(handle, "libusb_get_active_config_descriptor",
                          library.getActiveConfigDescriptor) &&
        BindLibrarySymbol(handle, "libusb_free_config_descriptor", library.freeConfigDescriptor) &&
        BindLibrarySymbol(handle, "libusb_bulk_transfer", library.bulkTransfer);
    return all && init(&library.context) == 0;
}

}  // namespace

const USB_LIBRARY* GetUsbLibrary() {
    UsbBinding& binding = Binding();
    std::lock_guard<std::mutex> lock(binding.mutex);
    if (!binding.tried) {
        binding.tried = true;
        void* handle = dlopen(binding.name.c_str(), RTLD_NOW | RTLD_LOCAL);
        binding.bound = handle && BindAll(handle, binding.library);
    }
    return binding.bound ? &binding.library : nullptr;
}

void SetUsbLibraryName(const char* fileName) {
    UsbBinding& binding = Binding();
    std::lock_guard<std::mutex> lock(binding.mutex);
    if (binding.bound && binding.library.context) binding.library.exit(binding.library.context);
    // The earlier library stays loaded: nothing of it is called again.
    binding.name = fileName ? fileName : kSystemUsbLibrary;
    binding.library = USB_LIBRARY{};
    binding.tried = false;
    binding.bound = false;
}

}  // namespace platform
