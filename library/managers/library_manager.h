#pragma once
// CQZ_MivoMyLibraryManager: the owner of one library's tree of file entries.
// It keeps the library's index and its favourites and recent-downloads lists
// in step with the files on disk. Five kinds derive from it: designs, fonts,
// projects, patterns and mat templates.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "library/entries/folder_entries.h"
#include "library/index/library_file_index.h"
#include "library/index/library_list_index.h"

class CQZ_MivoWorkspaceUI;

enum LIBRARY_MANAGER_KIND : std::int32_t {
    LIBRARY_KIND_DESIGNS = 0,
    LIBRARY_KIND_FONTS = 1,
    LIBRARY_KIND_PROJECTS = 2,
    LIBRARY_KIND_PATTERNS = 3,
    LIBRARY_KIND_MAT_TEMPLATES = 4,
};

// How a sub-folder scan treats the folders and shortcuts it meets.
enum SHORTCUT_RULE {
    SHORTCUT_EVERY,           // every link becomes a shortcut folder
    SHORTCUT_EXISTING_ONLY,   // only links to an existing folder
    SHORTCUT_RESOLVED_ONLY,   // only links whose path can be set
};
struct FOLDER_SCAN {
    bool sorted = true;     // children in title order, else in listing order
    bool recursive = true;  // sub-folders are scanned in turn
    SHORTCUT_RULE shortcuts = SHORTCUT_EVERY;
};

class CQZ_MivoMyLibraryManager : public CQZ_MivoLibraryTree {
public:
    explicit CQZ_MivoMyLibraryManager(CQZ_MivoWorkspaceUI* owner);
    ~CQZ_MivoMyLibraryManager() override;
    CQZ_MivoMyLibraryManager(const CQZ_MivoMyLibraryManager&) = delete;
    CQZ_MivoMyLibraryManager& operator=(const CQZ_MivoMyLibraryManager&) = delete;

    virtual std::int32_t GetKind() = 0;
    virtual bool Open() { return true; }
    virtual bool RescanLibrary() { return true; }
    virtual bool IndexFolder(const CQZ_FilePath& /*folder*/, bool /*recursive*/) { return true; }
    CQZ_MivoFileEntry* CreateEntryForFile(const CQZ_FilePath& path, int reserved,
                                          int flags) override;
    virtual bool RemoveEntry(CQZ_MivoFileEntry* entry);
    virtual CQZ_MivoFileEntry* BuildFolderTree(const CQZ_FilePath& path,
                                               CQZ_MivoFileEntry* startFolder);

    CQZ_MivoFileEntry* GetRootEntry() override { return root.get(); }

    // Adds a folder entry per sub-folder (and shortcut) of a disk folder.
    // Every folder is scanned once per call, so a link to an ancestor ends.
    void ScanSubFolders(const CQZ_FilePath& folder, CQZ_MivoFileEntry* folderEntry,
                        const FOLDER_SCAN& scan);
    // Adds an entry for every file of a disk folder, in title order. The
    // rows go into the index in one transaction.
    bool LoadFolderFiles(const CQZ_FilePath& folder, CQZ_MivoFileEntry* folderEntry);
    // The program's own library folder, its entries marked as loaded from
    // it (loadingFolder) while the files are read.
    bool LoadProductFolderFiles(CQZ_MivoFileEntry* productFolder);

    // The library manager's folder under the program's or the user's folder.
    static CQZ_FilePath AppFolder(int appFolder);
    static CQZ_FilePath ProgramFolder(const char16_t* name);

    std::int32_t openCount = 0;
    CQZ_MivoFileEntry* loadingFolder = nullptr;  // the product folder being read
    CQZ_MivoWorkspaceUI* workspace = nullptr;
    std::unique_ptr<CQZ_MivoFileEntryRoot> root;
    LIBRARY_FILE_INDEX* fileIndex = nullptr;
    CQZ_MivoFileEntry* searchResults = nullptr;  // owned; its entries are not
    CQZ_MivoFileEntry* currentFolder = nullptr;
    // Handed to the content loaders: one for ".mivo" files, patterns and mat
    // templates, one for ".mivo2" files.
    void* contentContext = nullptr;
    void* secondContentContext = nullptr;

protected:
    // The index of the set that the manager uses (made when missing).
    static LIBRARY_FILE_INDEX* IndexOfSet(int which);
    // Adds and scans one listed item of a sub-folder scan.
    void ScanItem(const CQZ_FilePath& item, CQZ_MivoFileEntry* folderEntry,
                  const FOLDER_SCAN& scan, std::set<std::pair<dev_t, ino_t>>& visited);
    void ScanFolder(const CQZ_FilePath& folder, CQZ_MivoFileEntry* folderEntry,
                    const FOLDER_SCAN& scan, std::set<std::pair<dev_t, ino_t>>& visited);
    // Whether the files are listed as found in the initialisation log.
    virtual bool LogsFoundFiles() const { return false; }
    // What the manager does with a new entry of a folder (the designs
    // manager remembers its "Basic Shapes" bundle).
    virtual void NoteLoadedEntry(CQZ_MivoFileEntry* /*entry*/) {}
    // Appends a new top folder to the root.
    template <typename FOLDER>
    FOLDER* MakeTopFolder(FOLDER*& slot, const CQZ_FilePath& over) {
        if (slot != nullptr) return nullptr;
        slot = new FOLDER;
        slot->path = over;  // the named folders keep their titles
        root->AddChild(slot, 0);
        return slot;
    }
    // Fills a favourites or recent-downloads folder from its list.
    bool FillListFolder(CQZ_MivoFileEntry* folder, LIBRARY_LIST_INDEX& list, bool favorites,
                        const char* logText);
    // Re-files a download that carries a content id the index knows.
    void RefileDownload(CQZ_MivoFileEntry* entry, CQZ_MivoFileEntry* favoritesFolder,
                        LIBRARY_LIST_INDEX* favoritesList, CQZ_MivoFileEntry* recentFolder,
                        LIBRARY_LIST_INDEX* recentList);
};

// Writes a line to the initialisation log when there is one.
void LibraryLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
