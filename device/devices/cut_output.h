#pragma once
// Where a cut's bytes go: a file, or the connection in paced chunks. Every
// failure is kept as the device's error code, so that a cut whose bytes did
// not all leave is never reported as sent or saved.
#include <cstdint>
#include <cstdio>
#include <string>

#include "device/devices/chunked_flush.h"

class CQZ_DeviceCutOutput {
public:
    CQZ_DeviceCutOutput() = default;
    CQZ_DeviceCutOutput(const CQZ_DeviceCutOutput&) = delete;
    CQZ_DeviceCutOutput& operator=(const CQZ_DeviceCutOutput&) = delete;
    ~CQZ_DeviceCutOutput();

    // Replaces the file. False, with the output-file error, when it cannot be
    // opened: the cut must stop rather than hand its text to a connection
    // that was never opened.
    bool OpenFile(const std::string& path);
    void UseConnection(const CHUNKED_FLUSH_PORT& port, std::uint32_t chunk, std::uint32_t pauseMs);

    // Raw bytes (the job header), all at once. False when they did not all go.
    bool WriteRaw(const void* bytes, std::size_t length);
    // Writes the text buffer (whole chunks; when final, all of it); what was
    // written leaves the buffer. False on failure or cancel.
    bool Flush(std::string& buffer, bool final);
    // Closes the file; a failure to write its last bytes is an error too.
    bool Close();

    bool ToFile() const { return file_ != nullptr; }
    std::int32_t ErrorCode() const { return errorCode_; }
    bool Cancelled() const { return cancelled_; }

private:
    bool Fail(std::int32_t code);

    std::FILE* file_ = nullptr;
    CHUNKED_FLUSH_PORT port_;
    std::uint32_t chunk_ = 64;
    std::uint32_t pauseMs_ = 10;
    std::int32_t errorCode_ = DEVICE_ERROR_NONE;
    bool cancelled_ = false;
};
