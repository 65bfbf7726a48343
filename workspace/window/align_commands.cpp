// The Alignment and Distribute sub-menus of the Object menu: the align and
// distribute commands, one transform edit "Move object" each, and the radio
// items that choose what they refer to.
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/menu.h"
#include "workspace/window/align_reference.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr UINT kAlignToPageItem = 33546;
constexpr UINT kAlignToSelectionItem = 33547;
// Indexed by the DISTRIBUTE_TARGET value, so the order must follow that enum: 0 is the page item
// 33502, 1 the selection item 33503, 2 the lowest-object item 33542.
constexpr UINT kDistributeTargetItems[] = {33502, 33503, 33542};

// Changes the check mark alone and does nothing while the menu has no handle.
void SetChecked(CQZ_Menu& menu, UINT item, bool checked) {
    if (menu.menu == nullptr) return;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    // The current state is read first because the write below replaces the whole state; without
    // it, bits such as greyed would be lost.
    GetMenuItemInfoW(menu.menu, item, 0, &info);
    info.fState = checked ? (info.fState | MFS_CHECKED) : (info.fState & ~UINT{MFS_CHECKED});
    SetMenuItemInfoW(menu.menu, item, 0, &info);
}

// The union of the selected objects' bounds (the first alone with
// firstOnly), inches.
BOX_2D BoundsInInches(SELECTION_SET& selection, bool firstOnly) {
    BOX_2D box{};
    selection.GetBounds(box, firstOnly ? SELECTION_BOUNDS_FIRST_ONLY : SELECTION_BOUNDS_ALL);
    // The selection's bounds come in internal units, while the page rectangle in
    // DistributeReference is in inches; dividing here gives both the same scale.
    const double units = INTERNAL_UNITS_PER_INCH;
    return {box.x0 / units, box.y0 / units, box.x1 / units, box.y1 / units};
}

}  // namespace

BOX_2D DistributeReference(SELECTION_SET& selection, const PROJECT_DOCUMENT& document,
                           std::int32_t target) {
    switch (target) {
    case DISTRIBUTE_TO_PAGE: {
        // The mat is held in thousandths of an inch: 12000 by 24000 gives 12 by 24, and with
        // orientation 1 the swap makes it 24 by 12.
        double width = document.matWidth / 1000.0;
        double height = document.matHeight / 1000.0;
        if (document.orientation == 1) std::swap(width, height);
        return {0.0, 0.0, width, height};
    }
    case DISTRIBUTE_TO_SELECTION_BELOW:
        // The sort has to come before the bounds are taken, since only the first object is
        // measured. It reorders the caller's selection itself, so the move that follows sees the
        // same first object.
        selection.SortByPaintOrder();
        return BoundsInInches(selection, true);
    // Target 1 ends here, and so does a value outside the enum.
    default: return BoundsInInches(selection, false);
    }
}

// The common path of the align and distribute commands; they differ only in the function passed as
// `move`. Without a selection it returns before an edit is begun.
void CQZ_MivoWorkspaceUI::MoveSelection(bool distribute, void (*move)(SELECTION_SET&, const BOX_2D&,
                                                                      DISTRIBUTE_FLAGS)) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    auto action = BeginCommandEdit(u"Move object", UNDO_EDIT_ITEMS);
    selection->BeginTransform();
    const std::int32_t target =
        distribute ? CQZ_Preferences::Global().distribute_obj_to : DISTRIBUTE_TO_SELECTION;
    // Taken once before anything moves, because the objects' bounds change as `move` shifts them.
    const BOX_2D rect = DistributeReference(*selection, *document, target);
    move(*selection, rect,
         target == DISTRIBUTE_TO_SELECTION_BELOW ? DISTRIBUTE_KEEP_FIRST : DISTRIBUTE_ALL);
    // Attachments are rebuilt after the objects have their new places and before the edit is
    // finished.
    for (CQZ_MivoObject* object : selection->objects) object->RebuildAllAttachments(REBUILD_NONE);
    selection->transformInProgress = false;
    // The action is handed over here and must not be used afterwards. The mat and the properties
    // bar are refreshed only when the edit reports success.
    if (FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, selection)) {
        RedrawMat(MAT_REDRAW_NONE);
        UpdatePropertiesBar(false);
    }
}

// The lambda captures nothing, which lets it convert to the plain function pointer MoveSelection
// takes. `call` is pasted in as statements and must use the names `s` and `r`.
#define ZV_ALIGN_COMMAND(operation, call)                                                        \
    void CQZ_MivoWorkspaceUI::operation() {                                                      \
        MoveSelection(false, [](SELECTION_SET& s, const BOX_2D& r, DISTRIBUTE_FLAGS) { call; }); \
    }
// Here only a member name is passed, so each method named must accept the rectangle and the flags.
#define ZV_DISTRIBUTE_COMMAND(operation, member)                                                  \
    void CQZ_MivoWorkspaceUI::operation() {                                                       \
        MoveSelection(                                                                            \
            true, [](SELECTION_SET& s, const BOX_2D& r, DISTRIBUTE_FLAGS f) { s.member(r, f); }); \
    }

// OnAlignCenters passes two statements as one macro argument, so both axes are centred within a
// single edit.
ZV_ALIGN_COMMAND(OnAlignLeft, s.AlignLeft(r))
ZV_ALIGN_COMMAND(OnAlignRight, s.AlignRight(r))
ZV_ALIGN_COMMAND(OnAlignTop, s.AlignTop(r))
ZV_ALIGN_COMMAND(OnAlignBottom, s.AlignBottom(r))
ZV_ALIGN_COMMAND(OnAlignCenters, s.AlignCenterX(r); s.AlignCenterY(r))
ZV_ALIGN_COMMAND(OnAlignHorizontalCenter, s.AlignCenterX(r))
ZV_ALIGN_COMMAND(OnAlignVerticalCenter, s.AlignCenterY(r))
ZV_DISTRIBUTE_COMMAND(OnDistributeLeft, DistributeLeft)
ZV_DISTRIBUTE_COMMAND(OnDistributeRight, DistributeRight)
ZV_DISTRIBUTE_COMMAND(OnDistributeCenterHorizontally, DistributeCenterX)
ZV_DISTRIBUTE_COMMAND(OnDistributeSpaceHorizontally, DistributeGapsX)
ZV_DISTRIBUTE_COMMAND(OnDistributeTop, DistributeTop)
ZV_DISTRIBUTE_COMMAND(OnDistributeBottom, DistributeBottom)
ZV_DISTRIBUTE_COMMAND(OnDistributeCenterVertically, DistributeCenterY)
ZV_DISTRIBUTE_COMMAND(OnDistributeSpaceVertically, DistributeGapsY)

#undef ZV_ALIGN_COMMAND
#undef ZV_DISTRIBUTE_COMMAND

void CQZ_MivoWorkspaceUI::SetAlignTarget(bool toPage) {
    SetChecked(objectMenu, kAlignToPageItem, toPage);
    SetChecked(objectMenu, kAlignToSelectionItem, !toPage);
    // Stored before the properties bar is refreshed, so that the refresh can show the new target.
    CQZ_Preferences::Global().align_obj_page = toPage;
    // The side bar's align list shows the target too.
    UpdatePropertiesBar(false);
}

// Checks the one item whose index equals the target: 2 checks 33542 and clears 33502 and 33503.
void CQZ_MivoWorkspaceUI::SetDistributeTarget(std::int32_t target) {
    for (std::int32_t i = 0; i < 3; ++i) {
        SetChecked(objectMenu, kDistributeTargetItems[i], i == target);
    }
    // Nothing moves now; MoveSelection reads this value at the next distribute command.
    CQZ_Preferences::Global().distribute_obj_to = target;
}

// Brings the check marks in line with the stored preferences, without writing them back.
void CQZ_MivoWorkspaceUI::UpdateTargetChecks() {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    SetChecked(objectMenu, kAlignToPageItem, prefs.align_obj_page);
    SetChecked(objectMenu, kAlignToSelectionItem, !prefs.align_obj_page);
    // A stored value outside 0 to 2 leaves all three items unchecked.
    for (std::int32_t i = 0; i < 3; ++i)
        SetChecked(objectMenu, kDistributeTargetItems[i], i == prefs.distribute_obj_to);
}

void CQZ_MivoWorkspaceUI::OnAlignToPage() {
    SetAlignTarget(true);
}
void CQZ_MivoWorkspaceUI::OnAlignToSelection() {
    SetAlignTarget(false);
}
void CQZ_MivoWorkspaceUI::OnDistributeToPage() {
    SetDistributeTarget(DISTRIBUTE_TO_PAGE);
}
void CQZ_MivoWorkspaceUI::OnDistributeToSelection() {
    SetDistributeTarget(DISTRIBUTE_TO_SELECTION);
}
void CQZ_MivoWorkspaceUI::OnDistributeToSelectionBelow() {
    SetDistributeTarget(DISTRIBUTE_TO_SELECTION_BELOW);
}
