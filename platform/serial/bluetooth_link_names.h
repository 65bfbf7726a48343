#pragma once
// The names of Bluetooth serial links: the remote device an rfcomm tty is
// bound to, and the name the Bluetooth service (BlueZ, on the system bus)
// knows for that device.
#include <string>
#include <vector>

namespace platform {

// "00:11:22:AA:BB:CC" of the device rfcomm<id> is bound to; empty when the
// kernel has no such link (or no Bluetooth).
std::string RfcommRemoteAddress(int deviceId);
// The device's alias (its own name unless the user renamed it), else its
// name; empty when the service is not there or does not know the address.
std::string BluezDeviceName(const std::string& address);

struct BLUEZ_DEVICE {
    std::string name;         // alias, else name; may be empty
    std::string serviceUuid;  // the first service the device offers; may be empty
};
// Every device the service knows, in its order; empty when the service is
// not there.
std::vector<BLUEZ_DEVICE> ListBluezDevices();

}  // namespace platform
