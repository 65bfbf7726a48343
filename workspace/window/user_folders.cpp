// The folders the program works in: the user's folder tree in Documents, the
// shared folder, the per-process work folder, and the undo and library set-up
// that follows them at start-up.
#include <unistd.h>

#include <string>

#include "editing/undo/undo_manager.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/recent_projects.h"
#include "foundation/text/log_file.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "platform/text/utf.h"
#include "workspace/window/startup_folders.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

void FolderLog(CQZ_LogFile* log, const char* text) {
    if (log != nullptr) log->Printf("%s\n", text);
}

// A folder of the table set to a name inside another of its folders.
void SetIn(APP_FOLDERS& table, APP_FOLDER_INDEX index, const char16_t* name,
           APP_FOLDER_INDEX parent) {
    BuildFilePathInFolder(table.folders[index], name, table.folders[parent]);
}

// The n-th folder of the partner content (0 to 3).
constexpr APP_FOLDER_INDEX PartnerContentFolder(int n) {
    return static_cast<APP_FOLDER_INDEX>(APP_FOLDER_PARTNER_CONTENT_FIRST + n);
}

}  // namespace

bool CQZ_MivoWorkspaceUI::EnsureUserFolder(CQZ_FilePath& folder) {
    GetSpecialFolderFilePath(folder, kUserFolderName, CSIDL_PERSONAL, 0);
    return folder.CreateFolder();
}

bool CQZ_MivoWorkspaceUI::CreateUserFolders(CQZ_LogFile* log) {
    FolderLog(log, "Setup");
    FolderLog(log, "GData");
    APP_FOLDERS& table = GetAppFolders();
    GetProgramFolder(table.folders[APP_FOLDER_PROGRAM]);

    EnsureUserFolder(table.folders[APP_FOLDER_PERSONAL]);
    if (log != nullptr)
        log->Printf("user path: %s\n", table.folders[APP_FOLDER_PERSONAL].GetPathUtf8().c_str());

    // The shared folder; a failure stays in LastFileError only.
    GetSpecialFolderFilePath(table.folders[APP_FOLDER_PUBLIC_DOCUMENTS], kUserFolderName,
                             CSIDL_COMMON_DOCUMENTS, 0);
    table.folders[APP_FOLDER_PUBLIC_DOCUMENTS].CreateFolder();

    struct Named {
        APP_FOLDER_INDEX index;
        const char16_t* name;
    };
    static constexpr Named kUserContent[] = {
        {APP_FOLDER_MY_PROJECTS, u"My Projects"},
        {APP_FOLDER_MY_DESIGNS, u"My Designs"},
        {APP_FOLDER_MY_FONTS, u"My Fonts"},
        {APP_FOLDER_MY_PATTERNS, u"My Patterns"},
        {APP_FOLDER_MY_MATS, u"My Mats"},
        {APP_FOLDER_DESIGN_DOWNLOADS, u"Design Downloads"},
        {APP_FOLDER_FONT_DOWNLOADS, u"Font Downloads"},
        {APP_FOLDER_PATTERN_DOWNLOADS, u"Pattern Downloads"},
        {APP_FOLDER_PROJECT_DOWNLOADS, u"Project Downloads"},
        {PartnerContentFolder(0), kSellerFolderNames[0]},
        {PartnerContentFolder(1), kSellerFolderNames[1]},
        {PartnerContentFolder(2), u"PSS Shapes"},
        {PartnerContentFolder(3), u"PSS Projects"},
        {APP_FOLDER_DATA, u"Data"},
    };
    for (const Named& folder : kUserContent)
        SetIn(table, folder.index, folder.name, APP_FOLDER_PERSONAL);
    SetIn(table, APP_FOLDER_FAVORITES, u"Favorites", APP_FOLDER_DATA);

    SetIn(table, APP_FOLDER_PRODUCT_DATA, u"ZEVADEZODE", APP_FOLDER_DATA);
    SetIn(table, APP_FOLDER_PREFS, u"Prefs", APP_FOLDER_PRODUCT_DATA);
    SetIn(table, APP_FOLDER_RECOVERY, u"Recovery", APP_FOLDER_PRODUCT_DATA);
    CQZ_FilePath recent;
    BuildFilePathInFolder(recent, u"Recent", table.folders[APP_FOLDER_PRODUCT_DATA]);
    // The parents first: "Recent" is made before the table makes its folders.
    for (APP_FOLDER_INDEX index : {APP_FOLDER_DATA, APP_FOLDER_PRODUCT_DATA})
        table.folders[index].CreateFolder();
    recent.CreateFolder();
    CQZ_FilePath recentFile;
    BuildFilePathInFolder(recentFile, u"RecentProjects.dat", recent);
    RecentProjectsFilePath = recentFile;

    CQZ_FilePath assets;
    MakeTempFilePath(assets, u"Assets", true);
    BuildFilePathInFolder(table.folders[APP_FOLDER_ASSETS],
                          Utf8ToUtf16(std::to_string(getpid())).c_str(), assets);

    SetIn(table, APP_FOLDER_SPOOL, u"Spool", APP_FOLDER_PRODUCT_DATA);
    static constexpr Named kUserLibraries[] = {
        {APP_FOLDER_PENS, u"Pens"},           {APP_FOLDER_PALETTES, u"Palettes"},
        {APP_FOLDER_MATS, u"Mats"},           {APP_FOLDER_GRADIENTS, u"Gradients"},
        {APP_FOLDER_LINE_STYLES, u"Line Styles"}, {APP_FOLDER_PRESETS, u"Presets"},
        {APP_FOLDER_CUT_PLUGINS, u"CutPlugins"},
    };
    for (const Named& folder : kUserLibraries)
        SetIn(table, folder.index, folder.name, APP_FOLDER_PERSONAL);

    FolderLog(log, "Init Paths");
    table.CreateFolders();
    FolderLog(log, "Paths ok");
    // The asset folders of ended instances stay until the recovery check at
    // the end of the start-up: their snapshots name the pictures in them.

    if (PROJECT_DOCUMENT* document = GetCurrentDocument()) {
        if (auto* undo = dynamic_cast<CQZ_UndoManager_Mivo*>(document->undoManager.get())) {
            undo->ScanUndoFolder();
            undo->SetActionLimit(50);
        }
        FolderLog(log, "Undo setup");
    }

    FolderLog(log, "DB List");
    if (!startupLibraries) startupLibraries = MakeStartupLibraries();
    if (startupLibraries) startupLibraries->Load(STARTUP_LIBRARY_INDEXES, table);
    FolderLog(log, "List ok");

    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    SetDefaultShadowSize(prefs.default_shadow_size);
    return true;
}
