#pragma once
// CQZ_MivoImportDxfDialog: "Import DXF": how the drawing's units map to
// lengths (Units), a scale (Scaling), an outline preview with the sizes
// before and after scaling; OK imports the file on the worker and puts the
// scaled group on the current page. The two choices are kept in the
// preferences as soon as a row changes, so they come back after Cancel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "appcontrols/preview/object_preview.h"
#include "foundation/files/file_path.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoObjectImporterDxf;
class CQZ_MivoWorkspaceUI;

// The scale factor of a Scaling row (0 "10:1" .. 8 "1:10"); 1 outside.
double DxfScalingFactor(int row);
// "100.00 x 50.00" (inch sign) " (2540.00 x 1270.00 mm)" for a size in inches.
std::u16string DxfSizeText(double widthInches, double heightInches);

class CQZ_MivoImportDxfDialog : public CQZ_Dialog {
public:
    CQZ_MivoImportDxfDialog(CQZ_MivoWorkspaceUI* workspace, const CQZ_FilePath& path);
    ~CQZ_MivoImportDxfDialog() override;

    bool OnInitDialog() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override;
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams* params) override;

    virtual void Finish(std::intptr_t result);
    virtual void OnPreviewToggled();
    virtual void BuildPreview();
    // Starts the import; false (the dialog ends from the worker's end).
    virtual bool RunImport();
    // A DXF importer with the Units row's forced drawing unit.
    virtual std::unique_ptr<CQZ_MivoObjectImporterDxf> CreateImporter();
    void UpdateSizeTexts();

    CQZ_DialogWorkerThreadParams workerParams;
    CQZ_ControlDropList unitsList;
    CQZ_ControlDropList scaleList;
    CQZ_ControlEditBox spareEdit;
    CQZ_ControlStaticText originalSizeText;
    CQZ_ControlStaticText newSizeText;
    CQZ_MivoControlObjectPreview preview;
    bool previewOn = false;
    CQZ_MivoWorkspaceUI* workspace;
    const CQZ_FilePath& path;
    std::unique_ptr<CQZ_MivoObject> previewGroup;
    std::vector<CQZ_MivoObject*> previewList;
    // What the worker's import says for the user: why it failed, or what it
    // left out of the drawing; empty when it has nothing to say.
    std::u16string importReport;
};
