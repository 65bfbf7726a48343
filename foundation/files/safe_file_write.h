#pragma once
// CQZ_SafeFileWrite: the one way user data reaches a file, so that a failed
// or abandoned write never costs the user the old file.
#include <cstddef>
#include <memory>
#include <string>

class CQZ_FilePath;

namespace platform {
class AtomicFile;
}

// A whole-file write that cannot lose the user's file: the new contents go to
// a temporary file beside the target and replace it only in Commit, after
// every byte was written and flushed. Without Commit (or when it fails) the
// old file stays as it was and the temporary file is removed.
class CQZ_SafeFileWrite {
public:
    CQZ_SafeFileWrite();
    ~CQZ_SafeFileWrite();
    CQZ_SafeFileWrite(const CQZ_SafeFileWrite&) = delete;
    CQZ_SafeFileWrite& operator=(const CQZ_SafeFileWrite&) = delete;

    // The checks of PrepareWrite (a folder fails; an existing file fails
    // unless `replace`), then the temporary file is made. The target itself
    // is not touched.
    bool Begin(const CQZ_FilePath& target, bool replace);
    bool Write(const void* bytes, std::size_t size);
    // For writers with a stream of their own: open this path (UTF-8), write,
    // close the stream, then Commit.
    const std::string& TemporaryPath() const;
    bool Commit();
    void Discard();
    bool IsOpen() const;
    // errno value of the first failure, 0 when none.
    int Error() const { return error_; }

    // Removes the temporary files that writes of the target killed midway
    // left beside it, and only those whose writer is gone (see
    // platform/files/temporary_files.h). How many were removed.
    static int RemoveStaleTemporaries(const CQZ_FilePath& target);

private:
    std::unique_ptr<platform::AtomicFile> file_;
    int error_ = 0;
    bool replace_ = false;  // without it, a file made meanwhile is not replaced
};
