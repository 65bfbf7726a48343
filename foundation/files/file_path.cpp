#include "foundation/files/file_path.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/files/cloud_drive_file_data.h"
#include "foundation/files/safe_file_write.h"
#include "platform/core/pointer_vector.h"
#include "platform/files/file_system.h"
#include "platform/text/utf.h"

std::int32_t LastFileError = 0;

namespace {

constexpr char16_t kSeparator = u'/';

std::string Narrow(const std::u16string& wide) {
    return platform::Utf16ToUtf8(wide);
}
std::u16string Wide(const std::string& narrow) {
    return platform::Utf8ToUtf16(narrow);
}

bool StoreError(int err) {
    if (err == 0) return true;
    LastFileError = err;
    return false;
}

// Start of the last component, ignoring trailing separators.
std::u16string LastComponent(const std::u16string& path) {
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == kSeparator) --end;
    const std::u16string trimmed = path.substr(0, end);
    const std::size_t slash = trimmed.rfind(kSeparator);
    if (slash == std::u16string::npos || trimmed.size() == 1) return trimmed;
    return trimmed.substr(slash + 1);
}

// Position of the extension's dot in a file name, npos when there is none.
std::size_t ExtensionDot(const std::u16string& name) {
    const std::size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos || dot == 0) return std::u16string::npos;
    return dot;
}

// Everything from the last separator on is removed, so a folder path with a
// trailing separator ("/a/b/") loses only that separator and still names the
// folder; the root keeps its own. "" when nothing can be removed.
std::u16string RemoveFileSpec(const std::u16string& path) {
    const std::size_t slash = path.rfind(kSeparator);
    if (slash == std::u16string::npos) return u"";
    if (slash == 0) return path.size() > 1 ? u"/" : u"";
    return path.substr(0, slash);
}

std::u16string AddSeparator(std::u16string text) {
    if (!text.empty() && text.back() != kSeparator) text += kSeparator;
    return text;
}

std::u16string RemoveExtension(const std::u16string& path) {
    const std::u16string name = LastComponent(path);
    const std::size_t dot = ExtensionDot(name);
    if (dot == std::u16string::npos) return path;
    const std::size_t nameStart = path.size() - name.size();
    if (path.compare(nameStart, name.size(), name) != 0) return path;  // trailing separator
    return path.substr(0, nameStart + dot);
}

template <typename T>
void DeleteOwned(T*& owned) {
    delete owned;
    owned = nullptr;
}

}  // namespace

// ------------------------------------------------------------ construction

// Both start from an empty reference; called on a used one, they free its
// parts first instead of leaking them.
void CQZ_FilePath::InitFromText(const char16_t* text) {
    Destroy();
    SetPath(text);
}

void CQZ_FilePath::InitCopy(const CQZ_FilePath& other) {
    if (&other == this) return;
    Destroy();
    Assign(other);
}

void CQZ_FilePath::Assign(const CQZ_FilePath& other) {
    if (&other == this) return;
    path = other.path;
    if (other.localCopy) {
        if (!localCopy) localCopy = new CQZ_FilePath();
        localCopy->Assign(*other.localCopy);
    }
    if (other.displayText) {
        if (!displayText) displayText = new CQZ_String();
        displayText->AssignString(*other.displayText);
    }
    if (other.memoryData) {
        if (!memoryData) memoryData = new CQZ_FileMemoryData();
        delete[] memoryData->bytes;
        memoryData->bytes = nullptr;
        memoryData->size = 0;
        if (other.memoryData->bytes && other.memoryData->size > 0) {
            memoryData->bytes = new std::uint8_t[other.memoryData->size];
            std::memcpy(memoryData->bytes, other.memoryData->bytes, other.memoryData->size);
            memoryData->size = other.memoryData->size;
        }
    }
    if (other.dropBox) {
        if (!dropBox) dropBox = new CQZ_DropBoxFileData();
        dropBox->CopyFrom(*other.dropBox);
        DeleteOwned(googleDrive);
        DeleteOwned(skyDrive);
    } else if (other.googleDrive) {
        if (!googleDrive) googleDrive = new CQZ_GoogleDriveFileData();
        googleDrive->CopyFrom(*other.googleDrive);
        DeleteOwned(dropBox);
        DeleteOwned(skyDrive);
    } else if (other.skyDrive) {
        if (!skyDrive) skyDrive = new CQZ_SkyDriveFileData();
        skyDrive->CopyFrom(*other.skyDrive);
        DeleteOwned(dropBox);
        DeleteOwned(googleDrive);
    }
}

void CQZ_FilePath::Destroy() {
    DeleteOwned(localCopy);
    DeleteOwned(displayText);
    if (memoryData) {
        delete[] memoryData->bytes;
        DeleteOwned(memoryData);
    }
    DeleteOwned(dropBox);
    DeleteOwned(googleDrive);
    DeleteOwned(skyDrive);
    path.clear();
}

// ------------------------------------------------------------ path text

void CQZ_FilePath::SetPath(const char16_t* text) {
    if (text) {
        path = text;
    } else {
        path.clear();
    }
}

std::string CQZ_FilePath::GetPathUtf8() const {
    return Narrow(path);
}

void CQZ_FilePath::SetPathUtf8(const std::string& utf8) {
    path = Wide(utf8);
}

std::u16string CQZ_FilePath::GetFileName(FILE_NAME_FLAGS flags) const {
    const int kind = GetLocationKind();
    if (localCopy) {
        if ((flags & FILE_NAME_LOCAL_COPY) &&
            (kind == FILE_LOCATION_DROPBOX || kind == FILE_LOCATION_GOOGLE_DRIVE ||
             kind == FILE_LOCATION_SKYDRIVE)) {
            return localCopy->GetFileName(WithoutFlags(flags, FILE_NAME_LOCAL_COPY));
        }
        if (kind == FILE_LOCATION_MEMORY) return localCopy->GetFileName(flags);
    }
    if (path.empty()) return u"";
    const std::u16string source = (flags & FILE_NAME_NO_EXTENSION) ? RemoveExtension(path) : path;
    return LastComponent(source);
}

bool CQZ_FilePath::GetFileNameString(CQZ_String& target, FILE_NAME_FLAGS flags) const {
    target.Assign(std::u16string_view(GetFileName(flags)));
    return true;
}

std::u16string CQZ_FilePath::GetExtension() const {
    const std::u16string name = GetFileName();
    const std::size_t dot = ExtensionDot(name);
    return dot == std::u16string::npos ? u"" : name.substr(dot + 1);
}

bool CQZ_FilePath::GetExtensionString(CQZ_String& target) const {
    const std::u16string name = GetFileName();
    const std::size_t dot = ExtensionDot(name);
    if (dot == std::u16string::npos) {
        target.Assign(std::u16string_view());
        return false;
    }
    target.Assign(std::u16string_view(name).substr(dot + 1));
    return true;
}

std::u16string CQZ_FilePath::GetFolder(FOLDER_FLAGS flags) const {
    if (path.empty()) return u"";
    std::u16string folder = RemoveFileSpec(path);
    if (flags & FOLDER_TRAILING_SEPARATOR) folder = AddSeparator(folder);
    return folder;
}

bool CQZ_FilePath::GetFolderPath(CQZ_FilePath& target) const {
    target.SetPath(GetFolder());
    const int kind = GetLocationKind();
    if (localCopy && (kind == FILE_LOCATION_DROPBOX || kind == FILE_LOCATION_GOOGLE_DRIVE ||
                      kind == FILE_LOCATION_SKYDRIVE)) {
        const std::u16string localFolder = localCopy->GetFolder();
        target.SetCloudKind(kind, localFolder.c_str());
    }
    return target.Exists();
}

void CQZ_FilePath::SetFileName(const char16_t* name) {
    const std::u16string text = name ? name : u"";
    if (path.empty()) {
        path = text;
        return;
    }
    path = AddSeparator(RemoveFileSpec(path)) + text;
}

void CQZ_FilePath::SetExtension(const char16_t* extension) {
    if (path.empty()) return;
    std::u16string ext = extension ? extension : u"";
    if (ext.empty() || ext.front() != u'.') ext = u"." + ext;
    if (ext.size() > 31) ext.resize(31);
    path = RemoveExtension(path) + ext;
}

// ------------------------------------------------------------ kinds

int CQZ_FilePath::GetLocationKind() const {
    if (memoryData) return FILE_LOCATION_MEMORY;
    if (dropBox) return FILE_LOCATION_DROPBOX;
    if (googleDrive) return FILE_LOCATION_GOOGLE_DRIVE;
    if (skyDrive) return FILE_LOCATION_SKYDRIVE;
    return FILE_LOCATION_LOCAL;
}

void CQZ_FilePath::SetCloudKind(int kind, const char16_t* localPath) {
    if (kind != FILE_LOCATION_DROPBOX) DeleteOwned(dropBox);
    if (kind != FILE_LOCATION_GOOGLE_DRIVE) DeleteOwned(googleDrive);
    if (kind != FILE_LOCATION_SKYDRIVE) DeleteOwned(skyDrive);
    if (kind == FILE_LOCATION_DROPBOX && !dropBox) dropBox = new CQZ_DropBoxFileData();
    if (kind == FILE_LOCATION_GOOGLE_DRIVE && !googleDrive)
        googleDrive = new CQZ_GoogleDriveFileData();
    if (kind == FILE_LOCATION_SKYDRIVE && !skyDrive) skyDrive = new CQZ_SkyDriveFileData();
    if (kind != 0 && localPath) {
        if (!localCopy) localCopy = new CQZ_FilePath();
        localCopy->SetPath(localPath);
    } else {
        DeleteOwned(localCopy);
    }
}

void CQZ_FilePath::SetMemoryData(const void* bytes, std::uint32_t size) {
    if (!memoryData) memoryData = new CQZ_FileMemoryData();
    delete[] memoryData->bytes;
    memoryData->bytes = nullptr;
    memoryData->size = 0;
    if (bytes && size > 0) {
        memoryData->bytes = new std::uint8_t[size];
        std::memcpy(memoryData->bytes, bytes, size);
        memoryData->size = size;
    }
}

// ------------------------------------------------------------ file operations

bool CQZ_FilePath::Exists() const {
    return !path.empty() && platform::PathExists(Narrow(path));
}

bool CQZ_FilePath::IsFolder() const {
    return !path.empty() && platform::IsDirectory(Narrow(path));
}

bool CQZ_FilePath::CreateFolder() const {
    if (Exists()) return true;
    return StoreError(platform::MakeDirectory(Narrow(path)));
}

bool CQZ_FilePath::RemoveFolder() const {
    return platform::RemoveDirectory(Narrow(path)) == 0;
}

bool CQZ_FilePath::DeleteFile() const {
    const std::string narrow = Narrow(path);
    if (path.empty() || !platform::LinkExists(narrow)) return true;
    return StoreError(platform::RemoveFile(narrow));
}

bool CQZ_FilePath::MoveTo(const CQZ_FilePath& destination, bool replace) {
    if (path.empty() || destination.path.empty()) return false;
    std::string target = Narrow(destination.path);
    if (platform::IsDirectory(target))
        target = platform::JoinPath(target, Narrow(LastComponent(path)));
    if (platform::LinkExists(target) && !replace) return false;
    if (platform::MoveFile(Narrow(path), target, replace) != 0) return false;
    path = Wide(target);
    return true;
}

bool CQZ_FilePath::Rename(const char16_t* newName) {
    if (path.empty() || !newName || !*newName) return false;
    // The parent of the named file or folder, also when the path ends in '/'.
    const std::string target =
        platform::JoinPath(platform::ParentFolder(Narrow(path)), Narrow(newName));
    if (platform::MoveFile(Narrow(path), target, false) != 0) return false;
    path = Wide(target);
    return true;
}

bool CQZ_FilePath::PrepareWrite(const CQZ_FileWriterOptions* options, bool replace) const {
    // The grant-access option is deliberately not honoured: a written file
    // keeps the user's normal permissions.
    (void)options;
    if (path.empty()) return false;
    const std::string narrow = Narrow(path);
    if (platform::PathExists(narrow)) {
        if (platform::IsDirectory(narrow)) return false;
        if (!replace) return false;
        if (!StoreError(platform::RemoveFile(narrow))) return false;
    }
    std::FILE* file = std::fopen(narrow.c_str(), "w");
    if (!file) return false;
    std::fclose(file);
    return true;
}

bool CQZ_FilePath::WriteData(const void* bytes, std::uint32_t size, bool replace) const {
    if (path.empty() || (!bytes && size > 0)) return false;
    CQZ_SafeFileWrite write;
    if (!write.Begin(*this, replace)) return false;
    if (size > 0 && !write.Write(bytes, size)) return false;
    return write.Commit();
}

std::uint8_t* CQZ_FilePath::ReadData(std::uint32_t& size) const {
    size = 0;
    std::vector<std::uint8_t> bytes;
    if (!ReadDataVector(bytes) || bytes.empty()) return nullptr;
    auto* copy = new std::uint8_t[bytes.size()];
    std::memcpy(copy, bytes.data(), bytes.size());
    size = static_cast<std::uint32_t>(bytes.size());
    return copy;
}

bool CQZ_FilePath::ReadDataVector(std::vector<std::uint8_t>& bytes) const {
    bytes.clear();
    if (path.empty()) return false;
    return platform::ReadWholeFile(Narrow(path), bytes, UINT32_MAX) == 0;
}

bool CQZ_FilePath::IsShortcut() const {
    return !path.empty() && platform::IsSymbolicLink(Narrow(path));
}

bool CQZ_FilePath::ResolveShortcut(CQZ_FilePath& target) const {
    std::string resolved;
    if (!IsShortcut() || platform::ReadSymbolicLink(Narrow(path), resolved) != 0) return false;
    target.SetPath(Wide(resolved));
    return true;
}

bool CQZ_FilePath::ListFolder(CQZ_FilePathList& entries) const {
    if (path.empty() || !Exists()) return false;
    // Follow shortcuts to the folder they name; a bounded chain, so a loop of
    // links cannot run forever.
    CQZ_FilePath folder(*this);
    for (int depth = 0; folder.IsShortcut(); ++depth) {
        CQZ_FilePath next;
        if (depth >= 40 || !folder.ResolveShortcut(next)) return false;
        folder.SetPath(next.path);
    }
    const std::string narrow = Narrow(folder.path);
    std::vector<std::string> names;
    platform::ListDirectory(narrow, names);
    for (const std::string& name : names) {
        if (name.empty() || name[0] == '.') continue;
        auto* entry = new CQZ_FilePath();
        entry->SetPath(Wide(platform::JoinPath(narrow, name)));
        entries.push_back(entry);
    }
    return true;
}

bool CQZ_FilePath::DeleteFolderFiles(bool recurse) const {
    // A shortcut is a file, not a folder: its target's files are never touched.
    if (path.empty() || IsShortcut() || !IsFolder()) return false;
    CQZ_FilePathList entries;
    ListFolder(entries);
    for (const CQZ_FilePath* entry : entries) {
        const std::string narrow = Narrow(entry->path);
        // A link is a file here, also when it names a folder.
        if (!platform::IsSymbolicLink(narrow) && platform::IsDirectory(narrow)) {
            if (recurse) entry->DeleteFolderFiles(true);
            continue;
        }
        if (platform::LinkExists(narrow)) StoreError(platform::RemoveFile(narrow));
    }
    DeleteFilePathList(entries);
    return true;
}

// ------------------------------------------------------------ free functions

namespace {
std::u16string WithoutTrailingSeparator(const std::u16string& path) {
    if (path.size() > 1 && path.back() == kSeparator) return path.substr(0, path.size() - 1);
    return path;
}
}  // namespace

bool IsSamePath(const CQZ_FilePath& a, const CQZ_FilePath& b) {
    return WithoutTrailingSeparator(a.path) == WithoutTrailingSeparator(b.path);
}

bool IsDifferentPath(const CQZ_FilePath& a, const CQZ_FilePath& b) {
    return !IsSamePath(a, b);
}

void SortFilePathsByName(CQZ_FilePathList& paths) {
    std::sort(paths.begin(), paths.end(), [](const CQZ_FilePath* a, const CQZ_FilePath* b) {
        return platform::WideCompareNoCase(a->GetFileName(), b->GetFileName()) < 0;
    });
}

bool DeleteToRecycleBin(const CQZ_FilePath& file) {
    if (file.path.empty()) return false;
    return platform::MoveToTrash(Narrow(file.path)) == 0;
}

bool CopyFileToFolder(const CQZ_FilePath& source, const CQZ_FilePath& destination,
                      const char16_t* newName, bool overwrite, CQZ_FilePath* result) {
    if (source.path.empty() || destination.path.empty()) return false;
    std::string target = Narrow(destination.path);
    if (newName) {
        target = platform::JoinPath(target, Narrow(newName));
    } else if (platform::IsDirectory(target)) {
        target = platform::JoinPath(target, Narrow(LastComponent(source.path)));
    }
    if (platform::CopyFile(Narrow(source.path), target, overwrite) != 0) return false;
    if (result) result->SetPath(Wide(target));
    return true;
}

bool CreateShortcutFile(const CQZ_FilePath& target, CQZ_FilePath& shortcut) {
    if (target.path.empty() || shortcut.path.empty()) return false;
    const std::string link = Narrow(shortcut.path) + ".lnk";
    if (platform::CreateSymbolicLink(Narrow(target.path), link, true) != 0) return false;
    shortcut.SetPath(Wide(link));
    return true;
}

void DeleteFilePathList(CQZ_FilePathList& paths) {
    DestroyPointerVector(paths);
}

void ClearFilePathList(CQZ_FilePathList& paths) {
    DeleteAllPointers(paths);
}

void AddToFilePathList(CQZ_FilePathList& paths, const CQZ_FilePath& path) {
    paths.push_back(new CQZ_FilePath(path));
}

bool AddUniqueToFilePathList(CQZ_FilePathList& paths, const CQZ_FilePath& path) {
    for (const CQZ_FilePath* p : paths) {
        if (IsSamePath(*p, path)) return false;
    }
    AddToFilePathList(paths, path);
    return true;
}

void DeletePathsInList(const CQZ_FilePathList& paths) {
    for (const CQZ_FilePath* p : paths) {
        const std::string narrow = Narrow(p->path);
        if (!platform::IsSymbolicLink(narrow) && platform::IsDirectory(narrow)) {
            platform::RemoveDirectory(narrow);
        } else {
            p->DeleteFile();
        }
    }
}
