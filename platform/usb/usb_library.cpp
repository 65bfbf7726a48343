#include "platform/usb/usb_library.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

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

template <typename Function>
bool BindEntry(void* handle, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(dlsym(handle, name));
    return entry != nullptr;
}

bool BindAll(void* handle, USB_LIBRARY& library) {
    decltype(&::libusb_init) init = nullptr;
    const bool all =
        BindEntry(handle, "libusb_init", init) && BindEntry(handle, "libusb_exit", library.exit) &&
        BindEntry(handle, "libusb_get_device_list", library.getDeviceList) &&
        BindEntry(handle, "libusb_free_device_list", library.freeDeviceList) &&
        BindEntry(handle, "libusb_get_device_descriptor", library.getDeviceDescriptor) &&
        BindEntry(handle, "libusb_get_bus_number", library.getBusNumber) &&
        BindEntry(handle, "libusb_get_device_address", library.getDeviceAddress) &&
        BindEntry(handle, "libusb_open", library.open) &&
        BindEntry(handle, "libusb_close", library.close) &&
        BindEntry(handle, "libusb_get_device", library.getDevice) &&
        BindEntry(handle, "libusb_kernel_driver_active", library.kernelDriverActive) &&
        BindEntry(handle, "libusb_detach_kernel_driver", library.detachKernelDriver) &&
        BindEntry(handle, "libusb_attach_kernel_driver", library.attachKernelDriver) &&
        BindEntry(handle, "libusb_claim_interface", library.claimInterface) &&
        BindEntry(handle, "libusb_release_interface", library.releaseInterface) &&
        BindEntry(handle, "libusb_set_interface_alt_setting", library.setInterfaceAltSetting) &&
        BindEntry(handle, "libusb_get_active_config_descriptor",
                  library.getActiveConfigDescriptor) &&
        BindEntry(handle, "libusb_free_config_descriptor", library.freeConfigDescriptor) &&
        BindEntry(handle, "libusb_bulk_transfer", library.bulkTransfer);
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
