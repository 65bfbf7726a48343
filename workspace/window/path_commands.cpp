// The Path menu's commands the objects carry out themselves: Reverse Path
// and Close Path, one page-snapshot step each.
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "workspace/window/workspace_ui.h"

void CQZ_MivoWorkspaceUI::OnPathReverse() {
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(u"Reverse path", UNDO_EDIT_SNAPSHOT);
    for (CQZ_MivoObject* object : selection->objects) object->ReversePaths();
    // The drawing does not change: nothing is redrawn.
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
}

void CQZ_MivoWorkspaceUI::OnPathClose() {
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(u"Close path", UNDO_EDIT_SNAPSHOT);
    for (CQZ_MivoObject* object : selection->objects) object->CloseOpenPaths();
    RedrawMat(0);
    UpdatePropertiesBar(false);
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
}
