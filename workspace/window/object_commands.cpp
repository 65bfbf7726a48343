// The Object menu's commands that act on the selection without a dialog:
// group and ungroup, hide and lock (outside the history), flips, Auto Fit,
// stacking order, clip paths and masks, and Remove Effects.
#include <algorithm>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/attachment_flags.h"
#include "model/object/object_counters.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "platform/winsys/menu.h"
#include "shapeops/group_operations.h"
#include "workspace/window/auto_fit.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// A command id rather than a position in the menu, which is why it is used together with
// MF_BYCOMMAND.
constexpr UINT kUngroupItem = 32886;
// The usable box's inset from the cutting area, inches.
constexpr double kAutoFitInset = 0.0625;

// Does nothing while the menu has no handle, so callers need not check whether the Object menu
// exists yet.
void EnableUngroupItem(CQZ_Menu& menu, bool enable) {
    if (menu.menu != nullptr) {
        EnableMenuItem(menu.menu, kUngroupItem, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    }
}

// The page's selected objects in a new group "<group>" added to the page
// and selected; false when nothing was selected.
bool GroupPageSelection(PAGE_DATA& page) {
    SELECTION_SET* selection = GetPageSelection(&page);
    if (selection == nullptr) return false;
    // The pointers are copied out before ClearSelection, because clearing empties the list they
    // come from. GroupObjects then works on the copy.
    std::vector<CQZ_MivoObject*> objects;
    AppendNonNullPointers(objects, selection->objects);
    page.ClearSelection();
    CQZ_MivoObject* group = GroupObjects(objects);
    // On a null group the function leaves with the selection already cleared. Otherwise the group
    // joins the page first and then becomes the one selected object.
    if (group == nullptr) return false;
    page.AddObject(group, ADD_OBJECT_NONE, nullptr);
    selection->Add(group, false, false);
    return true;
}

}  // namespace

// Ends a running tool operation before the edit opens, so that the tool's work stays out of this
// undo step. FinishCommandEdit runs even when nothing was grouped, since the opened action still
// has to be handed back, with the same UNDO_EDIT_SNAPSHOT it was opened with.
void CQZ_MivoWorkspaceUI::OnObjectGroup() {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(u"Group", UNDO_EDIT_SNAPSHOT);
    // The result doubles as the menu state: true means a new group is selected, so Ungroup has
    // something to act on, and false grays the item.
    EnableUngroupItem(objectMenu, GroupPageSelection(*page));
    UpdatePropertiesBar(false);
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
}

void CQZ_MivoWorkspaceUI::OnObjectUngroup() {
    PAGE_DATA* page = CurrentEditPage();
    SELECTION_SET* selection = GetPageSelection(page);
    if (selection == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(u"Ungroup", UNDO_EDIT_SNAPSHOT);
    // Same order as in grouping: copy the pointers, clear the selection, then change the objects,
    // so that UngroupObjects does not depend on a list that has just been emptied.
    std::vector<CQZ_MivoObject*> listed;
    AppendNonNullPointers(listed, selection->objects);
    selection->Clear();
    UngroupObjects(listed);
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
    EnableUngroupItem(objectMenu, false);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

// Shared by Hide and Lock: true hides the selected objects, false locks them. No undo action is
// opened here.
void CQZ_MivoWorkspaceUI::SetSelectionFlag(bool hide) {
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    EndToolOperation();
    for (CQZ_MivoObject* object : selection->objects) {
        if (hide) {
            object->SetVisible(false);
        } else {
            object->SetLocked(true);
        }
    }
    // Cleared after the loop, which walks this same list, and before the menus are adjusted, so
    // that they are set for an empty selection.
    selection->Clear();
    AdjustObjectMenus(true, selection);
    AdjustPathMenu(true, selection);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

// Acts on the page's root object instead of the selection, so the four "All" commands work with
// nothing selected. visibleFlag picks the property and value is what it becomes. The two
// properties read in opposite directions: Hide All passes (true, false), while Lock All passes
// (false, true).
void CQZ_MivoWorkspaceUI::SetPageFlag(bool visibleFlag, bool value) {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr || page->root == nullptr) return;
    EndToolOperation();
    if (visibleFlag) {
        page->root->SetVisible(value);
    } else {
        page->root->SetLocked(value);
    }
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

void CQZ_MivoWorkspaceUI::OnObjectHide() {
    SetSelectionFlag(true);
}
void CQZ_MivoWorkspaceUI::OnObjectLock() {
    SetSelectionFlag(false);
}
void CQZ_MivoWorkspaceUI::OnObjectHideAll() {
    SetPageFlag(true, false);
}
void CQZ_MivoWorkspaceUI::OnObjectShowAll() {
    SetPageFlag(true, true);
}
void CQZ_MivoWorkspaceUI::OnObjectLockAll() {
    SetPageFlag(false, true);
}
void CQZ_MivoWorkspaceUI::OnObjectUnlockAll() {
    SetPageFlag(false, false);
}

// Flips and Auto Fit: one transform edit of the selection.
void CQZ_MivoWorkspaceUI::TransformSelection(const char16_t* name,
                                             void (*edit)(CQZ_MivoWorkspaceUI&, SELECTION_SET&,
                                                          PROJECT_DOCUMENT&)) {
    // The edit arrives as a plain function pointer, so the lambdas passed in cannot capture
    // anything; the window, selection and document reach them as arguments instead.
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    auto action = BeginCommandEdit(name, UNDO_EDIT_ITEMS);
    // Has to come before the edit, which moves or resizes the objects under the transform started
    // here.
    selection->BeginTransform();
    edit(*this, *selection, *document);
    // Attachments are rebuilt after the edit so that they match the new geometry; rebuilding
    // earlier would use the old shape.
    for (CQZ_MivoObject* object : selection->objects) object->RebuildAllAttachments(REBUILD_NONE);
    // The transform state is ended by hand, after the rebuilds and before the selection is handed
    // to FinishCommandEdit.
    selection->transformInProgress = false;
    // The window is refreshed only when FinishCommandEdit returns true.
    if (FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, selection)) {
        RedrawMat(MAT_REDRAW_NONE);
        UpdatePropertiesBar(false);
    }
}

void CQZ_MivoWorkspaceUI::OnObjectFlipHorizontal() {
    TransformSelection(u"Flip horizontal",
                       [](CQZ_MivoWorkspaceUI&, SELECTION_SET& selection, PROJECT_DOCUMENT&) {
                           double x = 0.0, y = 0.0;
                           // The selection's own center supplies the mirror axis, which keeps the
                           // flipped selection where it was. GetCenter fills both coordinates,
                           // though just one is used here.
                           selection.GetCenter(x, y);
                           selection.FlipHorizontal(x);
                       });
}

void CQZ_MivoWorkspaceUI::OnObjectFlipVertical() {
    TransformSelection(u"Flip vertical",
                       [](CQZ_MivoWorkspaceUI&, SELECTION_SET& selection, PROJECT_DOCUMENT&) {
                           double x = 0.0, y = 0.0;
                           selection.GetCenter(x, y);
                           selection.FlipVertical(y);
                       });
}

// Returns the area Auto Fit fills, in inches; the material and mat sizes are stored in
// thousandths. Example with orientation 0, a 12 x 12 mat, a cutting area from 0 to 12 both ways
// and 8.5 x 11 material: the inset gives edges 0.0625 and 11.9375. The right edge becomes 8.5 -
// (12 - 11.9375) = 8.4375, so the width is 8.375. The bottom edge becomes 10.9375, the height
// 10.875, and the top 11.9375 - 10.875 = 1.0625.
AUTO_FIT_BOX AutoFitBox(const PROJECT_DOCUMENT& document) {
    double materialWidth = document.materialWidth / 1000.0;
    double materialHeight = document.materialHeight / 1000.0;
    double matWidth = document.matWidth / 1000.0;
    double matHeight = document.matHeight / 1000.0;
    double left = document.cutAreaLeft + kAutoFitInset;
    double right = document.cutAreaRight - kAutoFitInset;
    double top = document.cutAreaTop + kAutoFitInset;
    double bottom = document.cutAreaBottom - kAutoFitInset;
    // Orientation 1 exchanges the axes of the sizes and the edges together. This must happen
    // before the comparisons below, which would otherwise set a width against a height.
    if (document.orientation == 1) {
        std::swap(materialWidth, materialHeight);
        std::swap(matWidth, matHeight);
        std::swap(left, top);
        std::swap(right, bottom);
    }
    // Material narrower than the usable box limits the right edge. The margin the box keeps from
    // the mat's right side, matWidth - right, is then kept from the material's edge instead.
    const double rightEdge =
        materialWidth < right - left ? materialWidth - (matWidth - right) : right;
    const double bottomEdge =
        materialHeight < bottom - top ? materialHeight - (matHeight - bottom) : bottom;
    AUTO_FIT_BOX box;
    box.height = bottomEdge - top;
    // With orientation 0 the box is pushed down to end at the usable bottom; in the other
    // orientations it starts at the usable top. The two agree when the material does not limit the
    // height.
    box.top = document.orientation != 0 ? top : bottom - box.height;
    box.width = rightEdge - left;
    box.left = left;
    return box;
}

void CQZ_MivoWorkspaceUI::OnObjectAutoFit() {
    TransformSelection(u"Auto fit", [](CQZ_MivoWorkspaceUI&, SELECTION_SET& selection,
                                       PROJECT_DOCUMENT& document) {
        const AUTO_FIT_BOX box = AutoFitBox(document);
        // Resize comes first and MoveTo last, so the final corner is the box's corner wherever
        // resizing left the selection. The preference scale_stroke is passed on to the resize.
        selection.Resize(box.width, box.height, false, CQZ_Preferences::Global().scale_stroke);
        selection.MoveTo(box.left, box.top);
    });
}

// One body for the four stacking commands, which differ in the undo name and in the CQZ_MivoObject
// method called on the selected objects. The objects are moved in the order the selection lists
// them.
void CQZ_MivoWorkspaceUI::ReorderSelection(const char16_t* name, void (CQZ_MivoObject::*move)()) {
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(name, UNDO_EDIT_SNAPSHOT);
    for (CQZ_MivoObject* object : selection->objects) (object->*move)();
    // A nonzero counter is taken to mean that a move took effect. With zero the window is not
    // refreshed, but the edit is still finished.
    const bool changed = GetChangeCounter() != 0;
    if (changed) {
        RedrawMat(MAT_REDRAW_NONE);
        UpdatePropertiesBar(false);
    }
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
}

void CQZ_MivoWorkspaceUI::OnObjectBringToFront() {
    ReorderSelection(u"Send to front", &CQZ_MivoObject::MoveToFront);
}
void CQZ_MivoWorkspaceUI::OnObjectBringForward() {
    ReorderSelection(u"Send forward", &CQZ_MivoObject::MoveForward);
}
void CQZ_MivoWorkspaceUI::OnObjectSendBackward() {
    ReorderSelection(u"Send backward", &CQZ_MivoObject::MoveBackward);
}
void CQZ_MivoWorkspaceUI::OnObjectSendToBack() {
    ReorderSelection(u"Send to back", &CQZ_MivoObject::MoveToBack);
}

void CQZ_MivoWorkspaceUI::OnObjectReleaseClip() {
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    auto action = BeginCommandEdit(u"Group", UNDO_EDIT_SNAPSHOT);
    // The objects are sorted into paint order before the groups are released. ReleaseClipGroups
    // gets the selection's own list here, not a copy as in MakeClipGroupOfSelection.
    selection->SortByPaintOrder();
    ReleaseClipGroups(selection->objects);
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

void CQZ_MivoWorkspaceUI::MakeClipGroupOfSelection(std::int32_t clipMode) {
    PAGE_DATA* page = CurrentEditPage();
    SELECTION_SET* selection = GetPageSelection(page);
    if (selection == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(u"Group", UNDO_EDIT_SNAPSHOT);
    // Numbered first: the clip group gathers the objects back to front.
    selection->SortByPaintOrder();
    // A copy is passed on because the selection is cleared further down.
    std::vector<CQZ_MivoObject*> listed;
    AppendNonNullPointers(listed, selection->objects);
    // CLIP_MODE_PATH builds a clip path group; a different value builds a mask group. If no group
    // results, the selection stays as it was, sorted but not cleared.
    CQZ_MivoObject* group =
        clipMode == CLIP_MODE_PATH ? MakeClipPathGroup(listed) : MakeClipMaskGroup(listed);
    // The clip group is selected.
    if (group != nullptr) {
        selection->Clear();
        selection->Add(group, false, false);
    }
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

void CQZ_MivoWorkspaceUI::OnObjectSetClipPath() {
    MakeClipGroupOfSelection(CLIP_MODE_PATH);
}
void CQZ_MivoWorkspaceUI::OnObjectSetMask() {
    MakeClipGroupOfSelection(CLIP_MODE_MASK);
}

void CQZ_MivoWorkspaceUI::OnObjectRemoveEffects() {
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    // This command opens its action by hand instead of through BeginCommandEdit, because the
    // appearance items have to be recorded first. Zeroing the counter beforehand makes what it
    // counts from here on belong to this command.
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = CreateUndoAction(CQZ_String(u"FX"), 0);
    if (action != nullptr) {
        // Recorded before RemoveAttachments runs; afterwards there would be no effects left to
        // record for undo.
        selection->RecordAppearanceItems(*action);
        action->BeginEdit(UNDO_EDIT_ITEMS);
    }
    // Runs with or without an action, so the effects are removed even when no undo step could be
    // created.
    for (CQZ_MivoObject* object : selection->objects) {
        object->RemoveAttachments(REMOVE_ALL_ATTACHMENTS);
    }
    if (FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr)) {
        RedrawMat(MAT_REDRAW_NONE);
        UpdatePropertiesBar(false);
    }
}
