// The Move dialog.
#include "dialogs/transform/move_dialog.h"

#include "editing/selection/selection_set.h"
#include "geometry/units.h"
#include "model/document/project_document.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "resources/resource_ids.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

CQZ_MivoObjectMoveDialog::CQZ_MivoObjectMoveDialog(CQZ_MivoWorkspaceUI* owner)
    : CQZ_MivoObjectTransformDialog(owner, res::IDS_UNDO_MOVE_OBJECT, res::IDC_MOVE_APPLY) {
    attachmentRebuild = REBUILD_STONES_MOVE_ONLY;
    refreshesLayers = false;
}

bool CQZ_MivoObjectMoveDialog::CreateControls() {
    modeList.AttachToDlgItem(res::IDC_MOVE_MODE, window, dialogNumber);
    GiveListRoom(modeList);
    xBox.AttachToDlgItem(res::IDC_MOVE_X, window, dialogNumber);
    yBox.AttachToDlgItem(res::IDC_MOVE_Y, window, dialogNumber);
    return true;
}

bool CQZ_MivoObjectMoveDialog::InitControls() {
    modeList.ResetContent();
    // The order of these entries matters: the list index is used directly as the MOVE_MODE value,
    // both when selecting an entry and when reading one back.
    modeList.AddStringById(res::IDS_MOVE_ABSOLUTE);
    modeList.AddStringById(res::IDS_MOVE_RELATIVE);
    // Both boxes accept negative numbers, because an offset may point left or up. The step of 0.25
    // is only a starting value; UpdateControls sets one that suits the document's unit.
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
        box->CreateSpinArrows(-1000.0, 1000.0, 0.25);
        AddDialogNotifyHandler(box->valueEvent, this);
        EnterRunsDefaultButton(*box);
    }
    return true;
}

// Loads the unit, the start position and the remembered mode, then fills the boxes. The boxes hold
// display units while startX, startY and MoveTo use inches, so unitFactor has to be set before any
// value is shown.
void CQZ_MivoObjectMoveDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    const DOCUMENT_UNIT_FACTOR unit =
        DocumentUnitFactor(document != nullptr ? document->displayUnits : 0);
    unitFactor = unit.factor;
    // Steps are 0.25 for a factor of 1.0, 1.0 for 25.4 and 0.5 for the others.
    const double step = unit.factor == 1.0 ? 0.25 : unit.factor == 25.4 ? 1.0 : 0.5;
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox}) {
        box->decimalStep = step;
        box->SetUnit(unit.boxUnit, false);
    }
    if (SELECTION_SET* selection = Selection()) {
        selection->BeginTransform();
        BOX_2D bounds{};
        selection->GetBounds(bounds, SELECTION_BOUNDS_ALL);
        // This corner is the fixed reference for relative moves. With no selection the earlier
        // values stay.
        startX = bounds.x0 / INTERNAL_UNITS_PER_INCH;
        startY = bounds.y0 / INTERNAL_UNITS_PER_INCH;
    }
    // Any remembered value other than relative opens the dialog in absolute mode.
    currentMode = Memory().moveMode == MOVE_MODE_RELATIVE ? MOVE_MODE_RELATIVE : MOVE_MODE_ABSOLUTE;
    modeList.SetCurSel(currentMode);
    // Offsets start at zero: OK at once leaves the selection where it is.
    const bool relative = currentMode == MOVE_MODE_RELATIVE;
    xBox.SetDouble(relative ? 0.0 : startX * unitFactor, 0, 3, true);
    yBox.SetDouble(relative ? 0.0 : startY * unitFactor, 0, 3, true);
}

void CQZ_MivoObjectMoveDialog::ChangeMode(std::int32_t mode) {
    // Choosing the same entry again must change nothing, or the start position would be added or
    // subtracted twice.
    if (mode == currentMode) return;
    // The boxes keep naming the same place: a position becomes the offset
    // to it from the start, and back.
    const double sign = mode == MOVE_MODE_RELATIVE ? -1.0 : 1.0;
    // With a start of 2 inches and a factor of 25.4, an absolute 76.2 becomes the offset 76.2 -
    // 50.8 = 25.4, and switching back restores 76.2.
    const double x = ReadBoxOrKeep(xBox, xBox.value) + sign * startX * unitFactor;
    const double y = ReadBoxOrKeep(yBox, yBox.value) + sign * startY * unitFactor;
    xBox.SetDouble(x, 0, 3, true);
    yBox.SetDouble(y, 0, 3, true);
    currentMode = mode;
}

bool CQZ_MivoObjectMoveDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word names the control and the high word of wParam tells what happened to it. Other
    // notices from the list are also answered here and do not reach the base class.
    if ((commandId & 0xFFFF) == res::IDC_MOVE_MODE) {
        if (HIWORD(message.wParam) == CBN_SELCHANGE)
            ChangeMode(modeList.GetCurSel() == MOVE_MODE_RELATIVE ? MOVE_MODE_RELATIVE
                                                                  : MOVE_MODE_ABSOLUTE);
        return true;
    }
    return CQZ_MivoObjectTransformDialog::OnCommand(commandId, message);
}

bool CQZ_MivoObjectMoveDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto changed = reinterpret_cast<HWND>(control);
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox}) {
        double typed = 0.0;
        // Only the box that sent the event is rewritten, and text that does not read as a number
        // is left as typed.
        if (changed == box->window && box->GetDouble(typed))
            box->SetDouble(typed / unitFactor * unitFactor, 0, 3, true);
    }
    return false;
}

// Reads the boxes in display units and works in inches from there on.
bool CQZ_MivoObjectMoveDialog::ApplyStep(bool refresh) {
    const double x = ReadBoxOrKeep(xBox, xBox.value) / unitFactor;
    const double y = ReadBoxOrKeep(yBox, yBox.value) / unitFactor;
    const int mode = modeList.GetCurSel();
    currentMode = mode == MOVE_MODE_RELATIVE ? MOVE_MODE_RELATIVE : MOVE_MODE_ABSOLUTE;
    if (SELECTION_SET* selection = Selection()) {
        if (currentMode == MOVE_MODE_ABSOLUTE) {
            selection->MoveTo(x, y);
        } else {
            // Offsets count from the stored start, not from where the selection is now, so
            // applying the same offset again does not add up. With a start of 2 inches, an offset
            // of -1 moves to 1 both times.
            selection->MoveTo(startX + x, startY + y);
        }
    }
    if (refresh) {
        // x and y are inches here, so they are multiplied back into display units.
        xBox.SetDouble(x * unitFactor, 0, 3, true);
        yBox.SetDouble(y * unitFactor, 0, 3, true);
        ShowChange();
    }
    // The mode is remembered even when nothing was selected, and the next UpdateControls starts
    // with it.
    Memory().moveMode = currentMode;
    return true;
}
