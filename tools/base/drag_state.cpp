// The tools' drag record and its undo commit.
#include "tools/base/drag_state.h"

#include <memory>
#include <utility>

#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/object/object_counters.h"
#include "tools/base/tool_workspace.h"

// Resets the shared drag record at the start and end of a drag and settles the undo action pending
// on the view. End leaves the points and the band as they were, so they stay readable until the
// next Begin.
void DRAG_STATE::Begin(double x, double y, std::int32_t dragKind) {
    startX = lastX = x;
    startY = lastY = y;
    kind = dragKind;
    dragging = true;
    moved = false;
    for (double& edge : band) edge = 0;
}

void DRAG_STATE::End() {
    kind = DRAG_NONE;
    dragging = false;
    moved = false;
}

void DRAG_STATE::CommitUndo() {
    if (view == nullptr || view->dragFeedback == nullptr) return;
    // Moving the action out first means every return below deletes it; release comes after the
    // cast has succeeded, so it has one owner throughout.
    std::unique_ptr<CQZ_UndoAction> pending = std::move(view->dragFeedback);
    if (GetChangeCounter() == 0 || workspace == nullptr) return;
    auto* action = dynamic_cast<CQZ_UndoAction_Mivo*>(pending.get());
    if (action == nullptr) return;
    action->EndEdit(action->editFlags);
    pending.release();
    workspace->AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo>(action));
}
