// The eyedropper's picks in the main window: the fill or the stroke of the
// object under the tip goes to every selected object and becomes that of new
// objects; a preview leaves the objects as they are.
#include <algorithm>

#include "editing/selection/selection_set.h"
#include "editing/undo/object_items.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/style_record.h"
#include "tools/base/tool_workspace.h"
#include "workspace/window/workspace_dialog.h"

namespace {

// One appearance item per selected object: a fill pick and a stroke pick of
// the same click share the object's item, whose "after" is written at the
// commit.
void RecordAppearanceOnce(CQZ_UndoAction_Mivo& action, SELECTION_SET& selection) {
    for (CQZ_MivoObject* object : selection.GetObjects()) {
        const bool recorded =
            std::any_of(action.items.begin(), action.items.end(), [object](const auto& item) {
                const auto* edit = dynamic_cast<const CQZ_UndoObjectItem*>(item.get());
                return edit != nullptr && edit->type == UNDO_ITEM_EDIT_APPEARANCE &&
                       edit->target == object;
            });
        if (!recorded)
            action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearance>(object));
    }
}

}  // namespace

SELECTION_SET* CQZ_MivoWorkspaceDialog::PickTargets(CQZ_MivoObject* object, std::int32_t mode,
                                                     CQZ_UndoAction_Mivo* action) {
    if (mode != PICK_STYLE_APPLY || object == nullptr) {
        // The side bar shows the selection's own appearance again.
        UpdatePropertySections();
        return nullptr;
    }
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection != nullptr && action != nullptr) RecordAppearanceOnce(*action, *selection);
    return selection;
}

void CQZ_MivoWorkspaceDialog::PickFillFrom(CQZ_MivoObject* object, double, double,
                                           std::int32_t mode, CQZ_UndoAction_Mivo* action) {
    SELECTION_SET* selection = PickTargets(object, mode, action);
    if (object == nullptr || mode != PICK_STYLE_APPLY) return;
    STYLE_RECORD picked;
    picked.StoreFillFrom(object);
    if (selection != nullptr)
        for (CQZ_MivoObject* target : selection->GetObjects())
            target->ApplyStyleRecord(&picked, STYLE_RECORD_FILL);
    // New objects take the type and its colour, pattern or gradient; their
    // opacity stays.
    if (STYLE_RECORD* style = GetDefaultStyle()) {
        const double alpha = style->fillAlpha;
        style->StoreFillFrom(object);
        style->fillAlpha = alpha;
    }
}

void CQZ_MivoWorkspaceDialog::PickStrokeFrom(CQZ_MivoObject* object, std::int32_t mode,
                                             CQZ_UndoAction_Mivo* action) {
    SELECTION_SET* selection = PickTargets(object, mode, action);
    if (object == nullptr || mode != PICK_STYLE_APPLY) return;
    STYLE_RECORD picked;
    picked.StoreStrokeFrom(object);
    if (selection != nullptr)
        for (CQZ_MivoObject* target : selection->GetObjects())
            target->ApplyStyleRecord(&picked, STYLE_RECORD_STROKE);
    // New objects take the type and its colour or pen; their width, opacity
    // and line ends stay.
    if (STYLE_RECORD* style = GetDefaultStyle()) {
        STYLE_RECORD kept;
        kept.strokeAlpha = style->strokeAlpha;
        kept.strokeWidth = style->strokeWidth;
        kept.strokeCap = style->strokeCap;
        kept.strokeJoin = style->strokeJoin;
        kept.strokeMiter = style->strokeMiter;
        style->StoreStrokeFrom(object);
        style->strokeAlpha = kept.strokeAlpha;
        style->strokeWidth = kept.strokeWidth;
        style->strokeCap = kept.strokeCap;
        style->strokeJoin = kept.strokeJoin;
        style->strokeMiter = kept.strokeMiter;
    }
}
