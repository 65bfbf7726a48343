#pragma once
// CQZ_UndoAction_Mivo: one undoable edit of a document. While the edit is
// made it records either a whole-page snapshot (the current page written to
// a "_undo" file before and a "_redo" file after the edit) or undo items,
// which CommitItems writes to the action's "cp_" items file. Afterwards the
// action holds only file names; Undo and Redo rebuild the document from the
// files, through the version-5 project writer and reader.
//
// The editing protocol: make the action, BeginEdit (1: snapshot, 0: items),
// record items before changing objects, make the edit, CommitItems (items
// mode), EndEdit with the same flags, and hand the action to the document's
// undo manager; when nothing changed, delete the action instead.
#include <cstdint>
#include <memory>
#include <vector>

#include "editing/undo/undo_item.h"
#include "editing/undo/undo_manager.h"
#include "foundation/files/file_path.h"
#include "model/services/undo_action.h"

class CQZ_MivoMesk;
class CQZ_XmlWriter;
struct CQZ_XmlElement;

// Edit flags of BeginEdit and EndEdit.
enum : std::int32_t {
    UNDO_EDIT_ITEMS = 0,
    UNDO_EDIT_SNAPSHOT = 1,  // the whole current page before and after
};

class CQZ_UndoAction_Mivo : public CQZ_UndoAction, public CQZ_UndoActionBase {
public:
    // Builds the file names (unique within the undo folder); creates no file.
    CQZ_UndoAction_Mivo(PROJECT_DOCUMENT* document, const CQZ_String& actionName,
                        const CQZ_FilePath& undoFolder, std::int32_t actionKind);
    // Deletes the items file (the page files stay for the manager's clean-up).
    ~CQZ_UndoAction_Mivo() override;

    // False when a snapshot was asked for and its file could not be written.
    bool BeginEdit(std::int32_t flags);
    bool EndEdit(std::int32_t flags);
    void AddItem(std::unique_ptr<CQZ_UndoActionItem_Mivo> item);
    // Writes the items file and frees the items. False when the file could
    // not be written.
    bool CommitItems();
    // Writes the items to "tmp_cp" and keeps them; Undo replays that file
    // until CommitItems.
    bool CommitItemsToTempFile();
    // Whether every file the action wrote so far was written whole.
    bool FilesWritten() const { return !writeFailed; }

    // CQZ_UndoActionBase: true when the file was read and applied.
    bool Undo() override;
    bool Redo() override;
    void OnAdded() override { ClearItems(); }
    bool IsTyping() const override { return typing; }

    // CQZ_UndoAction: what the pages and the document record.
    void RecordAddPage(PAGE_DATA* page) override;
    void RecordDeletePage(std::unique_ptr<PAGE_DATA> page, std::int32_t index) override;
    void RecordAddLayer(CQZ_MivoObject* object) override;
    void RecordDeleteLayer(CQZ_MivoObject* object) override;
    void RecordAddGlyph(CQZ_MivoObject* glyph) override;
    void RecordDeleteGlyph(CQZ_MivoObject* glyph) override;

    void ClearItems() { items.clear(); }
    // The page file restores; false changes nothing in the document.
    bool RestorePageFile(const CQZ_FilePath& path);
    bool ReplayItemsFile(std::int32_t direction);

    std::int32_t kind;
    std::vector<std::unique_ptr<CQZ_UndoActionItem_Mivo>> items;  // recording order
    bool typing = false;
    std::int32_t replayDirection = 0;  // 0 Undo, 1 Redo
    PROJECT_DOCUMENT* document;
    CQZ_FilePath beforePageFile;  // "_undo%u"
    CQZ_FilePath afterPageFile;   // "_redo%u"
    CQZ_FilePath itemsFile;       // "cp_%d"
    std::unique_ptr<CQZ_FilePath> tempItemsFile;
    std::vector<std::int32_t> pagesToReselect;  // page ids
    std::int32_t editFlags = UNDO_EDIT_ITEMS;

private:
    bool WritePageFile(const CQZ_FilePath& path);
    bool WriteItems(const CQZ_FilePath& path);
    void WriteSelections(CQZ_XmlWriter& writer);
    bool ReplacePageFromXml(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk);
    bool ReadItemsElement(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk);
    bool ReadItem(const CQZ_XmlElement& element, CQZ_MivoMesk& mesk,
                  std::vector<std::unique_ptr<CQZ_UndoActionItem_Mivo>>& collected);
    void ReadSelection(const CQZ_XmlElement& element, bool after);
    // Remembers a failed write with a log line.
    bool NoteWrite(bool written, const CQZ_FilePath& path);

    bool writeFailed = false;
};
