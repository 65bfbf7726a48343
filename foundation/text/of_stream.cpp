/*
 * Characters pass from the stream through an optional line-feed filter into the file buffer that
 * the base class owns. OpenPath picks the route by mode, and Close and Abandon put the plain file
 * buffer back. For a replacing stream the file being written is a temporary one, and replacing_
 * holds the pending swap until Close commits or discards it, or Abandon drops it.
 */
#include "foundation/text/of_stream.h"

#include <locale>

#include "foundation/files/file_path.h"
#include "foundation/files/safe_file_write.h"
#include "platform/text/utf.h"

namespace {

std::string NarrowPath(const char16_t* path) {
    return path ? platform::Utf16ToUtf8(path) : std::string();
}

}  // namespace

CQZ_OFStream::CrLfBuffer::int_type CQZ_OFStream::CrLfBuffer::overflow(int_type c) {
    if (!target_) return traits_type::eof();
    // An end-of-file argument carries no character to write, so this reports success without
    // output.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (c == '\n' && traits_type::eq_int_type(target_->sputc('\r'), traits_type::eof()))
        return traits_type::eof();
    return target_->sputc(traits_type::to_char_type(c));
}

// Returns how many source characters were taken, not how many bytes were written, because the
// stream compares the result with n. For "a\nb" four bytes reach the file and the result is 3.
// Runs without a line feed are passed on in one call.
std::streamsize CQZ_OFStream::CrLfBuffer::xsputn(const char* s, std::streamsize n) {
    if (!target_) return 0;
    std::streamsize done = 0;
    while (done < n) {
        std::streamsize run = done;
        while (run < n && s[run] != '\n') ++run;
        if (run > done) {
            const std::streamsize put = target_->sputn(s + done, run - done);
            done += put;
            if (done < run) return done;
        }
        if (done < n) {  // a line feed
            if (target_->sputn("\r\n", 2) != 2) return done;
            ++done;
        }
    }
    return done;
}

int CQZ_OFStream::CrLfBuffer::sync() {
    return target_ ? target_->pubsync() : -1;
}

CQZ_OFStream::CQZ_OFStream(std::int32_t codePage) : codePage_(codePage) {
    // This rdbuf is the file stream's own buffer, whichever buffer is installed in the ios base,
    // so the filter's target stays right across reopening.
    crlf_.SetTarget(rdbuf());
    // Numbers in files never follow the user's locale.
    imbue(std::locale::classic());
}

// Close has to run while replacing_ and the filter still exist; the base destructor alone would
// close the file without committing the replacement.
CQZ_OFStream::~CQZ_OFStream() {
    Close();
}

bool CQZ_OFStream::OpenPath(const std::string& path, std::ios::openmode mode) {
    std::ofstream::open(path, mode | std::ios::out);
    if (!is_open()) {
        setstate(std::ios::failbit);
        return false;
    }
    clear();
    // The text-mode filter sits between the stream and its file buffer.
    std::ios::rdbuf((mode & std::ios::binary) ? static_cast<std::streambuf*>(rdbuf())
                                              : static_cast<std::streambuf*>(&crlf_));
    return true;
}

bool CQZ_OFStream::Open(const char16_t* path, std::ios::openmode mode, std::int32_t codePage) {
    // A file buffer that is already open refuses to open again, and an earlier replacement must be
    // settled first.
    Close();
    codePage_ = codePage;
    const std::string narrow = NarrowPath(path);
    if (narrow.empty()) {
        setstate(std::ios::failbit);
        return false;
    }
    return OpenPath(narrow, mode);
}

bool CQZ_OFStream::OpenReplacing(const CQZ_FilePath& target, bool replace, std::ios::openmode mode,
                                 std::int32_t codePage) {
    Close();
    codePage_ = codePage;
    auto safe = std::make_unique<CQZ_SafeFileWrite>();
    if (!safe->Begin(target, replace)) {
        setstate(std::ios::failbit);
        return false;
    }
    if (!OpenPath(safe->TemporaryPath(), mode | std::ios::trunc)) {
        safe->Discard();
        return false;
    }
    // Kept only after both steps succeed, so a failed open leaves no pending replacement for a
    // later Close.
    replacing_ = std::move(safe);
    return true;
}

void CQZ_OFStream::Abandon() {
    if (!replacing_) return;
    if (is_open()) std::ofstream::close();
    // Installing a buffer clears the stream state, which is why the fail bit is set last.
    std::ios::rdbuf(rdbuf());
    replacing_->Discard();
    replacing_.reset();
    setstate(std::ios::failbit);
}

bool CQZ_OFStream::Close() {
    if (!is_open()) return true;
    // The order matters: flush brings out late write errors, the state is read before and after
    // closing, and only then is the buffer reinstalled, which wipes that state. Commit runs on a
    // closed file, and an error from any earlier write leads to Discard.
    flush();
    const bool written = good();
    std::ofstream::close();  // sets the fail state when closing fails
    bool ok = written && !fail();
    std::ios::rdbuf(rdbuf());  // (this also resets the state)
    if (replacing_) {
        if (ok)
            ok = replacing_->Commit();
        else
            replacing_->Discard();
        replacing_.reset();
    }
    if (!ok) setstate(std::ios::failbit);
    return ok;
}
