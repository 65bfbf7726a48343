/*
 * Runs the import and export windows for the main window's commands. One object without fields is
 * installed at start-up; each call builds the dialog it needs, runs it modally and drops it again,
 * except for the export file dialog, which the caller receives and runs. A true return means that
 * the window was shown, while the user's answer, where it matters, comes back in accepted.
 */
#include "dialogs/install/import_export_dialogs_install.h"

#include <memory>

#include "dialogs/importexport/batch_fcm_dialog.h"
#include "dialogs/importexport/dxf_import_dialog.h"
#include "dialogs/importexport/export_file_dialog.h"
#include "dialogs/importexport/export_options_dialog.h"
#include "dialogs/importexport/pdf_import_dialog.h"
#include "dialogs/importexport/plt_options_dialog.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "workspace/window/import_export_dialogs.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

class CQZ_ImportExportDialogsInstalled : public CQZ_ImportExportDialogs {
public:
    bool RunDxfImport(CQZ_MivoWorkspaceUI& workspace, const CQZ_FilePath& path) override {
        CQZ_MivoImportDxfDialog dialog(&workspace, path);
        dialog.DoModal(MAKEINTRESOURCEW(res::IDD_IMPORT_DXF), workspace.window, 0, nullptr);
        return true;
    }
    bool RunPageImport(CQZ_MivoWorkspaceUI& workspace, const CQZ_FilePath& path,
                       std::int32_t pages, bool mtc) override {
        // Both branches yield a pointer to the PDF dialog, the MTC one being derived from it, so
        // one template and one DoModal call serve both.
        std::unique_ptr<CQZ_MivoImportPdfDialog> dialog =
            mtc ? std::make_unique<CQZ_MivoImportMtcDialog>(&workspace, path, pages)
                : std::make_unique<CQZ_MivoImportPdfDialog>(&workspace, path, pages);
        dialog->DoModal(MAKEINTRESOURCEW(res::IDD_IMPORT_PDF), workspace.window,
                        kPageImportLogNumber, nullptr);
        return true;
    }
    CQZ_FileDialog* MakeExportFileDialog(CQZ_MivoWorkspaceUI& workspace) override {
        // Made with plain new and not kept here, so the caller has to delete it.
        return new CQZ_MivoExportDialog(&workspace);
    }
    bool RunExportOptions(CQZ_MivoWorkspaceUI& workspace, EXPORT_OPTIONS_RECORD& options,
                          const FILE_DIALOG_RESULT* file, bool raster, bool& accepted) override {
        if (raster) {
            CQZ_MivoExportImageOptionsDialog4 dialog(&workspace, options, file);
            accepted = dialog.DoModal(MAKEINTRESOURCEW(res::IDD_EXPORT_IMAGE_OPTIONS),
                                      workspace.window, 0, nullptr) == IDOK;
            // The dialog's own record is copied back only after OK, and before the dialog goes out
            // of scope.
            if (accepted) options = dialog.options;
        } else {
            CQZ_MivoExportImageOptionsDialog dialog(&workspace, options, file);
            accepted = dialog.DoModal(MAKEINTRESOURCEW(res::IDD_EXPORT_OPTIONS), workspace.window,
                                      0, nullptr) == IDOK;
            if (accepted) options = dialog.options;
        }
        return true;
    }
    bool RunPltOptions(CQZ_MivoWorkspaceUI& workspace, EXPORTER_OPTIONS& options,
                       bool& accepted) override {
        // Nothing is copied back here, unlike the export options: the dialog holds the address of
        // the caller's record and has already written to it when it ends with IDOK.
        CQZ_MivoExportPltOptionsDialog dialog(&options);
        accepted = dialog.DoModal(MAKEINTRESOURCEW(res::IDD_EXPORT_PLT_OPTIONS), workspace.window,
                                  0, nullptr) == IDOK;
        return true;
    }
    bool RunBatchFcm(CQZ_MivoWorkspaceUI& workspace) override {
        CQZ_MivoBatchFcmDialog dialog(&workspace);
        // Runs without an owner window, whereas the other dialogs here are owned by the main
        // window.
        dialog.DoModal(MAKEINTRESOURCEW(res::IDD_BATCH_FCM), nullptr, 0, nullptr);
        return true;
    }
};

}  // namespace

void InstallImportExportDialogs() {
    SetImportExportDialogs(std::make_unique<CQZ_ImportExportDialogsInstalled>());
}
