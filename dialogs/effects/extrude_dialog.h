#pragma once
// CQZ_MivoFxExtrudeDialog: Effects > "3D Extrude". Builds the extrusion of
// the page's selected objects (CQZ_MivoFxExtrudeMaker), previews it on the
// mat, and on OK adds it as one new top-level object "3D Extrude" below the
// layer that holds the backmost selected object, as one undo step. Cancel
// removes the preview and records nothing. "Auto Preview" is the dialog's
// own flag, on whenever it opens.
#include <cstdint>
#include <memory>

#include "shapeops/effects/fx_extrude.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
struct PAGE_DATA;

class CQZ_MivoFxExtrudeDialog : public CQZ_Dialog {
public:
    CQZ_MivoFxExtrudeDialog(CQZ_MivoWorkspaceUI* workspace, PAGE_DATA* page);
    ~CQZ_MivoFxExtrudeDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;
    // 0 inches, 1 millimetres, 2 centimetres: the factor and the spin
    // bounds; any other unit keeps them and shows inches.
    virtual void SetUnits(std::int32_t documentUnit);

    // OK hands the step over; anything else deletes it.
    void Finish(std::int32_t result);
    // The boxes into the settings; false (nothing changed) when a box holds
    // no number. With reformat the lengths are shown again.
    bool ReadControls(bool reformat);
    void Preview();
    // Adds the extrusion to the page; false keeps the dialog open.
    bool Commit();

    CQZ_ControlEditBoxMeasure xOffsetBox, yOffsetBox, depthBox;
    CQZ_ControlEditBox factorBox;
    CQZ_ControlCheckBox perspectiveCheck, autoPreviewCheck, removeForegroundCheck;
    CQZ_ControlColorButton colorButton;
    CQZ_ControlCheckBox outlineOnlyCheck;
    CQZ_MivoWorkspaceUI* workspace;
    PAGE_DATA* page;
    EXTRUDE_SETTINGS settings;
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;
    bool autoPreview = true;
    double unitFactor = 1.0;

private:
    void PreviewIfAuto();
    void HidePreview();
    CQZ_MivoObject* MakeBody();
    std::unique_ptr<CQZ_MivoObject> preview_;  // shown on the mat
};
