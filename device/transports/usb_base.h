#pragma once
// CQZ_MivoUsb_Base: the connection dispatcher a cutter device owns. It keeps
// at most one transport per place, fills a place from the cutter settings'
// connection kind or by searching the system, and forwards open, write,
// read and close to the first place (in the order of TRANSPORT_PLACE) that
// holds a transport. Used by one thread at a time; no lock.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "cutter/ports/device_port.h"
#include "device/transports/device.h"

class CQZ_LogFile;
class CQZ_MivoCutter;

// The places, in forwarding order (the parallel place after the TCP one).
enum TRANSPORT_PLACE : std::size_t {
    PLACE_USB_PRINTER,
    PLACE_SPOOLER,
    PLACE_SERIAL,
    PLACE_BLUETOOTH,
    PLACE_BLUETOOTH_LE,
    PLACE_CH375,
    PLACE_FTDI,
    PLACE_CP210,
    PLACE_LOCAL_NETWORK,
    PLACE_AIRPRINT,
    PLACE_TCP,
    PLACE_PARALLEL,
    PLACE_WINUSB,
    PLACE_SUMMA,
    PLACE_MIMAKI,
    PLACE_IOKIT,
    PLACE_PRINT_SERVER,
    PLACE_FILE,
    PLACE_COUNT
};

// What a connection's waits for its cutter do instead of sleeping (the
// pauses between paced chunks, the settling after a cut): a fake cutter's
// test needs no real pause. Null, the default, sleeps. Applies to every
// connection of the process from its next wait.
using CONNECTION_WAIT = void (*)(std::uint32_t milliseconds);
void SetConnectionWait(CONNECTION_WAIT wait);

class CQZ_MivoUsb_Base {
public:
    CQZ_MivoUsb_Base() = default;
    virtual ~CQZ_MivoUsb_Base();
    CQZ_MivoUsb_Base(const CQZ_MivoUsb_Base&) = delete;
    CQZ_MivoUsb_Base& operator=(const CQZ_MivoUsb_Base&) = delete;

    virtual bool OpenDevice(CQZ_MivoCutter* cutter) = 0;
    // The first kept transport gets the log and opens; false when none.
    virtual bool OpenTransport(const PORT_SETTINGS& settings);
    // The spooler's SetPortSettings when one is kept, else true.
    virtual bool ApplyPortSettings(const PORT_SETTINGS& settings);
    // Closes and deletes the first kept transport; true.
    virtual bool CloseAll();
    virtual bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written);
    virtual bool Read(void* buffer, std::uint32_t length, std::uint32_t& read);
    // A kept transport, opened or not.
    virtual bool IsOpen() const;
    virtual bool QueryPrinterStatus(std::uint32_t& status);
    virtual bool SetSerialTimeouts(const PORT_SETTINGS& settings);
    virtual void Sleep(std::uint32_t milliseconds);
    virtual bool IsBluetoothOpen() const;
    virtual bool IsBluetoothLEOpen() const;
    // The local network transport, else the AirPrint one; owned here.
    virtual CQZ_Device* GetNetworkTransport();
    virtual bool TransportControl(std::uint32_t code, void* data, std::uint32_t size);
    // The settings route: the connection kind's create operation with the
    // settings' port, when that port is set.
    virtual bool OpenFromSettings(CQZ_MivoCutter* cutter);

    // Create by kind: a new transport in its place, given the port; nothing
    // opens. Kinds whose transport this system does not have answer false.
    virtual bool CreateUsbTransport(const DEVICE_PORT& port);
    virtual bool CreatePrinterTransport(const DEVICE_PORT& port);
    virtual bool CreateSerialTransport(const DEVICE_PORT& port);
    virtual bool CreateParallelTransport(const DEVICE_PORT& port);
    virtual bool CreateBluetoothTransport(const DEVICE_PORT& port);
    virtual bool CreateBluetoothLETransport(const DEVICE_PORT& port);
    virtual bool CreateLocalNetworkTransport(const DEVICE_PORT& port);
    virtual bool CreateAirPrintTransport(const DEVICE_PORT& port);
    virtual bool CreateTcpTransport(const DEVICE_PORT& port);
    virtual bool CreatePrintServerTransport(const DEVICE_PORT& port);
    virtual bool CreateFileTransport(const DEVICE_PORT& port);

    // Searches: a new transport with the given owner searches the system and
    // stays in its place when it finds its device. Those whose transport
    // this system does not have answer false.
    virtual bool TrySerialDevice(CQZ_MivoCutter* owner, std::uint16_t vendorId,
                                 std::uint16_t productId, const char16_t* serial);
    virtual bool TryFtdiDevice(CQZ_MivoCutter* owner, std::uint16_t vendorId,
                               std::uint16_t productId, const char16_t* serial);
    virtual bool TryCP210Device(CQZ_MivoCutter* owner, std::uint16_t vendorId,
                                std::uint16_t productId, const char16_t* serial);
    virtual bool TryCh375Device(CQZ_MivoCutter* owner, std::uint16_t vendorId,
                                std::uint16_t productId, const char16_t* serial);
    virtual bool TryBluetoothDevice(CQZ_MivoCutter* owner, const char16_t* deviceName);
    virtual bool TryBluetoothLEDevice(CQZ_MivoCutter* owner, const char16_t* deviceName);
    // A CH34x USB-serial adapter (1A86:5523).
    virtual bool TryCh34xSerialDevice(CQZ_MivoCutter* owner);
    virtual bool TryUsbPrinterDevice(CQZ_MivoCutter* owner, std::uint16_t vendorId,
                                     std::uint16_t productId, const char16_t* serial);
    virtual bool ListUsbPrinterDevices(CQZ_MivoCutter* owner, DEVICE_PORT_LIST& list,
                                       std::uint16_t vendorId, std::uint16_t productId);
    virtual bool TryTcpDevice(CQZ_MivoCutter* owner, const char16_t* host, std::int32_t portNumber);
    virtual bool TryLocalNetworkDevice();
    virtual bool TryAirPrintDevice();
    virtual bool TryWinUsbDevice(CQZ_MivoCutter* owner, std::uint16_t vendorId,
                                 std::uint16_t productId, const char16_t* serial);
    virtual bool TrySummaDevice(CQZ_MivoCutter* owner, std::uint16_t vendorId,
                                std::uint16_t productId, const char16_t* serial);
    virtual bool TryMimakiDevice(CQZ_MivoCutter* owner, std::uint16_t vendorId,
                                 std::uint16_t productId, const char16_t* serial);
    virtual bool TryIOKitDevice(CQZ_MivoCutter* owner, std::uint16_t vendorId,
                                std::uint16_t productId, const char16_t* serial);
    virtual bool ListIOKitDevices(CQZ_MivoCutter* owner, DEVICE_PORT_LIST& list,
                                  std::uint16_t vendorId, std::uint16_t productId);
    virtual bool TryPrintServerDevice(CQZ_MivoCutter* owner, const char16_t* host,
                                      std::int32_t portNumber);

    void SetLog(CQZ_LogFile* file) { log = file; }
    CQZ_LogFile* GetLog() const { return log; }
    CQZ_MivoCutter* GetOwner() const { return owner; }
    // Handed to the transport that opens: asked between the bounded waits
    // of its writes.
    // Also handed to the transports already kept: a query set after the
    // connection opened must reach the transport that writes.
    void SetCancelQuery(std::function<bool()> query) {
        cancelQuery = std::move(query);
        for (std::unique_ptr<CQZ_Device>& transport : places)
            if (transport) transport->SetCancelQuery(cancelQuery);
    }

    // True when the writes go to the file kind: a file, not a cutter.
    bool WritesToFile() const { return FirstKept() == PLACE_FILE; }
    // The transport in a place (null when empty); owned here.
    CQZ_Device* GetTransport(TRANSPORT_PLACE place) const { return places[place].get(); }
    // Puts a transport into its place (a transport already there is closed
    // and deleted first).
    void KeepTransport(TRANSPORT_PLACE place, std::unique_ptr<CQZ_Device> transport);

protected:
    // The first place that holds a transport, or PLACE_COUNT.
    std::size_t FirstKept() const;
    // The create operations' common steps.
    bool CreateInPlace(TRANSPORT_PLACE place, std::unique_ptr<CQZ_Device> transport,
                       const DEVICE_PORT& port);
    // The searches' common steps: keep, log, search, drop on failure.
    bool SearchInPlace(TRANSPORT_PLACE place, std::unique_ptr<CQZ_Device> transport,
                       std::uint16_t vendorId, std::uint16_t productId, const char16_t* serial);

    CQZ_LogFile* log = nullptr;       // not owned
    CQZ_MivoCutter* owner = nullptr;  // not owned; set by OpenDevice
    std::array<std::unique_ptr<CQZ_Device>, PLACE_COUNT> places;
    std::function<bool()> cancelQuery;
};
