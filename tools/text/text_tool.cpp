// The straight text tool, the base of the other text tools.
#include "tools/text/text_tool.h"

#include <cairo.h>

#include <memory>
#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "foundation/text/wide_string.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/tool_data.h"
#include "model/group/group_path.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/pick_flags.h"
#include "model/render/render_flags.h"
#include "model/text/glyph_attributes.h"
#include "model/text/group_text.h"
#include "tools/base/back_buffer.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"
#include "tools/text/text_kinds.h"

namespace {

// Turns presses, drags, keys and typed characters into caret moves, character selections and edits
// of text objects. A press asks FindTextAt for a text and goes either to PlaceCaretIn, which may
// start a character drag, or to StartNewText, which only records an insertion point; OnChar and
// OnEnter then pass characters to the workspace. Press, move and release share the drag record:
// drag->text names the text being selected until OnMouseUp or CancelDrag clears it. Event points
// are in inches, while bounds and caret lines are in internal units, so kUnits is applied where
// the two meet.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
constexpr std::uint32_t kCtrlBit = 8;
constexpr char16_t kCarriageReturn = 13;
constexpr char16_t kBackspace = 8;
constexpr char32_t kLineFeed = 10;
// Hover cursors: the text beam over a text, over empty mat the tool's own.
constexpr std::int32_t kCursorOverText = 19;
constexpr std::int32_t kCursorText = 21;
constexpr std::int32_t kCursorTextVertical = 22;
constexpr std::int32_t kCursorTextPath = 23;
// Goes to the same FindChildAt parameters as kPointTolerance but is three times as large, so the
// hover test reaches further than the press.
constexpr double kHoverTolerance = 3.0;
// The bounds test of the page search, internal units.
constexpr double kPointTolerance = 1.0;
// The edited text drawn during a character drag: outlines only, or filled.
constexpr RENDER_FLAGS kOutlineFlags = RENDER_STROKE;
constexpr RENDER_FLAGS kFilledFlags = RENDER_STROKE | RENDER_FILL | RENDER_DISPLAY_OPACITY;

CQZ_String Named(const char* name) {
    return CQZ_String::FromUtf8(name);
}

// Edges count as inside, and a box with x0 > x1 or y0 > y1 contains nothing. Point and box must be
// in the same units.
bool Contains(const BOX_2D& box, double x, double y) {
    return x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;
}

}  // namespace

void CQZ_MivoToolUI_Text::EventPoint(std::int32_t x, std::int32_t y, double& dx, double& dy) const {
    // Zeroed first, so that without a view the caller gets (0, 0) and not uninitialised values.
    dx = dy = 0;
    if (view != nullptr) view->ViewToDocument(x, y, dx, dy);
}

std::int32_t CQZ_MivoToolUI_Text::CurrentToolId() const {
    PROJECT_DOCUMENT* document = Document();
    // The id comes from the document and not from this class, so code inherited by the other text
    // tools sees the tool the document names.
    return document != nullptr ? document->toolData.toolType : TOOL_TYPE_TEXT;
}

CQZ_MivoObjectGroupText* CQZ_MivoToolUI_Text::SingleText() const {
    SELECTION_SET* selection = Selection();
    return selection != nullptr ? selection->GetSingleText() : nullptr;
}

// Three passes in order of preference: outlines of selected texts, the page's children from last
// to first, then the bounding boxes of selected texts. The order lets a selected text win over
// another one at the same point, while its mere box counts only when nothing was hit directly.
CQZ_MivoObjectGroupText* CQZ_MivoToolUI_Text::FindTextAt(double x, double y) {
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    if (page == nullptr) return nullptr;
    if (selection != nullptr) {
        for (CQZ_MivoObject* object : selection->GetObjects()) {
            if (object != nullptr && object->type == OBJECT_TYPE_TEXT &&
                object->HitTestOutline(x, y, LIST_WIDE_OUTLINE)) {
                return AsText(object);
            }
        }
    }
    if (page->root != nullptr) {
        auto& children = page->root->children;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            CQZ_MivoObject* child = *it;
            // A hidden or locked folder is passed over together with its contents.
            if (child == nullptr || !child->IsVisible() || child->locked) continue;
            if (child->type == OBJECT_TYPE_FOLDER) {
                // The first object found in a layer decides.
                CQZ_MivoObject* found =
                    child->FindChildAt(x, y, nullptr, kPointTolerance, kPointTolerance, PICK_NONE);
                if (CQZ_MivoObjectGroupText* text = AsText(found)) return text;
                // A hit that is not a text ends the search of this folder only; the loop goes on
                // with the earlier children.
                continue;
            }
            if (child->type == OBJECT_TYPE_TEXT &&
                child->HitTestPoint(x, y, kPointTolerance, kPointTolerance)) {
                return AsText(child);
            }
        }
    }
    // Catches a press inside a selected text's box that missed the hit tests above; without this
    // pass OnMouseDown would start a new text there. Bounds are in internal units, hence the
    // scaling: x = 2 inches is compared as 2 * kUnits.
    if (selection != nullptr) {
        for (CQZ_MivoObject* object : selection->GetObjects()) {
            if (object != nullptr && object->type == OBJECT_TYPE_TEXT &&
                Contains(object->GetBounds(), x * kUnits, y * kUnits)) {
                return AsText(object);
            }
        }
    }
    return nullptr;
}

void CQZ_MivoToolUI_Text::FinishEditedText(CQZ_MivoObjectGroupText* edited,
                                           CQZ_MivoObjectGroupText* except) {
    // Passing the text about to be edited as `except` keeps its cursor and flag when the user
    // presses again in the same text.
    if (edited == nullptr || edited == except || !edited->editing) return;
    edited->CursorUp(true);
    edited->editing = false;
}

void CQZ_MivoToolUI_Text::SwitchToToolOf(CQZ_MivoObjectGroupText* text) {
    const std::int32_t tool = TextToolOf(text);
    // TextToolOf gives -1 for an object that is not a text, and then the tool stays. For example,
    // an arched text gives 29; with tool 2 current, SetTool(29, false) is called.
    if (tool >= 0 && tool != CurrentToolId() && workspace != nullptr) {
        workspace->SetTool(tool, false);
    }
}

// Here `text` must not be null. The old text is finished first, then the selection, the tool and
// finally the cursor move to the new one.
bool CQZ_MivoToolUI_Text::PlaceCaretIn(CQZ_MivoObjectGroupText* text, double x, double y,
                                       CQZ_MivoObjectGroupText* edited, bool selectAlone) {
    PAGE_DATA* page = Page();
    FinishEditedText(edited, text);
    if (selectAlone && page != nullptr) {
        page->ClearSelection();
        if (page->selection != nullptr) page->selection->Add(text, false, false);
    }
    SwitchToToolOf(text);
    // Set after the tool switch, because OnDeactivate ends text editing for the selection, which
    // may already hold this text; a flag set earlier could be lost.
    text->editing = true;
    // Null means that no glyph was hit: the caret is switched on at once and no drag starts. After
    // a hit, only the caret line is set here, and OnMouseUp switches the caret on.
    if (text->PlaceCursorAt(x, y) == nullptr) {
        if (view != nullptr) view->SetCaretActive(true);
        return false;
    }
    const TEXT_CARET caret = text->GetCaret();
    if (view != nullptr) view->SetCaretLine(caret.x0, caret.y0, caret.x1, caret.y1);
    StartDrag(x, y, DRAG_TEXT_SELECT, nullptr);
    // DragSelect and OnMouseUp find their text through this field; while it is null, DragSelect
    // does nothing.
    if (drag != nullptr) drag->text = text;
    return true;
}

// Runs from the insertion point towards smaller y by the font size, taken in inches. With x = 2, y
// = 3 and size = 1 the line goes from (2, 3) to (2, 2), each times kUnits.
void CQZ_MivoToolUI_Text::NewTextCaret(double x, double y, double size, double line[4]) const {
    line[0] = x * kUnits;
    line[1] = y * kUnits;
    line[2] = x * kUnits;
    line[3] = y * kUnits - kUnits * size;
}

bool CQZ_MivoToolUI_Text::StartNewText(double x, double y) {
    PROJECT_DOCUMENT* document = Document();
    PAGE_DATA* page = Page();
    if (document == nullptr || page == nullptr) return false;
    // Must come before ClearSelection, since SingleText reads the selection, and before
    // RemoveEmptyTexts, which may take that same text off the page.
    FinishEditedText(SingleText(), nullptr);
    RemoveEmptyTexts();
    page->ClearSelection();
    if (workspace != nullptr) workspace->RedrawMat(MAT_REDRAW_NONE);
    // The point is kept in inches in the document, in its tool data and, below, as the view's
    // caret anchor. The three must be changed together.
    document->textInsertX = x;
    document->textInsertY = y;
    document->toolData.textAnchorX = x;
    document->toolData.textAnchorY = y;
    // Without a workspace there is no current format, and the caret is one inch high.
    double size = 1;
    if (workspace != nullptr) {
        const GLYPH_ATTRIBUTES& format = workspace->GetCurrentTextFormat();
        workspace->SetCurrentFont(format);
        size = format.fontSize;
    }
    if (view != nullptr) {
        view->caretAnchorX = x;
        view->caretAnchorY = y;
        double line[4];
        NewTextCaret(x, y, size, line);
        view->SetCaretLine(line[0], line[1], line[2], line[3]);
        view->SetCaretActive(true);
    }
    return false;
}

bool CQZ_MivoToolUI_Text::OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t) {
    if (Page() == nullptr) return false;
    double px = 0, py = 0;
    EventPoint(x, y, px, py);
    if (CQZ_MivoObjectGroupText* text = FindTextAt(px, py)) {
        // SingleText is evaluated before the call, while the selection still names the old text.
        // Read after PlaceCaretIn has cleared the selection, it could no longer find the text to
        // finish.
        return PlaceCaretIn(text, px, py, SingleText(), true);
    }
    return StartNewText(px, py);
}

// Redraws just the edited text over the restored back buffer, so a drag step needs no full redraw
// of the mat. The restore comes first, or the highlight of the previous step would remain.
void CQZ_MivoToolUI_Text::ShowEditedText(CQZ_MivoObjectGroupText* text) {
    if (view == nullptr || text == nullptr) return;
    RestoreBackBuffer(*view);
    if (view->screenSurface.context != nullptr) {
        const RENDER_FLAGS flags =
            CQZ_Preferences::Global().outlines_only ? kOutlineFlags : kFilledFlags;
        cairo_save(view->screenSurface.context);
        view->ApplyViewTransform(&view->screenSurface);
        auto* group = dynamic_cast<CQZ_MivoObjectGroupPath*>(text->parent);
        CQZ_MivoObject *pairText = nullptr, *pathGiver = nullptr;
        // The path is drawn only when this text is the one in the group's pair, and before the
        // text, so that the text lies on top.
        if (group != nullptr && group->FindPair(pairText, pathGiver) && pairText == text) {
            pathGiver->Render(&view->screenSurface, flags, nullptr, nullptr);
        }
        text->Render(&view->screenSurface, flags, nullptr, nullptr);
        text->RenderSelection(&view->screenSurface);
        // Drops the view transform before DrawOverlay, which gets the surface as it was before the
        // save.
        cairo_restore(view->screenSurface.context);
    }
    view->DrawOverlay(&view->screenSurface);
    view->Present();
}

void CQZ_MivoToolUI_Text::DragSelect() {
    if (drag == nullptr || view == nullptr) return;
    CQZ_MivoObjectGroupText* text = AsText(drag->text);
    if (text == nullptr) return;
    double x = 0, y = 0;
    // The position is asked from PointerInches; the coordinates of the move event are not used.
    PointerInches(x, y);
    text->ExtendSelectionTo(x, y);
    drag->lastX = x;
    drag->lastY = y;
    ShowEditedText(text);
}

bool CQZ_MivoToolUI_Text::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    // A running character drag comes before the hover logic, so no cursor change happens during
    // it.
    if (drag != nullptr && drag->kind == DRAG_TEXT_SELECT) {
        DragSelect();
        return false;
    }
    PAGE_DATA* page = Page();
    if (view == nullptr || page == nullptr || page->root == nullptr || view->textMode != 1) {
        return false;
    }
    double px = 0, py = 0;
    EventPoint(x, y, px, py);
    CQZ_MivoObject* found =
        page->root->FindChildAt(px, py, nullptr, kHoverTolerance, kHoverTolerance, PICK_NONE);
    // Over empty mat the document's tool id picks the cursor; the arched tool falls to
    // kCursorText. Over an object that is not a text, the cursor stays as it is.
    if (found == nullptr) {
        const std::int32_t tool = CurrentToolId();
        view->SetCursorKind(tool == TOOL_TYPE_TEXT_VERT   ? kCursorTextVertical
                            : tool == TOOL_TYPE_TEXT_PATH ? kCursorTextPath
                                                          : kCursorText,
                            false);
    } else if (found->type == OBJECT_TYPE_TEXT) {
        view->SetCursorKind(kCursorOverText, false);
    }
    return false;
}

void CQZ_MivoToolUI_Text::TakeCursorFormat(CQZ_MivoObjectGroupText* text) {
    if (workspace == nullptr || text == nullptr || workspace->IsTextFormatPinned()) return;
    GLYPH_ATTRIBUTES format;
    // Gives the format a font to start from before CollectCursorFonts works on it.
    format.font.CreateSystemDefault();
    text->CollectCursorFonts(format);
    workspace->SetCurrentTextFormat(format);
}

bool CQZ_MivoToolUI_Text::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    CQZ_MivoObjectGroupText* text = drag != nullptr ? AsText(drag->text) : nullptr;
    if (text != nullptr) {
        ShowEditedText(text);
        // The format is taken before the pin is released: a pinned format outlasts this release,
        // and the next cursor move may replace it. In the other order it would be overwritten
        // here.
        TakeCursorFormat(text);
        if (workspace != nullptr) workspace->SetTextFormatPinned(false);
        drag->text = nullptr;
    }
    // Tests the kind and not the text, so the drag also ends when drag->text gave no text.
    if (drag != nullptr && drag->kind == DRAG_TEXT_SELECT) EndDrag(false);
    if (view != nullptr && Page() != nullptr) view->SetCaretActive(true);
    return true;
}

bool CQZ_MivoToolUI_Text::SelectAllAt(CQZ_MivoObjectGroupText* text,
                                      CQZ_MivoObjectGroupText* edited) {
    if (text == nullptr) return false;
    // The selection is not touched here; in OnLeftDoubleClick, SearchClearingSelection has already
    // dealt with it.
    FinishEditedText(edited, text);
    SwitchToToolOf(text);
    text->editing = true;
    text->SelectAll();
    ShowEditedText(text);
    return true;
}

bool CQZ_MivoToolUI_Text::SearchClearingSelection(std::int32_t x, std::int32_t y,
                                                  CLICK_SEARCH& out) {
    PAGE_DATA* page = Page();
    if (page == nullptr || page->root == nullptr) return false;
    EventPoint(x, y, out.x, out.y);
    // Read before ClearSelection, or the previously edited text could not be found and finished.
    // On a false return above, `out` and the selection are unchanged.
    out.edited = SingleText();
    page->ClearSelection();
    out.found = page->root->FindChildAt(out.x, out.y, page->selection.get(), 0, 0, PICK_NONE);
    return true;
}

CQZ_MivoObjectGroupText* CQZ_MivoToolUI_Text::TextOfHit(CQZ_MivoObject* found) {
    return AsText(found);
}

bool CQZ_MivoToolUI_Text::OnLeftDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t) {
    CLICK_SEARCH hit;
    // The selection is already cleared when SelectAllAt refuses, so a double click on empty mat
    // deselects.
    return SearchClearingSelection(x, y, hit) && SelectAllAt(TextOfHit(hit.found), hit.edited);
}

bool CQZ_MivoToolUI_Text::OnModifierKeys(std::uint32_t mask) {
    // Two entries on the stack mean that a temporary tool is already pushed; repeated Ctrl events
    // then add no further one.
    if (view == nullptr || (mask & kCtrlBit) == 0 || view->toolStack.size() >= 2) return false;
    view->PushArrowTool();
    return true;
}

bool CQZ_MivoToolUI_Text::OnChar(const platform::MSG& message) {
    const auto character = static_cast<char32_t>(message.wParam);
    // Line breaks come from OnEnter and deletion from OnBackspace, so these two characters are
    // consumed without adding a glyph.
    if (character == kCarriageReturn || character == kBackspace) return true;
    if (workspace != nullptr && Document() != nullptr) {
        workspace->AddGlyph(character, CurrentToolId());
    }
    return true;
}

void CQZ_MivoToolUI_Text::OnEnter() {
    // The line feed goes with the straight tool's id, whichever tool is current, whereas OnChar
    // passes the current id.
    if (workspace != nullptr && Document() != nullptr)
        workspace->AddGlyph(kLineFeed, TOOL_TYPE_TEXT);
}

void CQZ_MivoToolUI_Text::CancelDrag() {
    // A character drag under way ends with the tool, its selection kept.
    if (drag != nullptr && drag->kind == DRAG_TEXT_SELECT) {
        // Cleared before SetTool, so the next tool does not find a text drag in the shared record.
        drag->text = nullptr;
        EndDrag(false);
    }
    if (workspace != nullptr) workspace->SetTool(TOOL_TYPE_ARROW, false);
}

void CQZ_MivoToolUI_Text::DeleteCharacters(bool backwards) {
    SELECTION_SET* selection = Selection();
    if (workspace == nullptr || selection == nullptr) return;
    // A selection that holds anything but texts is left alone: these keys remove characters, not
    // objects.
    if (!selection->AreAllTexts()) return;
    workspace->DeleteGlyphs(backwards);
    if (view != nullptr) {
        PROJECT_DOCUMENT* document = Document();
        // Copied after the deletion, so that the view's anchor matches the document's insertion
        // point before the caret is updated.
        view->caretAnchorX = document->textInsertX;
        view->caretAnchorY = document->textInsertY;
        view->UpdateCaretFromText();
    }
    workspace->RedrawMat(MAT_REDRAW_NONE);
    workspace->RefreshProperties(false);
}

void CQZ_MivoToolUI_Text::OnDeletePressed() {
    DeleteCharacters(false);
}

void CQZ_MivoToolUI_Text::OnBackspace() {
    DeleteCharacters(true);
}

void CQZ_MivoToolUI_Text::AfterCursorMove(CQZ_MivoObjectGroupText* text) {
    if (view != nullptr) view->UpdateCaretFromText();
    TakeCursorFormat(text);
}

void CQZ_MivoToolUI_Text::OnArrowLeft() {
    // Without a single selected text, as after StartNewText, the arrow keys do nothing.
    if (CQZ_MivoObjectGroupText* text = SingleText()) {
        text->MoveCursor(-1);
        AfterCursorMove(text);
    }
}

void CQZ_MivoToolUI_Text::OnArrowRight() {
    if (CQZ_MivoObjectGroupText* text = SingleText()) {
        text->MoveCursor(1);
        AfterCursorMove(text);
    }
}

void CQZ_MivoToolUI_Text::OnArrowUp() {
    if (CQZ_MivoObjectGroupText* text = SingleText()) {
        text->CursorUp(false);
        AfterCursorMove(text);
    }
}

void CQZ_MivoToolUI_Text::OnArrowDown() {
    if (CQZ_MivoObjectGroupText* text = SingleText()) {
        text->CursorDown(false);
        AfterCursorMove(text);
    }
}

void CQZ_MivoToolUI_Text::RemoveEmptyTexts() {
    PAGE_DATA* page = Page();
    if (page == nullptr || page->root == nullptr || workspace == nullptr) return;
    // Opened before the deletion so that it can record the removed texts. When nothing was
    // removed, it is destroyed on return and no undo step is added.
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(Named("Delete text"), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    const int removed =
        page->DeleteEmptyContainers(page->root.get(), DELETE_EMPTY_TEXTS, action.get());
    if (removed <= 0 || action == nullptr) return;
    action->CommitItems();
    action->EndEdit(UNDO_EDIT_ITEMS);
    workspace->AddUndoAction(std::move(action));
    workspace->RefreshProperties(false);
}

void CQZ_MivoToolUI_Text::OnDeactivate() {
    PAGE_DATA* page = Page();
    SELECTION_SET* selection = Selection();
    // An inactive caret means there is no editing to close, and the selection is left untouched.
    if (view == nullptr || page == nullptr || !view->caretActive) return;
    view->SetCaretActive(false);
    if (selection == nullptr) return;
    if ((selection->AreAllTexts() || selection->AreAllTextsOnPath()) && workspace != nullptr) {
        std::unique_ptr<CQZ_UndoAction_Mivo> action =
            workspace->CreateUndoAction(Named("Delete text"), 0);
        if (action != nullptr) {
            action->BeginEdit(UNDO_EDIT_ITEMS);
            // Looks at the selection only, unlike this class's RemoveEmptyTexts, which covers the
            // page. The action is handed over only if something was removed.
            if (selection->RemoveEmptyTexts(page, action.get())) {
                action->CommitItems();
                action->EndEdit(UNDO_EDIT_ITEMS);
                workspace->AddUndoAction(std::move(action));
            }
        }
    }
    // Comes after the removal and runs whether or not there was anything to remove.
    selection->EndTextEditing();
}
