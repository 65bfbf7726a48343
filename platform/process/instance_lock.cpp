/*
 * Marks running instances with one locked file per process id. HoldInstanceLock waits for the lock
 * on its own id's file and keeps the descriptor open, while InstanceClaim::Claim only tries the
 * lock on another id's file. Both lock first and then check that the name still leads to the
 * locked file, starting over if not, because Release unlinks a file that others may be waiting on.
 */
#include "platform/process/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "platform/files/file_system.h"
#include "platform/files/known_folders.h"

namespace platform {

namespace {

std::mutex lockMutex;
std::string configuredFolder;
int heldFd = -1;
// After a fork the child still sees the parent's id here, which tells it that the lock is not its
// own.
pid_t heldBy = 0;
std::string heldIn;  // the folder of the held lock

std::string LockPath(const std::string& folder, std::uint32_t processId) {
    return JoinPath(folder, std::to_string(processId) + ".lock");
}

// The open file is still the one the name refers to (nobody removed it).
bool StillNamed(int fd, const std::string& path) {
    struct stat opened {
    }, named{};
    return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Leaves errno from the last attempt, which Claim needs to tell a held lock from a failure.
int FlockRetrying(int fd, int operation) {
    int result;
    do {
        result = flock(fd, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Gives 0 for an empty file, as when the owner has the lock but has not yet written its code.
std::int32_t ReadProductCode(int fd) {
    char text[32] = {};
    const ssize_t got = pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    return static_cast<std::int32_t>(std::strtol(text, nullptr, 10));
}

}  // namespace

std::string InstanceLockFolder() {
    std::lock_guard<std::mutex> guard(lockMutex);
    if (!configuredFolder.empty()) return configuredFolder;
    const std::string temp = PrivateTempFolder();
    return temp.empty() ? std::string() : JoinPath(temp, "zevadezode-instances");
}

void SetInstanceLockFolder(const std::string& folder) {
    std::lock_guard<std::mutex> guard(lockMutex);
    configuredFolder = folder;
}

bool HoldInstanceLock(std::int32_t productCode) {
    // Called before the guard below, since it takes the same non-recursive mutex.
    const std::string folder = InstanceLockFolder();
    std::lock_guard<std::mutex> guard(lockMutex);
    const pid_t self = getpid();
    if (heldFd >= 0 && heldBy == self && heldIn == folder) return true;
    // flock belongs to the open file that parent and child share, so closing the child's copy
    // leaves the parent's lock in place; unlocking it would not.
    if (heldFd >= 0) {
        // Inherited from the parent through fork (the parent's lock, not
        // ours), or the folder was moved.
        close(heldFd);
        heldFd = -1;
    }
    if (folder.empty()) return false;
    if (!IsDirectory(folder) && MakeDirectories(folder, true) != 0) return false;
    const std::string path = LockPath(folder, static_cast<std::uint32_t>(self));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        // Waits while a cleaner holds a claim on a previous owner of this id.
        if (FlockRetrying(fd, LOCK_EX) != 0) {
            close(fd);
            return false;
        }
        if (!StillNamed(fd, path)) {  // the cleaner removed it: start afresh
            close(fd);
            continue;
        }
        const std::string code = std::to_string(productCode) + "\n";
        if (ftruncate(fd, 0) != 0 ||
            pwrite(fd, code.data(), code.size(), 0) != static_cast<ssize_t>(code.size())) {
            close(fd);
            return false;
        }
        // The descriptor stays open on purpose: closing it would drop the lock.
        heldFd = fd;
        heldBy = self;
        heldIn = folder;
        return true;
    }
    return false;
}

// An earlier claim of this object is given up first. Asking for this process's own id while it
// holds its lock gives Running, since a second open counts as a separate holder.
InstanceState InstanceClaim::Claim(std::uint32_t processId, std::int32_t* productCode) {
    Release();
    if (productCode != nullptr) *productCode = 0;
    const std::string folder = InstanceLockFolder();
    if (folder.empty() || !IsDirectory(folder)) return InstanceState::Unknown;
    const std::string path = LockPath(folder, processId);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Made when missing, so that an instance starting with this id waits
        // for the claim instead of slipping in beside it.
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return InstanceState::Unknown;
        if (FlockRetrying(fd, LOCK_EX | LOCK_NB) != 0) {
            const InstanceState state =
                errno == EWOULDBLOCK ? InstanceState::Running : InstanceState::Unknown;
            if (state == InstanceState::Running && productCode != nullptr)
                *productCode = ReadProductCode(fd);
            close(fd);
            return state;
        }
        if (!StillNamed(fd, path)) {
            close(fd);
            continue;
        }
        fd_ = fd;
        path_ = path;
        return InstanceState::Gone;
    }
    return InstanceState::Unknown;
}

void InstanceClaim::Release() {
    if (fd_ < 0) return;
    // Unlinks while the lock is still held. The other way round, a new instance could lock the
    // file in between and then lose its name.
    unlink(path_.c_str());
    close(fd_);
    fd_ = -1;
    path_.clear();
}

}  // namespace platform
