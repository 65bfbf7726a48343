#pragma once
// Operating-system and processor facts for the start-up log and the support
// report, taken from os-release, uname and /proc/cpuinfo.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/wide_string.h"

struct KERNEL_INFO {
    std::string sysname;  // "Linux"
    std::string release;  // "6.1.0-13-amd64"
    std::string version;  // "#1 SMP PREEMPT_DYNAMIC Debian 6.1.55-1 (2023-09-29)"
    std::string machine;  // "x86_64"
};

class CQZ_SystemInfo {
public:
    virtual ~CQZ_SystemInfo() = default;

    // Reads /etc/os-release (or /usr/lib/os-release) and uname.
    void Init();
    // The same from given texts.
    void InitFrom(std::string_view osRelease, const KERNEL_INFO& kernel);

    // One line: distribution, edition, kernel name, kernel build text (which
    // ends in a line feed) and ", 64" or ", 32" with a line feed. The start-up
    // log writes it in "System: %s; %d;%d". Returns false, as it always has.
    static bool BuildVersionText(CQZ_String& target);
    void AppendVersionText(CQZ_String& target) const;

    const std::u16string& OsName() const { return osName_; }
    const std::u16string& Edition() const { return edition_; }
    const std::u16string& BuildText() const { return buildText_; }
    const KERNEL_INFO& Kernel() const { return kernel_; }
    bool Is64Bit() const;

private:
    std::u16string osName_;
    std::u16string edition_;
    std::u16string buildText_;  // at most 127 characters
    KERNEL_INFO kernel_;
};

// The value of one key of an os-release text (quotes and escapes removed);
// empty when missing.
std::string OsReleaseValue(std::string_view osRelease, std::string_view key);

KERNEL_INFO ReadKernelInfo();

// The Windows version callers compare with: always 10.0. Callers take paths
// meant for very old Windows (such as installing drivers) below major 6; a
// Linux kernel's numbers (a 5.x kernel is current) must never lead there.
// The kernel's own numbers: ParseKernelRelease of Kernel().release.
int GetWindowsMajorVersion();
int GetWindowsMinorVersion();
// The numbers at the head of a release text such as "6.1.0-13-amd64".
void ParseKernelRelease(std::string_view release, int& major, int& minor);

// Processor speed in MHz: the first "cpu MHz" line of /proc/cpuinfo, else the
// highest frequency cpufreq reports. 0 when neither source can be opened,
// 260 when none holds a value.
std::uint32_t GetProcessorMhz();
std::uint32_t GetProcessorMhzFrom(const std::string& cpuinfoPath, const std::string& cpufreqPath);
