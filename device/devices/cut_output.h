#pragma once
// Where a cut's bytes go: a file, or the connection in paced chunks. Every
// failure is kept as the device's error code, so that a cut whose bytes did
// not all leave is never reported as sent or saved.
//
// A file needs neither the chunks nor the pauses a cutter's line does: its
// bytes are gathered and written in large blocks, and the last of them when
// the output closes. A connection whose transport is itself a file is
// written the same way.
#include <cstdint>
#include <cstdio>
#include <string>

#include "device/devices/chunked_flush.h"

class CQZ_DeviceCutOutput {
public:
    // Bytes gathered for a file before they are written.
    static constexpr std::size_t kFileBlock = 64 * 1024;

    CQZ_DeviceCutOutput() = default;
    CQZ_DeviceCutOutput(const CQZ_DeviceCutOutput&) = delete;
    CQZ_DeviceCutOutput& operator=(const CQZ_DeviceCutOutput&) = delete;
    ~CQZ_DeviceCutOutput();

    // Replaces the file. False, with the output-file error, when it cannot be
    // opened: the cut must stop rather than hand its text to a connection
    // that was never opened.
    bool OpenFile(const std::string& path);
    void UseConnection(const CHUNKED_FLUSH_PORT& port, std::uint32_t chunk, std::uint32_t pauseMs);
    // A connection whose transport writes a file: its bytes go in blocks,
    // without chunks or pauses, and nothing waits for a cutter.
    void UseFileConnection(const CHUNKED_FLUSH_PORT& port);

    // Raw bytes (the job header), all at once, with what a file gathered
    // before them. False when they did not all go.
    bool WriteRaw(const void* bytes, std::size_t length);
    // Writes the text buffer (whole chunks; when final, all of it); what was
    // written leaves the buffer. False on failure or cancel.
    bool Flush(std::string& buffer, bool final);
    // Writes what a file still holds and closes it; a failure to write its
    // last bytes is an error too.
    bool Close();

    // True when the bytes go into a file, directly or through the connection.
    bool ToFile() const { return file_ != nullptr || fileConnection_; }
    std::int32_t ErrorCode() const { return errorCode_; }
    bool Cancelled() const { return cancelled_; }
    // How many writes the file has been given so far.
    std::uint64_t FileWrites() const { return fileWrites_; }

private:
    bool Fail(std::int32_t code);
    // Gathers file bytes; writes the block once it is full.
    bool Gather(const void* bytes, std::size_t length);
    bool WriteGathered();

    std::FILE* file_ = nullptr;
    bool fileConnection_ = false;
    std::string gathered_;
    std::uint64_t fileWrites_ = 0;
    CHUNKED_FLUSH_PORT port_;
    std::uint32_t chunk_ = 64;
    std::uint32_t pauseMs_ = 10;
    std::int32_t errorCode_ = DEVICE_ERROR_NONE;
    bool cancelled_ = false;
};
