#pragma once
// CQZ_FilePath: the library's reference to a file or folder. Besides a plain
// local path it can stand for a cloud-drive entry (with a linked local copy)
// or for file contents held in memory.
//
// Paths use '/' as the separator. Shortcuts are symbolic links; a shortcut
// made by CreateShortcutFile is named after the given path plus ".lnk".
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/wide_string.h"
#include "platform/core/flag_enum.h"

class CQZ_DropBoxFileData;
class CQZ_GoogleDriveFileData;
class CQZ_SkyDriveFileData;

// Error code (errno value) of the most recent failed delete, folder creation
// or temporary-folder creation. Only written on failure, never reset.
extern std::int32_t LastFileError;

// Location kinds (GetLocationKind).
enum : int {
    FILE_LOCATION_LOCAL = 0,
    FILE_LOCATION_DROPBOX = 1,
    FILE_LOCATION_GOOGLE_DRIVE = 2,
    FILE_LOCATION_SKYDRIVE = 4,
    FILE_LOCATION_MEMORY = 6,
};

// GetFileName flags.
enum FILE_NAME_FLAGS : int {
    FILE_NAME_WHOLE = 0,
    FILE_NAME_NO_EXTENSION = 2,  // drop the extension
    FILE_NAME_LOCAL_COPY = 8,    // a cloud entry answers with its local copy's name
};
template <>
inline constexpr bool kIsFlagEnum<FILE_NAME_FLAGS> = true;

// GetFolder flags.
enum FOLDER_FLAGS : int {
    FOLDER_PLAIN = 0,
    FOLDER_TRAILING_SEPARATOR = 1,
};
template <>
inline constexpr bool kIsFlagEnum<FOLDER_FLAGS> = true;

// File contents held in memory.
struct CQZ_FileMemoryData {
    std::uint8_t* bytes = nullptr;
    std::uint32_t size = 0;
};

// Options of a file writer, passed on to PrepareWrite.
struct CQZ_FileWriterOptions {
    // Once asked that every user of the machine get full access to the new
    // file. The file always keeps the user's normal permissions instead.
    std::uint16_t grantAccess = 0;
};

class CQZ_FilePath;
using CQZ_FilePathList = std::vector<CQZ_FilePath*>;

class CQZ_FilePath {
public:
    CQZ_FilePath() = default;
    explicit CQZ_FilePath(const char16_t* text) { InitFromText(text); }
    explicit CQZ_FilePath(const std::u16string& text) { SetPath(text); }
    CQZ_FilePath(const CQZ_FilePath& other) { InitCopy(other); }
    // Same as Assign: parts the source lacks stay as they are here.
    CQZ_FilePath& operator=(const CQZ_FilePath& other) {
        Assign(other);
        return *this;
    }
    ~CQZ_FilePath() { Destroy(); }

    // Construction, copy, destruction.
    void InitFromText(const char16_t* text);
    void InitCopy(const CQZ_FilePath& other);
    // Copies the path and a deep copy of every part the source has; at most
    // one kind of cloud data remains.
    void Assign(const CQZ_FilePath& other);
    // Frees every owned part and empties the path.
    void Destroy();

    // Path text.
    void SetPath(const char16_t* text);  // null empties the path
    void SetPath(const std::u16string& text) { path = text; }
    const std::u16string& GetPath() const { return path; }
    // The path in the file system's encoding (UTF-8).
    std::string GetPathUtf8() const;
    void SetPathUtf8(const std::string& utf8);
    bool IsEmpty() const { return path.empty(); }

    std::u16string GetFileName(FILE_NAME_FLAGS flags = FILE_NAME_WHOLE) const;
    bool GetFileNameString(CQZ_String& target, FILE_NAME_FLAGS flags = FILE_NAME_WHOLE) const;
    // Characters after the last '.' of the file name. A leading dot (a
    // hidden name such as ".profile") does not start an extension.
    std::u16string GetExtension() const;
    bool GetExtensionString(CQZ_String& target) const;
    // The path without its last component; "" when nothing can be removed.
    std::u16string GetFolder(FOLDER_FLAGS flags = FOLDER_PLAIN) const;
    bool GetFolderPath(CQZ_FilePath& target) const;
    void SetFileName(const char16_t* name);
    void SetExtension(const char16_t* extension);  // "svg" or ".svg"

    // Cloud and memory kinds.
    int GetLocationKind() const;
    bool HasMemoryData() const { return GetLocationKind() == FILE_LOCATION_MEMORY; }
    void SetCloudKind(int kind, const char16_t* localPath);
    // Replaces the memory data with a copy of the bytes.
    void SetMemoryData(const void* bytes, std::uint32_t size);

    // File operations on the path text.
    bool Exists() const;
    bool IsFolder() const;
    bool CreateFolder() const;  // one level; true when it already exists
    bool RemoveFolder() const;  // the folder must be empty
    bool DeleteFile() const;    // true when there is nothing to delete
    bool MoveTo(const CQZ_FilePath& destination, bool replace);
    bool Rename(const char16_t* newName);
    // Checks that a whole-file write may start: false for a folder, and for an
    // existing file unless `replace`; with `replace` the old file is removed.
    // Leaves an empty file. Writers of user data use CQZ_SafeFileWrite, which
    // never touches the old file before the new one is complete.
    bool PrepareWrite(const CQZ_FileWriterOptions* options, bool replace) const;
    // Writes the whole file safely (see CQZ_SafeFileWrite): a failure leaves
    // any old file as it was.
    bool WriteData(const void* bytes, std::uint32_t size, bool replace) const;
    // The whole file in a new array the caller frees with delete[]; null for
    // an empty path, an unreadable or empty file, or one of 4 GiB or more.
    std::uint8_t* ReadData(std::uint32_t& size) const;
    // The same into a vector; false when the file cannot be read.
    bool ReadDataVector(std::vector<std::uint8_t>& bytes) const;

    // Shortcuts are symbolic links.
    bool IsShortcut() const;
    bool ResolveShortcut(CQZ_FilePath& target) const;

    // New references for the folder's entries; names starting with '.' are
    // left out. A shortcut to a folder lists the target.
    bool ListFolder(CQZ_FilePathList& entries) const;
    // Deletes the files of the folder (of its sub-folders too with `recurse`);
    // folders stay. A link is deleted, never followed.
    bool DeleteFolderFiles(bool recurse) const;

    // Fields, in the record's order.
    CQZ_FilePath* localCopy = nullptr;
    CQZ_String* displayText = nullptr;
    CQZ_DropBoxFileData* dropBox = nullptr;
    CQZ_GoogleDriveFileData* googleDrive = nullptr;
    CQZ_SkyDriveFileData* skyDrive = nullptr;
    CQZ_FileMemoryData* memoryData = nullptr;
    std::u16string path;
};

// Paths compared after dropping one trailing '/'. Exact comparison: on Linux
// two names that differ only by case are two files.
bool IsSamePath(const CQZ_FilePath& a, const CQZ_FilePath& b);
bool IsDifferentPath(const CQZ_FilePath& a, const CQZ_FilePath& b);
// Ascending by file name without regard to case (display order).
void SortFilePathsByName(CQZ_FilePathList& paths);

// Moves the file or folder to the user's trash, from where it can be restored.
bool DeleteToRecycleBin(const CQZ_FilePath& file);
// Copies `source` into `destination` (a folder, or with `newName` the folder
// to put the new name in; otherwise the target file itself).
bool CopyFileToFolder(const CQZ_FilePath& source, const CQZ_FilePath& destination,
                      const char16_t* newName, bool overwrite, CQZ_FilePath* result);
// Makes a shortcut (symbolic link) to `target` named after `shortcut` plus
// ".lnk", replacing an old one; `shortcut` then names the link.
bool CreateShortcutFile(const CQZ_FilePath& target, CQZ_FilePath& shortcut);

// Vectors of heap references owned by the vector.
void DeleteFilePathList(CQZ_FilePathList& paths);
void ClearFilePathList(CQZ_FilePathList& paths);
void AddToFilePathList(CQZ_FilePathList& paths, const CQZ_FilePath& path);
bool AddUniqueToFilePathList(CQZ_FilePathList& paths, const CQZ_FilePath& path);
// Existing folders are removed (when empty), everything else deleted.
void DeletePathsInList(const CQZ_FilePathList& paths);
