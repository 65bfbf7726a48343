/*
 * Sends a connection's open, write, read, control and close calls to one transport, the first
 * filled place, which FirstKept looks up anew on each call. A transport must be kept before
 * OpenTransport can succeed; with none, opening, writing, reading and control answer false while
 * closing answers true. Calls meant for one kind, such as the spooler's settings or the CP210
 * time-outs, look at their own place instead of the first.
 */
#include "device/transports/usb_base.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "device/transports/chip_wrappers.h"

namespace {

std::atomic<CONNECTION_WAIT> g_connectionWait{nullptr};

}  // namespace

void SetConnectionWait(CONNECTION_WAIT wait) {
    g_connectionWait.store(wait);
}

CQZ_MivoUsb_Base::~CQZ_MivoUsb_Base() {
    CloseAll();
}

// PLACE_COUNT is one past the array, so callers must test for it before indexing. With serial (2)
// and TCP (10) both kept the result is 2, and TCP gets no traffic.
std::size_t CQZ_MivoUsb_Base::FirstKept() const {
    for (std::size_t i = 0; i < PLACE_COUNT; ++i) {
        if (places[i]) return i;
    }
    return PLACE_COUNT;
}

void CQZ_MivoUsb_Base::KeepTransport(TRANSPORT_PLACE place, std::unique_ptr<CQZ_Device> transport) {
    // The old transport is closed while still owned; the assignment then deletes it. A null
    // transport just empties the place.
    if (places[place]) places[place]->Close();
    places[place] = std::move(transport);
}

bool CQZ_MivoUsb_Base::OpenTransport(const PORT_SETTINGS& settings) {
    const std::size_t first = FirstKept();
    if (first == PLACE_COUNT) return false;
    CQZ_Device& transport = *places[first];
    transport.SetLog(log);
    transport.SetCancelQuery(cancelQuery);
    return transport.Open(settings);
}

bool CQZ_MivoUsb_Base::ApplyPortSettings(const PORT_SETTINGS& settings) {
    if (places[PLACE_SPOOLER]) return places[PLACE_SPOOLER]->SetPortSettings(settings);
    return true;
}

bool CQZ_MivoUsb_Base::CloseAll() {
    const std::size_t first = FirstKept();
    if (first == PLACE_COUNT) return true;
    places[first]->Close();
    places[first].reset();
    return true;
}

bool CQZ_MivoUsb_Base::Write(const void* bytes, std::uint32_t length, std::uint32_t& written) {
    const std::size_t first = FirstKept();
    if (first == PLACE_COUNT) return false;
    return places[first]->Write(bytes, length, written);
}

bool CQZ_MivoUsb_Base::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    const std::size_t first = FirstKept();
    if (first == PLACE_COUNT) return false;
    return places[first]->Read(buffer, length, read);
}

bool CQZ_MivoUsb_Base::IsOpen() const {
    return FirstKept() != PLACE_COUNT;
}

bool CQZ_MivoUsb_Base::QueryPrinterStatus(std::uint32_t&) {
    // Neither printer-class transport answers a status query.
    return false;
}

bool CQZ_MivoUsb_Base::SetSerialTimeouts(const PORT_SETTINGS& settings) {
    // Only the CP210 transport sets its time-outs apart.
    auto* cp210 = dynamic_cast<CQZ_MivoDevice_GenericSiliconLabsCP210*>(places[PLACE_CP210].get());
    // The cast gives null for an empty place as well as for another transport type, so both answer
    // false.
    return cp210 ? cp210->SetTimeouts(settings) : false;
}

void CQZ_MivoUsb_Base::Sleep(std::uint32_t milliseconds) {
    // Loaded once into a local, so the pointer tested is the one called even if SetConnectionWait
    // stores null in between.
    if (const CONNECTION_WAIT wait = g_connectionWait.load()) {
        wait(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool CQZ_MivoUsb_Base::IsBluetoothOpen() const {
    return places[PLACE_BLUETOOTH] != nullptr;
}

bool CQZ_MivoUsb_Base::IsBluetoothLEOpen() const {
    return places[PLACE_BLUETOOTH_LE] != nullptr;
}

CQZ_Device* CQZ_MivoUsb_Base::GetNetworkTransport() {
    if (places[PLACE_LOCAL_NETWORK]) return places[PLACE_LOCAL_NETWORK].get();
    return places[PLACE_AIRPRINT].get();
}

bool CQZ_MivoUsb_Base::TransportControl(std::uint32_t code, void* data, std::uint32_t size) {
    const std::size_t first = FirstKept();
    if (first == PLACE_COUNT) return false;
    return places[first]->Control(code, data, size);
}
