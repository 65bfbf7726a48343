#pragma once
// The network transports that hand a whole job on: the local network one
// collects the cut in a cut session file and sends it to a service found on
// the local network; the AirPrint one collects the bytes in memory and sends
// them over TCP to a network cutter's service.
#include <cstdint>
#include <memory>
#include <vector>

#include "device/transports/network_transport.h"
#include "device/transports/tcp_socket.h"
#include "foundation/files/file_path.h"
#include "foundation/xml/xml_writer.h"


class CQZ_MivoDevice_GenericLocalNetwork : public CQZ_MivoNetworkTransport {
public:
    using CQZ_MivoNetworkTransport::CQZ_MivoNetworkTransport;
    ~CQZ_MivoDevice_GenericLocalNetwork() override;

    bool FindDevice(std::uint16_t, std::uint16_t, const char16_t*) override { return true; }
    // Opens the port's service and starts the session file.
    bool Open(const PORT_SETTINGS& settings) override;
    // Drops an unsent session and closes the connection.
    bool Close() override;
    // One "data" element holding exactly these bytes.
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    bool Read(void*, std::uint32_t, std::uint32_t& read) override {
        read = 0;
        return false;
    }
    // Ends the session and sends "cmd:cutjob;<size>;" and the file.
    bool SendSession() override;

    // The session file of the job in progress (empty before Open).
    const CQZ_FilePath& SessionPath() const { return sessionPath; }

protected:
    std::unique_ptr<CQZ_XmlWriter> writer;
    CQZ_FilePath sessionPath;
};

class CQZ_MivoDevice_GenericAirPrint : public CQZ_MivoDevice_GenericLocalNetwork {
public:
    using CQZ_MivoDevice_GenericLocalNetwork::CQZ_MivoDevice_GenericLocalNetwork;
    ~CQZ_MivoDevice_GenericAirPrint() override;

    // Resolves the port's service and connects to the first of its ports.
    bool Open(const PORT_SETTINGS& settings) override;
    bool Close() override;
    // Collects the bytes.
    bool Write(const void* bytes, std::uint32_t length, std::uint32_t& written) override;
    // The job goes out when the cut ends.
    bool SendSession() override { return SendJob(); }
    // Sends the collected bytes in pieces of at most 64; a failed send stops
    // the job and answers false.
    virtual bool SendJob();
    // Connects to the address, trying the network cutters' ports in order.
    bool ConnectToAddress(const char16_t* address, const std::vector<std::uint16_t>& ports);

    // Sends the job over this connection instead (a connection made elsewhere).
    void AdoptSocket(std::unique_ptr<CQZ_TCPSocket> socket) { socketObject = std::move(socket); }
    const std::vector<std::uint8_t>& JobBuffer() const { return jobBuffer; }

private:
    std::vector<std::uint8_t> jobBuffer;
    std::unique_ptr<CQZ_TCPSocket> socketObject;
};

// The ports a network cutter's service is tried on, in order.
extern const std::vector<std::uint16_t> kAirPrintPorts;
