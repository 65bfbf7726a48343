// The Rotated Duplicate dialog.
#include "dialogs/duplicate/rotated_duplicate_dialog.h"

#include <cmath>

#include "editing/selection/selection_set.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window_position.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/events/dialog_notify_handler.h"

using namespace platform;

namespace {

// Lays the selection out as a ring of turned copies, with the preview and the replacing of the
// sources left to the base dialog. UpdateControls fills the boxes from the settings, ReadControls
// takes them back, and MakeCopies passes the settings to DuplicateObjectsRotated. Offsets are kept
// in inches and multiplied or divided by unitFactor at the boxes, so SetUnits has to run before an
// offset is shown or read. The two lists work by row number, which ties the order in InitControls
// to the tests in ReadControls.
struct OFFSET_STEPS {
    double limit, step;
};
// Indexed by box unit minus one: inches, millimetres, centimetres, in the order of SetUnitsFrom.
constexpr OFFSET_STEPS kRotatedOffsetSteps[] = {{100.0, 0.2}, {400.0, 5.0}, {200.0, 1.0}};

}  // namespace

CQZ_MivoRotatedDuplicateDialog::CQZ_MivoRotatedDuplicateDialog(CQZ_MivoWorkspaceUI* owner,
                                                               PAGE_DATA* edited)
    : CQZ_MivoCopiesDialog(owner, edited) {}

bool CQZ_MivoRotatedDuplicateDialog::CreateControls() {
    copiesBox.AttachToDlgItem(res::IDC_ROTATED_COPIES, window, dialogNumber);
    directionList.AttachToDlgItem(res::IDC_ROTATED_DIRECTION, window, dialogNumber);
    GiveListRoom(directionList);
    modeList.AttachToDlgItem(res::IDC_ROTATED_MODE, window, dialogNumber);
    GiveListRoom(modeList);
    angleBox.AttachToDlgItem(res::IDC_ROTATED_ANGLE, window, dialogNumber);
    horizontalBox.AttachToDlgItem(res::IDC_ROTATED_HOFFSET, window, dialogNumber);
    verticalBox.AttachToDlgItem(res::IDC_ROTATED_VOFFSET, window, dialogNumber);
    return true;
}

bool CQZ_MivoRotatedDuplicateDialog::InitControls() {
    copiesBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
    copiesBox.CreateSpinArrows(1.0, 1000.0, 1.0);
    copiesBox.integerMinimum = 1;
    copiesBox.integerMaximum = 1000;
    // The angle takes no sign; which way the ring turns comes from the direction list.
    angleBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    angleBox.CreateSpinArrows(1.0, 360.0, 1.0);
    for (CQZ_ControlEditBox* box : {&copiesBox, &angleBox}) {
        AddDialogNotifyHandler(box->valueEvent, this);
        EnterRunsDefaultButton(*box);
    }
    for (CQZ_ControlEditBoxMeasure* box : {&horizontalBox, &verticalBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
        box->CreateSpinArrows(-100.0, 100.0, 0.2);
        box->places = 3;
        AddDialogNotifyHandler(box->valueEvent, this);
        EnterRunsDefaultButton(*box);
    }
    // Emptied first, so filling again cannot double the rows. Row numbers are the stored values:
    // direction 0 is clockwise and 1 counter-clockwise, customAngle 0 is even spacing and 1 a
    // typed angle. Adding or moving a row changes what ReadControls understands.
    directionList.ResetContent();
    directionList.AddStringById(res::IDS_CLOCKWISE);
    directionList.AddStringById(res::IDS_COUNTER_CLOCKWISE);
    modeList.ResetContent();
    modeList.AddStringById(res::IDS_ROTATED_EVENLY);
    modeList.AddStringById(res::IDS_ROTATED_CUSTOM);
    return true;
}

// Sets unitFactor as well as the boxes, so it comes before the offsets are written in
// UpdateControls.
void CQZ_MivoRotatedDuplicateDialog::SetUnits(std::int32_t unit) {
    int boxUnit = 1;
    SetUnitsFrom(unit, unitFactor, boxUnit);
    const OFFSET_STEPS& steps = kRotatedOffsetSteps[boxUnit - 1];
    for (CQZ_ControlEditBoxMeasure* box : {&horizontalBox, &verticalBox}) {
        box->decimalMinimum = -steps.limit;
        box->decimalMaximum = steps.limit;
        box->decimalStep = steps.step;
        box->SetUnit(boxUnit, false);
    }
}

void CQZ_MivoRotatedDuplicateDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = page != nullptr ? page->document : nullptr;
    SetUnits(document != nullptr ? document->displayUnits : 0);
    if (SELECTION_SET* selection = GetPageSelection(page)) {
        BOX_2D bounds{};
        selection->GetBounds(bounds, SELECTION_BOUNDS_ALL);
        // The vertical offset starts at three quarters of the selection's height, in inches: a
        // selection 2 inches high gives 1.5. This replaces the offset held before; without a
        // selection that offset stays.
        settings.offsetY = (bounds.y1 - bounds.y0) / INTERNAL_UNITS_PER_INCH * 0.75;
    }
    copiesBox.SetInt(settings.count, true);
    directionList.SetCurSel(settings.direction);
    modeList.SetCurSel(settings.customAngle);
    angleBox.SetDouble(settings.angle, 0, 2, true);
    // The angle can be typed in the custom mode alone; in the even mode it follows from the count.
    EnableWindow(angleBox.window, settings.customAngle == 1);
    horizontalBox.SetDouble(settings.offsetX * unitFactor, 0, 3, true);
    verticalBox.SetDouble(settings.offsetY * unitFactor, 0, 3, true);
    CheckDlgButton(window, res::IDC_ROTATED_GROUP, settings.group ? BST_CHECKED : BST_UNCHECKED);
}

bool CQZ_MivoRotatedDuplicateDialog::ReadControls(bool rewrite) {
    int count = 0;
    if (!copiesBox.GetInt(count)) count = 0;
    // Refused before a setting is written, so the settings stay as they were. A box without a
    // number was turned into 0 and ends here too.
    if (count < 1) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_COLUMNS_ABOVE_ZERO);
        return false;
    }
    settings.count = count;
    settings.customAngle = modeList.GetCurSel() == 1 ? 1 : 0;
    // An even ring divides the full turn: 8 copies give 45 degrees. The count is at least 1 here,
    // so the division is defined.
    if (settings.customAngle == 0) settings.angle = 360.0 / count;
    settings.direction = directionList.GetCurSel() == 1 ? 1 : 0;
    if (settings.customAngle == 0) {
        EnableWindow(angleBox.window, false);
        // The computed angle goes into the box before the common read below, so both modes take
        // their final angle from the box.
        angleBox.SetDouble(settings.angle, 0, 2, true);
    } else {
        EnableWindow(angleBox.window, true);
    }
    double angle = 0.0;
    // Infinity has to be caught here, because the reduction by whole turns would make it not a
    // number.
    if (!angleBox.GetDouble(angle) || !std::isfinite(angle)) angle = 0.0;
    // Whole turns above one are dropped (720 reads as 360).
    if (angle > 360.0) angle -= std::ceil((angle - 360.0) / 360.0) * 360.0;
    settings.angle = angle;
    // An offset box without a number reads as one of its unit.
    double horizontal = 1.0, vertical = 1.0;
    if (!horizontalBox.GetDouble(horizontal)) horizontal = 1.0;
    if (!verticalBox.GetDouble(vertical)) vertical = 1.0;
    // Stored in inches: 25.4 typed in a millimetre document becomes 1.0.
    settings.offsetX = horizontal / unitFactor;
    settings.offsetY = vertical / unitFactor;
    settings.group = IsDlgButtonChecked(window, res::IDC_ROTATED_GROUP) == BST_CHECKED;
    // The offset boxes are written back from the settings, so an unreadable one now shows the 1
    // that was used for it.
    if (rewrite) {
        horizontalBox.SetDouble(settings.offsetX * unitFactor, 0, 3, true);
        verticalBox.SetDouble(settings.offsetY * unitFactor, 0, 3, true);
    }
    return true;
}

// Uses the settings of the last ReadControls; text typed since then has no effect.
bool CQZ_MivoRotatedDuplicateDialog::MakeCopies(const std::vector<CQZ_MivoObject*>& sources,
                                                std::vector<CQZ_MivoObject*>& copies) {
    return DuplicateObjectsRotated(sources, copies, settings);
}

bool CQZ_MivoRotatedDuplicateDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    const WORD code = HIWORD(message.wParam);
    if (id == res::IDC_ROTATED_DIRECTION || id == res::IDC_ROTATED_MODE) {
        // Other notifications of the two lists are swallowed without a preview.
        if (code == CBN_SELCHANGE) ShowPreview();
        return true;
    }
    if (id == res::IDC_ROTATED_COPIES || id == res::IDC_ROTATED_ANGLE) {
        // A value typed shows the ring at once; a box half typed (empty)
        // waits for the focus to leave before it is refused.
        CQZ_ControlEditBox& box = id == res::IDC_ROTATED_COPIES ? copiesBox : angleBox;
        double value = 0.0;
        // ReadControls writes the angle box during a preview. The focus test keeps such a change
        // from starting another preview while the user types in the copies box. A value below 1,
        // such as an angle of 0.5, is not shown while it is typed; it waits for the box's value
        // event.
        if (code == EN_CHANGE && GetFocus() == box.window && box.GetDouble(value) && value >= 1.0)
            ShowPreview();
        return true;
    }
    return CQZ_MivoCopiesDialog::OnCommand(commandId, message);
}

// The value events of the four number boxes end here; for the two offset boxes this is the one way
// to a new preview.
bool CQZ_MivoRotatedDuplicateDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto changed = reinterpret_cast<HWND>(control);
    if (changed == copiesBox.window || changed == angleBox.window ||
        changed == horizontalBox.window || changed == verticalBox.window)
        ShowPreview();
    return false;
}
