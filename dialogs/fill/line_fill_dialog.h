#pragma once
// CQZ_MivoLineFillDialog: Effects > "Line Fill". Gives every selected
// object a hatch of parallel lines: spacing, angle, cross hatch, alternate
// direction and whether the outline stays. Preview (or Auto Preview at
// every change) applies the settings to the selection; OK applies them and
// records one step "Line fill"; Cancel puts the objects back. Every
// successful reading of the controls becomes the line-fill defaults and is
// kept in the preferences.
#include <cstdint>
#include <memory>

#include "shapeops/line_fill_settings.h"
#include "ui/controls/button.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

class CQZ_MivoLineFillDialog : public CQZ_Dialog {
public:
    CQZ_MivoLineFillDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoLineFillDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // False for a spacing of 0 or less (nothing is read or stored then).
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;

    virtual bool OnOK();
    virtual void Preview();
    virtual void ApplyToSelection();
    void Finish(std::int32_t result);

    LINE_FILL_SETTINGS settings;
    SELECTION_SET* selection;
    CQZ_MivoWorkspaceUI* workspace;
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;
    bool autoPreview = false;
    double unitFactor = 1.0;

    CQZ_ControlEditBoxMeasure spacingBox;
    CQZ_ControlEditBox angleBox, crossHatchBox;
    CQZ_ControlCheckBox alternateCheck, keepOutlineCheck, autoPreviewCheck;
    CQZ_ControlButton previewButton;

private:
    void PreviewIfAuto();
    bool finished_ = false;
};
