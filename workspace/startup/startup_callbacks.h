#pragma once
// The three start-up callbacks of the program (pre-init, init, exit), the
// language module chosen by a language code, the edition settings of the
// installer's bundle number, and the files the command line names.
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/files/file_path.h"
#include "workspace/startup/application.h"

class CQZ_Preferences;

// Prepares the process before any window exists; always true.
bool PreInitCallback(const COMMAND_LINE& commandLine);
// Makes, shows and runs the main window until it closes; true.
bool InitCallback(const COMMAND_LINE& commandLine);
// Releases what lives for the whole process; true.
bool ExitCallback();

// The bundle file of a language code (case matters), or empty for "EN" and
// for codes without a bundle.
std::u16string LanguageBundleFileName(std::u16string_view code);
// Loads the bundle of the code from the folder "Lang" beside the program (or
// `languageFolder` when given). "EN" and codes without a bundle unload the
// current module; a bundle that cannot be loaded keeps it and gives false.
bool LoadLanguageModule(std::u16string_view code, const CQZ_FilePath* languageFolder = nullptr);
// The code of a Help > Language command (33400 "<Default>" already mapped),
// or null for other commands.
const char16_t* LanguageCodeOfCommand(std::uint32_t commandId);
// "<Default>" by the primary language of the user's interface language.
std::uint32_t ResolveDefaultLanguageCommand(std::uint32_t commandId, std::uint16_t primaryLanguage);

// The primary language id of the user's interface language (English 9,
// Spanish 10, Portuguese 22; 0 for the others), from the locale variables.
std::uint16_t UserInterfacePrimaryLanguage();
// The Help > Language command: switches the module and, when that worked,
// stores the code and tells the user to restart.
void SetLanguage(std::uint32_t commandId, platform::HWND owner);

// The help file beside the program, set by the init callback.
const CQZ_FilePath& HelpFilePath();

// The edition settings of an installer bundle number (pre-init applies them
// only when "Installer.xml" was read): the mat size maxima, and the
// preferences changed on every start or on the first run.
void ApplyEditionSettings(std::int32_t bundle, std::int32_t installationUnits,
                          CQZ_Preferences& prefs);

// What the command line asks start-up to open.
struct STARTUP_OPEN_REQUEST {
    enum Kind { None, OpenProject, OpenIntoCurrent, ImportSvg, OpenStoreOrder };
    Kind kind = None;
    CQZ_FilePath path;
};
// Decides from the arguments (the program first); `importFolder` is where
// "/i" finds its SVG file. A single argument must name an existing project
// or store order file.
STARTUP_OPEN_REQUEST ParseStartupCommandLine(const COMMAND_LINE& commandLine,
                                             const CQZ_FilePath& importFolder);
// True for the extensions of project files (without the dot, any case).
bool IsProjectExtension(std::u16string_view extension);

// The folders pre-init computes.
const CQZ_FilePath& ImportFolder();
const CQZ_FilePath& SetupFolder();
