#pragma once
// Opening a file that comes from outside the program for reading. Every
// reader of such files opens it here, for three guards a plain open() lacks:
// the open never blocks (a pipe without a writer would hang it for ever),
// only regular files are accepted (a pipe or a device such as /dev/zero may
// never end), and a file above the reader's size cap is refused before a byte
// is read. Errors are errno values, as in file_system.h.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

class OutsideFile {
public:
    OutsideFile() = default;
    ~OutsideFile() { Close(); }
    OutsideFile(const OutsideFile&) = delete;
    OutsideFile& operator=(const OutsideFile&) = delete;

    // 0, or EISDIR for a folder, EINVAL for anything else that is not a
    // regular file, EFBIG above `maxSize` bytes, or the error of the open.
    int Open(const std::string& path, std::uint64_t maxSize);
    // The whole rest of the file, still within the cap (the file may grow
    // while it is read); on failure `bytes` is empty.
    int ReadAll(std::vector<std::uint8_t>& bytes);
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    std::uint64_t Size() const { return size_; }  // when it was opened
    // Hands the descriptor over; the caller closes it.
    int ReleaseDescriptor();
    // Hands the file over as a stdio stream for reading, which the caller
    // closes; null (and the file closed) when no stream can be made.
    std::FILE* ReleaseStream();

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t maxSize_ = 0;
};

// Reads a whole regular file, opened as OutsideFile opens it (a folder, pipe
// or device fails with EISDIR or EINVAL); fails with EFBIG beyond `maxSize`
// bytes.
int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                  std::uint64_t maxSize = UINT32_MAX);

}  // namespace platform
