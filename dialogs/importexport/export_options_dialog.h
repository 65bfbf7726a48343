#pragma once
// The export options dialogs. CQZ_MivoExportImageOptionsDialog ("Export
// Options", SVG and PDF): resolution, registration marks and the offered
// switches. CQZ_MivoExportImageOptionsDialog4 ("Export Options", pictures):
// also background, crop with a border, a drop shadow and a live preview.
// Both store what they read in the last-used options of this run; given the
// export file dialog's result they write the file themselves on OK.
#include <cstdint>
#include <optional>

#include "appcontrols/preview/single_preview.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"
#include "ui/file_dialog/file_dialog.h"
#include "workspace/window/export_options_record.h"

class CQZ_MivoWorkspaceUI;

class CQZ_MivoExportImageOptionsDialog : public CQZ_Dialog {
public:
    CQZ_MivoExportImageOptionsDialog(CQZ_MivoWorkspaceUI* workspace,
                                     const EXPORT_OPTIONS_RECORD& options,
                                     const FILE_DIALOG_RESULT* file);

    bool OnInitDialog() override;
    bool CreateControls() override;
    void UpdateControls() override;
    // Reads the controls into the record and the last-used options; true.
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    virtual void Finish(std::intptr_t result);

    EXPORT_OPTIONS_RECORD options;
    std::optional<FILE_DIALOG_RESULT> file;
    CQZ_MivoWorkspaceUI* workspace;
    CQZ_ControlDropList resolutionList;

private:
    void ShowDesignSpaceState();
};

class CQZ_MivoExportImageOptionsDialog4 : public CQZ_Dialog {
public:
    CQZ_MivoExportImageOptionsDialog4(CQZ_MivoWorkspaceUI* workspace,
                                      const EXPORT_OPTIONS_RECORD& options,
                                      const FILE_DIALOG_RESULT* file);

    bool OnInitDialog() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    virtual void Finish(std::intptr_t result);
    // 0 inch, 1 mm, 2 cm: the factor and unit of the length boxes.
    virtual void SetUnits(std::int32_t documentUnit);
    // Renders the page at 96 dpi with the controls' options into the preview.
    void RefreshPreview();
    void OnPreviewRedraw(CQZ_MivoControlPreview* control);

    EXPORT_OPTIONS_RECORD options;
    std::optional<FILE_DIALOG_RESULT> file;
    CQZ_MivoWorkspaceUI* workspace;
    double unitFactor = 1.0;
    bool autoPreview = true;
    CQZ_ControlDropList resolutionList;
    CQZ_ControlDropList backgroundList;
    CQZ_ControlColorButton backgroundButton;
    CQZ_ControlColorButton shadowButton;
    CQZ_ControlEditBoxMeasure borderXBox;
    CQZ_ControlEditBoxMeasure borderYBox;
    CQZ_ControlEditBoxMeasure offsetXBox;
    CQZ_ControlEditBoxMeasure offsetYBox;
    CQZ_ControlEditBoxMeasure opacityBox;
    CQZ_ControlEditBox blurBox;
    CQZ_MivoControlPreview preview;

private:
    void EnableGroups();
    bool refreshing_ = false;
};
