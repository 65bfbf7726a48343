/*
 * Builds the design library's tree and index from folders of designs, bundles and SVG drawings.
 * Open prepares the index and both lists first, since BuildTree loads files through
 * CreateEntryForFile, which writes rows and may swap entries in the favourites and recent
 * downloads. Folder loading itself runs in the base class and comes back here through
 * CreateEntryForFile and NoteLoadedEntry. IndexFolder uses the same CreateEntryForFile but deletes
 * the entries it gets, as it wants just the rows.
 */
#include <sys/stat.h>

#include "foundation/files/app_folders.h"
#include "library/entries/bundle_folders.h"
#include "library/entries/design_entry.h"
#include "library/entries/svg_entry.h"
#include "library/index/library_db_list.h"
#include "library/managers/library_managers.h"

// Compares the text after the last dot, folding only ASCII capitals of the file name, so
// `extension` must be passed in lower case and without its dot. "a.SVG" matches u"svg": the dot is
// at 1 and 5 - 1 - 1 = 3 characters follow. "a.mivo2" does not match u"mivo", since 5 characters
// are not 4.
bool HasExtension(const CQZ_FilePath& path, std::u16string_view extension) {
    const std::u16string name = path.GetFileName();
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos || name.size() - dot - 1 != extension.size()) return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        char16_t c = name[dot + 1 + i];
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        if (c != extension[i]) return false;
    }
    return true;
}

bool CQZ_MivoMyLibraryManager_MyLibrary::Open() {
    fileIndex = IndexOfSet(LIBRARY_DB_DESIGNS);
    fileIndex->Open();
    favoritesList.OpenFavorites();
    recentList.OpenRecentDownloads();
    fileIndex->Execute("PRAGMA synchronous = ON");
    return BuildTree();
}

bool CQZ_MivoMyLibraryManager_MyLibrary::BuildTree() {
    basicShapes = nullptr;
    MakeTopFolder(favorites, CQZ_FilePath());
    if (MakeTopFolder(productLibrary, ProgramFolder(u"Library")) != nullptr) LoadProductLibrary();
    if (MakeTopFolder(userFolder, AppFolder(APP_FOLDER_MY_DESIGNS)) != nullptr) {
        ScanSubFolders(userFolder->path, userFolder, {true, true, SHORTCUT_EXISTING_ONLY});
    }
    // The downloads land in a folder of their own on disk: the last slot
    // shows it, so that a downloaded design is found in the library.
    const CQZ_FilePath downloads = AppFolder(APP_FOLDER_DESIGN_DOWNLOADS);
    // This slot is filled by hand instead of by MakeTopFolder because the folder is shown only if
    // it exists on disk. The null test keeps a second BuildTree from adding it twice.
    if (furtherLast == nullptr && !downloads.IsEmpty() && downloads.IsFolder()) {
        auto* folder = new CQZ_MivoFileEntryFolderDesignDownloads;
        folder->path = downloads;
        root->AddChild(folder, 0);
        furtherLast = folder;
        ScanSubFolders(downloads, folder, {true, true, SHORTCUT_EXISTING_ONLY});
    }
    ++openCount;
    return true;
}

bool CQZ_MivoMyLibraryManager_MyLibrary::LoadProductLibrary() {
    LibraryLog("Load MIVO Lib\n");
    LoadFolderFiles(productLibrary->path, productLibrary, u"Basic Shapes", &basicShapes);
    LibraryLog("Load MIVO Lib Done\n");
    return true;
}

bool CQZ_MivoMyLibraryManager_MyLibrary::LoadFolderFiles(const CQZ_FilePath& folder,
                                                         CQZ_MivoFileEntry* folderEntry,
                                                         const char16_t* bundleTitle,
                                                         CQZ_MivoFileEntry** bundleSlot) {
    // The wanted title and the slot reach NoteLoadedEntry through these members while the base
    // class loads. They are cleared afterwards, so that a later load cannot write through a
    // pointer left from this one.
    wantedBundle_ = bundleTitle;
    bundleSlot_ = bundleSlot;
    const bool result = CQZ_MivoMyLibraryManager::LoadFolderFiles(folder, folderEntry);
    wantedBundle_ = nullptr;
    bundleSlot_ = nullptr;
    return result;
}

// Runs before the entry is added to its folder. If several bundles carry the wanted title, the
// last one loaded stays in the slot.
void CQZ_MivoMyLibraryManager_MyLibrary::NoteLoadedEntry(CQZ_MivoFileEntry* entry) {
    if (wantedBundle_ == nullptr || bundleSlot_ == nullptr) return;
    if (entry->kind == MIVO_ENTRY_FOLDER && IsBundleFolderKind(entry->subKind) &&
        entry->title.view() == wantedBundle_)
        *bundleSlot_ = entry;
}

bool CQZ_MivoMyLibraryManager_MyLibrary::LoadFavoritesFolder() {
    return FillListFolder(favorites, favoritesList, true, "Load Lib Favortites");
}

bool CQZ_MivoMyLibraryManager_MyLibrary::LoadRecentDownloadsFolder() {
    return FillListFolder(recentDownloads, recentList, false, "Load Lib Recent Downloads");
}

bool CQZ_MivoMyLibraryManager_MyLibrary::LoadTestFolder() {
    testFolder = new CQZ_MivoFileEntryFolderTest;
    testFolder->path = AppFolder(APP_FOLDER_TEST);
    root->AddChild(testFolder, 0);
    // A missing test folder still gives true, because the base loader treats it as nothing to
    // load; the entry then stays empty.
    return LoadFolderFiles(testFolder->path, testFolder);
}

CQZ_MivoFileEntry* CQZ_MivoMyLibraryManager_MyLibrary::CreateEntryForFile(
    const CQZ_FilePath& path, int /*reserved*/, int /*flags*/) {
    const bool second = HasExtension(path, u"mivo2");
    if (second || HasExtension(path, u"mivo")) {
        void* context = second ? secondContentContext : contentContext;
        auto* design = new CQZ_MivoFileEntryMivo;
        if (design->LoadFromFile(path, 1, context)) {
            LibraryLog("Load .mivo %d %s\n", 1, path.GetPathUtf8().c_str());
            // Must come before the insert: refiling looks the content id up in the index and may
            // move the file, which changes the design's path. Inserted afterwards, the row is made
            // from the final path.
            RefileDownload(design, favorites, &favoritesList, recentDownloads, &recentList);
            if (fileIndex != nullptr) fileIndex->Insert(design, 0);
            return design;
        }
        // A file that does not load as a single design is tried as a bundle, with the same
        // context. Null is returned only when both loaders refuse it.
        delete design;
        auto* bundle = new CQZ_MivoFileEntryFolderMivoBundle;
        if (!bundle->LoadBundle(path, context)) {
            LibraryLog("Load .mivo %d %s\n", 0, path.GetPathUtf8().c_str());
            delete bundle;
            return nullptr;
        }
        LibraryLog("Load .mivo %d %s\n", 1, path.GetPathUtf8().c_str());
        if (fileIndex != nullptr) {
            // The bundle is taken out of the index before its parts go in; the rows added here are
            // for the parts, not for the bundle.
            fileIndex->Remove(bundle);
            for (CQZ_MivoFileEntry* part : bundle->Files()) fileIndex->Insert(part, 3);
        }
        return bundle;
    }
    if (HasExtension(path, u"svg") || HasExtension(path, u"svgz")) {
        auto* svg = new CQZ_MivoFileEntrySvg;
        if (!svg->SetPath(path, 0)) {
            delete svg;
            return nullptr;
        }
        if (fileIndex != nullptr) fileIndex->Insert(svg, 0);
        return svg;
    }
    return nullptr;
}

// The result speaks for the index alone: what the two lists report is dropped, and without an
// index the answer is false even if a list held the entry.
bool CQZ_MivoMyLibraryManager_MyLibrary::RemoveEntry(CQZ_MivoFileEntry* entry) {
    favoritesList.RemoveFavorite(entry);
    recentList.RemoveRecentDownload(entry);
    return CQZ_MivoMyLibraryManager::RemoveEntry(entry);
}

bool CQZ_MivoMyLibraryManager_MyLibrary::IndexFolder(const CQZ_FilePath& folder, bool recursive) {
    std::set<std::pair<dev_t, ino_t>> visited;
    return IndexFolderOnce(folder, recursive, visited);
}

bool CQZ_MivoMyLibraryManager_MyLibrary::IndexFolderOnce(
    const CQZ_FilePath& folder, bool recursive, std::set<std::pair<dev_t, ino_t>>& visited) {
    if (folder.IsEmpty() || !folder.Exists()) return false;
    struct stat info {};
    if (::stat(folder.GetPathUtf8().c_str(), &info) != 0 ||
        !visited.insert({info.st_dev, info.st_ino}).second)
        return true;  // a folder met before through a link
    CQZ_FilePathList items;
    folder.ListFolder(items);
    // Sub-folders are kept as copies, because the listing is freed before they are walked. They
    // wait until after COMMIT because each level issues its own BEGIN, and SQLite refuses a BEGIN
    // inside an open transaction.
    std::vector<CQZ_FilePath> subFolders;
    if (fileIndex != nullptr) fileIndex->Execute("BEGIN");
    for (const CQZ_FilePath* item : items) {
        if (item->IsFolder()) {
            if (recursive) subFolders.push_back(*item);
            continue;
        }
        delete CreateEntryForFile(*item, 0, 0);  // the row is the point
    }
    if (fileIndex != nullptr) fileIndex->Execute("COMMIT");
    DeleteFilePathList(items);
    // Results from sub-folders are ignored, so false means only that the starting folder was empty
    // or missing.
    for (const CQZ_FilePath& sub : subFolders) IndexFolderOnce(sub, recursive, visited);
    return true;
}

bool CQZ_MivoMyLibraryManager_MyLibrary::RescanLibrary() {
    IndexFolder(ProgramFolder(u"Library"), true);
    IndexFolder(ProgramFolder(u"Patterns"), true);
    return true;
}
