#pragma once
// CQZ_MivoDevice_GenericTcp: a raw TCP connection to a cutter on the network
// (the TCP/IP kind, and the outside print server kind). The port's path is
// the IPv4 address; the TCP port comes from the port record: the print
// server's number, or for TCP/IP a ":port" after the address, else the line
// settings' TCP port.
#include <memory>

#include "device/transports/device.h"
#include "device/transports/tcp_socket.h"

class CQZ_MivoDevice_GenericTcp : public CQZ_MivoDevice_GenericBase {
public:
    using CQZ_MivoDevice_GenericBase::CQZ_MivoDevice_GenericBase;
    ~CQZ_MivoDevice_GenericTcp() override;

    bool FindDevice(std::uint16_t vendorId, std::uint16_t productId,
                    const char16_t* serial) override;
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    // One send; a short send is reported by the count.
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void* buffer, std::uint32_t length, std::uint32_t& read) override;

    // A new socket object for the host text and port. True.
    virtual bool SetAddress(const char16_t* host, std::uint16_t port);
    // Keeps the owner; there is nothing to find: false.
    virtual bool SetOwnerAndFind(CQZ_MivoCutter* newOwner, const char16_t* name);

    CQZ_TCPSocket* GetSocket() const { return socketObject.get(); }

private:
    std::unique_ptr<CQZ_TCPSocket> socketObject;
};

// The address and TCP port a port record names for the settings; false when
// either is missing or the port is outside 1 to 65535.
bool ResolveTcpTarget(const DEVICE_PORT& port, const PORT_SETTINGS& settings,
                      std::u16string& host, std::uint16_t& tcpPort);
