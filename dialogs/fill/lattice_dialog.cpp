// The Lattice dialog: settings, pane, sliders and the edit of the selection.
#include "dialogs/fill/lattice_dialog.h"

#include <cmath>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "shapeops/lattice.h"
#include "ui/controls/number_text.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Runs the modal editing of one lattice setting, kept in inches and degrees in `settings` whatever
// unit is shown. A box or slider change is converted, mirrored to its partner control and stored
// by a setter, which then builds new strips for the pane. The selected objects change only when
// Preview or OK passes `settings` to the selection. The undo action opened in the constructor
// brackets all of this, and `Finish` either hands it to the workspace or undoes it. Controls must
// be attached first, then initialised, then filled, as `OnInitDialog` does.
constexpr double kSliderStep = 0.1;  // one slider position, in the shown unit

// A whole number typed into a plain box; false when it holds none.
bool ReadWhole(CQZ_ControlEditBox& box, int& value) {
    // An unattached box counts as unreadable. On every false return `value` keeps what it held, so
    // callers can skip the assignment and retain the old setting.
    if (box.window == nullptr) return false;
    std::u16string text;
    box.GetTextString(text);
    const NUMBER_READ read = ReadInteger(text);
    // The limit of 2.0e9 lies below the largest 32-bit int (2147483647), which keeps the cast
    // below defined. Infinity and NaN are turned away before it.
    if (!read.found || !std::isfinite(read.value) || std::fabs(read.value) > 2.0e9) return false;
    value = static_cast<int>(read.value);
    return true;
}

// Reads in the shown unit, not inches; the caller divides by `unitFactor`. Use `value` only after
// a true result, since a reading that is not finite may already have been written to it.
bool ReadLength(CQZ_ControlEditBoxMeasure& box, double& value) {
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

// Inside the box, the two-decimal text without a unit.
void WriteTwoDecimals(CQZ_ControlEditBox& box, double shown) {
    // Naming the base class in the call bypasses any override in the measure box, so the text goes
    // in exactly as formatted here.
    box.CQZ_ControlEditBox::SetText(FormatWide(u"%0.2f", shown).c_str(), true);
}

}  // namespace

int WrapLatticeAngle(int degrees) {
    // C++ `%` keeps the sign of a negative operand, so negatives are mirrored down from 359: -1
    // gives 359 - 0 = 359, and -360 gives 359 - 359 = 0. Adding 1 before negating also keeps the
    // lowest int from overflowing.
    if (degrees < 0) return 359 - ((-(degrees + 1)) % 360);
    return degrees % 360;
}

int LatticeSliderPosition(double shown) {
    const double position = std::round(shown / kSliderStep);
    // Written as a negated range test so that NaN, which fails every comparison, also ends up as 0
    // instead of reaching the cast. A shown 0.37 becomes 3.7 and then position 4.
    if (!(position > -2.0e9 && position < 2.0e9)) return 0;
    return static_cast<int>(position);
}

CQZ_MivoLatticeDialog::CQZ_MivoLatticeDialog(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : selection(set), workspace(owner), pane(this) {
    // A tool operation still in progress is ended before the undo action is created, so its
    // changes stay outside this dialog's step.
    if (workspace != nullptr) workspace->EndToolOperation();
    SetChangeCounter(0);
    if (workspace != nullptr) {
        undoAction = workspace->CreateUndoAction(CQZ_String(u"Lattice"), 0);
        if (undoAction != nullptr) {
            // The objects are recorded before anything can change them; this is the state that
            // Cancel and the destructor return to. Without a workspace there is no undo action,
            // and later code tests for that.
            if (selection != nullptr) selection->RecordAppearanceItems(*undoAction);
            undoAction->BeginEdit(UNDO_EDIT_ITEMS);
            undoAction->CommitItemsToTempFile();
        }
    }
}

CQZ_MivoLatticeDialog::~CQZ_MivoLatticeDialog() {
    // The strips are held as raw pointers, so the vector's own destructor would not free them.
    ClearResults();
    // A dialog that never finished (never shown) leaves the objects as they
    // were at opening.
    if (!finished_ && undoAction != nullptr) undoAction->Undo();
}

bool CQZ_MivoLatticeDialog::OnInitDialog() {
    // The order matters: filling lists and setting ranges needs attached controls, and
    // `UpdateControls` shows the settings that `InitControls` takes from the selection.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoLatticeDialog::CreateControls() {
    pane.AttachToDlgItem(res::IDC_LATTICE_PANE, window, dialogNumber);
    linesList.AttachToDlgItem(res::IDC_LATTICE_LINES, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_LATTICE_WIDTH, window, dialogNumber);
    widthSlider.AttachToDlgItem(res::IDC_LATTICE_WIDTH_SLIDER, window, dialogNumber);
    gapBox.AttachToDlgItem(res::IDC_LATTICE_GAP, window, dialogNumber);
    gapSlider.AttachToDlgItem(res::IDC_LATTICE_GAP_SLIDER, window, dialogNumber);
    angleBox.AttachToDlgItem(res::IDC_LATTICE_ANGLE, window, dialogNumber);
    angleSlider.AttachToDlgItem(res::IDC_LATTICE_ANGLE_SLIDER, window, dialogNumber);
    rotateBox.AttachToDlgItem(res::IDC_LATTICE_ROTATE, window, dialogNumber);
    rotateSlider.AttachToDlgItem(res::IDC_LATTICE_ROTATE_SLIDER, window, dialogNumber);
    inverseCheck.AttachToDlgItem(res::IDC_LATTICE_INVERSE, window, dialogNumber);
    widthUnitLabel.AttachToDlgItem(res::IDC_LATTICE_UNIT_WIDTH, window, dialogNumber);
    gapUnitLabel.AttachToDlgItem(res::IDC_LATTICE_UNIT_GAP, window, dialogNumber);
    return true;
}

bool CQZ_MivoLatticeDialog::InitControls() {
    // The row order is a contract with `LinesFromList` and `UpdateControls`, which use the bare
    // indexes: 0 both directions, 1 horizontal, 2 vertical. A new or moved row must be changed in
    // all three places.
    linesList.AddStringById(res::IDS_LATTICE_NORMAL);
    linesList.AddStringById(res::IDS_LATTICE_HORIZONTAL_ONLY);
    linesList.AddStringById(res::IDS_LATTICE_VERTICAL_ONLY);
    GiveListRoom(linesList);
    struct BOX {
        CQZ_ControlEditBox* box;
        EDIT_FILTER filter;
        double minimum, maximum, step;
    };
    // The limits for width and gap are starting values only; `SetUnits` replaces them for document
    // units 0 to 2. The angle boxes accept negative input, which is wrapped when the change is
    // handled.
    const BOX boxes[] = {
        {&widthBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.05},
        {&gapBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.05},
        {&angleBox, EDIT_FILTER::SignedInteger, -360.0, 360.0, 5.0},
        {&rotateBox, EDIT_FILTER::SignedInteger, -360.0, 360.0, 5.0},
    };
    for (const BOX& b : boxes) {
        b.box->SetFilterMode(static_cast<std::uint32_t>(b.filter));
        b.box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, b.box);
        AddDialogNotifyHandler(b.box->valueEvent, this);
        b.box->CreateSpinArrows(b.minimum, b.maximum, b.step);
    }
    // `MAKELPARAM` takes the minimum first, then the maximum. Lengths run from position 1 to 20,
    // that is 0.1 to 2.0 in the shown unit, while the angle sliders cover exactly the range of
    // `WrapLatticeAngle`.
    SendDlgItemMessageW(window, res::IDC_LATTICE_WIDTH_SLIDER, TBM_SETRANGE, 1, MAKELPARAM(1, 20));
    SendDlgItemMessageW(window, res::IDC_LATTICE_GAP_SLIDER, TBM_SETRANGE, 1, MAKELPARAM(1, 20));
    SendDlgItemMessageW(window, res::IDC_LATTICE_ANGLE_SLIDER, TBM_SETRANGE, 1, MAKELPARAM(0, 359));
    SendDlgItemMessageW(window, res::IDC_LATTICE_ROTATE_SLIDER, TBM_SETRANGE, 1,
                        MAKELPARAM(0, 359));
    // The first selected object's lattice replaces the defaults.
    if (selection != nullptr) {
        // `mixed` is required by the call but not used: the dialog shows one set of values even
        // when the selected objects differ, and OK gives that set to the selection.
        bool mixed = false;
        selection->GetCommonLattice(settings, mixed);
    }
    return true;
}

void CQZ_MivoLatticeDialog::SetUnits(std::int32_t documentUnit) {
    struct UNIT_ROW {
        double factor, maximum, step;
    };
    const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(documentUnit);
    // The unit doubles as the row index, hence the bounds test. For another value `unitFactor` and
    // the limits stay as they were, though the box unit is still set.
    if (documentUnit >= 0 && documentUnit <= 2) {
        const UNIT_ROW rows[] = {{1.0, 100.0, 0.2}, {25.4, 1000.0, 1.0}, {2.54, 1000.0, 0.5}};
        const UNIT_ROW& row = rows[documentUnit];
        // The factor is shown units per inch: with 25.4, a stored width of 0.5 is shown as 12.7,
        // and a typed 12.7 is divided back to 0.5.
        unitFactor = row.factor;
        for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &gapBox}) {
            box->decimalMinimum = 0.0;
            box->decimalMaximum = row.maximum;
            box->decimalStep = row.step;
        }
    }
    widthBox.SetUnit(shown.boxUnit, true);
    gapBox.SetUnit(shown.boxUnit, true);
}

int CQZ_MivoLatticeDialog::SliderPosition(std::uint32_t sliderId) {
    return static_cast<int>(SendDlgItemMessageW(window, static_cast<int>(sliderId), TBM_GETPOS, 0, 0));
}

void CQZ_MivoLatticeDialog::SetSliderPosition(std::uint32_t sliderId, int position) {
    // `TBM_SETPOS` moves the thumb without sending a scroll message, so a box handler can set its
    // slider without starting the slider handler. Positions outside the range stop at the nearest
    // end; the 1 asks for a redraw.
    SendDlgItemMessageW(window, static_cast<int>(sliderId), TBM_SETPOS, 1, position);
}

void CQZ_MivoLatticeDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    // The unit comes first because every length shown below is multiplied by `unitFactor`. Without
    // a document, unit 0 with factor 1.0 is used.
    SetUnits(document != nullptr ? document->displayUnits : 0);
    RebuildPreview();
    SetDlgItemTextW(window, res::IDC_LATTICE_UNIT_WIDTH, u"inch");
    SetDlgItemTextW(window, res::IDC_LATTICE_UNIT_GAP, u"inch");
    widthBox.SetDouble(settings.width * unitFactor, 0, 3, true);
    SetSliderPosition(res::IDC_LATTICE_WIDTH_SLIDER,
                      LatticeSliderPosition(settings.width * unitFactor));
    WriteTwoDecimals(widthBox, settings.width * unitFactor);
    gapBox.SetDouble(settings.gap * unitFactor, 0, 3, true);
    SetSliderPosition(res::IDC_LATTICE_GAP_SLIDER, LatticeSliderPosition(settings.gap * unitFactor));
    const auto whole = [](double degrees) {
        // Casting a NaN or an oversized double to int is undefined, so those become 0. Other
        // angles are cut toward zero: 44.9 shows as 44.
        return std::isfinite(degrees) && std::fabs(degrees) < 2.0e9 ? static_cast<int>(degrees) : 0;
    };
    angleBox.SetInt(whole(settings.angle), true);
    // The box keeps the stored angle as it is while the slider gets the wrapped one: a stored -30
    // reads -30 in the box and puts the slider at 330.
    SetSliderPosition(res::IDC_LATTICE_ANGLE_SLIDER, WrapLatticeAngle(whole(settings.angle)));
    rotateBox.SetInt(whole(settings.rotation), true);
    SetSliderPosition(res::IDC_LATTICE_ROTATE_SLIDER, WrapLatticeAngle(whole(settings.rotation)));
    CheckDlgButton(window, res::IDC_LATTICE_INVERSE,
                   settings.inverse != 0 ? BST_CHECKED : BST_UNCHECKED);
    const bool horizontal = (settings.directions & LATTICE_HORIZONTAL) != 0;
    const bool vertical = (settings.directions & LATTICE_VERTICAL) != 0;
    // With neither direction set, no row is selected here and the list keeps its current state.
    if (horizontal && vertical) linesList.SetCurSel(0);
    else if (horizontal) linesList.SetCurSel(1);
    else if (vertical) linesList.SetCurSel(2);
}

LATTICE_DIRECTION_FLAGS CQZ_MivoLatticeDialog::LinesFromList() {
    switch (linesList.GetCurSel()) {
    case 1: return LATTICE_HORIZONTAL;
    case 2: return LATTICE_VERTICAL;
    // Covers row 0 and also a list with no row selected, so the list can never produce an empty
    // set of directions.
    default: return LATTICE_HORIZONTAL | LATTICE_VERTICAL;
    }
}

bool CQZ_MivoLatticeDialog::ApplyControls() {
    double length = 0.0;
    // A box that can't be read leaves its setting alone, so an empty width box doesn't erase the
    // last good width. Angles are stored here as typed, without the wrapping that `OnAngleBox`
    // applies.
    if (ReadLength(widthBox, length)) settings.width = length / unitFactor;
    if (ReadLength(gapBox, length)) settings.gap = length / unitFactor;
    int degrees = 0;
    if (ReadWhole(angleBox, degrees)) settings.angle = degrees;
    if (ReadWhole(rotateBox, degrees)) settings.rotation = degrees;
    settings.inverse = IsDlgButtonChecked(window, res::IDC_LATTICE_INVERSE) == BST_CHECKED ? 1 : 0;
    settings.directions = LinesFromList();
    return true;
}

void CQZ_MivoLatticeDialog::ClearResults() {
    // Deletes the strips through the base pointer. Anything still pointing at them, the pane above
    // all, must be detached first.
    for (CQZ_MivoObject* object : results) delete object;
    results.clear();
}

void CQZ_MivoLatticeDialog::RebuildPreview() {
    // The sample is made once, at the first call, and later calls reuse its size. Without a pane
    // window the offscreen size stands in for the client area.
    if (sample == nullptr) {
        RECT client{};
        if (pane.window != nullptr) pane.GetClientBounds(client);
        int w = client.right - client.left, h = client.bottom - client.top;
        if (pane.window == nullptr) {
            w = pane.offscreenWidth;
            h = pane.offscreenHeight;
        }
        sample = std::make_unique<CQZ_MivoObjectShape>();
        sample->GetOwnPathList()->AddRectangle(BOX_2D{0.0, 0.0, double(w), double(h)});
        sample->ApplyIdentityPathTransform(TRANSFORM_NONE);
    }
    // The pane lets go of the strips before they are deleted.
    pane.objects = nullptr;
    // The old strips are freed before the new ones are built, so `results` holds at most one shape
    // per direction.
    ClearResults();
    double left = 0.0, top = 0.0, w = 0.0, h = 0.0;
    sample->GetPosition(left, top);
    sample->GetSize(w, h);
    if ((settings.directions & LATTICE_VERTICAL) != 0) {
        // A null result is left out, so the pane never meets an empty entry. A returned shape
        // belongs to `results` from here on.
        if (CQZ_MivoObjectShape* strips = BuildLatticeBars(settings, left, top, w, h, true))
            results.push_back(strips);
    }
    if ((settings.directions & LATTICE_HORIZONTAL) != 0) {
        if (CQZ_MivoObjectShape* strips = BuildLatticeBars(settings, left, top, w, h, false))
            results.push_back(strips);
    }
    // The pane receives the address of the member vector, not the strips one by one, which is why
    // it is detached above before the vector changes.
    pane.SetObjects(&results, settings.inverse != 0);
}

void CQZ_MivoLatticeDialog::SetWidth(double inches) {
    settings.width = inches;
    RebuildPreview();
}

void CQZ_MivoLatticeDialog::SetGap(double inches) {
    settings.gap = inches;
    RebuildPreview();
}

void CQZ_MivoLatticeDialog::SetAngle(double degrees) {
    settings.angle = degrees;
    RebuildPreview();
}

void CQZ_MivoLatticeDialog::SetRotate(double degrees) {
    settings.rotation = degrees;
    RebuildPreview();
}

void CQZ_MivoLatticeDialog::OnLengthBoxChanged(CQZ_ControlEditBoxMeasure& box,
                                               std::uint32_t sliderId,
                                               void (CQZ_MivoLatticeDialog::*set)(double)) {
    double reading = 0.0;
    if (!ReadLength(box, reading)) return;
    const double inches = reading / unitFactor;
    // With factor 2.54, a typed 1.27 is 0.5 inch; it is shown again as 1.27 and the slider goes to
    // 13, the rounded 12.7. The slider is only an approximation, and the setter receives the exact
    // inches.
    SetSliderPosition(sliderId, LatticeSliderPosition(inches * unitFactor));
    box.SetDouble(inches * unitFactor, 0, 3, true);
    (this->*set)(inches);
}

void CQZ_MivoLatticeDialog::OnAngleBox(CQZ_ControlEditBox& box, std::uint32_t sliderId,
                                       void (CQZ_MivoLatticeDialog::*set)(double)) {
    int degrees = 0;
    if (!ReadWhole(box, degrees)) return;
    // Wrapping comes before all three uses, so slider, box and setting agree: typing -45 puts 315
    // in each.
    degrees = WrapLatticeAngle(degrees);
    SetSliderPosition(sliderId, degrees);
    box.SetInt(degrees, true);
    (this->*set)(degrees);
}

void CQZ_MivoLatticeDialog::OnWidthBoxChanged() {
    OnLengthBoxChanged(widthBox, res::IDC_LATTICE_WIDTH_SLIDER, &CQZ_MivoLatticeDialog::SetWidth);
}

void CQZ_MivoLatticeDialog::OnGapBoxChanged() {
    OnLengthBoxChanged(gapBox, res::IDC_LATTICE_GAP_SLIDER, &CQZ_MivoLatticeDialog::SetGap);
}

void CQZ_MivoLatticeDialog::OnAngleBoxChanged() {
    OnAngleBox(angleBox, res::IDC_LATTICE_ANGLE_SLIDER, &CQZ_MivoLatticeDialog::SetAngle);
}

void CQZ_MivoLatticeDialog::OnRotateBoxChanged() {
    OnAngleBox(rotateBox, res::IDC_LATTICE_ROTATE_SLIDER, &CQZ_MivoLatticeDialog::SetRotate);
}

void CQZ_MivoLatticeDialog::OnLengthSlider(std::uint32_t sliderId, CQZ_ControlEditBoxMeasure& box,
                                           void (CQZ_MivoLatticeDialog::*set)(double)) {
    // Position 7 means 0.7 in the shown unit; with factor 25.4 about 0.0276 inch is stored. The
    // setter gets the computed value rather than the two-decimal text.
    const double shown = SliderPosition(sliderId) * kSliderStep;
    WriteTwoDecimals(box, shown);
    (this->*set)(shown / unitFactor);
}

void CQZ_MivoLatticeDialog::OnWidthSlider() {
    OnLengthSlider(res::IDC_LATTICE_WIDTH_SLIDER, widthBox, &CQZ_MivoLatticeDialog::SetWidth);
}

void CQZ_MivoLatticeDialog::OnGapSlider() {
    OnLengthSlider(res::IDC_LATTICE_GAP_SLIDER, gapBox, &CQZ_MivoLatticeDialog::SetGap);
}

void CQZ_MivoLatticeDialog::OnAngleSlider() {
    const int position = SliderPosition(res::IDC_LATTICE_ANGLE_SLIDER);
    angleBox.CQZ_ControlEditBox::SetText(FormatWide(u"%d", position).c_str(), true);
    // No wrapping is needed, because the slider's range is already 0 to 359.
    SetAngle(position);
}

void CQZ_MivoLatticeDialog::OnRotateSlider() {
    const int position = SliderPosition(res::IDC_LATTICE_ROTATE_SLIDER);
    rotateBox.CQZ_ControlEditBox::SetText(FormatWide(u"%d", position).c_str(), true);
    SetRotate(position);
}

void CQZ_MivoLatticeDialog::OnInverse() {
    settings.inverse = IsDlgButtonChecked(window, res::IDC_LATTICE_INVERSE) == BST_CHECKED ? 1 : 0;
    // Inversion doesn't alter the strips themselves; the rebuild is what passes the new flag to
    // the pane.
    RebuildPreview();
}

void CQZ_MivoLatticeDialog::OnLinesChanged() {
    settings.directions = LinesFromList();
    RebuildPreview();
}

void CQZ_MivoLatticeDialog::OnPreview() {
    // The boxes are read again first, so a typed value that no change handler has stored yet is
    // still used.
    ApplyControls();
    RebuildPreview();
    // Changes the real objects inside the undo action that is still open. Preview can be pressed
    // repeatedly, and Cancel still goes back to the state at opening.
    if (selection != nullptr) selection->SetLattice(&settings);
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
}

bool CQZ_MivoLatticeDialog::OnOK() {
    ApplyControls();
    if (selection != nullptr) selection->SetLattice(&settings);
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

void CQZ_MivoLatticeDialog::Finish(std::int32_t result) {
    // Set before anything else so that the destructor won't undo a finished dialog.
    finished_ = true;
    if (result == IDOK) {
        if (undoAction != nullptr) {
            // The changed state is committed and the edit closed before ownership moves to the
            // workspace; after the move `undoAction` is null and can't be used.
            undoAction->CommitItems();
            undoAction->EndEdit(UNDO_EDIT_ITEMS);
            if (workspace != nullptr) workspace->AddUndoAction(std::move(undoAction));
        }
    } else {
        // Any result other than `IDOK` lands here. The undo also takes back what Preview applied,
        // and the redraw must follow it to show the restored objects.
        if (undoAction != nullptr) undoAction->Undo();
        undoAction.reset();
        if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    }
    // Matters for OK without a workspace: the action is still held then and is dropped, while the
    // objects keep their new lattice.
    undoAction.reset();
    if (workspace != nullptr && workspace->panels) workspace->panels->RefreshLayersSection(false);
    EndModal(result);
}

// Shared by the command, notify and scroll routes. Each handler asks the slider for its current
// position, so a move reported by more than one route gives the same result; false lets the caller
// treat the id as not a slider.
bool CQZ_MivoLatticeDialog::OnSlider(std::uint32_t sliderId) {
    switch (sliderId) {
    case res::IDC_LATTICE_WIDTH_SLIDER: OnWidthSlider(); return true;
    case res::IDC_LATTICE_GAP_SLIDER: OnGapSlider(); return true;
    case res::IDC_LATTICE_ANGLE_SLIDER: OnAngleSlider(); return true;
    case res::IDC_LATTICE_ROTATE_SLIDER: OnRotateSlider(); return true;
    default: return false;
    }
}

bool CQZ_MivoLatticeDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word is the control id; the high word of `wParam` carries the notification code,
    // tested below for the list.
    const std::uint32_t id = commandId & 0xFFFF;
    switch (id) {
    case IDOK:
        if (OnOK()) Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_LATTICE_INVERSE: OnInverse(); return true;
    case res::IDC_LATTICE_PREVIEW: OnPreview(); return true;
    case res::IDC_LATTICE_LINES:
        // Other list notifications, such as opening or closing the drop-down, are consumed without
        // a rebuild.
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnLinesChanged();
        return true;
    default: break;
    }
    if (OnSlider(id)) return true;
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoLatticeDialog::OnNotify(WPARAM controlId, NMHDR*) {
    return OnSlider(static_cast<std::uint32_t>(controlId));
}

bool CQZ_MivoLatticeDialog::OnHScroll(WPARAM, HWND control) {
    // A null control means the scroll message came from the window's own scroll bar, not from a
    // slider.
    if (control == nullptr) return false;
    return OnSlider(static_cast<std::uint32_t>(GetDlgCtrlID(control)));
}

bool CQZ_MivoLatticeDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto box = reinterpret_cast<HWND>(control);
    // This test is also needed for the comparisons below: a box not yet attached has a null window
    // and would otherwise match a null control.
    if (box == nullptr) return false;
    if (box == widthBox.window) OnWidthBoxChanged();
    else if (box == gapBox.window) OnGapBoxChanged();
    else if (box == angleBox.window) OnAngleBoxChanged();
    else if (box == rotateBox.window) OnRotateBoxChanged();
    else return false;
    return true;
}

bool CQZ_MivoLatticeDialog::OnClose() {
    // Closing the window takes the Cancel path, so previewed changes are undone as well.
    Finish(IDCANCEL);
    return true;
}
