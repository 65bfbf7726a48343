/*
 * Builds the mat template library: a tree of favourites, product mats and the user's own folders,
 * with index rows for the mats it loads. Open sets fileIndex before it calls BuildTree, because
 * loading the product folder ends in CreateEntryForFile, which writes its rows through that
 * pointer.
 */
#include "foundation/files/app_folders.h"
#include "library/entries/bundle_folders.h"
#include "library/entries/canvas_entry.h"
#include "library/index/library_db_list.h"
#include "library/managers/library_managers.h"

bool CQZ_MivoMyLibraryManager_Canvas::Open() {
    fileIndex = IndexOfSet(LIBRARY_DB_MATS);
    fileIndex->Open();
    favoritesList.OpenFavorites();
    OpenMatsDatabase(*matDatabase);
    return BuildTree();
}

// MakeTopFolder returns null when its slot is already filled, so a second call neither loads nor
// scans those folders again and just raises openCount.
bool CQZ_MivoMyLibraryManager_Canvas::BuildTree() {
    MakeTopFolder(favorites, CQZ_FilePath());
    if (MakeTopFolder(productLibrary, ProgramFolder(u"Mats")) != nullptr) LoadProductLibrary();
    if (MakeTopFolder(userFolder, AppFolder(APP_FOLDER_MY_MATS)) != nullptr)
        ScanSubFolders(userFolder->path, userFolder, {false, true, SHORTCUT_RESOLVED_ONLY});
    ++openCount;
    return true;
}

bool CQZ_MivoMyLibraryManager_Canvas::LoadProductLibrary() {
    return LoadProductFolderFiles(productLibrary);
}

bool CQZ_MivoMyLibraryManager_Canvas::LoadFavoritesFolder() {
    return FillListFolder(favorites, favoritesList, true, "Load Lib Favortites");
}

CQZ_MivoFileEntry* CQZ_MivoMyLibraryManager_Canvas::CreateEntryForFile(const CQZ_FilePath& path,
                                                                       int /*reserved*/,
                                                                       int /*flags*/) {
    if (!HasExtension(path, u"mivomat")) return nullptr;
    // Bundles and single mats share one extension, so the bundle loader is tried first and the
    // single loader gets the file when that fails. A failed candidate is deleted here; a returned
    // entry belongs to the caller.
    auto* bundle = new CQZ_MivoFileEntryFolderMivoBundleCanvas;
    if (bundle->LoadBundle(path, contentContext)) {
        for (CQZ_MivoFileEntry* part : bundle->Files()) {
            if (fileIndex != nullptr) fileIndex->Insert(part, 9);
            if (auto* mat = dynamic_cast<CQZ_MivoFileEntryMivoCanvas*>(part)) mat->ListMats();
        }
        return bundle;
    }
    delete bundle;
    auto* single = new CQZ_MivoFileEntryMivoCanvas;
    if (!single->LoadFromFile(path, 1, contentContext)) {
        delete single;
        return nullptr;
    }
    single->ListMats();
    if (fileIndex != nullptr) fileIndex->Insert(single, 0);
    return single;
}
