#pragma once
// The Bluetooth port lists of the port chooser and the two discovery
// records with their device lists. Nothing in this system fills the records:
// they are plain holders that a discovery service would fill, and the
// lookups on them find a device only then.
#include <memory>
#include <string>
#include <vector>

#include "cutter/ports/device_port.h"

struct BLUETOOTH_DEVICE_ENTRY {
    std::u16string address;
    std::int32_t portNumber = 0;
    std::u16string name;
};

using BLUETOOTH_DEVICE_LIST = std::vector<std::unique_ptr<BLUETOOTH_DEVICE_ENTRY>>;

struct BLUETOOTH_DISCOVERY {
    void* owner = nullptr;
    bool (*acceptTest)(void* owner, const BLUETOOTH_DEVICE_ENTRY& entry) = nullptr;
    void (*deviceAdded)(void* owner, const BLUETOOTH_DEVICE_ENTRY& entry) = nullptr;
    void (*finished)(void* owner) = nullptr;
    void* further = nullptr;
    BLUETOOTH_DEVICE_LIST devices;
};

struct BLUETOOTH_LE_DISCOVERY {
    void* owner = nullptr;
    bool (*acceptTest)(void* owner, const BLUETOOTH_DEVICE_ENTRY& entry) = nullptr;
    void (*deviceAdded)(void* owner, const BLUETOOTH_DEVICE_ENTRY& entry) = nullptr;
    void (*finished)(void* owner) = nullptr;
    BLUETOOTH_DEVICE_LIST devices;
};

// The process-wide records, made on first request and kept to the end.
BLUETOOTH_DISCOVERY* GetBluetoothDiscovery();
BLUETOOTH_LE_DISCOVERY* GetBluetoothLeDiscovery();

// 99 ports of the kind numbered 1 to 99, named by the system's serial ports.
bool ListBluetoothPorts(DEVICE_PORT_LIST& list);
bool ListBluetoothLePorts(DEVICE_PORT_LIST& list);
// The port at position n - 1 takes the description of the system's "COM n"
// (n from 1 to 99); ports without one keep their names. True.
bool NameSerialPortsFromSystem(DEVICE_PORT_LIST& list);

// Name and address compared without regard to case; null when none.
const BLUETOOTH_DEVICE_ENTRY* FindBluetoothDevice(const BLUETOOTH_DEVICE_LIST& list,
                                                  const char16_t* name, const char16_t* address);
// The name compared exactly; null when none.
const BLUETOOTH_DEVICE_ENTRY* FindBluetoothLeDevice(const BLUETOOTH_DEVICE_LIST& list,
                                                    const char16_t* name);
// A port of kind Bluetooth (or Bluetooth LE): the entry's name, its address
// as the path, its port number.
std::unique_ptr<DEVICE_PORT> MakeBluetoothDevicePort(const BLUETOOTH_DEVICE_ENTRY& entry);
std::unique_ptr<DEVICE_PORT> MakeBluetoothLeDevicePort(const BLUETOOTH_DEVICE_ENTRY& entry);
