#pragma once
// The system information report for support ("MIVO_SysInfo.txt" on the
// desktop): a header, the program's folders, then sections about the
// machine, the screens and drives, the preferences, the current cutter and
// the devices cutters use, and a last line "[END]" without a line end.
//
// Each section writer appends its lines to the text; given no text (null) it
// writes nothing. Failures of the system's services give fixed texts or
// leave lines out; none stops the report.
#include <array>
#include <cstdint>
#include <string>

#include "platform/winsys/gdi/win_types.h"

class CQZ_FilePath;
struct PROJECT_DOCUMENT;

inline constexpr char16_t kSystemReportFileName[] = u"MIVO_SysInfo.txt";

// Where the report reads the machine's facts; tests point them at files of
// their own.
struct SYSTEM_REPORT_SOURCES {
    std::string meminfo = "/proc/meminfo";
    std::string hosts = "/etc/hosts";
    std::string mounts = "/proc/self/mounts";
};
void SetSystemReportSources(const SYSTEM_REPORT_SOURCES& sources);
const SYSTEM_REPORT_SOURCES& SystemReportSources();

// [SYSTEM], [MEMORY] (with the temporary folder), [HOST], [SCREEN], [DRIVE].
void WriteSystemSections(std::string* out, platform::HWND mainWindow);
// [PREFS] and [DATA]; the document may be null.
void WritePreferencesSections(const PROJECT_DOCUMENT* document, std::string* out);
void WriteFtdiSection(std::string* out);
void WriteComSection(std::string* out);
void WriteUsbPrintSection(std::string* out);
void WriteUsbSection(std::string* out);
void WriteBluetoothSection(std::string* out);

// The 16 bytes of a GUID (first three fields big-endian, as a UUID is
// written) as 36 upper-case hexadecimal characters, 8-4-4-4-12.
std::string FormatGuid(const std::array<std::uint8_t, 16>& guid);

// The whole report as it is written to the file.
std::string BuildSystemReport(platform::HWND mainWindow, const PROJECT_DOCUMENT* document);
// Writes the report to `target`, replacing an older file only once the new
// one is complete. False when the file cannot be written.
bool WriteSystemReportFile(const CQZ_FilePath& target, platform::HWND mainWindow,
                           const PROJECT_DOCUMENT* document);

// Text helpers of the section writers (the C locale's forms, whatever the
// user's locale).
void AppendFormat(std::string* out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
// As printf's "%f": six decimals.
std::string FixedSix(double value);
