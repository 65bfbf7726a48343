#include "device/devices/cut_output.h"

CQZ_DeviceCutOutput::~CQZ_DeviceCutOutput() {
    if (file_) std::fclose(file_);
}

bool CQZ_DeviceCutOutput::Fail(std::int32_t code) {
    // The first failure is the one the user hears of.
    if (errorCode_ == DEVICE_ERROR_NONE) errorCode_ = code;
    return false;
}

bool CQZ_DeviceCutOutput::OpenFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return Fail(DEVICE_ERROR_OUTPUT_FILE);
    return true;
}

void CQZ_DeviceCutOutput::UseConnection(const CHUNKED_FLUSH_PORT& port, std::uint32_t chunk,
                                        std::uint32_t pauseMs) {
    port_ = port;
    chunk_ = chunk;
    pauseMs_ = pauseMs;
}

bool CQZ_DeviceCutOutput::WriteRaw(const void* bytes, std::size_t length) {
    if (errorCode_ != DEVICE_ERROR_NONE || cancelled_) return false;
    if (file_) {
        if (std::fwrite(bytes, 1, length, file_) != length || std::fflush(file_) != 0)
            return Fail(DEVICE_ERROR_OUTPUT_FILE);
        return true;
    }
    if (!port_.write) return Fail(DEVICE_ERROR_NO_CONNECTION);
    std::uint32_t written = 0;
    const auto asked = static_cast<std::uint32_t>(length);
    if (!port_.write(bytes, asked, written) || written != asked) {
        if (port_.cancelled && port_.cancelled()) {
            cancelled_ = true;
            return false;
        }
        return Fail(DEVICE_ERROR_CONNECTION_LOST);
    }
    return true;
}

bool CQZ_DeviceCutOutput::Flush(std::string& buffer, bool final) {
    if (buffer.empty()) return true;
    if (errorCode_ != DEVICE_ERROR_NONE || cancelled_) return false;
    if (file_) {
        const bool ok = WriteRaw(buffer.data(), buffer.size());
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
    if (!file_) return errorCode_ == DEVICE_ERROR_NONE;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) return Fail(DEVICE_ERROR_OUTPUT_FILE);
    return errorCode_ == DEVICE_ERROR_NONE;
}
