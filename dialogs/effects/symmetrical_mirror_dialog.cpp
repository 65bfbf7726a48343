// The Symmetrical Mirror dialog.
#include "dialogs/effects/symmetrical_mirror_dialog.h"

#include <algorithm>
#include <cmath>

#include "appcontrols/preview/preview_zoom.h"
#include "dialogs/transform/object_transform_dialog.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/project_document.h"
#include "model/group/group_folder.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "shapeops/symmetrical_mirror.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Runs the modal dialog that mirrors one half of the selected objects onto the other across a
// movable axis. OnInitDialog attaches, sets up and fills the controls; typed centres then pass
// through unitFactor into inputPreview, which holds the axis for both mirror runs. PreviewResult
// mirrors clones kept in workingCopies, ApplyMirror the page's own objects, and both end in
// RunMirror. The previews point to the object lists, so they are detached before a list or its
// objects go. The undo step opens in the constructor, and Finish hands it to the workspace or
// drops it.
struct CENTER_SPIN {
    double maximum, step;
};

// By document unit: inches (and anything else), millimetres, centimetres.
CENTER_SPIN CenterSpinFor(std::int32_t unit) {
    // Limit and step apply to the number as shown: unit 2 gets arrows from 0 to 1000 that move by
    // 0.1, and a unit not listed falls through to 0 to 100 by 0.01.
    if (unit == 1) return {1000.0, 1.0};
    if (unit == 2) return {1000.0, 0.1};
    return {100.0, 0.01};
}

}  // namespace

// The selection's pointers are copied, so selectedObjects keeps its entries when ApplyMirror
// clears the selection. Without a workspace the undo step stays null, and Finish checks for that.
CQZ_MivoSymmetricalMirrorDialog::CQZ_MivoSymmetricalMirrorDialog(CQZ_MivoWorkspaceUI* owner,
                                                                 SELECTION_SET* edited)
    : workspace(owner), selection(edited) {
    if (selection != nullptr) selectedObjects = selection->objects;
    SetChangeCounter(0);
    if (workspace == nullptr) return;
    CQZ_String name;
    if (!name.LoadResource(res::IDS_UNDO_FX)) name = CQZ_String(u"FX");
    undoAction = workspace->CreateUndoAction(name, 0);
    // The snapshot has to open before the first edit; Finish closes it with the same flag.
    if (undoAction != nullptr) undoAction->BeginEdit(UNDO_EDIT_SNAPSHOT);
}

// Finish has already cleared the previews when the dialog ended through it; doing it again does no
// harm and covers a dialog destroyed without Finish.
CQZ_MivoSymmetricalMirrorDialog::~CQZ_MivoSymmetricalMirrorDialog() {
    ClearPreviews();
    FreeWorkingCopies();
}

bool CQZ_MivoSymmetricalMirrorDialog::CreateControls() {
    mirrorList.AttachToDlgItem(res::IDC_MIRROR_TYPE, window, dialogNumber);
    centerLineCheck.AttachToDlgItem(res::IDC_MIRROR_CENTER_LINE, window, dialogNumber);
    centerXBox.AttachToDlgItem(res::IDC_MIRROR_CENTER_X, window, dialogNumber);
    centerYBox.AttachToDlgItem(res::IDC_MIRROR_CENTER_Y, window, dialogNumber);
    inputZoomIn.AttachToDlgItem(res::IDC_MIRROR_INPUT_ZOOM_IN, window, dialogNumber);
    inputZoomOut.AttachToDlgItem(res::IDC_MIRROR_INPUT_ZOOM_OUT, window, dialogNumber);
    inputFit.AttachToDlgItem(res::IDC_MIRROR_INPUT_ZOOM_FIT, window, dialogNumber);
    outputZoomIn.AttachToDlgItem(res::IDC_MIRROR_OUTPUT_ZOOM_IN, window, dialogNumber);
    outputZoomOut.AttachToDlgItem(res::IDC_MIRROR_OUTPUT_ZOOM_OUT, window, dialogNumber);
    outputFit.AttachToDlgItem(res::IDC_MIRROR_OUTPUT_ZOOM_FIT, window, dialogNumber);
    inputVertical.AttachToDlgItem(res::IDC_MIRROR_INPUT_VSCROLL, window, dialogNumber);
    inputHorizontal.AttachToDlgItem(res::IDC_MIRROR_INPUT_HSCROLL, window, dialogNumber);
    outputVertical.AttachToDlgItem(res::IDC_MIRROR_OUTPUT_VSCROLL, window, dialogNumber);
    outputHorizontal.AttachToDlgItem(res::IDC_MIRROR_OUTPUT_HSCROLL, window, dialogNumber);
    // Each scroll view gets its two bars before it becomes the host of a preview, so a preview is
    // not given a host that still lacks them.
    inputScroll.verticalBar = &inputVertical;
    inputScroll.horizontalBar = &inputHorizontal;
    outputScroll.verticalBar = &outputVertical;
    outputScroll.horizontalBar = &outputHorizontal;
    inputPreview.AttachToDlgItem(res::IDC_MIRROR_INPUT_PREVIEW, window, dialogNumber);
    outputPreview.AttachToDlgItem(res::IDC_MIRROR_OUTPUT_PREVIEW, window, dialogNumber);
    inputPreview.SetHost(&inputScroll);
    outputPreview.SetHost(&outputScroll);
    for (CQZ_ControlScrollBar* bar : {&inputVertical, &inputHorizontal})
        bar->positionEvent.AddHandler(this, &CQZ_MivoSymmetricalMirrorDialog::OnInputScrolled);
    for (CQZ_ControlScrollBar* bar : {&outputVertical, &outputHorizontal})
        bar->positionEvent.AddHandler(this, &CQZ_MivoSymmetricalMirrorDialog::OnOutputScrolled);
    return true;
}

bool CQZ_MivoSymmetricalMirrorDialog::InitControls() {
    inputZoomIn.SetIconById(res::IDI_TRACE_ZOOM_IN);
    inputZoomOut.SetIconById(res::IDI_TRACE_ZOOM_OUT);
    inputFit.SetIconById(res::IDI_TRACE_ZOOM_FIT);
    outputZoomIn.SetIconById(res::IDI_TRACE_ZOOM_IN);
    outputZoomOut.SetIconById(res::IDI_TRACE_ZOOM_OUT);
    outputFit.SetIconById(res::IDI_TRACE_ZOOM_FIT);
    // The rows must stay in this order, because MirrorType passes the row index on as the mirror
    // mode.
    for (std::uint32_t text : {res::IDS_MIRROR_LEFT_TO_RIGHT, res::IDS_MIRROR_RIGHT_TO_LEFT,
                               res::IDS_MIRROR_TOP_TO_BOTTOM, res::IDS_MIRROR_BOTTOM_TO_TOP})
        mirrorList.AddStringById(text);
    GiveListRoom(mirrorList);
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    // No document counts as unit 0 here and in UpdateControls, so the arrow steps and the unit
    // factor are picked for the same unit.
    const CENTER_SPIN spin = CenterSpinFor(document != nullptr ? document->displayUnits : 0);
    for (CQZ_ControlEditBoxMeasure* box : {&centerXBox, &centerYBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        AddDialogNotifyHandler(box->valueEvent, this);
        box->CreateSpinArrows(0.0, spin.maximum, spin.step);
        EnterRunsDefaultButton(*box);
    }
    // Taken while the controls still stand in their template places. OnSize measures growth from
    // this size, so a resize must not overwrite it.
    GetClientRect(window, &openingClient);
    AddLayout(res::IDC_MIRROR_SETTINGS_GROUP, false, false, true, false);
    // The two halves share the added width: the input side stays put and takes half, the output
    // side moves by half and takes the other half. With 100 more, the input grows by 50 while the
    // output shifts by 50 and grows by 50.
    AddHalfLayout(res::IDC_MIRROR_INPUT_GROUP, 0.0, 0.5);
    AddHalfLayout(res::IDC_MIRROR_INPUT_PREVIEW, 0.0, 0.5);
    AddHalfLayout(res::IDC_MIRROR_OUTPUT_GROUP, 0.5, 0.5);
    AddHalfLayout(res::IDC_MIRROR_OUTPUT_PREVIEW, 0.5, 0.5);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (std::uint32_t item :
         {static_cast<std::uint32_t>(res::IDC_MIRROR_UPDATE_PREVIEW),
          static_cast<std::uint32_t>(IDOK), static_cast<std::uint32_t>(IDCANCEL)})
        AddLayout(item, true, true, false, false);
    return true;
}

void CQZ_MivoSymmetricalMirrorDialog::AddLayout(std::uint32_t item, bool right, bool bottom,
                                                bool wide, bool high) {
    CreateControlPlaceholder(layout, GetDlgItem(window, static_cast<int>(item)), bottom, wide,
                             high);
    // The right edge is not among the arguments of the call above, so the flag is set on the entry
    // just added, which has to be the last one.
    layout.entries.back()->followsRight = right;
}

void CQZ_MivoSymmetricalMirrorDialog::AddHalfLayout(std::uint32_t item, double move, double grow) {
    auto placeholder = std::make_unique<CQZ_ControlPlaceholder>();
    placeholder->window = GetDlgItem(window, static_cast<int>(item));
    // One factor serves both the shift and the growth, so a move and a grow that are both above 0
    // must be equal, as the 0.5 and 0.5 of the output side are. The max only matters when one of
    // them is 0.
    LAYOUT_ENTRY* entry = AddControlLayoutEntryEx(layout, placeholder.get(), move > 0.0, grow > 0.0,
                                                  true, std::max(move, grow), 1.0);
    // The entry becomes the owner before release() gives the placeholder up. Until then the
    // unique_ptr would free it if the call above threw.
    entry->ownsControl = true;
    placeholder.release();
}

bool CQZ_MivoSymmetricalMirrorDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // The Enter check comes first; a key it handles does not reach the base class.
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoSymmetricalMirrorDialog::OnInitDialog() {
    // The order is fixed: InitControls works on controls that CreateControls attached, and
    // UpdateControls selects a row of the list that InitControls filled.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

void CQZ_MivoSymmetricalMirrorDialog::SetUnits(std::int32_t unit) {
    const DOCUMENT_UNIT_FACTOR shown = DocumentUnitFactor(unit);
    // AxisUnitFactor hands this factor out as well, so it has to be current before a centre is
    // shown or read. UpdateControls writes both boxes right after this call.
    unitFactor = shown.factor;
    for (CQZ_ControlEditBoxMeasure* box : {&centerXBox, &centerYBox}) {
        box->unitText = CQZ_String(shown.text);
        box->SetUnit(shown.boxUnit, false);
    }
}

void CQZ_MivoSymmetricalMirrorDialog::UpdateControls() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    // The units come first because the centres are shown as axis times unitFactor: with a factor
    // of 2.54 an axis at 2 shows as 5.08. The axis itself is read only once the preview has its
    // objects.
    SetUnits(document != nullptr ? document->displayUnits : 0);
    mirrorList.SetCurSel(0);
    inputPreview.SetObjects(&selectedObjects, 0);
    centerXBox.SetDouble(inputPreview.axisX * unitFactor, 0, 3, true);
    centerYBox.SetDouble(inputPreview.axisY * unitFactor, 0, 3, true);
}

CQZ_ControlEditBox* CQZ_MivoSymmetricalMirrorDialog::CenterBox(bool verticalAxis) {
    // A vertical axis is placed by its x position, hence the Center X box.
    return verticalAxis ? &centerXBox : &centerYBox;
}

bool CQZ_MivoSymmetricalMirrorDialog::ApplyControls() {
    // Dividing undoes the factor used for display: with 2.54, a typed 5.08 puts the axis at 2. A
    // box whose number can't be read leaves its axis in place and does not hold up OK or the
    // preview.
    double value = 0.0;
    if (centerXBox.window != nullptr && centerXBox.GetDouble(value) && std::isfinite(value))
        inputPreview.SetAxisX(value / unitFactor);
    if (centerYBox.window != nullptr && centerYBox.GetDouble(value) && std::isfinite(value))
        inputPreview.SetAxisY(value / unitFactor);
    return true;
}

bool CQZ_MivoSymmetricalMirrorDialog::OnControlNotify(WPARAM, LPARAM control) {
    // The boxes are told apart by window handle. False means that the sender is another control or
    // that its number was refused; the axis then stays where it is.
    const auto sender = reinterpret_cast<HWND>(control);
    double value = 0.0;
    if (sender == centerXBox.window && centerXBox.GetDouble(value) && std::isfinite(value)) {
        inputPreview.SetAxisX(value / unitFactor);
        return true;
    }
    if (sender == centerYBox.window && centerYBox.GetDouble(value) && std::isfinite(value)) {
        inputPreview.SetAxisY(value / unitFactor);
        return true;
    }
    return false;
}

int CQZ_MivoSymmetricalMirrorDialog::MirrorType() {
    const int index = mirrorList.window != nullptr ? mirrorList.GetCurSel() : 0;
    // A list without a selected row reports a negative index. That, like an index past the last
    // mode, becomes 0, so RunMirror gets a mode in range.
    return index >= MIRROR_LEFT_TO_RIGHT && index <= MIRROR_BOTTOM_TO_TOP ? index : 0;
}

void CQZ_MivoSymmetricalMirrorDialog::OnMirrorTypeChanged() {
    inputPreview.SetMirrorType(MirrorType());
}

void CQZ_MivoSymmetricalMirrorDialog::MakeWorkingCopies() {
    // The old copies go first, so each preview starts from the objects on the page and not from an
    // earlier mirrored result.
    FreeWorkingCopies();
    for (CQZ_MivoObject* object : selectedObjects) {
        std::unique_ptr<CQZ_MivoObject> copy(object->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        // A failed clone is left out, so workingCopies can be shorter than selectedObjects, and an
        // index into one does not fit the other.
        if (copy == nullptr) continue;
        // The folder gives the copy an owner whose child the mirror replaces.
        auto folder = std::make_unique<CQZ_MivoObjectGroupFolder>();
        folder->AddChild(copy.release());
        workingCopies.push_back(std::move(folder));
    }
}

void CQZ_MivoSymmetricalMirrorDialog::FreeWorkingCopies() {
    // copyList only borrows the folders that workingCopies owns. Emptying it first means it never
    // holds pointers to freed folders.
    copyList.clear();
    workingCopies.clear();
}

void CQZ_MivoSymmetricalMirrorDialog::ClearPreviews() {
    // The previews let go of the lists before they are freed.
    outputPreview.objects = nullptr;
    inputPreview.objects = nullptr;
}

// Serves both the preview and OK, so the two give matching results for the same axis and settings.
// The line comes from inputPreview even for the copies, which are clones of the objects it shows.
// ApplyMirror calls this with inputPreview.objects already null, so reading the line must not need
// the object list.
void CQZ_MivoSymmetricalMirrorDialog::RunMirror(const std::vector<CQZ_MivoObject*>& objects) {
    CQZ_MivoObjectUtilsSymmetricalMirror mirror;
    mirror.AddObjects(objects, LEAVES_ALL);
    CQZ_MivoObjectUtilsBase::BakeTopLevelTransforms(objects);
    POINT_2D start{}, end{};
    inputPreview.GetMirrorLine(start, end);
    MIRROR_SETTINGS settings;
    settings.mirrorMode = MirrorType();
    // A dialog without the check box counts as unchecked.
    settings.addCenterLine = centerLineCheck.window != nullptr &&
                             IsDlgButtonChecked(window, res::IDC_MIRROR_CENTER_LINE) == BST_CHECKED;
    mirror.Run(start, end, settings);
}

void CQZ_MivoSymmetricalMirrorDialog::PreviewResult() {
    // MakeWorkingCopies frees what the output preview points to, so the preview is detached first
    // and gets the list again once the new result is complete.
    outputPreview.objects = nullptr;
    MakeWorkingCopies();
    for (const auto& copy : workingCopies) {
        copy->ApplyIdentityTransform(TRANSFORM_BAKE);
        // The list starts empty, because MakeWorkingCopies cleared it through FreeWorkingCopies.
        // It names the folders and not the clones: when the mirror replaces a folder's child, the
        // pointer kept here still holds.
        copyList.push_back(copy.get());
    }
    RunMirror(copyList);
    outputPreview.SetObjects(&copyList, 0);
}

bool CQZ_MivoSymmetricalMirrorDialog::ApplyMirror() {
    // Nothing to mirror counts as success, so OK still closes the dialog.
    if (selection == nullptr || selectedObjects.empty()) return true;
    const std::vector<CQZ_MivoObject*> objects = selectedObjects;
    // The mirror replaces and deletes objects: the previews and the
    // selection let go of them first.
    inputPreview.objects = nullptr;
    selection->Clear();
    // After this call selectedObjects may name deleted objects and must not be read again; OK goes
    // straight on to Finish.
    RunMirror(objects);
    if (workspace != nullptr) {
        // The selection was emptied above and is not filled again, so the properties panel has to
        // be brought up to date.
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshPropertiesPanel();
    }
    return true;
}

void CQZ_MivoSymmetricalMirrorDialog::ZoomOutPreview(
    CQZ_MivoControlObjectPreviewScrollable& preview) {
    preview.Zoom(PREVIEW_ZOOM_OUT, kPreviewZoomStep);
}

void CQZ_MivoSymmetricalMirrorDialog::FitPreview(CQZ_MivoControlObjectPreviewScrollable& preview) {
    preview.Zoom(PREVIEW_ZOOM_FIT_OBJECTS, kPreviewZoomStep);
}

bool CQZ_MivoSymmetricalMirrorDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word is the control's id, the high word the notification code: 0x000103E8 is id 1000
    // with code 1.
    const std::uint32_t id = commandId & 0xFFFF;
    switch (id) {
    case IDOK:
        // A centre that was typed but not yet reported by its box is taken here, before the mirror
        // reads the axis.
        if (ApplyControls() && ApplyMirror()) Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_MIRROR_CENTER_LINE: OnCenterLineClicked(); return true;
    case res::IDC_MIRROR_TYPE:
        // Only a changed row matters; the list's other notifications end here without effect.
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnMirrorTypeChanged();
        return true;
    case res::IDC_MIRROR_UPDATE_PREVIEW:
        if (ApplyControls()) PreviewResult();
        return true;
    case res::IDC_MIRROR_INPUT_ZOOM_IN:
        inputPreview.Zoom(PREVIEW_ZOOM_IN, kPreviewZoomStep);
        return true;
    case res::IDC_MIRROR_OUTPUT_ZOOM_IN:
        outputPreview.Zoom(PREVIEW_ZOOM_IN, kPreviewZoomStep);
        return true;
    case res::IDC_MIRROR_INPUT_ZOOM_OUT: ZoomOutPreview(inputPreview); return true;
    case res::IDC_MIRROR_OUTPUT_ZOOM_OUT: ZoomOutPreview(outputPreview); return true;
    case res::IDC_MIRROR_INPUT_ZOOM_FIT: FitPreview(inputPreview); return true;
    case res::IDC_MIRROR_OUTPUT_ZOOM_FIT: FitPreview(outputPreview); return true;
    default: break;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoSymmetricalMirrorDialog::OnClose() {
    // Closing the window takes the same way as Cancel, so the undo step is dropped there too.
    Finish(IDCANCEL);
    return true;
}

bool CQZ_MivoSymmetricalMirrorDialog::OnSize(int width, int height) {
    // Growth counts from the opening size and is never negative: opened at 800 wide, a width of
    // 900 gives 100 and a width of 700 gives 0, so a smaller window doesn't push the controls over
    // each other.
    const int grownWidth = std::max(0, width - (openingClient.right - openingClient.left));
    const int grownHeight = std::max(0, height - (openingClient.bottom - openingClient.top));
    // A size message can come before InitControls has filled the layout and recorded
    // openingClient; nothing is moved then.
    if (layout.entries.empty()) return true;
    ApplyControlLayout(layout, grownWidth, grownHeight);
    // The bars and the zoom buttons keep to the previews' edges.
    const auto place = [&](CQZ_Control& preview, CQZ_Control& vertical, CQZ_Control& horizontal,
                           std::initializer_list<CQZ_Control*> buttons) {
        RECT r{};
        if (preview.window == nullptr || !preview.GetBoundsInParent(r)) return;
        // The bars and zoom buttons have no layout entries, so these are still their old bounds.
        // They must be read before SetBounds, since the bar thickness and the buttons' distance
        // below the bar come from them.
        RECT v{}, h{};
        vertical.GetBoundsInParent(v);
        horizontal.GetBoundsInParent(h);
        const int barWidth = v.right - v.left, barHeight = h.bottom - h.top;
        vertical.SetBounds(RECT{r.right, r.top, r.right + barWidth, r.bottom});
        horizontal.SetBounds(RECT{r.left, r.bottom, r.right, r.bottom + barHeight});
        int x = r.left;
        for (CQZ_Control* button : buttons) {
            RECT b{};
            button->GetBoundsInParent(b);
            // Keeps the old gap below the bar. If the bar ended at 300 and the button began at
            // 304, the gap is 4; a preview now ending at 350 with a bar 16 high puts the button at
            // 370.
            const int top = r.bottom + barHeight + (b.top - h.bottom);
            const int shift = x - b.left;
            button->SetBounds(RECT{b.left + shift, top, b.right + shift, top + (b.bottom - b.top)});
            // The next button starts a ninth of this one's width further on: a button 27 wide
            // placed at 10 ends at 37, and the next begins at 40.
            x = b.right + shift + (b.right - b.left) / 9;
        }
    };
    place(inputPreview, inputVertical, inputHorizontal, {&inputZoomIn, &inputZoomOut, &inputFit});
    place(outputPreview, outputVertical, outputHorizontal,
          {&outputZoomIn, &outputZoomOut, &outputFit});
    inputPreview.OnResize();
    outputPreview.OnResize();
    inputPreview.SetObjects(nullptr, inputPreview.flags);
    // The output preview has no objects until PreviewResult has run, and is then skipped.
    if (outputPreview.objects != nullptr) outputPreview.SetObjects(nullptr, outputPreview.flags);
    return true;
}

// Both input bars share this handler. The position is not needed, because the scroll view has both
// bars and is only told that something moved.
void CQZ_MivoSymmetricalMirrorDialog::OnInputScrolled(long) {
    inputScroll.OnScrolled();
}

void CQZ_MivoSymmetricalMirrorDialog::OnOutputScrolled(long) {
    outputScroll.OnScrolled();
}

void CQZ_MivoSymmetricalMirrorDialog::Finish(std::int32_t result) {
    if (result == IDOK) {
        if (undoAction != nullptr) {
            // The items are committed and the snapshot is closed before the step changes owner.
            // The move leaves undoAction null, so the reset below frees a step only on Cancel or
            // without a workspace.
            undoAction->CommitItems();
            undoAction->EndEdit(UNDO_EDIT_SNAPSHOT);
            if (workspace != nullptr) workspace->AddUndoAction(std::move(undoAction));
        }
    }
    // Nothing of the page changed before OK: the unused step goes as it is.
    undoAction.reset();
    ClearPreviews();
    EndModal(result);
}
