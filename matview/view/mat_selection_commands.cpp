// The selection commands the main window hands to the mat view: Select All
// through the current tool, Select Same Fill and Select Same Stroke,
// Deselect All, and the keyboard nudge as one undo step.
#include <memory>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "matview/view/mat_view_internal.h"
#include "matview/view/mat_view_tool.h"
#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/object/appearance_types.h"
#include "model/object/object_counters.h"
#include "model/object/object_types.h"
#include "model/object/style_record.h"

namespace {

// Fill types and stroke types the commands tell apart.
constexpr int kNoFill = 0, kColorFill = 1, kPatternFill = 2, kGradientFill = 3;
constexpr int kNoStroke = 0, kColorStroke = 1, kPenStroke = 2;

// The stroke type of the object itself, or -1 when it cannot say.
int OwnStrokeType(CQZ_MivoObject* object) {
    // The value -1 equals none of the stroke types above. SelectSameStroke relies on that: a group
    // whose answer is not uniform counts as different from no stroke, so it is searched inside
    // rather than taken whole.
    int type = -1;
    return object->GetStrokeType(type) == QUERY_UNIFORM ? type : -1;
}

}  // namespace

// The current tool decides what gets selected. Nothing is redrawn or reported here, unlike in the
// commands below, so that is left to OnSelectAll; without a tool the command does nothing.
void CQZ_MivoControlMatUI::SelectAll() {
    if (currentTool != nullptr) currentTool->OnSelectAll();
}

void CQZ_MivoControlMatUI::DeselectAll() {
    if (SELECTION_SET* selection = SelectionOf(CurrentPage())) selection->Clear();
    RedrawView(MAT_REDRAW_NONE);
    if (commands != nullptr) commands->SelectionChanged();
}

// The fill to look for comes from the selected objects, or from the default style when nothing is
// selected. Without a style either, the search is for objects with no fill.
void CQZ_MivoControlMatUI::SelectSameFill() {
    PAGE_DATA* page = CurrentPage();
    SELECTION_SET* selection = SelectionOf(page);
    if (selection == nullptr) return;
    const STYLE_RECORD* style = GetDefaultStyle();
    const bool empty = selection->objects.empty();
    int fillType = style != nullptr ? style->fillType : kNoFill;
    if (!empty) selection->GetCommonFillType(fillType);
    switch (fillType) {
        case kNoFill: selection->SelectSameNoFill(page); break;
        case kColorFill: {
            CQZ_Color colour = style != nullptr ? style->fillColor : CQZ_Color{};
            if (!empty) selection->GetCommonFillColor(colour);
            selection->SelectSameFillColor(colour, page);
            break;
        }
        case kPatternFill: {
            CQZ_PatternFillRecord* fill = style != nullptr ? style->patternFill.get() : nullptr;
            if (!empty) {
                // Dropping the default style's pattern first keeps it from standing in for a
                // selection that yields no common pattern. The null then ends the command before
                // any search, redraw or notification.
                fill = nullptr;
                selection->GetCommonPatternFill(fill);
            }
            if (fill == nullptr) return;
            selection->SelectSamePatternFill(fill, page);
            break;
        }
        case kGradientFill: {
            CQZ_MivoGradient* gradient = style != nullptr ? style->gradient.get() : nullptr;
            if (!empty) {
                gradient = nullptr;
                selection->GetCommonGradient(gradient);
            }
            if (gradient == nullptr) return;
            selection->SelectSameGradient(gradient, page);
            break;
        }
        default: return;
    }
    RedrawView(MAT_REDRAW_NONE);
    if (commands != nullptr) commands->SelectionChanged();
}

void CQZ_MivoControlMatUI::SelectSameStroke() {
    PAGE_DATA* page = CurrentPage();
    SELECTION_SET* selection = SelectionOf(page);
    if (selection == nullptr || page->root == nullptr) return;
    const STYLE_RECORD* style = GetDefaultStyle();
    const bool empty = selection->objects.empty();
    int strokeType = style != nullptr ? style->strokeType : kNoStroke;
    if (!empty) selection->GetCommonStrokeType(strokeType);
    switch (strokeType) {
        case kNoStroke: {
            // The common stroke type has to be read before this, because clearing drops the very
            // objects it is read from.
            selection->Clear();
            for (CQZ_MivoObject* child : page->root->children) {
                const int own = OwnStrokeType(child);
                // A group that answers uniformly "no stroke" is added whole by the branch below.
                // One with any other answer, -1 included, may still hold strokeless objects, so
                // the search goes on inside it.
                if (IsGroupLikeType(child->type) && own != kNoStroke) {
                    selection->SelectSameNoStroke(child);
                } else if (own == kNoStroke) {
                    selection->Add(child, false, false);
                }
            }
            break;
        }
        case kColorStroke: {
            CQZ_Color colour = style != nullptr ? style->strokeColor : CQZ_Color{};
            // Read ahead of Clear for the same reason as the type: afterwards there would be no
            // selected object to take the colour from.
            if (!empty) selection->GetCommonStrokeColor(colour);
            selection->Clear();
            for (CQZ_MivoObject* child : page->root->children) {
                selection->SelectSameStrokeColor(colour, child);
            }
            break;
        }
        case kPenStroke: {
            CQZ_PenRecord* pen = style != nullptr ? style->pen.get() : nullptr;
            if (!empty) {
                pen = nullptr;
                selection->GetCommonPen(pen);
            }
            if (pen == nullptr) return;
            selection->SelectSamePen(pen, page);
            break;
        }
        default: return;
    }
    RedrawView(MAT_REDRAW_NONE);
    if (commands != nullptr) commands->SelectionChanged();
}

// Moves the selection by one preference step: direction 0 is left, 1 right, 2 up and 3 down;
// another value moves nothing. The move happens even without a command interface, but then no undo
// step is made.
void CQZ_MivoControlMatUI::NudgeSelection(std::int32_t direction) {
    SELECTION_SET* selection = SelectionOf(CurrentPage());
    if (selection == nullptr) return;
    selection->PromoteToTopLevel();
    // Zeroed here so that a count other than 0 after the move can only come from this nudge.
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        commands != nullptr ? commands->CreateUndoAction(CQZ_String(u"Nudge Object")) : nullptr;
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    selection->BeginTransform();
    const double step = CQZ_Preferences::Global().arrow_key_increment;
    switch (direction) {
        case 0: selection->NudgeLeft(step); break;
        case 1: selection->NudgeRight(step); break;
        case 2: selection->NudgeUp(step); break;
        case 3: selection->NudgeDown(step); break;
        default: break;
    }
    selection->transformInProgress = false;
    RedrawView(MAT_REDRAW_NONE);
    if (commands != nullptr) commands->RefreshSelectionGeometry();
    const bool changed = GetChangeCounter() != 0;
    SetChangeCounter(0);
    // Leaving here destroys the uncommitted action, so a nudge that changed nothing adds no empty
    // undo step.
    if (!changed || action == nullptr) return;
    selection->RecordTransformItems(*action);
    action->CommitItems();
    action->EndEdit(UNDO_EDIT_ITEMS);
    // No null test is needed: an action exists only if commands was there to create it. Ownership
    // passes on with the move.
    commands->AddUndoAction(std::move(action));
}
