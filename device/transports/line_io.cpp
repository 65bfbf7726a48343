/*
 * Resolves numbered COM and LPT ports to device paths and moves bytes over the opened line, with
 * write waits derived from the port settings. OpenNumberedLine wraps the quiet variant and adds
 * logging on failure. WriteLineBytewise goes through WriteLine one byte at a time with fresh
 * limits from WriteLimitsOf. Nothing is kept between calls: the caller owns the line, must open it
 * first, and gets results through the reference arguments.
 */
#include "device/transports/line_io.h"

#include <algorithm>
#include <string>

#include "foundation/text/log_file.h"

bool OpenNumberedLineQuietly(platform::SerialLine& line, platform::PortFamily family,
                             std::int32_t number, int& error) {
    const std::string path = platform::GetPortMap().DevicePath(family, number);
    // Preset because an empty path skips line.Open, and the caller still needs an errno to report.
    error = ENOENT;
    return !path.empty() && line.Open(path, error);
}

bool OpenNumberedLine(platform::SerialLine& line, platform::PortFamily family, std::int32_t number,
                      CQZ_LogFile* log) {
    int error = ENOENT;
    if (OpenNumberedLineQuietly(line, family, number, error)) return true;
    if (log) {
        // The quiet variant hands back only the errno, so the path is looked up again for the log.
        // A number without a path is logged by name, for example "LPT3".
        std::string path = platform::GetPortMap().DevicePath(family, number);
        if (path.empty()) {
            path = (family == platform::PortFamily::Com ? "COM" : "LPT") + std::to_string(number);
        }
        log->Printf("Opening: %s", path.c_str());
        log->Printf("Opening failed; %d", error);
    }
    return false;
}

platform::SERIAL_WRITE_LIMITS WriteLimitsOf(const PORT_SETTINGS& settings, std::uint32_t length,
                                            const std::function<bool()>& cancelQuery) {
    platform::SERIAL_WRITE_LIMITS limits;
    // Summed in 64 bits because the 32-bit product could wrap. A constant of 500 and a multiplier
    // of 2 give 700 ms for 100 bytes; larger totals are capped at UINT32_MAX.
    const std::uint64_t total = std::uint64_t{settings.writeTotalTimeoutConstant} +
                                std::uint64_t{settings.writeTotalTimeoutMultiplier} * length;
    limits.stallLimitMs =
        total == 0 ? kDefaultWriteStallMs
                   : static_cast<std::uint32_t>(std::min<std::uint64_t>(total, UINT32_MAX));
    // A slice is at most the whole limit: a total of 700 gives slices of 100 ms, a total of 40
    // gives 40.
    limits.sliceMs = std::min<std::uint32_t>(100, limits.stallLimitMs);
    limits.cancelRequested = cancelQuery;
    return limits;
}

bool WriteLine(platform::SerialLine& line, const void* bytes, std::uint32_t length,
               std::uint32_t& written, const platform::SERIAL_WRITE_LIMITS& limits,
               CQZ_LogFile* log) {
    written = 0;
    const platform::SerialWriteStatus status = line.Write(bytes, length, written, limits);
    switch (status) {
    case platform::SerialWriteStatus::Done: return true;
    case platform::SerialWriteStatus::TimedOut:
    case platform::SerialWriteStatus::Cancelled:
    case platform::SerialWriteStatus::Vanished:
    case platform::SerialWriteStatus::Failed: break;
    }
    // The count keeps what went out before the line stalled or vanished.
    if (log) log->Printf("Write Err: %u -> %u", length, written);
    return false;
}

bool WriteLineBytewise(platform::SerialLine& line, const void* bytes, std::uint32_t length,
                       std::uint32_t& written, const PORT_SETTINGS& settings,
                       const std::function<bool()>& cancelQuery, CQZ_LogFile* log) {
    written = 0;
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    for (std::uint32_t i = 0; i < length; ++i) {
        std::uint32_t one = 0;
        // A failure at byte i leaves `written` at i, as `one` is added only after a successful
        // write.
        if (!WriteLine(line, data + i, 1, one, WriteLimitsOf(settings, 1, cancelQuery), log))
            return false;
        written += one;
    }
    return true;
}

bool ReadLine(platform::SerialLine& line, void* buffer, std::uint32_t length, std::uint32_t& read) {
    return line.Read(buffer, length, read);
}
