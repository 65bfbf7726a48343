#include "device/transports/chip_wrappers.h"

#include <chrono>
#include <thread>

#include "device/transports/bluetooth_discovery.h"
#include "device/transports/bluetooth_socket.h"
#include "foundation/text/log_file.h"

namespace {

constexpr std::uint32_t kBluetoothLePiece = 20;
constexpr auto kBluetoothLePause = std::chrono::milliseconds(20);
// How often one piece the device refuses is sent again before the write
// gives up on it.
constexpr int kBluetoothLePieceAttempts = 10;
constexpr std::uint32_t kFtdiTimeoutMs = 200;

}  // namespace

// Bluetooth ---------------------------------------------------------------

std::unique_ptr<CQZ_BluetoothDevice> CQZ_MivoDevice_GenericBluetooth::MakeLinkDevice() {
    return std::make_unique<CQZ_BluetoothDevice>();
}

std::unique_ptr<CQZ_BluetoothDevice> CQZ_MivoDevice_GenericBluetooth::MakeSocketDevice() {
    return std::make_unique<CQZ_BluetoothDeviceWinSock>();
}

bool CQZ_MivoDevice_GenericBluetooth::SetOwnerAndFind(CQZ_MivoCutter* cutter,
                                                      const char16_t* name) {
    owner = cutter;
    return FindDevice(0, 0, name);
}

bool CQZ_MivoDevice_GenericBluetooth::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                                 const char16_t* name) {
    inner.reset();
    std::unique_ptr<CQZ_BluetoothDevice> candidate = MakeLinkDevice();
    candidate->SetLog(log);
    if (candidate->FindDevice(vendorId, productId, name)) {
        inner = std::move(candidate);
        return true;
    }
    candidate = MakeSocketDevice();
    candidate->SetLog(log);
    if (candidate->FindDevice(vendorId, productId, name)) {
        inner = std::move(candidate);
        return true;
    }
    return false;
}

bool CQZ_MivoDevice_GenericBluetooth::Open(const PORT_SETTINGS& from) {
    if (!inner && IsDevicePortSet(port)) {
        inner = MakeLinkDevice();
        inner->SetLog(log);
        inner->SetDevicePort(&port);
    }
    TraceDebugMessage("BT OPEN: %x", static_cast<unsigned>(inner != nullptr));
    if (!inner) return false;
    if (inner->Open(from)) return true;
    inner.reset();
    return false;
}

bool CQZ_MivoDevice_GenericBluetooth::Close() {
    return inner ? inner->Close() : false;
}

bool CQZ_MivoDevice_GenericBluetooth::Write(const void* bytes, std::uint32_t length,
                                            std::uint32_t& written) {
    TraceDebugMessage("BT WRITE: %x %u", static_cast<unsigned>(inner != nullptr), length);
    written = 0;
    return inner ? inner->Write(bytes, length, written) : false;
}

bool CQZ_MivoDevice_GenericBluetooth::Read(void* buffer, std::uint32_t length,
                                           std::uint32_t& read) {
    read = 0;
    return inner ? inner->Read(buffer, length, read) : false;
}

void CQZ_MivoDevice_GenericBluetooth::SetLog(CQZ_LogFile* file) {
    CQZ_Device::SetLog(file);
    if (inner) inner->SetLog(file);
}

// Bluetooth LE ------------------------------------------------------------

std::unique_ptr<CQZ_BluetoothDevice> CQZ_MivoDevice_GenericBluetoothLE::MakeLinkDevice() {
    return std::make_unique<CQZ_BluetoothDevice>();
}

bool CQZ_MivoDevice_GenericBluetoothLE::SetOwnerAndFind(CQZ_MivoCutter* cutter,
                                                        const char16_t* name) {
    owner = cutter;
    return FindDevice(0, 0, name);
}

bool CQZ_MivoDevice_GenericBluetoothLE::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                                   const char16_t* name) {
    inner.reset();
    BLUETOOTH_LE_DISCOVERY* discovery = GetBluetoothLeDiscovery();
    if (!discovery) return false;
    inner = MakeLinkDevice();
    if (const BLUETOOTH_DEVICE_ENTRY* entry = FindBluetoothLeDevice(discovery->devices, name)) {
        const std::unique_ptr<DEVICE_PORT> found = MakeBluetoothLeDevicePort(*entry);
        inner->SetDevicePort(found.get());
        CopyDevicePort(port, *found);
        return true;
    }
    if (inner->FindDevice(vendorId, productId, name)) return true;
    inner.reset();
    return false;
}

bool CQZ_MivoDevice_GenericBluetoothLE::Open(const PORT_SETTINGS& from) {
    if (!inner && IsDevicePortSet(port)) {
        inner = MakeLinkDevice();
        inner->SetDevicePort(&port);
    }
    TraceDebugMessage("BT OPEN: %x", static_cast<unsigned>(inner != nullptr));
    if (!inner) return false;
    if (inner->Open(from)) return true;
    inner.reset();
    return false;
}

bool CQZ_MivoDevice_GenericBluetoothLE::Close() {
    return inner ? inner->Close() : true;
}

bool CQZ_MivoDevice_GenericBluetoothLE::Write(const void* bytes, std::uint32_t length,
                                              std::uint32_t& written) {
    written = 0;
    if (!inner) return false;
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    std::uint32_t done = 0;
    int refused = 0;
    // A piece the device refuses goes again, a few times at most: a device
    // that takes nothing more must not hold the writer for good.
    while (length - done >= kBluetoothLePiece && refused < kBluetoothLePieceAttempts) {
        std::uint32_t count = 0;
        if (inner->Write(data + done, kBluetoothLePiece, count) && count > 0) {
            done += count;
            written += count;
            refused = 0;
        } else {
            ++refused;
        }
        std::this_thread::sleep_for(kBluetoothLePause);
    }
    const std::uint32_t rest = length - done;
    if (rest > 0 && rest < kBluetoothLePiece) {
        std::uint32_t count = 0;
        if (inner->Write(data + done, rest, count)) written += count;
    }
    return true;
}

bool CQZ_MivoDevice_GenericBluetoothLE::Read(void* buffer, std::uint32_t length,
                                             std::uint32_t& read) {
    read = 0;
    return inner ? inner->Read(buffer, length, read) : false;
}

// FTDI --------------------------------------------------------------------

std::unique_ptr<CQZ_FtdiDll> CQZ_MivoDevice_GenericFtdi::MakeLibraryDevice() {
    return std::make_unique<CQZ_FtdiDll>();
}

bool CQZ_MivoDevice_GenericFtdi::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                            const char16_t* serial) {
    active = nullptr;
    serialPort = std::make_unique<CQZ_FtdiDeviceIO>();
    if (serialPort->FindDevice(vendorId, productId, serial) ||
        serialPort->FindDeviceByName(u"usb serial port")) {
        active = serialPort.get();
        return true;
    }
    serialPort.reset();
    library = MakeLibraryDevice();
    if (library->LoadDriver() && library->FindDevice(vendorId, productId, serial)) {
        active = library.get();
        return true;
    }
    library.reset();
    return false;
}

bool CQZ_MivoDevice_GenericFtdi::Open(const PORT_SETTINGS& from) {
    bool opened = false;
    if (active) {
        active->SetLog(log);
        opened = active->Open(from);
    }
    if (!opened) {
        if (log) log->Printf("Open failed");
        return false;
    }
    if (IsLibraryDevice()) {
        active->SetBaudRate(from.baudRate);
        active->SetDataCharacteristics(FTDI_BITS_8, FTDI_STOP_BITS_1, FTDI_PARITY_NONE);
        // The wrapper's own flags: the settings given to Open are not kept.
        const std::uint32_t flags = settings.flags;
        if (flags & PORT_FLAG_DTR_DSR) {
            active->SetFlowControl(FTDI_FLOW_DTR_DSR, settings.xonChar, settings.xoffChar);
        }
        if (flags & PORT_FLAG_RTS_CTS) {
            active->SetFlowControl(FTDI_FLOW_RTS_CTS, settings.xonChar, settings.xoffChar);
        }
        if (flags & PORT_FLAG_XON_XOFF) {
            active->SetFlowControl(FTDI_FLOW_XON_XOFF, settings.xonChar, settings.xoffChar);
        }
        active->SetTimeouts(kFtdiTimeoutMs, kFtdiTimeoutMs);
    }
    return true;
}

bool CQZ_MivoDevice_GenericFtdi::Close() {
    return active ? active->Close() : false;
}

bool CQZ_MivoDevice_GenericFtdi::Write(const void* bytes, std::uint32_t length,
                                       std::uint32_t& written) {
    written = 0;
    return active ? active->Write(bytes, length, written) : false;
}

bool CQZ_MivoDevice_GenericFtdi::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    read = 0;
    return active ? active->Read(buffer, length, read) : false;
}

// CP210x ------------------------------------------------------------------

bool CQZ_MivoDevice_GenericSiliconLabsCP210::FindDevice(std::uint16_t vendorId,
                                                        std::uint16_t productId,
                                                        const char16_t* serial) {
    if (!chip.FindDevice(vendorId, productId, serial)) return false;
    active = &chip;
    return true;
}

bool CQZ_MivoDevice_GenericSiliconLabsCP210::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    if (!active) active = &chip;
    if (IsDevicePortSet(port)) active->SetDevicePort(&port);
    return active->Open(from);
}

bool CQZ_MivoDevice_GenericSiliconLabsCP210::Close() {
    if (active) active->Close();
    active = nullptr;
    return true;
}

bool CQZ_MivoDevice_GenericSiliconLabsCP210::Write(const void* bytes, std::uint32_t length,
                                                   std::uint32_t& written) {
    written = 0;
    return active ? active->Write(bytes, length, written) : false;
}

bool CQZ_MivoDevice_GenericSiliconLabsCP210::Read(void* buffer, std::uint32_t length,
                                                  std::uint32_t& read) {
    read = 0;
    return active ? active->Read(buffer, length, read) : false;
}

bool CQZ_MivoDevice_GenericSiliconLabsCP210::SetTimeouts(const PORT_SETTINGS& timeouts) {
    return active ? active->SetTimeouts(timeouts) : false;
}

// CH375 -------------------------------------------------------------------

bool CQZ_MivoDevice_GenericCh375::FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                                             const char16_t* serial) {
    if (!chip) chip = std::make_unique<CQZ_UsbDeviceCh375>();
    if (chip->FindDevice(vendorId, productId, serial)) return true;
    chip.reset();
    return false;
}

bool CQZ_MivoDevice_GenericCh375::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    if (!chip) chip = std::make_unique<CQZ_UsbDeviceCh375>();
    if (IsDevicePortSet(port)) chip->SetDevicePort(&port);
    return chip->Open(from);
}

bool CQZ_MivoDevice_GenericCh375::Close() {
    if (chip) chip->Close();
    chip.reset();
    return true;
}

bool CQZ_MivoDevice_GenericCh375::Write(const void* bytes, std::uint32_t length,
                                        std::uint32_t& written) {
    written = 0;
    return chip ? chip->Write(bytes, length, written) : false;
}

bool CQZ_MivoDevice_GenericCh375::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    read = 0;
    return chip ? chip->Read(buffer, length, read) : false;
}

void CQZ_MivoDevice_GenericCh375::Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
