#pragma once
// CQZ_BluetoothDeviceWinSock: a cutter reached over a direct RFCOMM stream
// socket to its Bluetooth address, the channel found by a service lookup.
// Found by an inquiry of the nearby devices' names; without a Bluetooth
// adapter, or without the Bluetooth library (loaded on first use, its failure
// written to the log), it finds nothing and does not connect.
#include "device/transports/bluetooth_device.h"

class CQZ_BluetoothDeviceWinSock : public CQZ_BluetoothDevice {
public:
    ~CQZ_BluetoothDeviceWinSock() override;

    // The first nearby device whose upper-cased name holds `name` (upper
    // case): the port takes its address and COM number 0. The ids are not used.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId, const char16_t* name) override;
    // Connects to the port's address on the device's serial channel.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;
    bool IsOpen() const override;
    bool WriteChunk(const void* bytes, std::uint32_t length, std::uint32_t& written) override;

private:
    int socketHandle = -1;
};
