/*
 * Runs the start-up steps, one library per Load call, and can put off those that open databases.
 * After PutOffDatabases, Load queues such steps and leaves a callback with PutOffLibraryOpen;
 * LoadPutOff, called directly or through that callback, then runs them in their queued order. The
 * same steps may come again on a reload, so the helpers keep what exists and refresh only the
 * user's part. The destructor removes the callback and the registered pointers before it frees the
 * resource lists.
 */
#include "library/resources/startup_libraries.h"

#include <algorithm>

#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "library/fonts/font_glyph_set.h"
#include "library/index/library_db_list.h"
#include "library/index/library_open_later.h"
#include "library/managers/library_manager_set.h"
#include "library/patterns/import_pattern_fill_maker.h"
#include "library/patterns/pattern_fill.h"
#include "library/resources/pen_sets.h"
#include "library/resources/project_file_services.h"
#include "library/resources/rhinestones.h"
#include "library/resources/stroke_sets.h"
#include "model/render/gradient_presets.h"
#include "model/services/model_services.h"
#include "ui/color/palettes.h"

namespace {

CQZ_FilePath ProgramSubfolder(const APP_FOLDERS& folders, const char16_t* name) {
    CQZ_FilePath folder;
    BuildFilePathInFolder(folder, name, folders.folders[APP_FOLDER_PROGRAM]);
    return folder;
}

void LoadStartupRhinestones(const APP_FOLDERS& folders, StoneImporterMaker makeImporter) {
    RHINESTONE_LIBRARY* library = CreateRhinestoneLibrary();
    if (library == nullptr) return;  // loaded once: the program's folder does not change
    // A null maker means the registered SVG importer. If there is none either, the library still
    // exists, without stones.
    std::unique_ptr<CQZ_StoneImporter> importer =
        makeImporter != nullptr ? makeImporter() : MakeSvgStoneImporter();
    if (importer) library->LoadFolder(ProgramSubfolder(folders, u"Rhinestones"), *importer);
}

void LoadStartupPens(const APP_FOLDERS& folders) {
    // The program's own pens are read only when the library is first made; a later pass skips
    // them.
    if (PEN_LIBRARY* created = CreateDefaultPenLibrary())
        created->LoadFolder(ProgramSubfolder(folders, u"Pens"));
    // Fetched again because created is null when the library existed before.
    PEN_LIBRARY* library = GetDefaultPenLibrary();
    library->folder = folders.folders[APP_FOLDER_PENS];
    // Files read before are read again into their own sets.
    library->LoadFolder(library->folder);
    // Installed last, so the object model gets the library with its pens already loaded.
    InstallModelService(&MODEL_SERVICES::defaultPenLibrary, library);
}

// The first pass makes one collection and reads the program's palettes, then the user's. Later
// passes leave the program's palettes in place and replace only the user's.
void LoadStartupPalettes(const APP_FOLDERS& folders) {
    const CQZ_FilePath& userFolder = folders.folders[APP_FOLDER_PALETTES];
    if (PaletteCollections().empty()) {
        PALETTE_COLLECTION* collection = CreatePaletteCollection();
        collection->userFolder = userFolder;
        LoadPalettesFromFolder(*collection, ProgramSubfolder(folders, u"Palettes"));
        LoadPalettesFromFolder(*collection, userFolder);
        return;
    }
    // Again: the user's palettes are read afresh instead of added twice.
    PALETTE_COLLECTION& collection = *PaletteCollections().front();
    // This is the folder of the previous pass. If the user's folder moved from A to B, the
    // palettes from A must go before B is read, so the path is taken before userFolder is
    // overwritten below.
    const std::u16string userPath = collection.userFolder.GetPath();
    auto fromUserFolder = [&](const std::unique_ptr<PALETTE>& palette) {
        // Without the test for an empty path, palettes that have no folder could count as the
        // user's and be erased.
        return !userPath.empty() && palette->path.GetFolder() == userPath;
    };
    if (collection.standard != nullptr &&
        std::any_of(collection.palettes.begin(), collection.palettes.end(),
                    [&](const std::unique_ptr<PALETTE>& p) {
                        return p.get() == collection.standard && fromUserFolder(p);
                    }))
        collection.standard = nullptr;
    // The standard pointer had to be cleared first: erasing deletes the palettes, and it would
    // point to a deleted one.
    std::erase_if(collection.palettes, fromUserFolder);
    // Looks for a replacement among the palettes that are left. The loop does not stop at a match,
    // so the last one named "Standard" is taken.
    if (collection.standard == nullptr) {
        for (const auto& palette : collection.palettes) {
            if (palette->name.text != nullptr &&
                std::u16string_view(palette->name.text) == u"Standard")
                collection.standard = palette.get();
        }
    }
    collection.userFolder = userFolder;
    LoadPalettesFromFolder(collection, userFolder);
}

void LoadStartupGradients(const APP_FOLDERS& folders) {
    GRADIENT_PRESETS* presets = CreateGradientPresets();
    // A null result ends the step before anything is added, so the built-in presets are not put in
    // twice.
    if (presets == nullptr) return;
    presets->AddBuiltIns();
    presets->LoadFolder(folders.folders[APP_FOLDER_GRADIENTS]);
}

std::unique_ptr<CQZ_StartupLibraries> MakeMivoStartupLibraries() {
    return std::make_unique<CQZ_MivoStartupLibraries>();
}

// The steps that open databases and scan the user's folders.
bool OpensDatabases(STARTUP_LIBRARY library) {
    // Steps not listed here, such as pens or palettes, read plain files and run at once even while
    // databases are put off.
    switch (library) {
    case STARTUP_LIBRARY_INDEXES:
    case STARTUP_LIBRARY_PATTERNS:
    case STARTUP_LIBRARY_MATS:
    case STARTUP_LIBRARY_DESIGNS:
    case STARTUP_LIBRARY_PROJECTS:
    case STARTUP_LIBRARY_FONTS: return true;
    default: return false;
    }
}

}  // namespace

CQZ_MivoStartupLibraries::CQZ_MivoStartupLibraries(StoneImporterMaker makeImporter)
    : makeImporter_(makeImporter) {}

CQZ_MivoStartupLibraries::~CQZ_MivoStartupLibraries() {
    // The callback captures this object, so it must be gone before the object is.
    if (puttingOff_) PutOffLibraryOpen(nullptr);
    // Unregisters the managers only if the registered set is this object's own.
    if (FindLibraryManagers() == managers_.get()) SetLibraryManagers(nullptr);
    // The program ends: the resource lists go, and with them the services
    // that pointed into them.
    if (ModelServices().defaultPenLibrary == GetDefaultPenLibrary())
        InstallModelService(&MODEL_SERVICES::defaultPenLibrary, nullptr);
    // The stroke and stone services stay installed but look their lists up on use, so from here on
    // they find nothing. The managers are destroyed after this body, as members are.
    FreeStrokeSets();
    FreeRhinestoneLibraries();
    FreePenLibraries();
    FreePatternCache();
}

// Makes the managers on first use and registers them at once, so other code can find them before
// any of them has been opened.
LIBRARY_MANAGER_SET& CQZ_MivoStartupLibraries::Managers() {
    if (!managers_) {
        managers_ = std::make_unique<LIBRARY_MANAGER_SET>(nullptr);
        SetLibraryManagers(managers_.get());
    }
    return *managers_;
}

// Affects only later Load calls; nothing already opened is closed.
void CQZ_MivoStartupLibraries::PutOffDatabases() {
    puttingOff_ = true;
}

void CQZ_MivoStartupLibraries::LoadPutOff() {
    if (puttingOff_) PutOffLibraryOpen(nullptr);
    // Must be off before the loop, or Load would queue the same steps again.
    puttingOff_ = false;
    // The steps are moved to a local list, so a nested call finds the queue empty and does not run
    // them twice.
    const std::vector<STARTUP_LIBRARY> steps = std::move(putOff_);
    putOff_.clear();
    // The folders pointer is read only inside the loop, so it may be null when nothing was queued.
    for (STARTUP_LIBRARY step : steps) Load(step, *putOffFolders_);
}

void CQZ_MivoStartupLibraries::Load(STARTUP_LIBRARY library, const APP_FOLDERS& folders) {
    if (puttingOff_ && OpensDatabases(library)) {
        // What others find at once stays: the index list and the managers
        // exist, empty, until the step runs.
        if (library == STARTUP_LIBRARY_INDEXES) {
            // If this or Managers() triggers LoadPutOff, puttingOff_ is false afterwards. The
            // current step was not queued yet, so it falls through to the switch and runs now.
            CreateLibraryDbList();
        } else {
            Managers();
        }
        // Unless making them looked the indexes up, which ran the steps.
        if (puttingOff_) {
            putOff_.push_back(library);
            // A pointer, not a copy: the caller's folders must live until LoadPutOff has run. The
            // latest one serves all the queued steps.
            putOffFolders_ = &folders;
            PutOffLibraryOpen([this] { LoadPutOff(); });
            return;
        }
    }
    switch (library) {
    case STARTUP_LIBRARY_LINE_STYLES:
        LoadUserStrokeSet(folders.folders[APP_FOLDER_LINE_STYLES]);
        InstallStrokeSetService();
        break;
    case STARTUP_LIBRARY_RHINESTONES:
        LoadStartupRhinestones(folders, makeImporter_);
        InstallStoneLibraryService();
        break;
    case STARTUP_LIBRARY_PATTERNS:
        // The pattern fills' cached pictures go to the process's own
        // work folder (PatternCacheFolder), made here once it is known.
        if (!folders.folders[APP_FOLDER_ASSETS].IsEmpty())
            folders.folders[APP_FOLDER_ASSETS].CreateFolder();
        Managers().patterns.Open();
        break;
    case STARTUP_LIBRARY_MATS: Managers().matTemplates.Open(); break;
    case STARTUP_LIBRARY_DESIGNS: Managers().designs.Open(); break;
    case STARTUP_LIBRARY_PROJECTS: Managers().projects.Open(); break;
    case STARTUP_LIBRARY_FONTS: Managers().fonts.Open(); break;
    case STARTUP_LIBRARY_INDEXES:
        // Made once; a later start-up pass opens what is not open yet.
        CreateLibraryDbList();
        if (LIBRARY_DB_LIST* list = FindLibraryDbList()) list->OpenAll();
        break;
    case STARTUP_LIBRARY_PENS: LoadStartupPens(folders); break;
    case STARTUP_LIBRARY_PALETTES: LoadStartupPalettes(folders); break;
    case STARTUP_LIBRARY_GRADIENTS: LoadStartupGradients(folders); break;
    default: break;  // brought by the library managers
    }
}

// Installs services that can answer before any library is loaded: the stroke set already has its
// built-in patterns, while the stone list is empty.
void InstallStartupLibraries() {
    InstallStrokeSetService();
    InstallStoneLibraryService();
    InstallFontPreviewService();
    InstallImportPatternFills();
    InstallProjectFileServices();
    // Only the factory is registered; no library object is made here.
    SetStartupLibrariesFactory(&MakeMivoStartupLibraries);
}
