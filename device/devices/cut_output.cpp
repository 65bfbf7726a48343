/*
 * Carries a cut's bytes to a file, to a connection that is itself a file, or to a live connection.
 * A target is chosen first, then raw bytes and text are handed over, and Close comes last because
 * file bytes may still be gathered in memory. The first error and a cancel are both remembered,
 * and from then on new bytes are refused. File bytes pass through Gather and WriteGathered, while
 * text for a live connection goes through FlushInChunks.
 */
#include "device/devices/cut_output.h"

#include <algorithm>
#include <limits>

CQZ_DeviceCutOutput::~CQZ_DeviceCutOutput() {
    if (file_) std::fclose(file_);
}

// Returns false in every case, so that callers can record the error and leave in one statement.
bool CQZ_DeviceCutOutput::Fail(std::int32_t code) {
    // The first failure is the one the user hears of.
    if (errorCode_ == DEVICE_ERROR_NONE) errorCode_ = code;
    return false;
}

bool CQZ_DeviceCutOutput::OpenFile(const std::string& path) {
    if (file_) std::fclose(file_);
    gathered_.clear();
    fileConnection_ = false;
    // Overwrites the pointer closed above, with null on failure, so the old stream is not closed a
    // second time.
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return Fail(DEVICE_ERROR_OUTPUT_FILE);
    // The blocks are written as they are: no second copy in the stream.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    return true;
}

// Does not close an open file, and ToFile still answers true while there is one.
void CQZ_DeviceCutOutput::UseConnection(const CHUNKED_FLUSH_PORT& port, std::uint32_t chunk,
                                        std::uint32_t pauseMs) {
    port_ = port;
    chunk_ = chunk;
    pauseMs_ = pauseMs;
    fileConnection_ = false;
}

void CQZ_DeviceCutOutput::UseFileConnection(const CHUNKED_FLUSH_PORT& port) {
    port_ = port;
    fileConnection_ = true;
}

bool CQZ_DeviceCutOutput::WriteGathered() {
    if (gathered_.empty()) return true;
    ++fileWrites_;
    if (file_) {
        const bool ok =
            std::fwrite(gathered_.data(), 1, gathered_.size(), file_) == gathered_.size();
        gathered_.clear();
        return ok || Fail(DEVICE_ERROR_OUTPUT_FILE);
    }
    if (!port_.write) return Fail(DEVICE_ERROR_NO_CONNECTION);
    std::size_t sent = 0;
    // The port takes a 32-bit length, so a larger block is split.
    while (sent < gathered_.size()) {
        const auto asked = static_cast<std::uint32_t>(std::min<std::size_t>(
            gathered_.size() - sent, std::numeric_limits<std::uint32_t>::max()));
        std::uint32_t written = 0;
        // Unlike in FlushInChunks, a partial write is not continued here: it ends the cut at once.
        if (!port_.write(gathered_.data() + sent, asked, written) || written != asked) {
            gathered_.clear();
            return Fail(DEVICE_ERROR_CONNECTION_LOST);
        }
        sent += asked;
    }
    gathered_.clear();
    return true;
}

bool CQZ_DeviceCutOutput::Gather(const void* bytes, std::size_t length) {
    if (gathered_.capacity() < kFileBlock) gathered_.reserve(kFileBlock);
    gathered_.append(static_cast<const char*>(bytes), length);
    // True may only mean that the bytes were gathered. The size is tested after appending, so a
    // block can exceed 64 KiB: 60000 bytes plus 10000 more go out as 70000.
    return gathered_.size() < kFileBlock || WriteGathered();
}

bool CQZ_DeviceCutOutput::WriteRaw(const void* bytes, std::size_t length) {
    if (errorCode_ != DEVICE_ERROR_NONE || cancelled_) return false;
    // Written at once: a file that takes no bytes at all fails the cut
    // before its text is built.
    if (ToFile()) return Gather(bytes, length) && WriteGathered();
    if (!port_.write) return Fail(DEVICE_ERROR_NO_CONNECTION);
    std::uint32_t written = 0;
    const auto asked = static_cast<std::uint32_t>(length);
    if (!port_.write(bytes, asked, written) || written != asked) {
        // Asked before the error is recorded, so that a write broken off by a cancel leaves no
        // error code.
        if (port_.cancelled && port_.cancelled()) {
            cancelled_ = true;
            return false;
        }
        return Fail(DEVICE_ERROR_CONNECTION_LOST);
    }
    return true;
}

bool CQZ_DeviceCutOutput::Flush(std::string& buffer, bool final) {
    // An empty buffer succeeds even after an earlier failure, so this result alone does not tell
    // that the cut went well.
    if (buffer.empty()) return true;
    if (errorCode_ != DEVICE_ERROR_NONE || cancelled_) return false;
    if (ToFile()) {
        const bool ok = Gather(buffer.data(), buffer.size());
        // Emptied even when the write failed. For a file, final makes no difference.
        buffer.clear();
        return ok;
    }
    if (!port_.write) return Fail(DEVICE_ERROR_NO_CONNECTION);
    switch (FlushInChunks(buffer, final, chunk_, pauseMs_, port_)) {
    case FLUSH_SENT:
    case FLUSH_KEPT: return true;
    case FLUSH_CANCELLED: cancelled_ = true; return false;
    case FLUSH_FAILED: break;
    }
    return Fail(DEVICE_ERROR_CONNECTION_LOST);
}

bool CQZ_DeviceCutOutput::Close() {
    // What was handed over before a cancel still reaches the file.
    if (errorCode_ == DEVICE_ERROR_NONE) WriteGathered();
    gathered_.clear();
    if (!file_) return errorCode_ == DEVICE_ERROR_NONE;
    const bool closed = std::fclose(file_) == 0;
    // Cleared before the result is looked at, so the destructor does not close the stream again.
    file_ = nullptr;
    if (!closed) return Fail(DEVICE_ERROR_OUTPUT_FILE);
    // A cancel is no error here: a cancelled cut can return true, and Cancelled() tells the
    // difference.
    return errorCode_ == DEVICE_ERROR_NONE;
}
