#pragma once
// File-system operations on UTF-8 paths. Every operation that can fail returns
// 0 on success or the errno value of the failure, so callers can keep the code
// (the program's last-file-error value) without reading errno themselves.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/outside_file.h"

namespace platform {

// Existence and kind; symbolic links are followed unless the name says "Link".
bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool LinkExists(const std::string& path);  // the name itself, dangling links too
bool IsSymbolicLink(const std::string& path);

// One level, mode 0777 minus the umask (0700 with `privateMode`).
int MakeDirectory(const std::string& path, bool privateMode = false);
// Every missing level; an existing folder is success.
int MakeDirectories(const std::string& path, bool privateMode = false);
int RemoveDirectory(const std::string& path);  // must be empty
int RemoveFile(const std::string& path);       // a link is removed, not its target

// Moves a file or folder. Without `replace` an existing target fails (EEXIST).
// A file moved to another file system is copied and the source then removed
// (a source that cannot be removed is left behind).
int MoveFile(const std::string& from, const std::string& to, bool replace);
// Copies a regular file with its permission bits. The target is written beside
// itself and renamed into place, so a failed copy never damages an old target.
int CopyFile(const std::string& from, const std::string& to, bool overwrite);

// Names of a folder's entries ("." and ".." left out), in the system's order.
int ListDirectory(const std::string& path, std::vector<std::string>& names);

// Symbolic links (the program's shortcuts).
int CreateSymbolicLink(const std::string& target, const std::string& link, bool replace);
// The link's target; a relative target is returned relative to the link's folder.
int ReadSymbolicLink(const std::string& link, std::string& target);
// The path with its symbolic links followed to what they finally name, also
// when that does not exist yet (a dangling link); the path itself when it is
// no link. ELOOP for a chain of more than 40 links.
int FollowSymbolicLinks(const std::string& path, std::string& resolved);

// Moves a file or folder into the user's trash (freedesktop trash layout:
// files/ and info/ with a .trashinfo record), so it can be restored.
int MoveToTrash(const std::string& path);
// The trash folder used for files in the home file system.
std::string HomeTrashFolder();

// Path text helpers with '/' as the separator.
std::string JoinPath(const std::string& folder, const std::string& name);
std::string ParentFolder(const std::string& path);  // "" when there is none
std::string LastComponent(const std::string& path);

// A whole-file write that cannot lose the old file: the bytes go to a new
// temporary file in the target's folder, which replaces the target only after
// every byte was written and flushed to the disk (a crash leaves the old
// file or the new one, never a part of it). Until Commit the target is untouched;
// destruction without Commit removes the temporary file.
//
// A symbolic link is written through: the file it names is replaced, the
// link stays. A target that exists and is no regular file (a cutter's device
// node, a FIFO) is never replaced: it is written in place, opened without
// waiting (a FIFO without a reader fails with ENXIO, as does a socket).
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file. The new file gets the permissions of the
    // file it replaces, or the user's default (0666 minus the umask); with
    // `privateMode` always 0600.
    int Open(const std::string& target, bool privateMode = false);
    int Write(const void* bytes, std::size_t size);
    // Flushes, closes and renames over the target (without `replace` an
    // existing target makes it fail with EEXIST). The first error of any
    // earlier Write is reported here too.
    int Commit(bool replace = true);
    void Discard();

    bool IsOpen() const { return !tempPath_.empty(); }
    // Whether the target is written in place (it is no regular file).
    bool InPlace() const { return inPlace_; }
    // For writers that open their own stream: they close it before Commit.
    // Written in place, this is the target itself.
    const std::string& TemporaryPath() const { return tempPath_; }
    const std::string& TargetPath() const { return target_; }

private:
    std::string target_;
    std::string tempPath_;
    int fd_ = -1;
    int error_ = 0;
    bool inPlace_ = false;
};

}  // namespace platform
