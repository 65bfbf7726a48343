// The start-up callbacks: pre-init before any window, init around the main
// window's life, exit after it.
#include "workspace/startup/startup_callbacks.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "cutter/models/cutter_list.h"
#include "cutter/models/cutter_startup.h"
#include "foundation/files/app_folders.h"
#include "foundation/files/program_folders.h"
#include "foundation/prefs/installer_config.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "foundation/text/language_module.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/object/style_record.h"
#include "platform/files/special_folders.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/about_splash.h"
#include "workspace/window/workspace_dialog5.h"

using namespace platform;

namespace {

// A function-local static is built on first use, so whichever caller comes first finds an object.
// The path stays as constructed until PreInitCallback fills it; ImportFolder hands out the same
// object as const. The setup and help cells work the same way.
CQZ_FilePath& ImportFolderCell() {
    static CQZ_FilePath folder;
    return folder;
}

CQZ_FilePath& SetupFolderCell() {
    static CQZ_FilePath folder;
    return folder;
}

// Only a to z change, by the fixed distance of 32 to their capitals; other characters pass
// through, which is enough for the ASCII extensions compared here.
std::u16string Upper(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    return out;
}

std::u16string ExtensionOf(const std::u16string& path) {
    CQZ_FilePath file;
    file.SetPath(path);
    return Upper(file.GetExtension());
}

// The grid of 100 mm with 5 subdivisions both ways.
void SetMetricUserGrid(CQZ_Preferences& prefs) {
    // The distances are in inches: 100 / 25.4 = 3.937007874015748. Five subdivisions make a step
    // of 20 mm.
    prefs.user_grid_hdistance = 3.937007874015748;
    prefs.user_grid_vdistance = 3.937007874015748;
    prefs.user_grid_hsubdivisions = 5;
    prefs.user_grid_vsubdivisions = 5;
}

// Mat and material sizes of A3 landscape, in hundredths of an inch.
void SetA3MatSizes(CQZ_Preferences& prefs) {
    // A3 is 420 by 297 mm: 420 / 25.4 * 100 rounds to 1654 and 297 / 25.4 * 100 to 1169.
    prefs.last_mat_xu = 1654;
    prefs.last_mat_yu = 1169;
    prefs.last_material_wu = 1654;
    prefs.last_material_hu = 1169;
}

CQZ_FilePath& HelpFileCell() {
    static CQZ_FilePath file;
    return file;
}

}  // namespace

const CQZ_FilePath& HelpFilePath() { return HelpFileCell(); }

// The first variable that is set and not empty decides alone. With LC_ALL=fr_FR and LANG=es_ES the
// result is 0, because LANG is not looked at once LC_ALL has a value.
std::uint16_t UserInterfacePrimaryLanguage() {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != 0) {
            locale = value;
            break;
        }
    }
    // Drops territory, encoding and modifier: "pt_BR.UTF-8" is cut at the underscore to "pt" and
    // gives 22. Without a separator find_first_of returns npos and substr keeps the whole text.
    const std::string language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "en") return 9;
    if (language == "es") return 10;
    if (language == "pt") return 22;
    return 0;
}

// Resolves the default command first, then maps the command to a code and switches the module. The
// code is stored only after the switch worked, so a bundle that fails to load leaves the
// preference as it was.
void SetLanguage(std::uint32_t commandId, HWND owner) {
    const std::uint32_t command =
        ResolveDefaultLanguageCommand(commandId, UserInterfacePrimaryLanguage());
    const char16_t* code = LanguageCodeOfCommand(command);
    if (code == nullptr || !LoadLanguageModule(code)) return;
    CQZ_Preferences::Global().lang_code.Assign(code);
    // Looked up after the switch: the texts of the new language.
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, owner, MB_OK | MB_ICONINFORMATION, nullptr,
                                      nullptr),
                       res::IDS_RESTART_REQUIRED_TITLE, res::IDS_RESTART_REQUIRED_PROMPT);
}

const CQZ_FilePath& ImportFolder() { return ImportFolderCell(); }
const CQZ_FilePath& SetupFolder() { return SetupFolderCell(); }

std::u16string LanguageBundleFileName(std::u16string_view code) {
    struct Entry {
        const char16_t* code;
        const char16_t* file;
    };
    static constexpr Entry kBundles[] = {
        {u"FR", u"MIVO5_FR.xml"},      {u"DE", u"MIVO5_DE.xml"},
        {u"ES", u"MIVO5_ES.xml"},      {u"IT", u"MIVO5_IT.xml"},
        {u"JA", u"MIVO5_JA.xml"},      {u"NL", u"MIVO5_NL.xml"},
        {u"PT", u"MIVO5_PT.xml"},      {u"RU", u"MIVO5_RU.xml"},
        {u"ZH", u"MIVO5_ZH.xml"},      {u"ZH-HANS", u"MIVO5_ZH.xml"},
        {u"ZH-HANT", u"MIVO5_ZH_HANT.xml"},
    };
    // The comparison is exact, so "fr" finds nothing while "FR" does. ZH and ZH-HANS share one
    // bundle.
    for (const Entry& entry : kBundles)
        if (code == entry.code) return entry.file;
    return {};
}

bool LoadLanguageModule(std::u16string_view code, const CQZ_FilePath* languageFolder) {
    const std::u16string file = LanguageBundleFileName(code);
    // Having no bundle is not a failure: the current module goes and the result is true, so
    // SetLanguage still stores the code and shows the restart message.
    if (file.empty()) {
        UnloadLanguageModule();
        return true;
    }
    CQZ_FilePath folder;
    if (languageFolder != nullptr) {
        folder = *languageFolder;
    } else {
        GetProgramFilePath(folder, u"Lang");
    }
    CQZ_FilePath bundle;
    BuildFilePathInFolder(bundle, file.c_str(), folder);
    // A failed load keeps the module loaded before.
    return LoadLanguageModule(bundle);
}

const char16_t* LanguageCodeOfCommand(std::uint32_t commandId) {
    switch (commandId) {
        case 33397: return u"EN";
        case 33398: return u"ES";
        case 33399: return u"PT";
        case 33424: return u"FR";
        case 33425: return u"DE";
        case 33529: return u"ZH";
        case 33549: return u"NL";
        case 33626: return u"IT";
        case 33654: return u"JA";
        case 33655: return u"ZH-HANT";
        case 33657: return u"RU";
        case 33400: return u"";
        default: return nullptr;
    }
}

std::uint32_t ResolveDefaultLanguageCommand(std::uint32_t commandId, std::uint16_t primaryLanguage) {
    if (commandId != 33400) return commandId;
    // The low ten bits of a Windows language id are its primary language: 0x0416 & 0x3FF is 0x16,
    // or 22, which gives 33399. A language outside the three cases leaves the default command
    // unresolved.
    switch (primaryLanguage & 0x3FF) {
        case 9: return 33397;
        case 10: return 33398;
        case 22: return 33399;
        default: return 33400;
    }
}

// PreInitCallback calls this after LoadPreferences, so that what is set here stands over the
// loaded values; called earlier, it could be overwritten by them. Bundle numbers without a case
// change nothing.
void ApplyEditionSettings(std::int32_t bundle, std::int32_t installationUnits,
                          CQZ_Preferences& prefs) {
    const bool firstRun = prefs.first_run;
    switch (bundle) {
        case 1:
            SetMaxMatSize(72050, 590560);
            if (firstRun) {
                prefs.last_mat_units = installationUnits;
                prefs.simplify_thresh = 10;
            }
            break;
        case 2:
        case 4:
            // Bundles 2 and 4 differ only in the second maximum; their first-run defaults are the
            // same. The maxima are set on every start because they are not part of the preferences
            // record passed in.
            if (bundle == 2) {
                SetMaxMatSize(72000, 72000);
            } else {
                SetMaxMatSize(72000, 196850);
            }
            if (firstRun) {
                SetA3MatSizes(prefs);
                prefs.last_mat_units = installationUnits;
                SetMetricUserGrid(prefs);
            }
            break;
        case 7:
            // Unlike the other bundles, this one resets the mat and material sizes and the units
            // on every start, over whatever was remembered. Only the grid is left alone after the
            // first run, and the maxima are not touched.
            SetA3MatSizes(prefs);
            prefs.last_mat_units = installationUnits;
            if (firstRun) SetMetricUserGrid(prefs);
            break;
        default: break;
    }
}

bool IsProjectExtension(std::u16string_view extension) {
    static constexpr const char16_t* kExtensions[] = {
        u"MESK",  u"MESK6", u"MESK5", u"DRVQ5", u"FNP5",  u"FNS5",  u"PELR", u"QNDL",
        u"ORVANE", u"MESK4", u"DRVQ4", u"FNP4",  u"FNS4", u"MESK3", u"MESK2"};
    // Raising the case first lets "mesk6" match; the table must therefore hold capitals only. An
    // extension passed with its dot would match nothing.
    const std::u16string upper = Upper(extension);
    for (const char16_t* known : kExtensions)
        if (upper == known) return true;
    return false;
}

// Exactly one argument is judged by the file it names; with two or more, the first is an option
// and the second its value, and further ones are ignored. Whatever is not recognised leaves the
// kind at None.
STARTUP_OPEN_REQUEST ParseStartupCommandLine(const COMMAND_LINE& commandLine,
                                             const CQZ_FilePath& importFolder) {
    STARTUP_OPEN_REQUEST request;
    if (commandLine.size() == 2) {
        CQZ_FilePath file;
        file.SetPath(commandLine[1]);
        // The project test comes first, so IsStoreOrderFile is asked only about existing files,
        // not folders, whose extension is no project extension.
        if (file.Exists() && !file.IsFolder() && IsProjectExtension(file.GetExtension())) {
            request.kind = STARTUP_OPEN_REQUEST::OpenProject;
            request.path = file;
        } else if (file.Exists() && !file.IsFolder() && IsStoreOrderFile(file)) {
            request.kind = STARTUP_OPEN_REQUEST::OpenStoreOrder;
            request.path = file;
        }
        return request;
    }
    if (commandLine.size() < 3) return request;
    const std::u16string& option = commandLine[1];
    const std::u16string& argument = commandLine[2];
    if (option == u"/i") {
        // Only a plain name: the file must stay inside the import folder.
        if (argument.empty() || argument.find(u'/') != std::u16string::npos || argument == u"." ||
            argument == u"..") {
            return request;
        }
        // The extension is appended to whatever name was given: "/i logo" asks for logo.svg in the
        // import folder.
        BuildFilePathInFolder(request.path, (argument + u".svg").c_str(), importFolder);
        request.kind = STARTUP_OPEN_REQUEST::ImportSvg;
    } else if (option == u"/ii") {
        // Here the extension alone chooses the kind. Only the two newest numbered project
        // extensions and SVG are taken; "/ii old.mesk4" leaves the request at None, although the
        // same file as a single argument would open.
        const std::u16string extension = ExtensionOf(argument);
        if (extension == u"MESK6" || extension == u"MESK5") {
            request.kind = STARTUP_OPEN_REQUEST::OpenIntoCurrent;
        } else if (extension == u"SVG") {
            request.kind = STARTUP_OPEN_REQUEST::ImportSvg;
        } else {
            return request;
        }
        request.path.SetPath(argument);
    } else if (option == u"/o") {
        // The path is taken as given: unlike the single argument, neither its existence nor its
        // extension is looked at here.
        request.kind = STARTUP_OPEN_REQUEST::OpenProject;
        request.path.SetPath(argument);
    }
    return request;
}

bool PreInitCallback(const COMMAND_LINE&) {
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)));
    // A failure is shown to the user but does not end start-up; the callback goes on and still
    // returns true.
    if (!CreateProgramTempFolder()) {
        ShowErrorBoxById(nullptr, res::IDS_ERROR, res::IDS_TEMP_FOLDER_FAILED,
                         static_cast<int>(LastFileError));
    }
    MakeTempFilePath(ImportFolderCell(), u"Import", true);
    {
        std::string documents;
        GetSpecialFolder(CSIDL_COMMON_DOCUMENTS, false, documents);
        CQZ_FilePath shared;
        shared.SetPathUtf8(documents);
        CQZ_FilePath maker;
        BuildFilePathInFolder(maker, u"Tornwell", shared);
        BuildFilePathInFolder(SetupFolderCell(), u"Setup", maker);
    }
    CQZ_FilePath installer;
    GetProgramFilePath(installer, u"Installer.xml");
    // The result is kept because the edition settings can be applied only further down, once the
    // preferences are loaded.
    const bool installerRead = ReadInstallerConfiguration(installer);

    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // The language code is loaded ahead of the other preferences because the language module is
    // chosen by it. The setup file is applied in between, so that it has its say before
    // LoadLanguageModule reads the code.
    LoadLanguageCode(prefs);
    CQZ_FilePath languageSetup;
    BuildFilePathInFolder(languageSetup, u"Setup_Lang.xml", SetupFolder());
    ApplyLanguageSetupFile(prefs, languageSetup);
    LoadLanguageModule(prefs.lang_code.view());

    // Comes after the installer configuration, whose bundle number it takes, and before the search
    // for cutter list 0 below.
    StartCutterModel(InstallerBundleNumber);
    // The style the drawing tools give new objects, for the whole run.
    InitDefaultStyle();
    AddMatSizeEntry();
    LoadPreferences(prefs);
    if (installerRead) ApplyEditionSettings(InstallerBundleNumber, InstallerDefaultUnits, prefs);

    CQZ_FilePath initialCutters;
    BuildFilePathInFolder(initialCutters, u"Init_Cutter.xml", SetupFolder());
    if (CUTTER_LIST* users = FindCutterListById(0)) users->ReadInitialCutterFile(initialCutters);
    // Deleted after the read, so that the initial cutters are taken over once and not again on the
    // next start.
    initialCutters.DeleteFile();

    SetCursor(previous);
    return true;
}

// Returns only when the main window's life is over, since the message loop runs inside it. False
// means the window could not be made and no loop ran.
bool InitCallback(const COMMAND_LINE& commandLine) {
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)));
    GetAppModuleHolder();
    GetProgramFilePath(HelpFileCell(), u"Brantle Help.chm");
    // The splash shows the start-up steps until the main window is up.
    OpenSplashScreen(SPLASH_INFO{});
    {
        // The unique_ptr owns the window object; the application's pointer and MainWindowHandle
        // only refer to it. The enclosing block ends its life before the callback returns, so both
        // references have to be cleared inside that block.
        auto window = std::make_unique<CQZ_MivoWorkspaceDialog5>();
        // Hand-overs are taken from the window's initialisation on and
        // handled when start-up ends.
        window->holdHandOvers = true;
        window->keepsStartupReading = true;
        // The template's mat view item is a window of the mat view's class.
        RegisterMatViewClass();
        window->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        if (CQZ_Application* application = GetApplication()) {
            application->mainWindow = window.get();
            application->reserved = 0;
        }
        MainWindowHandle = window->GetHwnd();
        if (window->GetHwnd() == nullptr) {
            // Without its window (its template unreadable) the program would
            // wait for messages with nothing on the screen.
            CloseSplashScreen();
            // This early return bypasses the end of the function, so it has to close the splash,
            // clear both references and restore the cursor itself. The unique_ptr still deletes
            // the window object.
            std::fprintf(stderr, "The main window could not be made: the program ends.\n");
            if (CQZ_Application* application = GetApplication()) application->mainWindow = nullptr;
            MainWindowHandle = nullptr;
            SetCursor(previous);
            return false;
        }
        if (window->GetStateFlag() == 0) ShowWindow(window->GetHwnd(), SW_SHOW);
        CloseSplashScreen();
        // The main window appears now, with the splash gone, not after the
        // files the program was started with are open.
        FlushDisplay();
        window->RemoveEndedInstanceAssetsWhenDue();
        // Set before the listener may be started below. The listener can be running already, since
        // hand-overs are accepted from the window's initialisation on; a second one is not started
        // then.
        window->handOverImportFolder = ImportFolder();
        if (!window->handOverListener || !window->handOverListener->IsListening())
            window->StartHandOverListener();
        window->OpenStartupFiles(ParseStartupCommandLine(commandLine, ImportFolder()));
        // Painted whole before the loop's first frame draws the window:
        // that frame would otherwise show it unpainted, and its contents
        // would wait for a later one.
        UpdateWindow(window->GetHwnd());
        // After the library window, which waits for the same moment.
        if (!PostMessageWhenDrawn(window->GetHwnd(), kStartupFinishedMessage, 0, 0))
            window->OnStartupFinished();
        // Blocks until WM_QUIT. The loop's exit code is not used, and the callback returns true
        // whatever it was.
        RunMessageLoop();
        // Cleared while the window object still exists, so that later code finds null and not a
        // pointer to a deleted window.
        MainWindowHandle = nullptr;
        if (CQZ_Application* application = GetApplication()) application->mainWindow = nullptr;
    }
    SetCursor(previous);
    return true;
}

// Runs once the main window is gone, and takes down what PreInitCallback set up: the cutter model
// it started and the default style it made. The preference lists are emptied explicitly because
// the global record itself is not destroyed here.
bool ExitCallback() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.recentProjects.Reset();
    ClearFavoriteFonts(prefs);
    ClearTransientTextList(prefs);
    ClearWorkspaceLayouts(prefs);
    StopCutterModel();
    FreeDefaultStyle();
    // The main window closed its documents; the lists themselves go now.
    DestroyDataLists();
    return true;
}
