#pragma once
// The dispatcher's transports for Bluetooth, Bluetooth LE, FTDI, CP210x and
// CH375: each forwards to the chip or link transport that found the device.
#include <memory>

#include "device/transports/bluetooth_device.h"
#include "device/transports/ch375.h"
#include "device/transports/cp210.h"
#include "device/transports/device.h"
#include "device/transports/ftdi_dll.h"
#include "device/transports/ftdi_device_io.h"

class CQZ_MivoDevice_GenericBluetooth : public CQZ_MivoDevice_GenericBase {
public:
    using CQZ_MivoDevice_GenericBase::CQZ_MivoDevice_GenericBase;

    // The serial link first, then the RFCOMM inquiry; the one that finds
    // the device is kept.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId, const char16_t* name) override;
    // Without an inner device, a serial link on the wrapper's port.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;
    void SetLog(CQZ_LogFile* file) override;

    bool SetOwnerAndFind(CQZ_MivoCutter* cutter, const char16_t* name);
    CQZ_BluetoothDevice* GetInner() const { return inner.get(); }

protected:
    virtual std::unique_ptr<CQZ_BluetoothDevice> MakeLinkDevice();
    virtual std::unique_ptr<CQZ_BluetoothDevice> MakeSocketDevice();

    std::unique_ptr<CQZ_BluetoothDevice> inner;
};

class CQZ_MivoDevice_GenericBluetoothLE : public CQZ_MivoDevice_GenericBase {
public:
    using CQZ_MivoDevice_GenericBase::CQZ_MivoDevice_GenericBase;

    // The discovery's device of the name, else the serial link search.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId, const char16_t* name) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    // In pieces of 20 bytes, each followed by a 20 ms pause; true.
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    bool SetOwnerAndFind(CQZ_MivoCutter* cutter, const char16_t* name);
    CQZ_BluetoothDevice* GetInner() const { return inner.get(); }

protected:
    virtual std::unique_ptr<CQZ_BluetoothDevice> MakeLinkDevice();

    std::unique_ptr<CQZ_BluetoothDevice> inner;
};

class CQZ_MivoDevice_GenericFtdi : public CQZ_MivoDevice_GenericBase {
public:
    using CQZ_MivoDevice_GenericBase::CQZ_MivoDevice_GenericBase;

    // The chip's COM port by ids, then by its description, then the chip
    // itself through libftdi1.
    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    // Opens the found device; the chip found through the library gets the
    // baud rate, 8N1, the flow modes of the wrapper's flags and 200 ms
    // time-outs.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    CQZ_FtdiBase* GetActive() const { return active; }
    bool IsLibraryDevice() const { return active && active == library.get(); }

protected:
    virtual std::unique_ptr<CQZ_FtdiDll> MakeLibraryDevice();

    std::unique_ptr<CQZ_FtdiDeviceIO> serialPort;
    std::unique_ptr<CQZ_FtdiDll> library;
    CQZ_FtdiBase* active = nullptr;
};

class CQZ_MivoDevice_GenericSiliconLabsCP210 : public CQZ_MivoDevice_GenericBase {
public:
    using CQZ_MivoDevice_GenericBase::CQZ_MivoDevice_GenericBase;

    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    // The chip's time-outs; false without an active chip.
    bool SetTimeouts(const PORT_SETTINGS& settings);
    const CQZ_SiliconLabsCP210& GetChip() const { return chip; }

private:
    CQZ_SiliconLabsCP210 chip;
    CQZ_SiliconLabsCP210* active = nullptr;
};

class CQZ_MivoDevice_GenericCh375 : public CQZ_MivoDevice_GenericBase {
public:
    using CQZ_MivoDevice_GenericBase::CQZ_MivoDevice_GenericBase;

    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    bool Open(const PORT_SETTINGS& settings) override;
    // True, with a chip or without.
    bool Close() override;
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    bool IsAttached() const { return chip != nullptr; }
    CQZ_UsbDeviceCh375* GetChip() const { return chip.get(); }
    void Sleep(std::uint32_t milliseconds);

private:
    std::unique_ptr<CQZ_UsbDeviceCh375> chip;
};
