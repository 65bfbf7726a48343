#pragma once
// Composing paths and finding the folders the program works in: its own
// folder, the private temporary folder and the program's sub-folder in it,
// the desktop, the maker's per-user data folder, the special folders, and
// paths relative to a base (documents that store relative paths).
#include <initializer_list>
#include <string>

#include "foundation/files/file_path.h"
#include "platform/files/special_folders.h"

// Name of the program's temporary sub-folder once CreateProgramTempFolder ran.
constexpr const char16_t* kProgramTempFolderName = u"_zevadezode";

// Appends '/' unless the text already ends with one (or is empty); true when
// the text grew.
bool AddTrailingBackslash(std::u16string& text);

bool BuildFilePath(CQZ_FilePath& target, const char16_t* fileName, const std::u16string& folder);
bool BuildFilePathInFolder(CQZ_FilePath& target, const char16_t* fileName,
                           const CQZ_FilePath& folder);

// The folder of the running executable, without a trailing '/'.
bool GetProgramFolder(CQZ_FilePath& target);
bool GetProgramFilePath(CQZ_FilePath& target, const char16_t* fileName);
// The hint and help pages' folder beside the program ("Hints"), with the
// sub-folders below it in order ({u"hpgl", u"ScanCut"}).
CQZ_FilePath GetHintPagesFolder(std::initializer_list<const char16_t*> subfolders);

// The user's private temporary folder (never the shared /tmp). False, with an
// empty path, when no private folder can be had.
bool GetTempFolder(CQZ_FilePath& target);
// The temporary folder, with `inProgramFolder` (once CreateProgramTempFolder
// ran) the program's sub-folder, then the file name.
bool MakeTempFilePath(CQZ_FilePath& target, const char16_t* fileName, bool inProgramFolder);
// Makes the program's temporary sub-folder (mode 0700); an existing one must
// be a private folder of this user. The error goes to LastFileError.
bool CreateProgramTempFolder();
// The sub-folder name: empty until CreateProgramTempFolder ran.
const std::u16string& ProgramTempFolderName();

bool GetDesktopFolder(CQZ_FilePath& target);
bool GetDesktopFilePath(CQZ_FilePath& target, const char16_t* fileName);
// The user's data folder plus "Tornwell" (not created).
bool GetMakerAppDataFolder(CQZ_FilePath& target);
// A file name in a special folder (platform::CSIDL_...); CSIDL_COMMON_APPDATA
// with mode 2 means the user's own application data. An unknown or
// unavailable folder gives the temporary folder.
bool GetSpecialFolderFilePath(CQZ_FilePath& target, const char16_t* fileName, int csidl, int mode);

// The target written relative to the base ("./img/p.png", "../x.svg"). A base
// or target that names an existing folder counts as a folder, else as a file.
// Without a relative form the target's path comes back unchanged.
std::u16string GetRelativePath(const CQZ_FilePath& base, const CQZ_FilePath& target);
// A stored path made absolute against the base (a folder, or a file whose
// folder is used). Absolute stored paths come back unchanged; '\' in stored
// relative paths (older files) separates components like '/'.
std::u16string ResolveRelativePath(const CQZ_FilePath& stored, const CQZ_FilePath& base);
