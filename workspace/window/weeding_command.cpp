// Effects > Weeding: the weeding box the dialog built becomes one shape on
// the current page. The step opens only once the dialog has handed the
// shape over, so Cancel leaves no step and one Undo takes the shape away.
#include <memory>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

void CQZ_MivoWorkspaceUI::RunWeeding() {
    PAGE_DATA* page = CurrentEditPage();
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    if (page == nullptr || factory == nullptr) return;
    EndToolOperation();
    std::unique_ptr<CQZ_MivoObject> shape = factory->RunWeedingDialog(*this, GetPageSelection(page));
    if (shape == nullptr) return;
    CQZ_String name;
    name.LoadResource(res::IDS_WEEDING);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = BeginCommandEdit(name.c_str(), UNDO_EDIT_ITEMS);
    CQZ_MivoObject* added = shape.get();
    if (!AddObjectToPage(added, PAGE_INSERT_NO_UNDO, 0.0, 0.0)) {
        FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
        return;
    }
    shape.release();
    if (action != nullptr && GetChangeCounter() != 0) action->RecordAddLayer(added);
    FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
}
