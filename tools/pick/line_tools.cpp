// The gradient and ruler tools.
#include "tools/pick/line_tools.h"

#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

void CQZ_MivoToolUI_Gradient::CancelDrag() {
    if (drag == nullptr || drag->kind != lineKind) return;
    EndDrag(false);
    EraseLine();
}

void CQZ_MivoToolUI_Gradient::FinishDrag() {
    SELECTION_SET* selection = Selection();
    if (selection == nullptr || drag == nullptr || workspace == nullptr) {
        EraseLine();
        return;
    }
    bool graded = false;
    for (CQZ_MivoObject* object : selection->GetObjects())
        graded = graded || object->gradient != nullptr;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    if (graded) action = workspace->CreateUndoAction(CQZ_String::FromUtf8("Gradient"), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    selection->UpdateGradient(drag->startX, drag->startY, drag->lastX, drag->lastY);
    if (action != nullptr) {
        action->EndEdit(UNDO_EDIT_SNAPSHOT);
        workspace->AddUndoAction(std::move(action));
    }
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
}

void CQZ_MivoToolUI_Ruler::TrackDrag(double x, double y) {
    CQZ_MivoToolUI_LineDrag::TrackDrag(x, y);
    if (drag == nullptr) return;
    measurement[0] = drag->startX;
    measurement[1] = drag->startY;
    measurement[2] = drag->lastX;
    measurement[3] = drag->lastY;
    measured = true;
}
