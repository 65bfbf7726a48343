// The undo manager: the list of actions with its index, the redo tail and
// the maximum, the document's undo folder and the auto-save cadence.
#include "editing/undo/undo_manager.h"

#include <unistd.h>

#include <cerrno>
#include <string>

#include "editing/autosave/auto_save.h"
#include "editing/autosave/process_identity.h"
#include "editing/undo/undo_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"
#include "model/document/project_document.h"
#include "model/services/model_services.h"
#include "platform/files/file_system.h"

namespace {

// These three are shared by the managers of all documents in the process, not kept per document.
std::uint32_t g_itemsFileNumber = 1;
std::int32_t g_autoSaveCounter = 0;
CQZ_UndoAutoSaveWriter g_autoSaveWriter = nullptr;

// Auto-save snapshots follow this many additions across all documents.
constexpr std::int32_t kAutoSaveCadence = 16;

void DeleteEntries(CQZ_FilePathList& entries) {
    // The list holds raw pointers that its user owns, so each ListFolder call in this file is
    // paired with a call of this function.
    for (CQZ_FilePath* entry : entries) delete entry;
    entries.clear();
}

// The decimal number after the five-character prefix; 0 when none.
std::uint32_t PageFileNumber(const std::u16string& name) {
    std::uint64_t value = 0;
    // Reading starts behind the prefix and stops at the first non-digit: "_undo12" gives 12. The
    // sum is kept in 64 bits and checked after each digit, so a very long number ends at
    // UINT32_MAX instead of wrapping round to a small one.
    for (std::size_t i = 5; i < name.size() && name[i] >= u'0' && name[i] <= u'9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(name[i] - u'0');
        if (value > UINT32_MAX) return UINT32_MAX;
    }
    return static_cast<std::uint32_t>(value);
}

std::unique_ptr<CQZ_DocumentUndoManager> MakeUndoManager(PROJECT_DOCUMENT* document) {
    // The 0 makes the constructor use the id of the running process.
    return std::make_unique<CQZ_UndoManager_Mivo>(document, 0);
}

}  // namespace

// --- CQZ_UndoManager -----------------------------------------------------------------------

CQZ_UndoManager::~CQZ_UndoManager() {
    CQZ_UndoManager::Clear();
}

void CQZ_UndoManager::Clear() {
    for (auto& action : actions) action.reset();
    actions.clear();
    currentIndex = 0;
    saved = false;
    state = UNDO_STATE_IDLE;
}

// The redo tail goes first: with five actions and index 3, the last two are dropped and the new
// one becomes the fourth. OnAdded runs once the action is in the list; the Mivo action then frees
// its recorded items, so they must have been committed before.
void CQZ_UndoManager::AddAction(std::unique_ptr<CQZ_UndoActionBase> action) {
    if (!action) return;
    while (static_cast<std::int32_t>(actions.size()) > currentIndex) actions.pop_back();
    actions.push_back(std::move(action));
    actions.back()->OnAdded();
    // The oldest actions make room. The index is set only after this trimming, so it matches the
    // final size; a maximum of 0 or less drops even the action just added.
    while (static_cast<std::int32_t>(actions.size()) > maximum && !actions.empty()) {
        actions.erase(actions.begin());
    }
    saved = false;
    redoAllowed = false;
    currentIndex = static_cast<std::int32_t>(actions.size());
}

bool CQZ_UndoManager::Undo() {
    if (currentIndex <= 0) {
        state = UNDO_STATE_IDLE;
        return false;
    }
    // The index points one past the last applied action, so it is lowered before use: with three
    // actions and index 3, actions[2] is undone and the index stays at 2, also when the action
    // reports failure.
    --currentIndex;
    state = UNDO_STATE_UNDOING;
    const bool done = actions[currentIndex]->Undo();
    if (!done && g_debugLog != nullptr) {
        g_debugLog->PrintLine("Undo failed: %s",
                              actions[currentIndex]->name.ToUtf8String().c_str());
    }
    redoAllowed = true;
    state = UNDO_STATE_IDLE;
    return done;
}

bool CQZ_UndoManager::Redo() {
    // Redo needs a preceding Undo, because adding an action clears redoAllowed.
    if (currentIndex < 0 || currentIndex >= static_cast<std::int32_t>(actions.size()) ||
        !redoAllowed) {
        state = UNDO_STATE_IDLE;
        return false;
    }
    state = UNDO_STATE_REDOING;
    const bool done = actions[currentIndex]->Redo();
    if (!done && g_debugLog != nullptr) {
        g_debugLog->PrintLine("Redo failed: %s",
                              actions[currentIndex]->name.ToUtf8String().c_str());
    }
    // Raised after the call, the mirror of Undo: the action at the index is the one to redo, and
    // afterwards it lies below the index.
    ++currentIndex;
    state = UNDO_STATE_IDLE;
    return done;
}

CQZ_UndoActionBase* CQZ_UndoManager::GetAction(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(actions.size())) return nullptr;
    return actions[index].get();
}

CQZ_UndoActionBase* CQZ_UndoManager::GetUndoAction() const {
    return currentIndex >= 1 ? GetAction(currentIndex - 1) : nullptr;
}

CQZ_UndoActionBase* CQZ_UndoManager::GetRedoAction() const {
    return redoAllowed ? GetAction(currentIndex) : nullptr;
}

// --- CQZ_UndoManager_Mivo ------------------------------------------------------------------

void SetUndoAutoSaveWriter(CQZ_UndoAutoSaveWriter writer) {
    g_autoSaveWriter = writer;
}

std::uint32_t TakeItemsFileNumber() {
    return g_itemsFileNumber++;
}
void ResetItemsFileNumber() {
    g_itemsFileNumber = 1;
}
std::int32_t& UndoAutoSaveCounter() {
    return g_autoSaveCounter;
}

CQZ_UndoManager_Mivo::CQZ_UndoManager_Mivo(PROJECT_DOCUMENT* owner, std::int32_t processNumber)
    : document(owner) {
    // Each early return leaves the document folder empty, and the scan and the deletion below then
    // do nothing.
    if (!GetUndoRoot(undoRoot)) return;
    const std::int32_t process =
        processNumber > 0 ? processNumber : static_cast<std::int32_t>(::getpid());
    if (!MakePrivateSubFolder(undoRoot, process, processFolder)) return;
    // The lock tells the search for abandoned snapshots that this instance
    // still runs, whatever process later gets its id.
    if (process == static_cast<std::int32_t>(::getpid())) LockInstanceFolder(processFolder);
    if (document == nullptr) return;
    // With -1 the path is only built; the folder is neither created nor checked. The other values
    // create it when missing and accept it only if private.
    if (processNumber == -1) {
        const std::u16string name =
            CQZ_String::FromUtf8(std::to_string(document->number)).ToWString();
        BuildFilePathInFolder(documentFolder, name.c_str(), processFolder);
    } else {
        MakePrivateSubFolder(processFolder, document->number, documentFolder);
    }
}

CQZ_UndoManager_Mivo::~CQZ_UndoManager_Mivo() {
    // The base Clear is named on purpose: it destroys the actions, which delete their own items
    // files, but does not sweep the folder as this class's Clear does, so page files stay on disk.
    CQZ_UndoManager::Clear();
}

void CQZ_UndoManager_Mivo::Clear() {
    // Actions go before the files, since their destructors still use their own file names. The
    // folder itself is kept for further edits.
    CQZ_UndoManager::Clear();
    DeleteUndoFiles(false);
    ResetItemsFileNumber();
    if (autoSave) autoSave->pageCountWritten = 0;
}

void CQZ_UndoManager_Mivo::NoteChange() {
    snapshotBehind = true;
    // A steady clock keeps the time since the last change right when the system time is altered.
    lastChange = std::chrono::steady_clock::now();
}

bool CQZ_UndoManager_Mivo::Undo() {
    const bool done = CQZ_UndoManager::Undo();
    if (done) NoteChange();
    return done;
}

bool CQZ_UndoManager_Mivo::Redo() {
    const bool done = CQZ_UndoManager::Redo();
    if (done) NoteChange();
    return done;
}

void CQZ_UndoManager_Mivo::AddAction(std::unique_ptr<CQZ_UndoActionBase> action) {
    // Asked before the move below, after which the pointer is empty.
    const bool typing = action && action->IsTyping();
    if (action) NoteChange();
    CQZ_UndoManager::AddAction(std::move(action));
    ++g_autoSaveCounter;
    const std::int32_t count = GetActionCount();
    // The first action in a list is due at once and resets the counter. If no other document adds
    // any, the next 16 additions bring it to 16, so the 17th action is due. A typing action only
    // postpones this: the counter keeps growing, and the next action that is not typing triggers
    // the write.
    const bool due = count == 1 || (count >= 2 && !typing && g_autoSaveCounter >= kAutoSaveCadence);
    if (!due) return;
    if (document != nullptr && g_autoSaveWriter != nullptr) g_autoSaveWriter(document, 2);
    g_autoSaveCounter = 0;
}

std::int32_t CQZ_UndoManager_Mivo::ScanUndoFolder() {
    CQZ_FilePathList entries;
    if (!documentFolder.IsEmpty()) documentFolder.ListFolder(entries);
    std::int32_t redoFiles = 0;
    std::uint32_t newestUndo = 0;
    std::uint32_t newestRedo = 0;
    for (CQZ_FilePath* entry : entries) {
        const std::u16string name = entry->GetFileName();
        if (name.rfind(u"_undo", 0) == 0) {
            const std::uint32_t number = PageFileNumber(name);
            // Numbers are compared, not names, so "_undo10" beats "_undo9". A name without a
            // number counts as 0 and is never chosen; if no file qualifies, the member keeps its
            // earlier value.
            if (number > newestUndo) {
                newestUndo = number;
                newestUndoPageFile = *entry;
            }
        } else if (name.rfind(u"_redo", 0) == 0) {
            // Counted whether or not the name carries a number.
            ++redoFiles;
            const std::uint32_t number = PageFileNumber(name);
            if (number > newestRedo) {
                newestRedo = number;
                newestRedoPageFile = *entry;
            }
        }
    }
    DeleteEntries(entries);
    return redoFiles;
}

void CQZ_UndoManager_Mivo::DeleteUndoFiles(bool removeFolder) {
    if (documentFolder.IsEmpty()) return;
    CQZ_FilePathList entries;
    documentFolder.ListFolder(entries);
    for (CQZ_FilePath* entry : entries) {
        // Files with other names are left alone, as is a folder that happens to carry one of the
        // prefixes.
        if (entry->IsEmpty() || !IsUndoFileName(entry->GetFileName())) continue;
        if (entry->Exists() && !entry->IsFolder()) entry->DeleteFile();
    }
    DeleteEntries(entries);
    if (removeFolder) {
        const int err = platform::RemoveDirectory(documentFolder.GetPathUtf8());
        if (err != 0) LastFileError = err;
    }
}

void PurgeUndoFolders() {
    CQZ_FilePath root;
    if (!GetUndoRoot(root)) return;
    CQZ_FilePathList entries;
    root.ListFolder(entries);
    for (CQZ_FilePath* entry : entries) {
        const std::string path = entry->GetPathUtf8();
        // Tested before the directory check, so a link takes this branch whatever it points to:
        // the link is removed and its target is not emptied.
        if (platform::IsSymbolicLink(path)) {
            platform::RemoveFile(path);
        } else if (platform::IsDirectory(path)) {
            // The folder of an instance that still runs (or may) keeps its files.
            const std::uint32_t processId = ProcessIdFromFolderName(entry->GetFileName());
            // Only INSTANCE_GONE allows emptying; any other state, including an uncertain one,
            // keeps the folder. When the name yields 0 there is no process to ask about, and the
            // folder is emptied.
            if (processId != 0 && GetInstanceState(*entry, processId) != INSTANCE_GONE) continue;
            entry->DeleteFolderFiles(false);
            platform::RemoveDirectory(path);
        } else {
            entry->DeleteFile();
        }
    }
    DeleteEntries(entries);
}

void InstallUndoManagerFactory() {
    InstallModelService(&MODEL_SERVICES::undoManagerFactory, MakeUndoManager);
}
