#pragma once
// Messages that other programs of the same user send to the main window
// (WM_COPYDATA between processes): a Unix socket in the user's private
// runtime folder. Each connection carries one message: the identifier and
// the data's byte count as 32-bit little-endian words, then the data. The
// listener takes connections only from processes of its own user and hands
// each message to its window as WM_COPYDATA, sent on the window's thread.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/winsys/gdi/win_types.h"

namespace platform {

// The largest data one message may carry; longer messages are dropped.
inline constexpr std::uint32_t kCopyDataMaxBytes = 64 * 1024;

// "zevadezode-hand-over" in the private temporary folder; empty when there
// is no private folder.
std::string CopyDataSocketPath();

class CopyDataListener {
public:
    CopyDataListener() = default;
    ~CopyDataListener() { Stop(); }
    CopyDataListener(const CopyDataListener&) = delete;
    CopyDataListener& operator=(const CopyDataListener&) = delete;

    // Listens on the path and posts `message` to the window when a sender
    // connects; the window passes that message on to OnSocketMessage. False
    // when another listener answers on the path or the socket cannot be
    // made; a socket file nobody answers on is replaced.
    bool Start(const std::string& path, HWND window, UINT message);
    // Removes the socket file (when it is still this listener's).
    void Stop();
    bool IsListening() const { return socket_ >= 0; }
    // Reads the waiting sender's message and sends it to the window as
    // WM_COPYDATA; true when the message was this listener's.
    bool OnSocketMessage(WPARAM wParam, LPARAM lParam);

private:
    int socket_ = -1;
    HWND window_ = nullptr;
    std::string path_;
};

// Sends one message to the listener on the path; false when nobody listens
// there or the data is too long.
bool SendCopyData(const std::string& path, std::uint32_t identifier, const void* data,
                  std::size_t size);

}  // namespace platform
