// The main window's text operations: typing a character of the current text
// attributes into the page, making the selected text read a pasted text,
// deleting at the caret, choosing a font and breaking texts apart.
#include <algorithm>
#include <cmath>
#include <string>

#include "editing/selection/selection_set.h"
#include "editing/selection/text_pairs.h"
#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/appearance_types.h"
#include "model/object/object_counters.h"
#include "model/object/style_record.h"
#include "model/text/font_cache.h"
#include "model/text/glyph_attributes.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "model/text/text_split.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The Ungroup item of the Object menu.
constexpr platform::UINT kUngroupItem = 32886;
// SelectFont's flags.
constexpr std::uint32_t kFontLibraryFollows = 0x1;
constexpr std::uint32_t kFontFromLibrary = 0x10;
constexpr std::uint32_t kFontSideBar = 0x4;
constexpr std::uint32_t kFontUndoStep = 0x8;
// The appearance items' modes.
constexpr std::int32_t kRecordFill = 1;
constexpr std::int32_t kRecordStroke = 2;

// The glyph kind the text entry tools type.
std::int32_t GlyphTypeForTool(std::int32_t toolId) {
    switch (toolId) {
    case TOOL_TYPE_TEXT_VERT: return GLYPH_TYPE_VERTICAL;
    case TOOL_TYPE_TEXT_PATH: return GLYPH_TYPE_PATH;
    case TOOL_TYPE_TEXT_ARCH: return GLYPH_TYPE_ARCH;
    default: return GLYPH_TYPE_HORIZONTAL;
    }
}

CQZ_MivoObjectGroupText* SingleSelectedText(PAGE_DATA* page) {
    SELECTION_SET* selection = GetPageSelection(page);
    return selection != nullptr ? selection->GetSingleText() : nullptr;
}

// Whether a selected text has characters marked in it: a caret alone marks
// none, and a font chosen then goes to the whole text being edited.
bool MarksCharacters(const SELECTION_SET& selection) {
    for (CQZ_MivoObject* object : selection.objects) {
        CQZ_MivoObjectGroupText* text = AsText(object);
        if (text == nullptr) text = TextOfPair(object);
        int low = 0, high = 0;
        if (text != nullptr) text->RangeOf(low, high);
        if (low < high) return true;
    }
    return false;
}

std::int32_t DocumentTool(const PAGE_DATA* page) {
    return page->document != nullptr ? page->document->toolData.toolType : TOOL_TYPE_ARROW;
}

// Whether the text and its glyphs have the style's colour fill and colour
// (or no) stroke already, so that giving them again changes nothing: the
// text's and each glyph's colours and types, compared as their
// setters compare them. A pattern, gradient or pen is given again each time.
bool ShowsStyleColours(const CQZ_MivoObjectGroupText& text, const STYLE_RECORD& style) {
    if (style.fillType != FILL_TYPE_COLOR) return false;
    if (style.strokeType != STROKE_TYPE_COLOR && style.strokeType != STROKE_TYPE_NONE) return false;
    const auto shows = [&style](const CQZ_MivoObject& object) {
        return object.fillType == style.fillType && object.strokeType == style.strokeType &&
               !ColoursDiffer(object.FillColor(), style.fillColor) &&
               !ColoursDiffer(object.StrokeColor(), style.strokeColor);
    };
    return shows(text) &&
           std::all_of(text.children.begin(), text.children.end(),
                       [&shows](const CQZ_MivoObject* glyph) { return shows(*glyph); });
}

// The new-object style's fill and stroke on the text (and its glyphs); with
// an action the selection's former fills and strokes are recorded first.
void GiveCurrentAppearance(CQZ_MivoObjectGroupText& text, SELECTION_SET* selection,
                           CQZ_UndoAction_Mivo* action) {
    const STYLE_RECORD* style = GetDefaultStyle();
    if (style == nullptr) return;
    // Mostly the text has them from the keystroke before: recording every
    // glyph's appearance for undo would make each keystroke cost (and write)
    // as much as the whole text.
    if (ShowsStyleColours(text, *style)) return;
    if (action != nullptr && selection != nullptr) {
        selection->RecordSimpleAppearanceItems(*action, kRecordFill);
        selection->RecordSimpleAppearanceItems(*action, kRecordStroke);
    }
    text.SetFillColor(style->fillColor);
    if (style->fillType == FILL_TYPE_PATTERN && style->patternFill) {
        text.SetPatternFill(style->patternFill.get());
    } else if (style->fillType == FILL_TYPE_GRADIENT && style->gradient) {
        const BOX_2D bounds = text.GetBounds();
        text.SetGradient(style->gradient.get(), &bounds);
    }
    text.SetFillType(style->fillType);
    text.SetStrokeColor(style->strokeColor);
    if (style->strokeType == STROKE_TYPE_PEN && style->pen) text.SetPen(style->pen.get());
    text.SetStrokeType(style->strokeType);
}

}  // namespace

bool CQZ_MivoWorkspaceUI::AddGlyphToPage(char32_t character, std::int32_t toolId) {
    return TypeGlyph(character, toolId, nullptr);
}

bool CQZ_MivoWorkspaceUI::TypeGlyph(char32_t character, std::int32_t toolId,
                                    CQZ_UndoAction_Mivo* into) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr || document->currentPage == nullptr) return false;
    // Glyphs are loaded by UTF-16 code unit: nothing beyond can be typed.
    if (character > 0xFFFF) return true;
    const GLYPH_ATTRIBUTES& current = DefaultGlyphAttributes();
    CQZ_MivoControlMatUI* view = GetMatView();
    if (view == nullptr || !view->caretActive) {
        // A new text starts at the insertion point, kept on the mat and in view.
        const double size = std::floor(current.fontSize);
        if (document->textInsertY < size) document->textInsertY += size;
        if (view != nullptr &&
            !view->IsDocPointVisible(document->textInsertX, document->textInsertY)) {
            view->GetMatQuarterDocPoint(document->textInsertX, document->textInsertY);
        }
    }

    GLYPH_LOAD_REQUEST request;
    request.code = static_cast<std::uint16_t>(character);
    request.font = &current.font;
    request.size = current.fontSize;
    request.glyphType = GlyphTypeForTool(toolId);
    request.width = current.width;
    request.tracking = current.tracking;
    request.vOffset = current.vOffset;
    request.rotate = current.rotate;
    request.skew = current.skew;
    request.rotateType = current.rotateType;
    request.fixedSizeMode = current.fixedSizeMode;
    auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
    if (!LoadGlyphOutline(*glyph, request)) return true;
    if (const STYLE_RECORD* style = GetDefaultStyle())
        glyph->ApplyStyleRecord(style, STYLE_RECORD_FILL | STYLE_RECORD_STROKE);
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return false;
    AddFileFont(&current.font);

    std::unique_ptr<CQZ_UndoAction_Mivo> own;
    if (into == nullptr) {
        CQZ_String name;
        name.LoadResource(res::IDS_UNDO_ADD_TEXT);
        own = BeginCommandEdit(name.c_str(), UNDO_EDIT_ITEMS);
    }
    CQZ_UndoAction_Mivo* action = into != nullptr ? into : own.get();
    CQZ_MivoObjectGroupText* edited = SingleSelectedText(page);
    if (page->AddObject(glyph.get(), ADD_OBJECT_NEXT_LAYER_COLOR, action)) {
        glyph.release();
        if (view != nullptr) view->BeginCaretTyping();
        // A text that was there already has its appearance recorded; a new
        // one goes as a whole on undo.
        if (edited != nullptr) {
            GiveCurrentAppearance(*edited, GetPageSelection(page), action);
        } else if (CQZ_MivoObjectGroupText* made = SingleSelectedText(page)) {
            GiveCurrentAppearance(*made, nullptr, nullptr);
        }
    }
    if (SELECTION_SET* selection = GetPageSelection(page))
        selection->RefreshAttachments(REBUILD_NONE);
    if (into == nullptr) FinishCommandEdit(std::move(own), UNDO_EDIT_ITEMS, nullptr);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
    return true;
}

bool CQZ_MivoWorkspaceUI::InsertGlyphObject(const CQZ_MivoObjectGlyph& glyph) {
    PAGE_DATA* page = CurrentEditPage();
    if (page != nullptr) AddGlyphToPage(glyph.code, DocumentTool(page));
    OnSelectionChanged();
    return true;
}

bool CQZ_MivoWorkspaceUI::InsertClipboardText(const CQZ_String& text) {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return false;
    const std::int32_t toolId = DocumentTool(page);
    const std::u16string wanted(text.view());
    // The whole paste is one step: one Undo gives the text back as it was,
    // in its place.
    auto action = BeginCommandEdit(u"Paste", UNDO_EDIT_ITEMS);
    CQZ_MivoObjectGroupText* target = SingleSelectedText(page);
    if (target == nullptr) {
        for (char16_t code : wanted) TypeGlyph(code, toolId, action.get());
        FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
        OnSelectionChanged();
        return true;
    }
    // The characters the texts share, in order, are kept: the caret steps
    // over each, and every other character is typed before the next kept one.
    std::u16string old;
    target->GetText(old, 0, false);
    target->SetCursor(0);
    std::size_t kept = 0;
    bool allTyped = true;
    for (char16_t code : wanted) {
        if (SingleSelectedText(page) != target) {
            allTyped = false;
            break;
        }
        if (kept < old.size() && code == old[kept]) {
            target->MoveCursor(1);
            ++kept;
            continue;
        }
        const int before = target->GlyphCount();
        TypeGlyph(code, toolId, action.get());
        if (target->GlyphCount() == before) allTyped = false;
    }
    // What is left of the old text lies after the caret's last place and
    // goes, unless a character of the new one could not be made: then the
    // old characters stay rather than leave the text short of both.
    if (allTyped && kept < old.size()) {
        target->SetCursor(target->GlyphCount());
        for (std::size_t left = old.size() - kept; left > 0; --left) {
            if (target->DeleteAtCursor(TEXT_DELETE_BACKSPACE, action.get()) > 0) CountChange();
        }
    }
    FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
    return true;
}

bool CQZ_MivoWorkspaceUI::DeleteTextCharacter(bool before) {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return false;
    CQZ_String name;
    name.LoadResource(res::IDS_UNDO_DELETE_TEXT);
    auto action = BeginCommandEdit(name.c_str(), UNDO_EDIT_ITEMS);
    if (CQZ_MivoObjectGroupText* text = SingleSelectedText(page)) {
        const TEXT_DELETE_FLAGS flags = before ? TEXT_DELETE_BACKSPACE : TEXT_DELETE_NONE;
        if (text->DeleteAtCursor(flags, action.get()) > 0) CountChange();
    }
    FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
    UpdatePropertiesBar(false);
    return true;
}

bool CQZ_MivoWorkspaceUI::GetSelectedTextString(CQZ_String& out) {
    PAGE_DATA* page = CurrentEditPage();
    CQZ_MivoObjectGroupText* text = page != nullptr ? SingleSelectedText(page) : nullptr;
    if (text == nullptr) return false;
    std::u16string characters;
    text->GetText(characters, 0, true);
    out.Assign(std::u16string_view(characters));
    return true;
}

void CQZ_MivoWorkspaceUI::SetTextAttributes(const GLYPH_ATTRIBUTES& attributes) {
    GLYPH_ATTRIBUTES& current = DefaultGlyphAttributes();
    if (&attributes != &current) current.CopyFrom(attributes);
    UpdatePropertySections();
}

void CQZ_MivoWorkspaceUI::SelectFont(const FONT_INFO* font, std::int32_t index,
                                     std::uint32_t flags) {
    (void)index;  // the main window's form hands it to the library window
    if (font == nullptr) return;
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    const std::int32_t toolId = document != nullptr ? document->toolData.toolType : TOOL_TYPE_ARROW;
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection != nullptr && !selection->objects.empty() && selection->AreAllTexts()) {
        std::unique_ptr<CQZ_UndoAction_Mivo> action;
        if ((flags & kFontUndoStep) != 0) {
            CQZ_String name;
            name.LoadResource(res::IDS_UNDO_SELECT_FONT);
            action = BeginCommandEdit(name.c_str(), UNDO_EDIT_ITEMS);
        }
        FONT_CACHE* cache = documents != nullptr ? &FontCache() : nullptr;
        // Arrow and node tools give the whole texts the font; the text tools
        // the marked characters, or the whole text when the caret marks none.
        const bool wholeText = toolId < TOOL_TYPE_TEXT || !MarksCharacters(*selection);
        if (selection->SetFont(font, nullptr, wholeText, action.get(), cache) > 0) {
            selection->RefreshAttachments(REBUILD_NONE);
            FinishCommandEdit(std::move(action), UNDO_EDIT_ITEMS, nullptr);
            RedrawMat(MAT_REDRAW_NONE);
            RefreshDocumentPanels(false);
        }
    }
    GLYPH_ATTRIBUTES& current = DefaultGlyphAttributes();
    if (font != &current.font) current.font.CopyFrom(*font);
    current.mixed[GLYPH_ATTRIBUTE_FONT] = 0;
    if (toolId == TOOL_TYPE_TEXT) textToolFontChosen = true;
    if ((flags & (kFontLibraryFollows | kFontFromLibrary)) != 0) {
        textToolFontChosen = false;
        UpdatePropertySections();
    } else if ((flags & kFontSideBar) != 0) {
        UpdatePropertySections();
    }
}

void CQZ_MivoWorkspaceUI::BreakTextApart(std::int32_t mode) {
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(u"Ungroup", UNDO_EDIT_SNAPSHOT);
    const std::vector<CQZ_MivoObject*> listed = selection->objects;
    selection->Clear();
    SplitTexts(listed, static_cast<TEXT_SPLIT_FLAGS>(mode));
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
    if (objectMenu.menu != nullptr) {
        platform::EnableMenuItem(objectMenu.menu, kUngroupItem,
                                 platform::MF_BYCOMMAND | platform::MF_GRAYED);
    }
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}
