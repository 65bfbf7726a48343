// The undo action: snapshot and items files, and their replay.
#include "editing/undo/undo_action.h"

#include <algorithm>
#include <string>

#include "editing/selection/selection_set.h"
#include "editing/undo/glyph_items.h"
#include "editing/undo/page_layer_items.h"
#include "editing/undo/snapshot_files.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"
#include "foundation/xml/xml_reader.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "projectfile/base/mesk_xml_writer.h"
#include "projectfile/v456/mesk_v456.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// The last page-file number handed out in this process.
std::uint32_t g_lastPageFileNumber = 0;

// A number from the tick count that no "_undo" or "_redo" file of the
// folder uses yet and that this process has not handed out before: two
// actions made in one tick never share a file.
std::uint32_t TakePageFileNumber(const CQZ_FilePath& folder) {
    // The larger of the two keeps numbers rising within a process. With the last number 5000 and
    // the tick count still 5000 this gives 5001; at tick count 9000 it gives 9000.
    std::uint32_t number = std::max(GetTickCount32(), g_lastPageFileNumber + 1);
    // One number serves both files of an action, so it is free only when neither name exists: with
    // "_redo5001" present, 5001 is passed over for 5002. Without a folder there are no paths to
    // test.
    while (!folder.IsEmpty() &&
           (SnapshotFileIn(folder, "_undo" + std::to_string(number)).Exists() ||
            SnapshotFileIn(folder, "_redo" + std::to_string(number)).Exists())) {
        ++number;
    }
    // Stored after the search, so that the next call starts beyond the numbers passed over here.
    g_lastPageFileNumber = number;
    return number;
}

// The version-5 classes of the snapshots, with the fonts of the document's
// undo manager so that glyph fonts read back by name.
void PrepareUndoMesk(CQZ_MivoMeskV5& mesk, PROJECT_DOCUMENT* document) {
    PrepareSnapshotMesk(mesk, document);
    if (document == nullptr) return;
    // The cast gives null for a document without an undo manager as well as for a manager of
    // another class; the font cache is then left as it was.
    if (auto* manager = dynamic_cast<CQZ_UndoManager_Mivo*>(document->undoManager.get()))
        mesk.fontCache = manager->GetFontCache();
}

// Null when there is no page, no selection or a selection of another class; callers have to test
// the result.
SELECTION_SET* EditingSelection(PAGE_DATA* page) {
    return page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
}

}  // namespace

// Only the file names are chosen here; the files come into being when they are written. With an
// empty folder all three paths are empty and every write to them fails.
CQZ_UndoAction_Mivo::CQZ_UndoAction_Mivo(PROJECT_DOCUMENT* owner, const CQZ_String& actionName,
                                         const CQZ_FilePath& undoFolder, std::int32_t actionKind)
    : kind(actionKind), document(owner) {
    name.AssignString(actionName);
    const std::uint32_t pageNumber = TakePageFileNumber(undoFolder);
    beforePageFile = SnapshotFileIn(undoFolder, "_undo" + std::to_string(pageNumber));
    afterPageFile = SnapshotFileIn(undoFolder, "_redo" + std::to_string(pageNumber));
    std::uint32_t itemsNumber = TakeItemsFileNumber();
    while (!undoFolder.IsEmpty() &&
           SnapshotFileIn(undoFolder, "cp_" + std::to_string(itemsNumber)).Exists()) {
        itemsNumber = TakeItemsFileNumber();
    }
    itemsFile = SnapshotFileIn(undoFolder, "cp_" + std::to_string(itemsNumber));
}

// The items file goes with the action, so the action has to live as long as its step may be
// replayed.
CQZ_UndoAction_Mivo::~CQZ_UndoAction_Mivo() {
    if (!itemsFile.IsEmpty()) itemsFile.DeleteFile();
}

// Hands the result through so that callers can return it directly. A later success does not clear
// writeFailed here.
bool CQZ_UndoAction_Mivo::NoteWrite(bool written, const CQZ_FilePath& path) {
    if (!written) {
        writeFailed = true;
        if (g_debugLog != nullptr) {
            g_debugLog->PrintLine("Undo file not written: %s", path.GetPathUtf8().c_str());
        }
    }
    return written;
}

// --- Recording -------------------------------------------------------------------------------

bool CQZ_UndoAction_Mivo::BeginEdit(std::int32_t flags) {
    // Kept because Undo and Redo go by these flags to choose between the page files and the items
    // file.
    editFlags = flags;
    bool written = true;
    if ((flags & UNDO_EDIT_SNAPSHOT) != 0) written = WritePageFile(beforePageFile);
    if (document != nullptr) {
        // The selection before the edit is saved for every page, since the items that tell which
        // pages the step touches are not recorded yet. WriteSelections writes these ids as
        // "select0".
        for (const auto& page : document->pages) {
            if (SELECTION_SET* selection = EditingSelection(page.get())) {
                selection->beforeTextCursor = selection->SaveSelectionIds(false);
            }
        }
    }
    return written;
}

bool CQZ_UndoAction_Mivo::EndEdit(std::int32_t flags) {
    // This replaces the flags given to BeginEdit. Both calls need to agree on UNDO_EDIT_SNAPSHOT:
    // Undo reads the file BeginEdit wrote, but goes by the flags set here.
    editFlags = flags;
    if ((flags & UNDO_EDIT_SNAPSHOT) == 0) return true;
    return WritePageFile(afterPageFile);
}

void CQZ_UndoAction_Mivo::AddItem(std::unique_ptr<CQZ_UndoActionItem_Mivo> item) {
    if (!item) return;
    // One added glyph is enough to mark the whole action as typing; items added later do not take
    // the mark back.
    if (item->type == UNDO_ITEM_ADD_GLYPH) typing = true;
    items.push_back(std::move(item));
}

bool CQZ_UndoAction_Mivo::CommitItems() {
    // ReplayItemsFile prefers the temporary file as long as its path is set, so the path is
    // dropped before the final file is written.
    tempItemsFile.reset();
    const bool written = WriteItems(itemsFile);
    // The items go even when the write failed; from here on the step is replayed from its file
    // alone.
    ClearItems();
    return written;
}

// The items stay in memory, unlike in CommitItems, so more can be added and the whole step written
// again. Until CommitItems runs, a replay reads this temporary file.
bool CQZ_UndoAction_Mivo::CommitItemsToTempFile() {
    tempItemsFile = std::make_unique<CQZ_FilePath>();
    const std::u16string folder = itemsFile.GetFolder();
    // Without a folder the path stays empty and WriteItems reports the failure.
    if (!folder.empty()) BuildFilePath(*tempItemsFile, u"tmp_cp", folder);
    return WriteItems(*tempItemsFile);
}

void CQZ_UndoAction_Mivo::RecordAddPage(PAGE_DATA* page) {
    AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_AddPage>(page));
}

// The item takes the page over, and `index` has to be the place the page had, because Undo puts it
// back there.
void CQZ_UndoAction_Mivo::RecordDeletePage(std::unique_ptr<PAGE_DATA> page, std::int32_t index) {
    if (!page) return;
    AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_DeletePage>(std::move(page), index));
}

void CQZ_UndoAction_Mivo::RecordAddLayer(CQZ_MivoObject* object) {
    if (object == nullptr) return;
    AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_AddLayer>(object));
}

// Call this while the object is still in its parent, as its place is captured now. The item owns
// the object afterwards, so the caller only takes it out and must not delete it.
void CQZ_UndoAction_Mivo::RecordDeleteLayer(CQZ_MivoObject* object) {
    if (object == nullptr) return;
    AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_DeleteLayer>(object));
}

void CQZ_UndoAction_Mivo::RecordAddGlyph(CQZ_MivoObject* glyph) {
    if (glyph == nullptr) return;
    AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_AddGlyph>(glyph));
}

void CQZ_UndoAction_Mivo::RecordDeleteGlyph(CQZ_MivoObject* glyph) {
    if (glyph == nullptr) return;
    AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_DeleteGlyph>(glyph));
}

// --- Writing ---------------------------------------------------------------------------------

bool CQZ_UndoAction_Mivo::WritePageFile(const CQZ_FilePath& path) {
    CQZ_MivoMeskXmlWriter writer;
    if (!OpenSnapshotWriter(writer, path)) return NoteWrite(false, path);
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    // Without a current page the file holds no "mivo_undo_page" element. The write still counts as
    // done, but RestorePageFile returns false for such a file.
    if (page != nullptr) {
        CQZ_MivoMeskV5 mesk;
        PrepareUndoMesk(mesk, document);
        writer << "<mivo_undo_page pg=\"";
        // The restore finds the page to replace by this id, not by which page is current at that
        // time.
        writer.AddInt32(page->id) << "\" >\n";
        mesk.WritePage(page, writer);
        writer << "</mivo_undo_page>\n";
    }
    return NoteWrite(writer.Close(), path);
}

bool CQZ_UndoAction_Mivo::WriteItems(const CQZ_FilePath& path) {
    TraceDebugMessage("Write Undo: %s", path.GetPathUtf8().c_str());
    CQZ_MivoMeskXmlWriter writer;
    if (!OpenSnapshotWriter(writer, path)) return NoteWrite(false, path);
    CQZ_MivoMeskV5 mesk;
    PrepareUndoMesk(mesk, document);
    writer << "<mivo_undo>\n";
    // Selections go ahead of the items because the file is replayed in its own order: on Undo the
    // old selection is cleared before the first item changes any object.
    WriteSelections(writer);
    // Written newest first. Items recorded as A, B, C lie in the file as C, B, A; Undo applies
    // them in that order as it reads, and Redo collects them and runs them backwards as A, B, C.
    for (auto item = items.rbegin(); item != items.rend(); ++item) (*item)->Write(writer, mesk);
    writer << "</mivo_undo>\n";
    return NoteWrite(writer.Close(), path);
}

void CQZ_UndoAction_Mivo::WriteSelections(CQZ_XmlWriter& writer) {
    std::vector<std::int32_t> pageIds;
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        // Each page is listed once, in the order met from the newest item back: items recorded on
        // pages 7, 4, 7 give 7, 4.
        if (std::find(pageIds.begin(), pageIds.end(), (*item)->pageId) == pageIds.end()) {
            pageIds.push_back((*item)->pageId);
        }
    }
    for (std::int32_t pageId : pageIds) {
        PAGE_DATA* page = FindUndoPage(document, pageId);
        SELECTION_SET* selection = EditingSelection(page);
        // A page that is no longer in the document, such as one deleted by this step, gets no
        // selection elements.
        if (page == nullptr) continue;
        // The ids after the edit are saved only now, so the selection has to be in its final state
        // when the items are written.
        if (selection != nullptr) selection->afterTextCursor = selection->SaveSelectionIds(true);
        // Both sides are written each time, so one file serves Undo and Redo. A page without an
        // editing selection gets two elements with no ids and a false cursor flag.
        for (int side = 0; side < 2; ++side) {
            const char* element = side == 0 ? "select0" : "select1";
            writer << "<" << element << " pg=\"";
            writer.AddInt32(pageId) << "\" txt_cursor=\"";
            const bool cursor = selection != nullptr && (side == 0 ? selection->beforeTextCursor
                                                                   : selection->afterTextCursor);
            writer.AddBool(cursor) << "\">\n";
            if (selection != nullptr) {
                for (std::int32_t id : selection->GetSavedIds(side == 1)) {
                    writer << "<select id=\"";
                    writer.AddInt32(id) << "\" />\n";
                }
            }
            writer << "</" << element << ">\n";
        }
    }
}

// --- Replay ----------------------------------------------------------------------------------

bool CQZ_UndoAction_Mivo::Undo() {
    // Snapshot steps swap in the whole page; all others replay their items, with direction 0 for
    // Undo and 1 for Redo.
    if ((editFlags & UNDO_EDIT_SNAPSHOT) != 0) return RestorePageFile(beforePageFile);
    return ReplayItemsFile(0);
}

bool CQZ_UndoAction_Mivo::Redo() {
    if ((editFlags & UNDO_EDIT_SNAPSHOT) != 0) return RestorePageFile(afterPageFile);
    return ReplayItemsFile(1);
}

bool CQZ_UndoAction_Mivo::RestorePageFile(const CQZ_FilePath& path) {
    CQZ_XmlReader reader;
    CQZ_XmlElement element;
    if (!OpenSnapshotFile(path, reader, u"mivo_undo_page", element)) return false;
    CQZ_MivoMeskV5 mesk;
    PrepareUndoMesk(mesk, document);
    return ReplacePageFromXml(element, mesk);
}

bool CQZ_UndoAction_Mivo::ReplacePageFromXml(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) {
    const std::int32_t pageId = ReadUndoInt(element, "pg");
    PAGE_DATA* old = FindUndoPage(document, pageId);
    CQZ_XmlElement pageElement;
    if (old == nullptr || !FindChildElement(element, u"page", pageElement)) return false;
    // The file is read into a new page, which takes the old one's place only
    // when the read succeeded: a damaged file leaves the page as it was.
    // A snapshot holds what the page held, empty texts included; an object
    // that does not read back (the context's error) fails the whole restore
    // rather than leaving the page without it.
    std::unique_ptr<PAGE_DATA> fresh = MakeUndoReadPage(document);
    fresh->layerColorIndex = old->layerColorIndex;
    // Added after PrepareUndoMesk, which assigns readFlags and would wipe it out.
    mesk.context.readFlags |= MESK_CONTEXT_READ_EMPTY_TEXT;
    // Cleared so that the test after ReadPage sees only errors of this read.
    mesk.context.error = 0;
    if (!mesk.ReadPage(fresh.get(), pageElement) || mesk.context.error != 0) return false;
    // The new page takes over the old id, so other steps that look pages up by id still find it.
    fresh->id = pageId;
    return document->ReplacePageById(std::move(fresh), pageId);
}

bool CQZ_UndoAction_Mivo::ReplayItemsFile(std::int32_t direction) {
    // Items left in memory are dropped first; the replay works from the file alone.
    ClearItems();
    replayDirection = direction;
    const CQZ_FilePath& path = tempItemsFile ? *tempItemsFile : itemsFile;
    CQZ_XmlReader reader;
    CQZ_XmlElement element;
    if (!OpenSnapshotFile(path, reader, u"mivo_undo", element)) return false;
    CQZ_MivoMeskV5 mesk;
    PrepareUndoMesk(mesk, document);
    return ReadItemsElement(element, mesk);
}

bool CQZ_UndoAction_Mivo::ReadItemsElement(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk) {
    pagesToReselect.clear();
    std::vector<std::unique_ptr<CQZ_UndoActionItem_Mivo>> collected;
    bool ok = true;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // After the first failure the remaining children are passed over.
        if (!ok) return;
        if (name == u"item") {
            ok = ReadItem(child, mesk, collected);
        } else if (name == u"select0" && replayDirection == 0) {
            ReadSelection(child, false);
        } else if (name == u"select1" && replayDirection == 1) {
            ReadSelection(child, true);
        }
    });
    if (!ok) {
        pagesToReselect.clear();
        return false;
    }
    // Redo waits until all children are read, so a damaged item further down keeps every collected
    // Redo from running.
    if (replayDirection == 1) {
        for (auto item = collected.rbegin(); item != collected.rend(); ++item) {
            (*item)->Redo(document, mesk);
            // Each item is released right after its Redo, together with any copies it still owns,
            // before the next one runs.
            item->reset();
        }
    }
    // By id: an item of the step may have taken the page out meanwhile.
    for (const std::int32_t pageId : pagesToReselect) {
        PAGE_DATA* page = FindUndoPage(document, pageId);
        if (page == nullptr) continue;
        // The selection comes back after the items have run, when objects they restored can be
        // found by their ids again.
        if (SELECTION_SET* selection = EditingSelection(page)) {
            selection->RestoreSelectionIds(replayDirection == 1);
        }
    }
    pagesToReselect.clear();
    return true;
}

bool CQZ_UndoAction_Mivo::ReadItem(
    const CQZ_XmlElement& element, CQZ_MivoMesk& mesk,
    std::vector<std::unique_ptr<CQZ_UndoActionItem_Mivo>>& collected) {
    std::unique_ptr<CQZ_UndoActionItem_Mivo> item = CreateUndoItem(ReadUndoInt(element, "t"));
    // A type that CreateUndoItem does not know ends the replay with false.
    if (!item) return false;
    // Has to be set before Read: the whole-text item chooses its side by it and applies that side
    // while reading.
    item->replayDirection = replayDirection;
    if (!item->Read(element, mesk)) return false;
    // Undo runs at once because the file already lies newest first; a Redo item is handed to the
    // caller, who runs them in reverse.
    if (replayDirection == 0) {
        item->Undo(document, mesk);
    } else {
        collected.push_back(std::move(item));
    }
    return true;
}

void CQZ_UndoAction_Mivo::ReadSelection(const CQZ_XmlElement& element, bool after) {
    PAGE_DATA* page = FindUndoPage(document, ReadUndoInt(element, "pg"));
    if (page == nullptr) return;
    // With several pages in a step, the one read last stays current.
    document->currentPage = page;
    if (std::find(pagesToReselect.begin(), pagesToReselect.end(), page->id) ==
        pagesToReselect.end()) {
        pagesToReselect.push_back(page->id);
    }
    SELECTION_SET* selection = EditingSelection(page);
    if (selection == nullptr) return;
    // Emptied before the items run, so the selection does not hold on to objects that the replay
    // may delete.
    selection->Clear();
    std::vector<std::int32_t>& ids = selection->GetSavedIds(after);
    // The ids from the file replace the saved ones of this side only; RestoreSelectionIds uses
    // them at the end of ReadItemsElement.
    ids.clear();
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        CQZ_XmlElement value;
        if (name == u"select" && child.GetAttribute("id", value)) ids.push_back(value.GetInt(0));
    });
}
