#pragma once
// The import and export dialogs that the editing dialogs bring to the main
// window: DXF units and scale, the page of a many-page PDF or design
// container, the export file dialog with its options dialogs, the plot
// options and the FCM batch conversion. The program installs them; until
// then each answers false and the commands read and write with the stored
// settings.
#include <cstdint>
#include <memory>

class CQZ_FileDialog;
class CQZ_FilePath;
class CQZ_MivoWorkspaceUI;
struct EXPORTER_OPTIONS;
struct EXPORT_OPTIONS_RECORD;
struct FILE_DIALOG_RESULT;

class CQZ_ImportExportDialogs {
public:
    virtual ~CQZ_ImportExportDialogs() = default;
    // Template 991; the dialog places what it imports itself.
    virtual bool RunDxfImport(CQZ_MivoWorkspaceUI&, const CQZ_FilePath&) { return false; }
    // Template 899 for a file of two or more pages (designs with `mtc`).
    virtual bool RunPageImport(CQZ_MivoWorkspaceUI&, const CQZ_FilePath&, std::int32_t /*pages*/,
                               bool /*mtc*/) {
        return false;
    }
    // The save dialog of the Export command (released by the caller with
    // Release); null: the plain save dialog.
    virtual CQZ_FileDialog* MakeExportFileDialog(CQZ_MivoWorkspaceUI&) { return nullptr; }
    // Template 898 (`raster`) or 500. With a file result the dialog writes
    // the file on OK. `accepted` tells whether the user pressed OK.
    virtual bool RunExportOptions(CQZ_MivoWorkspaceUI&, EXPORT_OPTIONS_RECORD&,
                                  const FILE_DIALOG_RESULT*, bool /*raster*/, bool& /*accepted*/) {
        return false;
    }
    // Template 583, editing the plot options in place.
    virtual bool RunPltOptions(CQZ_MivoWorkspaceUI&, EXPORTER_OPTIONS&, bool& /*accepted*/) {
        return false;
    }
    // Template 865 "FCM Batch Convert".
    virtual bool RunBatchFcm(CQZ_MivoWorkspaceUI&) { return false; }
};

void SetImportExportDialogs(std::unique_ptr<CQZ_ImportExportDialogs> dialogs);
CQZ_ImportExportDialogs& GetImportExportDialogs();
