// The gradient and ruler tools.
#include "tools/pick/line_tools.h"

#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_manager.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

// Turns a line drag into its result. FinishDrag gives the line from the drag's start to its last
// point to the selected objects' gradients, and the ruler's TrackDrag copies both ends to
// measurement and to the workspace at each move. Both take the ends from the shared drag state.
void CQZ_MivoToolUI_Gradient::FinishDrag() {
    SELECTION_SET* selection = Selection();
    if (Page() == nullptr || selection == nullptr || drag == nullptr) {
        EraseLine();
        return;
    }
    selection->UpdateGradient(drag->startX, drag->startY, drag->lastX, drag->lastY);
    // No undo step records the change, so the document is marked changed
    // here; closing it then still asks to save the new gradients.
    if (!selection->GetObjects().empty()) {
        PROJECT_DOCUMENT* document = Document();
        // The two flags belong to CQZ_UndoManager, hence the cast; a document whose manager is
        // absent or of another class stays unmarked.
        if (auto* manager = document != nullptr
                                ? dynamic_cast<CQZ_UndoManager*>(document->undoManager.get())
                                : nullptr) {
            manager->saved = false;
            manager->openedDirty = true;
        }
    }
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
}

void CQZ_MivoToolUI_Ruler::TrackDrag(double x, double y) {
    // The base handles the move first, so the ends copied below are read after it.
    CQZ_MivoToolUI_LineDrag::TrackDrag(x, y);
    if (drag == nullptr) return;
    measurement[0] = drag->startX;
    measurement[1] = drag->startY;
    measurement[2] = drag->lastX;
    measurement[3] = drag->lastY;
    measured = true;
    if (workspace != nullptr)
        workspace->ShowMeasurement(drag->startX, drag->startY, drag->lastX, drag->lastY);
}
