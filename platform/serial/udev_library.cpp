/*
 * Binds the libudev functions the device searches call into one table of pointers. A single lazily
 * built binding holds the library; GetUdevLibrary gets the table through it and SetUdevLibraryName
 * changes the file it loads.
 */
#include "platform/serial/udev_library.h"

#include "platform/core/library_symbol.h"

namespace platform {

namespace {

// The chain stops at the first symbol that is not found, so true means that every pointer of the
// table is set. A field added to UDEV_LIBRARY needs its line here too, or it stays null behind a
// successful load and crashes at its first call.
bool BindAll(void* handle, UDEV_LIBRARY& l) {
    return BindLibrarySymbol(handle, "udev_new", l.newContext) &&
           BindLibrarySymbol(handle, "udev_unref", l.unref) &&
           BindLibrarySymbol(handle, "udev_enumerate_new", l.enumerateNew) &&
           BindLibrarySymbol(handle, "udev_enumerate_add_match_subsystem",
                             l.enumerateAddMatchSubsystem) &&
           BindLibrarySymbol(handle, "udev_enumerate_scan_devices", l.enumerateScanDevices) &&
           BindLibrarySymbol(handle, "udev_enumerate_get_list_entry", l.enumerateGetListEntry) &&
           BindLibrarySymbol(handle, "udev_enumerate_unref", l.enumerateUnref) &&
           BindLibrarySymbol(handle, "udev_list_entry_get_next", l.listEntryGetNext) &&
           BindLibrarySymbol(handle, "udev_list_entry_get_name", l.listEntryGetName) &&
           BindLibrarySymbol(handle, "udev_device_new_from_syspath", l.deviceNewFromSyspath) &&
           BindLibrarySymbol(handle, "udev_device_unref", l.deviceUnref) &&
           BindLibrarySymbol(handle, "udev_device_get_sysname", l.deviceGetSysname) &&
           BindLibrarySymbol(handle, "udev_device_get_devnode", l.deviceGetDevnode) &&
           BindLibrarySymbol(handle, "udev_device_get_driver", l.deviceGetDriver) &&
           BindLibrarySymbol(handle, "udev_device_get_sysattr_value", l.deviceGetSysattrValue) &&
           BindLibrarySymbol(handle, "udev_device_get_devlinks_list_entry",
                             l.deviceGetDevlinksListEntry) &&
           BindLibrarySymbol(handle, "udev_device_get_parent", l.deviceGetParent) &&
           BindLibrarySymbol(handle, "udev_device_get_parent_with_subsystem_devtype",
                             l.deviceGetParentWithSubsystemDevtype);
}

LazyLibrary<UDEV_LIBRARY>& Binding() {
    // Built at the first call, so it does not depend on the order in which static objects of the
    // program are set up; both functions below share it.
    static LazyLibrary<UDEV_LIBRARY> binding(ZV_UDEV_LIBRARY_FILE, "udev", "lacks a function",
                                             BindAll);
    return binding;
}

}  // namespace

// Callers test the result for null before using a pointer from it, as ForEachUdevDevice does.
const UDEV_LIBRARY* GetUdevLibrary(std::string* error) {
    return Binding().Get(error);
}

void SetUdevLibraryName(const char* fileName) {
    Binding().SetFileName(fileName);
}

}  // namespace platform
