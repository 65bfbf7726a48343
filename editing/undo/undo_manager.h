#pragma once
// The undo manager of one document: the finished actions, oldest first, with
// the current index (the actions before it are done), the redo tail, the
// maximum, and the document's undo folder in which the actions keep their
// files. CQZ_UndoManager holds the list logic; CQZ_UndoManager_Mivo adds the
// folders, the file clean-up and the auto-save cadence.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/text/wide_string.h"
#include "model/services/undo_manager.h"

struct AUTO_SAVE;
struct FONT_CACHE;
struct PROJECT_DOCUMENT;

// What the manager asks of an action: restore the state before or after it.
// Undo and Redo answer false when the action's files could not be read and
// the document stayed as it was.
class CQZ_UndoActionBase {
public:
    virtual ~CQZ_UndoActionBase() = default;
    virtual bool Redo() = 0;
    virtual bool Undo() = 0;
    // Called by the manager right after the action joined its list.
    virtual void OnAdded() {}
    // True for an action that added a typed character: it never triggers an
    // auto-save snapshot.
    virtual bool IsTyping() const { return false; }

    CQZ_String name;  // shown in the Undo and Redo menu texts
};

// The states of CQZ_UndoManager::state.
enum : std::int32_t {
    UNDO_STATE_IDLE = 0,
    UNDO_STATE_UNDO_REQUESTED = 1,
    UNDO_STATE_REDO_REQUESTED = 2,
    UNDO_STATE_UNDOING = 3,
    UNDO_STATE_REDOING = 4,
};

class CQZ_UndoManager {
public:
    CQZ_UndoManager() = default;
    virtual ~CQZ_UndoManager();
    CQZ_UndoManager(const CQZ_UndoManager&) = delete;
    CQZ_UndoManager& operator=(const CQZ_UndoManager&) = delete;

    // Deletes every action; index 0, saved flag and state reset (redo
    // allowed stays).
    virtual void Clear();
    // Takes a finished action: the redo tail is deleted, the action appended,
    // the oldest deleted beyond the maximum. A null action is not added.
    virtual void AddAction(std::unique_ptr<CQZ_UndoActionBase> action);
    // Steps back over the action before the index (the index moves even
    // when the action fails). False when there was nothing to undo or the
    // action could not restore the document.
    virtual bool Undo();
    // Steps over the action at the index when redo is allowed.
    virtual bool Redo();

    std::int32_t GetCurrentIndex() const { return currentIndex; }
    std::int32_t GetActionCount() const { return static_cast<std::int32_t>(actions.size()); }
    CQZ_UndoActionBase* GetAction(std::int32_t index) const;
    // The action an Undo would restore; null when none.
    CQZ_UndoActionBase* GetUndoAction() const;
    // The action a Redo would restore; null when none (or redo not allowed).
    CQZ_UndoActionBase* GetRedoAction() const;

    std::int32_t state = UNDO_STATE_IDLE;
    std::vector<std::unique_ptr<CQZ_UndoActionBase>> actions;
    std::int32_t maximum = 5;
    std::int32_t currentIndex = 0;
    bool saved = false;
    bool redoAllowed = false;
    bool openedDirty = false;
};

// Called when an auto-save snapshot of the document is due (mode 2: the
// current page). The auto-save writer installs it; without one nothing is
// written and only the cadence counter is kept.
using CQZ_UndoAutoSaveWriter = void (*)(PROJECT_DOCUMENT* document, std::int32_t mode);
void SetUndoAutoSaveWriter(CQZ_UndoAutoSaveWriter writer);

class CQZ_UndoManager_Mivo : public CQZ_UndoManager, public CQZ_DocumentUndoManager {
public:
    // A process number of 0 or less means the current process; -1 also
    // leaves the document folder uncreated. The document may be null.
    CQZ_UndoManager_Mivo(PROJECT_DOCUMENT* document, std::int32_t processNumber);
    ~CQZ_UndoManager_Mivo() override;

    void Clear() override;
    void AddAction(std::unique_ptr<CQZ_UndoActionBase> action) override;
    bool Undo() override;
    bool Redo() override;

    // CQZ_DocumentUndoManager: the document folder of the undo files.
    const CQZ_FilePath& GetFolder() const override { return documentFolder; }
    void SetActionLimit(std::int32_t count) override { maximum = count; }

    // The program's fonts, in which the actions' snapshots find the fonts of
    // their glyphs again by name; the caller keeps them. Without them a
    // glyph read back keeps a font record without its face.
    void SetFontCache(const FONT_CACHE* fonts) { fontCache = fonts; }
    const FONT_CACHE* GetFontCache() const { return fontCache; }

    // The number of "_redo" page files in the document folder; remembers
    // the newest undo and redo page files.
    std::int32_t ScanUndoFolder();
    // Deletes the undo files ("_undo", "_redo", "_mivoauto", "_sa_", "cp_")
    // of the document folder; with removeFolder also the folder when empty.
    void DeleteUndoFiles(bool removeFolder);

    CQZ_FilePath documentFolder;
    CQZ_FilePath processFolder;
    CQZ_FilePath undoRoot;
    CQZ_FilePath newestUndoPageFile;
    CQZ_FilePath newestRedoPageFile;
    // The document's auto-save record, made by the auto-save writer.
    std::unique_ptr<AUTO_SAVE> autoSave;
    PROJECT_DOCUMENT* document = nullptr;
    const FONT_CACHE* fontCache = nullptr;
    // The document has changed since the last snapshot of all its pages,
    // last at that time: the snapshot of a quiet moment catches up on what
    // the cadence left out (typing, the additions between two snapshots).
    bool snapshotBehind = false;
    std::chrono::steady_clock::time_point lastChange{};

private:
    void NoteChange();
};

// The process-wide counter that numbers the "cp_%d" items files.
std::uint32_t TakeItemsFileNumber();
void ResetItemsFileNumber();
// The process-wide auto-save cadence counter (additions since the last
// snapshot, across all documents).
std::int32_t& UndoAutoSaveCounter();

// Removes the loose files below the undo root, and the files and empty
// folders of instances that are gone (a running one keeps its folder).
void PurgeUndoFolders();

// Gives every new document a CQZ_UndoManager_Mivo (process number 0).
void InstallUndoManagerFactory();
