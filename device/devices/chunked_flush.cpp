/*
 * Sends a text buffer through the port's write callback piece by piece and reports how the flush
 * ended. Progress is kept as an offset while the loop runs, and the sent part is removed from the
 * buffer once at the end.
 */
#include "device/devices/chunked_flush.h"

#include <algorithm>
#include <cstdio>

namespace {

bool Cancelled(const CHUNKED_FLUSH_PORT& port) {
    return port.cancelled && port.cancelled();
}

void LogShortWrite(const CHUNKED_FLUSH_PORT& port, std::uint32_t asked, std::uint32_t written) {
    if (!port.log) return;
    char text[64];
    std::snprintf(text, sizeof text, "Write Err: %u -> %u", asked, written);
    port.log(text);
}

}  // namespace

FLUSH_RESULT FlushInChunks(std::string& buffer, bool final, std::uint32_t chunk,
                           std::uint32_t pauseMs, const CHUNKED_FLUSH_PORT& port) {
    // A chunk of 0 would ask for no bytes in every round and never end the loop.
    chunk = std::max<std::uint32_t>(chunk, 1);
    std::size_t sent = 0;
    int shortWrites = 0;
    FLUSH_RESULT result = FLUSH_SENT;
    while (sent < buffer.size()) {
        const std::size_t remaining = buffer.size() - sent;
        // With a chunk of 64 and 150 bytes buffered, a flush that is not final sends 64 twice and
        // keeps 22.
        if (!final && remaining < chunk) {
            result = FLUSH_KEPT;
            break;
        }
        if (Cancelled(port)) {
            result = FLUSH_CANCELLED;
            break;
        }
        const auto asked = static_cast<std::uint32_t>(std::min<std::size_t>(remaining, chunk));
        std::uint32_t written = 0;
        const bool ok = port.write && port.write(buffer.data() + sent, asked, written);
        // Keeps sent within the buffer even if the callback reports more than was asked.
        written = std::min(written, asked);
        sent += written;
        if (!ok) {
            LogShortWrite(port, asked, written);
            // The line may have been cut because the user cancelled.
            result = Cancelled(port) ? FLUSH_CANCELLED : FLUSH_FAILED;
            break;
        }
        if (written < asked) {
            LogShortWrite(port, asked, written);
            // Counted over the whole flush, not in a row. Until the limit is reached, the next
            // round starts at the first byte not taken.
            if (++shortWrites >= kMaxShortWrites) {
                result = Cancelled(port) ? FLUSH_CANCELLED : FLUSH_FAILED;
                break;
            }
        }
        if (port.sleep && sent < buffer.size()) port.sleep(pauseMs);
    }
    // Runs for every result, so a later flush goes on with the first unsent byte.
    buffer.erase(0, sent);
    return result;
}
