// The Cast Shadow and Drop Shadow dialogs.
#include "dialogs/effects/shadow_dialogs.h"

#include <cmath>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "shapeops/effects/fx_shadow.h"
#include "ui/controls/number_text.h"
#include "workspace/window/effect_dialogs.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Given to the preview object alone. TakeFinalShadow builds a separate object that never receives
// this alpha.
constexpr double kCastPreviewAlpha = 0.5;

// The number in a plain box; false when it holds none.
bool ReadNumber(CQZ_ControlEditBox& box, double& value) {
    // Each way of failing leaves value untouched, so callers can skip the assignment and keep the
    // old setting.
    if (box.window == nullptr) return false;
    std::u16string text;
    box.GetTextString(text);
    const NUMBER_READ read = ReadDecimal(text);
    if (!read.found || !std::isfinite(read.value)) return false;
    value = read.value;
    return true;
}

// The counterpart of ReadNumber for boxes that carry a unit: the box does the parsing, and the
// result is in the unit shown, which callers divide by unitFactor.
bool ReadLength(CQZ_ControlEditBoxMeasure& box, double& value) {
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

bool Checked(HWND dialog, std::uint32_t id) {
    // A check box in the indeterminate state counts as not ticked.
    return IsDlgButtonChecked(dialog, static_cast<int>(id)) == BST_CHECKED;
}

}  // namespace

// --- Shared ----------------------------------------------------------------------------

CQZ_MivoFxShadowDialog::CQZ_MivoFxShadowDialog(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set), colorButton(this) {}

// Does not take the preview down. HideShadowPreview is pure virtual at this level, and the derived
// part is already gone when this runs, so each derived destructor makes the call itself.
CQZ_MivoFxShadowDialog::~CQZ_MivoFxShadowDialog() = default;

// Shows exactly one object on the mat, or none for null. The object is passed as a plain pointer
// and stays with its owner, who must call this with null, or with a replacement, before deleting
// it.
void CQZ_MivoFxShadowDialog::ShowOnMat(CQZ_MivoObject* object) {
    if (workspace == nullptr) return;
    workspace->ShowPreviewObjects(object != nullptr ? std::vector<CQZ_MivoObject*>{object}
                                                    : std::vector<CQZ_MivoObject*>{});
    // Tells HideShadowPreview and Preview whether the mat has something to let go of. Without a
    // workspace it stays false, as nothing was shown.
    shownOnMat = object != nullptr;
    workspace->RedrawMat(MAT_REDRAW_NO_OVERLAY);
}

void CQZ_MivoFxShadowDialog::OnColorChosen() {
    // EffectColor returns a reference into the effect's settings, so this assignment changes the
    // effect itself.
    EffectColor() = colorButton.color;
    PreviewIfAuto();
}

bool CQZ_MivoFxShadowDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // Taken before the base class sees it, so the colour reaches the effect and the preview
    // through OnColorChosen.
    if ((commandId & 0xFFFF) == ColorButtonId()) {
        OnColorChosen();
        return true;
    }
    return CQZ_MivoFxDialog::OnCommand(commandId, message);
}

// Does not take ownership by itself: true means that the page holds the shadow, false that the
// caller still has to delete it.
bool CQZ_MivoFxShadowDialog::InsertShadow(CQZ_MivoObject* shadow) {
    PAGE_DATA* page = workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
    if (page == nullptr || page->root == nullptr) return false;
    shadow->name.Assign(std::u16string_view(u"Shadow"));
    // Must be looked up before the selection is cleared below, since afterwards there is no
    // backmost object to ask for.
    CQZ_MivoObject* reference = selection != nullptr ? selection->GetBackmostObject() : nullptr;
    // Nothing selected: the root, which has no parent to hold the shadow.
    if (reference == nullptr) reference = page->root.get();
    if (selection != nullptr) selection->Clear();
    if (!page->InsertBelowObject(shadow, reference)) return false;
    // The new object shifts the paint order, and GetBackmostObject depends on that numbering.
    page->RenumberObjects();
    // This is the item that Finish looks for when it decides whether the step is worth keeping.
    if (undoAction != nullptr) undoAction->RecordAddLayer(shadow);
    return true;
}

// Takes the final control values, removes the preview, builds the shadow anew and puts it on the
// page. Finish then closes the undo step.
bool CQZ_MivoFxShadowDialog::OnOK() {
    ApplyControls();
    // Has to come before TakeFinalShadow, because applying the drop shadow effect replaces the
    // very object that the mat may still show.
    HideShadowPreview();
    // Held by a unique_ptr until the page accepts it, so the early return below deletes a shadow
    // that found no place. A null shadow is no failure: OK goes through and the page is left
    // alone.
    std::unique_ptr<CQZ_MivoObject> shadow(TakeFinalShadow());
    if (shadow != nullptr) {
        if (!InsertShadow(shadow.get())) return false;
        shadow.release();  // the page holds it now
    }
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshPropertiesPanel();
    }
    return true;
}

// Settles the undo step for OK and for any other result, and closes the dialog last. On OK the
// preview is already gone, since OnOK hid it.
void CQZ_MivoFxShadowDialog::Finish(std::int32_t result) {
    if (result == IDOK && undoAction != nullptr) {
        // Noted first, because the action is given away below and cannot be asked afterwards.
        const bool added = !undoAction->items.empty();
        undoAction->CommitItems();
        undoAction->EndEdit(UNDO_EDIT_ITEMS);
        // A step that changed nothing does not go into the history.
        if (added && workspace != nullptr) workspace->AddUndoAction(std::move(undoAction));
    } else {
        HideShadowPreview();
        if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    }
    // The design was changed only by the add-layer item: nothing to undo here.
    undoAction.reset();
    EndModal(result);
}

// --- Cast Shadow ------------------------------------------------------------------------

CQZ_MivoFxDialog_CastShadow::CQZ_MivoFxDialog_CastShadow(CQZ_MivoWorkspaceUI* owner,
                                                         SELECTION_SET* set)
    : CQZ_MivoFxShadowDialog(owner, set) {
    kind = FX_DIALOG_CAST_SHADOW;
}

// A virtual call in a destructor reaches this class's own version, which is the one wanted: it
// clears the mat while previewObject still exists.
CQZ_MivoFxDialog_CastShadow::~CQZ_MivoFxDialog_CastShadow() {
    HideShadowPreview();
}

// Valid only once InitControls has adopted a CQZ_MivoFxCastShadow; the settings references and
// pointers handed out below last as long as that effect.
CQZ_MivoFxCastShadow& CQZ_MivoFxDialog_CastShadow::Effect() {
    return static_cast<CQZ_MivoFxCastShadow&>(*effect);
}

std::uint32_t CQZ_MivoFxDialog_CastShadow::ColorButtonId() const { return res::IDC_FX_CAST_COLOR; }

CQZ_Color& CQZ_MivoFxDialog_CastShadow::EffectColor() { return Effect().settings.color; }

// Turns a box's control id into the field it edits, which lets the loops below treat six boxes
// alike. An unknown id gives null, and the callers test for that.
double* CQZ_MivoFxDialog_CastShadow::Setting(std::uint32_t boxId) {
    CQZ_MivoFxCastShadowSettings& s = Effect().settings;
    switch (boxId) {
    case res::IDC_FX_CAST_LIGHT_X: return &s.lightX;
    case res::IDC_FX_CAST_LIGHT_Y: return &s.lightY;
    case res::IDC_FX_CAST_LIGHT_Z: return &s.lightZ;
    case res::IDC_FX_CAST_VIEW_X: return &s.viewX;
    case res::IDC_FX_CAST_VIEW_Y: return &s.viewY;
    case res::IDC_FX_CAST_VIEW_Z: return &s.viewZ;
    default: return nullptr;
    }
}

bool CQZ_MivoFxDialog_CastShadow::CreateControls() {
    CQZ_MivoFxShadowDialog::CreateControls();
    lightXBox.AttachToDlgItem(res::IDC_FX_CAST_LIGHT_X, window, dialogNumber);
    lightYBox.AttachToDlgItem(res::IDC_FX_CAST_LIGHT_Y, window, dialogNumber);
    lightZBox.AttachToDlgItem(res::IDC_FX_CAST_LIGHT_Z, window, dialogNumber);
    viewXBox.AttachToDlgItem(res::IDC_FX_CAST_VIEW_X, window, dialogNumber);
    viewYBox.AttachToDlgItem(res::IDC_FX_CAST_VIEW_Y, window, dialogNumber);
    viewZBox.AttachToDlgItem(res::IDC_FX_CAST_VIEW_Z, window, dialogNumber);
    colorButton.AttachToDlgItem(res::IDC_FX_CAST_COLOR, window, dialogNumber);
    removeForegroundCheck.AttachToDlgItem(res::IDC_FX_CAST_REMOVE_FOREGROUND, window,
                                          dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_CastShadow::InitControls() {
    CQZ_MivoFxShadowDialog::InitControls();
    // The effect must exist before the controls are filled, because Setting() and EffectColor()
    // point into it.
    AdoptEffect(std::make_unique<CQZ_MivoFxCastShadow>(), FX_SOURCE_BORROW, false);
    for (CQZ_ControlEditBox* box : {&lightXBox, &lightYBox, &lightZBox, &viewXBox, &viewYBox})
        SetUpBox(*box, EDIT_FILTER::SignedDecimal, -100.0, 100.0, 0.1);
    // The only one of the six whose range starts at zero instead of -100.
    SetUpBox(viewZBox, EDIT_FILTER::SignedDecimal, 0.0, 1000.0, 0.1);
    // The view's X and Y take no part in the projection.
    viewXBox.Show(false);
    // Hidden but still attached, so the loops over the six boxes go on filling and reading both.
    viewYBox.Show(false);
    return true;
}

void CQZ_MivoFxDialog_CastShadow::UpdateControls() {
    // Plain inches whatever the document's unit.
    for (CQZ_ControlEditBox* box : {&lightXBox, &lightYBox, &lightZBox, &viewXBox, &viewYBox,
                                    &viewZBox}) {
        // The id is taken from the window itself, so the list of boxes and the switch in Setting()
        // need not be in the same order.
        const double* value = Setting(static_cast<std::uint32_t>(GetDlgCtrlID(box->window)));
        if (value != nullptr) box->SetDouble(*value, 0, 3, true);
    }
    colorButton.SetColor(Effect().settings.color, true);
    PreviewIfAuto();
}

// A box without a number keeps its setting, and the result is true in either case. Colour and
// check box are taken over unconditionally.
bool CQZ_MivoFxDialog_CastShadow::ApplyControls() {
    for (CQZ_ControlEditBox* box : {&lightXBox, &lightYBox, &lightZBox, &viewXBox, &viewYBox,
                                    &viewZBox}) {
        double value = 0.0;
        double* setting = Setting(static_cast<std::uint32_t>(GetDlgCtrlID(box->window)));
        if (setting != nullptr && ReadNumber(*box, value)) *setting = value / unitFactor;
    }
    Effect().settings.color = colorButton.color;
    // Within this class the tick is picked up here and not in a click handler.
    Effect().settings.removeForeground = Checked(window, res::IDC_FX_CAST_REMOVE_FOREGROUND);
    return true;
}

bool CQZ_MivoFxDialog_CastShadow::OnControlNotify(WPARAM, LPARAM control) {
    const HWND changed = reinterpret_cast<HWND>(control);
    for (CQZ_ControlEditBox* box : {&lightXBox, &lightYBox, &lightZBox, &viewXBox, &viewYBox,
                                    &viewZBox}) {
        // The null test keeps a box that is not attached from matching a null handle.
        if (box->window == nullptr || box->window != changed) continue;
        double value = 0.0;
        double* setting = Setting(static_cast<std::uint32_t>(GetDlgCtrlID(box->window)));
        if (setting != nullptr && ReadNumber(*box, value)) {
            *setting = value / unitFactor;
            // Writes the number as it was read back into the box, so the text and the setting
            // agree after the edit.
            box->SetDouble(value, 0, 3, true);
        }
        PreviewIfAuto();
        return true;
    }
    // None of the six boxes sent it, so the caller may look further.
    return false;
}

// Runs the effect in preview mode and shows the result at half opacity. Unlike the drop shadow,
// the object built here belongs to the dialog, which keeps it in previewObject while the mat shows
// it.
void CQZ_MivoFxDialog_CastShadow::Preview() {
    if (effect == nullptr) return;
    CQZ_MivoFxCastShadow& fx = Effect();
    fx.settings.previewMode = true;
    fx.Apply();
    // May be null when the effect yields nothing; ShowOnMat then clears the mat and previewObject
    // becomes empty.
    std::unique_ptr<CQZ_MivoObject> made(fx.BuildResultGroup());
    if (made != nullptr) made->SetFillAlpha(kCastPreviewAlpha);
    // The mat lets go of the previous object before it is deleted.
    ShowOnMat(made.get());
    previewObject = std::move(made);
}

void CQZ_MivoFxDialog_CastShadow::HideShadowPreview() {
    // The mat first, then the deletion: the other way round it would hold a pointer to a deleted
    // object for a moment.
    if (shownOnMat) ShowOnMat(nullptr);
    previewObject.reset();
}

CQZ_MivoObject* CQZ_MivoFxDialog_CastShadow::TakeFinalShadow() {
    if (effect == nullptr) return nullptr;
    CQZ_MivoFxCastShadow& fx = Effect();
    // The preceding preview left this flag set, so it has to be cleared before the effect runs for
    // the result that goes on the page.
    fx.settings.previewMode = false;
    fx.Apply();
    return fx.BuildResultGroup();
}

// --- Drop Shadow ------------------------------------------------------------------------

CQZ_MivoFxDialog_DropShadow::CQZ_MivoFxDialog_DropShadow(CQZ_MivoWorkspaceUI* owner,
                                                         SELECTION_SET* set)
    : CQZ_MivoFxShadowDialog(owner, set) {
    kind = FX_DIALOG_DROP_SHADOW;
}

// The effect belongs to the base class and is destroyed after this body has run, so the object is
// still alive while the mat lets go of it.
CQZ_MivoFxDialog_DropShadow::~CQZ_MivoFxDialog_DropShadow() {
    // The effect still owns what the mat shows.
    HideShadowPreview();
}

// Needs the CQZ_MivoFxDropShadow that InitControls adopts, like its cast shadow counterpart.
CQZ_MivoFxDropShadow& CQZ_MivoFxDialog_DropShadow::Effect() {
    return static_cast<CQZ_MivoFxDropShadow&>(*effect);
}

std::uint32_t CQZ_MivoFxDialog_DropShadow::ColorButtonId() const { return res::IDC_FX_DROP_COLOR; }

CQZ_Color& CQZ_MivoFxDialog_DropShadow::EffectColor() { return Effect().settings.color; }

double* CQZ_MivoFxDialog_DropShadow::Setting(std::uint32_t boxId) {
    CQZ_MivoFxDropShadowSettings& s = Effect().settings;
    switch (boxId) {
    case res::IDC_FX_DROP_X_OFFSET: return &s.offsetX;
    case res::IDC_FX_DROP_Y_OFFSET: return &s.offsetY;
    case res::IDC_FX_DROP_INSET: return &s.inset;
    default: return nullptr;
    }
}

bool CQZ_MivoFxDialog_DropShadow::CreateControls() {
    CQZ_MivoFxShadowDialog::CreateControls();
    xOffsetBox.AttachToDlgItem(res::IDC_FX_DROP_X_OFFSET, window, dialogNumber);
    yOffsetBox.AttachToDlgItem(res::IDC_FX_DROP_Y_OFFSET, window, dialogNumber);
    insetBox.AttachToDlgItem(res::IDC_FX_DROP_INSET, window, dialogNumber);
    colorButton.AttachToDlgItem(res::IDC_FX_DROP_COLOR, window, dialogNumber);
    removeForegroundCheck.AttachToDlgItem(res::IDC_FX_DROP_REMOVE_FOREGROUND, window,
                                          dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_DropShadow::InitControls() {
    CQZ_MivoFxShadowDialog::InitControls();
    AdoptEffect(std::make_unique<CQZ_MivoFxDropShadow>(), FX_SOURCE_BORROW, false);
    // Both offsets can be negative, so the shadow can go to either side; the inset below starts at
    // zero.
    SetUpBox(xOffsetBox, EDIT_FILTER::SignedDecimal, -100.0, 100.0, 0.1);
    SetUpBox(yOffsetBox, EDIT_FILTER::SignedDecimal, -100.0, 100.0, 0.1);
    SetUpBox(insetBox, EDIT_FILTER::UnsignedDecimal, 0.0, 100.0, 0.1);
    return true;
}

void CQZ_MivoFxDialog_DropShadow::OnUnitsChanged(int boxUnit) {
    // The three boxes change together, since one unitFactor is used to convert all of them.
    for (CQZ_ControlEditBoxMeasure* box : {&xOffsetBox, &yOffsetBox, &insetBox})
        box->SetUnit(boxUnit, true);
}

void CQZ_MivoFxDialog_DropShadow::UpdateControls() {
    // Comes first because it settles the unit and the factor that the loop below multiplies by.
    SetUnits(DocumentUnit());
    for (CQZ_ControlEditBoxMeasure* box : {&xOffsetBox, &yOffsetBox, &insetBox}) {
        const double* value = Setting(static_cast<std::uint32_t>(GetDlgCtrlID(box->window)));
        // Settings are kept apart from the shown unit. With a factor of 25.4 a setting of 0.5 is
        // shown as 12.7, and ApplyControls divides 12.7 by 25.4 to get 0.5 back.
        if (value != nullptr) box->SetDouble(*value * unitFactor, 0, 3, true);
    }
    colorButton.SetColor(Effect().settings.color, true);
    PreviewIfAuto();
}

bool CQZ_MivoFxDialog_DropShadow::ApplyControls() {
    for (CQZ_ControlEditBoxMeasure* box : {&xOffsetBox, &yOffsetBox, &insetBox}) {
        double value = 0.0;
        double* setting = Setting(static_cast<std::uint32_t>(GetDlgCtrlID(box->window)));
        // An unreadable length leaves the old setting in place.
        if (setting != nullptr && ReadLength(*box, value)) *setting = value / unitFactor;
    }
    Effect().settings.color = colorButton.color;
    Effect().settings.removeForeground = Checked(window, res::IDC_FX_DROP_REMOVE_FOREGROUND);
    return true;
}

bool CQZ_MivoFxDialog_DropShadow::OnControlNotify(WPARAM, LPARAM control) {
    const HWND changed = reinterpret_cast<HWND>(control);
    for (CQZ_ControlEditBoxMeasure* box : {&xOffsetBox, &yOffsetBox, &insetBox}) {
        if (box->window == nullptr || box->window != changed) continue;
        double value = 0.0;
        double* setting = Setting(static_cast<std::uint32_t>(GetDlgCtrlID(box->window)));
        // The box is given back the number in its shown unit, while the setting gets it divided by
        // the factor.
        if (setting != nullptr && ReadLength(*box, value)) {
            *setting = value / unitFactor;
            box->SetDouble(value, 0, 3, true);
        }
        // Reached even when the text held no number; the preview then repeats the old settings.
        PreviewIfAuto();
        return true;
    }
    return false;
}

void CQZ_MivoFxDialog_DropShadow::Preview() {
    if (effect == nullptr) return;
    CQZ_MivoFxDropShadow& fx = Effect();
    // The preview always shows the whole shadow.
    const bool remove = fx.settings.removeForeground;
    // Switched off just for this run and put back after Apply, so the user's choice survives the
    // preview.
    fx.settings.removeForeground = false;
    fx.settings.previewMode = true;
    // The mat lets go of the old shadow before Apply replaces it.
    if (shownOnMat) ShowOnMat(nullptr);
    fx.Apply();
    fx.settings.removeForeground = remove;
    // The group still belongs to the effect, so it is not wrapped in a unique_ptr here; that would
    // delete it twice.
    ShowOnMat(fx.BuildResultGroup());
}

// Only takes the object off the mat. There is nothing to delete, as the effect keeps its shadow.
void CQZ_MivoFxDialog_DropShadow::HideShadowPreview() {
    if (shownOnMat) ShowOnMat(nullptr);
}

CQZ_MivoObject* CQZ_MivoFxDialog_DropShadow::TakeFinalShadow() {
    if (effect == nullptr) return nullptr;
    CQZ_MivoFxDropShadow& fx = Effect();
    fx.settings.previewMode = false;
    fx.Apply();
    // Unlike the group used for the preview, this object leaves the effect, and the caller becomes
    // its owner.
    return fx.ReleaseShadow();
}
