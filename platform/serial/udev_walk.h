#pragma once
// Walks the devices udev lists under one subsystem; each device is handed
// over while it is held and let go after the call. Without udev (a
// container without /run/udev) nothing is visited.
#include <functional>

struct udev_device;

namespace platform {

void ForEachUdevDevice(const char* subsystem, const std::function<void(udev_device*)>& visit);

}  // namespace platform
