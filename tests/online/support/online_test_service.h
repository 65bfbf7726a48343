#pragma once
// The stand-in account service of the online tests (account_service.py): an
// HTTPS server on 127.0.0.1 whose certificate a certificate authority made
// for the test signs, or, for the refusal cases, a self-signed one. The test
// sets the replies per path and reads back the requests that arrived; the
// program's service settings point at the server while it lives.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <locale>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "online/account/online_protocol.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "support/wait_until.h"

namespace online_testing {

struct ServiceRequest {
    std::string path;
    std::string body;
};

// One route's reply, written as account_service.py reads it.
struct ServiceReply {
    int status = 200;
    std::string body;
    std::string bodyFile;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string length = "auto";  // "auto", "none" or a number
    std::string redirect;
    bool hold = false;
    // The body sent this many bytes a second (0: at once).
    int bytesPerSecond = 0;
    // A body of this many bytes made as it is sent, as fast as the
    // connection takes it (0: none); the bytes sent land in "flood_sent".
    std::uint64_t flood = 0;
};

inline ServiceReply Answer(int status, const std::string& body) {
    ServiceReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

inline std::string JsonText(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The value of "name" in one line of requests.jsonl (as json.dumps wrote it:
// latin-1 characters, escapes \" \\ \b \f \n \r \t \uXXXX).
inline std::string JsonField(const std::string& line, const std::string& name) {
    std::size_t at = line.find("\"" + name + "\": \"");
    if (at == std::string::npos) return {};
    at += name.size() + 5;
    std::string out;
    for (std::size_t i = at; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] != '\\') {
            out += line[i];
            continue;
        }
        const char e = line[++i];
        if (e == 'n') out += '\n';
        else if (e == 'r') out += '\r';
        else if (e == 't') out += '\t';
        else if (e == 'b') out += '\b';
        else if (e == 'f') out += '\f';
        else if (e == 'u') {
            out += static_cast<char>(std::stoi(line.substr(i + 1, 4), nullptr, 16));
            i += 4;
        } else out += e;
    }
    return out;
}

class OnlineTestService {
public:
    // With `trusted` the server's certificate is signed by the test's
    // authority, which the program's settings then trust; without it the
    // certificate is self-signed and nobody vouches for it.
    explicit OnlineTestService(bool trusted = true) {
        const auto run = [](const std::string& command) {
            return testing_support::runCommand(command + " 2>/dev/null").exitCode == 0;
        };
        const std::string d = testing_support::shellQuote(dir_.path().string());
        const std::string san = "-addext subjectAltName=IP:127.0.0.1";
        if (trusted) {
            ready_ = run("cd " + d + " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                         "-subj /CN=test-authority -keyout ca.key -out ca.pem") &&
                     run("cd " + d + " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=127.0.0.1 " +
                         san + " -keyout server.key -out server.csr") &&
                     run("cd " + d + " && printf 'subjectAltName=IP:127.0.0.1' > san.ext && "
                         "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key "
                         "-CAcreateserial -days 1 -extfile san.ext -out server.pem");
        } else {
            ready_ = run("cd " + d + " && openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                         "-subj /CN=127.0.0.1 " + san + " -keyout server.key -out server.pem");
        }
        if (!ready_) return;
        WriteRoutes();
        const std::string portFile = (dir_ / "port").string();
        pid_ = fork();
        if (pid_ == 0) {
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 1);
            const std::string script =
                (testing_support::dataFile("..") / "online" / "support" / "account_service.py").string();
            const std::string folder = dir_.path().string();
            const std::string cert = (dir_ / "server.pem").string();
            const std::string key = (dir_ / "server.key").string();
            execlp("python3", "python3", script.c_str(), folder.c_str(), cert.c_str(), key.c_str(),
                   portFile.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ready_ = pid_ > 0 && testing_support::WaitUntil(
                                 [&] { return std::filesystem::exists(portFile); },
                                 std::chrono::seconds(30), std::chrono::milliseconds(10));
        if (!ready_) return;
        std::ifstream(portFile) >> port_;
        ONLINE_SERVICE_SETTINGS& settings = OnlineServiceSettings();
        saved_ = settings;
        settings.origins[0] = Origin();
        settings.origins[1] = Origin() + "/second";
        settings.caFile = trusted ? (dir_ / "ca.pem").string() : std::string();
    }
    ~OnlineTestService() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            OnlineServiceSettings() = saved_;
        }
    }
    OnlineTestService(const OnlineTestService&) = delete;
    OnlineTestService& operator=(const OnlineTestService&) = delete;

    bool Ready() const { return ready_; }
    std::string Origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
    const std::filesystem::path& Folder() const { return dir_.path(); }

    // The latest reply given for a path wins (Python keeps a key's last value).
    void Reply(const std::string& path, const ServiceReply& reply) {
        routes_.emplace_back(path, reply);
        WriteRoutes();
    }
    void Release() { dir_.write("release", "go"); }

    std::vector<ServiceRequest> Requests() const {
        std::vector<ServiceRequest> list;
        std::ifstream log(dir_ / "requests.jsonl");
        for (std::string line; std::getline(log, line);)
            list.push_back({JsonField(line, "path"), JsonField(line, "body")});
        return list;
    }

private:
    void WriteRoutes() {
        std::ostringstream json;
        json.imbue(std::locale::classic());  // no digit grouping in the numbers
        json << "{";
        bool first = true;
        for (const auto& [path, r] : routes_) {
            json << (first ? "" : ",") << JsonText(path) << ": {\"status\": " << r.status;
            first = false;
            const bool binary =
                std::any_of(r.body.begin(), r.body.end(), [](char c) { return (c & 0x80) != 0; });
            if (!r.bodyFile.empty()) {
                json << ", \"body_file\": " << JsonText(r.bodyFile);
            } else if (binary) {
                // JSON carries text: a binary body goes in a file of its own.
                const std::string name = "body-" + std::to_string(++bodyFiles_);
                dir_.write(name, r.body);
                json << ", \"body_file\": " << JsonText((dir_ / name).string());
            } else {
                json << ", \"body\": " << JsonText(r.body);
            }
            json << ", \"headers\": [";
            for (std::size_t i = 0; i < r.headers.size(); ++i)
                json << (i ? "," : "") << "[" << JsonText(r.headers[i].first) << ", "
                     << JsonText(r.headers[i].second) << "]";
            json << "]";
            if (r.length == "auto" || r.length == "none") {
                json << ", \"length\": " << JsonText(r.length);
            } else {
                json << ", \"length\": " << r.length;
            }
            if (!r.redirect.empty()) json << ", \"redirect\": " << JsonText(r.redirect);
            if (r.hold) json << ", \"hold\": true";
            if (r.bytesPerSecond > 0) json << ", \"pace\": " << r.bytesPerSecond;
            if (r.flood > 0) json << ", \"flood\": " << r.flood;
            json << "}";
        }
        json << "}";
        dir_.write("routes.json.part", json.str());
        std::filesystem::rename(dir_ / "routes.json.part", dir_ / "routes.json");
    }

    testing_support::TempDir dir_;
    int bodyFiles_ = 0;
    bool ready_ = false;
    pid_t pid_ = -1;
    int port_ = 0;
    std::vector<std::pair<std::string, ServiceReply>> routes_;
    ONLINE_SERVICE_SETTINGS saved_;
};

}  // namespace online_testing
