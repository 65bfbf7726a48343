#include "platform/files/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

int Errno() {
    return errno != 0 ? errno : EIO;
}

}  // namespace

int OutsideFile::Open(const std::string& path, std::uint64_t maxSize) {
    Close();
    if (path.empty()) return ENOENT;
    // O_NONBLOCK: opening a pipe must not wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Errno();
    struct stat st;
    int err = ::fstat(fd, &st) == 0 ? 0 : Errno();
    // Only regular files: a pipe or a device could block or never end.
    if (err == 0 && !S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if (err == 0 && static_cast<std::uint64_t>(st.st_size) > maxSize) err = EFBIG;
    // Reads of a regular file then block as usual (a network file system may
    // otherwise answer EAGAIN).
    if (err == 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) err = Errno();
    }
    if (err != 0) {
        ::close(fd);
        return err;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
    maxSize_ = maxSize;
    return 0;
}

int OutsideFile::ReadAll(std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    if (fd_ < 0) return EBADF;
    // The size is only a hint: the file may change while it is read.
    bytes.reserve(static_cast<std::size_t>(size_));
    unsigned char buffer[65536];
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = Errno();
            break;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::uint64_t>(n) > maxSize_) {
            err = EFBIG;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    if (err != 0) bytes.clear();
    return err;
}

void OutsideFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

int OutsideFile::ReleaseDescriptor() {
    const int fd = fd_;
    fd_ = -1;
    size_ = 0;
    return fd;
}

std::FILE* OutsideFile::ReleaseStream() {
    if (fd_ < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd_, "rb");
    if (!stream) {
        Close();
        return nullptr;
    }
    fd_ = -1;
    size_ = 0;
    return stream;
}

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                  std::uint64_t maxSize) {
    bytes.clear();
    OutsideFile file;
    const int err = file.Open(path, maxSize);
    return err != 0 ? err : file.ReadAll(bytes);
}

}  // namespace platform
