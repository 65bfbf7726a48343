// The edit protocol the main window's object, align and path commands share:
// the change counter from zero, one action begun, and the action handed to
// the history only when something changed.
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/object/object_counters.h"
#include "workspace/window/workspace_ui.h"

std::unique_ptr<CQZ_UndoAction_Mivo> CQZ_MivoWorkspaceUI::BeginCommandEdit(const char16_t* name,
                                                                           std::int32_t flags) {
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = CreateUndoAction(CQZ_String(name), 0);
    if (action != nullptr) action->BeginEdit(flags);
    return action;
}

bool CQZ_MivoWorkspaceUI::FinishCommandEdit(std::unique_ptr<CQZ_UndoAction_Mivo> action,
                                            std::int32_t flags, SELECTION_SET* transformed) {
    const bool changed = GetChangeCounter() != 0;
    SetChangeCounter(0);
    if (!changed || action == nullptr) return changed;
    if (flags == UNDO_EDIT_ITEMS) {
        if (transformed != nullptr) transformed->RecordTransformItems(*action);
        action->CommitItems();
    }
    action->EndEdit(flags);
    AddUndoAction(std::move(action));
    return true;
}
