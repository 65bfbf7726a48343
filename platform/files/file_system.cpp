#include "platform/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "platform/files/known_folders.h"
#include "platform/files/outside_file.h"
#include "platform/files/temporary_files.h"

namespace platform {

namespace {

int Errno() {
    return errno != 0 ? errno : EIO;
}

// Writes all bytes, retrying short writes and interruptions.
int WriteAll(int fd, const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Errno();
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

std::string RandomSuffix() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (int i = 0; i < 8; ++i) s += kChars[engine() % (sizeof(kChars) - 1)];
    return s;
}

// A file name cut to leave room for a prefix or suffix within NAME_MAX.
std::string ShortName(const std::string& name) {
    return name.size() > 200 ? name.substr(0, 200) : name;
}

// rename() that refuses to replace an existing target.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return Errno();
    // File systems without RENAME_NOREPLACE: link + unlink keeps the refusal
    // for files; folders fall back to a checked rename.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    if (LinkExists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : Errno();
}

}  // namespace

bool PathExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool LinkExists(const std::string& path) {
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool IsSymbolicLink(const std::string& path) {
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

int MakeDirectory(const std::string& path, bool privateMode) {
    if (path.empty()) return ENOENT;
    return ::mkdir(path.c_str(), privateMode ? 0700 : 0777) == 0 ? 0 : Errno();
}

int MakeDirectories(const std::string& path, bool privateMode) {
    if (path.empty()) return ENOENT;
    if (IsDirectory(path)) return 0;
    const std::string parent = ParentFolder(path);
    if (!parent.empty() && parent != path) {
        const int err = MakeDirectories(parent, privateMode);
        if (err != 0) return err;
    }
    const int err = MakeDirectory(path, privateMode);
    return (err == EEXIST && IsDirectory(path)) ? 0 : err;
}

int RemoveDirectory(const std::string& path) {
    if (path.empty()) return ENOENT;
    return ::rmdir(path.c_str()) == 0 ? 0 : Errno();
}

int RemoveFile(const std::string& path) {
    if (path.empty()) return ENOENT;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return EISDIR;
    return ::unlink(path.c_str()) == 0 ? 0 : Errno();
}

int MoveFile(const std::string& from, const std::string& to, bool replace) {
    if (from.empty() || to.empty()) return ENOENT;
    int err = 0;
    if (replace) {
        err = ::rename(from.c_str(), to.c_str()) == 0 ? 0 : Errno();
    } else {
        err = RenameNoReplace(from, to);
    }
    if (err != EXDEV) return err;
    // Another file system: copy, then remove the source. Folders are not
    // copied across file systems.
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0) return Errno();
    if (!S_ISREG(st.st_mode)) return EXDEV;
    err = CopyFile(from, to, replace);
    if (err != 0) return err;
    // A source that cannot be removed stays: the move has still succeeded,
    // and removing the copy could lose the file it replaced.
    ::unlink(from.c_str());
    return 0;
}

int CopyFile(const std::string& from, const std::string& to, bool overwrite) {
    if (from.empty() || to.empty()) return ENOENT;
    OutsideFile source;
    int err = source.Open(from, UINT64_MAX);
    if (err != 0) return err;
    struct stat st;
    if (::fstat(source.Descriptor(), &st) != 0) return Errno();
    if (!overwrite && LinkExists(to)) return EEXIST;
    if (IsDirectory(to)) return EISDIR;
    const int in = source.Descriptor();
    AtomicFile out;
    err = out.Open(to);
    if (err == 0) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                err = Errno();
                break;
            }
            if (n == 0) break;
            err = out.Write(buffer, static_cast<std::size_t>(n));
            if (err != 0) break;
        }
    }
    source.Close();
    if (err != 0) {
        out.Discard();
        return err;
    }
    if (!out.InPlace()) ::chmod(out.TemporaryPath().c_str(), st.st_mode & 07777);
    // Without overwrite, a file that appeared since the check above still wins.
    return out.Commit(overwrite);
}

int ListDirectory(const std::string& path, std::vector<std::string>& names) {
    if (path.empty()) return ENOENT;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return Errno();
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    return 0;
}

int CreateSymbolicLink(const std::string& target, const std::string& link, bool replace) {
    if (target.empty() || link.empty()) return ENOENT;
    if (!replace) return ::symlink(target.c_str(), link.c_str()) == 0 ? 0 : Errno();
    // Made under a temporary name and renamed, so an old link stays until the
    // new one exists.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temp = link + ".tmp-" + RandomSuffix();
        if (::symlink(target.c_str(), temp.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return Errno();
        }
        if (IsDirectory(link) && !IsSymbolicLink(link)) {
            ::unlink(temp.c_str());
            return EISDIR;
        }
        if (::rename(temp.c_str(), link.c_str()) != 0) {
            const int err = Errno();
            ::unlink(temp.c_str());
            return err;
        }
        return 0;
    }
    return EEXIST;
}

int ReadSymbolicLink(const std::string& link, std::string& target) {
    if (link.empty()) return ENOENT;
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink(link.c_str(), buffer.data(), buffer.size());
        if (n < 0) return Errno();
        if (static_cast<std::size_t>(n) < buffer.size()) {
            target.assign(buffer.data(), static_cast<std::size_t>(n));
            break;
        }
        if (buffer.size() >= 65536) return ENAMETOOLONG;
        buffer.resize(buffer.size() * 2);
    }
    if (!target.empty() && target[0] != '/') {
        const std::string folder = ParentFolder(link);
        if (!folder.empty()) target = JoinPath(folder, target);
    }
    return 0;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

namespace {
// End of the text without its trailing separators (the root keeps its own).
std::size_t TrimmedEnd(const std::string& path) {
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;
    return end;
}
}  // namespace

std::string ParentFolder(const std::string& path) {
    const std::size_t end = TrimmedEnd(path);
    if (end == 0) return std::string();
    const std::size_t slash = path.rfind('/', end - 1);
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return end > 1 ? std::string(1, '/') : std::string();
    return path.substr(0, slash);
}

std::string LastComponent(const std::string& path) {
    const std::size_t end = TrimmedEnd(path);
    const std::size_t slash = end == 0 ? std::string::npos : path.rfind('/', end - 1);
    if (slash == std::string::npos || end == 1) return path.substr(0, end);
    return path.substr(slash + 1, end - slash - 1);
}

// ---------------------------------------------------------------- AtomicFile

AtomicFile::~AtomicFile() {
    Discard();
}

int FollowSymbolicLinks(const std::string& path, std::string& resolved) {
    resolved = path;
    // The bound the system puts on a path's links.
    for (int hop = 0; hop < 40; ++hop) {
        if (!IsSymbolicLink(resolved)) return 0;
        std::string next;
        const int err = ReadSymbolicLink(resolved, next);
        if (err != 0) return err;
        resolved = next;
    }
    return ELOOP;
}

namespace {

// A target that is no regular file, opened to be written in place. Opening
// does not wait: a FIFO without a reader, or a device that is not there,
// answers at once. The writes then wait as the device takes them.
int OpenInPlace(const std::string& target, const struct stat& node, int& fd) {
    if (S_ISSOCK(node.st_mode)) return ENXIO;
    fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return Errno();
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int err = Errno();
        ::close(fd);
        fd = -1;
        return err;
    }
    return 0;
}

}  // namespace

int AtomicFile::Open(const std::string& target, bool privateMode) {
    Discard();
    if (target.empty()) return ENOENT;
    // Writing through a link replaces the file it points to, not the link;
    // so does a dangling link, which then names the file to make.
    std::string resolved;
    const int linkError = FollowSymbolicLinks(target, resolved);
    if (linkError != 0) return linkError;
    struct stat old;
    const bool replacing = ::stat(resolved.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) return EISDIR;
    if (replacing && !S_ISREG(old.st_mode)) {
        // A device node, FIFO or socket: renaming over it would put a plain
        // file in its place (a cutter's printer port, as root).
        int fd = -1;
        const int err = OpenInPlace(resolved, old, fd);
        if (err != 0) return err;
        fd_ = fd;
        tempPath_ = resolved;
        target_ = resolved;
        error_ = 0;
        inPlace_ = true;
        return 0;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A hidden name beside the target that names this process.
        const std::string temp = NewTemporaryPathFor(resolved);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              privateMode ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Errno();
        }
        if (privateMode || replacing) ::fchmod(fd, privateMode ? 0600 : old.st_mode & 07777);
        fd_ = fd;
        tempPath_ = temp;
        target_ = resolved;
        error_ = 0;
        return 0;
    }
    return EEXIST;
}

int AtomicFile::Write(const void* bytes, std::size_t size) {
    if (fd_ < 0) return error_ != 0 ? error_ : EBADF;
    if (error_ != 0) return error_;
    error_ = WriteAll(fd_, bytes, size);
    return error_;
}

int AtomicFile::Commit(bool replace) {
    if (tempPath_.empty()) return EBADF;
    int err = error_;
    if (inPlace_) {
        // Nothing to rename, and a device has nothing to flush to a disk.
        if (err == 0 && !replace) err = EEXIST;
        if (fd_ >= 0 && ::close(fd_) != 0 && err == 0) err = Errno();
        fd_ = -1;
        tempPath_.clear();
        inPlace_ = false;
        error_ = 0;
        return err;
    }
    if (fd_ >= 0) {
        if (err == 0 && ::fsync(fd_) != 0) err = Errno();
        if (::close(fd_) != 0 && err == 0) err = Errno();
        fd_ = -1;
    } else if (err == 0) {
        // The caller wrote through its own stream and closed it.
        const int fd = ::open(tempPath_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            err = Errno();
        } else {
            if (::fsync(fd) != 0) err = Errno();
            ::close(fd);
        }
    }
    if (err == 0) {
        if (replace) {
            if (::rename(tempPath_.c_str(), target_.c_str()) != 0) err = Errno();
        } else {
            err = RenameNoReplace(tempPath_, target_);
        }
    }
    if (err != 0) {
        Discard();
        return err;
    }
    // The folder is not flushed: the bytes reached the disk before the
    // rename, so a crash leaves the old file or the new one whole, and the
    // rename itself reaches the disk with the file system's next commit
    // (flushing the folder too made every saved or exported file wait for a
    // second journal commit).
    tempPath_.clear();
    return 0;
}

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // A target written in place is never removed.
    if (!tempPath_.empty() && !inPlace_) ::unlink(tempPath_.c_str());
    tempPath_.clear();
    inPlace_ = false;
    error_ = 0;
}

// ---------------------------------------------------------------- trash

namespace {

std::string PercentEncodePath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::vector<char> cwd(4096);
    if (!::getcwd(cwd.data(), cwd.size())) return path;
    return JoinPath(cwd.data(), path);
}

// The top of the mount that holds `path`: the highest folder on the same device.
std::string MountTop(const std::string& path, dev_t device) {
    std::string top = path;
    for (;;) {
        const std::string parent = ParentFolder(top);
        if (parent.empty() || parent == top) return top;
        struct stat st;
        if (::stat(parent.c_str(), &st) != 0 || st.st_dev != device) return top;
        top = parent;
    }
}

// Makes files/ and info/ below a trash folder (private mode).
bool PrepareTrash(const std::string& trash) {
    return MakeDirectories(JoinPath(trash, "files"), true) == 0 &&
           MakeDirectories(JoinPath(trash, "info"), true) == 0;
}

int TrashInto(const std::string& trash, const std::string& absolute, const std::string& recorded) {
    if (!PrepareTrash(trash)) return Errno();
    // A trash folder that is a link or belongs to someone else is not used.
    struct stat st;
    if (::lstat(trash.c_str(), &st) != 0) return Errno();
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return EPERM;
    const std::string name = ShortName(LastComponent(absolute));
    char date[32];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string record =
        "[Trash Info]\nPath=" + PercentEncodePath(recorded) + "\nDeletionDate=" + date + "\n";
    for (int n = 1; n < 10000; ++n) {
        const std::string entry = n == 1 ? name : name + "." + std::to_string(n);
        const std::string info = JoinPath(JoinPath(trash, "info"), entry + ".trashinfo");
        // The info file is made exclusively first: it reserves the name.
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return Errno();
        }
        int err = WriteAll(fd, record.data(), record.size());
        if (::close(fd) != 0 && err == 0) err = Errno();
        const std::string stored = JoinPath(JoinPath(trash, "files"), entry);
        if (err == 0) err = RenameNoReplace(absolute, stored);
        if (err == EEXIST) {  // a stray entry without its record
            ::unlink(info.c_str());
            continue;
        }
        if (err != 0) ::unlink(info.c_str());
        return err;
    }
    return EEXIST;
}

}  // namespace

std::string HomeTrashFolder() {
    return JoinPath(DataHomeFolder(), "Trash");
}

int MoveToTrash(const std::string& path) {
    if (path.empty()) return ENOENT;
    std::string absolute = AbsolutePath(path);
    while (absolute.size() > 1 && absolute.back() == '/') absolute.pop_back();
    struct stat st;
    if (::lstat(absolute.c_str(), &st) != 0) return Errno();

    const std::string home = HomeTrashFolder();
    MakeDirectories(ParentFolder(home), true);
    struct stat homeSt;
    const std::string homeBase = ParentFolder(home);
    if (::stat(homeBase.c_str(), &homeSt) == 0 && homeSt.st_dev == st.st_dev) {
        return TrashInto(home, absolute, absolute);
    }
    // Another file system: its own "$topdir/.Trash-$uid", with paths recorded
    // relative to the top folder.
    const std::string top = MountTop(ParentFolder(absolute), st.st_dev);
    const std::string trash = JoinPath(top, ".Trash-" + std::to_string(::getuid()));
    std::string relative = absolute.substr(top == "/" ? 1 : top.size() + 1);
    return TrashInto(trash, absolute, relative);
}

}  // namespace platform
