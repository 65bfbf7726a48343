// Image files in the private asset folder.
#include "model/kinds/image_assets.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "foundation/files/app_folders.h"
#include "platform/files/file_system.h"

namespace {

std::atomic<int> g_fileCounter{1};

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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, bytes);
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

bool IsOwnAssetFile(const CQZ_FilePath& path) {
    std::string folder = GetAppFolders().folders[APP_FOLDER_ASSETS].GetPathUtf8();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const std::string text = path.GetPathUtf8();
    if (folder.empty() || text.size() <= folder.size() + 1) return false;
    if (text.compare(0, folder.size(), folder) != 0 || text[folder.size()] != '/') return false;
    const std::string name = text.substr(folder.size() + 1);
    if (name.find('/') != std::string::npos || name == "." || name == "..") return false;
    return !platform::IsSymbolicLink(text);
}
