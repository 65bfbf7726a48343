// The machine's part of the report: system, memory, hosts, screens, drives.
#include <sys/statvfs.h>

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string_view>
#include <thread>
#include <vector>

#include "foundation/files/program_folders.h"
#include "foundation/system/system_info.h"
#include "foundation/text/wide_string.h"
#include "platform/files/file_system.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/monitors.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/system_metrics.h"
#include "workspace/support/system_report.h"

namespace {

// Text files of the system read whole are far smaller than this.
constexpr std::uint64_t kMaxSystemFileBytes = 1u << 20;
// The processor architecture number of a 64-bit x86 machine (and of others,
// as the report has always named them).
constexpr int kArchitectureAmd64 = 9;
constexpr int kArchitectureArm64 = 12;
constexpr int kArchitectureIntel = 0;

// Made on first use, so it is ready even for a caller that runs during static initialisation. The
// reference lets SetSystemReportSources assign to the same object that the readers use. No lock
// guards it, so set the sources before a report is built.
SYSTEM_REPORT_SOURCES& ReportSources() {
    static SYSTEM_REPORT_SOURCES sources;
    return sources;
}

// Each line keeps its '\n', and a last line without one is kept as it is: "a\nb" gives "a\n" and
// "b". The host section relies on this and appends the lines unchanged. A file that cannot be read
// gives no lines, the same as an empty one.
std::vector<std::string> ReportFileLines(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> lines;
    if (platform::ReadWholeFile(path, bytes, kMaxSystemFileBytes) != 0) return lines;
    std::string current;
    for (std::uint8_t byte : bytes) {
        current.push_back(static_cast<char>(byte));
        if (byte == '\n') {
            lines.push_back(current);
            current.clear();
        }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
}

// The kB values of /proc/meminfo, by name.
std::map<std::string, std::uint64_t> MemoryValues() {
    std::map<std::string, std::uint64_t> values;
    for (const std::string& line : ReportFileLines(ReportSources().meminfo)) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // from_chars does not skip leading blanks, so they are passed here. In "MemTotal:
        // 16384000 kB" it then reads 16384000 and stops at the blank before the unit.
        std::size_t start = colon + 1;
        while (start < line.size() && line[start] == ' ') ++start;
        std::uint64_t kilobytes = 0;
        const auto result =
            std::from_chars(line.data() + start, line.data() + line.size(), kilobytes);
        // The key is the text before the colon. A line whose value is not a number adds no entry.
        if (result.ec == std::errc()) values[line.substr(0, colon)] = kilobytes;
    }
    return values;
}

// Rounds down: 2047 kB give 1 MB.
int ReportMegabytes(std::uint64_t kilobytes) { return static_cast<int>(kilobytes >> 10); }

// A machine name other than these two gives 0, the Intel number, also when the name is empty.
int ArchitectureNumber() {
    const std::string machine = ReadKernelInfo().machine;
    if (machine == "x86_64") return kArchitectureAmd64;
    if (machine == "aarch64") return kArchitectureArm64;
    return kArchitectureIntel;
}

// "\\040" and the other octal escapes of the mount table.
std::string UnescapedMountField(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A first digit of 0 to 3 keeps the value within one byte. "\040" gives 0 * 64 + 4 * 8 + 0
        // = 32, a blank, so "/mnt/My\040Disk" becomes "/mnt/My Disk". A backslash without three
        // characters after it is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size() &&
            field[i + 1] >= '0' && field[i + 1] <= '3') {
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                            (field[i + 3] - '0')));
            // Three here and one from the loop pass the four characters of the escape.
            i += 3;
            continue;
        }
        out.push_back(field[i]);
    }
    return out;
}

struct DriveEntry {
    std::string mountPoint;
};

// The mounted block devices stand for the drive letters, C onwards, in the
// order of the mount table (each device once).
std::vector<DriveEntry> ReportDrives() {
    std::vector<DriveEntry> drives;
    std::vector<std::string> devices;
    for (const std::string& line : ReportFileLines(ReportSources().mounts)) {
        // The first field is the device and the second the mount point. Blanks inside a field are
        // written as escapes in the table, so a plain blank ends a field.
        const std::size_t first = line.find(' ');
        if (first == std::string::npos) continue;
        const std::size_t second = line.find(' ', first + 1);
        if (second == std::string::npos) continue;
        const std::string device = line.substr(0, first);
        // Leaves out mounts with no device file behind them, such as proc, sysfs and tmpfs.
        if (device.rfind("/dev/", 0) != 0) continue;
        bool seen = false;
        // A device mounted in several places is listed with its first mount point only.
        for (const std::string& known : devices) seen = seen || known == device;
        if (seen) continue;
        devices.push_back(device);
        drives.push_back({UnescapedMountField(line.substr(first + 1, second - first - 1))});
        if (drives.size() == 24) break;  // C to Z
    }
    return drives;
}

}  // namespace

void SetSystemReportSources(const SYSTEM_REPORT_SOURCES& sources) { ReportSources() = sources; }

const SYSTEM_REPORT_SOURCES& SystemReportSources() { return ReportSources(); }

// Formats twice: the first pass only measures, the second writes into a string of that size, so a
// line has no length limit. An empty result or a format error appends nothing.
void AppendFormat(std::string* out, const char* format, ...) {
    if (out == nullptr) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // A va_list cannot be read again once vsnprintf has used it, so the measuring pass gets a copy
    // and the writing pass the original.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        // One byte more than the text, for the zero vsnprintf writes at the end. The resize below
        // takes it off again so that it does not land in the report.
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
        out->append(text);
    }
    va_end(args);
}

// to_chars ignores the locale, where printf's "%f" could write a decimal comma: 1.5 gives
// "1.500000". It writes no closing zero, so the end of the text is taken from result.ptr.
std::string FixedSix(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, result.ptr);
}

void WriteSystemSections(std::string* out, platform::HWND mainWindow) {
    if (out == nullptr) return;
    out->append("\n[SYSTEM]\n");
    CQZ_String version;
    CQZ_SystemInfo::BuildVersionText(version);
    AppendFormat(out, "System: %s; %d;%d\n", version.ToUtf8String().c_str(),
                 GetWindowsMajorVersion(), GetWindowsMinorVersion());
    out->append("WIN64\n");
    out->append("MIVO_64\n");
    // MHz to GHz: 3600 gives "3.600000".
    out->append("HW: " + FixedSix(GetProcessorMhz() / 1000.0) + " Ghz\n");
    AppendFormat(out, "CPU: %d\n", ArchitectureNumber());
    // The standard allows 0 here when the number of processors is not known.
    AppendFormat(out, "Processors: %d\n", static_cast<int>(std::thread::hardware_concurrency()));

    out->append("\n[MEMORY]\n");
    // Looking up a missing name with [] adds it with the value 0. An unreadable or shorter meminfo
    // thus gives zeros in the lines below, not a failure.
    auto memory = MemoryValues();
    const std::uint64_t total = memory["MemTotal"];
    const std::uint64_t available = memory["MemAvailable"];
    const std::uint64_t commitLimit = memory["CommitLimit"];
    const std::uint64_t committed = memory["Committed_AS"];
    AppendFormat(out, "Physical Total: %d MB\n", ReportMegabytes(total));
    AppendFormat(out, "Physical Avail: %d MB\n", ReportMegabytes(available));
    // Virtual here means physical memory plus swap, for the total and for the available amount
    // alike.
    AppendFormat(out, "Virtual Total: %d MB\n", ReportMegabytes(total + memory["SwapTotal"]));
    AppendFormat(out, "Virtual Avail: %d MB\n", ReportMegabytes(available + memory["SwapFree"]));
    AppendFormat(out, "Page Total: %d MB\n", ReportMegabytes(commitLimit));
    // With overcommit the kernel can promise more than the limit. The values are unsigned, so the
    // difference would wrap to a huge number without this test.
    AppendFormat(out, "Page Avail: %d MB\n",
                 ReportMegabytes(commitLimit > committed ? commitLimit - committed : 0));
    // The share in use, in percent: 4000000 available of 16000000 gives 100 - 25 = 75. The test
    // avoids a division by zero when meminfo gave no total.
    AppendFormat(out, "Load: %d\n",
                 total > 0 ? static_cast<int>(100 - available * 100 / total) : 0);
    CQZ_FilePath temp;
    MakeTempFilePath(temp, u"mivotemp", true);
    std::string tempFolder = temp.GetPathUtf8();
    // Only the folder is wanted, so the text is cut at its last slash: "/tmp/mivotemp" leaves
    // "/tmp". A path without a slash leaves nothing.
    tempFolder.resize(tempFolder.rfind('/') == std::string::npos ? 0 : tempFolder.rfind('/'));
    AppendFormat(out, "Temp: %s\n", tempFolder.c_str());

    out->append("\n[HOST]\n");
    for (const std::string& line : ReportFileLines(ReportSources().hosts)) {
        // Only a '#' in the first column drops a line. The rest, blank lines included, go in
        // unchanged and bring their own line ends.
        if (!line.empty() && line[0] == '#') continue;
        out->append(line);
    }

    out->append("\n[SCREEN]\n");
    AppendFormat(out, "Screen Count: %d, (%d, %d)\n",
                 platform::GetSystemMetrics(platform::SM_CMONITORS),
                 platform::GetSystemMetrics(platform::SM_CXVIRTUALSCREEN),
                 platform::GetSystemMetrics(platform::SM_CYVIRTUALSCREEN));
    platform::MONITORINFO monitor{};
    platform::GetMonitorInfoW(
        platform::MonitorFromWindow(mainWindow, platform::MONITOR_DEFAULTTONEAREST), &monitor);
    // These are the four edges of the work area, not a position and a size.
    AppendFormat(out, "Screen: (%d, %d), (%d, %d)\n", monitor.rcWork.left, monitor.rcWork.top,
                 monitor.rcWork.right, monitor.rcWork.bottom);
    // The line is left out when there is no screen context. One that was obtained has to be
    // released again.
    if (platform::HDC screen = platform::GetDC(nullptr)) {
        AppendFormat(out, "Screen Device: %d, (%d, %d)\n",
                     platform::GetDeviceCaps(screen, platform::BITSPIXEL),
                     platform::GetDeviceCaps(screen, platform::LOGPIXELSX),
                     platform::GetDeviceCaps(screen, platform::LOGPIXELSY));
        platform::ReleaseDC(nullptr, screen);
    }

    out->append("\n[DRIVE]\n");
    const std::vector<DriveEntry> drives = ReportDrives();
    AppendFormat(out, "Total volumes: %d\n", static_cast<int>(drives.size()));
    for (std::size_t i = 0; i < drives.size(); ++i) {
        // The zeros stay when the file system cannot be asked, so the volume is still listed and
        // the total above still matches.
        double freeGiB = 0.0;
        double totalGiB = 0.0;
        struct statvfs info {};
        if (statvfs(drives[i].mountPoint.c_str(), &info) == 0) {
            // The block counts are in units of f_frsize. As a double it also makes the products
            // below floating-point. 262144000 blocks of 4096 bytes are 1048576000 kB, which gives
            // 1000.0.
            const double block = static_cast<double>(info.f_frsize);
            // Kilobytes times 2^-20, as the report has always counted.
            freeGiB = static_cast<double>(
                          static_cast<std::uint64_t>(info.f_bavail * block) >> 10) / 1048576.0;
            totalGiB = static_cast<double>(
                           static_cast<std::uint64_t>(info.f_blocks * block) >> 10) / 1048576.0;
        }
        // The letter follows from the position, and ReportDrives stops at 24 entries, so the last
        // one is 'C' + 23 = 'Z'.
        out->append(std::to_string(i) + ": " + static_cast<char>('C' + i) + "; (" +
                    FixedSix(freeGiB) + ", " + FixedSix(totalGiB) + "), " +
                    drives[i].mountPoint + "\n");
    }
}
