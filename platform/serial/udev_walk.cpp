#include "platform/serial/udev_walk.h"

#include <libudev.h>

namespace platform {

void ForEachUdevDevice(const char* subsystem, const std::function<void(udev_device*)>& visit) {
    udev* context = udev_new();
    if (!context) return;
    udev_enumerate* walk = udev_enumerate_new(context);
    if (walk && udev_enumerate_add_match_subsystem(walk, subsystem) >= 0 &&
        udev_enumerate_scan_devices(walk) >= 0) {
        for (udev_list_entry* entry = udev_enumerate_get_list_entry(walk); entry;
             entry = udev_list_entry_get_next(entry)) {
            udev_device* device =
                udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
            if (!device) continue;
            visit(device);
            udev_device_unref(device);
        }
    }
    if (walk) udev_enumerate_unref(walk);
    udev_unref(context);
}

}  // namespace platform
