#include "foundation/files/app_folders.h"
#include "library/entries/pattern_container_entry.h"
#include "library/index/library_db_list.h"
#include "library/managers/library_managers.h"

bool CQZ_MivoMyLibraryManager_Patterns::Open() {
    fileIndex = IndexOfSet(LIBRARY_DB_PATTERNS);
    fileIndex->Open();
    favoritesList.OpenFavorites();
    recentList.OpenRecentDownloads();
    return BuildTree();
}

bool CQZ_MivoMyLibraryManager_Patterns::BuildTree() {
    MakeTopFolder(favorites, CQZ_FilePath());
    if (MakeTopFolder(productLibrary, ProgramFolder(u"Patterns")) != nullptr) LoadProductLibrary();
    if (MakeTopFolder(userFolder, AppFolder(APP_FOLDER_MY_PATTERNS)) != nullptr)
        ScanSubFolders(userFolder->path, userFolder, {true, true, SHORTCUT_EVERY});
    ++openCount;
    return true;
}

bool CQZ_MivoMyLibraryManager_Patterns::LoadProductLibrary() {
    return LoadProductFolderFiles(productLibrary);
}

bool CQZ_MivoMyLibraryManager_Patterns::LoadFavoritesFolder() {
    return FillListFolder(favorites, favoritesList, true, "Load Lib Favortites");
}

bool CQZ_MivoMyLibraryManager_Patterns::LoadRecentDownloadsFolder() {
    return FillListFolder(recentDownloads, recentList, false, "Load Lib Recent Downloads");
}

bool CQZ_MivoMyLibraryManager_Patterns::LoadTestFolder() {
    testFolder = new CQZ_MivoFileEntryFolderTest;
    testFolder->path = AppFolder(APP_FOLDER_TEST);
    root->AddChild(testFolder, 0);
    return LoadFolderFiles(testFolder->path, testFolder);
}

CQZ_MivoFileEntry* CQZ_MivoMyLibraryManager_Patterns::CreateEntryForFile(const CQZ_FilePath& path,
                                                                         int /*reserved*/,
                                                                         int /*flags*/) {
    if (!HasExtension(path, u"mivopat")) return nullptr;
    auto* pattern = new CQZ_MivoFileEntryMivoPattern;
    const bool loaded = pattern->LoadFromFile(path, 1, contentContext);
    LibraryLog("Load .mivo %d %s\n", loaded ? 1 : 0, path.GetPathUtf8().c_str());
    if (!loaded) {
        delete pattern;
        return nullptr;
    }
    RefileDownload(pattern, favorites, &favoritesList, recentDownloads, &recentList);
    if (fileIndex != nullptr) fileIndex->Insert(pattern, loadingFolder != nullptr ? 4 : 0);
    return pattern;
}
