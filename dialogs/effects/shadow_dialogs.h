#pragma once
// The Cast Shadow and Drop Shadow dialogs. They leave the selection alone and
// add one new top-level object "Shadow" to the page, before the layer that
// holds the selection's backmost object, recorded as one add-layer undo
// item. Previews are drawn half transparent (cast) or as the effect's own
// shadow (drop); Cancel changes nothing and leaves no overlay.
#include <memory>

#include "dialogs/effects/fx_dialog.h"
#include "ui/controls/button.h"
#include "ui/controls/measure_box.h"

class CQZ_MivoFxCastShadow;
class CQZ_MivoFxDropShadow;

// What the two dialogs share: the shadow's insertion and the hand-over of
// the undo step.
class CQZ_MivoFxShadowDialog : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxShadowDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoFxShadowDialog() override;

    // OK: the items written and the step handed over (a step without items
    // is dropped); otherwise the step goes without touching the page.
    void Finish(std::int32_t result) override;
    bool OnCancel() override { return true; }
    bool OnOK() override;

    // The colour button's item; the effect's colour and remove-foreground
    // flag.
    virtual std::uint32_t ColorButtonId() const = 0;
    virtual CQZ_Color& EffectColor() = 0;
    virtual void OnColorChosen();
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    // Names the shadow and puts it before the backmost selected object's
    // layer; false (the caller keeps the object) when there is no such
    // place, as with nothing selected.
    bool InsertShadow(CQZ_MivoObject* shadow);

    CQZ_ControlColorButton colorButton;

protected:
    // The finished shadow of the effect, owned by the caller.
    virtual CQZ_MivoObject* TakeFinalShadow() = 0;
    // The preview taken off the mat (and deleted when the dialog owns it).
    virtual void HideShadowPreview() = 0;
    void ShowOnMat(CQZ_MivoObject* object);
    bool shownOnMat = false;
};

class CQZ_MivoFxDialog_CastShadow : public CQZ_MivoFxShadowDialog {
public:
    CQZ_MivoFxDialog_CastShadow(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoFxDialog_CastShadow() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void Preview() override;
    std::uint32_t ColorButtonId() const override;
    CQZ_Color& EffectColor() override;

    CQZ_ControlEditBox lightXBox, lightYBox, lightZBox, viewXBox, viewYBox, viewZBox;
    CQZ_ControlCheckBox removeForegroundCheck;
    std::unique_ptr<CQZ_MivoObject> previewObject;  // shown on the mat

protected:
    CQZ_MivoObject* TakeFinalShadow() override;
    void HideShadowPreview() override;

private:
    CQZ_MivoFxCastShadow& Effect();
    double* Setting(std::uint32_t boxId);
};

class CQZ_MivoFxDialog_DropShadow : public CQZ_MivoFxShadowDialog {
public:
    CQZ_MivoFxDialog_DropShadow(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoFxDialog_DropShadow() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void OnUnitsChanged(int boxUnit) override;
    void Preview() override;
    std::uint32_t ColorButtonId() const override;
    CQZ_Color& EffectColor() override;

    CQZ_ControlEditBoxMeasure xOffsetBox, yOffsetBox, insetBox;
    CQZ_ControlCheckBox removeForegroundCheck;

protected:
    CQZ_MivoObject* TakeFinalShadow() override;
    void HideShadowPreview() override;

private:
    CQZ_MivoFxDropShadow& Effect();
    double* Setting(std::uint32_t boxId);
};
