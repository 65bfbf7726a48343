/*
 * Gathers the system's name, edition and kernel build into one text, and separately works out the
 * processor speed. Init reads the os-release text and uname and passes both to InitFrom, which
 * fills the fields that AppendVersionText later joins. Parsing is kept apart from reading, so the
 * same rules work on texts and paths given by a caller. Missing sources do not stop it: each name
 * has a fallback, and the speed falls back from one file to the other.
 */
#include "foundation/system/system_info.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

namespace {

constexpr std::size_t kBuildTextLimit = 127;
constexpr std::uint32_t kMhzUnreadable = 260;

std::string_view TrimSpace(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Shell-like value of os-release: "..." with backslash escapes, '...' literal, or bare.
std::string UnquoteValue(std::string_view value) {
    value = TrimSpace(value);
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
        return std::string(value.substr(1, value.size() - 2));
    }
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        std::string out;
        value = value.substr(1, value.size() - 2);
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The backslash is dropped and the character after it kept as it is, so a\"b gives
            // a"b. A backslash that ends the value has nothing to escape and stays.
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            out += value[i];
        }
        return out;
    }
    return std::string(value);
}

// System files are small; the cap only guards against a strange mount.
constexpr std::uint64_t kMaxSystemFileSize = 4u << 20;

bool ReadSystemFile(const std::string& path, std::string& out) {
    std::vector<std::uint8_t> bytes;
    // On failure the caller's text is left as it was, which lets a second path be tried with the
    // same string.
    if (platform::ReadWholeFile(path, bytes, kMaxSystemFileSize) != 0) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// The MHz of the first "cpu MHz" line; 0 when there is none or it is unreadable.
std::uint32_t CpuinfoMhz(std::string_view cpuinfo) {
    std::size_t start = 0;
    while (start < cpuinfo.size()) {
        std::size_t end = cpuinfo.find('\n', start);
        if (end == std::string_view::npos) end = cpuinfo.size();
        const std::string_view line = cpuinfo.substr(start, end - start);
        start = end + 1;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos) return 0;
        std::size_t used = 0;
        const double mhz = platform::ParseDoubleC(TrimSpace(line.substr(colon + 1)), &used);
        // Rounds to the nearest MHz: 2399.6 becomes 2400. The bounds keep the cast within range,
        // and a NaN fails the comparisons and gives 0.
        return used > 0 && mhz > 0 && mhz < 1e6 ? static_cast<std::uint32_t>(mhz + 0.5) : 0;
    }
    return 0;
}

}  // namespace

std::string OsReleaseValue(std::string_view osRelease, std::string_view key) {
    std::size_t start = 0;
    while (start < osRelease.size()) {
        std::size_t end = osRelease.find('\n', start);
        if (end == std::string_view::npos) end = osRelease.size();
        std::string_view line = TrimSpace(osRelease.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        // The whole key must match, so asking for NAME passes over a PRETTY_NAME line. The first
        // match wins, and later lines with the same key are not looked at.
        if (TrimSpace(line.substr(0, equals)) == key) return UnquoteValue(line.substr(equals + 1));
    }
    return {};
}

KERNEL_INFO ReadKernelInfo() {
    KERNEL_INFO info;
    struct utsname names {};
    // When uname fails the four texts stay empty, and InitFrom and AppendVersionText allow for an
    // empty sysname.
    if (uname(&names) == 0) {
        info.sysname = names.sysname;
        info.release = names.release;
        info.version = names.version;
        info.machine = names.machine;
    }
    return info;
}

void CQZ_SystemInfo::Init() {
    std::string osRelease;
    // The second path is read only when the first cannot be. If both fail the text stays empty and
    // InitFrom uses its fallbacks.
    if (!ReadSystemFile("/etc/os-release", osRelease))
        ReadSystemFile("/usr/lib/os-release", osRelease);
    InitFrom(osRelease, ReadKernelInfo());
}

void CQZ_SystemInfo::InitFrom(std::string_view osRelease, const KERNEL_INFO& kernel) {
    kernel_ = kernel;
    std::string name = OsReleaseValue(osRelease, "PRETTY_NAME");
    // Without PRETTY_NAME the name is built from two keys: NAME=Debian and VERSION=12 give "Debian
    // 12". A VERSION without a NAME is ignored, and the kernel's name is used instead.
    if (name.empty()) {
        name = OsReleaseValue(osRelease, "NAME");
        const std::string version = OsReleaseValue(osRelease, "VERSION");
        if (!name.empty() && !version.empty()) name += " " + version;
    }
    if (name.empty()) name = kernel.sysname.empty() ? "Linux" : kernel.sysname;
    osName_ = platform::Utf8ToUtf16(name);

    const std::string variant = OsReleaseValue(osRelease, "VARIANT");
    edition_ = platform::Utf8ToUtf16(variant.empty() ? "Edition unknown Edition" : variant);

    std::u16string build =
        platform::Utf8ToUtf16(kernel.release + " (Build " + kernel.version + ")\n");
    // The limit counts UTF-16 units after conversion, not the bytes of the kernel's texts.
    if (build.size() > kBuildTextLimit) build.resize(kBuildTextLimit);
    buildText_ = build;
}

bool CQZ_SystemInfo::Is64Bit() const {
    const std::string& m = kernel_.machine;
    // Names such as x86_64, aarch64 and ppc64le contain the digits; alpha and s390x are 64-bit
    // machines whose names do not.
    return m.find("64") != std::string::npos || m == "alpha" || m == "s390x";
}

void CQZ_SystemInfo::AppendVersionText(CQZ_String& target) const {
    std::u16string text = osName_;
    text += u", ";
    text += edition_;
    if (!kernel_.sysname.empty()) text += u", " + platform::Utf8ToUtf16(kernel_.sysname);
    text += u", ";
    text += buildText_;
    text += Is64Bit() ? u", 64\n" : u", 32\n";
    target.Append(text.c_str());
}

bool CQZ_SystemInfo::BuildVersionText(CQZ_String& target) {
    CQZ_SystemInfo info;
    info.Init();
    info.AppendVersionText(target);
    return false;
}

void ParseKernelRelease(std::string_view release, int& major, int& minor) {
    major = 0;
    minor = 0;
    int* parts[] = {&major, &minor};
    std::size_t i = 0;
    for (int* part : parts) {
        int value = 0;
        std::size_t digits = 0;
        // At most six digits are taken, so the value stays at or below 999999 and cannot overflow
        // an int.
        while (i < release.size() && release[i] >= '0' && release[i] <= '9' && digits < 6) {
            value = value * 10 + (release[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0) return;
        *part = value;
        // Only a dot leads on to the next number. "6.1.0-13-amd64" gives 6 and 1, while "6-rc1"
        // gives 6 and leaves minor at 0.
        if (i >= release.size() || release[i] != '.') return;
        ++i;
    }
}

int GetWindowsMajorVersion() {
    return 10;
}

int GetWindowsMinorVersion() {
    return 0;
}

std::uint32_t GetProcessorMhzFrom(const std::string& cpuinfoPath, const std::string& cpufreqPath) {
    bool opened = false;
    std::string text;
    if (ReadSystemFile(cpuinfoPath, text)) {
        opened = true;
        // A speed of 0 means no usable line, so the cpufreq file is tried next.
        if (const std::uint32_t mhz = CpuinfoMhz(text)) return mhz;
    }
    // cpufreq reports kHz.
    if (ReadSystemFile(cpufreqPath, text)) {
        opened = true;
        std::size_t used = 0;
        const long long khz = platform::ParseIntegerC(TrimSpace(text), 10, &used);
        // The upper bound keeps the result below 1000000 MHz. The division drops the remainder:
        // 3400900 kHz gives 3400.
        if (used > 0 && khz > 0 && khz < 1000000000LL)
            return static_cast<std::uint32_t>(khz / 1000);
    }
    return opened ? kMhzUnreadable : 0;
}

std::uint32_t GetProcessorMhz() {
    return GetProcessorMhzFrom("/proc/cpuinfo",
                               "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
}
