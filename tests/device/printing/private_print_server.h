#pragma once
// A print server of the test's own: cupsd started on a configuration and a
// local socket in a temporary folder (never the machine's server), with
// CUPS_SERVER pointing at it while it runs, and a loopback TCP listener that
// plays a printer reached by socket:// and keeps each connection's bytes.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <cups/cups.h>

#include "support/temp_dir.h"

namespace printing_test {

class LoopbackPrinter {
public:
    LoopbackPrinter();
    ~LoopbackPrinter();
    int Port() const { return port; }
    // The queue's device: CUPS's socket backend without its SNMP query for
    // supplies, which waits about four seconds per job for an agent that
    // the loopback address does not have.
    std::string Uri() const {
        return "socket://127.0.0.1:" + std::to_string(port) + "/?snmp=false";
    }
    // The bytes of every closed connection, in order.
    std::vector<std::string> Received();

private:
    void Serve();
    int listener = -1;
    int port = 0;
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::vector<std::string> received;
    std::thread thread;
};

// Writes into the folder a PPD of the label printer ("Tessaly Label", 2 x 4
// inch paper) whose filter passes PDF and raw data on as they are; its path.
std::string WriteLabelPpd(const testing_support::TempDir& folder);

struct SpooledJob {
    int id = 0;
    std::string title;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    std::string format;
};

class PrivatePrintServer {
public:
    PrivatePrintServer();
    ~PrivatePrintServer();
    bool Started() const { return started; }
    const std::string& SocketPath() const { return socketPath; }
    const std::filesystem::path& Folder() const { return dir.path(); }

    // lpadmin against this server; true when it succeeded.
    bool Admin(const std::string& arguments);
    // Adds the enabled queue `name` printing to `device` (a URI), with the
    // printer driver `ppd` when one is given; true when it succeeded.
    bool AddQueue(const std::string& name, const std::string& device,
                  const std::string& ppd = {});
    // The jobs of a queue (completed or not yet), oldest first.
    std::vector<SpooledJob> Jobs(const std::string& queue, int which);
    // Waits (bounded) until the queue has `count` completed jobs.
    bool WaitForCompleted(const std::string& queue, std::size_t count);

private:
    testing_support::TempDir dir;
    std::string socketPath;
    pid_t pid = -1;
    bool started = false;
};

}  // namespace printing_test
