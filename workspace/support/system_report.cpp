/*
 * Builds the support report as one text in memory and then writes it to a file in one go.
 * BuildSystemReport writes the header and folder lines itself, then hands the same string to each
 * section writer in turn, so the order of the calls is the order of the sections.
 * WriteSystemReportFile puts the finished text through a safe write that is committed last.
 */
#include "workspace/support/system_report.h"

#include "foundation/files/file_path.h"
#include "foundation/files/program_folders.h"
#include "foundation/files/safe_file_write.h"
#include "platform/files/special_folders.h"

namespace {

// The program's version as the report's header gives it.
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 31;

// A folder that cannot be found gives an empty text, so its line still appears in the header.
std::string FolderText(bool (*get)(CQZ_FilePath&)) {
    CQZ_FilePath folder;
    return get(folder) ? folder.GetPathUtf8() : std::string();
}

// The user's documents folder (made when missing), else the temporary
// folder.
std::string DocumentsFolderText() {
    std::string folder;
    if (platform::GetSpecialFolder(platform::CSIDL_PERSONAL, true, folder) && !folder.empty())
        return folder;
    return FolderText(GetTempFolder);
}

}  // namespace

std::string BuildSystemReport(platform::HWND mainWindow, const PROJECT_DOCUMENT* document) {
    std::string report;
    AppendFormat(&report, "MIVO: %d;%d\n", kVersionMajor, kVersionMinor);
    AppendFormat(&report, "[App]: %s\n", FolderText(GetProgramFolder).c_str());
    AppendFormat(&report, "[Desktop] %s\n", FolderText(GetDesktopFolder).c_str());
    AppendFormat(&report, "[Documents] %s\n", DocumentsFolderText().c_str());
    WriteSystemSections(&report, mainWindow);
    WritePreferencesSections(document, &report);
    WriteFtdiSection(&report);
    WriteComSection(&report);
    WriteUsbPrintSection(&report);
    WriteUsbSection(&report);
    WriteBluetoothSection(&report);
    report.append("\n[END]");
    return report;
}

bool WriteSystemReportFile(const CQZ_FilePath& target, platform::HWND mainWindow,
                           const PROJECT_DOCUMENT* document) {
    // Tested first so that no report is built for nothing.
    if (target.IsEmpty()) return false;
    const std::string report = BuildSystemReport(mainWindow, document);
    CQZ_SafeFileWrite file;
    // Each step runs only if the one before succeeded, so an incomplete text is never committed.
    return file.Begin(target, true) && file.Write(report.data(), report.size()) && file.Commit();
}
