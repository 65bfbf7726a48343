// The Line Fill dialog: the hatch settings and the edit of the selection.
#include "dialogs/fill/line_fill_dialog.h"

#include <cmath>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/controls/number_text.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Edits the hatch settings of the selected objects in a modal dialog, working on the objects
// themselves and not on copies. The constructor records their appearance in undoAction before a
// control exists, so later changes can be taken back. Control events arrive through OnCommand and
// OnControlNotify, ApplyControls turns the control texts into settings, and ApplyToSelection hands
// those to the selection. OK, Cancel and closing the window meet in Finish, which either passes
// undoAction to the workspace or undoes it, then ends the modal loop.
bool ReadWhole(CQZ_ControlEditBox& box, int& value) {
    if (box.window == nullptr) return false;
    std::u16string text;
    box.GetTextString(text);
    const NUMBER_READ read = ReadInteger(text);
    // The 2.0e9 limit keeps the cast below inside the range of int, since casting a larger double
    // is undefined. A typed 3000000000 is refused, and the caller's value stays as it was.
    if (!read.found || !std::isfinite(read.value) || std::fabs(read.value) > 2.0e9) return false;
    value = static_cast<int>(read.value);
    return true;
}

bool Checked(HWND dialog, std::uint32_t id) {
    return IsDlgButtonChecked(dialog, static_cast<int>(id)) == BST_CHECKED;
}

}  // namespace

CQZ_MivoLineFillDialog::CQZ_MivoLineFillDialog(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : selection(set), workspace(owner) {
    InitLineFillSettings(settings);
    if (workspace != nullptr) workspace->EndToolOperation();
    SetChangeCounter(0);
    if (workspace != nullptr) {
        CQZ_String name;
        if (!name.LoadResource(res::IDS_UNDO_LINE_FILL)) name = CQZ_String(u"");
        undoAction = workspace->CreateUndoAction(name, 0);
        if (undoAction != nullptr) {
            // Recording has to come before the first SetLineFill, because Undo() in Finish and in
            // the destructor relies on the look the objects have now.
            if (selection != nullptr) selection->RecordAppearanceItems(*undoAction);
            undoAction->BeginEdit(UNDO_EDIT_ITEMS);
            undoAction->CommitItemsToTempFile();
        }
    }
}

CQZ_MivoLineFillDialog::~CQZ_MivoLineFillDialog() {
    // Covers a dialog destroyed without passing through Finish: previewed changes are already on
    // the objects and would otherwise stay there with no undo step.
    if (!finished_ && undoAction != nullptr) undoAction->Undo();
}

// The order matters: the boxes need their windows before filters and spin arrows are set, and
// UpdateControls then writes values into the finished boxes.
bool CQZ_MivoLineFillDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoLineFillDialog::CreateControls() {
    spacingBox.AttachToDlgItem(res::IDC_LINE_FILL_SPACING, window, dialogNumber);
    angleBox.AttachToDlgItem(res::IDC_LINE_FILL_ANGLE, window, dialogNumber);
    crossHatchBox.AttachToDlgItem(res::IDC_LINE_FILL_CROSS_HATCH, window, dialogNumber);
    alternateCheck.AttachToDlgItem(res::IDC_LINE_FILL_ALTERNATE, window, dialogNumber);
    keepOutlineCheck.AttachToDlgItem(res::IDC_LINE_FILL_KEEP_OUTLINE, window, dialogNumber);
    autoPreviewCheck.AttachToDlgItem(res::IDC_LINE_FILL_AUTO_PREVIEW, window, dialogNumber);
    previewButton.AttachToDlgItem(res::IDC_LINE_FILL_PREVIEW, window, dialogNumber);
    return true;
}

bool CQZ_MivoLineFillDialog::InitControls() {
    struct BOX {
        CQZ_ControlEditBox* box;
        EDIT_FILTER filter;
        double minimum, maximum, step;
    };
    // Minimum, maximum and step belong to the spin arrows and are given in displayed numbers. The
    // spacing row is not converted, so the same 0.001 to 99 applies in whichever unit the document
    // shows.
    const BOX boxes[] = {
        {&spacingBox, EDIT_FILTER::UnsignedDecimal, 0.001, 99.0, 0.1},
        {&angleBox, EDIT_FILTER::UnsignedInteger, 0.0, 360.0, 15.0},
        {&crossHatchBox, EDIT_FILTER::UnsignedInteger, 0.0, 10.0, 1.0},
    };
    for (const BOX& b : boxes) {
        b.box->SetFilterMode(static_cast<std::uint32_t>(b.filter));
        b.box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, b.box);
        AddDialogNotifyHandler(b.box->valueEvent, this);
        b.box->CreateSpinArrows(b.minimum, b.maximum, b.step);
    }
    return true;
}

void CQZ_MivoLineFillDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    const std::int32_t unit = document != nullptr ? document->displayUnits : 0;
    // A unit outside 0 to 2 leaves unitFactor at its former value, 1.0 in a new dialog, so the
    // division in ApplyControls keeps a usable factor.
    if (unit >= 0 && unit <= 2) unitFactor = DocumentUnitFactor(unit).factor;
    spacingBox.SetUnit(DocumentUnitFactor(unit).boxUnit, true);
    // The selection's line fill only fills the controls; what is applied is
    // the defaults with the controls' values.
    LINE_FILL_SETTINGS shown;
    InitLineFillSettings(shown);
    if (selection != nullptr) {
        std::unique_ptr<CQZ_LineFillSettingsRecord> common;
        bool mixed = false;
        selection->GetCommonLineFill(common, mixed);
        // With no common record, shown keeps the defaults from InitLineFillSettings. The mixed
        // flag is not used to choose what is displayed.
        if (common != nullptr) LineFillSettingsOf(*common, shown);
    }
    // Settings hold the spacing without the display unit, and the box shows it multiplied: with a
    // factor of 25.4 a stored 0.1 appears as 2.54, and ApplyControls divides it back to 0.1.
    spacingBox.SetDouble(shown.spacing * unitFactor, 0, 3, true);
    // Guards the cast to int against NaN, infinity and huge values, which show as 0. The cast
    // drops the fraction, so 22.5 degrees appears as 22.
    const double angle = std::isfinite(shown.angle) && std::fabs(shown.angle) < 2.0e9 ? shown.angle : 0;
    angleBox.SetInt(static_cast<int>(angle), true);
    crossHatchBox.SetInt(shown.crosshatch, true);
    CheckDlgButton(window, res::IDC_LINE_FILL_ALTERNATE, shown.alternate ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_LINE_FILL_KEEP_OUTLINE,
                   shown.keepOutline ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_LINE_FILL_AUTO_PREVIEW, autoPreview ? BST_CHECKED : BST_UNCHECKED);
}

// A box that is missing or can't be read does not fail the call; its setting keeps the earlier
// value. Preview and OnOK both go through here, so a preview updates the preferences too, and
// Cancel does not put those back.
bool CQZ_MivoLineFillDialog::ApplyControls() {
    double spacing = 0.0;
    if (spacingBox.window != nullptr && spacingBox.GetDouble(spacing) && std::isfinite(spacing)) {
        // Tested before the first write, so a refused spacing leaves both settings and preferences
        // untouched.
        if (spacing <= 0.0) return false;
        settings.spacing = spacing / unitFactor;
    }
    int angle = 0;
    if (ReadWhole(angleBox, angle)) {
        // Brings full turns back below 360: 360 becomes 0 and 725 becomes 5.
        if (angle > 359) angle %= 360;
        settings.angle = angle;
    }
    int crossHatch = 0;
    if (ReadWhole(crossHatchBox, crossHatch)) settings.crosshatch = crossHatch;
    settings.alternate = Checked(window, res::IDC_LINE_FILL_ALTERNATE) ? 1 : 0;
    settings.keepOutline = Checked(window, res::IDC_LINE_FILL_KEEP_OUTLINE) ? 1 : 0;
    // The values become the next line fill's defaults.
    CQZ_Preferences& preferences = CQZ_Preferences::Global();
    // The spacing can still be the initial one when the box gave no number, hence a separate test
    // before it may become a default.
    if (settings.spacing > 0.0) preferences.linefill_spacing = settings.spacing;
    preferences.linefill_angle = settings.angle;
    if (settings.crosshatch >= 0) preferences.linefill_crosshatch = settings.crosshatch;
    preferences.linefill_alternate = settings.alternate != 0;
    preferences.linefill_original = settings.keepOutline != 0;
    return true;
}

// Changes the real objects, so a caller must make sure that Finish or the destructor can still
// undo it.
void CQZ_MivoLineFillDialog::ApplyToSelection() {
    if (selection != nullptr) selection->SetLineFill(&settings);
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
}

// When the spacing is refused, the objects keep the look of the last successful preview.
void CQZ_MivoLineFillDialog::Preview() {
    if (ApplyControls()) ApplyToSelection();
}

void CQZ_MivoLineFillDialog::PreviewIfAuto() {
    if (autoPreview) Preview();
}

// Reads the controls again even after a preview, so edits made since then are included. False
// makes OnCommand skip Finish, and the dialog stays open.
bool CQZ_MivoLineFillDialog::OnOK() {
    if (!ApplyControls()) return false;
    ApplyToSelection();
    return true;
}

void CQZ_MivoLineFillDialog::Finish(std::int32_t result) {
    // Set before the branches so that the destructor leaves the outcome decided here alone.
    finished_ = true;
    if (result == IDOK) {
        if (undoAction != nullptr) {
            undoAction->CommitItems();
            undoAction->EndEdit(UNDO_EDIT_ITEMS);
            // The action is closed with CommitItems and EndEdit before it changes owner. After the
            // move undoAction is null, and the reset below has nothing to delete.
            if (workspace != nullptr) workspace->AddUndoAction(std::move(undoAction));
        }
    } else {
        // Takes back what previews did to the objects; the redraw must follow it so the mat shows
        // the restored state.
        if (undoAction != nullptr) undoAction->Undo();
        if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    }
    undoAction.reset();
    if (workspace != nullptr && workspace->panels) workspace->panels->RefreshLayersSection(false);
    EndModal(result);
}

bool CQZ_MivoLineFillDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word holds the control id; the mask removes a notification code in the high word.
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (OnOK()) Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_LINE_FILL_PREVIEW: Preview(); return true;
    case res::IDC_LINE_FILL_AUTO_PREVIEW:
        autoPreview = Checked(window, res::IDC_LINE_FILL_AUTO_PREVIEW);
        // Switching auto preview on shows the current values at once. Switching it off leaves the
        // last previewed look on the objects.
        if (autoPreview) Preview();
        return true;
    case res::IDC_LINE_FILL_ALTERNATE:
    case res::IDC_LINE_FILL_KEEP_OUTLINE: PreviewIfAuto(); return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoLineFillDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto box = reinterpret_cast<HWND>(control);
    // Without this test a null handle would match a box whose own window is null.
    if (box == nullptr) return false;
    if (box == spacingBox.window) {
        double spacing = 0.0;
        // Writes the number back with the same format arguments as UpdateControls, so typed text
        // takes the form of a displayed value.
        if (spacingBox.GetDouble(spacing) && std::isfinite(spacing))
            spacingBox.SetDouble(spacing, 0, 3, true);
        PreviewIfAuto();
        return true;
    }
    int value = 0;
    if (box == angleBox.window || box == crossHatchBox.window) {
        // Half-typed or empty text starts no preview, but the notification still counts as
        // handled.
        if (ReadWhole(box == angleBox.window ? angleBox : crossHatchBox, value)) PreviewIfAuto();
        return true;
    }
    return false;
}

bool CQZ_MivoLineFillDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}
