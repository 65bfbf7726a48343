// The Rotate dialog.
#include "dialogs/transform/rotate_dialog.h"

#include "editing/selection/selection_set.h"
#include "model/object/object.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window_position.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

// Turns or skews the selection about a pivot taken once, when the dialog fills its controls.
// Choosing a mode in the list only shows or hides the second box; the objects change in ApplyStep,
// which reads the list and both boxes. The mode and values are kept in the workspace's dialog
// memory, from which UpdateControls fills the next dialog.
CQZ_MivoObjectRotateDialog::CQZ_MivoObjectRotateDialog(CQZ_MivoWorkspaceUI* owner)
    : CQZ_MivoObjectTransformDialog(owner, res::IDS_UNDO_ROTATE_OBJECT, res::IDC_ROTATE_APPLY) {}

bool CQZ_MivoObjectRotateDialog::CreateControls() {
    modeList.AttachToDlgItem(res::IDC_ROTATE_MODE, window, dialogNumber);
    GiveListRoom(modeList);
    firstBox.AttachToDlgItem(res::IDC_ROTATE_FIRST, window, dialogNumber);
    secondBox.AttachToDlgItem(res::IDC_ROTATE_SECOND, window, dialogNumber);
    return true;
}

bool CQZ_MivoObjectRotateDialog::InitControls() {
    modeList.ResetContent();
    // The rows must follow the order of ROTATE_MODE, since the row index is compared with its
    // values.
    modeList.AddStringById(res::IDS_ROTATE_ANGLE);
    modeList.AddStringById(res::IDS_ROTATE_SKEW);
    for (CQZ_ControlEditBox* box : {&firstBox, &secondBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
        box->CreateSpinArrows(-360.0, 360.0, 5.0);
        EnterRunsDefaultButton(*box);
    }
    return true;
}

void CQZ_MivoObjectRotateDialog::UpdateControls() {
    if (SELECTION_SET* selection = Selection()) {
        selection->BeginTransform();
        // Kept for the whole edit: the bounds of a turned selection can have another centre, and a
        // pivot taken again would drift.
        selection->GetCenter(pivotX, pivotY);
        selection->SetPivot(pivotX, pivotY);
    }
    const TRANSFORM_DIALOG_MEMORY& memory = Memory();
    currentMode = memory.rotateMode == ROTATE_MODE_SKEW ? ROTATE_MODE_SKEW : ROTATE_MODE_ANGLE;
    // Must precede ShowModeBoxes, which reads the mode from the list and not from currentMode.
    modeList.SetCurSel(currentMode);
    ShowModeBoxes();
    shownFirst = memory.rotateFirst;
    shownSecond = memory.rotateSecond;
    firstBox.SetDouble(shownFirst, 0, 2, true);
    secondBox.SetDouble(shownSecond, 0, 2, true);
}

void CQZ_MivoObjectRotateDialog::ShowModeBoxes() {
    const bool skew = modeList.GetCurSel() == ROTATE_MODE_SKEW;
    // Hiding leaves the value in place, so ApplyStep still reads and remembers it in Angle mode.
    ShowWindow(secondBox.window, skew ? SW_SHOW : SW_HIDE);
}

bool CQZ_MivoObjectRotateDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    if ((commandId & 0xFFFF) == res::IDC_ROTATE_MODE) {
        if (HIWORD(message.wParam) == CBN_SELCHANGE) ShowModeBoxes();
        return true;
    }
    return CQZ_MivoObjectTransformDialog::OnCommand(commandId, message);
}

bool CQZ_MivoObjectRotateDialog::ApplyStep(bool refresh) {
    SELECTION_SET* selection = Selection();
    // Every apply starts again from the state at opening.
    if (selection != nullptr) selection->RestoreTransform();
    const double a = ReadBoxOrKeep(firstBox, shownFirst);
    const double b = ReadBoxOrKeep(secondBox, shownSecond);
    currentMode = modeList.GetCurSel() == ROTATE_MODE_SKEW ? ROTATE_MODE_SKEW : ROTATE_MODE_ANGLE;
    if (selection != nullptr) {
        selection->SetPivot(pivotX, pivotY);
        for (CQZ_MivoObject* object : selection->objects) object->SetRotateType(currentMode);
        if (currentMode == ROTATE_MODE_ANGLE) {
            // The boxes count the opposite way to Rotate and Skew: 30 typed is passed as -30.
            // Applying it twice still gives 30 degrees, not 60, because of the restore above.
            selection->Rotate(-a);
        } else {
            selection->Skew(-a, -b);
        }
    }
    if (refresh) {
        shownFirst = a;
        shownSecond = b;
        firstBox.SetDouble(a, 0, 2, true);
        secondBox.SetDouble(b, 0, 2, true);
        ShowChange();
    }
    // Written by Apply as well as OK, so a later Cancel puts the objects back but keeps these
    // values.
    TRANSFORM_DIALOG_MEMORY& memory = Memory();
    memory.rotateMode = currentMode;
    memory.rotateFirst = a;
    memory.rotateSecond = b;
    return true;
}
