#pragma once
// CQZ_MivoFxDialog: the modal dialog of a vector effect. It owns the effect
// and one undo step "FX" begun with a snapshot of the page; previews show
// the bent outlines on the mat in front of the page, OK replaces the
// selection by the results and hands the step over, Cancel (and the close
// box) restores the page from the snapshot, the baked parent transforms
// included, and removes the preview.
#include <cstdint>
#include <memory>

#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoFx;
class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

class CQZ_MivoFxDialog : public CQZ_Dialog {
public:
    CQZ_MivoFxDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoFxDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;

    // OK hands the step to the workspace; anything else undoes it.
    virtual void Finish(std::int32_t result);
    // 0 inches, 1 millimetres, 2 centimetres (others keep the factor and
    // show inches); then OnUnitsChanged with the box unit (MEASURE_UNIT).
    virtual void SetUnits(std::int32_t documentUnit);
    virtual void OnUnitsChanged(int /*boxUnit*/) {}
    virtual void OnAutoPreviewClicked();
    // False keeps the dialog open (a refused value); nothing changes then.
    virtual bool OnOK();
    virtual bool OnCancel();
    virtual void OnPreviewClicked();
    virtual void Preview();

    // The one flag of every effect dialog, kept in the preferences.
    static bool AutoPreview();
    void PreviewIfAuto();
    // The effect takes the selection (flattened copies unless `flags` says
    // otherwise) and the owners' transforms are baked, as the step records.
    void AdoptEffect(std::unique_ptr<CQZ_MivoFx> made, int flags, bool bake);
    // The number kind, owner notification, value handler and spin arrows.
    void SetUpBox(CQZ_ControlEditBox& box, EDIT_FILTER kind, double minimum, double maximum,
                  double step);
    // The current document's display unit (0 without one).
    std::int32_t DocumentUnit();

    double unitFactor = 1.0;
    SELECTION_SET* selection;
    std::unique_ptr<CQZ_MivoFx> effect;
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;
    CQZ_MivoWorkspaceUI* workspace;
    std::int32_t kind = 0;
    CQZ_ControlCheckBox autoPreviewCheck;
    CQZ_ControlButton updatePreviewButton;

private:
    void HidePreview();
    void RestorePage();
    std::unique_ptr<CQZ_MivoObject> previewGroup_;  // shown on the mat
};
