// The Nest dialog.
#include "dialogs/effects/nest_dialog.h"

#include <algorithm>
#include <cmath>

#include "appcontrols/preview/preview_zoom.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "shapeops/nesting/nest_run.h"
#include "ui/dialogs/message_box.h"
#include "ui/events/dialog_notify_handler.h"
#include "ui/progress/progress_hud.h"
#include "workspace/window/effect_dialogs.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr double kZoomStep = 0.1;
// A width or height of 0 or less typed into its box becomes this.
constexpr double kSmallestArea = 0.1;

// The test for a null window keeps a null control handle from matching a box that was never
// attached.
bool Is(const CQZ_Control& box, LPARAM control) {
    return box.window != nullptr && reinterpret_cast<HWND>(control) == box.window;
}

// The value may be used only when this returns true. Rejecting infinities and NaN matters to the
// callers that convert the number to an integer.
bool ReadNumber(CQZ_ControlEditBox& box, double& value) {
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

// Only BST_CHECKED counts, so a missing or indeterminate box reads as off.
bool Checked(HWND dialog, std::uint32_t id) {
    return IsDlgButtonChecked(dialog, static_cast<int>(id)) == BST_CHECKED;
}

}  // namespace

// The preview control gets a function instead of a document pointer, so the current document is
// looked up whenever it is called. The function captures this and must not outlive the dialog.
CQZ_MivoFxDialog_Nest::CQZ_MivoFxDialog_Nest(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* set)
    : CQZ_MivoFxDialog(owner, set), previewControl([this] {
          return workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
      }) {
    kind = FX_DIALOG_NEST;
}

CQZ_MivoFxDialog_Nest::~CQZ_MivoFxDialog_Nest() = default;

bool CQZ_MivoFxDialog_Nest::CreateControls() {
    CQZ_MivoFxDialog::CreateControls();
    verticalBar.AttachToDlgItem(res::IDC_NEST_VSCROLL, window, dialogNumber);
    horizontalBar.AttachToDlgItem(res::IDC_NEST_HSCROLL, window, dialogNumber);
    // The scroll host gets its two bars before it is handed to the preview control below.
    previewScroll.verticalBar = &verticalBar;
    previewScroll.horizontalBar = &horizontalBar;
    previewControl.AttachToDlgItem(res::IDC_NEST_PREVIEW, window, dialogNumber);
    previewControl.SetHost(&previewScroll);
    // Both bars report to one handler, which has the scroll host deal with the new position.
    for (CQZ_ControlScrollBar* bar : {&verticalBar, &horizontalBar})
        bar->positionEvent.AddHandler(this, &CQZ_MivoFxDialog_Nest::OnPreviewScrolled);
    areaWidthBox.AttachToDlgItem(res::IDC_NEST_AREA_WIDTH, window, dialogNumber);
    areaHeightBox.AttachToDlgItem(res::IDC_NEST_AREA_HEIGHT, window, dialogNumber);
    spacingBox.AttachToDlgItem(res::IDC_NEST_SPACING, window, dialogNumber);
    maxRotationsBox.AttachToDlgItem(res::IDC_NEST_MAX_ROTATIONS, window, dialogNumber);
    fitThresholdBox.AttachToDlgItem(res::IDC_NEST_FIT_THRESHOLD, window, dialogNumber);
    zoomInButton.AttachToDlgItem(res::IDC_NEST_ZOOM_IN, window, dialogNumber);
    zoomOutButton.AttachToDlgItem(res::IDC_NEST_ZOOM_OUT, window, dialogNumber);
    fitPageButton.AttachToDlgItem(res::IDC_NEST_ZOOM_PAGE, window, dialogNumber);
    fitAreaButton.AttachToDlgItem(res::IDC_NEST_ZOOM_AREA, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxDialog_Nest::InitControls() {
    CQZ_MivoFxDialog::InitControls();
    zoomInButton.SetIconById(res::IDI_CUT_ZOOM_IN);
    zoomOutButton.SetIconById(res::IDI_CUT_ZOOM_OUT);
    fitPageButton.SetIconById(res::IDI_CUT_ZOOM_DESIGN);
    fitAreaButton.SetIconById(res::IDI_CUT_ZOOM_MAT);
    PAGE_DATA* page = workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
    // The preview starts with the page as it stands. The list copies only the pointers; the
    // objects stay with the page.
    if (page != nullptr && page->root != nullptr) {
        ShowObjects(
            std::vector<CQZ_MivoObject*>(page->root->children.begin(), page->root->children.end()));
    }
    SetUpBox(areaWidthBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.1);
    SetUpBox(areaHeightBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.1);
    SetUpBox(spacingBox, EDIT_FILTER::UnsignedDecimal, 0.01, 100.0, 0.1);
    SetUpBox(maxRotationsBox, EDIT_FILTER::UnsignedInteger, 0.0, 100.0, 1.0);
    SetUpBox(fitThresholdBox, EDIT_FILTER::UnsignedInteger, 0.0, 100.0, 1.0);
    // Enter in a box takes its value and runs OK.
    for (CQZ_ControlEditBox* box :
         {static_cast<CQZ_ControlEditBox*>(&areaWidthBox),
          static_cast<CQZ_ControlEditBox*>(&areaHeightBox),
          static_cast<CQZ_ControlEditBox*>(&spacingBox), &maxRotationsBox, &fitThresholdBox})
        box->returnFlags |= EDIT_RETURN_NOTIFIES;
    // This dialog previews only on "Update Preview".
    CheckDlgButton(window, res::IDC_FX_AUTO_PREVIEW, BST_UNCHECKED);
    // The hidden boxes for holes and concave shapes are still set from the settings in
    // UpdateControls.
    ShowWindow(GetDlgItem(window, res::IDC_FX_AUTO_PREVIEW), SW_HIDE);
    ShowWindow(GetDlgItem(window, res::IDC_NEST_USE_HOLES), SW_HIDE);
    ShowWindow(GetDlgItem(window, res::IDC_NEST_USE_CONCAVE), SW_HIDE);
    return true;
}

void CQZ_MivoFxDialog_Nest::SetUnits(std::int32_t documentUnit) {
    if (documentUnit >= 0 && documentUnit <= 2)
        unitFactor = DocumentUnitFactor(documentUnit).factor;
    const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(documentUnit);
    for (CQZ_ControlEditBoxMeasure* box : {&areaWidthBox, &areaHeightBox, &spacingBox}) {
        box->unitText = CQZ_String(shown.text);
        box->SetUnit(shown.boxUnit, true);
    }
}

void CQZ_MivoFxDialog_Nest::OnUnitsChanged(int boxUnit) {
    spacingBox.SetUnit(boxUnit, true);
}

// Compares with a tolerance of 1e-9, scaled up for values above 1. For a field of 12 the limit is
// about 1.2e-8: 12.000000001 is dropped as equal, while 12.001 is stored. A real change sets both
// flags, so the last layout no longer counts as current.
void CQZ_MivoFxDialog_Nest::Store(double& field, double value) {
    // Values read back from three decimals in another unit differ in the
    // last bits only: those are no change.
    if (std::fabs(field - value) <= 1e-9 * std::max(1.0, std::fabs(value))) return;
    field = value;
    settings.changed = true;
    needsRun = true;
}

// Integers are compared exactly. As in the other overloads, needsRun is what makes OK compute a
// new layout instead of applying the previewed one.
void CQZ_MivoFxDialog_Nest::Store(std::int32_t& field, std::int32_t value) {
    if (field == value) return;
    field = value;
    settings.changed = true;
    needsRun = true;
}

void CQZ_MivoFxDialog_Nest::Store(bool& field, bool value) {
    if (field == value) return;
    field = value;
    settings.changed = true;
    needsRun = true;
}

// One number from the dialog drives three settings. Store decides from the fit threshold alone
// whether there was a change; the other two just follow it.
void CQZ_MivoFxDialog_Nest::StoreFitThreshold(std::int32_t value) {
    Store(settings.fitThreshold, value);
    settings.populationSize = value;
    settings.mutationRate = value;
}

// Settings are kept in the unscaled unit and multiplied by unitFactor for display, so SetUnits has
// to come first. Rotations and the fit threshold are plain numbers and are not scaled.
void CQZ_MivoFxDialog_Nest::ShowSettings() {
    areaWidthBox.SetDouble(settings.binWidth * unitFactor, 0, 3, true);
    areaHeightBox.SetDouble(settings.binHeight * unitFactor, 0, 3, true);
    spacingBox.SetDouble(settings.spacing * unitFactor, 0, 3, true);
    maxRotationsBox.SetInt(settings.rotations, true);
    fitThresholdBox.SetInt(settings.fitThreshold, true);
}

void CQZ_MivoFxDialog_Nest::UpdateControls() {
    SetUnits(DocumentUnit());
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    if (document != nullptr) {
        // Mat sizes are stored in thousandths: a matWidth of 12000 becomes a bin width of 12.0.
        // With a matHeight of 24000 and a vertical mat the two are swapped, giving a bin 24 wide
        // and 12 high.
        double width = document->matWidth / 1000.0;
        double height = document->matHeight / 1000.0;
        if (document->orientation == MAT_VERTICAL) std::swap(width, height);
        // A mat size of zero keeps the bin size already in the settings.
        if (width > 0.0) Store(settings.binWidth, width);
        if (height > 0.0) Store(settings.binHeight, height);
    }
    previewControl.Zoom(PREVIEW_ZOOM_FIT_PAGE, kZoomStep);
    ShowSettings();
    CheckDlgButton(window, res::IDC_NEST_UNGROUP, settings.ungroup ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_NEST_USE_HOLES,
                   settings.useHoles ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_NEST_USE_CONCAVE,
                   settings.useConcave ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_NEST_NEW_PAGE, settings.newPage ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_NEST_SELECTION_ONLY,
                   settings.selectionOnly ? BST_CHECKED : BST_UNCHECKED);
    // The page's objects are the sources.
    nest.Reset();
    PAGE_DATA* page = workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
    // Reset above empties the operation first, so a repeated UpdateControls does not add the same
    // objects twice. The selection is not looked at here; selectionOnly reaches PrepareParts with
    // the settings.
    if (page != nullptr && page->root != nullptr)
        for (CQZ_MivoObject* object : page->root->children) nest.AddObject(object);
}

// Enter goes to the default button before the base dialog handles the message.
bool CQZ_MivoFxDialog_Nest::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_MivoFxDialog::PreTranslateMessage(message);
}

// Reads the boxes once more at OK, so a value that has not been reported through OnControlNotify
// still counts. Values equal to the stored ones set no flag, so a finished preview stays usable.
bool CQZ_MivoFxDialog_Nest::ApplyControls() {
    double value = 0.0;
    if (ReadNumber(areaWidthBox, value)) {
        // Zero or a negative number ends up as 0 and is not stored, so the previous width stays;
        // OnControlNotify puts in kSmallestArea instead.
        value = std::max(value, 0.0) / unitFactor;
        if (value > 0.0) Store(settings.binWidth, value);
    }
    if (ReadNumber(areaHeightBox, value)) {
        value = std::max(value, 0.0) / unitFactor;
        if (value > 0.0) Store(settings.binHeight, value);
    }
    if (ReadNumber(spacingBox, value)) Store(settings.spacing, std::max(value, 0.0) / unitFactor);
    // The fraction is cut off: 7.9 becomes 7 rotations, and -2 becomes 0.
    if (ReadNumber(maxRotationsBox, value))
        Store(settings.rotations, static_cast<std::int32_t>(std::max(value, 0.0)));
    if (ReadNumber(fitThresholdBox, value))
        StoreFitThreshold(static_cast<std::int32_t>(std::clamp(value, 0.0, 100.0)));
    // The holes and concave settings are not read here, as their boxes are hidden.
    Store(settings.ungroup, Checked(window, res::IDC_NEST_UNGROUP));
    Store(settings.selectionOnly, Checked(window, res::IDC_NEST_SELECTION_ONLY));
    Store(settings.newPage, Checked(window, res::IDC_NEST_NEW_PAGE));
    return true;
}

// Takes over a box's new value, corrects it in the box where it is out of range, and stores it.
// Returns true for the dialog's own boxes even if the text is not a number, in which case the old
// setting stays.
bool CQZ_MivoFxDialog_Nest::OnControlNotify(WPARAM, LPARAM control) {
    double value = 0.0;
    const bool width = Is(areaWidthBox, control), height = Is(areaHeightBox, control);
    if (width || height) {
        CQZ_ControlEditBoxMeasure& box = width ? areaWidthBox : areaHeightBox;
        if (!ReadNumber(box, value)) return true;
        // The correction is made in the unit shown, before the division: the box then reads 0.1,
        // and the setting is 0.1 divided by unitFactor.
        if (!(value > 0.0)) {
            value = kSmallestArea;
            box.SetDouble(value, 0, 3, true);
        }
        Store(width ? settings.binWidth : settings.binHeight, value / unitFactor);
        return true;
    }
    if (Is(spacingBox, control)) {
        if (!ReadNumber(spacingBox, value)) return true;
        // Unlike the area, a spacing of 0 is allowed; only negative values are raised to it.
        if (value < 0.0) {
            value = 0.0;
            spacingBox.SetDouble(value, 0, 3, true);
        }
        Store(settings.spacing, value / unitFactor);
        return true;
    }
    if (Is(maxRotationsBox, control)) {
        if (!ReadNumber(maxRotationsBox, value)) return true;
        if (value < 0.0) {
            value = 0.0;
            maxRotationsBox.SetInt(0, true);
        }
        Store(settings.rotations, static_cast<std::int32_t>(value));
        return true;
    }
    if (Is(fitThresholdBox, control)) {
        if (!ReadNumber(fitThresholdBox, value)) return true;
        const double clamped = std::clamp(value, 0.0, 100.0);
        // The box is rewritten only when the clamp changed something: 140 becomes 100 in the box
        // and in the setting, while 35 is left as typed.
        if (clamped != value) fitThresholdBox.SetInt(static_cast<int>(clamped), true);
        StoreFitThreshold(static_cast<std::int32_t>(clamped));
        return true;
    }
    return false;
}

bool CQZ_MivoFxDialog_Nest::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    // Each check box is stored as soon as it is clicked, which also marks the layout as out of
    // date.
    case res::IDC_NEST_UNGROUP:
        Store(settings.ungroup, Checked(window, res::IDC_NEST_UNGROUP));
        return true;
    case res::IDC_NEST_USE_CONCAVE:
        Store(settings.useConcave, Checked(window, res::IDC_NEST_USE_CONCAVE));
        return true;
    case res::IDC_NEST_USE_HOLES:
        Store(settings.useHoles, Checked(window, res::IDC_NEST_USE_HOLES));
        return true;
    case res::IDC_NEST_SELECTION_ONLY:
        Store(settings.selectionOnly, Checked(window, res::IDC_NEST_SELECTION_ONLY));
        return true;
    case res::IDC_NEST_NEW_PAGE:
        Store(settings.newPage, Checked(window, res::IDC_NEST_NEW_PAGE));
        return true;
    case res::IDC_NEST_ZOOM_IN: previewControl.Zoom(PREVIEW_ZOOM_IN, kZoomStep); return true;
    case res::IDC_NEST_ZOOM_OUT: previewControl.Zoom(PREVIEW_ZOOM_OUT, kZoomStep); return true;
    // The id says page, but this fits the objects, and the area button below fits the page; the
    // design and mat icons set in InitControls agree with that.
    case res::IDC_NEST_ZOOM_PAGE:
        previewControl.Zoom(PREVIEW_ZOOM_FIT_OBJECTS, kZoomStep);
        return true;
    case res::IDC_NEST_ZOOM_AREA:
        previewControl.Zoom(PREVIEW_ZOOM_FIT_PAGE, kZoomStep);
        return true;
    default: break;
    }
    return CQZ_MivoFxDialog::OnCommand(commandId, message);
}

// The position passed by the event is not used.
void CQZ_MivoFxDialog_Nest::OnPreviewScrolled(long) {
    previewScroll.OnScrolled();
}

// The preview control is given bare pointers, so the objects have to live as long as they are
// shown. The sheet is rendered from the new list before the control is redrawn.
void CQZ_MivoFxDialog_Nest::ShowObjects(const std::vector<CQZ_MivoObject*>& shown) {
    previewControl.objects = shown;
    previewControl.RenderSheet(0);
    previewControl.Redraw();
}

// Lets the operation decide whether its prepared parts still suit the settings, so that a repeated
// preview can skip the preparation.
void CQZ_MivoFxDialog_Nest::PrepareIfNeeded() {
    if (nest.NeedsPrepare(settings)) nest.PrepareParts(settings);
}

// Uses the settings as already stored by OnControlNotify and OnCommand; the boxes are not read
// again here. Parts are prepared before the worker starts, and the worker parameters are reset for
// each run.
void CQZ_MivoFxDialog_Nest::Preview() {
    PrepareIfNeeded();
    workerParams.Reset();
    StartNestWork(true);
}

void CQZ_MivoFxDialog_Nest::StartNestWork(bool preview) {
    // OnNestWorkDone reads this to choose between showing the result and applying it to the page.
    previewRun = preview;
    auto hudSettings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    // A marquee shows activity without a percentage.
    hudSettings->marquee = true;
    hudSettings->minimum = 0;
    hudSettings->maximum = 100;
    hudSettings->callingWindow = window;
    hudSettings->ownerWindow = window;
    // The worker reads only the settings and moves only the operation's own
    // parts; the design is touched afterwards, here on the main thread.
    CQZ_NestRunWorker worker(nest, settings);
    // The worker lives on this function's stack, so the parameters may point to it only while the
    // run lasts; the pointer is cleared before the function returns.
    workerParams.dialog = &worker;
    workerParams.hud = new CQZ_ProgressHUD(std::move(hudSettings));
    OnNestWorkStarted();
    RunWorkerThread(&workerParams);
    workerParams.dialog = nullptr;
    // Called after RunWorkerThread returns, so results are shown or applied on the calling thread.
    OnNestWorkDone(&workerParams);
}

void CQZ_MivoFxDialog_Nest::RunNestWork() {
    nest.Run(settings);
}

void CQZ_MivoFxDialog_Nest::ApplyLayout() {
    // The placements go in while the undo action opened by OnOK is still being edited; closing it
    // earlier would leave the moves out of the step.
    nest.ApplyPlacements();
    // OnOK set the change counter to 0, so a value other than 0 means that something changed
    // since. With a count of 0 the action is discarded below and no undo step is added.
    if (nestAction != nullptr && workspace != nullptr && GetChangeCounter() != 0) {
        nestAction->EndEdit(UNDO_EDIT_SNAPSHOT);
        workspace->AddUndoAction(std::move(nestAction));
    }
    // Does nothing if the action was handed to the workspace above, since moving it left the
    // pointer null.
    nestAction.reset();
    SetChangeCounter(0);
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshPropertiesPanel();
    }
}

void CQZ_MivoFxDialog_Nest::OnNestWorkDone(CQZ_DialogWorkerThreadParams*) {
    // Parts that did not fit are reported, but the layout of the others is still shown or applied.
    if (!nest.unplaced.empty()) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_NEST_UNABLE_TO_FIT);
    }
    if (previewRun) {
        // A preview that was stopped shows nothing and leaves needsRun set, so OK computes the
        // layout again instead of using a partial one.
        if (!nest.stopRequested.load()) {
            ShowObjects(nest.previewShapes);
            needsRun = false;
            settings.changed = false;
        }
        // A preview ends here and does not reach ApplyLayout.
        return;
    }
    ApplyLayout();
}

bool CQZ_MivoFxDialog_Nest::OnOK() {
    // Comes first, because a value changed in a box can set needsRun, which the steps below depend
    // on.
    ApplyControls();
    SetChangeCounter(0);
    if (workspace != nullptr) {
        CQZ_String name;
        // The fallback keeps the undo step named when the string resource cannot be loaded.
        if (!name.LoadResource(res::IDS_UNDO_NEST)) name = CQZ_String(u"Nest");
        nestAction = workspace->CreateUndoAction(name, 0);
        // The snapshot is begun before the layout is applied; ApplyLayout ends it.
        if (nestAction != nullptr) nestAction->BeginEdit(UNDO_EDIT_SNAPSHOT);
    }
    // "Selection Only" picks its parts by the selection: before it is cleared.
    if (needsRun) PrepareIfNeeded();
    if (selection != nullptr) selection->Clear();
    workerParams.Reset();
    // Without changes since the last complete preview, its placements are applied directly.
    // Otherwise a new run is made, and OnNestWorkDone calls ApplyLayout at its end.
    if (needsRun) {
        StartNestWork(false);
    } else {
        ApplyLayout();
    }
    return true;
}

// No undo action is rolled back here, because this dialog opens one only in OnOK.
bool CQZ_MivoFxDialog_Nest::OnCancel() {
    return true;
}

void CQZ_MivoFxDialog_Nest::Finish(std::int32_t result) {
    EndModal(result);
}
