// The Duplicate dialog.
#include "dialogs/duplicate/duplicate_dialog.h"

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/events/dialog_notify_handler.h"

using namespace platform;

namespace {

// The arrow ranges and steps of the spacing boxes by document unit.
struct SPACING_STEPS {
    double limit, step;
};
// Indexed by box unit minus one, so the rows must keep the order of the factors in SetUnitsFrom:
// inches, millimetres, centimetres.
constexpr SPACING_STEPS kDuplicateSpacingSteps[] = {{100.0, 0.2}, {400.0, 5.0}, {200.0, 1.0}};

}  // namespace

CQZ_MivoDuplicateDialog::CQZ_MivoDuplicateDialog(CQZ_MivoWorkspaceUI* owner, PAGE_DATA* edited)
    : CQZ_MivoCopiesDialog(owner, edited) {}

bool CQZ_MivoDuplicateDialog::CreateControls() {
    columnsBox.AttachToDlgItem(res::IDC_DUPLICATE_COLUMNS, window, dialogNumber);
    rowsBox.AttachToDlgItem(res::IDC_DUPLICATE_ROWS, window, dialogNumber);
    horizontalBox.AttachToDlgItem(res::IDC_DUPLICATE_HSPACING, window, dialogNumber);
    verticalBox.AttachToDlgItem(res::IDC_DUPLICATE_VSPACING, window, dialogNumber);
    return true;
}

bool CQZ_MivoDuplicateDialog::InitControls() {
    for (CQZ_ControlEditBox* box : {&columnsBox, &rowsBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
        // The range 1 to 1000 is given twice, to the arrows and to the box's own limits; change
        // both together.
        box->CreateSpinArrows(1.0, 1000.0, 1.0);
        box->integerMinimum = 1;
        box->integerMaximum = 1000;
        AddDialogNotifyHandler(box->valueEvent, this);
        EnterRunsDefaultButton(*box);
    }
    for (CQZ_ControlEditBoxMeasure* box : {&horizontalBox, &verticalBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
        // A starting range in inches; UpdateControls sets the limits and the step again for the
        // document's unit.
        box->CreateSpinArrows(-100.0, 100.0, 0.2);
        box->places = 3;
        AddDialogNotifyHandler(box->valueEvent, this);
        EnterRunsDefaultButton(*box);
    }
    return true;
}

// Puts the selection in paint order and fills the boxes from the settings. MakeCopies later gets
// the objects in the order set here, because SelectedObjects copies the sorted list.
void CQZ_MivoDuplicateDialog::UpdateControls() {
    if (page != nullptr) {
        page->RenumberObjects();
        if (SELECTION_SET* selection = GetPageSelection(page)) selection->SortByPaintOrder();
    }
    PROJECT_DOCUMENT* document = page != nullptr ? page->document : nullptr;
    // Without a page or document the boxes work in inches.
    const std::int32_t unit = document != nullptr ? document->displayUnits : 0;
    int boxUnit = 1;
    SetUnitsFrom(unit, unitFactor, boxUnit);
    // SetUnitsFrom gives a box unit from 1 to 3 for whatever unit comes in, so the index stays
    // within the table.
    const SPACING_STEPS& steps = kDuplicateSpacingSteps[boxUnit - 1];
    for (CQZ_ControlEditBoxMeasure* box : {&horizontalBox, &verticalBox}) {
        box->decimalMinimum = -steps.limit;
        box->decimalMaximum = steps.limit;
        box->decimalStep = steps.step;
        box->SetUnit(boxUnit, false);
    }
    columnsBox.SetInt(settings.columns, true);
    rowsBox.SetInt(settings.rows, true);
    // The settings keep spacings in inches and the boxes show them in the document's unit: 0.5
    // with the factor 25.4 is shown as 12.7. SetUnitsFrom must have set unitFactor before this.
    horizontalBox.SetDouble(settings.horizontalSpacing * unitFactor, 0, 3, true);
    verticalBox.SetDouble(settings.verticalSpacing * unitFactor, 0, 3, true);
    CheckDlgButton(window, res::IDC_DUPLICATE_GROUP, settings.group ? BST_CHECKED : BST_UNCHECKED);
}

// Both counts are checked before the first setting is written, so a refusal leaves all the
// settings as they were.
bool CQZ_MivoDuplicateDialog::ReadControls(bool rewrite) {
    int columns = 0;
    // A box without a readable number is treated as zero and gets the same refusal.
    if (!columnsBox.GetInt(columns)) columns = 0;
    if (columns <= 0) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_COLUMNS_ABOVE_ZERO);
        return false;
    }
    int rows = 0;
    if (!rowsBox.GetInt(rows)) rows = 0;
    if (rows <= 0) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_ROWS_ABOVE_ZERO);
        return false;
    }
    // A spacing box without a number reads as one of its unit.
    double horizontal = 1.0, vertical = 1.0;
    if (!horizontalBox.GetDouble(horizontal)) horizontal = 1.0;
    if (!verticalBox.GetDouble(vertical)) vertical = 1.0;
    settings.columns = columns;
    settings.rows = rows;
    // Back to inches: 12.7 typed in millimetres is stored as 0.5. An unreadable box in a
    // millimetre document becomes 1 / 25.4, about 0.039.
    settings.horizontalSpacing = horizontal / unitFactor;
    settings.verticalSpacing = vertical / unitFactor;
    settings.group = IsDlgButtonChecked(window, res::IDC_DUPLICATE_GROUP) == BST_CHECKED;
    // Just the spacing boxes are rewritten, which puts a 1 where no number could be read; the
    // counts stay as typed.
    if (rewrite) {
        horizontalBox.SetDouble(settings.horizontalSpacing * unitFactor, 0, 3, true);
        verticalBox.SetDouble(settings.verticalSpacing * unitFactor, 0, 3, true);
    }
    return true;
}

// Works from the settings, not the boxes, so ReadControls has to run first for typed values to
// count.
bool CQZ_MivoDuplicateDialog::MakeCopies(const std::vector<CQZ_MivoObject*>& sources,
                                         std::vector<CQZ_MivoObject*>& copies) {
    return DuplicateObjects(sources, copies, settings);
}

bool CQZ_MivoDuplicateDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    if (id == res::IDC_DUPLICATE_COLUMNS || id == res::IDC_DUPLICATE_ROWS) {
        // Typing a count shows the grid at once; a box half typed (empty)
        // waits for the focus to leave before it is refused.
        int count = 0;
        CQZ_ControlEditBox& box = id == res::IDC_DUPLICATE_COLUMNS ? columnsBox : rowsBox;
        // The focus test limits this to typing by the user: a count written by the program, as in
        // UpdateControls, normally finds the focus elsewhere and starts no preview.
        if (HIWORD(message.wParam) == EN_CHANGE && GetFocus() == box.window && box.GetInt(count) &&
            count > 0)
            ShowPreview();
        return true;
    }
    return CQZ_MivoCopiesDialog::OnCommand(commandId, message);
}

// Called for the value events registered in InitControls. The spacing boxes have no branch in
// OnCommand, so their previews come from here.
bool CQZ_MivoDuplicateDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto changed = reinterpret_cast<HWND>(control);
    for (CQZ_ControlEditBox* box :
         {static_cast<CQZ_ControlEditBox*>(&columnsBox), static_cast<CQZ_ControlEditBox*>(&rowsBox),
          static_cast<CQZ_ControlEditBox*>(&horizontalBox),
          static_cast<CQZ_ControlEditBox*>(&verticalBox)}) {
        // The control arrives as a window handle, which is compared with the four boxes; one match
        // is enough, since ShowPreview reads all of them.
        if (changed == box->window) {
            ShowPreview();
            break;
        }
    }
    return false;
}
