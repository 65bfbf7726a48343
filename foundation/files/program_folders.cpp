/*
 * Composes paths as text and asks the platform layer for folders, writing results to the caller's
 * CQZ_FilePath or returning them as strings. Join supplies the separator when a name is added to a
 * folder. The one state kept between calls is the temporary sub-folder's name:
 * CreateProgramTempFolder sets it and MakeTempFilePath reads it, so the first must run before the
 * second can use the sub-folder. GetRelativePath and ResolveRelativePath are counterparts, and
 * both check on disk whether the base is a folder.
 */
#include "foundation/files/program_folders.h"

#include <cerrno>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/known_folders.h"
#include "platform/text/utf.h"

namespace {

std::u16string Wide(const std::string& narrow) {
    return platform::Utf8ToUtf16(narrow);
}

// The static is built on the first call, so it is usable however early that comes. Writers and
// readers share this one string without a lock.
std::u16string& TempFolderName() {
    static std::u16string name;
    return name;
}

// Takes the folder by value, so the added '/' never reaches the caller's string. "/a" and "b" give
// "/a/b", a null name gives "/a/", and an empty folder gives just "b", a relative path.
std::u16string Join(std::u16string folder, const char16_t* fileName) {
    AddTrailingBackslash(folder);
    return folder + (fileName ? fileName : u"");
}

// Components of a path split at '/' (and '\' when `backslashToo`); empty
// components disappear.
std::vector<std::u16string> Split(const std::u16string& path, bool backslashToo) {
    std::vector<std::u16string> parts;
    std::u16string current;
    for (char16_t c : path) {
        if (c == u'/' || (backslashToo && c == u'\\')) {
            // Skipping empty pieces makes "/a//b/" give "a" and "b", so doubled and outer
            // separators do not upset comparisons.
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last component has no separator after it to push it.
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// The folder a base or target path stands for: itself when it names an
// existing folder, else the folder it lies in.
std::u16string StartingFolder(const CQZ_FilePath& path) {
    // The answer depends on the disk: "/a/new" counts as a file in "/a" until a folder of that
    // name exists.
    if (path.IsFolder()) return path.GetPath();
    return path.GetFolder();
}

}  // namespace

bool AddTrailingBackslash(std::u16string& text) {
    if (text.empty() || text.back() == u'/') return false;
    text += u'/';
    return true;
}

bool BuildFilePath(CQZ_FilePath& target, const char16_t* fileName, const std::u16string& folder) {
    target.SetPath(Join(folder, fileName));
    return true;
}

bool BuildFilePathInFolder(CQZ_FilePath& target, const char16_t* fileName,
                           const CQZ_FilePath& folder) {
    return BuildFilePath(target, fileName, folder.GetPath());
}

bool GetProgramFolder(CQZ_FilePath& target) {
    target.SetPath(Wide(platform::ExecutableFolder()));
    return true;
}

bool GetProgramFilePath(CQZ_FilePath& target, const char16_t* fileName) {
    target.SetPath(Join(Wide(platform::ExecutableFolder()), fileName));
    return true;
}

// Each pass makes the previous result the parent of the next name, so {u"hpgl", u"ScanCut"} ends
// in "Hints/hpgl/ScanCut". An empty list gives "Hints" itself.
CQZ_FilePath GetHintPagesFolder(std::initializer_list<const char16_t*> subfolders) {
    CQZ_FilePath folder;
    GetProgramFilePath(folder, u"Hints");
    for (const char16_t* subfolder : subfolders) {
        const CQZ_FilePath parent(folder);
        BuildFilePathInFolder(folder, subfolder, parent);
    }
    return folder;
}

bool GetTempFolder(CQZ_FilePath& target) {
    const std::string folder = platform::PrivateTempFolder();
    target.SetPath(Wide(folder));
    return !folder.empty();
}

// The target is set even when no private folder was found, so callers must check the result before
// using the path. With "/t" as the temporary folder, "a.svg" becomes "/t/_zevadezode/a.svg", or
// "/t/a.svg" without the sub-folder.
bool MakeTempFilePath(CQZ_FilePath& target, const char16_t* fileName, bool inProgramFolder) {
    CQZ_FilePath temp;
    const bool ok = GetTempFolder(temp);
    std::u16string path = temp.GetPath();
    if (inProgramFolder && !TempFolderName().empty()) path = Join(path, TempFolderName().c_str());
    target.SetPath(Join(path, fileName));
    return ok;
}

bool CreateProgramTempFolder() {
    TempFolderName() = kProgramTempFolderName;
    const std::string base = platform::PrivateTempFolder();
    if (base.empty()) {
        LastFileError = EACCES;
        return false;
    }
    const std::string folder =
        platform::JoinPath(base, platform::Utf16ToUtf8(kProgramTempFolderName));
    // An existing entry is tested before creation, so a folder left by an earlier run is reused
    // instead of failing as a duplicate.
    if (platform::LinkExists(folder)) {
        if (platform::IsPrivateFolder(folder)) return true;
        LastFileError = EEXIST;  // a file, a link or someone else's folder
        return false;
    }
    const int err = platform::MakeDirectory(folder, true);
    if (err != 0) {
        LastFileError = err;
        return false;
    }
    return true;
}

const std::u16string& ProgramTempFolderName() {
    return TempFolderName();
}

bool GetDesktopFolder(CQZ_FilePath& target) {
    std::string folder;
    if (platform::GetSpecialFolder(platform::CSIDL_DESKTOP, true, folder)) {
        target.SetPath(Wide(folder));
        return true;
    }
    GetTempFolder(target);
    return true;
}

bool GetDesktopFilePath(CQZ_FilePath& target, const char16_t* fileName) {
    CQZ_FilePath desktop;
    GetDesktopFolder(desktop);
    target.SetPath(Join(desktop.GetPath(), fileName));
    return true;
}

bool GetMakerAppDataFolder(CQZ_FilePath& target) {
    std::string folder;
    // The order is the preference: && stops at the first lookup that succeeds and keeps its
    // folder. The program's own folder serves only when all three fail.
    if (!platform::GetSpecialFolder(platform::CSIDL_APPDATA, true, folder) &&
        !platform::GetSpecialFolder(platform::CSIDL_LOCAL_APPDATA, true, folder) &&
        !platform::GetSpecialFolder(platform::CSIDL_PERSONAL, true, folder)) {
        folder = platform::ExecutableFolder();
    }
    target.SetPath(Join(Wide(folder), u"Tornwell"));
    return true;
}

bool GetSpecialFolderFilePath(CQZ_FilePath& target, const char16_t* fileName, int csidl, int mode) {
    if (csidl == platform::CSIDL_COMMON_APPDATA && mode == 2) csidl = platform::CSIDL_APPDATA;
    std::string folder;
    std::u16string base;
    if (platform::GetSpecialFolder(csidl, true, folder)) {
        base = Wide(folder);
    } else {
        CQZ_FilePath temp;
        GetTempFolder(temp);
        base = temp.GetPath();
    }
    target.SetPath(Join(base, fileName));
    return true;
}

std::u16string GetRelativePath(const CQZ_FilePath& base, const CQZ_FilePath& target) {
    const std::u16string from = StartingFolder(base);
    const std::u16string& to = target.GetPath();
    // Only two absolute paths have a relative form.
    if (from.empty() || to.empty() || from[0] != u'/' || to[0] != u'/') return to;
    const std::vector<std::u16string> fromParts = Split(from, false);
    const std::vector<std::u16string> toParts = Split(to, false);
    std::size_t common = 0;
    // Whole components are compared, case included, so "/a/b" and "/a/bc" share only "a".
    while (common < fromParts.size() && common < toParts.size() &&
           fromParts[common] == toParts[common]) {
        ++common;
    }
    std::u16string result;
    // The target lies in the base folder or is that folder, which gives "." alone.
    if (common == fromParts.size()) {
        result = u".";
    } else {
        // One ".." climbs out of each base component that is not shared. From "/a/b" to
        // "/a/c/p.png" one is shared, "b" gives "..", and the result is "../c/p.png".
        for (std::size_t i = common; i < fromParts.size(); ++i) {
            if (!result.empty()) result += u'/';
            result += u"..";
        }
    }
    for (std::size_t i = common; i < toParts.size(); ++i) result += u'/' + toParts[i];
    return result;
}

std::u16string ResolveRelativePath(const CQZ_FilePath& stored, const CQZ_FilePath& base) {
    const std::u16string& text = stored.GetPath();
    // An empty stored path stays empty instead of turning into the base folder.
    if (text.empty()) return text;
    // Absolute here, and absolute in older files written elsewhere ("\x",
    // "C:\x"): returned as they are.
    const bool driveLetter = text.size() >= 2 && text[1] == u':';
    if (text[0] == u'/' || text[0] == u'\\' || driveLetter) return text;

    std::u16string result = base.IsFolder() ? base.GetPath() : base.GetFolder();
    // Without this, a first ".." would remove only the trailing separator and not a folder. A lone
    // "/" is kept.
    if (result.size() > 1 && (result.back() == u'/' || result.back() == u'\\')) result.pop_back();
    for (const std::u16string& part : Split(text, true)) {
        if (part == u"..") {
            // Cuts the last component: with base "/a/b", "../x.svg" first leaves "/a", then gives
            // "/a/x.svg". From "/a" the cut leaves "/", and further ".." parts stay there. A
            // relative base with no '/' left becomes empty.
            const std::size_t slash = result.rfind(u'/');
            if (slash == std::u16string::npos) {
                result.clear();
            } else {
                result.erase(slash == 0 ? 1 : slash);  // the root stays
            }
        } else if (part == u".") {
            AddTrailingBackslash(result);
        } else {
            AddTrailingBackslash(result);
            result += part;
        }
    }
    return result;
}
