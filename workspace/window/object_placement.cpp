// The main window puts objects on the current page (the importers, the
// library and the drawing tools hand theirs over) and deletes the selection.
#include <algorithm>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/appearance_types.h"
#include "model/object/object_counters.h"
#include "model/object/object.h"
#include "platform/winsys/message_box.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

namespace {

constexpr int kCutDrawTypeCut = 0;
constexpr int kCutDrawTypePrintAndCutCut = 3;
// Cutting needs a mat no higher than this (thousandths of an inch).
constexpr std::int32_t kCuttingMatHeightLimit = 4250;

// The object's cut/draw type when every part has the same one; the mixed
// value 10 otherwise.
int UniformCutDrawType(CQZ_MivoObject& object) {
    int type = 10;
    return object.GetCutDrawType(type) == QUERY_UNIFORM ? type : 10;
}

}  // namespace

bool CQZ_MivoWorkspaceUI::AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags, double x,
                                          double y) {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr || object == nullptr) return false;
    PROJECT_DOCUMENT* document = page->document;
    const int cutType = UniformCutDrawType(*object);
    if ((cutType == kCutDrawTypeCut || cutType == kCutDrawTypePrintAndCutCut) &&
        document != nullptr && document->matHeight > kCuttingMatHeightLimit) {
        // A warning only: the object is still added. It shows once the
        // caller's input is done: a drawing tool adds its shape from the
        // button's release, while its drag is still live.
        ShowMessageBoxLaterById(res::IDS_WARNING, res::IDS_CUT_PAGE_SIZE_LIMIT,
                                platform::MB_ICONINFORMATION | platform::MB_SETFOREGROUND);
    }

    CQZ_MivoObject* added = object;
    if ((flags & PAGE_INSERT_COPY) != 0) {
        added = object->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
        if (added == nullptr) return false;
        added->ApplyIdentityPathTransform(TRANSFORM_NONE);
    }
    if ((flags & PAGE_INSERT_PRINT_AND_CUT) != 0) added->SetCutDrawType(kCutDrawTypePrintAndCutCut);
    double width = 0.0, height = 0.0;
    added->GetSize(width, height);
    if ((flags & PAGE_INSERT_AT_ORIGIN) != 0) {
        added->SetPosition(0.0, 0.0);
    } else if ((flags & PAGE_INSERT_AT_QUARTER) != 0) {
        double qx = 0.0, qy = 0.0;
        if (CQZ_MivoControlMatUI* view = GetMatView()) view->GetMatQuarterDocPoint(qx, qy);
        added->SetPosition(qx, qy);
    } else if ((flags & PAGE_INSERT_AT_POINT) != 0) {
        added->SetPosition(x, y);
        placementBox[0] = x;
        placementBox[1] = y;
        placementBox[2] = x + width;
        placementBox[3] = y + height;
    } else if ((flags & PAGE_INSERT_BESIDE_PREVIOUS) != 0) {
        const double left = placementBox[2], top = placementBox[1];
        added->SetPosition(left, top);
        placementBox[0] = std::min(placementBox[0], left);
        placementBox[1] = std::min(placementBox[1], top);
        placementBox[2] = std::max(placementBox[2], left + width);
        placementBox[3] = std::max(placementBox[3], top + height);
    }

    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    if ((flags & PAGE_INSERT_NO_UNDO) == 0) {
        CQZ_String name;
        name.LoadResource(res::IDS_UNDO_ADD_SHAPE);
        action = BeginCommandEdit(name.c_str(), UNDO_EDIT_ITEMS);
    }
    if (!page->AddObject(added, ADD_OBJECT_NEXT_LAYER_COLOR, nullptr)) {
        // The page did not take it: the caller keeps its object, a copy goes.
        if (added != object) delete added;
        if (action != nullptr) FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
        return false;
    }
    page->ClearSelection();
    if (SELECTION_SET* selection = GetPageSelection(page)) selection->Add(added, false, false);
    // Without an action of its own the caller's edit keeps counting.
    if (action != nullptr) {
        if (GetChangeCounter() != 0) action->RecordAddLayer(added);
        FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
    }
    if ((flags & PAGE_INSERT_NO_REFRESH) == 0) {
        RedrawMat(MAT_REDRAW_NONE);
        OnSelectionChanged();
    }
    return true;
}

bool CQZ_MivoWorkspaceUI::DeleteSelectedObjects() {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return false;
    CQZ_String name;
    name.LoadResource(res::IDS_UNDO_DELETE_SHAPE);
    auto action = BeginCommandEdit(name.c_str(), UNDO_EDIT_ITEMS);
    page->DeleteSelection(documents != nullptr ? &FontCache() : nullptr, action.get());
    FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
    UpdatePropertySections();
    UpdatePropertiesBar(false);
    return true;
}

void CQZ_MivoWorkspaceUI::DeleteSelection() {
    DeleteSelectedObjects();
}
