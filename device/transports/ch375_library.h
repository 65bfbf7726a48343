#pragma once
// The calls the CH375 transport makes of its chip's library, by device
// index. The system's one drives the chip's bulk endpoints through libusb:
// the devices of index 0, 1, 2 ... are the USB devices of WCH's vendor ids,
// in libusb's order. Tests put a library of their own in its place.
#include <cstdint>
#include <memory>

class CQZ_Ch375Library {
public:
    virtual ~CQZ_Ch375Library() = default;
    // Loads what the calls need; false when it cannot be had.
    virtual bool Load() = 0;
    // False where the chip's library gives the invalid handle.
    virtual bool OpenDevice(std::uint32_t index) = 0;
    virtual void CloseDevice(std::uint32_t index) = 0;
    // The vendor id in the low 16 bits, the product id in the high ones.
    virtual std::uint32_t GetUsbId(std::uint32_t index) = 0;
    virtual bool SetTimeout(std::uint32_t index, std::uint32_t writeMs, std::uint32_t readMs) = 0;
    // `ioLength` goes in as the length asked and comes back as the length done.
    virtual bool WriteData(std::uint32_t index, const void* buffer, std::uint32_t& ioLength) = 0;
    virtual bool ReadData(std::uint32_t index, void* buffer, std::uint32_t& ioLength) = 0;
};

// The process-wide library: libusb's unless a test set another.
CQZ_Ch375Library& GetCh375Library();
// Null restores libusb's.
void SetCh375Library(std::unique_ptr<CQZ_Ch375Library> library);
std::unique_ptr<CQZ_Ch375Library> MakeUsbCh375Library();
