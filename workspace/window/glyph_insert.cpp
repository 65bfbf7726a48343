// Typed characters onto the current page: each one a glyph of the current
// font, size and text settings, added to the edited text (or to a new text
// at the insertion point) as one undo step "Add text".
#include <cmath>
#include <memory>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "model/object/style_record.h"
#include "model/text/glyph.h"
#include "model/text/glyph_attributes.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_dialog.h"

namespace {

// The text kind each text tool types.
std::int32_t GlyphTypeOfTool(std::int32_t toolId) {
    switch (toolId) {
    case TOOL_TYPE_TEXT_VERT: return GLYPH_TYPE_VERTICAL;
    case TOOL_TYPE_TEXT_PATH: return GLYPH_TYPE_PATH;
    case TOOL_TYPE_TEXT_ARCH: return GLYPH_TYPE_ARCH;
    // Any other tool id, not just the horizontal text tool, types horizontal text.
    default: return GLYPH_TYPE_HORIZONTAL;
    }
}

}  // namespace

// Builds the glyph completely before it touches the page or starts an undo step. False means there
// is no document or current page; true means the character was dealt with, even if its outline
// could not be loaded and nothing was added.
bool CQZ_MivoWorkspaceDialog::AddGlyphToPage(char32_t character, std::int32_t toolId) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr || document->currentPage == nullptr) return false;
    const GLYPH_ATTRIBUTES& format = DefaultGlyphAttributes();
    if (!matView.caretActive) {
        // A new text starts below the mat's top edge, inside the view.
        const double size = std::floor(format.fontSize);
        // With a size of 2.5 the floor is 2, so an insertion point at 0.5 moves down to 2.5, while
        // one at 3 stays. If the point is then out of view, GetMatQuarterDocPoint replaces it.
        if (document->textInsertY < size) document->textInsertY += size;
        if (!matView.IsDocPointVisible(document->textInsertX, document->textInsertY))
            matView.GetMatQuarterDocPoint(document->textInsertX, document->textInsertY);
    }
    GLYPH_LOAD_REQUEST request;
    request.code = static_cast<std::uint16_t>(character);
    request.glyphType = GlyphTypeOfTool(toolId);
    // The request only points at the default attributes' font, so it must not outlive them.
    request.font = &format.font;
    request.size = format.fontSize;
    request.width = format.width;
    request.tracking = format.tracking;
    request.vOffset = format.vOffset;
    request.rotate = format.rotate;
    request.skew = format.skew;
    request.rotateType = format.rotateType;
    request.fixedSizeMode = format.fixedSizeMode;
    auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
    if (!LoadGlyphOutline(*glyph, request)) return true;
    const STYLE_RECORD* style = GetDefaultStyle();
    if (style != nullptr) glyph->ApplyStyleRecord(style, STYLE_RECORD_FILL | STYLE_RECORD_STROKE);
    PAGE_DATA* page = document->currentPage;

    // Zeroed before the edit, so that changes counted earlier are not taken for part of this one.
    SetChangeCounter(0);
    CQZ_String name;
    name.LoadResource(res::IDS_UNDO_ADD_TEXT);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = CreateUndoAction(name, 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    SELECTION_SET* selection = GetPageSelection(page);
    // Looked up before the glyph is added, to remember the text that was already being edited.
    CQZ_MivoObjectGroupText* edited = selection != nullptr ? selection->GetSingleText() : nullptr;
    if (page->AddObject(glyph.get(), ADD_OBJECT_NEXT_LAYER_COLOR, action.get())) {
        // The page owns the glyph only once AddObject succeeds; after a failure the unique_ptr
        // still deletes it on return.
        glyph.release();
        matView.BeginCaretTyping();
    }
    // Without an edited text at the start, the selection is asked again, as adding the glyph may
    // have left a new text selected.
    if (edited == nullptr && selection != nullptr) edited = selection->GetSingleText();
    if (edited != nullptr && style != nullptr)
        edited->ApplyStyleRecord(style, STYLE_RECORD_FILL | STYLE_RECORD_STROKE);
    if (selection != nullptr) selection->RefreshAttachments(REBUILD_NONE);
    // Hands over the undo action, so it must come after the last edit that belongs to this step.
    FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
    RedrawMat(0);
    UpdatePropertiesBar(false);
    return true;
}
