/*
 * Holds the one installed set of dialogs; with none installed, the getter gives a shared base
 * object whose methods answer false or null, so callers need no check.
 */
#include "workspace/window/import_export_dialogs.h"

#include <utility>

namespace {

std::unique_ptr<CQZ_ImportExportDialogs>& InstalledImportExportDialogs() {
    static std::unique_ptr<CQZ_ImportExportDialogs> dialogs;
    return dialogs;
}

}  // namespace

void SetImportExportDialogs(std::unique_ptr<CQZ_ImportExportDialogs> dialogs) {
    InstalledImportExportDialogs() = std::move(dialogs);
}

CQZ_ImportExportDialogs& GetImportExportDialogs() {
    static CQZ_ImportExportDialogs none;
    return InstalledImportExportDialogs() ? *InstalledImportExportDialogs() : none;
}
