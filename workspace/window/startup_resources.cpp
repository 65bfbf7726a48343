// Loading the resource libraries at start-up and on a reload of the user's
// data: mat sizes, the design library's libraries, fonts, the colour
// picker's palettes, the presets left in the shared folder and the cutters'
// master presets. Each step that takes a while is shown on the splash.
#include "cutter/models/cutter_list.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/prefs/preferences.h"
#include "foundation/text/log_file.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "resources/resource_ids.h"
#include "ui/color/custom_colors.h"
#include "workspace/window/about_splash.h"
#include "workspace/window/startup_folders.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The seconds of the step that ended, then the next step's name.
void LogTimed(CQZ_LogFile* log, const char* step) {
    if (log == nullptr) return;
    log->LogElapsed(true);
    log->Printf("%s\n", step);
}

bool IsXmlFile(const CQZ_FilePath& entry) {
    // Exactly "xml": other spellings stay where they are.
    return !entry.IsFolder() && entry.GetExtension() == u"xml";
}

StartupLibrariesFactory& InstalledStartupLibrariesFactory() {
    static StartupLibrariesFactory factory = nullptr;
    return factory;
}

}  // namespace

void SetStartupLibrariesFactory(StartupLibrariesFactory factory) {
    InstalledStartupLibrariesFactory() = factory;
}

std::unique_ptr<CQZ_StartupLibraries> MakeStartupLibraries() {
    StartupLibrariesFactory factory = InstalledStartupLibrariesFactory();
    return factory != nullptr ? factory() : nullptr;
}

int MoveSharedPresets(const CQZ_FilePath& sharedPresets, const CQZ_FilePath& userPresets,
                      CQZ_LogFile* log) {
    if (!sharedPresets.IsFolder()) return 0;
    if (log != nullptr) log->Printf("moving old presets\n");
    CQZ_FilePathList entries;
    sharedPresets.ListFolder(entries);
    int moved = 0;
    for (CQZ_FilePath* entry : entries) {
        if (!IsXmlFile(*entry) || entry->IsShortcut()) continue;
        CQZ_FilePath target;
        BuildFilePathInFolder(target, entry->GetFileName().c_str(), userPresets);
        if (entry->MoveTo(target, true)) ++moved;
    }
    if (moved > 0) {
        if (log != nullptr) log->Printf("Moved %d\n", moved);
        sharedPresets.RemoveFolder();  // stays while other files remain
    } else if (entries.empty()) {
        sharedPresets.RemoveFolder();
    }
    DeleteFilePathList(entries);
    return moved;
}

FONT_CACHE& CQZ_MivoWorkspaceUI::FontCache() {
    // The open documents' cache is the program's; a window made after
    // another (tests) takes it over.
    if (documents != nullptr) g_currentFontCache = &documents->fontCache;
    if (g_currentFontCache == nullptr) {
        static FONT_CACHE* spare = new FONT_CACHE;
        g_currentFontCache = spare;
    }
    return *g_currentFontCache;
}

bool CQZ_MivoWorkspaceUI::LoadStartupResources(CQZ_LogFile* log) {
    APP_FOLDERS& folders = GetAppFolders();
    const CQZ_FilePath& shared = folders.folders[APP_FOLDER_PUBLIC_DOCUMENTS];
    {
        CQZ_FilePath setup, pexa;
        BuildFilePathInFolder(setup, u"Setup", shared);
        BuildFilePathInFolder(pexa, u"Init_Pexa.xml", setup);
        if (!shared.IsEmpty() && pexa.Exists()) pexa.DeleteFile();
    }
    LogTimed(log, "Import Manager");
    ShowSplashStatus(res::IDS_SPLASH_INIT_IMPORTERS);

    // Custom mat sizes: the store everybody uses, made when missing.
    customMatSizes = FindFreeMatSizeEntry();
    if (customMatSizes == nullptr) customMatSizes = AddMatSizeEntry();
    LogTimed(log, "Strokes");

    struct Step {
        std::uint32_t status;  // 0: none
        STARTUP_LIBRARY library;
        const char* afterwards;  // logged once the library is loaded; null: nothing
    };
    static constexpr Step kLibrarySteps[] = {
        {res::IDS_SPLASH_LOADING_STROKES, STARTUP_LIBRARY_LINE_STYLES, "Rhinestones"},
        {res::IDS_SPLASH_LOADING_RHINESTONES, STARTUP_LIBRARY_RHINESTONES, "Patterns"},
        {res::IDS_SPLASH_LOADING_PATTERNS, STARTUP_LIBRARY_PATTERNS, nullptr},
        {0, STARTUP_LIBRARY_MATS, "Import Pens"},
        {res::IDS_SPLASH_LOADING_PENS, STARTUP_LIBRARY_PENS, nullptr},
        {0, STARTUP_LIBRARY_PALETTES, nullptr},
        {0, STARTUP_LIBRARY_GRADIENTS, "Library"},
        {res::IDS_SPLASH_LOADING_LIBRARY, STARTUP_LIBRARY_DESIGNS, "Projects"},
        {0, STARTUP_LIBRARY_PROJECTS, "Fonts"},
    };
    if (!startupLibraries) startupLibraries = MakeStartupLibraries();
    for (const Step& step : kLibrarySteps) {
        if (step.status != 0) ShowSplashStatus(step.status);
        // Without the design library installed these steps load nothing.
        if (startupLibraries) startupLibraries->Load(step.library, folders);
        if (step.afterwards != nullptr) LogTimed(log, step.afterwards);
    }

    ShowSplashStatus(res::IDS_SPLASH_LOADING_FONTS);
    // Fonts are listed once; a reload keeps the list it has.
    if (FontCache().allFonts.empty()) ReloadFontList();
    if (startupLibraries) startupLibraries->Load(STARTUP_LIBRARY_FONTS, folders);

    LogTimed(log, "Presets");
    ShowSplashStatus(res::IDS_SPLASH_LOADING_PRESETS);
    {
        CQZ_FilePath colors;
        BuildFilePathInFolder(colors, u"ColorPicker.dat", folders.folders[APP_FOLDER_PREFS]);
        LoadCustomColors(colors);
    }
    if (!shared.IsEmpty()) {
        CQZ_FilePath sharedPresets;
        BuildFilePathInFolder(sharedPresets, u"Presets", shared);
        MoveSharedPresets(sharedPresets, folders.folders[APP_FOLDER_PRESETS], log);
    }

    LogTimed(log, "Load Master Presets");
    if (CUTTER_LIST* models = FindCutterListById(kAllCutterListId))
        models->LoadAllPresets(folders.folders[APP_FOLDER_PRESETS]);
    LogTimed(log, "_Loaddone");
    return true;
}

bool CQZ_MivoWorkspaceUI::ReloadUserData() {
    CreateUserFolders(nullptr);
    LoadStartupResources(nullptr);
    LoadMenuTexts();
    StartLocalNetworkService(CQZ_Preferences::Global().autostart_server);
    return true;
}
