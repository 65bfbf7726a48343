// The Knockout dialog.
#include "dialogs/effects/knockout_dialog.h"

#include <cmath>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "shapeops/object_knockout.h"
#include "ui/dialogs/message_box.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The limits and step of the gap box's arrows, in the unit the box shows rather than in inches.
struct GAP_SPIN {
    double minimum, maximum, step;
};

// By document unit: inches (and anything else), millimetres, centimetres.
GAP_SPIN GapSpinFor(std::int32_t unit) {
    if (unit == 1) return {-20.0, 200.0, 1.0};
    if (unit == 2) return {-20.0, 20.0, 0.1};
    // Unit 0 lands here too, which InitControls passes when there is no document.
    return {-10.0, 99.0, 0.05};
}

}  // namespace

// The order in which objects are added is their stacking order, so the caller must pass them back
// to front; UpdateControls sorts the selection for this.
CQZ_MivoObject* MakeKnockout(const std::vector<CQZ_MivoObject*>& objects, double gap) {
    CQZ_MivoObjectUtilsKnockout knockout;
    for (CQZ_MivoObject* object : objects) knockout.AddObject(object, LEAVES_ALL);
    return knockout.Run(gap);
}

// Opens the undo action before the dialog can change anything, so that Cancel can roll back to
// this state. A running tool operation is ended first. Without a workspace the dialog works with
// no undo action, so later code tests for null.
CQZ_MivoKnockoutDialog::CQZ_MivoKnockoutDialog(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* edited)
    : selection(edited), workspace(owner) {
    if (workspace != nullptr) workspace->EndToolOperation();
    SetChangeCounter(0);
    if (workspace == nullptr) return;
    undoAction = workspace->CreateUndoAction(CQZ_String(u"FX"), 0);
    if (undoAction == nullptr) return;
    undoAction->BeginEdit(UNDO_EDIT_ITEMS);
    undoAction->CommitItemsToTempFile();
}

// Covers a dialog destroyed with a preview still up: the mat must not keep a pointer to an object
// that dies with this dialog.
CQZ_MivoKnockoutDialog::~CQZ_MivoKnockoutDialog() {
    HidePreview();
}

bool CQZ_MivoKnockoutDialog::CreateControls() {
    gapBox.AttachToDlgItem(res::IDC_KNOCKOUT_GAP, window, dialogNumber);
    return true;
}

bool CQZ_MivoKnockoutDialog::InitControls() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    const GAP_SPIN spin = GapSpinFor(document != nullptr ? document->displayUnits : 0);
    gapBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
    gapBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &gapBox);
    AddDialogNotifyHandler(gapBox.valueEvent, this);
    // The range is chosen once, from the unit in use when the dialog opens.
    gapBox.CreateSpinArrows(spin.minimum, spin.maximum, spin.step);
    EnterRunsDefaultButton(gapBox);
    return true;
}

bool CQZ_MivoKnockoutDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

// Enter is offered to the default button first; the base sees only the messages that were not used
// up there.
bool CQZ_MivoKnockoutDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

void CQZ_MivoKnockoutDialog::UpdateControls() {
    // Back to front: the knockout tells front from back by this order.
    if (selection != nullptr) selection->SortByPaintOrder();
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    const DOCUMENT_UNIT_FACTOR unit =
        DocumentUnitFactor(document != nullptr ? document->displayUnits : 0);
    // Must be set before the gap is shown: gap stays in inches, the box shows gap times the
    // factor, and ReadGap divides by it again. With a factor of 10, a gap of 0.5 shows as 5.
    unitFactor = unit.factor;
    gapBox.unitText = CQZ_String(unit.text);
    gapBox.SetUnit(unit.boxUnit, true);
    gapBox.SetDouble(gap * unitFactor, 0, 2, true);
}

bool CQZ_MivoKnockoutDialog::ReadGap() {
    double value = 0.0;
    // An unreadable or non-finite entry counts as no change, so the last good gap stays in use.
    if (gapBox.window == nullptr || !gapBox.GetDouble(value) || !std::isfinite(value)) return false;
    const double inches = value / unitFactor;
    if (inches == gap) return false;
    gap = inches;
    return true;
}

void CQZ_MivoKnockoutDialog::HidePreview() {
    if (preview == nullptr) return;
    // The mat lets go of the shown result before it is deleted.
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
    preview.reset();
}

void CQZ_MivoKnockoutDialog::PreviewKnockout() {
    // The result is not needed here, because Preview builds the knockout anew even for an
    // unchanged gap.
    ReadGap();
    HidePreview();
    if (selection == nullptr || !makeKnockout) return;
    // The maker returns a raw pointer owned by the caller, and preview takes that ownership. It
    // may be null, which leaves the mat without a preview.
    preview.reset(makeKnockout(selection->objects, gap));
    if (preview == nullptr || workspace == nullptr) return;
    workspace->ShowPreviewObjects({preview.get()});
    workspace->RedrawMat(MAT_REDRAW_NONE);
}

bool CQZ_MivoKnockoutDialog::ApplyKnockout() {
    const bool changed = ReadGap();
    if (selection == nullptr) return false;
    // A copy, because the loop that deletes the objects runs after ClearSelection and must not
    // depend on the selection's own list.
    const std::vector<CQZ_MivoObject*> objects = selection->objects;
    // A preview made with the same gap is reused as the result. If it was made at 0.1 and the box
    // now says 0.2, it is dropped and remade below.
    if (preview != nullptr && changed) HidePreview();
    if (preview == nullptr && makeKnockout) preview.reset(makeKnockout(objects, gap));
    if (preview == nullptr) {
        // Nothing to put in the objects' place: they stay, and the user hears why.
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_KNOCKOUT_NOTHING_MADE);
        return false;
    }
    PAGE_DATA* page = selection->page;
    if (page == nullptr) return false;
    // The mat stops showing the result as a preview before the same object is handed to the page.
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
    page->ClearSelection();
    // Deletions and the addition go through the same undo action, which makes them one step once
    // Finish commits it.
    for (CQZ_MivoObject* object : objects) page->DeleteObject(object, nullptr, undoAction.get());
    // The page owns the object only if it accepts it; until then preview remains the owner.
    if (page->AddObject(preview.get(), ADD_OBJECT_NONE, undoAction.get())) preview.release();
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

void CQZ_MivoKnockoutDialog::Finish(std::int32_t result) {
    HidePreview();
    // After a successful OK preview has been released and HidePreview returns early, so the mat's
    // list is cleared here in any case.
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
    // The commit path needs the undo action; without one, or on Cancel, the other branch rolls
    // back whatever action is open.
    if (result == IDOK && undoAction != nullptr && workspace != nullptr) {
        undoAction->CommitItems();
        undoAction->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(undoAction));
    } else {
        if (undoAction != nullptr) undoAction->Undo();
        undoAction.reset();
        if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    }
    if (workspace != nullptr) workspace->RefreshPropertiesPanel();
    EndModal(result);
}

bool CQZ_MivoKnockoutDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        // When ApplyKnockout returns false the dialog stays open and the undo action stays pending
        // for another try.
        if (ApplyKnockout()) Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_KNOCKOUT_PREVIEW: PreviewKnockout(); return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoKnockoutDialog::OnControlNotify(WPARAM, LPARAM control) {
    // Notifications from other controls are not claimed.
    if (gapBox.window == nullptr || reinterpret_cast<HWND>(control) != gapBox.window) return false;
    double value = 0.0;
    // Only rewrites the text in the box's format; the gap itself is read later, by Preview or OK.
    if (gapBox.GetDouble(value) && std::isfinite(value)) gapBox.SetDouble(value, 0, 3, true);
    return true;
}

bool CQZ_MivoKnockoutDialog::OnClose() {
    // The close box is Cancel.
    Finish(IDCANCEL);
    return true;
}
