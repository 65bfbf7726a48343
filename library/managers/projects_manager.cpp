#include "foundation/files/app_folders.h"
#include "foundation/text/log_file.h"
#include "library/entries/project_entry.h"
#include "library/index/library_db_list.h"
#include "library/managers/library_managers.h"

bool CQZ_MivoMyLibraryManager_Projects::Open() {
    fileIndex = IndexOfSet(LIBRARY_DB_PROJECTS);
    TraceDebugMessage("init projects db: %x", fileIndex->Open() ? 1u : 0u);
    favoritesList.OpenFavorites();
    TraceDebugMessage("init projects init: %x", recentList.OpenRecentDownloads() ? 1u : 0u);
    return BuildTree(0);
}

bool CQZ_MivoMyLibraryManager_Projects::BuildTree(std::uint32_t flags) {
    const bool madeFavorites = MakeTopFolder(favorites, CQZ_FilePath()) != nullptr;
    if (MakeTopFolder(userFolder, AppFolder(APP_FOLDER_MY_PROJECTS)) != nullptr) {
        if (flags & 2) {
            LoadFolderFiles(userFolder->path, userFolder);
        } else {
            ScanSubFolders(userFolder->path, userFolder, {true, true, SHORTCUT_EVERY});
        }
    }
    if ((flags & 8) && madeFavorites) LoadFavoritesFolder();
    ++openCount;
    return true;
}

bool CQZ_MivoMyLibraryManager_Projects::LoadFavoritesFolder() {
    return FillListFolder(favorites, favoritesList, true, nullptr);
}

bool CQZ_MivoMyLibraryManager_Projects::LoadRecentDownloadsFolder() {
    return FillListFolder(recentDownloads, recentList, false, nullptr);
}

CQZ_MivoFileEntry* CQZ_MivoMyLibraryManager_Projects::CreateEntryForFile(const CQZ_FilePath& path,
                                                                         int /*reserved*/,
                                                                         int /*flags*/) {
    static constexpr std::u16string_view kExtensions[] = {
        u"mesk", u"drvq4", u"fnp4",   u"fns4",  u"drvq5", u"qndl",  u"fnp5",
        u"fns5", u"orvane", u"mesk6", u"mesk5", u"mesk4", u"mesk3", u"mesk2",
    };
    bool known = false;
    for (std::u16string_view extension : kExtensions) known = known || HasExtension(path, extension);
    if (!known) return nullptr;
    auto* project = new CQZ_MivoFileEntryMesk;
    if (!project->SetPath(path, PROJECT_ENTRY_READ_NOTES)) {
        delete project;
        return nullptr;
    }
    if (fileIndex != nullptr) fileIndex->Insert(project, 0);
    return project;
}
