// How a place of the dispatcher gets its transport: from the cutter
// settings' connection kind and port, or by searching the system.
#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "device/printing/spooler_printer.h"
#include "device/transports/com_io.h"
#include "device/transports/file_transport.h"
#include "device/transports/local_network_transport.h"
#include "device/transports/lpt_io.h"
#include "device/transports/tcp_transport.h"
#include "device/transports/usb_base.h"

namespace {

// The vendor and product of the CH34x USB-serial adapters.
constexpr std::uint16_t kCh34xVendorId = 0x1A86;
constexpr std::uint16_t kCh34xProductId = 0x5523;

}  // namespace

bool CQZ_MivoUsb_Base::CreateInPlace(TRANSPORT_PLACE place, std::unique_ptr<CQZ_Device> transport,
                                     const DEVICE_PORT& port) {
    transport->SetDevicePort(&port);
    KeepTransport(place, std::move(transport));
    return true;
}

bool CQZ_MivoUsb_Base::SearchInPlace(TRANSPORT_PLACE place, std::unique_ptr<CQZ_Device> transport,
                                     std::uint16_t vendorId, std::uint16_t productId,
                                     const char16_t* serial) {
    transport->SetLog(log);
    KeepTransport(place, std::move(transport));
    if (places[place]->FindDevice(vendorId, productId, serial)) return true;
    places[place].reset();
    return false;
}

bool CQZ_MivoUsb_Base::OpenFromSettings(CQZ_MivoCutter* cutter) {
    CQZ_MivoCutterSettings* cutterSettings = cutter ? cutter->GetSettings() : nullptr;
    if (!cutterSettings) return false;
    const DEVICE_PORT* port = cutterSettings->GetConnectionPort();
    if (!port || !IsDevicePortSet(*port)) return false;
    switch (cutterSettings->connectionKind) {
    case CONNECTION_USB: return CreateUsbTransport(*port);
    case CONNECTION_SERIAL: return CreateSerialTransport(*port);
    case CONNECTION_BLUETOOTH: return CreateBluetoothTransport(*port);
    case CONNECTION_PARALLEL: return CreateParallelTransport(*port);
    case CONNECTION_PRINTER: return CreatePrinterTransport(*port);
    case CONNECTION_LOCAL_NETWORK: return CreateLocalNetworkTransport(*port);
    case CONNECTION_AIRPRINT: return CreateAirPrintTransport(*port);
    case CONNECTION_TCP: return CreateTcpTransport(*port);
    case CONNECTION_BLUETOOTH_LE: return CreateBluetoothLETransport(*port);
    case CONNECTION_FILE: return CreateFileTransport(*port);
    case CONNECTION_PRINT_SERVER: return CreatePrintServerTransport(*port);
    default: return false;
    }
}

// A USB cutter is reached through its USB-serial adapter's COM port.
bool CQZ_MivoUsb_Base::CreateUsbTransport(const DEVICE_PORT& port) {
    return CreateSerialTransport(port);
}

bool CQZ_MivoUsb_Base::CreateSerialTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_SERIAL, std::make_unique<CQZ_MivoDevice_GenericComIO>(owner), port);
}

bool CQZ_MivoUsb_Base::CreateParallelTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_PARALLEL, std::make_unique<CQZ_MivoDevice_GenericLptIO>(owner),
                         port);
}

bool CQZ_MivoUsb_Base::CreateFileTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_FILE, std::make_unique<CQZ_MivoDevice_GenericFile>(owner), port);
}

// A cutter installed as a printer: the port's name is the queue's.
bool CQZ_MivoUsb_Base::CreatePrinterTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_SPOOLER, std::make_unique<CQZ_MivoDevice_GenericPrinterRaw>(owner),
                         port);
}

// The transports of these kinds are not part of this system yet.
bool CQZ_MivoUsb_Base::CreateBluetoothTransport(const DEVICE_PORT&) {
    return false;
}
bool CQZ_MivoUsb_Base::CreateBluetoothLETransport(const DEVICE_PORT&) {
    return false;
}

// The network kinds. The local network and AirPrint transports open only
// when their browser lists the port's service.
bool CQZ_MivoUsb_Base::CreateLocalNetworkTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_LOCAL_NETWORK,
                         std::make_unique<CQZ_MivoDevice_GenericLocalNetwork>(owner), port);
}
bool CQZ_MivoUsb_Base::CreateAirPrintTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_AIRPRINT, std::make_unique<CQZ_MivoDevice_GenericAirPrint>(owner),
                         port);
}
bool CQZ_MivoUsb_Base::CreateTcpTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_TCP, std::make_unique<CQZ_MivoDevice_GenericTcp>(owner), port);
}
bool CQZ_MivoUsb_Base::CreatePrintServerTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_PRINT_SERVER, std::make_unique<CQZ_MivoDevice_GenericTcp>(owner),
                         port);
}

bool CQZ_MivoUsb_Base::TrySerialDevice(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                       std::uint16_t productId, const char16_t* serial) {
    return SearchInPlace(PLACE_SERIAL, std::make_unique<CQZ_MivoDevice_GenericComIO>(searchOwner),
                         vendorId, productId, serial);
}

bool CQZ_MivoUsb_Base::TryCh34xSerialDevice(CQZ_MivoCutter* searchOwner) {
    return SearchInPlace(PLACE_SERIAL, std::make_unique<CQZ_MivoDevice_GenericComIO>(searchOwner),
                         kCh34xVendorId, kCh34xProductId, u"");
}

// The searches of transports this system does not have yet find nothing.
bool CQZ_MivoUsb_Base::TryFtdiDevice(CQZ_MivoCutter*, std::uint16_t, std::uint16_t,
                                     const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::TryCP210Device(CQZ_MivoCutter*, std::uint16_t, std::uint16_t,
                                      const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::TryCh375Device(CQZ_MivoCutter*, std::uint16_t, std::uint16_t,
                                      const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::TryBluetoothDevice(CQZ_MivoCutter*, const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::TryBluetoothLEDevice(CQZ_MivoCutter*, const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::TryUsbPrinterDevice(CQZ_MivoCutter*, std::uint16_t, std::uint16_t,
                                           const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::ListUsbPrinterDevices(CQZ_MivoCutter*, DEVICE_PORT_LIST& list, std::uint16_t,
                                             std::uint16_t) {
    return !list.empty();
}
bool CQZ_MivoUsb_Base::TryTcpDevice(CQZ_MivoCutter*, const char16_t*, std::int32_t) {
    return false;
}
bool CQZ_MivoUsb_Base::TryLocalNetworkDevice() {
    return false;
}
bool CQZ_MivoUsb_Base::TryAirPrintDevice() {
    return false;
}
bool CQZ_MivoUsb_Base::TryWinUsbDevice(CQZ_MivoCutter*, std::uint16_t, std::uint16_t,
                                       const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::TrySummaDevice(CQZ_MivoCutter*, std::uint16_t, std::uint16_t,
                                      const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::TryMimakiDevice(CQZ_MivoCutter*, std::uint16_t, std::uint16_t,
                                       const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::TryIOKitDevice(CQZ_MivoCutter*, std::uint16_t, std::uint16_t,
                                      const char16_t*) {
    return false;
}
bool CQZ_MivoUsb_Base::ListIOKitDevices(CQZ_MivoCutter*, DEVICE_PORT_LIST& list, std::uint16_t,
                                        std::uint16_t) {
    return !list.empty();
}
bool CQZ_MivoUsb_Base::TryPrintServerDevice(CQZ_MivoCutter*, const char16_t*, std::int32_t) {
    return false;
}
