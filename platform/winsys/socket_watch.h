#pragma once
// Socket events as window messages: a watched socket's readiness is posted to
// a window as `message` with the socket in wParam and, in lParam, the event in
// the low word and the error in the high word. One event of a socket is
// posted at a time: the socket is watched again once its message has been
// handled and the handler calls RearmSocketWatch (the window's thread need
// not poll anything itself, so this works under every display).
#include <cstdint>

#include "platform/winsys/gdi/win_types.h"

namespace platform {

enum : std::uint32_t {
    FD_READ = 0x01,
    FD_WRITE = 0x02,
    FD_ACCEPT = 0x08,
    FD_CLOSE = 0x20,
};

// Watches `socket` for `events`; no events ends the watch. False for a bad
// socket or window.
bool WatchSocket(int socket, HWND window, UINT message, std::uint32_t events);
// Watches the socket again after its last message was handled.
void RearmSocketWatch(int socket);
// The event and error words of a socket message's lParam.
inline std::uint32_t SocketEventOf(LPARAM lParam) {
    return static_cast<std::uint32_t>(lParam) & 0xFFFF;
}
inline std::uint32_t SocketErrorOf(LPARAM lParam) {
    return (static_cast<std::uint32_t>(lParam) >> 16) & 0xFFFF;
}
inline LPARAM MakeSocketLParam(std::uint32_t event, std::uint32_t error) {
    return static_cast<LPARAM>((event & 0xFFFF) | ((error & 0xFFFF) << 16));
}

}  // namespace platform
