/*
 * Edits the copy layout held in the job list: material size, spacing, and the number of copies
 * across and along. Sizes are kept in inches and converted to the document's unit only when a
 * measure box is filled or read. An edit arrives in OnControlNotify, is checked and stored, may
 * recompute the counts under auto fit, and then refreshes the texts and tests the fit before the
 * dialog is told. ApplyControls reads the boxes once more and repeats those checks before it turns
 * copies on. UpdateControls has to run first, since it sets the unit factor and the design bounds
 * the other methods use.
 */
#include "cutui/settings/cut_copies_pane.h"

#include <cmath>
#include <vector>

#include "cutter/jobs/cut_job_list.h"
#include "cutui/settings/cut_settings_dialog.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/controls/control_text.h"
#include "ui/controls/measure_units.h"
#include "ui/dialogs/message_box.h"
#include "ui/events/dialog_notify_handler.h"

using namespace platform;

namespace {
// The lower limit is compared with values already converted to inches, whatever unit the box
// shows.
constexpr double kMinimumMaterial = 1.0;  // inches
constexpr double kMaximumArrow = 1000.0;
constexpr double kMaximumSpacingArrow = 100.0;
// Block sizes are sums of typed decimals (3 x 2.1 is a hair over 6.3); a
// material that matches to far below any machine's step fits.
constexpr double kFitTolerance = 1e-9;
}  // namespace

CQZ_MivoCutSettings2Pane_Weed::CQZ_MivoCutSettings2Pane_Weed(CQZ_MivoCutSettings2Dialog* forDialog)
    : dialog(forDialog) {}

// The dialog must already have a job list, because the pointer is dereferenced without a test. The
// methods that go through here rely on that.
CQZ_MivoCutJobList& CQZ_MivoCutSettings2Pane_Weed::Jobs() const { return *dialog->GetJobList(); }

bool CQZ_MivoCutSettings2Pane_Weed::Checked(std::uint32_t id) const {
    return IsDlgButtonChecked(window, static_cast<int>(id)) == BST_CHECKED;
}

void CQZ_MivoCutSettings2Pane_Weed::ErrorBox(std::uint32_t textId) {
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONERROR, nullptr,
                                      nullptr),
                       res::IDS_INVALID_INPUT, textId);
}

bool CQZ_MivoCutSettings2Pane_Weed::OnInitDialog() {
    originalSizeText.AttachToDlgItem(res::IDC_CUT_COPIES_ORIGINAL_SIZE, window, dialogNumber);
    copySizeText.AttachToDlgItem(res::IDC_CUT_COPIES_SIZE, window, dialogNumber);
    totalText.AttachToDlgItem(res::IDC_CUT_COPIES_TOTAL, window, dialogNumber);
    cutCopiesBox.AttachToDlgItem(res::IDC_CUT_COPIES, window, dialogNumber);
    matchBox.AttachToDlgItem(res::IDC_CUT_COPIES_MATCH_WORKSPACE, window, dialogNumber);
    autoFitBox.AttachToDlgItem(res::IDC_CUT_COPIES_AUTO_FIT, window, dialogNumber);
    struct BOX {
        CQZ_ControlEditBox* box;
        std::uint32_t id;
        EDIT_FILTER filter;
        double minimum, maximum, step;
    };
    // The minimum, maximum and step go to the spin arrows. Typed values are tested separately in
    // OnControlNotify and ApplyControls, so a change to a lower limit belongs in those tables too.
    const BOX boxes[] = {
        {&widthBox, res::IDC_CUT_COPIES_WIDTH, EDIT_FILTER::UnsignedDecimal, 1, kMaximumArrow, 1},
        {&lengthBox, res::IDC_CUT_COPIES_LENGTH, EDIT_FILTER::UnsignedDecimal, 1, kMaximumArrow, 1},
        {&columnsBox, res::IDC_CUT_COPIES_COLUMNS, EDIT_FILTER::UnsignedInteger, 1, kMaximumArrow, 1},
        {&rowsBox, res::IDC_CUT_COPIES_ROWS, EDIT_FILTER::UnsignedInteger, 1, kMaximumArrow, 1},
        {&columnSpacingBox, res::IDC_CUT_COPIES_COLUMN_SPACING, EDIT_FILTER::UnsignedDecimal, 0,
         kMaximumSpacingArrow, 0.1},
        {&rowSpacingBox, res::IDC_CUT_COPIES_ROW_SPACING, EDIT_FILTER::UnsignedDecimal, 0,
         kMaximumSpacingArrow, 0.1},
    };
    for (const BOX& entry : boxes) {
        entry.box->AttachToDlgItem(entry.id, window, dialogNumber);
        entry.box->SetFilterMode(static_cast<std::uint32_t>(entry.filter));
        // The pane is set as owner before the notify hook goes in. OnControlNotify later tells the
        // boxes apart by their window handle.
        entry.box->ownerDialog = this;
        entry.box->CreateSpinArrows(entry.minimum, entry.maximum, entry.step);
        entry.box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, entry.box);
        AddDialogNotifyHandler(entry.box->valueEvent, this);
    }
    return true;
}

// The factor is the number of shown units in one inch: 2 inches appear as 50.8 in millimetres and
// 5.08 in centimetres. The spacing and material boxes share it, while the two count boxes have no
// unit.
void CQZ_MivoCutSettings2Pane_Weed::SetUnits(std::int32_t unit) {
    MEASURE_UNIT shown = MEASURE_UNIT::Inch;
    switch (unit) {
    case 0: unitFactor = 1.0; break;
    case 1:
        unitFactor = 25.4;
        shown = MEASURE_UNIT::Millimetre;
        break;
    case 2:
        unitFactor = 2.54;
        shown = MEASURE_UNIT::Centimetre;
        break;
    default: break;
    }
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &lengthBox, &columnSpacingBox, &rowSpacingBox})
        box->SetUnit(static_cast<int>(shown), false);
}

// The corners are stored, not worked out on demand, so this must run before RefreshTexts or
// CopyBlock can give the size of the current design.
void CQZ_MivoCutSettings2Pane_Weed::MeasureDesign() {
    std::vector<CQZ_MivoObject*> objects;
    Jobs().colorGroups.CollectObjects(objects);
    BOX_2D bounds{0, 0, 0, 0};
    UnionObjectBounds(objects, bounds);
    x1 = bounds.x0;
    y1 = bounds.y0;
    x2 = bounds.x1;
    y2 = bounds.y1;
}

void CQZ_MivoCutSettings2Pane_Weed::CopyBlock(double& across, double& along) const {
    const CQZ_MivoCutJobList& jobs = *dialog->GetJobList();
    const double w = x2 - x1, h = y2 - y1;
    across = ((jobs.rotated ? h : w) + jobs.columnSpacing) * jobs.copiesAcross;
    along = ((jobs.rotated ? w : h) + jobs.rowSpacing) * jobs.copiesDown;
}

// These texts stay in inches even when the boxes show another unit. The block follows the job
// list's rotation, while the original size follows the document's orientation: with sideways set,
// a 2 by 3 design reads 3.00 x 2.00.
void CQZ_MivoCutSettings2Pane_Weed::RefreshTexts() {
    const CQZ_MivoCutJobList& jobs = Jobs();
    SetFormattedText(totalText.window, true, u"%d", jobs.copiesAcross * jobs.copiesDown);
    double across = 0, along = 0;
    CopyBlock(across, along);
    SetFormattedText(copySizeText.window, true, u"%.2f x %.2f inch", across, along);
    const double w = x2 - x1, h = y2 - y1;
    if (sideways)
        SetFormattedText(originalSizeText.window, true, u"%.2f x %.2f inch", h, w);
    else
        SetFormattedText(originalSizeText.window, true, u"%.2f x %.2f inch", w, h);
}

void CQZ_MivoCutSettings2Pane_Weed::ShowInches(CQZ_ControlEditBoxMeasure& box, double inches) {
    box.SetDouble(inches * unitFactor, 0, 2, true);
}

void CQZ_MivoCutSettings2Pane_Weed::ShowCounts() {
    columnsBox.SetInt(Jobs().copiesAcross, true);
    rowsBox.SetInt(Jobs().copiesDown, true);
}

// Leaves the output untouched when the text is no finite number, so the callers keep the stored
// value. Converting here lets the limits be tested in inches: 25.4 mm gives 1.0 and passes the
// material minimum, 25 mm gives about 0.98 and does not.
bool CQZ_MivoCutSettings2Pane_Weed::ReadInches(CQZ_ControlEditBoxMeasure& box, double& inches) {
    double shown = 0;
    if (!box.GetDouble(shown) || !std::isfinite(shown)) return false;
    inches = shown / unitFactor;
    return true;
}

// The copies check box governs all the others. Below it, matching the mat locks the two material
// boxes and auto fit locks the two count boxes, since those values are then filled in by code.
// Call this after any of the three check boxes changes.
void CQZ_MivoCutSettings2Pane_Weed::EnableBoxes() {
    const bool on = Checked(res::IDC_CUT_COPIES);
    const bool match = Checked(res::IDC_CUT_COPIES_MATCH_WORKSPACE);
    const bool fit = Checked(res::IDC_CUT_COPIES_AUTO_FIT);
    matchBox.Enable(on);
    autoFitBox.Enable(on);
    widthBox.Enable(on && !match);
    lengthBox.Enable(on && !match);
    columnsBox.Enable(on && !fit);
    rowsBox.Enable(on && !fit);
    columnSpacingBox.Enable(on);
    rowSpacingBox.Enable(on);
}

void CQZ_MivoCutSettings2Pane_Weed::UpdateControls() {
    PROJECT_DOCUMENT* document = dialog->GetDocument();
    // The unit has to be set before the ShowInches calls below, which multiply by its factor.
    SetUnits(document != nullptr ? document->displayUnits : 0);
    sideways = document != nullptr && document->orientation == 0;
    CQZ_MivoCutJobList& jobs = Jobs();
    // The bounds must be fresh before RefreshTexts formats them.
    MeasureDesign();
    // Loading the tab turns copies and auto fit off in the job list, and the two check boxes are
    // cleared below to agree. Sizes, spacings and counts are kept.
    jobs.copiesEnabled = false;
    jobs.fitCopies = false;
    RefreshTexts();
    ShowInches(widthBox, jobs.materialWidth);
    ShowInches(lengthBox, jobs.materialLength);
    ShowInches(columnSpacingBox, jobs.columnSpacing);
    ShowInches(rowSpacingBox, jobs.rowSpacing);
    ShowCounts();
    CheckDlgButton(window, res::IDC_CUT_COPIES, BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_CUT_COPIES_AUTO_FIT, BST_UNCHECKED);
    EnableBoxes();
}

bool CQZ_MivoCutSettings2Pane_Weed::CheckWidth() {
    double across = 0, along = 0;
    CopyBlock(across, along);
    // The tolerance is added to the material, so a block of exactly its width passes. With 12
    // inches of material, a block of 12.6 shows the message and answers false.
    if (Jobs().materialWidth + kFitTolerance < across) {
        ErrorBox(res::IDS_CUT_COPIES_TOO_WIDE);
        return false;
    }
    return true;
}

bool CQZ_MivoCutSettings2Pane_Weed::CheckLength() {
    double across = 0, along = 0;
    CopyBlock(across, along);
    if (Jobs().materialLength + kFitTolerance < along) {
        ErrorBox(res::IDS_CUT_COPIES_TOO_LONG);
        return false;
    }
    return true;
}

void CQZ_MivoCutSettings2Pane_Weed::OnCutCopies() {
    Jobs().copiesEnabled = Checked(res::IDC_CUT_COPIES);
    EnableBoxes();
    dialog->OnCutSettingsChanged(0);
}

// Runs on both checking and unchecking, but tells the dialog only when the box is checked.
void CQZ_MivoCutSettings2Pane_Weed::OnMatchWorkspace() {
    const bool checked = Checked(res::IDC_CUT_COPIES_MATCH_WORKSPACE);
    EnableBoxes();
    CQZ_MivoCutJobList& jobs = Jobs();
    PROJECT_DOCUMENT* document = dialog->GetDocument();
    if (document != nullptr) {
        // The mat is stored in thousandths of an inch, and its height supplies the width across: a
        // matHeight of 12000 gives 12 inches.
        const double width = document->matHeight / 1000.0;
        const double length = document->matWidth / 1000.0;
        // A mat side below the minimum is skipped and the old material size stays. The two sides
        // are judged separately, so one may change without the other.
        if (width >= kMinimumMaterial) {
            jobs.materialWidth = width;
            if (jobs.fitCopies) jobs.ComputeCopyCounts();
        }
        if (length >= kMinimumMaterial) {
            jobs.materialLength = length;
            if (jobs.fitCopies) jobs.ComputeCopyCounts();
        }
    }
    ShowInches(widthBox, jobs.materialWidth);
    ShowInches(lengthBox, jobs.materialLength);
    // The block and total depend on the counts, not on the material, so they need refreshing only
    // when auto fit may have changed the counts.
    if (jobs.fitCopies) {
        ShowCounts();
        RefreshTexts();
    }
    if (checked) dialog->OnCutSettingsChanged(2);
}

void CQZ_MivoCutSettings2Pane_Weed::OnAutoFit() {
    const bool checked = Checked(res::IDC_CUT_COPIES_AUTO_FIT);
    EnableBoxes();
    CQZ_MivoCutJobList& jobs = Jobs();
    jobs.fitCopies = checked;
    // Switching auto fit off keeps the last computed counts as a starting point for typing, and
    // the dialog is not told.
    if (!checked) return;
    jobs.ComputeCopyCounts();
    ShowCounts();
    RefreshTexts();
    dialog->OnCutSettingsChanged(0);
}

bool CQZ_MivoCutSettings2Pane_Weed::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case res::IDC_CUT_COPIES: OnCutCopies(); return true;
    case res::IDC_CUT_COPIES_MATCH_WORKSPACE: OnMatchWorkspace(); return true;
    case res::IDC_CUT_COPIES_AUTO_FIT: OnAutoFit(); return true;
    default: return false;
    }
}

bool CQZ_MivoCutSettings2Pane_Weed::OnControlNotify(WPARAM, LPARAM control) {
    const HWND source = reinterpret_cast<HWND>(control);
    if (source == nullptr) return false;
    CQZ_MivoCutJobList& jobs = Jobs();
    // A measure box: its value, its lowest accepted value and its message.
    struct MEASURE {
        CQZ_ControlEditBoxMeasure* box;
        double* value;
        double minimum;
        std::uint32_t message;
        // Marks the two material sizes, whose change is reported to the dialog with 2 instead of
        // 0.
        bool material;
    };
    const MEASURE measures[] = {
        {&widthBox, &jobs.materialWidth, kMinimumMaterial, res::IDS_CUT_COPIES_BAD_WIDTH, true},
        {&lengthBox, &jobs.materialLength, kMinimumMaterial, res::IDS_CUT_COPIES_BAD_LENGTH, true},
        {&columnSpacingBox, &jobs.columnSpacing, 0.0, res::IDS_CUT_COPIES_BAD_COLUMN_SPACING,
         false},
        {&rowSpacingBox, &jobs.rowSpacing, 0.0, res::IDS_CUT_COPIES_BAD_ROW_SPACING, false},
    };
    bool materialChanged = false;
    bool handled = false;
    for (const MEASURE& entry : measures) {
        if (source != entry.box->window) continue;
        handled = true;
        double inches = 0;
        if (ReadInches(*entry.box, inches)) {
            // A value below the limit is not stored. The box goes back to the last accepted one,
            // and the edit ends without a word to the dialog.
            if (inches < entry.minimum) {
                ErrorBox(entry.message);
                ShowInches(*entry.box, *entry.value);
                return true;
            }
            *entry.value = inches;
            if (jobs.fitCopies) jobs.ComputeCopyCounts();
            // Writing the accepted number back gives the box its standard format, even if it was
            // typed another way.
            ShowInches(*entry.box, inches);
        }
        materialChanged = entry.material;
    }
    const struct {
        CQZ_ControlEditBox* box;
        int* value;
        std::uint32_t message;
    } counts[] = {{&columnsBox, &jobs.copiesAcross, res::IDS_CUT_COPIES_BAD_COLUMNS},
                  {&rowsBox, &jobs.copiesDown, res::IDS_CUT_COPIES_BAD_ROWS}};
    for (const auto& entry : counts) {
        if (source != entry.box->window) continue;
        handled = true;
        int typed = 0;
        // Text that is no integer leaves the stored count alone. A typed 0 is refused and the
        // previous count is put back.
        if (entry.box->GetInt(typed)) {
            if (typed < 1) {
                ErrorBox(entry.message);
                entry.box->SetInt(*entry.value, true);
                return true;
            }
            *entry.value = typed;
        }
    }
    if (!handled) return false;
    if (jobs.fitCopies) ShowCounts();
    RefreshTexts();
    // The length is tested only if the width fits, so at most one message appears. The new value
    // is in the job list by now; a failed fit only holds back the notice to the dialog.
    if (CheckWidth() && CheckLength()) dialog->OnCutSettingsChanged(materialChanged ? 2 : 0);
    return true;
}

bool CQZ_MivoCutSettings2Pane_Weed::ApplyControls() {
    // With copies off the boxes are not checked, so a bad value in them cannot block the dialog.
    if (!Checked(res::IDC_CUT_COPIES)) return true;
    CQZ_MivoCutJobList& jobs = Jobs();
    const struct {
        CQZ_ControlEditBoxMeasure* box;
        double* value;
        double minimum;
        std::uint32_t message;
    } measures[] = {
        {&widthBox, &jobs.materialWidth, kMinimumMaterial, res::IDS_CUT_COPIES_BAD_WIDTH},
        {&lengthBox, &jobs.materialLength, kMinimumMaterial, res::IDS_CUT_COPIES_BAD_LENGTH},
        {&columnSpacingBox, &jobs.columnSpacing, 0.0, res::IDS_CUT_COPIES_BAD_COLUMN_SPACING},
        {&rowSpacingBox, &jobs.rowSpacing, 0.0, res::IDS_CUT_COPIES_BAD_ROW_SPACING},
    };
    for (const auto& entry : measures) {
        double inches = 0;
        // A box that cannot be read keeps its stored value and does not stop the apply.
        if (!ReadInches(*entry.box, inches)) continue;
        if (inches < entry.minimum) {
            ErrorBox(entry.message);
            return false;
        }
        *entry.value = inches;
        if (jobs.fitCopies) jobs.ComputeCopyCounts();
    }
    // With auto fit the counts are the worked-out ones, not the boxes'.
    if (jobs.fitCopies) ShowCounts();
    const struct {
        CQZ_ControlEditBox* box;
        int* value;
        std::uint32_t message;
    } counts[] = {{&columnsBox, &jobs.copiesAcross, res::IDS_CUT_COPIES_BAD_COLUMNS},
                  {&rowsBox, &jobs.copiesDown, res::IDS_CUT_COPIES_BAD_ROWS}};
    for (const auto& entry : counts) {
        int typed = 0;
        // An unreadable count falls back to the stored one, which then has to pass the same test
        // of at least 1.
        if (!entry.box->GetInt(typed)) typed = *entry.value;
        if (typed < 1) {
            ErrorBox(entry.message);
            return false;
        }
        *entry.value = typed;
    }
    // The fit is tested last because it needs the sizes, spacings and counts stored above. Copies
    // are turned on only after it passes.
    if (!CheckWidth() || !CheckLength()) return false;
    jobs.copiesEnabled = true;
    return true;
}
