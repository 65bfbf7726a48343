// The edit protocol of the transform dialogs.
#include "dialogs/transform/object_transform_dialog.h"

#include <cmath>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "ui/controls/measure_units.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

// Runs one edit for as long as a modal dialog is open. The constructor saves the transforms and
// opens an undo action, the derived dialog's ApplyStep changes the live objects, and Finish either
// hands the action to the workspace or drops it and restores. Enter in a number box is turned into
// an ordinary OK command, so it takes the same path as the button. Code that touches the selection
// looks it up afresh and allows for there being none.
DOCUMENT_UNIT_FACTOR DocumentUnitFactor(std::int32_t unit) {
    switch (unit) {
    case 1: return {25.4, u"mm", static_cast<int>(MEASURE_UNIT::Millimetre)};
    case 2: return {2.54, u"cm", static_cast<int>(MEASURE_UNIT::Centimetre)};
    default: return {1.0, u"in", static_cast<int>(MEASURE_UNIT::Inch)};
    }
}

double ReadBoxOrKeep(CQZ_ControlEditBox& box, double kept) {
    double typed = 0.0;
    // The finite check keeps an infinity or NaN out of the transforms; the box's own text is left
    // alone here.
    if (box.GetDouble(typed) && std::isfinite(typed)) return typed;
    return kept;
}

void GiveListRoom(CQZ_ControlDropList& list) {
    RECT field{};
    if (list.window == nullptr || !GetWindowRect(list.window, &field)) return;
    // Six field heights in all: a field 20 pixels high gives 120.
    list.SetDropHeight((field.bottom - field.top) * 6);
}

void EnterRunsDefaultButton(CQZ_ControlEditBox& box) {
    box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
    box.returnFlags |= EDIT_RETURN_NOTIFIES;
}

bool RunDefaultOnEnter(CQZ_Dialog& dialog, const DIALOG_MESSAGE& message) {
    if (message.message != WM_CONTROL_NOTIFY || message.wParam != 0) return false;
    const auto box = reinterpret_cast<HWND>(message.lParam);
    if (box == nullptr || GetParent(box) != dialog.GetHwnd()) return false;
    // Must come before OK: in the Scale dialog this is where the other box follows the typed one,
    // and OK reads both.
    dialog.OnControlNotify(0, message.lParam);
    SendMessageW(dialog.GetHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.GetHwnd(), IDOK)));
    return true;
}

CQZ_MivoObjectTransformDialog::CQZ_MivoObjectTransformDialog(CQZ_MivoWorkspaceUI* owner,
                                                             std::uint32_t undoNameId,
                                                             std::uint32_t applyButtonId)
    : workspace(owner), applyButton(applyButtonId) {
    if (SELECTION_SET* selection = Selection()) selection->BeginTransform();
    // Zeroed after the transforms are saved, so that Finish counts only what happens while the
    // dialog is open.
    SetChangeCounter(0);
    if (workspace != nullptr) {
        CQZ_String name;
        if (!name.LoadResource(undoNameId)) name = CQZ_String(u"");
        action = workspace->CreateUndoAction(name, 0);
        if (action != nullptr) action->BeginEdit(0);
    }
}

CQZ_MivoObjectTransformDialog::~CQZ_MivoObjectTransformDialog() = default;

SELECTION_SET* CQZ_MivoObjectTransformDialog::Selection() {
    return workspace != nullptr ? GetPageSelection(workspace->CurrentEditPage()) : nullptr;
}

// Refers into the workspace, so the values outlast the dialog; needs a workspace, unlike
// Selection().
TRANSFORM_DIALOG_MEMORY& CQZ_MivoObjectTransformDialog::Memory() {
    return workspace->transformDialogMemory;
}

bool CQZ_MivoObjectTransformDialog::OnInitDialog() {
    // The order matters: the controls are attached to their windows, then given rows and filters,
    // and only then filled with values.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoObjectTransformDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

void CQZ_MivoObjectTransformDialog::ShowChange() {
    if (workspace == nullptr) return;
    workspace->OnSelectionChanged();
    workspace->RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoObjectTransformDialog::Finish(std::int32_t result) {
    SELECTION_SET* selection = Selection();
    bool recorded = false;
    if (result == IDOK) {
        const bool changed = GetChangeCounter() != 0;
        SetChangeCounter(0);
        if (changed && action != nullptr && selection != nullptr && workspace != nullptr) {
            // BeforeCommit may add items for other pages to the same action, so it has to run
            // before CommitItems.
            selection->RecordTransformItems(*action);
            BeforeCommit(*action);
            action->CommitItems();
            action->EndEdit(0);
            workspace->AddUndoAction(std::move(action));
            recorded = true;
        }
    }
    // Also reached by OK when nothing changed, so no empty step is added.
    if (!recorded) {
        action.reset();
        if (selection != nullptr) selection->RestoreTransform();
    }
    if (selection != nullptr) selection->RefreshAttachments(attachmentRebuild);
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        if (refreshesLayers && workspace->panels) workspace->panels->RefreshLayersSection(false);
    }
    EndModal(result);
}

bool CQZ_MivoObjectTransformDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    if (id == IDOK) {
        // Applies first, so that values typed since the last Apply count; a false result leaves
        // the edit open.
        if (ApplyStep(false)) Finish(IDOK);
        return true;
    }
    if (id == IDCANCEL) {
        Finish(IDCANCEL);
        return true;
    }
    if (id == applyButton) {
        ApplyStep(true);
        return true;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoObjectTransformDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}
