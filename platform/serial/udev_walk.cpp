/*
 * Scans one udev subsystem and passes each device found to a callback, releasing the device, the
 * enumeration and the context in that order.
 */
#include "platform/serial/udev_walk.h"

#include "platform/serial/udev_library.h"

namespace platform {

void ForEachUdevDevice(const char* subsystem,
                       const std::function<void(const UDEV_LIBRARY&, udev_device*)>& visit) {
    const UDEV_LIBRARY* library = GetUdevLibrary();
    if (!library) return;
    udev* context = library->newContext();
    if (!context) return;
    udev_enumerate* walk = library->enumerateNew(context);
    // Negative results mean failure; the visits are then skipped, but the releases below still
    // run.
    if (walk && library->enumerateAddMatchSubsystem(walk, subsystem) >= 0 &&
        library->enumerateScanDevices(walk) >= 0) {
        for (udev_list_entry* entry = library->enumerateGetListEntry(walk); entry;
             entry = library->listEntryGetNext(entry)) {
            udev_device* device =
                library->deviceNewFromSyspath(context, library->listEntryGetName(entry));
            // A device may be unplugged between the scan and this lookup.
            if (!device) continue;
            visit(*library, device);
            library->deviceUnref(device);
        }
    }
    if (walk) library->enumerateUnref(walk);
    library->unref(context);
}

}  // namespace platform
