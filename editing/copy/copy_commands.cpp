/*
 * Runs the edits of the copy buffer as undo steps and marks the system clipboard after a copy. An
 * edit keeps a fixed order: BeginAction, the call that changes the page, a test whether anything
 * changed, then FinishAction, which hands the action to the undo manager or drops it. Both ends of
 * an edit must be given the same flags. The objects themselves travel through COPY_BUFFER; the
 * clipboard receives only a marker.
 */
#include "editing/copy/copy_commands.h"

#include <memory>

#include "editing/undo/undo_action.h"
#include "foundation/system/clipboard.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "model/services/undo_manager.h"

namespace {

// An undo action of the page's document, begun; null when the document has
// no undo manager (the edit is then made without one).
std::unique_ptr<CQZ_UndoAction_Mivo> BeginAction(PAGE_DATA* page, const char16_t* name,
                                                 std::int32_t flags) {
    PROJECT_DOCUMENT* document = page->document;
    if (document == nullptr || document->undoManager == nullptr) return nullptr;
    auto action = std::make_unique<CQZ_UndoAction_Mivo>(document, CQZ_String(name),
                                                        document->undoManager->GetFolder(), 0);
    action->BeginEdit(flags);
    return action;
}

// Hands a changed edit's action to the manager; an unchanged one is dropped.
void FinishAction(PAGE_DATA* page, std::unique_ptr<CQZ_UndoAction_Mivo> action, std::int32_t flags,
                  bool changed) {
    // Returning here destroys the action, so an edit without effect leaves no empty step in the
    // undo history.
    if (action == nullptr || !changed) return;
    // Recorded items are committed while the edit is still open; a snapshot edit has none to
    // commit.
    if (flags == UNDO_EDIT_ITEMS) action->CommitItems();
    action->EndEdit(flags);
    // A non-null action proves that BeginAction found a document and a manager, so neither is
    // tested again. If the cast fails, the action is destroyed on return and the edit stands
    // without an undo step.
    auto* manager = dynamic_cast<CQZ_UndoManager*>(page->document->undoManager.get());
    if (manager != nullptr) manager->AddAction(std::move(action));
}

bool AfterCopy(COPY_BUFFER& buffer, CQZ_Clipboard* clipboard) {
    // With nothing to offer, the system clipboard is left alone and keeps what another program put
    // there.
    if (buffer.IsEmpty()) return false;
    if (clipboard != nullptr) PublishObjectMarker(*clipboard);
    return true;
}

}  // namespace

bool PublishObjectMarker(CQZ_Clipboard& clipboard) {
    // Registration comes before Clear, so when it fails the clipboard still has its old content.
    if (clipboard.FormatId(kClipboardObjectFormatName) == 0 &&
        !clipboard.RegisterFormat(kClipboardObjectFormatName, 0)) {
        return false;
    }
    clipboard.Clear();
    return clipboard.SetObjectData(&kClipboardObjectMarker, nullptr);
}

bool CopyCommand(COPY_BUFFER& buffer, PAGE_DATA* page, CQZ_Clipboard* clipboard) {
    if (page == nullptr) return !buffer.IsEmpty();
    buffer.CopySelection(page->selection.get());
    return AfterCopy(buffer, clipboard);
}

bool CutCommand(COPY_BUFFER& buffer, PAGE_DATA* page, FONT_CACHE* fontCache,
                CQZ_Clipboard* clipboard) {
    if (page == nullptr) return !buffer.IsEmpty();
    auto action = BeginAction(page, u"Cut", UNDO_EDIT_ITEMS);
    // The copy must come before DeleteSelection, which takes the selected originals off the page.
    buffer.CopySelection(page->selection.get());
    // Read after the copy, so that only the deletion decides whether there is an undo step.
    const std::uint32_t changes = GetChangeCounter();
    page->DeleteSelection(fontCache, action.get());
    const bool changed = GetChangeCounter() != changes;
    FinishAction(page, std::move(action), UNDO_EDIT_ITEMS, changed);
    if (!changed) return !buffer.IsEmpty();
    return AfterCopy(buffer, clipboard);
}

PASTE_SOURCE PasteSourceOf(CQZ_Clipboard* clipboard, const COPY_BUFFER& buffer) {
    if (clipboard == nullptr) return buffer.IsEmpty() ? PASTE_SOURCE_NONE : PASTE_SOURCE_OBJECTS;
    // The private format needs an id before the query can look for it, so it is registered here if
    // no copy has done so yet.
    if (clipboard->FormatId(kClipboardObjectFormatName) == 0) {
        clipboard->RegisterFormat(kClipboardObjectFormatName, 0);
    }
    platform::UINT format = 0;
    switch (clipboard->QueryFormats(
        CLIPBOARD_WANT_TEXT | CLIPBOARD_WANT_BITMAP | CLIPBOARD_WANT_PRIVATE, format, nullptr)) {
    case CLIPBOARD_TEXT: return PASTE_SOURCE_TEXT;
    case CLIPBOARD_BITMAP: return PASTE_SOURCE_BITMAP;
    // The marker carries no objects and may come from another running copy of the program. The
    // buffer can therefore be empty here; PasteCommand then adds nothing and returns false.
    case CLIPBOARD_PRIVATE: return PASTE_SOURCE_OBJECTS;
    default: return PASTE_SOURCE_NONE;
    }
}

bool PasteCommand(COPY_BUFFER& buffer, PAGE_DATA* page, bool repeat, FONT_CACHE* fontCache) {
    if (page == nullptr) return false;
    auto action = BeginAction(page, repeat ? u"Paste" : u"Paste in Place", UNDO_EDIT_ITEMS);
    const size_t before = page->root->children.size();
    buffer.Paste(page, repeat, action.get(), fontCache);
    // Paste returns true even when it added nothing, so the root's child count decides: 4 before
    // and 6 after is a change, 4 and 4 drops the action.
    const bool changed = page->root->children.size() != before;
    FinishAction(page, std::move(action), UNDO_EDIT_ITEMS, changed);
    return changed;
}

PASTE_FILL_SETTINGS AutoFillSettings(const PROJECT_DOCUMENT& document) {
    PASTE_FILL_SETTINGS settings;
    const BOX_2D area = document.CutAreaOnPage();
    settings.areaLeft = area.x0;
    settings.areaRight = area.x1;
    settings.areaTop = area.y0;
    settings.areaBottom = area.y1;
    settings.spacing = kAutoFillSpacing;
    return settings;
}

bool PasteFillCommand(COPY_BUFFER& buffer, PAGE_DATA* page) {
    if (page == nullptr || page->document == nullptr) return false;
    // PasteFill takes no action and records no layers, so this step relies on a page snapshot
    // instead of items.
    auto action = BeginAction(page, u"Auto fill", UNDO_EDIT_SNAPSHOT);
    const size_t before = page->root->children.size();
    buffer.PasteFill(page, AutoFillSettings(*page->document));
    // The whole grid arrives as one folder, so the count grows by one however many copies it
    // holds.
    const bool changed = page->root->children.size() != before;
    FinishAction(page, std::move(action), UNDO_EDIT_SNAPSHOT, changed);
    return changed;
}
