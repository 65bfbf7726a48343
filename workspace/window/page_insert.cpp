// New objects onto the current page: the drawing tools' shapes, imported and
// generated objects; placed by the flags, added as one undo step and
// selected alone.
#include <algorithm>
#include <memory>

#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

namespace {

// Cut objects warn on mats taller than this (thousandths of an inch).
constexpr std::int32_t kTallestCutMat = 4250;
// The cut/draw types that are cut: cut, and the cut line of print and cut.
constexpr int kCutType = 0, kPrintAndCutType = 3;
// The value GetCutDrawType starts from (mixed).
constexpr int kMixedCutType = 10;
// The undo kind of this one command.
constexpr std::int32_t kAddShapeUndoKind = 2;

}  // namespace

bool CQZ_MivoWorkspaceUI::AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags, double x,
                                          double y) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    if (page == nullptr || object == nullptr) return false;

    int cutType = kMixedCutType;
    object->GetCutDrawType(cutType);
    if ((cutType == kCutType || cutType == kPrintAndCutType) &&
        document->matHeight > kTallestCutMat) {
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window,
                                          platform::MB_OK | platform::MB_ICONINFORMATION |
                                              platform::MB_SETFOREGROUND,
                                          nullptr, nullptr),
                           res::IDS_WARNING, res::IDS_CUT_MAT_HEIGHT_WARNING);
    }

    // A copy belongs to this call until the page takes it.
    std::unique_ptr<CQZ_MivoObject> copy;
    if (flags & PAGE_INSERT_COPY) {
        copy.reset(object->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        if (copy == nullptr) return false;
        copy->ApplyIdentityPathTransform(TRANSFORM_NONE);
        object = copy.get();
    }
    if (flags & PAGE_INSERT_PRINT_AND_CUT) object->SetCutDrawType(kPrintAndCutType);
    double width = 0, height = 0;
    object->GetSize(width, height);
    if (flags & PAGE_INSERT_AT_ORIGIN) {
        object->SetPosition(0, 0);
    } else if (flags & PAGE_INSERT_AT_QUARTER) {
        double qx = 0, qy = 0;
        if (CQZ_MivoControlMatUI* view = GetMatView()) view->GetMatQuarterDocPoint(qx, qy);
        object->SetPosition(qx, qy);
    } else if (flags & PAGE_INSERT_AT_POINT) {
        object->SetPosition(x, y);
        placementBox[0] = x;
        placementBox[1] = y;
        placementBox[2] = x + width;
        placementBox[3] = y + height;
    } else if (flags & PAGE_INSERT_BESIDE_PREVIOUS) {
        const double px = placementBox[2], py = placementBox[1];
        object->SetPosition(px, py);
        placementBox[0] = std::min(placementBox[0], px);
        placementBox[1] = std::min(placementBox[1], py);
        placementBox[2] = std::max(placementBox[2], px + width);
        placementBox[3] = std::max(placementBox[3], py + height);
    }

    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    if (!(flags & PAGE_INSERT_NO_UNDO)) {
        SetChangeCounter(0);
        CQZ_String name;
        name.LoadResource(res::IDS_UNDO_ADD_SHAPE);
        action = CreateUndoAction(name, kAddShapeUndoKind);
        if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    }
    const bool added = page->AddObject(object, ADD_OBJECT_NEXT_LAYER_COLOR, nullptr);
    if (added) {
        copy.release();
        page->ClearSelection();
        page->selection->Add(object, false, false);
        if (action != nullptr) action->RecordAddLayer(object);
    }
    // The add is the action's one item: kept only when something changed.
    FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
    if (!(flags & PAGE_INSERT_NO_REFRESH)) {
        RedrawMat(0);
        OnSelectionChanged();
    }
    // An object the page did not take stays the caller's.
    return added;
}
