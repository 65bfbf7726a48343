// The local network and AirPrint transports.
#include "device/transports/local_network_transport.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <string>

#include "cutter/models/cutter.h"
#include "device/localnet/local_network_server.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"
#include "foundation/xml/xml_writer.h"

const std::vector<std::uint16_t> kAirPrintPorts = {9100, 9101, 9202};

namespace {

// The largest session that is sent (the tablet side refuses larger frames).
constexpr std::uint64_t kMaxSessionBytes = 16u * 1024u * 1024u;

// A name of its own for each session file, so two jobs (or two running
// programs) never share one.
bool MakeSessionPath(CQZ_FilePath& path) {
    // The process id separates running programs and the counter separates jobs within one, so the
    // first two names in process 4321 are cutsession-4321-0.xml and cutsession-4321-1.xml. The
    // counter is atomic so that threads cannot draw the same number.
    static std::atomic<unsigned> counter{0};
    const std::string name = "cutsession-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)) + ".xml";
    // Widening character by character is enough because the name holds only ASCII.
    const std::u16string wide(name.begin(), name.end());
    return MakeTempFilePath(path, wide.c_str(), !ProgramTempFolderName().empty());
}

// Clearing the path after the removal turns a repeated call into a no-op, which lets both Open and
// Close call this freely.
void RemoveSessionFile(CQZ_FilePath& path) {
    if (path.GetPath().empty()) return;
    std::remove(path.GetPathUtf8().c_str());
    path = CQZ_FilePath();
}

// Prepares the service of the port on the browser in `cell`; null when any
// step fails.
CQZ_LocalNetworkService* PrepareService(LOCAL_NETWORK_SERVER_CELL cell, const DEVICE_PORT& port,
                                        const PORT_SETTINGS& settings,
                                        CQZ_LocalNetworkServer*& server) {
    // `server` is filled in before the later steps can fail, so callers check the returned service
    // before they use it.
    server = GetLocalNetworkServer(cell);
    if (!server) return nullptr;
    // The server object is fetched by cell and not owned by the transport, so a connection left
    // from an earlier job is closed before the next one starts.
    if (server->connection) server->CloseConnection(server->connection);
    CQZ_LocalNetworkService* service = FindNetworkService(server->services, port.path.c_str());
    if (!service) return nullptr;
    service->connection = settings.localNetworkPassword.c_str();
    return service;
}

}  // namespace

CQZ_MivoDevice_GenericLocalNetwork::~CQZ_MivoDevice_GenericLocalNetwork() {
    // The class name is spelled out because virtual dispatch no longer reaches a derived class
    // while this destructor runs.
    CQZ_MivoDevice_GenericLocalNetwork::Close();
}

bool CQZ_MivoDevice_GenericLocalNetwork::Open(const PORT_SETTINGS& given) {
    // Copied first, because PrepareService below reads the member and not the argument.
    CopyPortSettings(settings, given);
    CQZ_LocalNetworkServer* server = nullptr;
    CQZ_LocalNetworkService* service =
        PrepareService(LOCAL_NETWORK_BROWSER, port, settings, server);
    // The service is opened before the session file is made, so an unreachable service leaves no
    // new file behind.
    if (!service || !server->OpenService(service)) return false;
    // On a second Open the old writer has to go before its file is removed; the new session then
    // gets a name of its own.
    writer.reset();
    RemoveSessionFile(sessionPath);
    if (!MakeSessionPath(sessionPath)) return false;
    writer = std::make_unique<CQZ_XmlWriter>();
    XML_WRITE_OPTIONS options;
    options.relativePaths = 0;
    options.declaration = 0;
    if (!writer->Open(sessionPath, &options, true)) {
        // Without a writer, Write refuses data. The path stays set, so the next Open or Close
        // removes whatever was created.
        writer.reset();
        return false;
    }
    *writer << "<mivo_cut_session>\n";
    // The cutter's description goes inside the root element, ahead of the data elements that Write
    // appends.
    if (owner) owner->WriteCutterXml(*writer);
    return true;
}

bool CQZ_MivoDevice_GenericLocalNetwork::Write(const void* bytes, std::uint32_t length,
                                               std::uint32_t& written) {
    written = 0;
    // The writer exists only from a successful Open until SendSession or Close, so data outside
    // that span is refused.
    if (!writer) return false;
    *writer << "<data c=\"";
    writer->WriteBase64(bytes, length);
    *writer << "\" />\n";
    // Counts the caller's bytes, not the encoded text: 3 bytes become 4 base64 characters, yet 3
    // is reported.
    written = length;
    return true;
}

// Finishes the XML, reads the whole file back and sends a header followed by the content. The file
// stays on disk until Close or the next Open, so a second call finds no writer and sends the same
// file again.
bool CQZ_MivoDevice_GenericLocalNetwork::SendSession() {
    if (writer) {
        *writer << "</mivo_cut_session>";
        // The file has to be closed before it is read back below, otherwise its tail could still
        // sit in a buffer.
        const bool closed = writer->Close();
        writer.reset();
        if (!closed) return false;
    }
    CQZ_LocalNetworkServer* server = GetLocalNetworkServer(LOCAL_NETWORK_BROWSER);
    if (!server) return false;
    std::ifstream file(sessionPath.GetPathUtf8(), std::ios::binary);
    if (!file) return false;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // tellg answers -1 on failure, which the first test catches together with an empty file. A
    // file of exactly 16777216 bytes still passes.
    if (size <= 0 || static_cast<std::uint64_t>(size) > kMaxSessionBytes) return false;
    std::string session(static_cast<std::size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(session.data(), size)) return false;
    file.close();
    // The header announces the byte count of what follows: a session of 2048 bytes is preceded by
    // "cmd:cutjob;2048;".
    const std::string header = "cmd:cutjob;" + std::to_string(size) + ";";
    if (server->Send(header.data(), header.size()) <= 0) return false;
    return server->Send(session.data(), session.size()) != 0;
}

bool CQZ_MivoDevice_GenericLocalNetwork::Close() {
    // A session that was not sent ends without its closing session tag.
    if (writer) {
        writer->Close();
        writer.reset();
    }
    RemoveSessionFile(sessionPath);
    CQZ_LocalNetworkServer* server = GetLocalNetworkServer(LOCAL_NETWORK_BROWSER);
    // By this point the writer and the file are already gone; false only says that there was no
    // browser to close a connection on.
    if (!server) return false;
    if (server->connection) server->CloseConnection(server->connection);
    return true;
}

CQZ_MivoDevice_GenericAirPrint::~CQZ_MivoDevice_GenericAirPrint() {
    CQZ_MivoDevice_GenericAirPrint::Close();
}

bool CQZ_MivoDevice_GenericAirPrint::ConnectToAddress(const char16_t* address,
                                                      const std::vector<std::uint16_t>& ports) {
    // One socket object serves all the attempts, since Connect closes its earlier descriptor. Each
    // attempt can wait for the default 10 seconds, so three silent ports take up to 30. If none
    // answers, the object is dropped and SendJob no longer sees a socket.
    socketObject = std::make_unique<CQZ_TCPSocket>();
    socketObject->SetAddress(address);
    for (std::uint16_t tcpPort : ports) {
        socketObject->port = tcpPort;
        if (socketObject->Connect()) return true;
    }
    socketObject.reset();
    return false;
}

bool CQZ_MivoDevice_GenericAirPrint::Open(const PORT_SETTINGS& given) {
    CopyPortSettings(settings, given);
    // Bytes left from an earlier job would otherwise go out ahead of the new one.
    jobBuffer.clear();
    CQZ_LocalNetworkServer* server = nullptr;
    CQZ_LocalNetworkService* service =
        PrepareService(LOCAL_NETWORK_AIRPRINT_BROWSER, port, settings, server);
    if (!service) return false;
    std::u16string address;
    // The address has to come back as dotted IPv4 text, because the socket does no name lookup.
    if (!server->ConnectService(service, &address)) return false;
    return ConnectToAddress(address.c_str(), kAirPrintPorts);
}

bool CQZ_MivoDevice_GenericAirPrint::Write(const void* bytes, std::uint32_t length,
                                           std::uint32_t& written) {
    const auto* from = static_cast<const std::uint8_t*>(bytes);
    if (length) jobBuffer.insert(jobBuffer.end(), from, from + length);
    written = length;
    return true;
}

// Uses the socket when there is one, else the server's own connection. An empty job counts as sent
// on the socket path but fails on the server path. The buffer is not emptied here; Open and Close
// do that.
bool CQZ_MivoDevice_GenericAirPrint::SendJob() {
    if (socketObject) {
        constexpr std::size_t kPiece = 64;
        std::size_t at = 0;
        while (at < jobBuffer.size()) {
            const std::size_t piece = std::min(kPiece, jobBuffer.size() - at);
            const long sent = socketObject->SendOnce(jobBuffer.data() + at, piece);
            // A failed or empty send ends the job: the cutter got only part.
            if (sent <= 0) {
                if (log) log->Printf("Write TCP Failed: %zu, %ld", piece, sent);
                return false;
            }
            // Advances by what was really taken: 150 bytes go as 64, 64 and 22, but if the first
            // send takes only 40, the next piece starts at byte 40.
            at += static_cast<std::size_t>(sent);
        }
        return true;
    }
    CQZ_LocalNetworkServer* server = GetLocalNetworkServer(LOCAL_NETWORK_AIRPRINT_BROWSER);
    if (!server || jobBuffer.empty()) return false;
    return server->Send(jobBuffer.data(), jobBuffer.size()) > 0;
}

bool CQZ_MivoDevice_GenericAirPrint::Close() {
    if (socketObject) socketObject->Close();
    jobBuffer.clear();
    CQZ_LocalNetworkServer* server = GetLocalNetworkServer(LOCAL_NETWORK_AIRPRINT_BROWSER);
    if (!server) return false;
    if (server->connection) server->CloseConnection(server->connection);
    return true;
}
