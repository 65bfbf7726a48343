// The Path menu's commands the objects carry out themselves: Reverse Path
// and Close Path, and the node-type commands, one page-snapshot step each.
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/transform_flags.h"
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
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
}

void CQZ_MivoWorkspaceUI::ConvertSelectedNodeTypes(const char16_t* name, std::int32_t nodeType) {
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(name, UNDO_EDIT_SNAPSHOT);
    selection->BakeParentTransforms(TRANSFORM_BAKE);
    if (selection->nodeSelection.SetSelectedNodeType(nodeType) == 0) {
        // Nothing converted: the page goes back to its snapshot, baked
        // transforms included, and the history stays as it was.
        if (action != nullptr) action->Undo();
        SetChangeCounter(0);
    } else {
        SetChangeCounter(GetChangeCounter() + 1);
        FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
    }
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

void CQZ_MivoWorkspaceUI::OnNodeToCusp() {
    ConvertSelectedNodeTypes(u"Convert node to cusp", 0);
}
void CQZ_MivoWorkspaceUI::OnNodeToCorner() {
    ConvertSelectedNodeTypes(u"Convert node to corner", 1);
}
void CQZ_MivoWorkspaceUI::OnNodeToSmooth() {
    ConvertSelectedNodeTypes(u"Convert node to smooth", 2);
}
void CQZ_MivoWorkspaceUI::OnNodeToSymmetric() {
    ConvertSelectedNodeTypes(u"Convert node to symmetric", 3);
}
