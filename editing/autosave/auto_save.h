#pragma once
// Auto-save snapshots of a document's pages in its undo folder (an index
// file "_mivoauto_0" and one "_sa_<page id>_0" file per page, written by the
// version-5 project classes; a repeated page id counts up the last number),
// and the recovery at start-up of the snapshots that instances which are no
// longer running left behind.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/files/file_path.h"

class CQZ_MivoMesk;
class CQZ_UndoManager_Mivo;
struct CQZ_XmlElement;
struct PAGE_DATA;
struct PROJECT_DOCUMENT;

enum : std::int32_t {
    AUTO_SAVE_ALL_PAGES = 1,
    AUTO_SAVE_CURRENT_PAGE = 2,
};

struct AUTO_SAVE {
    CQZ_FilePath indexPath;
    std::int32_t pageCountWritten = 0;
    CQZ_UndoManager_Mivo* undoManager = nullptr;
    std::vector<std::unique_ptr<CQZ_FilePath>> pageFilePaths;
    CQZ_FilePath snapshotFolder;
    std::int32_t snapshotsFound = 0;
    // Where recovered projects go (the main window's "Recovery" folder).
    CQZ_FilePath recoveryFolder;

    void Init();
    // The index path in the manager's document folder.
    bool SetFolder(CQZ_UndoManager_Mivo* manager);
    void Free();
    // AUTO_SAVE_ALL_PAGES or AUTO_SAVE_CURRENT_PAGE; the index first when
    // the page count changed, and always with every page. False when a file
    // could not be written.
    bool Save(PROJECT_DOCUMENT* document, std::int32_t mode);
    static bool WritePageFile(PAGE_DATA* page, PROJECT_DOCUMENT* document,
                              const CQZ_FilePath& path);

    // The index files of instances that are gone; their empty folders are
    // removed on the way. Folders of running instances, and of instances
    // whose state cannot be told, are never touched; nothing at all is
    // deleted when the undo root cannot be listed.
    bool FindSnapshots(CQZ_FilePathList& found);
    // Rebuilds the snapshot's document, saves it in the recovery folder
    // under a name no file has yet, and then deletes the snapshot's folder.
    bool RecoverSnapshot(const CQZ_FilePath& indexFile);
    // Deletes the snapshot's document folder, and its instance folder when
    // that is then empty (the answer "No").
    static void DiscardSnapshot(const CQZ_FilePath& indexFile);

    bool LoadSnapshot(PROJECT_DOCUMENT* document, const CQZ_FilePath& indexFile);
    bool LoadPages(const CQZ_XmlElement& element, PROJECT_DOCUMENT* document);
};

bool ReadAutoSavePageFile(const CQZ_FilePath& path, PROJECT_DOCUMENT* document);
bool ReadAutoSavePage(const CQZ_XmlElement& element, PROJECT_DOCUMENT* document,
                      CQZ_MivoMesk& mesk);

// Whether a name read from an index file may name a page file: a plain name
// in the snapshot folder (no "/", not "." or "..", not empty).
bool IsPlainFileName(const std::u16string& name);

// Installs the writer the undo manager calls when a snapshot is due.
void InstallAutoSaveWriter();
// The writer itself: the document's manager's record saves the document.
void AutoSaveDocument(PROJECT_DOCUMENT* document, std::int32_t mode);

// How long a document stays unchanged before the snapshot catches up.
constexpr std::chrono::milliseconds kIdleSnapshotDelay{2000};
// Writes every page of each document that has changes no snapshot holds and
// has not changed for `quiet`. The time until the next such document is
// quiet long enough, or none when no document is behind.
std::optional<std::chrono::steady_clock::duration> WriteQuietSnapshots(
    const std::vector<PROJECT_DOCUMENT*>& documents, std::chrono::steady_clock::duration quiet);
