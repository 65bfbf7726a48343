/*
 * Builds a folder tree and configuration for a private cupsd, forks it and drives it through
 * lpadmin and the CUPS client library, while a thread plays the network printer. A job goes over
 * the local socket to cupsd, through the PPD's filter if the queue has one, and over loopback TCP
 * into the list of received connections. CUPS_SERVER is shared by the whole process, so it is set
 * after the fork and unset by the server's destructor. cupsd and the listener run on their own, so
 * callers wait with bounded polling.
 */
#include "private_print_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "support/run_command.h"
#include "support/wait_until.h"

namespace printing_test {

using namespace std::chrono_literals;

namespace {

// A label printer: PDF and raw data pass to the device as they are.
constexpr const char* kLabelPpd =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"LABEL.PPD\"\n"
    "*Manufacturer: \"Tessaly\"\n"
    "*Product: \"(Label)\"\n"
    "*ModelName: \"Tessaly Label\"\n"
    "*ShortNickName: \"Tessaly Label\"\n"
    "*NickName: \"Tessaly Label\"\n"
    "*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n"
    "*ColorDevice: False\n"
    "*DefaultColorSpace: Gray\n"
    "*FileSystem: False\n"
    "*Throughput: \"1\"\n"
    "*LandscapeOrientation: Plus90\n"
    "*TTRasterizer: Type42\n"
    "*cupsFilter: \"application/pdf 0 FILTER\"\n"
    "*OpenUI *PageSize: PickOne\n"
    "*DefaultPageSize: w144h288\n"
    "*PageSize w144h288/2 x 4 in: \"\"\n"
    "*CloseUI: *PageSize\n"
    "*DefaultImageableArea: w144h288\n"
    "*ImageableArea w144h288: \"0 0 144 288\"\n"
    "*DefaultPaperDimension: w144h288\n"
    "*PaperDimension w144h288: \"144 288\"\n";

}  // namespace

// CUPS gives a filter the job's file as sixth argument or else feeds it standard input, and the
// script takes either. The modes let a different user enter the folder, read the PPD and run the
// script.
std::string WriteLabelPpd(const testing_support::TempDir& folder) {
    // The pass-through filter: the job's file (or standard input) as it is.
    const std::string filter =
        folder.write("pass", "#!/bin/sh\nexec cat \"${6:-/dev/stdin}\"\n").string();
    ::chmod(filter.c_str(), 0755);
    std::string text = kLabelPpd;
    // The search is case-sensitive, so it passes over "cupsFilter" and hits the placeholder; 6 is
    // its length.
    text.replace(text.find("FILTER"), 6, filter);
    const std::string ppd = folder.write("label.ppd", text).string();
    ::chmod(folder.path().c_str(), 0755);
    ::chmod(ppd.c_str(), 0644);
    return ppd;
}

// Binding to port 0 lets the kernel choose a free port, which getsockname then reads back. The
// thread starts last, when the listener it polls is ready.
LoopbackPrinter::LoopbackPrinter() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // A failure leaves the port at 0, which is how a caller can tell, and no thread runs.
        return;
    }
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
}

// The listener is closed only after the join, because Serve still polls and accepts on it. Serve
// sees the flag once its current poll or connection has ended.
LoopbackPrinter::~LoopbackPrinter() {
    stop = true;
    if (thread.joinable()) thread.join();
    if (listener >= 0) ::close(listener);
}

// Connections are read one at a time to their end, so the list follows the order of acceptance;
// others wait in the backlog.
void LoopbackPrinter::Serve() {
    while (!stop) {
        pollfd wait{listener, POLLIN, 0};
        // A timeout and an error both lead back to the check of the stop flag, at least every 50
        // ms while idle.
        if (::poll(&wait, 1, 50) <= 0) continue;
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        std::string bytes;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(connection, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(connection);
        // The lock is taken only for the append, so Received() need not wait while a connection is
        // still sending.
        std::lock_guard<std::mutex> guard(lock);
        received.push_back(std::move(bytes));
    }
}

std::vector<std::string> LoopbackPrinter::Received() {
    std::lock_guard<std::mutex> guard(lock);
    return received;
}

namespace {

// The temporary stream is closed at the end of the statement, so the file is complete before cupsd
// is forked.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

}  // namespace

PrivatePrintServer::PrivatePrintServer() {
    const auto root = dir.path();
    // The backends and filters run as lp: they must reach the folders.
    ::chmod(root.c_str(), 0755);
    for (const char* sub : {"etc", "etc/ppd", "spool", "spool/tmp", "cache", "state", "log"}) {
        std::filesystem::create_directories(root / sub);
        ::chmod((root / sub).c_str(), sub == std::string("spool/tmp") ? 01777 : 0755);
    }
    socketPath = (root / "cups.sock").string();
    // Keeping the job history lets Jobs() find finished jobs, and the private values set to none
    // leave their titles readable. The policy lets lpadmin work without a password.
    WriteText(root / "etc/cupsd.conf",
              "Listen " + socketPath +
                  "\n"
                  "LogLevel warn\n"
                  "Browsing No\n"
                  "DefaultAuthType None\n"
                  "PreserveJobHistory Yes\n"
                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                  "<Policy default>\nJobPrivateAccess all\nJobPrivateValues none\n"
                  "SubscriptionPrivateAccess all\nSubscriptionPrivateValues none\n"
                  "<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
    WriteText(root / "etc/cups-files.conf",
              "ServerRoot " + (root / "etc").string() + "\nRequestRoot " +
                  (root / "spool").string() + "\nTempDir " + (root / "spool/tmp").string() +
                  "\nCacheDir " + (root / "cache").string() + "\nStateDir " +
                  (root / "state").string() + "\nErrorLog " + (root / "log/error_log").string() +
                  "\nAccessLog " + (root / "log/access_log").string() + "\nPageLog " +
                  (root / "log/page_log").string() +
                  "\nPrintcap " + (root / "state/printcap").string() +
                  "\nFileDevice Yes\nSandboxing Relaxed\nSystemGroup root\n");
    // Both strings are made before the fork, so the child has nothing to do but exec. The -f
    // option keeps cupsd in the foreground, so pid stays the process to signal and reap.
    const std::string conf = (root / "etc/cupsd.conf").string();
    const std::string files = (root / "etc/cups-files.conf").string();
    pid = ::fork();
    if (pid == 0) {
        ::execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) return;
    ::setenv("CUPS_SERVER", socketPath.c_str(), 1);
    cupsSetServer(socketPath.c_str());
    // A successful connection shows that cupsd is listening; if it exited or takes over 20 s,
    // started stays false.
    started = testing_support::WaitUntil(
        [&] {
            http_t* http = httpConnect2(socketPath.c_str(), 0, nullptr, AF_UNSPEC,
                                        HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
            if (!http) return false;
            httpClose(http);
            return true;
        },
        20s, 20ms);
}

// The check of pid matters because kill with -1 would signal every process it may reach. SIGKILL
// follows only after 20 s, and both ways reap the child before the folder member is destroyed.
PrivatePrintServer::~PrivatePrintServer() {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        if (!testing_support::WaitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; },
                                        20s, 10ms)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
    }
    ::unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

// The arguments enter the shell command as they are, so the caller must quote its values, as
// AddQueue does.
bool PrivatePrintServer::Admin(const std::string& arguments) {
    const auto result = testing_support::runCommand("lpadmin -h " +
                                                    testing_support::shellQuote(socketPath) + " " +
                                                    arguments + " 2>&1");
    return result.exitCode == 0;
}

bool PrivatePrintServer::AddQueue(const std::string& name, const std::string& device,
                                  const std::string& ppd) {
    // The place of -E matters: after -p it enables the queue and accepts jobs, before it would ask
    // for encryption.
    std::string arguments = "-p " + testing_support::shellQuote(name) + " -E -v " +
                            testing_support::shellQuote(device);
    if (!ppd.empty()) arguments += " -P " + testing_support::shellQuote(ppd);
    return Admin(arguments);
}

std::vector<SpooledJob> PrivatePrintServer::Jobs(const std::string& queue, int which) {
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users. On an error the count is negative, the loop does not
    // run and the result is an empty list.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, which);
    std::vector<SpooledJob> list;
    for (int i = 0; i < count; ++i) {
        list.push_back({jobs[i].id, jobs[i].title ? jobs[i].title : "", jobs[i].state,
                        jobs[i].format ? jobs[i].format : ""});
    }
    cupsFreeJobs(count, jobs);
    std::sort(list.begin(), list.end(),
              [](const SpooledJob& a, const SpooledJob& b) { return a.id < b.id; });
    return list;
}

// CUPS counts cancelled and aborted jobs among the completed ones, so this shows that jobs ended,
// not that they printed.
bool PrivatePrintServer::WaitForCompleted(const std::string& queue, std::size_t count) {
    return testing_support::WaitUntil(
        [&] { return Jobs(queue, CUPS_WHICHJOBS_COMPLETED).size() >= count; }, 60s, 50ms);
}

}  // namespace printing_test
