#include "foundation/prefs/preferences.h"

#include <cctype>
#include <cstring>

#include "foundation/files/program_folders.h"
#include "foundation/prefs/prefs_services.h"
#include "foundation/prefs/prefs_values.h"
#include "platform/text/utf.h"

std::uint32_t* CustomColorArray = nullptr;

namespace {

CQZ_MatSizeService* g_matSizeService = nullptr;
CQZ_CutterListService* g_cutterListService = nullptr;

void ZeroRect(platform::SCREEN_RECT& rect) {
    rect = platform::SCREEN_RECT{};
}

}  // namespace

void SetMatSizeService(CQZ_MatSizeService* service) {
    g_matSizeService = service;
}
CQZ_MatSizeService* GetMatSizeService() {
    return g_matSizeService;
}
void SetCutterListService(CQZ_CutterListService* service) {
    g_cutterListService = service;
}
CQZ_CutterListService* GetCutterListService() {
    return g_cutterListService;
}

CQZ_Preferences::CQZ_Preferences() {
    Construct();
}

CQZ_Preferences::CQZ_Preferences(GlobalTag) : isGlobal_(true) {
    Construct();
}

void CQZ_Preferences::Construct() {
    for (CQZ_Color* color : {&last_fillcolor, &last_strokecolor, &export_bg_color,
                             &export_drop_shadow_color, &matBackgroundColor}) {
        *color = CQZ_Color{};
        color->model = COLOR_MODEL_RGB;
        color->alpha = 1.0;
    }
    recentProjects.maximum = 10;
    current_workspace = 1;
    first_run = true;
    ResetPreferences(*this);
}

CQZ_Preferences& CQZ_Preferences::Global() {
    static CQZ_Preferences* global = new CQZ_Preferences(GlobalTag{});
    return *global;
}

CQZ_Preferences::~CQZ_Preferences() {
    recentProjects.Reset();
    ClearWorkspaceLayouts(*this);
    ClearFavoriteFonts(*this);
    ClearTransientTextList(*this);
}

void BuildUserFolderTree(CQZ_Preferences& prefs);

void ResetPreferences(CQZ_Preferences& prefs) {
    ResetPrefValues(prefs);
    prefs.matBackgroundColor.SetRgb(1.0, 1.0, 1.0);
    prefs.matBackgroundColor.alpha = 1.0;
    for (std::uint32_t& color : prefs.customColors) color = 0x00FFFFFF;
    prefs.current_workspace = 1;
    ZeroRect(prefs.mainWindow);
    ZeroRect(prefs.shapesWindow);
    prefs.lastwnd_work_max = false;
    prefs.lstwnd_shape_sh = false;
    prefs.windowsScale = 0;

    // Start values of dialogs and tools.
    prefs.user_grid_vdistance = 6.0;
    prefs.user_grid_vsubdivisions = 6;
    prefs.moveMode = 0;
    prefs.moveValues[0] = prefs.moveValues[1] = 0.0;
    prefs.scaleMode = 0;
    prefs.scaleValues[0] = prefs.scaleValues[1] = 1.0;
    prefs.scaleProportional = true;
    prefs.rotateMode = 0;
    prefs.rotateValues[0] = prefs.rotateValues[1] = 0.0;
    prefs.duplicateCounts[0] = prefs.duplicateCounts[1] = 1;
    prefs.duplicateValues[0] = prefs.duplicateValues[1] = 1.0;
    prefs.duplicateFlag = true;
    prefs.spiralValues[0] = 3.0;
    prefs.spiralValues[1] = 1.0;
    prefs.spiralValues[2] = 0.0;
    prefs.spiralFlag = true;
    prefs.erase_inverse = false;
    prefs.arrowFlag = false;
    const double arrow[5] = {1.0, 1.0, 30.0, 0.5, 50.0};
    std::memcpy(prefs.arrowValues, arrow, sizeof arrow);
    prefs.arrowCounts[0] = prefs.arrowCounts[1] = 1;
    prefs.nodeToolValues[0] = prefs.nodeToolValues[1] = 1.9;
    prefs.batchConversionFlags[0] = prefs.batchConversionFlags[1] = true;
    for (double& v : prefs.sharedValues) v = 0.625;
    prefs.sharedValue20 = 20.0;
    prefs.sharedValue05 = 0.5;

    ClearFavoriteFonts(prefs);
    ClearTransientTextList(prefs);
    for (PREFS_ACCOUNT_SLOT& slot : prefs.accounts) {
        slot.userName.Assign(u"");
        slot.token.Assign(u"");
    }
    prefs.wifiPassword.Assign(u"");

    for (std::unique_ptr<RHINESTONE_SETTINGS>& settings : prefs.rhinestoneSettings) {
        settings = std::make_unique<RHINESTONE_SETTINGS>();
        settings->Init();
    }

    BuildUserFolderTree(prefs);
    // A default copy (the options dialog's) must not take over the picker's colours.
    if (prefs.IsGlobal()) CustomColorArray = prefs.customColors;
}

void ClearFavoriteFonts(CQZ_Preferences& prefs) {
    ClearStringVector(prefs.favoriteFonts);
}

void ClearTransientTextList(CQZ_Preferences& prefs) {
    ClearStringVector(prefs.TransientTextList);
}

void AddFavoriteFont(CQZ_Preferences& prefs, const char16_t* name) {
    AddTextToStringVector(prefs.favoriteFonts, name ? name : u"");
}

WORKSPACE_LAYOUT* FindWorkspaceByName(const char16_t* name) {
    const std::u16string_view wanted = name ? std::u16string_view(name) : std::u16string_view();
    for (const std::unique_ptr<WORKSPACE_LAYOUT>& layout :
         CQZ_Preferences::Global().workspaceLayouts)
        if (platform::WideCompareNoCase(layout->name.view(), wanted) == 0) return layout.get();
    return nullptr;
}

void ClearWorkspaceLayouts(CQZ_Preferences& prefs) {
    prefs.workspaceLayouts.clear();
}

void DeleteWorkspaceLayout(WORKSPACE_LAYOUT* layout) {
    delete layout;
}

void ApplyLanguageSetupFile(CQZ_Preferences& prefs, const CQZ_FilePath& path) {
    if (path.IsEmpty() || !path.Exists()) return;
    std::uint32_t size = 0;
    std::unique_ptr<std::uint8_t[]> bytes(path.ReadData(size));
    if (bytes && size > 0) {
        std::string code;
        for (std::uint32_t i = 0; i < size && i < 10 && bytes[i] != ';'; ++i) {
            const unsigned char c = bytes[i];
            code += c == '_' ? '-' : static_cast<char>((c >= 'a' && c <= 'z') ? c - 32 : c);
        }
        prefs.lang_code.Assign(std::u16string_view(platform::AnsiToUtf16(code)));
    }
    path.DeleteFile();
}

void GetLocalizedHtmlPath(const char16_t* pageName, const CQZ_FilePath& folder, CQZ_FilePath& out) {
    const std::u16string page = pageName ? pageName : u"";
    const CQZ_String& code = CQZ_Preferences::Global().lang_code;
    const bool translated = !code.IsEmpty() && code.view() != u"EN";
    std::u16string name = page;
    if (translated) {
        name += u'_';
        name += code.view();
    }
    BuildFilePathInFolder(out, (name + u".html").c_str(), folder);
    if (translated && (out.IsEmpty() || !out.Exists()))
        BuildFilePathInFolder(out, (page + u".html").c_str(), folder);
}

double GetDxfImportScaleFactor(int index) {
    static const double factors[] = {0.1, 0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 10.0};
    return (index >= 1 && index <= 8) ? factors[index] : 0.1;
}

namespace {

// A personal or public base folder, made when missing; a failure leaves its
// error in LastFileError and the tree is built all the same.
CQZ_FilePath BaseFolder(const char16_t* name, int csidl, int mode) {
    CQZ_FilePath folder;
    GetSpecialFolderFilePath(folder, name, csidl, mode);
    if (folder.IsEmpty() || !folder.Exists()) folder.CreateFolder();
    return folder;
}

}  // namespace

void BuildUserFolderTree(CQZ_Preferences& prefs) {
    GetProgramFolder(prefs.programFolder);
    MakeTempFilePath(prefs.importFile, u"Import", true);
    const CQZ_FilePath personal = BaseFolder(u"Lumeza", platform::CSIDL_PERSONAL, 2);
    const CQZ_FilePath shared = BaseFolder(u"Tornwell", platform::CSIDL_COMMON_DOCUMENTS, 1);
    BuildFilePathInFolder(prefs.userLibraryFolder, u"Library", shared);
    BuildFilePathInFolder(prefs.userArtFolder, u"Artwork", shared);
    const std::pair<CQZ_FilePath*, const char16_t*> personalFolders[] = {
        {&prefs.myDesigns, u"My Designs"},
        {&prefs.myPatterns, u"My Patterns"},
        {&prefs.myMats, u"My Mats"},
        {&prefs.fontDownloads, u"Font Downloads"},
        {&prefs.designDownloads, u"Design Downloads"},
        {&prefs.patternDownloads, u"Pattern Downloads"},
        {&prefs.myProjects, u"My Projects"},
        {&prefs.projectDownloads, u"Project Downloads"},
    };
    for (const auto& [folder, name] : personalFolders)
        BuildFilePathInFolder(*folder, name, personal);
}
