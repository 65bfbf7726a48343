// The 3D Extrude dialog.
#include "dialogs/effects/extrude_dialog.h"

#include <cmath>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "shapeops/simplify_outlines.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The tolerance at which the committed body is re-fitted.
constexpr double kCommitRefitTolerance = 0.2;

// One row of spin limits for a document unit, given in that display unit. There is no depth
// minimum because SetUnits uses 0 for each row.
struct SPIN_BOUNDS {
    double offsetMin, offsetMax, offsetStep, depthMax, depthStep;
};

// The null test matters: without it, a box not yet attached would match a notification whose
// control is 0.
bool Is(const CQZ_Control& box, LPARAM control) {
    return box.window != nullptr && reinterpret_cast<HWND>(control) == box.window;
}

// False for an unattached box, text that gives no number, or a value that is infinite or not a
// number.
bool ReadNumber(CQZ_ControlEditBox& box, double& value) {
    return box.window != nullptr && box.GetDouble(value) && std::isfinite(value);
}

}  // namespace

// The undo action is opened here, before any change, and stays open while the dialog is up. Commit
// or Finish closes or drops it. It can be null, so each later use tests it.
CQZ_MivoFxExtrudeDialog::CQZ_MivoFxExtrudeDialog(CQZ_MivoWorkspaceUI* owner, PAGE_DATA* edited)
    : colorButton(this), workspace(owner), page(edited) {
    SetChangeCounter(0);
    if (workspace != nullptr) {
        CQZ_String name;
        if (!name.LoadResource(res::IDS_UNDO_3D_EXTRUDE)) name = CQZ_String(u"3D Extrude");
        undoAction = workspace->CreateUndoAction(name, 0);
        if (undoAction != nullptr) undoAction->BeginEdit(UNDO_EDIT_ITEMS);
    }
    // The backmost selected object is found by paint order.
    if (page != nullptr) page->RenumberObjects();
}

// Covers a dialog destroyed without OK or Cancel: the mat must not keep pointing at a body that
// dies with preview_.
CQZ_MivoFxExtrudeDialog::~CQZ_MivoFxExtrudeDialog() { HidePreview(); }

bool CQZ_MivoFxExtrudeDialog::CreateControls() {
    xOffsetBox.AttachToDlgItem(res::IDC_EXTRUDE_X_OFFSET, window, dialogNumber);
    yOffsetBox.AttachToDlgItem(res::IDC_EXTRUDE_Y_OFFSET, window, dialogNumber);
    depthBox.AttachToDlgItem(res::IDC_EXTRUDE_DEPTH, window, dialogNumber);
    factorBox.AttachToDlgItem(res::IDC_EXTRUDE_FACTOR, window, dialogNumber);
    perspectiveCheck.AttachToDlgItem(res::IDC_EXTRUDE_PERSPECTIVE, window, dialogNumber);
    autoPreviewCheck.AttachToDlgItem(res::IDC_EXTRUDE_AUTO_PREVIEW, window, dialogNumber);
    removeForegroundCheck.AttachToDlgItem(res::IDC_EXTRUDE_REMOVE_FOREGROUND, window,
                                          dialogNumber);
    colorButton.AttachToDlgItem(res::IDC_EXTRUDE_COLOR, window, dialogNumber);
    outlineOnlyCheck.AttachToDlgItem(res::IDC_EXTRUDE_OUTLINE_ONLY, window, dialogNumber);
    return true;
}

bool CQZ_MivoFxExtrudeDialog::InitControls() {
    // Only boxes set up here report value changes to this dialog, which is what drives the
    // automatic preview.
    auto setUp = [this](CQZ_ControlEditBox& box, EDIT_FILTER kind, double minimum, double maximum,
                        double step) {
        box.SetFilterMode(static_cast<std::uint32_t>(kind));
        box.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &box);
        AddDialogNotifyHandler(box.valueEvent, this);
        box.CreateSpinArrows(minimum, maximum, step);
        // Enter in a box takes its value and runs OK.
        box.returnFlags |= EDIT_RETURN_NOTIFIES;
    };
    // These limits are starting values. UpdateControls calls SetUnits, which overwrites them for
    // units 0 to 2; the depth minimum, for example, goes from 0.1 to 0.
    setUp(xOffsetBox, EDIT_FILTER::SignedDecimal, -20.0, 20.0, 0.5);
    setUp(yOffsetBox, EDIT_FILTER::SignedDecimal, -20.0, 20.0, 0.5);
    setUp(depthBox, EDIT_FILTER::UnsignedDecimal, 0.1, 20.0, 0.5);
    // The factor box gets a filter but no notify hook, so typing in it does not refresh the
    // preview. Its value is picked up the next time ReadControls runs.
    factorBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    return true;
}

bool CQZ_MivoFxExtrudeDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

// The order counts: boxes are attached to their windows, then configured, then filled. The last
// step may already build a preview from them.
bool CQZ_MivoFxExtrudeDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

// Sets unitFactor, the display units per stored unit, along with limits and labels. Row 1, for
// example, lets offsets run from -1000 to 1000 in steps of 1. The range test also guards the table
// index; for another unit the factor and limits stay as they were.
void CQZ_MivoFxExtrudeDialog::SetUnits(std::int32_t documentUnit) {
    static const SPIN_BOUNDS kBounds[] = {
        {-100.0, 100.0, 0.2, 100.0, 0.2},
        {-1000.0, 1000.0, 1.0, 1000.0, 1.0},
        {-1000.0, 1000.0, 0.5, 1000.0, 0.5},
    };
    if (documentUnit >= 0 && documentUnit <= 2) {
        unitFactor = DocumentUnitFactor(documentUnit).factor;
        const SPIN_BOUNDS& b = kBounds[documentUnit];
        for (CQZ_ControlEditBox* box : {&xOffsetBox, &yOffsetBox}) {
            box->decimalMinimum = b.offsetMin;
            box->decimalMaximum = b.offsetMax;
            box->decimalStep = b.offsetStep;
        }
        depthBox.decimalMinimum = 0.0;
        depthBox.decimalMaximum = b.depthMax;
        depthBox.decimalStep = b.depthStep;
    }
    const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(documentUnit);
    // The factor box is left out because its number is a plain ratio that is never converted.
    for (CQZ_ControlEditBoxMeasure* box : {&xOffsetBox, &yOffsetBox, &depthBox}) {
        box->unitText = CQZ_String(shown.text);
        box->SetUnit(shown.boxUnit, true);
    }
}

void CQZ_MivoFxExtrudeDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    // Must come before the boxes are filled, since the values below are scaled by unitFactor.
    // Without a document, unit 0 is used.
    SetUnits(document != nullptr ? document->displayUnits : 0);
    BOX_2D bounds{0.0, 0.0, 0.0, 0.0};
    SELECTION_SET* selection = page != nullptr ? GetPageSelection(page) : nullptr;
    // The bounds are converted from internal units to inches. With no selection or no bounds, the
    // earlier selectionBox is kept.
    if (selection != nullptr && UnionObjectBounds(selection->objects, bounds)) {
        settings.selectionBox =
            BOX_2D{bounds.x0 / INTERNAL_UNITS_PER_INCH, bounds.y0 / INTERNAL_UNITS_PER_INCH,
                   bounds.x1 / INTERNAL_UNITS_PER_INCH, bounds.y1 / INTERNAL_UNITS_PER_INCH};
    }
    // With a unitFactor of 10, a stored offset of 0.5 shows as 5, and ReadControls divides it back
    // to 0.5.
    xOffsetBox.SetDouble(settings.offsetX * unitFactor, 0, 3, true);
    yOffsetBox.SetDouble(settings.offsetY * unitFactor, 0, 3, true);
    depthBox.SetDouble(settings.depth * unitFactor, 0, 3, true);
    factorBox.SetDouble(settings.factor, 0, 2, true);
    CheckDlgButton(window, res::IDC_EXTRUDE_REMOVE_FOREGROUND,
                   settings.removeForeground ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_EXTRUDE_PERSPECTIVE,
                   settings.usePerspective ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_EXTRUDE_OUTLINE_ONLY,
                   settings.outlineOnly ? BST_CHECKED : BST_UNCHECKED);
    colorButton.SetColor(settings.color, true);
    CheckDlgButton(window, res::IDC_EXTRUDE_AUTO_PREVIEW,
                   autoPreview ? BST_CHECKED : BST_UNCHECKED);
    // Comes last because the preview reads its values back from the controls, so all of them must
    // be filled by now.
    PreviewIfAuto();
}

// All four numbers go into locals first, so one bad box returns false and leaves settings
// untouched. With reformat set, the three lengths are written back in the box's own format.
bool CQZ_MivoFxExtrudeDialog::ReadControls(bool reformat) {
    double x = 0.0, y = 0.0, factor = 0.0, depth = 0.0;
    if (!ReadNumber(xOffsetBox, x) || !ReadNumber(yOffsetBox, y) ||
        !ReadNumber(factorBox, factor) || !ReadNumber(depthBox, depth)) {
        return false;
    }
    if (reformat) {
        xOffsetBox.SetDouble(x, 0, 3, true);
        yOffsetBox.SetDouble(y, 0, 3, true);
        depthBox.SetDouble(depth, 0, 3, true);
    }
    settings.usePerspective = IsDlgButtonChecked(window, res::IDC_EXTRUDE_PERSPECTIVE) == BST_CHECKED;
    settings.outlineOnly = IsDlgButtonChecked(window, res::IDC_EXTRUDE_OUTLINE_ONLY) == BST_CHECKED;
    settings.color = colorButton.color;
    settings.offsetX = x / unitFactor;
    settings.offsetY = y / unitFactor;
    settings.depth = depth / unitFactor;
    settings.factor = factor;
    return true;
}

// The caller owns the returned object; both callers put it straight into a unique_ptr. Null means
// there was no page, no selection or no body to build.
CQZ_MivoObject* CQZ_MivoFxExtrudeDialog::MakeBody() {
    SELECTION_SET* selection = page != nullptr ? GetPageSelection(page) : nullptr;
    if (selection == nullptr) return nullptr;
    CQZ_MivoFxExtrudeMaker maker;
    return maker.MakeExtrusion(selection->objects, settings);
}

// Does nothing when no preview is up, so OK, Cancel, the close box and the destructor can all call
// it, even one after another.
void CQZ_MivoFxExtrudeDialog::HidePreview() {
    if (preview_ == nullptr) return;
    // The mat lets go of the shown body before it is deleted.
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
    preview_.reset();
}

// When a box cannot be read or no body results, the previous preview stays on the mat.
void CQZ_MivoFxExtrudeDialog::Preview() {
    if (!ReadControls(true)) return;
    std::unique_ptr<CQZ_MivoObject> body(MakeBody());
    if (body == nullptr) return;
    if (workspace != nullptr) {
        workspace->ShowPreviewObjects({body.get()});
        workspace->RedrawMat(MAT_REDRAW_NO_OVERLAY);
    }
    // This assignment deletes the old body, so it must follow ShowPreviewObjects, which has
    // already switched the mat to the new one.
    preview_ = std::move(body);
}

void CQZ_MivoFxExtrudeDialog::PreviewIfAuto() {
    if (autoPreview) Preview();
}

// Builds a fresh body instead of reusing the preview, then closes the dialog. If no body can be
// made, the dialog still ends with IDOK and nothing is inserted.
bool CQZ_MivoFxExtrudeDialog::Commit() {
    HidePreview();
    // On failure the dialog stays open with its undo action still pending, so the user can correct
    // the value and press OK again.
    if (!ReadControls(false)) return false;
    // ReadControls does not read this check box, so a change to it reaches settings only here.
    settings.removeForeground =
        IsDlgButtonChecked(window, res::IDC_EXTRUDE_REMOVE_FOREGROUND) == BST_CHECKED;
    if (CQZ_MivoObject* made = MakeBody()) {
        std::unique_ptr<CQZ_MivoObject> body(made);
        // Only the committed body is re-fitted; previews show the maker's outlines as they come.
        RefitObjectOutlines({body.get()}, kCommitRefitTolerance);
        CQZ_String name;
        if (!name.LoadResource(res::IDS_UNDO_3D_EXTRUDE)) name = CQZ_String(u"3D Extrude");
        body->name = name;
        // The page is not null here, because MakeBody returns null without one.
        SELECTION_SET* selection = GetPageSelection(page);
        CQZ_MivoObject* reference =
            selection != nullptr ? selection->GetBackmostObject() : nullptr;
        if (reference == nullptr) reference = page->root.get();
        // The body is still owned here if the insertion fails, and is then deleted on return. Only
        // after success does release() give it up to the page.
        if (!page->InsertBelowObject(body.get(), reference)) return false;
        CQZ_MivoObject* placed = body.release();
        // The new object shifts the paint order, so the numbers are renewed before the addition is
        // recorded.
        page->RenumberObjects();
        if (undoAction != nullptr) undoAction->RecordAddLayer(placed);
    }
    if (undoAction != nullptr && workspace != nullptr) {
        undoAction->CommitItems();
        undoAction->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(undoAction));
    }
    // Already empty if the action was handed over above; otherwise this drops it.
    undoAction.reset();
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshPropertiesPanel();
    }
    EndModal(IDOK);
    return true;
}

// For any result but IDOK, the undo action is destroyed without being committed, so cancelling
// adds no undo step.
void CQZ_MivoFxExtrudeDialog::Finish(std::int32_t result) {
    if (result == IDOK && undoAction != nullptr && workspace != nullptr) {
        undoAction->CommitItems();
        undoAction->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(undoAction));
    }
    undoAction.reset();
    if (workspace != nullptr) {
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshPropertiesPanel();
    }
    EndModal(result);
}

bool CQZ_MivoFxExtrudeDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low 16 bits hold the control's id; the high bits carry the notification code, which is
    // ignored here.
    switch (commandId & 0xFFFF) {
    // The command counts as handled even when Commit fails and leaves the dialog open.
    case IDOK: Commit(); return true;
    case IDCANCEL:
        // The preview goes first, so the redraw in Finish shows the mat without it.
        HidePreview();
        Finish(IDCANCEL);
        return true;
    case res::IDC_EXTRUDE_PERSPECTIVE:
    case res::IDC_EXTRUDE_OUTLINE_ONLY:
    case res::IDC_EXTRUDE_COLOR: PreviewIfAuto(); return true;
    case res::IDC_EXTRUDE_UPDATE_PREVIEW: Preview(); return true;
    case res::IDC_EXTRUDE_AUTO_PREVIEW:
        // Ticking the box draws nothing by itself; the preview follows with the next change or
        // "Update Preview".
        autoPreview = IsDlgButtonChecked(window, res::IDC_EXTRUDE_AUTO_PREVIEW) == BST_CHECKED;
        return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

// Answers only for the three length boxes hooked in InitControls; false leaves other controls
// unhandled.
bool CQZ_MivoFxExtrudeDialog::OnControlNotify(WPARAM, LPARAM control) {
    if (!Is(xOffsetBox, control) && !Is(yOffsetBox, control) && !Is(depthBox, control)) {
        return false;
    }
    PreviewIfAuto();
    return true;
}

bool CQZ_MivoFxExtrudeDialog::OnClose() {
    // The close box is Cancel.
    HidePreview();
    Finish(IDCANCEL);
    return true;
}
