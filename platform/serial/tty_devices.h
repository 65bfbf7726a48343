#pragma once
// The serial devices of the system as the transports' "Ports" search sees
// them: each with the "COM n" name the port map gives it and an instance id
// in the system's usual form ("USB\VID_xxxx&PID_xxxx\serial"), so that the
// search can match vendor and product the way it always has.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct TTY_DEVICE_INFO {
    std::u16string portName;    // "COM<n>"
    std::u16string instanceId;  // empty when the device has none
    std::string devicePath;     // what the port map keeps (by-id link or node)
    // The device's own name (a USB adapter's product text, a Bluetooth
    // link's remote name); empty when it has none.
    std::u16string description;
    // The kernel driver of a USB adapter's interface ("ftdi_sio", "cp210x",
    // "ch341", "cdc_acm"); empty otherwise.
    std::string driver;
};

class TtyDeviceLister {
public:
    virtual ~TtyDeviceLister() = default;
    virtual std::vector<TTY_DEVICE_INFO> ListTtyDevices() = 0;
};

// The libudev walk of the tty subsystem: USB serial adapters (ttyUSB,
// ttyACM), UARTs that are really there (ttyS with a known type) and
// Bluetooth serial links (rfcomm).
std::unique_ptr<TtyDeviceLister> MakeUdevTtyLister();

// The lister the searches use: the udev one unless a test set its own.
TtyDeviceLister& GetTtyDeviceLister();
void SetTtyDeviceLister(std::unique_ptr<TtyDeviceLister> lister);

}  // namespace platform
