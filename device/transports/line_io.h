#pragma once
// The bodies the serial and parallel transports share: open a numbered port
// through the port map, write in bounded waits, read, close.
#include <cstdint>
#include <functional>

#include "cutter/ports/device_port.h"
#include "platform/serial/port_map.h"
#include "platform/serial/serial_line.h"

class CQZ_LogFile;

// A write that makes no progress for this long fails when the settings give
// no write timeout of their own (theirs of 0 used to mean "for ever").
inline constexpr std::uint32_t kDefaultWriteStallMs = 60000;

// Opens "COM n" or "LPT n" as the port map resolves it; the errno of a
// failure (ENOENT for a number that names nothing) in `error`.
bool OpenNumberedLineQuietly(platform::SerialLine& line, platform::PortFamily family,
                             std::int32_t number, int& error);
// The same, and logs "Opening: %s"
// and "Opening failed; %d" on a failure when a log is set.
bool OpenNumberedLine(platform::SerialLine& line, platform::PortFamily family, std::int32_t number,
                      CQZ_LogFile* log);
// The write limits of the settings for a write of `length` bytes.
platform::SERIAL_WRITE_LIMITS WriteLimitsOf(const PORT_SETTINGS& settings, std::uint32_t length,
                                            const std::function<bool()>& cancelQuery);
bool WriteLine(platform::SerialLine& line, const void* bytes, std::uint32_t length,
               std::uint32_t& written, const platform::SERIAL_WRITE_LIMITS& limits,
               CQZ_LogFile* log);
// One byte per write, each with the limits of a one-byte write (chips that
// pace their input); false at the first byte that does not go out.
bool WriteLineBytewise(platform::SerialLine& line, const void* bytes, std::uint32_t length,
                       std::uint32_t& written, const PORT_SETTINGS& settings,
                       const std::function<bool()>& cancelQuery, CQZ_LogFile* log);
bool ReadLine(platform::SerialLine& line, void* buffer, std::uint32_t length, std::uint32_t& read);
