#pragma once
// CQZ_MivoImportDialog: File > Import's chooser. Beside the desktop's file
// list a panel shows what the file the user points at will look like:
// vector files are imported on the spot with the real importers and drawn
// by an object preview, project files show their stored picture, other
// files leave the panel as it was. "Preview" turns the panel on (off at
// the start of a run of the program), "Show Outlines" draws outlines
// instead of fills; both keep their state for the rest of the run. The
// text line under the picture gives the size of the previewed objects.
// With the preference `disable_open_preview` the chooser has no panel.
#include <cairo.h>

#include <string>
#include <vector>

#include "appcontrols/preview/object_preview.h"
#include "ui/file_dialog/file_dialog.h"

class CQZ_MivoWorkspaceUI;

class CQZ_MivoImportDialog : public CQZ_FileOpenDialog {
public:
    explicit CQZ_MivoImportDialog(CQZ_MivoWorkspaceUI* owner);
    ~CQZ_MivoImportDialog() override;

    // The request's rows are replaced by the import rows; otherwise as the
    // base: false when nothing was chosen.
    bool Show(std::unique_ptr<FILE_DIALOG_REQUEST> given, platform::HWND owner,
              EVENT_HANDLER* handler) override;
    void PrepareChooser(platform::FILE_CHOOSER_REQUEST& chooser) override;

    // The panel's picture of the file; true always.
    bool PreviewPath(const std::u16string& file, cairo_surface_t* target);
    void OnChoiceChanged(size_t index, bool checked);
    // Deletes the groups of the last preview (the object preview first lets
    // go of them).
    void ReleasePreviewGroups();

    CQZ_MivoControlObjectPreview preview;
    std::vector<CQZ_MivoObject*> previewGroups;  // owned
    std::u16string sizeText;
    CQZ_MivoWorkspaceUI* workspace;

private:
    // Imports the file as the Import command would; false when nothing reads.
    bool ImportPreview(const std::u16string& file, const std::u16string& extension);
    void DrawObjects(cairo_surface_t* target);
    void KeepPanel(cairo_surface_t* target);

    // What the panel showed last, kept for files it does not preview.
    cairo_surface_t* shownPanel = nullptr;
    std::u16string importedFile;
};

// The filter rows of the import chooser.
void AddImportFilterRows(FILE_FILTER_LIST& filters);

// The state of the "Preview" and "Show Outlines" boxes for the program run.
bool& ImportPreviewOn();
bool& ImportOutlinesOn();
