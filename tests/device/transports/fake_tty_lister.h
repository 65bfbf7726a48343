#pragma once
// A tty walk of the test's own: the listed serial devices, in order, until
// the scope ends (the udev walk comes back then).
#include <memory>
#include <vector>

#include "platform/serial/tty_devices.h"

namespace device_test {

class FakeTtyLister : public platform::TtyDeviceLister {
public:
    explicit FakeTtyLister(std::vector<platform::TTY_DEVICE_INFO> devices)
        : devices(std::move(devices)) {}
    std::vector<platform::TTY_DEVICE_INFO> ListTtyDevices() override { return devices; }
    std::vector<platform::TTY_DEVICE_INFO> devices;
};

struct TtyListerScope {
    explicit TtyListerScope(std::vector<platform::TTY_DEVICE_INFO> devices) {
        platform::SetTtyDeviceLister(std::make_unique<FakeTtyLister>(std::move(devices)));
    }
    ~TtyListerScope() { platform::SetTtyDeviceLister(nullptr); }
    TtyListerScope(const TtyListerScope&) = delete;
    TtyListerScope& operator=(const TtyListerScope&) = delete;
};

// A serial device of the walk: "COM<number>" with an instance id, a
// description and a kernel driver.
inline platform::TTY_DEVICE_INFO TtyDevice(const char16_t* portName, const char16_t* instanceId,
                                           const char16_t* description, const char* driver) {
    platform::TTY_DEVICE_INFO info;
    info.portName = portName;
    info.instanceId = instanceId;
    info.devicePath = "/dev/null";
    info.description = description;
    info.driver = driver;
    return info;
}

}  // namespace device_test
