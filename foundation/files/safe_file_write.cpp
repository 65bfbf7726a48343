/*
 * Passes a whole-file write on to a platform::AtomicFile and keeps its first error. Begin clears
 * that error; once one is set, Write does nothing more and Commit discards, so a caller may write
 * many blocks and test only Commit.
 */
#include "foundation/files/safe_file_write.h"

#include <cerrno>

#include "foundation/files/file_path.h"
#include "platform/files/file_system.h"
#include "platform/files/temporary_files.h"

CQZ_SafeFileWrite::CQZ_SafeFileWrite() : file_(std::make_unique<platform::AtomicFile>()) {}

// Defined here because the header only declares AtomicFile, and unique_ptr needs the complete type
// to delete it.
CQZ_SafeFileWrite::~CQZ_SafeFileWrite() = default;

bool CQZ_SafeFileWrite::Begin(const CQZ_FilePath& target, bool replace) {
    // Abandons a write still under way, so one object can serve several targets in turn.
    file_->Discard();
    error_ = 0;
    if (target.IsEmpty()) {
        error_ = ENOENT;
        return false;
    }
    const std::string narrow = target.GetPathUtf8();
    if (platform::PathExists(narrow)) {
        if (platform::IsDirectory(narrow)) {
            error_ = EISDIR;
            return false;
        }
        if (!replace) {
            error_ = EEXIST;
            return false;
        }
    }
    // Kept for Commit, because the target may appear after the check above.
    replace_ = replace;
    error_ = file_->Open(narrow);
    return error_ == 0;
}

bool CQZ_SafeFileWrite::Write(const void* bytes, std::size_t size) {
    if (error_ == 0) error_ = file_->Write(bytes, size);
    return error_ == 0;
}

const std::string& CQZ_SafeFileWrite::TemporaryPath() const {
    return file_->TemporaryPath();
}

bool CQZ_SafeFileWrite::Commit() {
    if (error_ != 0) {
        file_->Discard();
        return false;
    }
    error_ = file_->Commit(replace_);
    return error_ == 0;
}

void CQZ_SafeFileWrite::Discard() {
    file_->Discard();
}

bool CQZ_SafeFileWrite::IsOpen() const {
    return file_->IsOpen();
}

int CQZ_SafeFileWrite::RemoveStaleTemporaries(const CQZ_FilePath& target) {
    if (target.IsEmpty()) return 0;
    return platform::RemoveStaleTemporaryFiles(target.GetPathUtf8());
}
