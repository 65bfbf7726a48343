#pragma once
// libudev, bound at run time: the searches of serial ports and USB printers
// load it on first use, not at every start of the program.
#include <libudev.h>

#include <string>

namespace platform {

struct UDEV_LIBRARY {
    decltype(&::udev_new) newContext = nullptr;
    decltype(&::udev_unref) unref = nullptr;
    decltype(&::udev_enumerate_new) enumerateNew = nullptr;
    decltype(&::udev_enumerate_add_match_subsystem) enumerateAddMatchSubsystem = nullptr;
    decltype(&::udev_enumerate_scan_devices) enumerateScanDevices = nullptr;
    decltype(&::udev_enumerate_get_list_entry) enumerateGetListEntry = nullptr;
    decltype(&::udev_enumerate_unref) enumerateUnref = nullptr;
    decltype(&::udev_list_entry_get_next) listEntryGetNext = nullptr;
    decltype(&::udev_list_entry_get_name) listEntryGetName = nullptr;
    decltype(&::udev_device_new_from_syspath) deviceNewFromSyspath = nullptr;
    decltype(&::udev_device_unref) deviceUnref = nullptr;
    decltype(&::udev_device_get_sysname) deviceGetSysname = nullptr;
    decltype(&::udev_device_get_devnode) deviceGetDevnode = nullptr;
    decltype(&::udev_device_get_driver) deviceGetDriver = nullptr;
    decltype(&::udev_device_get_sysattr_value) deviceGetSysattrValue = nullptr;
    decltype(&::udev_device_get_devlinks_list_entry) deviceGetDevlinksListEntry = nullptr;
    decltype(&::udev_device_get_parent) deviceGetParent = nullptr;
    decltype(&::udev_device_get_parent_with_subsystem_devtype) deviceGetParentWithSubsystemDevtype =
        nullptr;
};

// The library, loaded on first use; null when it cannot be loaded or lacks
// one of the functions above. Then `error` (when given) says why, naming the
// file; the first failure is also written to the standard error.
const UDEV_LIBRARY* GetUdevLibrary(std::string* error = nullptr);
// The library file to load instead of the system's (tests: a missing file),
// loaded at the next use; null restores the system's. Only while no search
// runs.
void SetUdevLibraryName(const char* fileName);

}  // namespace platform
