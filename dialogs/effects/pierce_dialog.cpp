// The Pierce dialog.
#include "dialogs/effects/pierce_dialog.h"

#include <cmath>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

bool ReadNumber(CQZ_ControlEditBox& box, double& value) {
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

}  // namespace

CQZ_MivoPierceDialog::CQZ_MivoPierceDialog(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* edited)
    : selection(edited), workspace(owner) {
    if (workspace != nullptr) workspace->EndToolOperation();
    SetChangeCounter(0);
    if (workspace == nullptr) return;
    CQZ_String name;
    if (!name.LoadResource(res::IDS_PIERCE)) name = CQZ_String(u"Pierce");
    undoAction = workspace->CreateUndoAction(name, 0);
    if (undoAction == nullptr) return;
    // The objects' settings before anything changes: Cancel goes back to them.
    if (selection != nullptr) selection->RecordAppearanceItems(*undoAction);
    undoAction->BeginEdit(UNDO_EDIT_ITEMS);
    undoAction->CommitItemsToTempFile();
}

CQZ_MivoPierceDialog::~CQZ_MivoPierceDialog() = default;

bool CQZ_MivoPierceDialog::CreateControls() {
    spacingBox.AttachToDlgItem(res::IDC_PIERCE_SPACING, window, dialogNumber);
    return true;
}

bool CQZ_MivoPierceDialog::InitControls() {
    spacingBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    spacingBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &spacingBox);
    AddDialogNotifyHandler(spacingBox.valueEvent, this);
    spacingBox.CreateSpinArrows(0.001, 99.0, 0.1);
    EnterRunsDefaultButton(spacingBox);
    return true;
}

bool CQZ_MivoPierceDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoPierceDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

void CQZ_MivoPierceDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    const DOCUMENT_UNIT_FACTOR unit =
        DocumentUnitFactor(document != nullptr ? document->displayUnits : 0);
    unitFactor = unit.factor;
    spacingBox.unitText = CQZ_String(unit.text);
    spacingBox.SetUnit(unit.boxUnit, true);
    spacing = kDefaultPierceSpacing;
    if (selection != nullptr && !selection->objects.empty()) {
        const double* settings = selection->objects.front()->GetPierceSettings();
        if (settings != nullptr) spacing = *settings;
    }
    spacingBox.SetDouble(spacing * unitFactor, 0, 3, true);
}

bool CQZ_MivoPierceDialog::ApplyControls() {
    double value = 0.0;
    if (!ReadNumber(spacingBox, value)) return true;
    if (value <= 0.0) return false;
    spacing = value / unitFactor;
    return true;
}

bool CQZ_MivoPierceDialog::Preview() {
    if (!ApplyControls()) return false;
    if (selection != nullptr) selection->SetPierce(&spacing);
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

bool CQZ_MivoPierceDialog::Apply() {
    if (!Preview()) return false;
    Finish(IDOK);
    return true;
}

void CQZ_MivoPierceDialog::Finish(std::int32_t result) {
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

bool CQZ_MivoPierceDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK: Apply(); return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_PIERCE_PREVIEW: Preview(); return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoPierceDialog::OnControlNotify(WPARAM, LPARAM control) {
    if (spacingBox.window == nullptr || reinterpret_cast<HWND>(control) != spacingBox.window)
        return false;
    double value = 0.0;
    if (ReadNumber(spacingBox, value)) spacingBox.SetDouble(value, 0, 3, true);
    return true;
}

bool CQZ_MivoPierceDialog::OnClose() {
    // The close box is Cancel.
    Finish(IDCANCEL);
    return true;
}
