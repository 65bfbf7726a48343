#pragma once
// CQZ_Device: the base of every transport that carries bytes to a cutter.
// A transport finds its device on the system (or is handed a port), opens it
// with the line settings, writes and reads bytes and closes it again; it
// keeps one port record, the line settings it was opened with and the log it
// writes to (none: no log lines).
#include <cstdint>
#include <functional>
#include <string>

#include "cutter/ports/device_port.h"

class CQZ_LogFile;
class CQZ_MivoCutter;

class CQZ_Device {
public:
    CQZ_Device();
    virtual ~CQZ_Device();
    CQZ_Device(const CQZ_Device&) = delete;
    CQZ_Device& operator=(const CQZ_Device&) = delete;

    // Searches the system and fills the port; true when found.
    virtual bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                            const char16_t* serial) = 0;
    virtual bool Open(const PORT_SETTINGS& settings) = 0;
    // Copies the record; true.
    virtual bool SetPortSettings(const PORT_SETTINGS& settings);
    // Closes the port; the object stays usable.
    virtual bool Close() = 0;
    virtual bool Reset();
    // A short write is reported by the count, not by the answer.
    virtual bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) = 0;
    virtual bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) = 0;
    virtual void SetLog(CQZ_LogFile* log);
    // With a port: its kind, number, path and name. With null: number,
    // texts and Bluetooth address cleared, the kind kept.
    virtual void SetDevicePort(const DEVICE_PORT* port);
    // No transport has controls of its own: false.
    virtual bool Control(std::uint32_t code, void* data, std::uint32_t size);
    // Not empty and every character a decimal digit (or ':' when allowed).
    virtual bool IsDigitsW(const char16_t* text, bool allowColon) const;
    virtual bool IsDigitsA(const char* text, bool allowColon) const;
    // A copy with A-Z lowered and every other character as it was.
    virtual std::u16string ToLowerCopy(const char16_t* text) const;

    // Asked between the bounded waits of a write; true ends the write.
    void SetCancelQuery(std::function<bool()> query) { cancelQuery = std::move(query); }

    const DEVICE_PORT& GetDevicePort() const { return port; }
    const PORT_SETTINGS& GetPortSettings() const { return settings; }
    CQZ_LogFile* GetLog() const { return log; }

protected:
    DEVICE_PORT port;
    CQZ_LogFile* log = nullptr;
    PORT_SETTINGS settings;
    std::function<bool()> cancelQuery;
};

// The base of the program's own transports: the cutter they were made for.
class CQZ_MivoDevice_GenericBase : public CQZ_Device {
public:
    explicit CQZ_MivoDevice_GenericBase(CQZ_MivoCutter* owner) : owner(owner) {}

    CQZ_MivoCutter* GetOwner() const { return owner; }

protected:
    CQZ_MivoCutter* owner;  // not owned
};
