#include "device/transports/bluetooth_discovery.h"

#include "device/transports/com_ports.h"

namespace {

constexpr std::int32_t kBluetoothPortCount = 99;

bool ListNumberedPorts(DEVICE_PORT_LIST& list, std::int32_t kind) {
    for (std::int32_t number = 1; number <= kBluetoothPortCount; ++number) {
        auto port = std::make_unique<DEVICE_PORT>();
        InitDevicePort(*port);
        port->kind = kind;
        port->number = number;
        DevicePortListContains(list, port);
    }
    return NameSerialPortsFromSystem(list);
}

std::unique_ptr<DEVICE_PORT> MakeEntryPort(const BLUETOOTH_DEVICE_ENTRY& entry, std::int32_t kind) {
    auto port = std::make_unique<DEVICE_PORT>();
    InitDevicePort(*port);
    port->kind = kind;
    port->name.Assign(std::u16string_view(entry.name));
    port->path.Assign(std::u16string_view(entry.address));
    port->number = entry.portNumber;
    return port;
}

}  // namespace

BLUETOOTH_DISCOVERY* GetBluetoothDiscovery() {
    static BLUETOOTH_DISCOVERY* record = new BLUETOOTH_DISCOVERY();
    return record;
}

BLUETOOTH_LE_DISCOVERY* GetBluetoothLeDiscovery() {
    static BLUETOOTH_LE_DISCOVERY* record = new BLUETOOTH_LE_DISCOVERY();
    return record;
}

bool ListBluetoothPorts(DEVICE_PORT_LIST& list) {
    return ListNumberedPorts(list, DEVICE_PORT_BLUETOOTH);
}

bool ListBluetoothLePorts(DEVICE_PORT_LIST& list) {
    return ListNumberedPorts(list, DEVICE_PORT_BLUETOOTH_LE);
}

bool NameSerialPortsFromSystem(DEVICE_PORT_LIST& list) {
    for (const COM_PORT_DEVICE& device : ListComPortDevices()) {
        if (device.number <= 0 || device.number >= 100) continue;
        if (list.size() < static_cast<std::size_t>(device.number)) continue;
        list[static_cast<std::size_t>(device.number - 1)]->name.Assign(
            std::u16string_view(device.info.description));
    }
    return true;
}

const BLUETOOTH_DEVICE_ENTRY* FindBluetoothDevice(const BLUETOOTH_DEVICE_LIST& list,
                                                  const char16_t* name, const char16_t* address) {
    const std::u16string wantedName = LowerAsciiCopy(name ? name : u"");
    const std::u16string wantedAddress = LowerAsciiCopy(address ? address : u"");
    for (const auto& entry : list) {
        if (entry && LowerAsciiCopy(entry->name) == wantedName &&
            LowerAsciiCopy(entry->address) == wantedAddress) {
            return entry.get();
        }
    }
    return nullptr;
}

const BLUETOOTH_DEVICE_ENTRY* FindBluetoothLeDevice(const BLUETOOTH_DEVICE_LIST& list,
                                                    const char16_t* name) {
    const std::u16string wanted(name ? name : u"");
    for (const auto& entry : list) {
        if (entry && entry->name == wanted) return entry.get();
    }
    return nullptr;
}

std::unique_ptr<DEVICE_PORT> MakeBluetoothDevicePort(const BLUETOOTH_DEVICE_ENTRY& entry) {
    return MakeEntryPort(entry, DEVICE_PORT_BLUETOOTH);
}

std::unique_ptr<DEVICE_PORT> MakeBluetoothLeDevicePort(const BLUETOOTH_DEVICE_ENTRY& entry) {
    return MakeEntryPort(entry, DEVICE_PORT_BLUETOOTH_LE);
}
