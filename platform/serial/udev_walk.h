#pragma once
// Walks the devices udev lists under one subsystem; each device is handed
// over, with the library to ask it through, while it is held and let go
// after the call. Without udev (a container without /run/udev) or without
// its library (platform/serial/udev_library.h) nothing is visited.
#include <functional>

struct udev_device;

namespace platform {

struct UDEV_LIBRARY;

void ForEachUdevDevice(const char* subsystem,
                       const std::function<void(const UDEV_LIBRARY&, udev_device*)>& visit);

}  // namespace platform
