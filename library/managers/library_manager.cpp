/*
 * Does the work the library managers share: it walks disk folders, turns them into a tree of
 * entries and keeps the index and lists in step. ScanSubFolders adds folder entries only, while
 * LoadFolderFiles makes the file entries by calling the derived class's CreateEntryForFile. That
 * override writes the index rows, so fileIndex has to be set before loading if rows are wanted.
 * The root owns the tree, whereas the index belongs to a shared set and is merely pointed to.
 */
#include "library/managers/library_manager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <vector>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/text/log_file.h"
#include "library/index/library_db_list.h"
#include "platform/text/utf.h"

namespace {

// A folder is a transaction: with synchronous writes each row would
// otherwise wait for the disk on its own.
class FOLDER_TRANSACTION {
public:
    // Remembers whether BEGIN succeeded. If a transaction is already open, SQLite refuses the
    // BEGIN and the destructor then leaves the COMMIT to whoever opened the outer one.
    explicit FOLDER_TRANSACTION(LIBRARY_FILE_INDEX* index)
        : index_(index), open_(index != nullptr && index->Execute("BEGIN")) {}
    ~FOLDER_TRANSACTION() {
        if (open_) index_->Execute("COMMIT");
    }
    FOLDER_TRANSACTION(const FOLDER_TRANSACTION&) = delete;
    FOLDER_TRANSACTION& operator=(const FOLDER_TRANSACTION&) = delete;

private:
    LIBRARY_FILE_INDEX* index_;
    bool open_;
};

// Looks at the link itself, not its target, so a link that leads nowhere still counts. DirectoryAt
// follows links instead; both answer false when the path cannot be read.
bool LinkAt(const CQZ_FilePath& path) {
    struct stat info {};
    return ::lstat(path.GetPathUtf8().c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool DirectoryAt(const CQZ_FilePath& path) {
    struct stat info {};
    return ::stat(path.GetPathUtf8().c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder's identity on disk, through links.
bool FolderIdentity(const CQZ_FilePath& path, std::pair<dev_t, ino_t>& identity) {
    struct stat info {};
    if (::stat(path.GetPathUtf8().c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    // Device and inode are needed together, since inode numbers are unique only within one file
    // system.
    identity = {info.st_dev, info.st_ino};
    return true;
}

// A comparison of path text that does not resolve links. The added slash keeps sibling names
// apart: for the folder "/a/Lib" the prefix is "/a/Lib/", which matches "/a/Lib/x.mivo" but not
// "/a/Library/x.mivo". An empty folder contains nothing, and the early return also keeps back()
// off an empty string.
bool LiesIn(const CQZ_FilePath& file, const CQZ_FilePath& folder) {
    if (folder.IsEmpty()) return false;
    std::u16string prefix = folder.GetPath();
    if (prefix.back() != u'/') prefix += u'/';
    return file.GetPath().compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void LibraryLog(const char* format, ...) {
    if (g_debugLog == nullptr) return;
    va_list args;
    va_start(args, format);
    g_debugLog->VPrintf(format, args);
    va_end(args);
}

CQZ_MivoMyLibraryManager::CQZ_MivoMyLibraryManager(CQZ_MivoWorkspaceUI* owner)
    : workspace(owner), root(std::make_unique<CQZ_MivoFileEntryRoot>()) {
    currentFolder = root.get();
}

CQZ_MivoMyLibraryManager::~CQZ_MivoMyLibraryManager() {
    root.reset();
    if (searchResults != nullptr) {
        // The result folder only borrows its entries, so it is emptied with the keep flag before
        // it is deleted; otherwise it could free entries that belong elsewhere.
        searchResults->ClearChildren(ENTRY_CLEAR_FILES | ENTRY_CLEAR_FOLDERS |
                                     ENTRY_CLEAR_KEEP_ENTRIES);
        delete searchResults;
    }
}

// A manager that does not override this gets no entries from LoadFolderFiles, which skips null
// results.
CQZ_MivoFileEntry* CQZ_MivoMyLibraryManager::CreateEntryForFile(const CQZ_FilePath&, int, int) {
    return nullptr;
}

// Touches the index only: the entry stays in the tree and its file on disk. False without an
// index.
bool CQZ_MivoMyLibraryManager::RemoveEntry(CQZ_MivoFileEntry* entry) {
    return fileIndex != nullptr && fileIndex->Remove(entry);
}

// `appFolder` must be a valid index into the folder table, as it is not checked here. When no
// table is found the path is empty, which the scanning and loading methods take as nothing to do.
CQZ_FilePath CQZ_MivoMyLibraryManager::AppFolder(int appFolder) {
    const APP_FOLDERS* folders = FindAppFolders(0);
    return folders == nullptr ? CQZ_FilePath() : folders->folders[appFolder];
}

CQZ_FilePath CQZ_MivoMyLibraryManager::ProgramFolder(const char16_t* name) {
    return ProgramLibraryFolder(name);
}

// The result points into the shared list, so a manager must not delete it. It is never null,
// because a missing list is created first.
LIBRARY_FILE_INDEX* CQZ_MivoMyLibraryManager::IndexOfSet(int which) {
    LIBRARY_DB_LIST* list = FindLibraryDbList();
    if (list == nullptr) list = CreateLibraryDbList();
    return &list->Index(static_cast<LIBRARY_DB_INDEX>(which));
}

void CQZ_MivoMyLibraryManager::ScanSubFolders(const CQZ_FilePath& folder,
                                              CQZ_MivoFileEntry* folderEntry,
                                              const FOLDER_SCAN& scan) {
    std::set<std::pair<dev_t, ino_t>> visited;
    ScanFolder(folder, folderEntry, scan, visited);
}

void CQZ_MivoMyLibraryManager::ScanFolder(const CQZ_FilePath& folder,
                                          CQZ_MivoFileEntry* folderEntry, const FOLDER_SCAN& scan,
                                          std::set<std::pair<dev_t, ino_t>>& visited) {
    if (folder.IsEmpty() || !folder.Exists() || folderEntry == nullptr) return;
    std::pair<dev_t, ino_t> identity;
    // The identity is noted before the items are listed, which is what ends loops. If "/d/a" holds
    // a link to "/d", the link still gets its shortcut entry, but the scan stops there because
    // "/d" was noted at the start. A folder reachable by two paths is therefore filled under the
    // first one met and left empty under the second.
    if (!FolderIdentity(folder, identity) || !visited.insert(identity).second) return;
    CQZ_FilePathList items;
    folder.ListFolder(items);
    if (scan.sorted) SortFilePathsByName(items);
    for (const CQZ_FilePath* item : items) ScanItem(*item, folderEntry, scan, visited);
    DeleteFilePathList(items);
}

void CQZ_MivoMyLibraryManager::ScanItem(const CQZ_FilePath& item, CQZ_MivoFileEntry* folderEntry,
                                        const FOLDER_SCAN& scan,
                                        std::set<std::pair<dev_t, ino_t>>& visited) {
    const std::uint32_t addFlags = scan.sorted ? std::uint32_t{ENTRY_ADD_TITLE_ORDER} : 0u;
    // Links are tested first, because DirectoryAt follows them and would take a link to a folder
    // for a plain folder.
    if (LinkAt(item)) {
        if (scan.shortcuts == SHORTCUT_EXISTING_ONLY && !DirectoryAt(item)) return;
        auto* shortcut = new CQZ_MivoFileEntryFolderShortcut;
        const bool resolved = shortcut->SetPath(item, 255);
        if (!resolved) {
            if (scan.shortcuts == SHORTCUT_RESOLVED_ONLY) {
                delete shortcut;
                return;
            }
            // Reached under the two other rules: the shortcut is kept under its file name, but not
            // scanned, as it has no resolved path.
            shortcut->title.Assign(item.GetFileName());
        }
        folderEntry->AddChild(shortcut, addFlags);
        if (scan.recursive && resolved) ScanFolder(shortcut->path, shortcut, scan, visited);
        return;
    }
    if (!DirectoryAt(item)) return;  // files get their entries when the folder is opened
    auto* sub = new CQZ_MivoFileEntryFolder;
    sub->SetPath(item, 255);
    folderEntry->AddChild(sub, addFlags);
    if (scan.recursive) ScanFolder(item, sub, scan, visited);
}

bool CQZ_MivoMyLibraryManager::LoadProductFolderFiles(CQZ_MivoFileEntry* productFolder) {
    LibraryLog("Load MIVO Lib\n");
    // Set only while the files are read, so that code run by CreateEntryForFile can tell a product
    // load from another one. `productFolder` must not be null.
    loadingFolder = productFolder;
    LoadFolderFiles(productFolder->path, productFolder);
    loadingFolder = nullptr;
    LibraryLog("Load MIVO Lib Done\n");
    return true;
}

// Works in two stages: entries are made inside one transaction, then sorted and attached. An empty
// or missing folder counts as success, so true does not mean that anything was loaded.
bool CQZ_MivoMyLibraryManager::LoadFolderFiles(const CQZ_FilePath& folder,
                                               CQZ_MivoFileEntry* folderEntry) {
    TraceDebugMessage("Load files from DIR: %s", folder.GetPathUtf8().c_str());
    if (folder.IsEmpty() || !folder.Exists()) {
        if (GetKind() == LIBRARY_KIND_DESIGNS) LibraryLog("Folder does not exist\n");
        return true;
    }
    CQZ_FilePathList items;
    folder.ListFolder(items);
    std::vector<CQZ_MivoFileEntry*> made;
    {
        // The inner block ends the transaction before the sorting and adding, so the index is not
        // held open for work that needs no rows.
        FOLDER_TRANSACTION transaction(fileIndex);
        for (const CQZ_FilePath* item : items) {
            if (LogsFoundFiles()) LibraryLog("Found: %s\n", item->GetPathUtf8().c_str());
            // One look at the item itself: links and folders are passed over.
            struct stat info {};
            if (::lstat(item->GetPathUtf8().c_str(), &info) != 0 || S_ISLNK(info.st_mode) ||
                S_ISDIR(info.st_mode))
                continue;
            CQZ_MivoFileEntry* entry = CreateEntryForFile(*item, 0, 0);
            if (entry == nullptr) continue;
            NoteLoadedEntry(entry);
            made.push_back(entry);
        }
    }
    DeleteFilePathList(items);
    // Without a folder entry the load serves the index alone: the rows stay and the entries are
    // freed, as nothing else takes them over.
    if (folderEntry == nullptr) {
        for (CQZ_MivoFileEntry* entry : made) delete entry;
        return true;
    }
    if (folderEntry->Files().empty() && folderEntry->Folders().empty()) {
        // One sort instead of a search per entry; equal titles keep their
        // order as insertion one by one would.
        std::stable_sort(made.begin(), made.end(),
                         [](const CQZ_MivoFileEntry* a, const CQZ_MivoFileEntry* b) {
                             return platform::WideCompareNoCase(a->title.view(),
                                                                b->title.view()) < 0;
                         });
        for (CQZ_MivoFileEntry* entry : made) folderEntry->AddChild(entry, 0);
    } else {
        // The folder already has children, so each new entry is placed by title among them.
        for (CQZ_MivoFileEntry* entry : made) folderEntry->AddChild(entry, ENTRY_ADD_TITLE_ORDER);
    }
    return true;
}

// Climbs from the target to `startFolder`, then goes down again adding missing entries. For the
// start "/u/My" and the file "/u/My/A/B/x.mivo" the target is "/u/My/A/B"; the chain collects B,
// then A, and is read backwards so that a parent is made before its child.
CQZ_MivoFileEntry* CQZ_MivoMyLibraryManager::BuildFolderTree(const CQZ_FilePath& path,
                                                             CQZ_MivoFileEntry* startFolder) {
    if (startFolder == nullptr) return nullptr;
    CQZ_FilePath target(path);
    if (target.IsEmpty() || !target.IsFolder()) target.SetPath(path.GetFolder());
    if (IsSamePath(target, startFolder->path)) return startFolder;
    std::vector<CQZ_FilePath> chain;
    CQZ_FilePath level(target);
    while (!IsSamePath(level, startFolder->path)) {
        // Ends the climb when the target does not lie under `startFolder`: a path such as "/usr",
        // with 4 characters, is already too short. Null is returned before any entry is made, so
        // the tree stays unchanged.
        if (level.GetPath().size() < 5 || !level.Exists()) return nullptr;
        chain.push_back(level);
        level.SetPath(level.GetFolder());
    }
    CQZ_MivoFileEntry* current = startFolder;
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        if (CQZ_MivoFileEntry* found = current->FindChildFolderByPathText(step->GetPath()))
            return found;
        auto* made = new CQZ_MivoFileEntryFolder;
        made->SetPath(*step, 255);
        current->AddChild(made, ENTRY_ADD_TITLE_ORDER);
        current = made;
    }
    return current;
}

bool CQZ_MivoMyLibraryManager::FillListFolder(CQZ_MivoFileEntry* folder, LIBRARY_LIST_INDEX& list,
                                              bool favorites, const char* logText) {
    if (logText != nullptr) LibraryLog("%s\n", logText);
    if (folder == nullptr) return true;
    // The old files are cleared first, so that filling the folder again does not list them twice.
    // Its sub-folders are left alone.
    folder->ClearChildren(ENTRY_CLEAR_FILES);
    std::vector<CQZ_MivoFileEntry*> entries;
    if (favorites) {
        list.LoadFavorites(entries, this);
    } else {
        list.LoadRecentDownloads(entries, this);
    }
    for (CQZ_MivoFileEntry* entry : entries) folder->AddChild(entry, ENTRY_ADD_KEEP_PARENT);
    if (logText != nullptr) LibraryLog("Load done\n");
    return true;
}

// Lets a fresh download take the place of the entry the index holds under the same content id: its
// file, its list places and its row. `old` is deleted at the end, so no caller may keep a pointer
// to it. The new entry's own row is not written here; that is left to the caller.
void CQZ_MivoMyLibraryManager::RefileDownload(CQZ_MivoFileEntry* entry,
                                              CQZ_MivoFileEntry* favoritesFolder,
                                              LIBRARY_LIST_INDEX* favoritesList,
                                              CQZ_MivoFileEntry* recentFolder,
                                              LIBRARY_LIST_INDEX* recentList) {
    const std::int32_t id = entry->GetContentId();
    // An id of 0 is treated as no id; without this test, unrelated files could replace one
    // another.
    if (id == 0 || fileIndex == nullptr) return;
    // Only what the download manager brought replaces an older copy: a copy
    // the user keeps elsewhere is a file of its own.
    bool downloaded = false;
    for (int folder : {APP_FOLDER_DESIGN_DOWNLOADS, APP_FOLDER_PATTERN_DOWNLOADS,
                       APP_FOLDER_FONT_DOWNLOADS, APP_FOLDER_PROJECT_DOWNLOADS})
        downloaded = downloaded || LiesIn(entry->path, AppFolder(folder));
    if (!downloaded) return;
    CQZ_MivoFileEntry* old = fileIndex->FindById(id, this);
    if (old == nullptr || old == entry) return;
    const CQZ_FilePath oldPath = old->path;
    // The program's own libraries are never written to.
    for (const char16_t* product : {u"Library", u"Patterns", u"Mats"})
        if (LiesIn(oldPath, ProgramFolder(product))) return;
    // A new "/d/x.mivo" replacing "/u/Cat.mivo" is moved to "/u/Cat.mivo" and takes that name.
    // When both paths are equal, the file is already in place and only the records change.
    const bool moves = !IsSamePath(oldPath, entry->path);
    if (moves) {
        // Renamed over the old file: it stays until the new one takes its
        // place, and a failed move keeps both.
        CQZ_FilePath moved(entry->path);
        if (!moved.MoveTo(oldPath, true)) return;
        // Changed only after the move succeeded; until then the work is done on a copy, so a
        // failure leaves the entry pointing at its real file.
        entry->path = moved;
        entry->name.Assign(moved.GetFileName());
    }
    // RemoveChild tells whether the old entry was a favourite, so the new one becomes a favourite
    // only if the old one was. The recent downloads below follow the same rule.
    if (favoritesFolder != nullptr && favoritesList != nullptr &&
        favoritesFolder->RemoveChild(old, ENTRY_REMOVE_KEEP_PARENT)) {
        favoritesList->RemoveFavorite(old);
        favoritesList->AddFavorite(entry);
        favoritesFolder->AddChild(entry, ENTRY_ADD_KEEP_PARENT);
    }
    if (recentFolder != nullptr && recentList != nullptr &&
        recentFolder->RemoveChild(old, ENTRY_REMOVE_KEEP_PARENT)) {
        recentList->RemoveRecentDownload(old);
        recentList->AddRecentDownload(entry);
        recentFolder->AddChild(entry, ENTRY_ADD_KEEP_PARENT);
    }
    // The order matters: the index needs the old entry alive to remove it, and the entry must
    // leave its parent before it is freed, or the tree would keep a dangling pointer.
    fileIndex->Remove(old);
    old->DetachFromParent();
    delete old;
}
