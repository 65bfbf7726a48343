/*
 * Runs a small server on a background thread that takes a connection, reads one request, records
 * it, sends the responder's reply and closes. The record is stored and announced before the
 * responder runs, so a test can hold the reply back and still see that the request has come in.
 * The mutex guards the record and the counter, which the test's threads read. The thread looks at
 * the stop flag between short polls, so the destructor can end it as long as the responder
 * returns.
 */
#pragma once
// A one-connection-at-a-time HTTP server on 127.0.0.1 for the client's tests:
// it reads each request (headers and a Content-Length body) and answers with
// what the test's responder makes of it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct LoopbackRequest {
    std::string head;  // request line and headers
    std::string body;
};

class LoopbackHttpServer {
public:
    using Responder = std::function<std::string(const LoopbackRequest&)>;

    explicit LoopbackHttpServer(Responder responder) : responder_(std::move(responder)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still 0 here, so the system picks a free one, and getsockname reads it back
        // below.
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 4);
        socklen_t size = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // Started last, in the body, when the socket is listening and every member has been built,
        // including those declared after thread_.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        // Joined before the listener is closed, since Serve still polls it.
        thread_.join();
        close(listener_);
    }
    int Port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Hands out a copy made under the lock, so a later request can't change it in the caller's
    // hands.
    LoopbackRequest LastRequest() {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_;
    }
    // Waits (bounded) until a request has arrived.
    bool WaitForRequest(int seconds) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The counter never goes down, so once a request has arrived this returns at once.
        return arrived_.wait_for(lock, std::chrono::seconds(seconds), [this] { return requests_ > 0; });
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd watch{listener_, POLLIN, 0};
            // The 50 ms limit bounds how long a stop request goes unnoticed.
            if (poll(&watch, 1, 50) <= 0) continue;
            int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            LoopbackRequest request;
            if (ReadRequest(client, request)) {
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    last_ = request;
                    ++requests_;
                }
                arrived_.notify_all();
                const std::string reply = responder_(request);
                std::size_t sent = 0;
                while (sent < reply.size()) {
                    // send may take part of the reply, hence the loop. MSG_NOSIGNAL turns a client
                    // that has hung up into an error instead of a SIGPIPE that would end the test
                    // process.
                    ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    sent += static_cast<std::size_t>(n);
                }
            }
            close(client);
        }
    }
    bool ReadRequest(int client, LoopbackRequest& request) {
        std::string data;
        char block[4096];
        std::size_t headEnd = std::string::npos;
        std::size_t bodyLength = 0;
        // With 50 ms for each idle round, a silent client is dropped after about 100 seconds.
        for (int rounds = 0; rounds < 2000 && !stop_; ++rounds) {
            pollfd watch{client, POLLIN, 0};
            if (poll(&watch, 1, 50) <= 0) continue;
            ssize_t n = recv(client, block, sizeof block, 0);
            if (n <= 0) return false;
            data.append(block, static_cast<std::size_t>(n));
            if (headEnd == std::string::npos) {
                // Searches all data so far, so a blank line split over two reads is found.
                headEnd = data.find("\r\n\r\n");
                if (headEnd == std::string::npos) continue;
                std::size_t at = data.find("Content-Length:");
                // A match beyond headEnd is body text and doesn't count.
                if (at != std::string::npos && at < headEnd)
                    bodyLength = std::stoul(data.substr(at + 15));
            }
            // The 4 is the blank line's CRLFCRLF. Without a length header bodyLength stays 0, so a
            // GET is complete here.
            if (data.size() >= headEnd + 4 + bodyLength) {
                request.head = data.substr(0, headEnd + 4);
                request.body = data.substr(headEnd + 4, bodyLength);
                return true;
            }
        }
        return false;
    }

    Responder responder_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    LoopbackRequest last_;
    int requests_ = 0;
};
