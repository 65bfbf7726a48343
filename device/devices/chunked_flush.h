#pragma once
// How a device's text buffer leaves through the connection: in chunks with a
// pause between them, checking cancel before each, and failing the cut when
// the connection stops taking bytes.
#include <cstdint>
#include <functional>
#include <string>

// Error codes of a device's last operation.
enum : std::int32_t {
    DEVICE_ERROR_NONE = 0,
    DEVICE_ERROR_NO_JOB = 1,            // no document, job, connection or received command
    DEVICE_ERROR_NO_CONNECTION = 19,    // preparing or opening the connection failed
    DEVICE_ERROR_REGMARKS = 28,         // the registration-mark step failed
    DEVICE_ERROR_NOT_READY = 30,        // the cutter is not ready after opening
    DEVICE_ERROR_CONNECTION_LOST = 31,  // the connection stopped taking the cut's bytes
    DEVICE_ERROR_OUTPUT_FILE = 32,      // the output file could not be opened or written
};

struct CHUNKED_FLUSH_PORT {
    // The connection's write: false on failure; written tells how much left.
    std::function<bool(const void* bytes, std::uint32_t length, std::uint32_t& written)> write;
    std::function<bool()> cancelled;              // may be empty
    std::function<void(std::uint32_t)> sleep;     // milliseconds; may be empty
    std::function<void(const std::string&)> log;  // may be empty
};

enum FLUSH_RESULT {
    FLUSH_SENT,       // everything asked for went out
    FLUSH_KEPT,       // not final: less than a chunk stays buffered
    FLUSH_CANCELLED,  // cancel came first; the rest stays buffered
    FLUSH_FAILED,     // the connection failed or stopped taking bytes
};

// A connection that takes only part of a chunk this many times in one flush
// is taken as lost.
constexpr int kMaxShortWrites = 12;

// Writes whole chunks; when final, the rest too. Written bytes leave the
// front of buffer, whatever the result.
FLUSH_RESULT FlushInChunks(std::string& buffer, bool final, std::uint32_t chunk,
                           std::uint32_t pauseMs, const CHUNKED_FLUSH_PORT& port);
