// Image files in the private asset folder.
#include "model/kinds/image_assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "foundation/files/app_folders.h"
#include "platform/files/file_system.h"

namespace {

// Hands out identifiers for picture files, creates new files in the asset folder and decides
// whether a path names a regular file directly inside a folder. The counter is the state all
// threads share: it starts at 1 and each NewImageFileIds raises it by one. IsAssetFile relies on
// IsPlainFileDirectlyIn, which compares resolved parent folders, not spellings.
std::atomic<int> g_fileCounter{1};

// One write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4
// with 6 left. An interrupted call is retried, and a result of 0 counts as failure, so the loop
// cannot spin.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

CQZ_ImageFileIds NewImageFileIds() {
    thread_local std::mt19937 generator{std::random_device{}()};
    CQZ_ImageFileIds ids;
    // The remainder is 0 to 999998, so the number lies in 1 to 999999. It may repeat; only the
    // serial tells two files apart.
    ids.number = static_cast<int>(generator() % 999999) + 1;
    ids.serial = g_fileCounter.fetch_add(1);
    return ids;
}

int PeekImageFileSerial() {
    return g_fileCounter.load();
}

bool WriteNewAssetFile(const std::string& name, const std::vector<std::uint8_t>& bytes,
                       CQZ_FilePath& written) {
    const std::string folder = GetAppFolders().folders[APP_FOLDER_ASSETS].GetPathUtf8();
    if (folder.empty() || name.find('/') != std::string::npos) return false;
    const std::string path = folder + (folder.back() == '/' ? "" : "/") + name;
    // O_EXCL makes the open fail when the name is taken, even by a link, so the unlink below can
    // only concern a file created here.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, bytes);
    // The close comes first in the condition so that the descriptor is released even after a
    // failed write.
    if (::close(fd) != 0 || !ok) {
        ::unlink(path.c_str());
        return false;
    }
    written.SetPathUtf8(path);
    return true;
}

bool ReadWholeFile(const CQZ_FilePath& path, std::vector<std::uint8_t>& out,
                   std::uint64_t maxBytes) {
    // Regular files only, opened without waiting on a pipe or a device.
    return platform::ReadWholeFile(path.GetPathUtf8(), out, maxBytes) == 0;
}

namespace {

std::string RealFolder(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

}  // namespace

bool IsPlainFileDirectlyIn(const std::string& folder, const std::string& path, bool mayBeMissing) {
    const std::size_t slash = path.rfind('/');
    if (folder.empty() || path.empty() || path[0] != '/' || slash == std::string::npos) {
        return false;
    }
    const std::string name = path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") return false;
    const std::string realFolder = RealFolder(folder);
    // For "/a/b/c.png" the parent is "/a/b"; for "/c.png" the cut would be empty, so "/" stands
    // in.
    if (realFolder.empty() || RealFolder(slash == 0 ? "/" : path.substr(0, slash)) != realFolder) {
        return false;
    }
    struct stat status {};
    // lstat looks at the link itself, so a link to a regular file is refused.
    if (::lstat(path.c_str(), &status) != 0) return mayBeMissing && errno == ENOENT;
    return S_ISREG(status.st_mode);
}

CQZ_FilePath InstanceAssetFolder(std::uint32_t processId) {
    CQZ_FilePath folder;
    CQZ_FilePath all;
    const CQZ_FilePath& own = GetAppFolders().folders[APP_FOLDER_ASSETS];
    if (processId == 0 || own.IsEmpty() || !own.GetFolderPath(all) || all.IsEmpty()) return folder;
    folder.SetPathUtf8(all.GetPathUtf8() + "/" + std::to_string(processId));
    return folder;
}

bool IsAssetFile(const CQZ_FilePath& path) {
    return IsPlainFileDirectlyIn(GetAppFolders().folders[APP_FOLDER_ASSETS].GetPathUtf8(),
                                 path.GetPathUtf8(), false);
}
