/*
 * Drives a cutter on a parallel port by passing opens, reads and writes on to the shared line
 * functions. Open copies the settings, opens the numbered port and then applies the line options.
 * Later writes take their time limits from that stored copy, so Open has to come first. The line
 * is a member and is closed by Close or by the destructor.
 */
#include "device/transports/lpt_io.h"

#include "device/transports/line_io.h"

namespace {

// The parallel row of the flag table. /dev/lp is no terminal and takes none
// of it; a terminal registered as an LPT port does.
platform::SERIAL_LINE_OPTIONS ParallelLineOptions(const PORT_SETTINGS& settings) {
    platform::SERIAL_LINE_OPTIONS options;
    options.baudRate = settings.baudRate;
    options.dataBits = 8;
    // The flow control flag also decides whether RTS is raised, while DTR follows its own flag.
    options.rtsCtsFlow = (settings.flags & PORT_FLAG_RTS_CTS) != 0;
    options.rtsOn = options.rtsCtsFlow;
    options.dtrOn = (settings.flags & PORT_FLAG_DTR_DSR) != 0;
    options.xonXoffFlow = (settings.flags & PORT_FLAG_XON_XOFF) != 0;
    options.readTimeoutMs = 500;
    return options;
}

}  // namespace

CQZ_MivoDevice_GenericLptIO::~CQZ_MivoDevice_GenericLptIO() {
    line.Close();
}

bool CQZ_MivoDevice_GenericLptIO::FindDevice(std::uint16_t, std::uint16_t, const char16_t*) {
    return true;
}

bool CQZ_MivoDevice_GenericLptIO::Open(const PORT_SETTINGS& from) {
    CopyPortSettings(settings, from);
    if (!OpenNumberedLine(line, platform::PortFamily::Lpt, port.number, log)) return false;
    // The result is not looked at: a port that opened counts as open even if it takes no line
    // options.
    line.Configure(ParallelLineOptions(settings));
    return true;
}

bool CQZ_MivoDevice_GenericLptIO::Close() {
    line.Close();
    return true;
}

bool CQZ_MivoDevice_GenericLptIO::Write(const void* bytes, std::uint32_t length,
                                        std::uint32_t& written) {
    return WriteLine(line, bytes, length, written, WriteLimitsOf(settings, length, cancelQuery),
                     log);
}

bool CQZ_MivoDevice_GenericLptIO::Read(void* buffer, std::uint32_t length, std::uint32_t& read) {
    return ReadLine(line, buffer, length, read);
}
