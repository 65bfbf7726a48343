// How a place of the dispatcher gets its transport: from the cutter
// settings' connection kind and port, or by searching the system.
#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "device/printing/spooler_printer.h"
#include "device/transports/chip_wrappers.h"
#include "device/transports/com_io.h"
#include "device/transports/file_transport.h"
#include "device/transports/local_network_transport.h"
#include "device/transports/lpt_io.h"
#include "device/transports/tcp_transport.h"
#include "device/transports/usb_base.h"
#include "device/transports/usb_bulk_transports.h"
#include "device/transports/usb_printer.h"
#include "device/transports/usb_summa.h"

namespace {

// The vendor and product of the CH34x USB-serial adapters.
constexpr std::uint16_t kCh34xVendorId = 0x1A86;
constexpr std::uint16_t kCh34xProductId = 0x5523;

}  // namespace

// Puts a transport for an already known port into its place. True means that it was handed over,
// not that a device answered: nothing is searched or opened here.
bool CQZ_MivoUsb_Base::CreateInPlace(TRANSPORT_PLACE place, std::unique_ptr<CQZ_Device> transport,
                                     const DEVICE_PORT& port) {
    // Has to come before the move, which leaves `transport` empty.
    transport->SetDevicePort(&port);
    KeepTransport(place, std::move(transport));
    return true;
}

// Puts the transport into its place first and searches from there. On failure the place ends up
// empty, so whatever it held before the call is not brought back. Callers can therefore take a
// filled place after true as a device that was found.
bool CQZ_MivoUsb_Base::SearchInPlace(TRANSPORT_PLACE place, std::unique_ptr<CQZ_Device> transport,
                                     std::uint16_t vendorId, std::uint16_t productId,
                                     const char16_t* serial) {
    // Set before the search so that FindDevice already has the log.
    transport->SetLog(log);
    KeepTransport(place, std::move(transport));
    // Reached through the place because `transport` was moved from in the line above.
    if (places[place]->FindDevice(vendorId, productId, serial)) return true;
    places[place].reset();
    return false;
}

// Chooses the transport by the connection kind of the cutter's settings. True means a transport
// now stands in its place with the port set; its own Open is not called here. A null cutter,
// absent settings or an unset port returns before any place is touched.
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
    // A kind without a transport of its own is refused, and the places stay as they were.
    default: return false;
    }
}

// A USB cutter is reached through its USB-serial adapter's COM port.
bool CQZ_MivoUsb_Base::CreateUsbTransport(const DEVICE_PORT& port) {
    // The result lands in PLACE_SERIAL, so the USB and serial kinds share one place and one
    // transport class.
    return CreateSerialTransport(port);
}

bool CQZ_MivoUsb_Base::CreateSerialTransport(const DEVICE_PORT& port) {
    // The Create methods build on the dispatcher's own `owner`, whereas the searching Try methods
    // use the cutter passed to them.
    return CreateInPlace(PLACE_SERIAL, std::make_unique<CQZ_MivoDevice_GenericComIO>(owner), port);
}

bool CQZ_MivoUsb_Base::CreateParallelTransport(const DEVICE_PORT& port) {
    // The port's number picks the device when the transport is opened; its FindDevice does no
    // search.
    return CreateInPlace(PLACE_PARALLEL, std::make_unique<CQZ_MivoDevice_GenericLptIO>(owner),
                         port);
}

bool CQZ_MivoUsb_Base::CreateFileTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_FILE, std::make_unique<CQZ_MivoDevice_GenericFile>(owner), port);
}

// A cutter installed as a printer: the port's name is the queue's.
bool CQZ_MivoUsb_Base::CreatePrinterTransport(const DEVICE_PORT& port) {
    // Uses a different place and class from the USB printer search in TryUsbPrinterDevice, so the
    // two do not displace each other.
    return CreateInPlace(PLACE_SPOOLER, std::make_unique<CQZ_MivoDevice_GenericPrinterRaw>(owner),
                         port);
}

bool CQZ_MivoUsb_Base::CreateBluetoothTransport(const DEVICE_PORT& port) {
    // Takes the port as given, without the search by name that TryBluetoothDevice does for the
    // same class and place.
    return CreateInPlace(PLACE_BLUETOOTH, std::make_unique<CQZ_MivoDevice_GenericBluetooth>(owner),
                         port);
}
bool CQZ_MivoUsb_Base::CreateBluetoothLETransport(const DEVICE_PORT& port) {
    // Has a place of its own, so a classic Bluetooth transport and a low energy one can be held
    // side by side.
    return CreateInPlace(PLACE_BLUETOOTH_LE,
                         std::make_unique<CQZ_MivoDevice_GenericBluetoothLE>(owner), port);
}

// The network kinds. The local network and AirPrint transports open only
// when their browser lists the port's service.
bool CQZ_MivoUsb_Base::CreateLocalNetworkTransport(const DEVICE_PORT& port) {
    return CreateInPlace(PLACE_LOCAL_NETWORK,
                         std::make_unique<CQZ_MivoDevice_GenericLocalNetwork>(owner), port);
}
bool CQZ_MivoUsb_Base::CreateAirPrintTransport(const DEVICE_PORT& port) {
    // The AirPrint class derives from the local network one but gets a separate place, so code
    // that looks up a place knows which of the two it holds.
    return CreateInPlace(PLACE_AIRPRINT, std::make_unique<CQZ_MivoDevice_GenericAirPrint>(owner),
                         port);
}
bool CQZ_MivoUsb_Base::CreateTcpTransport(const DEVICE_PORT& port) {
    // The settings' TCP port applies when the port's path carries no ":port" of its own.
    return CreateInPlace(PLACE_TCP, std::make_unique<CQZ_MivoDevice_GenericTcp>(owner), port);
}
bool CQZ_MivoUsb_Base::CreatePrintServerTransport(const DEVICE_PORT& port) {
    // The class is the same as for plain TCP. What differs is the kind in the port record, which
    // makes ResolveTcpTarget take the record's number as the TCP port.
    return CreateInPlace(PLACE_PRINT_SERVER, std::make_unique<CQZ_MivoDevice_GenericTcp>(owner),
                         port);
}

bool CQZ_MivoUsb_Base::TrySerialDevice(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                       std::uint16_t productId, const char16_t* serial) {
    // Shares PLACE_SERIAL with CreateSerialTransport, so a failed search also discards a serial
    // transport that was set up from the settings earlier.
    return SearchInPlace(PLACE_SERIAL, std::make_unique<CQZ_MivoDevice_GenericComIO>(searchOwner),
                         vendorId, productId, serial);
}

bool CQZ_MivoUsb_Base::TryCh34xSerialDevice(CQZ_MivoCutter* searchOwner) {
    // The same search as TrySerialDevice with the adapter's ids fixed, and it uses the same place:
    // trying one after the other keeps only the later result.
    return SearchInPlace(PLACE_SERIAL, std::make_unique<CQZ_MivoDevice_GenericComIO>(searchOwner),
                         kCh34xVendorId, kCh34xProductId, u"");
}

bool CQZ_MivoUsb_Base::TryFtdiDevice(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                     std::uint16_t productId, const char16_t* serial) {
    // The chip searches each have their own place, so a failed try here leaves a transport found
    // for another chip alone.
    return SearchInPlace(PLACE_FTDI, std::make_unique<CQZ_MivoDevice_GenericFtdi>(searchOwner),
                         vendorId, productId, serial);
}
bool CQZ_MivoUsb_Base::TryCP210Device(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                      std::uint16_t productId, const char16_t* serial) {
    return SearchInPlace(PLACE_CP210,
                         std::make_unique<CQZ_MivoDevice_GenericSiliconLabsCP210>(searchOwner),
                         vendorId, productId, serial);
}
bool CQZ_MivoUsb_Base::TryCh375Device(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                      std::uint16_t productId, const char16_t* serial) {
    return SearchInPlace(PLACE_CH375, std::make_unique<CQZ_MivoDevice_GenericCh375>(searchOwner),
                         vendorId, productId, serial);
}
// Searches by device name through SetOwnerAndFind, which SearchInPlace does not call; the steps of
// keeping, searching and clearing on failure are therefore repeated here.
bool CQZ_MivoUsb_Base::TryBluetoothDevice(CQZ_MivoCutter* searchOwner, const char16_t* deviceName) {
    auto transport = std::make_unique<CQZ_MivoDevice_GenericBluetooth>(searchOwner);
    transport->SetLog(log);
    // Taken before the move, because `transport` is empty afterwards and the call below needs the
    // concrete type. The pointer is good only while the place holds the object.
    CQZ_MivoDevice_GenericBluetooth* kept = transport.get();
    KeepTransport(PLACE_BLUETOOTH, std::move(transport));
    if (kept->SetOwnerAndFind(searchOwner, deviceName)) return true;
    places[PLACE_BLUETOOTH].reset();
    return false;
}
bool CQZ_MivoUsb_Base::TryBluetoothLEDevice(CQZ_MivoCutter* searchOwner,
                                            const char16_t* deviceName) {
    auto transport = std::make_unique<CQZ_MivoDevice_GenericBluetoothLE>(searchOwner);
    // As in the classic Bluetooth search, this pointer must not be used once the place has been
    // reset.
    CQZ_MivoDevice_GenericBluetoothLE* kept = transport.get();
    KeepTransport(PLACE_BLUETOOTH_LE, std::move(transport));
    if (kept->SetOwnerAndFind(searchOwner, deviceName)) return true;
    places[PLACE_BLUETOOTH_LE].reset();
    return false;
}
bool CQZ_MivoUsb_Base::TryUsbPrinterDevice(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                           std::uint16_t productId, const char16_t* serial) {
    return SearchInPlace(PLACE_USB_PRINTER,
                         std::make_unique<CQZ_MivoDevice_GenericPrinter>(searchOwner), vendorId,
                         productId, serial);
}
// Only lists devices. The transport occupies the place for the length of the call and is dropped
// even when something was found, so a caller still has to create or search for a transport
// afterwards. Anything the place held before is lost.
bool CQZ_MivoUsb_Base::ListUsbPrinterDevices(CQZ_MivoCutter* searchOwner, DEVICE_PORT_LIST& list,
                                             std::uint16_t vendorId, std::uint16_t productId) {
    auto transport = std::make_unique<CQZ_MivoDevice_GenericPrinter>(searchOwner);
    transport->SetLog(log);
    CQZ_MivoDevice_GenericPrinter* kept = transport.get();
    KeepTransport(PLACE_USB_PRINTER, std::move(transport));
    // The answer is stored before the reset, which destroys the object that `kept` points to.
    const bool found = kept->FindPrinterDevices(list, vendorId, productId);
    places[PLACE_USB_PRINTER].reset();
    return found;
}
// There is no search for TCP cutters: the arguments are ignored and no place changes. Such a
// transport comes from the settings, through CreateTcpTransport.
bool CQZ_MivoUsb_Base::TryTcpDevice(CQZ_MivoCutter*, const char16_t*, std::int32_t) {
    return false;
}
// Not searched for either; OpenFromSettings creates this transport from a known port.
bool CQZ_MivoUsb_Base::TryLocalNetworkDevice() {
    return false;
}
// As with the local network kind, the transport is created only from the settings' port.
bool CQZ_MivoUsb_Base::TryAirPrintDevice() {
    return false;
}
bool CQZ_MivoUsb_Base::TryWinUsbDevice(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                       std::uint16_t productId, const char16_t* serial) {
    // Goes by vendor, product and serial like the chip searches, but with the general USB class
    // and its own place.
    return SearchInPlace(PLACE_WINUSB, std::make_unique<CQZ_MivoDevice_GenericUsb>(searchOwner),
                         vendorId, productId, serial);
}
bool CQZ_MivoUsb_Base::TrySummaDevice(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                      std::uint16_t productId, const char16_t* serial) {
    return SearchInPlace(PLACE_SUMMA, std::make_unique<CQZ_MivoDevice_GenericSummaUsb>(searchOwner),
                         vendorId, productId, serial);
}
bool CQZ_MivoUsb_Base::TryMimakiDevice(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                       std::uint16_t productId, const char16_t* serial) {
    // Runs the common search with its own class and place, so trying several makes in a row does
    // not disturb a hit of another make.
    return SearchInPlace(PLACE_MIMAKI,
                         std::make_unique<CQZ_MivoDevice_GenericMimakiUsb>(searchOwner), vendorId,
                         productId, serial);
}
bool CQZ_MivoUsb_Base::TryIOKitDevice(CQZ_MivoCutter* searchOwner, std::uint16_t vendorId,
                                      std::uint16_t productId, const char16_t* serial) {
    // Unlike ListIOKitDevices, which uses the same place, a successful search leaves the transport
    // there for use.
    return SearchInPlace(PLACE_IOKIT, std::make_unique<CQZ_MivoDevice_GenericIOKit>(searchOwner),
                         vendorId, productId, serial);
}
// Works like the USB printer listing: the transport is temporary, and PLACE_IOKIT is empty
// afterwards whatever the result. Calling it after a successful TryIOKitDevice therefore drops the
// transport that was found.
bool CQZ_MivoUsb_Base::ListIOKitDevices(CQZ_MivoCutter* searchOwner, DEVICE_PORT_LIST& list,
                                        std::uint16_t vendorId, std::uint16_t productId) {
    auto transport = std::make_unique<CQZ_MivoDevice_GenericIOKit>(searchOwner);
    transport->SetLog(log);
    CQZ_MivoDevice_GenericIOKit* kept = transport.get();
    KeepTransport(PLACE_IOKIT, std::move(transport));
    const bool found = kept->ListDevices(list, vendorId, productId);
    // Has to stay after the ListDevices call, since `kept` dangles from here on.
    places[PLACE_IOKIT].reset();
    return found;
}
// Print servers are not searched for; CreatePrintServerTransport makes the transport from the port
// in the settings.
bool CQZ_MivoUsb_Base::TryPrintServerDevice(CQZ_MivoCutter*, const char16_t*, std::int32_t) {
    return false;
}
