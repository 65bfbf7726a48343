// SELECTION_SET: the text setters of the text side bar, the font menu and
// the text tools, each recording one undo item per text it changes, the
// removal of empty texts, the transfer to another page and the recorders
// the other edits call.
#include <algorithm>
#include <functional>
#include <memory>

#include "editing/selection/selection_set.h"
#include "editing/copy/copy_buffer.h"
#include "editing/selection/text_pairs.h"
#include "editing/undo/object_items.h"
#include "editing/undo/text_items.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "model/text/glyph_attributes.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "model/text/text_justify_format.h"

namespace {

// A null action means that the caller wants no undo, and the edit goes on unrecorded. The item is
// built from the text as it stands, so this has to run before the change.
void RecordEditText(CQZ_UndoAction_Mivo* action, CQZ_MivoObjectGroupText* text) {
    if (action != nullptr)
        action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditText>(text));
}

// Each listed text, and the text of each listed pair, in list order; `set`
// is called after the text's item is recorded. `listed` says whether the
// text is itself listed (not a pair's text).
void ForEachSelectedText(std::vector<CQZ_MivoObject*>& objects, CQZ_UndoAction_Mivo* action,
                         const std::function<void(CQZ_MivoObjectGroupText&, bool listed)>& set) {
    // A copy: the setters never change the list, but stay safe if one does.
    const std::vector<CQZ_MivoObject*> listed = objects;
    for (CQZ_MivoObject* object : listed) {
        CQZ_MivoObjectGroupText* text = AsText(object);
        // Noted before `text` may be replaced by a pair's text, because afterwards the two cases
        // look the same.
        const bool isListed = text != nullptr;
        if (text == nullptr) text = TextOfPair(object);
        // A plain group ends up here: texts nested in groups are not reached, unlike in
        // CollectStraightTexts, which goes down into them.
        if (text == nullptr) continue;
        RecordEditText(action, text);
        set(*text, isListed);
    }
}

// Depth-first walk that appends the straight texts at or below the object, children in their
// stored order. It only adds to `out`; the caller clears it.
void CollectStraightTexts(CQZ_MivoObject* object, std::vector<CQZ_MivoObjectGroupText*>& out) {
    if (CQZ_MivoObjectGroupText* text = AsText(object)) {
        if (text->textKind == TEXT_KIND_STRAIGHT) out.push_back(text);
        // Any text ends the walk, whatever its kind, so an arch text is neither collected nor
        // searched.
        return;
    }
    // A pair is left out whole, so neither its text nor its path is looked into. A group that
    // holds a straight text and a pair yields just the straight text.
    if (IsTextOnPathPair(object)) return;
    for (CQZ_MivoObject* child : object->children) CollectStraightTexts(child, out);
}

// Records the object before its descendants, with the same mode for the whole subtree. A group of
// two leaf objects gives three items: the group, the first leaf, the second leaf.
void RecordSimpleAppearanceTree(CQZ_UndoAction_Mivo& action, CQZ_MivoObject* object,
                                std::int32_t mode) {
    action.AddItem(
        std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearanceSimple>(object, mode));
    if (!object->HasChildObjects()) return;
    for (CQZ_MivoObject* child : object->children) {
        RecordSimpleAppearanceTree(action, child, mode);
    }
}

}  // namespace

// Returns the number of texts given the font, counting a pair's text as one. A null font changes
// and records nothing and returns 0.
int SELECTION_SET::SetFont(const FONT_INFO* font, void* glyphSet, bool wholeText,
                           CQZ_UndoAction_Mivo* action, FONT_CACHE* fontCache) {
    if (font == nullptr) return 0;
    // The texts are given this copy and not the caller's record.
    FONT_INFO local;
    local.CopyFrom(*font);
    int count = 0;
    ForEachSelectedText(objects, action, [&](CQZ_MivoObjectGroupText& text, bool) {
        // The order matters: the text leaves the cache while it still has its old fonts and is
        // added again once it has the new ones. Removing it after SetFont would look for the wrong
        // fonts.
        if (fontCache != nullptr) fontCache->RemoveTextFonts(&text);
        text.SetFont(&local, glyphSet, wholeText);
        if (fontCache != nullptr) fontCache->AddTextFonts(&text);
        ++count;
    });
    return count;
}

// Returns 1 when no straight text is listed, 0 when all listed ones share their settings and 2
// when two differ. On 1 `out` is untouched; on 2 it holds the format of the first straight text.
// Texts in groups and pairs are not looked at.
int SELECTION_SET::GetCommonTextFormat(TEXT_JUSTIFY_FORMAT& out) {
    bool first = true;
    int status = 1;
    for (CQZ_MivoObject* object : objects) {
        CQZ_MivoObjectGroupText* text = AsText(object);
        if (text == nullptr || text->textKind != TEXT_KIND_STRAIGHT) continue;
        const TEXT_JUSTIFY_FORMAT& format = text->GetJustifyFormat();
        if (first) {
            out = format;
            first = false;
            status = 0;
        } else if (!format.SameSettings(out)) {
            // One difference settles the answer, so the remaining objects are not compared.
            return 2;
        }
    }
    return status;
}

// Reaches the same texts as GetCommonTextFormat, so a format read there can be written back here.
// It takes no action and records nothing; undo is up to the caller.
void SELECTION_SET::SetTextFormatRecord(const TEXT_JUSTIFY_FORMAT& record) {
    const std::vector<CQZ_MivoObject*> listed = objects;
    for (CQZ_MivoObject* object : listed) {
        CQZ_MivoObjectGroupText* text = AsText(object);
        if (text != nullptr && text->textKind == TEXT_KIND_STRAIGHT) text->SetJustifyFormat(record);
    }
}

// Works on the straight texts found by CollectTextObjects, including those inside groups. Returns
// true only if at least one text had another justification.
bool SELECTION_SET::SetJustification(int justification, CQZ_UndoAction_Mivo* action) {
    std::vector<CQZ_MivoObjectGroupText*> texts;
    CollectTextObjects(texts);
    bool changed = false;
    for (CQZ_MivoObjectGroupText* text : texts) {
        // Skipping texts that already match keeps them out of the undo action. With three texts of
        // which one already matches, two items are recorded.
        if (text->GetJustification() == justification) continue;
        if (action != nullptr)
            action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditTextJustify>(text));
        text->SetJustification(justification);
        changed = true;
    }
    return changed;
}

// Rebuilds the summary from nothing: old glyphs are cleared, the glyphs of each selected text are
// added, and Summarize runs once over all of them. The null action keeps this read from recording
// undo items.
void SELECTION_SET::CollectTextFonts(GLYPH_ATTRIBUTES& summary) {
    summary.glyphs.clear();
    ForEachSelectedText(objects, nullptr, [&](CQZ_MivoObjectGroupText& text, bool) {
        for (int i = 0; i < text.GlyphCount(); ++i) summary.AddGlyph(text.GlyphAt(i));
    });
    summary.Summarize();
}

// Clears the editing flag on listed texts and on the texts of listed pairs, without an undo item,
// since the content does not change.
void SELECTION_SET::EndTextEditing() {
    ForEachSelectedText(objects, nullptr,
                        [](CQZ_MivoObjectGroupText& text, bool) { text.editing = false; });
}

bool SELECTION_SET::SetGlyphSizeMode(int mode, bool wholeText, CQZ_UndoAction_Mivo* action) {
    // The item is recorded before the text changes at all, so that Undo
    // brings back the mode the text had, not the plain mode it passes
    // through on the way to the new one.
    ForEachSelectedText(objects, action, [&](CQZ_MivoObjectGroupText& text, bool listed) {
        // A listed text goes through mode 0 before it takes a nonzero mode, while a pair's text
        // takes the new mode directly. For mode 0 the single call below is enough.
        if (listed && mode != 0) text.SetFixMode(0, wholeText);
        text.SetFixMode(mode, wholeText);
    });
    return true;
}

// Like the glyph setters that follow, this records an item for each text reached, even one that
// already has the value, and returns true even when no text was reached. `wholeText` is passed on
// to the text, which decides what it covers.
bool SELECTION_SET::SetGlyphSize(double size, bool wholeText, CQZ_UndoAction_Mivo* action) {
    ForEachSelectedText(objects, action, [&](CQZ_MivoObjectGroupText& text, bool) {
        text.SetFontSize(size, TEXT_SETTER_NONE, wholeText);
    });
    return true;
}

bool SELECTION_SET::SetGlyphWidth(double width, bool wholeText, CQZ_UndoAction_Mivo* action) {
    ForEachSelectedText(objects, action, [&](CQZ_MivoObjectGroupText& text, bool) {
        text.SetFontWidth(width, TEXT_SETTER_NONE, wholeText);
    });
    return true;
}

bool SELECTION_SET::SetGlyphTracking(double tracking, bool wholeText, CQZ_UndoAction_Mivo* action) {
    ForEachSelectedText(objects, action, [&](CQZ_MivoObjectGroupText& text, bool) {
        text.SetTracking(tracking, wholeText);
    });
    return true;
}

bool SELECTION_SET::SetGlyphVerticalOffset(double offset, bool wholeText,
                                           CQZ_UndoAction_Mivo* action) {
    ForEachSelectedText(objects, action, [&](CQZ_MivoObjectGroupText& text, bool) {
        text.SetVerticalOffset(offset, wholeText);
    });
    return true;
}

bool SELECTION_SET::SetGlyphRotation(double angle, bool wholeText, CQZ_UndoAction_Mivo* action) {
    ForEachSelectedText(objects, action, [&](CQZ_MivoObjectGroupText& text, bool) {
        text.SetRotation(angle, wholeText);
    });
    return true;
}

bool SELECTION_SET::SetGlyphSkew(double angle, bool wholeText, CQZ_UndoAction_Mivo* action) {
    ForEachSelectedText(objects, action, [&](CQZ_MivoObjectGroupText& text, bool) {
        text.SetSkew(angle, wholeText);
    });
    return true;
}

bool SELECTION_SET::SetGlyphRotateMode(int mode, bool wholeText, CQZ_UndoAction_Mivo* action) {
    ForEachSelectedText(objects, action, [&](CQZ_MivoObjectGroupText& text, bool) {
        text.SetRotateType(mode, wholeText);
    });
    return true;
}

// Has its own loop because line spacing is for listed texts only; ForEachSelectedText would also
// change the texts of pairs.
bool SELECTION_SET::SetLineSpacing(double spacing, CQZ_UndoAction_Mivo* action) {
    const std::vector<CQZ_MivoObject*> listed = objects;
    for (CQZ_MivoObject* object : listed) {
        CQZ_MivoObjectGroupText* text = AsText(object);
        if (text == nullptr) continue;
        RecordEditText(action, text);
        text->SetLineSpacing(spacing);
    }
    return true;
}

namespace {

// Each listed arch text after its item is recorded; stops when `set`
// answers false.
bool ForEachArchText(std::vector<CQZ_MivoObject*>& objects, CQZ_UndoAction_Mivo* action,
                     const std::function<bool(CQZ_MivoObjectGroupTextArch&)>& set) {
    const std::vector<CQZ_MivoObject*> listed = objects;
    for (CQZ_MivoObject* object : listed) {
        // The kind test is cheap and drops most objects; the cast then confirms the class, as the
        // kind is only a stored value.
        if (!IsTextOfKind(object, TEXT_KIND_ARCH)) continue;
        auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(object);
        if (arch == nullptr) continue;
        if (action != nullptr) {
            // Recorded before `set` runs, so the item is built from the arch as it was.
            action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditTextArchProperties>(arch));
        }
        // Stopping here undoes nothing: arch texts handled earlier keep their change, and the
        // items recorded so far, this one's included, stay in the action. A selection without arch
        // texts gives true.
        if (!set(*arch)) return false;
    }
    return true;
}

}  // namespace

bool SELECTION_SET::SetArchType(int archType, CQZ_UndoAction_Mivo* action) {
    return ForEachArchText(objects, action, [&](CQZ_MivoObjectGroupTextArch& arch) {
        // An arch that already has this type is neither marked modified nor laid out again, though
        // its undo item has been recorded by then.
        if (arch.archType != archType) {
            arch.MarkModified();
            // The type is stored before the layout runs, so the layout sees the new value. Types
            // other than 0 and 1 are stored without a new layout.
            arch.archType = archType;
            if (archType == 0) arch.LayoutArchOb();
            if (archType == 1) arch.LayoutArchIb();
        }
        return true;
    });
}

// The arch's own answer is returned to the loop, so the first arch that refuses the angle ends the
// edit and the result is false. SetArchRadius works the same way.
bool SELECTION_SET::SetArchAngle(double angle, CQZ_UndoAction_Mivo* action) {
    return ForEachArchText(objects, action, [&](CQZ_MivoObjectGroupTextArch& arch) {
        return arch.SetArchAngle(angle, true);
    });
}

bool SELECTION_SET::SetArchRadius(double radius, CQZ_UndoAction_Mivo* action) {
    return ForEachArchText(objects, action, [&](CQZ_MivoObjectGroupTextArch& arch) {
        return arch.SetArchRadius(radius, true);
    });
}

// Answers for the first pair in list order. The 0.0 given when there is no pair cannot be told
// from a pair whose text starts at 0.
double SELECTION_SET::GetTextOnPathStart() {
    for (CQZ_MivoObject* object : objects) {
        if (CQZ_MivoObjectGroupText* text = TextOfPair(object)) return text->GetStartLength();
    }
    return 0.0;
}

// Changes only the first pair, the one GetTextOnPathStart reads, and leaves later pairs alone.
// Returns that text's own answer, or false when no pair is listed.
bool SELECTION_SET::SetTextOnPathStart(double offset, CQZ_UndoAction_Mivo* action) {
    for (CQZ_MivoObject* object : objects) {
        CQZ_MivoObjectGroupText* text = TextOfPair(object);
        if (text == nullptr) continue;
        RecordEditText(action, text);
        return text->SetStartLength(offset);
    }
    return false;
}

// Empties `out` first, so earlier contents are lost, and returns the number of texts found. The
// pointers still belong to the page's objects.
int SELECTION_SET::CollectTextObjects(std::vector<CQZ_MivoObjectGroupText*>& out) {
    out.clear();
    for (CQZ_MivoObject* object : objects) CollectStraightTexts(object, out);
    return static_cast<int>(out.size());
}

bool SELECTION_SET::RemoveEmptyTexts(PAGE_DATA* fromPage, CQZ_UndoAction_Mivo* action) {
    std::vector<CQZ_MivoObject*> empty;
    // Gathers from the end of the list, so the texts selected last are deleted first. Only listed
    // texts count; an empty text inside a group stays.
    for (auto entry = objects.rbegin(); entry != objects.rend(); ++entry) {
        if (AsText(*entry) != nullptr && (*entry)->children.empty()) empty.push_back(*entry);
    }
    if (empty.empty()) return false;
    // Clearing comes before deleting, so the list does not keep pointers to deleted texts; `empty`
    // holds them meanwhile. Without a page the texts are only deselected, and the result is still
    // true.
    Clear();
    if (fromPage == nullptr) return true;
    for (CQZ_MivoObject* text : empty) fromPage->DeleteObject(text, nullptr, action);
    return true;
}

// Returns false without touching anything when there is no target, no own page or nothing
// selected.
bool SELECTION_SET::SendToPage(PAGE_DATA* target, bool makeCopy, CQZ_UndoAction_Mivo* action) {
    if (target == nullptr || page == nullptr || objects.empty()) return false;
    // Taken before Clear empties the list, because the deletion below still needs the originals.
    const std::vector<CQZ_MivoObject*> listed = objects;
    // The copies go through a buffer of their own, as a paste in place. The
    // buffer holds the last selected first; turned round, the copies keep
    // the order in which the objects were listed.
    {
        COPY_BUFFER buffer;
        buffer.CopySelection(this);
        std::reverse(buffer.objects.begin(), buffer.objects.end());
        buffer.Paste(target, false, action, nullptr);
    }
    if (!makeCopy) {
        // A move is a copy followed by deletion from the selection's own page, both in the same
        // action, so one undo covers both. The copying has to be finished by now, as it reads the
        // selection.
        Clear();
        for (CQZ_MivoObject* object : listed) page->DeleteObject(object, nullptr, action);
    }
    return true;
}

// The three recorders take the action by reference, so one has to exist, and they must run before
// the edit they cover. This one and RecordAppearanceItems add one item per listed object and do
// not go into children; the simple one records whole subtrees.
void SELECTION_SET::RecordTransformItems(CQZ_UndoAction_Mivo& action) {
    for (CQZ_MivoObject* object : objects) {
        action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectTransform>(object));
    }
}

void SELECTION_SET::RecordAppearanceItems(CQZ_UndoAction_Mivo& action) {
    for (CQZ_MivoObject* object : objects) {
        action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearance>(object));
    }
}

void SELECTION_SET::RecordSimpleAppearanceItems(CQZ_UndoAction_Mivo& action, std::int32_t mode) {
    for (CQZ_MivoObject* object : objects) RecordSimpleAppearanceTree(action, object, mode);
}
