// The Object On Path dialog: settings, preview on the mat and the edit.
#include "dialogs/fill/object_on_path_dialog.h"

#include <cmath>
#include <vector>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/controls/measure_units.h"
#include "ui/controls/number_text.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Lays copies of the selected objects along a path and shows the outcome as a separate group, so
// the page itself stays unchanged until OK. GatherSettings reads the controls, BuildResult runs
// the operation on the selection, and previewResult owns the group while the mat only borrows it.
// Apply moves that group to the page and records the edits in undoAction. Finish then hands the
// action to the workspace, or undoes it on Cancel. The selection must be in paint order before a
// group is built, which UpdateControls sees to when the dialog starts.
bool Checked(HWND dialog, std::uint32_t id) {
    return IsDlgButtonChecked(dialog, static_cast<int>(id)) == BST_CHECKED;
}

void Check(HWND dialog, std::uint32_t id, bool on) {
    CheckDlgButton(dialog, static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

// The factor turns a stored length, in inches, into the displayed one: 2 inches give 2 * 25.4 =
// 50.8 millimetres. Limits and step are already in the displayed unit and need no factor. An
// unknown document unit is treated as inches.
OBJECT_ON_PATH_UNIT ObjectOnPathUnit(std::int32_t documentUnit) {
    switch (documentUnit) {
    case 1: return {25.4, static_cast<int>(MEASURE_UNIT::Millimetre), -20.0, 200.0, 1.0};
    case 2: return {2.54, static_cast<int>(MEASURE_UNIT::Centimetre), -20.0, 20.0, 0.1};
    default: return {1.0, static_cast<int>(MEASURE_UNIT::Inch), -99.0, 99.0, 0.05};
    }
}

CQZ_MivoObjectOnPathDialog::CQZ_MivoObjectOnPathDialog(CQZ_MivoWorkspaceUI* owner,
                                                       SELECTION_SET* set)
    : selection(set), workspace(owner) {
    settings.followOrientation = true;
    if (workspace != nullptr) workspace->EndToolOperation();
    SetChangeCounter(0);
    if (workspace != nullptr) {
        CQZ_String name;
        if (!name.LoadResource(res::IDS_UNDO_FX)) name = CQZ_String(u"FX");
        undoAction = workspace->CreateUndoAction(name, 0);
        if (undoAction != nullptr) {
            // Opened here and kept open while the dialog runs; the deletions and the addition in
            // Apply are written into this same action.
            undoAction->BeginEdit(UNDO_EDIT_ITEMS);
            undoAction->CommitItemsToTempFile();
        }
    }
}

CQZ_MivoObjectOnPathDialog::~CQZ_MivoObjectOnPathDialog() {
    // The mat must drop its pointer to the group before the member previewResult is destroyed.
    HidePreview();
}

// InitControls has to fill the lists before UpdateControls can select rows in them.
bool CQZ_MivoObjectOnPathDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoObjectOnPathDialog::CreateControls() {
    startBox.AttachToDlgItem(res::IDC_OBJECT_ON_PATH_START, window, dialogNumber);
    repeatList.AttachToDlgItem(res::IDC_OBJECT_ON_PATH_REPEAT, window, dialogNumber);
    countBox.AttachToDlgItem(res::IDC_OBJECT_ON_PATH_COUNT, window, dialogNumber);
    spacingBox.AttachToDlgItem(res::IDC_OBJECT_ON_PATH_SPACING, window, dialogNumber);
    spacingKindList.AttachToDlgItem(res::IDC_OBJECT_ON_PATH_SPACING_KIND, window, dialogNumber);
    alignmentList.AttachToDlgItem(res::IDC_OBJECT_ON_PATH_ALIGNMENT, window, dialogNumber);
    offsetBox.AttachToDlgItem(res::IDC_OBJECT_ON_PATH_OFFSET, window, dialogNumber);
    cropList.AttachToDlgItem(res::IDC_OBJECT_ON_PATH_CROP, window, dialogNumber);
    return true;
}

bool CQZ_MivoObjectOnPathDialog::InitControls() {
    // Row numbers are the stored values: GatherSettings copies the selected row straight into
    // repeatMode, alignment and cropMode. Moving or inserting a row changes what a setting means,
    // for example crop row 1 is outside and row 2 inside.
    repeatList.AddStringById(res::IDS_OBJECT_ON_PATH_COUNT);
    repeatList.AddStringById(res::IDS_OBJECT_ON_PATH_FILL_LENGTH);
    spacingKindList.AddString(u"Length");
    // The list has a single row, so there is nothing to choose; it is hidden and its selection is
    // not read.
    spacingKindList.Show(false);
    alignmentList.AddStringById(res::IDS_OBJECT_ON_PATH_TOP);
    alignmentList.AddStringById(res::IDS_OBJECT_ON_PATH_MIDDLE);
    alignmentList.AddStringById(res::IDS_OBJECT_ON_PATH_BOTTOM);
    cropList.AddStringById(res::IDS_TRACE_EDIT_NONE);
    cropList.AddStringById(res::IDS_OBJECT_ON_PATH_OUTSIDE);
    cropList.AddStringById(res::IDS_OBJECT_ON_PATH_INSIDE);
    for (CQZ_ControlDropList* list : {&repeatList, &alignmentList, &cropList}) GiveListRoom(*list);

    countBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedInteger));
    countBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &countBox);
    AddDialogNotifyHandler(countBox.valueEvent, this);
    countBox.CreateSpinArrows(0.0, 100.0, 1.0);

    startBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    // The unit is looked up here as well because this runs before UpdateControls, where SetUnits
    // first stores the factor.
    const OBJECT_ON_PATH_UNIT unit = ObjectOnPathUnit(document != nullptr ? document->displayUnits : 0);
    for (CQZ_ControlEditBoxMeasure* box : {&startBox, &spacingBox, &offsetBox}) {
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        AddDialogNotifyHandler(box->valueEvent, this);
        box->CreateSpinArrows(unit.minimum, unit.maximum, unit.step);
    }
    return true;
}

// Changes only the factor and the unit of the boxes. The numbers in them have to be written
// afterwards, as UpdateControls does, or they would be read back with the wrong factor.
void CQZ_MivoObjectOnPathDialog::SetUnits(std::int32_t documentUnit) {
    const OBJECT_ON_PATH_UNIT unit = ObjectOnPathUnit(documentUnit);
    unitFactor = unit.factor;
    for (CQZ_ControlEditBoxMeasure* box : {&startBox, &spacingBox, &offsetBox})
        box->SetUnit(unit.boxUnit, true);
}

void CQZ_MivoObjectOnPathDialog::ShowCountBox() {
    // A count has no meaning when copies fill the whole path. The row must be selected before this
    // call, which is why UpdateControls makes it last.
    countBox.Show(repeatList.GetCurSel() != OBJECT_ON_PATH_FILL_PATH);
}

void CQZ_MivoObjectOnPathDialog::UpdateControls() {
    // From here on the path is the first object of the list.
    if (selection != nullptr) selection->SortByPaintOrder();
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    SetUnits(document != nullptr ? document->displayUnits : 0);
    // Lengths are shown multiplied by the factor, and GatherSettings divides by the same one, so a
    // change of display unit does not change the stored length.
    startBox.SetDouble(settings.startOffset * unitFactor, 0, 3, true);
    spacingBox.SetDouble(settings.spacing * unitFactor, 0, 3, true);
    offsetBox.SetDouble(settings.offset * unitFactor, 0, 3, true);
    repeatList.SetCurSel(static_cast<int>(settings.repeatMode));
    alignmentList.SetCurSel(settings.alignment);
    cropList.SetCurSel(settings.cropMode);
    countBox.SetInt(settings.repeatCount, true);
    Check(window, res::IDC_OBJECT_ON_PATH_FOLLOW, settings.followOrientation);
    Check(window, res::IDC_OBJECT_ON_PATH_STRETCH, settings.stretchToLength);
    Check(window, res::IDC_OBJECT_ON_PATH_WARP, settings.warpToPath);
    Check(window, res::IDC_OBJECT_ON_PATH_REVERSE, settings.reversePath);
    Check(window, res::IDC_OBJECT_ON_PATH_WELD, settings.weld);
    Check(window, res::IDC_OBJECT_ON_PATH_REMOVE_PATH, removePath);
    Check(window, res::IDC_OBJECT_ON_PATH_REMOVE_OBJECTS, removeOriginals);
    Check(window, res::IDC_OBJECT_ON_PATH_AUTO_PREVIEW, autoPreview);
    ShowCountBox();
}

bool CQZ_MivoObjectOnPathDialog::GatherSettings() {
    const int repeat = repeatList.GetCurSel();
    // A negative row means no selection, and the earlier setting stays in force. The test also
    // keeps -1 from turning into a huge unsigned mode.
    if (repeat >= 0) settings.repeatMode = static_cast<std::uint32_t>(repeat);
    const int alignment = alignmentList.GetCurSel();
    if (alignment >= 0) settings.alignment = alignment;
    const int crop = cropList.GetCurSel();
    if (crop >= 0) settings.cropMode = crop;
    if (countBox.window != nullptr) {
        std::u16string text;
        countBox.GetTextString(text);
        const NUMBER_READ read = ReadInteger(text);
        // Accepts 0 to 1000000, well beyond the 100 the spin arrows reach. Other numbers, and NaN,
        // which fails both comparisons, leave the former count.
        if (read.found && read.value >= 0.0 && read.value <= 1.0e6)
            settings.repeatCount = static_cast<std::int32_t>(read.value);
    }
    const auto readLength = [this](CQZ_ControlEditBoxMeasure& box, double& out) {
        double typed = 0.0;
        // Only a finite number replaces the setting. In millimetres a typed 50.8 is stored as 50.8
        // / 25.4 = 2, while an empty box keeps the old length.
        if (box.window != nullptr && box.GetDouble(typed) && std::isfinite(typed))
            out = typed / unitFactor;
    };
    readLength(startBox, settings.startOffset);
    readLength(spacingBox, settings.spacing);
    readLength(offsetBox, settings.offset);
    settings.followOrientation = Checked(window, res::IDC_OBJECT_ON_PATH_FOLLOW);
    settings.stretchToLength = Checked(window, res::IDC_OBJECT_ON_PATH_STRETCH);
    settings.warpToPath = Checked(window, res::IDC_OBJECT_ON_PATH_WARP);
    settings.reversePath = Checked(window, res::IDC_OBJECT_ON_PATH_REVERSE);
    settings.weld = Checked(window, res::IDC_OBJECT_ON_PATH_WELD);
    // These two choices are not part of settings, because they don't affect how the group is
    // built; only Apply uses them.
    removePath = Checked(window, res::IDC_OBJECT_ON_PATH_REMOVE_PATH);
    removeOriginals = Checked(window, res::IDC_OBJECT_ON_PATH_REMOVE_OBJECTS);
    return true;
}

std::unique_ptr<CQZ_MivoObject> CQZ_MivoObjectOnPathDialog::BuildResult() {
    if (selection == nullptr) return nullptr;
    CQZ_MivoObjectUtilsObjectOnPath operation;
    // The order of adding matters, since the first object is taken as the path. A list that is not
    // in paint order would make another object the path.
    for (CQZ_MivoObject* object : selection->objects) operation.AddObject(object, LEAVES_ALL);
    return std::unique_ptr<CQZ_MivoObject>(operation.Run(settings));
}

void CQZ_MivoObjectOnPathDialog::HidePreview() {
    // The mat lets go of the group before it is deleted.
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
    // Deletes a group that was not added. After a successful Apply the pointer is already null,
    // and this does nothing.
    previewResult.reset();
}

void CQZ_MivoObjectOnPathDialog::Preview() {
    GatherSettings();
    // The old group leaves the mat and is deleted before the new one is built, so a failed build
    // leaves no outdated group on show.
    HidePreview();
    previewResult = BuildResult();
    if (previewResult == nullptr || workspace == nullptr) return;
    std::vector<CQZ_MivoObject*> shown;
    // The path goes in first, beside the group, so the user still sees what the copies follow; the
    // other selected objects are not handed over.
    if (selection != nullptr && !selection->objects.empty()) shown.push_back(selection->objects.front());
    shown.push_back(previewResult.get());
    workspace->ShowPreviewObjects(shown);
    workspace->RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoObjectOnPathDialog::PreviewIfAuto() {
    if (autoPreview) Preview();
}

// Returning false keeps the dialog open, as OnCommand calls Finish only on success. The checks for
// a group and a page come before the selection is cleared or an object deleted.
bool CQZ_MivoObjectOnPathDialog::Apply() {
    GatherSettings();
    // A group already shown is added as it is, also when settings changed
    // after it was built.
    const std::vector<CQZ_MivoObject*> chosen =
        selection != nullptr ? selection->objects : std::vector<CQZ_MivoObject*>{};
    if (previewResult == nullptr) previewResult = BuildResult();
    if (previewResult == nullptr) return false;
    PAGE_DATA* page = workspace != nullptr ? workspace->CurrentEditPage() : nullptr;
    if (page == nullptr) return false;
    // The chosen objects were copied into their own vector above, because the deletions below
    // still need them, in the same order, once the selection is cleared.
    if (selection != nullptr) selection->Clear();
    if (workspace != nullptr) workspace->ShowPreviewObjects({});
    // With one object selected there is nothing but the path: nothing goes.
    if (chosen.size() > 1) {
        // Index 0 is the path and the rest are the placed objects: of three chosen, this line can
        // remove the first and the loop the second and third. Passing undoAction makes the
        // deletions part of the same step as the addition.
        if (removePath) page->DeleteObject(chosen.front(), nullptr, undoAction.get());
        if (removeOriginals) {
            for (std::size_t i = 1; i < chosen.size(); ++i)
                page->DeleteObject(chosen[i], nullptr, undoAction.get());
        }
    }
    // previewResult keeps ownership until the page has accepted the group. Releasing it earlier
    // would leak the group when AddObject returns false.
    if (!page->AddObject(previewResult.get(), ADD_OBJECT_NONE, undoAction.get())) return false;
    previewResult.release();  // the page holds it now
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

void CQZ_MivoObjectOnPathDialog::Finish(std::int32_t result) {
    // Needed on both ways out: Cancel deletes the group here, while after OK the page owns it and
    // only the mat's preview list is emptied.
    HidePreview();
    if (result == IDOK) {
        if (undoAction != nullptr) {
            undoAction->CommitItems();
            undoAction->EndEdit(UNDO_EDIT_ITEMS);
            // The move leaves undoAction null, so the reset below does not touch an action the
            // workspace has received.
            if (workspace != nullptr) workspace->AddUndoAction(std::move(undoAction));
        }
    } else {
        if (undoAction != nullptr) undoAction->Undo();
        if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    }
    undoAction.reset();
    if (workspace != nullptr && workspace->panels) workspace->panels->RefreshLayersSection(false);
    EndModal(result);
}

bool CQZ_MivoObjectOnPathDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const std::uint32_t id = commandId & 0xFFFF;
    // A drop list also sends commands when it opens, closes or gains focus. The notification code
    // in the high word tells a real change of row from those.
    const bool selectionChange = HIWORD(message.wParam) == CBN_SELCHANGE;
    switch (id) {
    case IDOK:
        if (Apply()) Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_OBJECT_ON_PATH_PREVIEW: Preview(); return true;
    case res::IDC_OBJECT_ON_PATH_AUTO_PREVIEW:
        autoPreview = Checked(window, res::IDC_OBJECT_ON_PATH_AUTO_PREVIEW);
        // Builds a group at once when the box is switched on; switching it off leaves the group
        // shown, and OK would add that one.
        if (autoPreview) Preview();
        return true;
    case res::IDC_OBJECT_ON_PATH_REPEAT:
        if (selectionChange) {
            // The count box follows the new mode even when auto preview is off.
            ShowCountBox();
            PreviewIfAuto();
        }
        return true;
    case res::IDC_OBJECT_ON_PATH_ALIGNMENT:
    case res::IDC_OBJECT_ON_PATH_CROP:
        if (selectionChange) PreviewIfAuto();
        return true;
    case res::IDC_OBJECT_ON_PATH_FOLLOW:
    case res::IDC_OBJECT_ON_PATH_STRETCH:
    case res::IDC_OBJECT_ON_PATH_REVERSE:
    case res::IDC_OBJECT_ON_PATH_WARP:
    // The check boxes that shape the group end here. The two for removing the path and the objects
    // have no case, since they leave the group as it is.
    case res::IDC_OBJECT_ON_PATH_WELD: PreviewIfAuto(); return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoObjectOnPathDialog::OnControlNotify(WPARAM, LPARAM control) {
    const auto box = reinterpret_cast<HWND>(control);
    // A box that was not attached has a null window, which a null handle would match.
    if (box == nullptr) return false;
    if (box == countBox.window || box == startBox.window || box == spacingBox.window ||
        box == offsetBox.window) {
        // No value is taken from the notification; Preview reads the controls again through
        // GatherSettings.
        PreviewIfAuto();
        return true;
    }
    return false;
}

bool CQZ_MivoObjectOnPathDialog::OnClose() {
    // Closing the window counts as Cancel, so the group is deleted and the action undone.
    Finish(IDCANCEL);
    return true;
}
