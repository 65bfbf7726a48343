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
#include "model/object/copy_flags.h"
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

void CQZ_MivoWorkspaceDialog::ApplyPickedStyle(CQZ_MivoObject* object, std::int32_t mode,
                                               CQZ_UndoAction_Mivo* action,
                                               STYLE_RECORD_FLAGS half) {
    if (mode != PICK_STYLE_APPLY || object == nullptr) {
        // The side bar shows the selection's own appearance again.
        UpdatePropertySections();
        return;
    }
    if (SELECTION_SET* selection = GetPageSelection(CurrentEditPage())) {
        if (action != nullptr) RecordAppearanceOnce(*action, *selection);
        STYLE_RECORD picked;
        object->StoreStyleRecord(&picked, half);
        for (CQZ_MivoObject* target : selection->GetObjects())
            target->ApplyStyleRecord(&picked, half);
    }
    // New objects take the type and its colour, pattern, gradient or pen;
    // their opacity, stroke width and line ends stay.
    if (STYLE_RECORD* style = GetDefaultStyle()) {
        const double fillAlpha = style->fillAlpha, strokeAlpha = style->strokeAlpha;
        const double strokeWidth = style->strokeWidth, strokeMiter = style->strokeMiter;
        const std::int32_t strokeCap = style->strokeCap, strokeJoin = style->strokeJoin;
        object->StoreStyleRecord(style, half);
        style->fillAlpha = fillAlpha;
        style->strokeAlpha = strokeAlpha;
        style->strokeWidth = strokeWidth;
        style->strokeMiter = strokeMiter;
        style->strokeCap = strokeCap;
        style->strokeJoin = strokeJoin;
    }
}

void CQZ_MivoWorkspaceDialog::PickFillFrom(CQZ_MivoObject* object, double, double,
                                           std::int32_t mode, CQZ_UndoAction_Mivo* action) {
    ApplyPickedStyle(object, mode, action, STYLE_RECORD_FILL);
}

void CQZ_MivoWorkspaceDialog::PickStrokeFrom(CQZ_MivoObject* object, std::int32_t mode,
                                             CQZ_UndoAction_Mivo* action) {
    ApplyPickedStyle(object, mode, action, STYLE_RECORD_STROKE);
}
