/*
 * Shows the position and size of the selected objects and applies the changes the user makes to
 * them. Buttons arrive through OnCommand, typed values through OnControlNotify and arrow steps
 * through the boxes' value events; the last two meet in ApplyPosition and ApplySize. Moves,
 * resizes, alignments and rotations run between BeginEdit and FinishEdit, which use a shared
 * change counter to decide whether an undo action is kept, while flips are passed to the
 * workspace. Bounds are handled in inches, and unitFactor converts them to and from the document's
 * display units. X and Y describe the process-wide reference point chosen in the picker.
 */
#include "panels/sidebar/position_section.h"

#include <cmath>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/math/box_2d.h"
#include "geometry/units.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "panels/sidebar/prop_groups.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/controls/tooltips.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The nudge, align, rotate and flip buttons: id, tooltip and icon.
struct SECTION_BUTTON {
    std::uint32_t id;
    std::uint32_t tooltip;
    std::uint32_t icon;
};
// The position in this table ties everything together: entry i supplies the control id, tooltip
// and icon of buttons[i]. The ids appear again in the switch of OnCommand, so a changed id has to
// be changed in both places.
constexpr SECTION_BUTTON kButtons[14] = {
    {1095, 255, res::IDI_NUDGE_LEFT},     {1096, 256, res::IDI_NUDGE_RIGHT},
    {1097, 257, res::IDI_NUDGE_UP},       {1098, 258, res::IDI_NUDGE_DOWN},
    {1103, 498, res::IDI_ALIGN_LEFT},     {1104, 499, res::IDI_ALIGN_CENTER_X},
    {1105, 500, res::IDI_ALIGN_RIGHT},    {1108, 501, res::IDI_ALIGN_TOP},
    {1696, 502, res::IDI_ALIGN_CENTER_Y}, {1110, 503, res::IDI_ALIGN_BOTTOM},
    {1698, 298, res::IDI_ROTATE_CLOCKWISE}, {1112, 299, res::IDI_ROTATE_COUNTER_CLOCKWISE},
    {1140, 264, res::IDI_FLIP_HORIZONTAL}, {1141, 265, res::IDI_FLIP_VERTICAL},
};

constexpr double kSpinLimit = 99999.0;
constexpr double kSpinStep = 0.25;
constexpr int kPlaces = 3;

}  // namespace

CQZ_MivoPropertiesSectionUI4PosSize::CQZ_MivoPropertiesSectionUI4PosSize(
    CQZ_MivoPropertiesUI4* owner)
    : CQZ_MivoPropertiesSectionUI4(owner, PROP_ENTRY_POSITION),
      picker(std::make_unique<CQZ_MivoControlPropertiesPosition>(this)) {
    preferredHeight = 270;
}

CQZ_MivoPropertiesSectionUI4PosSize::~CQZ_MivoPropertiesSectionUI4PosSize() = default;

std::uint32_t CQZ_MivoPropertiesSectionUI4PosSize::TemplateId() const {
    return res::IDD_PROP_POSITION;
}

PROJECT_DOCUMENT* CQZ_MivoPropertiesSectionUI4PosSize::Document() {
    // The chain may end early: no side bar, no workspace or no open document all give null, and
    // callers test for it.
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
}

SELECTION_SET* CQZ_MivoPropertiesSectionUI4PosSize::Selection() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    // The document is checked first, so the workspace is asked for its current page only while a
    // document is open. The result is looked up afresh on each call, which makes it follow page
    // and document changes.
    if (workspace == nullptr || Document() == nullptr) return nullptr;
    return GetPageSelection(workspace->CurrentEditPage());
}

bool CQZ_MivoPropertiesSectionUI4PosSize::CreateSectionControls() {
    xBox.AttachToDlgItem(res::IDC_POS_X, window, dialogNumber);
    yBox.AttachToDlgItem(res::IDC_POS_Y, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_POS_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_POS_HEIGHT, window, dialogNumber);
    picker->AttachToDlgItem(res::IDC_POS_REFERENCE, window, dialogNumber);
    // Loops over buttons.size() but indexes kButtons too, so the array must not grow beyond the
    // table.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i].AttachToDlgItem(kButtons[i].id, window, dialogNumber);
    alignTarget.AttachToDlgItem(res::IDC_POS_ALIGN_TARGET, window, dialogNumber);
    keepProportions.AttachToDlgItem(res::IDC_POS_KEEP_PROPORTIONS, window, dialogNumber);
    scaleStroke.AttachToDlgItem(res::IDC_POS_SCALE_STROKE, window, dialogNumber);
    CreateTooltipWindow(tooltipWindow, window);
    AddTooltipById(tooltipWindow, xBox.window, res::IDS_TIP_POS_X);
    AddTooltipById(tooltipWindow, yBox.window, res::IDS_TIP_POS_Y);
    AddTooltipById(tooltipWindow, widthBox.window, res::IDS_TIP_POS_WIDTH);
    AddTooltipById(tooltipWindow, heightBox.window, res::IDS_TIP_POS_HEIGHT);
    AddTooltipById(tooltipWindow, picker->window, res::IDS_TIP_REFERENCE_POINT);
    AddTooltipById(tooltipWindow, keepProportions.window, res::IDS_TIP_KEEP_PROPORTIONS);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        AddTooltipById(tooltipWindow, buttons[i].window, kButtons[i].tooltip);
    return true;
}

bool CQZ_MivoPropertiesSectionUI4PosSize::InitSectionControls() {
    // In the order X, Y, width, height: a position may be negative, while the arrows never take a
    // size below 0.1.
    const double minimums[4] = {-kSpinLimit, -kSpinLimit, 0.1, 0.1};
    CQZ_ControlEditBoxMeasure* boxes[4] = {&xBox, &yBox, &widthBox, &heightBox};
    for (int i = 0; i < 4; ++i) {
        CQZ_ControlEditBoxMeasure* box = boxes[i];
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
        box->returnFlags |= EDIT_RETURN_NEXT_CONTROL;
        // There are two ways in for a changed value. Typed text is reported to the owner dialog,
        // this section, and handled in OnControlNotify; steps of the arrows raise valueEvent,
        // which is connected below.
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        box->ownerDialog = this;
        box->CreateSpinArrows(minimums[i], kSpinLimit, kSpinStep);
    }
    xBox.valueEvent.AddHandler(this, &CQZ_MivoPropertiesSectionUI4PosSize::OnXStepped);
    yBox.valueEvent.AddHandler(this, &CQZ_MivoPropertiesSectionUI4PosSize::OnYStepped);
    widthBox.valueEvent.AddHandler(this, &CQZ_MivoPropertiesSectionUI4PosSize::OnWidthStepped);
    heightBox.valueEvent.AddHandler(this, &CQZ_MivoPropertiesSectionUI4PosSize::OnHeightStepped);
    alignTarget.ResetContent();
    // The order of the two items is a rule: index 0 means the page and index 1 the selection,
    // here, in UpdateControls and in OnAlignTargetChanged.
    alignTarget.AddStringById(res::IDS_ALIGN_TO_PAGE_ITEM);
    alignTarget.AddStringById(res::IDS_ALIGN_TO_SELECTION_ITEM);
    alignTarget.SetCurSel(CQZ_Preferences::Global().align_obj_page ? 0 : 1);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].window != nullptr) buttons[i].SetIconById(kButtons[i].icon);
    FitWindowToPreferredHeight();
    return true;
}

void CQZ_MivoPropertiesSectionUI4PosSize::OnXStepped(CQZ_ControlEditBox*) {
    ApplyX();
}
void CQZ_MivoPropertiesSectionUI4PosSize::OnYStepped(CQZ_ControlEditBox*) {
    ApplyY();
}
void CQZ_MivoPropertiesSectionUI4PosSize::OnWidthStepped(CQZ_ControlEditBox*) {
    ApplyWidth();
}
void CQZ_MivoPropertiesSectionUI4PosSize::OnHeightStepped(CQZ_ControlEditBox*) {
    ApplyHeight();
}

int CQZ_MivoPropertiesSectionUI4PosSize::SelectionCount() {
    SELECTION_SET* selection = Selection();
    // Zero covers both a missing selection and an empty one, so a count of at least 1 also proves
    // that Selection() is not null.
    return selection != nullptr ? selection->CountLeafObjects(nullptr) : 0;
}

INCH_BOUNDS CQZ_MivoPropertiesSectionUI4PosSize::SelectionBounds() {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr) return {};
    BOX_2D box{};
    selection->GetBounds(box, SELECTION_BOUNDS_ALL);
    // The selection reports its box in internal units; dividing by the units per inch gives the
    // inches the rest of the section works with. Without a selection the caller gets a default
    // INCH_BOUNDS.
    const double units = INTERNAL_UNITS_PER_INCH;
    return {box.x0 / units, box.y0 / units, box.x1 / units, box.y1 / units};
}

void CQZ_MivoPropertiesSectionUI4PosSize::SetUnits(std::int32_t documentUnits) {
    const SIDE_BAR_UNIT* unit = SideBarUnitOf(documentUnits);
    // The factor is the number of display units in an inch. It must be set before values are
    // shown, because ShowX, ShowY and the size boxes multiply by it.
    if (unit != nullptr) unitFactor = unit->perInch;
    const SIDE_BAR_UNIT* shown = unit != nullptr ? unit : SideBarUnitOf(0);
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox, &widthBox, &heightBox})
        box->SetUnit(shown->measureUnit, true);
}

void CQZ_MivoPropertiesSectionUI4PosSize::ShowX(const INCH_BOUNDS& bounds) {
    // A reference X of 2 inches with a factor of 25.4 is shown as 50.8. The bounds are passed in
    // so that one measurement can serve several boxes.
    xBox.SetDouble(ReferenceX(bounds, PropertiesReferencePoint()) * unitFactor, 0, kPlaces, true);
}

void CQZ_MivoPropertiesSectionUI4PosSize::ShowY(const INCH_BOUNDS& bounds) {
    yBox.SetDouble(ReferenceY(bounds, PropertiesReferencePoint()) * unitFactor, 0, kPlaces, true);
}

// Called by the picker after a click. Width and height do not depend on the reference point, so
// they are left alone.
void CQZ_MivoPropertiesSectionUI4PosSize::RefreshPositionFields() {
    const INCH_BOUNDS bounds = SelectionBounds();
    ShowX(bounds);
    ShowY(bounds);
}

// A lighter update than UpdateControls: it rewrites the four numbers but leaves the enabled state,
// the check boxes and the unit labels as they are. With nothing selected, the old text stays.
void CQZ_MivoPropertiesSectionUI4PosSize::RefreshValues() {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    unitFactor = UnitFactorOf(document->displayUnits, 1.0);
    if (SelectionCount() < 1) return;
    const INCH_BOUNDS bounds = SelectionBounds();
    ShowX(bounds);
    ShowY(bounds);
    widthBox.SetDouble((bounds.right - bounds.left) * unitFactor, 0, kPlaces, true);
    heightBox.SetDouble((bounds.bottom - bounds.top) * unitFactor, 0, kPlaces, true);
}

void CQZ_MivoPropertiesSectionUI4PosSize::UpdateControls() {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    alignTarget.SetCurSel(prefs.align_obj_page ? 0 : 1);
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return;
    // Comes before the numbers below, which are scaled with the factor it stores.
    SetUnits(document->displayUnits);
    if (SelectionCount() >= 1) {
        const INCH_BOUNDS bounds = SelectionBounds();
        ShowX(bounds);
        ShowY(bounds);
        widthBox.SetDouble((bounds.right - bounds.left) * unitFactor, 0, kPlaces, true);
        heightBox.SetDouble((bounds.bottom - bounds.top) * unitFactor, 0, kPlaces, true);
        CheckDlgButton(window, res::IDC_POS_KEEP_PROPORTIONS,
                       Selection()->GetKeepAspectRatio() ? BST_CHECKED : BST_UNCHECKED);
        EnableControls(true);
    } else {
        CheckDlgButton(window, res::IDC_POS_SCALE_STROKE,
                       prefs.scale_stroke ? BST_CHECKED : BST_UNCHECKED);
        // Emptied so that the numbers of the last selection do not linger in the disabled boxes.
        for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox, &widthBox, &heightBox})
            box->ClearText();
        EnableControls(false);
    }
}

void CQZ_MivoPropertiesSectionUI4PosSize::EnableControls(bool enable) {
    // Controls without a window, for example before CreateSectionControls has run, are skipped.
    for (CQZ_Control* control : std::initializer_list<CQZ_Control*>{
             &xBox, &yBox, &widthBox, &heightBox, &alignTarget, &keepProportions, &scaleStroke})
        if (control->window != nullptr) control->Enable(enable);
    for (CQZ_ControlButton& button : buttons)
        if (button.window != nullptr) button.Enable(enable);
}

void CQZ_MivoPropertiesSectionUI4PosSize::OnUnitsChanged() {
    if (PROJECT_DOCUMENT* document = Document()) SetUnits(document->displayUnits);
}

bool CQZ_MivoPropertiesSectionUI4PosSize::OnControlNotify(WPARAM, LPARAM control) {
    const HWND sender = reinterpret_cast<HWND>(control);
    // A box that is not attached has a null window, so a null sender would otherwise match it.
    if (sender == nullptr) return false;
    if (sender == xBox.window) ApplyX();
    else if (sender == yBox.window) ApplyY();
    else if (sender == widthBox.window) ApplyWidth();
    else if (sender == heightBox.window) ApplyHeight();
    else return false;
    // The notification counts as handled even when the value was refused or changed nothing.
    return true;
}

bool CQZ_MivoPropertiesSectionUI4PosSize::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    // The dialog procedure hands over the item id alone: the notification
    // code is in the message.
    const std::uint32_t code = HIWORD(message.wParam);
    switch (id) {
    case 1095: NudgeLeft(); return true;
    case 1096: NudgeRight(); return true;
    case 1097: NudgeUp(); return true;
    case 1098: NudgeDown(); return true;
    case 1103: AlignLeft(); return true;
    case 1104: AlignCenterX(); return true;
    case 1105: AlignRight(); return true;
    case 1108: AlignTop(); return true;
    case 1696: AlignCenterY(); return true;
    case 1110: AlignBottom(); return true;
    case 1698: RotateClockwise(); return true;
    case 1112: RotateCounterClockwise(); return true;
    case 1140: FlipHorizontal(); return true;
    case 1141: FlipVertical(); return true;
    case 1099: OnKeepProportions(); return true;
    case 1169: OnScaleStroke(); return true;
    case 1807:
        // Other notifications of the list, such as opening and closing it, are also taken as
        // handled but have no effect.
        if (code == CBN_SELCHANGE) OnAlignTargetChanged();
        return true;
    default: return false;
    }
}

// Edits.

std::unique_ptr<CQZ_UndoAction_Mivo> CQZ_MivoPropertiesSectionUI4PosSize::BeginEdit(
    std::uint32_t nameId) {
    // Opens an edit that FinishEdit has to close. Null comes back without a selection, but also
    // when no undo action could be created; in the second case the transform has still begun and
    // the edit goes ahead without undo.
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    SELECTION_SET* selection = Selection();
    if (selection == nullptr) return nullptr;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    if (workspace != nullptr) {
        CQZ_String name;
        name.LoadResource(nameId);
        action = workspace->CreateUndoAction(name, 0);
        if (action != nullptr) action->BeginEdit(0);
    }
    // The counter is shared, so it is cleared here to make FinishEdit see only the changes of this
    // edit.
    SetChangeCounter(0);
    // Has to precede the change itself; FinishEdit later records the transformed items from the
    // same selection.
    selection->BeginTransform();
    return action;
}

bool CQZ_MivoPropertiesSectionUI4PosSize::FinishEdit(std::unique_ptr<CQZ_UndoAction_Mivo> action) {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    SELECTION_SET* selection = Selection();
    // Read before the reset in the next step, which leaves a clean counter for the next edit.
    const bool changed = GetChangeCounter() != 0;
    SetChangeCounter(0);
    // Cleared on the path without changes too, or the selection would still count as being
    // transformed.
    if (selection != nullptr) selection->transformInProgress = false;
    // An unchanged edit returns false, and its action is destroyed here without reaching the undo
    // list. A change made without an action still returns true, so the caller redraws.
    if (!changed || action == nullptr || workspace == nullptr || selection == nullptr) return changed;
    // The items are recorded and committed before the action is closed, and only the finished
    // action is handed over; the workspace owns it from then on.
    selection->RecordTransformItems(*action);
    action->CommitItems();
    action->EndEdit(0);
    workspace->AddUndoAction(std::move(action));
    return true;
}

void CQZ_MivoPropertiesSectionUI4PosSize::RedrawMat() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoPropertiesSectionUI4PosSize::ApplyPosition(bool horizontal) {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || SelectionCount() < 1) return;
    CQZ_ControlEditBoxMeasure& box = horizontal ? xBox : yBox;
    double typed = 0.0;
    // Measured before the edit, for two uses: finding the new edge, and restoring the box if the
    // input is no number or nothing moves.
    const INCH_BOUNDS bounds = SelectionBounds();
    if (!box.GetDouble(typed) || !std::isfinite(typed)) {
        // No number: the box shows its last value again.
        horizontal ? ShowX(bounds) : ShowY(bounds);
        return;
    }
    // The inverse of ShowX and ShowY: 50.8 typed with a factor of 25.4 becomes 2 inches. That is
    // where the reference point should lie, and LeftForX or TopForY turns it into the edge that
    // SetX or SetY takes.
    const double inches = typed / unitFactor;
    const int point = PropertiesReferencePoint();
    std::unique_ptr<CQZ_UndoAction_Mivo> action = BeginEdit(res::IDS_UNDO_MOVE_OBJECT);
    if (horizontal) selection->SetX(LeftForX(inches, bounds, point));
    else selection->SetY(TopForY(inches, bounds, point));
    const bool changed = GetChangeCounter() != 0;
    // Belongs before FinishEdit, which resets the counter and records the items.
    if (changed) selection->RefreshAttachments(REBUILD_STONES_MOVE_ONLY);
    if (FinishEdit(std::move(action))) {
        RedrawMat();
        UpdateControls();
    } else {
        // Nothing moved, so the typed text is replaced by the value in its usual form.
        horizontal ? ShowX(bounds) : ShowY(bounds);
    }
}

void CQZ_MivoPropertiesSectionUI4PosSize::ApplySize(bool horizontal) {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || SelectionCount() < 1) return;
    CQZ_ControlEditBoxMeasure& box = horizontal ? widthBox : heightBox;
    const INCH_BOUNDS bounds = SelectionBounds();
    double typed = 0.0;
    if (!box.GetDouble(typed) || !std::isfinite(typed)) {
        // Input that is no finite number is dropped, and all fields are filled from the selection
        // again.
        UpdateControls();
        return;
    }
    const double inches = TypedSizeInInches(typed / unitFactor);
    // The check box itself decides here, not the flag stored in the selection; the stroke setting
    // comes from the preferences.
    const bool keep = IsDlgButtonChecked(window, res::IDC_POS_KEEP_PROPORTIONS) == BST_CHECKED;
    const bool stroke = CQZ_Preferences::Global().scale_stroke;
    std::unique_ptr<CQZ_UndoAction_Mivo> action = BeginEdit(res::IDS_UNDO_SCALE_OBJECT);
    if (horizontal) selection->SetWidth(inches, keep, stroke);
    else selection->SetHeight(inches, keep, stroke);
    // Puts the top left corner back where it was, so a resize grows to the right and down
    // whichever reference point is chosen. A selection from 1 to 3 inches that is made 4 wide ends
    // up from 1 to 5.
    selection->MoveTo(bounds.left, bounds.top);
    // Tested after MoveTo, so changes from both the scaling and the move back are counted.
    if (GetChangeCounter() != 0) selection->RefreshAttachments(REBUILD_NONE);
    if (FinishEdit(std::move(action))) {
        RedrawMat();
        CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
        if (workspace != nullptr) workspace->UpdatePropertiesBar(false);
    }
    // Runs after failure as well as success: a refused size has to be replaced, and with kept
    // proportions the other size changes too.
    UpdateControls();
}

void CQZ_MivoPropertiesSectionUI4PosSize::ApplyX() {
    ApplyPosition(true);
}
void CQZ_MivoPropertiesSectionUI4PosSize::ApplyY() {
    ApplyPosition(false);
}
void CQZ_MivoPropertiesSectionUI4PosSize::ApplyWidth() {
    ApplySize(true);
}
void CQZ_MivoPropertiesSectionUI4PosSize::ApplyHeight() {
    ApplySize(false);
}

// Only the signs of dx and dy matter; the distance is the nudge_increment preference. A nonzero dx
// wins over dy, so Nudge(-1, 0) goes left by one increment and Nudge(0, 1) goes down by one.
void CQZ_MivoPropertiesSectionUI4PosSize::Nudge(double dx, double dy) {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr) return;
    const double step = CQZ_Preferences::Global().nudge_increment;
    std::unique_ptr<CQZ_UndoAction_Mivo> action = BeginEdit(res::IDS_UNDO_MOVE_OBJECT);
    if (dx < 0) selection->NudgeLeft(step);
    else if (dx > 0) selection->NudgeRight(step);
    else if (dy < 0) selection->NudgeUp(step);
    else selection->NudgeDown(step);
    FinishEdit(std::move(action));
    const INCH_BOUNDS bounds = SelectionBounds();
    // A nudge moves along one axis, so one box is enough.
    dx != 0 ? ShowX(bounds) : ShowY(bounds);
    RedrawMat();
}

void CQZ_MivoPropertiesSectionUI4PosSize::NudgeLeft() {
    Nudge(-1, 0);
}
void CQZ_MivoPropertiesSectionUI4PosSize::NudgeRight() {
    Nudge(1, 0);
}
void CQZ_MivoPropertiesSectionUI4PosSize::NudgeUp() {
    Nudge(0, -1);
}
void CQZ_MivoPropertiesSectionUI4PosSize::NudgeDown() {
    Nudge(0, 1);
}

// The member pointer picks the operation, while horizontal only tells which box to refresh
// afterwards.
void CQZ_MivoPropertiesSectionUI4PosSize::Align(void (SELECTION_SET::*align)(const BOX_2D&),
                                                bool horizontal) {
    SELECTION_SET* selection = Selection();
    PROJECT_DOCUMENT* document = Document();
    if (selection == nullptr || document == nullptr) return;
    BOX_2D target{};
    if (CQZ_Preferences::Global().align_obj_page) {
        target = document->CutAreaOnPage();
    } else {
        const INCH_BOUNDS b = SelectionBounds();
        // This box holds inches, unlike the one in SelectionBounds, which is filled in internal
        // units. It is taken before the edit, so the objects are aligned to the bounds they had at
        // the start.
        target = {b.left, b.top, b.right, b.bottom};
    }
    std::unique_ptr<CQZ_UndoAction_Mivo> action = BeginEdit(res::IDS_UNDO_MOVE_OBJECT);
    (selection->*align)(target);
    FinishEdit(std::move(action));
    const INCH_BOUNDS bounds = SelectionBounds();
    horizontal ? ShowX(bounds) : ShowY(bounds);
    RedrawMat();
}

void CQZ_MivoPropertiesSectionUI4PosSize::AlignLeft() {
    Align(&SELECTION_SET::AlignLeft, true);
}
void CQZ_MivoPropertiesSectionUI4PosSize::AlignCenterX() {
    Align(&SELECTION_SET::AlignCenterX, true);
}
void CQZ_MivoPropertiesSectionUI4PosSize::AlignRight() {
    Align(&SELECTION_SET::AlignRight, true);
}
void CQZ_MivoPropertiesSectionUI4PosSize::AlignTop() {
    Align(&SELECTION_SET::AlignTop, false);
}
void CQZ_MivoPropertiesSectionUI4PosSize::AlignCenterY() {
    Align(&SELECTION_SET::AlignCenterY, false);
}
void CQZ_MivoPropertiesSectionUI4PosSize::AlignBottom() {
    Align(&SELECTION_SET::AlignBottom, false);
}

void CQZ_MivoPropertiesSectionUI4PosSize::Rotate(double degrees) {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr) return;
    std::unique_ptr<CQZ_UndoAction_Mivo> action = BeginEdit(res::IDS_UNDO_ROTATE_OBJECT);
    double cx = 0.0, cy = 0.0;
    // The pivot is moved to the centre first, so the selection turns in place.
    selection->GetCenter(cx, cy);
    selection->SetPivot(cx, cy);
    selection->Rotate(degrees);
    FinishEdit(std::move(action));
    // Turning changes the enclosing box as well as its corner, so all four fields are shown again:
    // the bounds of a square with sides of 2 inches grow to about 2.83 when it is turned by 45
    // degrees.
    const INCH_BOUNDS bounds = SelectionBounds();
    ShowX(bounds);
    ShowY(bounds);
    widthBox.SetDouble((bounds.right - bounds.left) * unitFactor, 0, kPlaces, true);
    heightBox.SetDouble((bounds.bottom - bounds.top) * unitFactor, 0, kPlaces, true);
    RedrawMat();
}

void CQZ_MivoPropertiesSectionUI4PosSize::RotateClockwise() {
    // Negative angles turn clockwise, positive ones counter-clockwise.
    Rotate(-45.0);
}
void CQZ_MivoPropertiesSectionUI4PosSize::RotateCounterClockwise() {
    Rotate(45.0);
}

void CQZ_MivoPropertiesSectionUI4PosSize::FlipHorizontal() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    // The workspace carries out the whole flip; BeginEdit and FinishEdit are not used here.
    if (workspace != nullptr) workspace->OnObjectFlipHorizontal();
}

void CQZ_MivoPropertiesSectionUI4PosSize::FlipVertical() {
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace != nullptr) workspace->OnObjectFlipVertical();
}

void CQZ_MivoPropertiesSectionUI4PosSize::OnKeepProportions() {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr) return;
    // Stored with the selection, from which UpdateControls sets the check box again.
    selection->SetKeepAspectRatio(IsDlgButtonChecked(window, res::IDC_POS_KEEP_PROPORTIONS) ==
                                  BST_CHECKED);
}

void CQZ_MivoPropertiesSectionUI4PosSize::OnScaleStroke() {
    // Kept as a preference, not per selection; the next ApplySize picks it up.
    CQZ_Preferences::Global().scale_stroke =
        IsDlgButtonChecked(window, res::IDC_POS_SCALE_STROKE) == BST_CHECKED;
}

void CQZ_MivoPropertiesSectionUI4PosSize::OnAlignTargetChanged() {
    // Depends on the item order set in InitSectionControls. Without a workspace the preference,
    // which Align reads, is written directly.
    const bool toPage = alignTarget.GetCurSel() == 0;
    CQZ_MivoWorkspaceUI* workspace = broadcast != nullptr ? broadcast->workspace : nullptr;
    if (workspace != nullptr) workspace->SetAlignTarget(toPage);
    else CQZ_Preferences::Global().align_obj_page = toPage;
}
