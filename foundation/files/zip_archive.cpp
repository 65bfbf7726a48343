/*
 * Writes, extracts and lists zip archives through minizip, which is bound at run time. Writing
 * goes to a temporary file that replaces the old archive only after each source was added and the
 * archive closed. Extraction walks the central directory, turns each entry name into folders and a
 * file below the target, and decodes the raw data itself so that sizes, caps and check sum are
 * tested on the bytes really produced. The first entry that fails ends the extraction, and files
 * finished before it stay. Extraction and listing share the limits held here and the same guarded
 * way of opening an archive.
 */
#include "foundation/files/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "foundation/files/minizip_library.h"
#include "foundation/files/safe_file_write.h"
#include "foundation/files/zip_entry_name.h"
#include "platform/files/outside_file.h"
#include "platform/text/utf.h"

namespace {

// Size of one step for reading a source, reading raw entry data and taking inflated output.
constexpr std::size_t kCopyBufferSize = 16384;
constexpr std::size_t kStoredNameLimit = 259;    // bytes of an entry name we write
constexpr std::size_t kExtractNameBuffer = 512;  // longer names are cut
constexpr std::size_t kListNameBuffer = 256;
constexpr int kDeflateLevel = 8;
constexpr std::uint16_t kExtendedTimestampId = 0x5455;

// Extraction copies these once at its start, so a later change does not alter a run already under
// way.
ZIP_EXTRACT_LIMITS extractLimits;

// Already-compressed formats gain nothing from deflate.
bool IsStoredExtension(const std::u16string& extension) {
    static const char16_t* const kStored[] = {u"Z",   u"zip", u"zoo", u"arc",
                                              u"lzh", u"arj", u"gz",  u"tgz"};
    // Case is ignored, so "ZIP" and "zip" are both stored without compression.
    for (const char16_t* stored : kStored) {
        if (platform::WideCompareNoCase(extension, stored) == 0) return true;
    }
    return false;
}

// Cuts UTF-8 text to at most `limit` bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // Looks at the first byte to be dropped and steps back while it continues a character. With
    // limit 259 and a two-byte character at 258 and 259, the cut moves to 258 and the whole
    // character goes.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

// Zip fields are little-endian whatever the machine: 0x5455 is written as the bytes 55 54.
void PutLittle16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void PutLittle32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// The field has 32 unsigned bits: times before 1970 become 0 and times too late become the largest
// value, instead of wrapping round.
std::uint32_t UnixSeconds(std::int64_t seconds) {
    if (seconds < 0) return 0;
    return seconds > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<std::uint32_t>(seconds);
}

// Extended-timestamp extra fields: all three times locally, the modification
// time alone in the central directory.
void BuildTimestampFields(std::int64_t modified, std::int64_t accessed, std::int64_t created,
                          std::string& local, std::string& central) {
    PutLittle16(local, kExtendedTimestampId);
    // Length of the data that follows: one flag byte and three times of four bytes.
    PutLittle16(local, 13);
    // Bits 0, 1 and 2 announce the modification, access and creation times, in the order they are
    // written below.
    local += static_cast<char>(7);
    PutLittle32(local, UnixSeconds(modified));
    PutLittle32(local, UnixSeconds(accessed));
    PutLittle32(local, UnixSeconds(created));
    PutLittle16(central, kExtendedTimestampId);
    // One flag byte and one time of four bytes.
    PutLittle16(central, 5);
    // The central field repeats the flags of the local one, although only the modification time
    // follows it; the length of 5 tells a reader so.
    central += static_cast<char>(7);
    PutLittle32(central, UnixSeconds(modified));
}

// The last-write time in UTC as MS-DOS fields (1980 to 2107).
tm_zip DosTimeUtc(std::time_t modified) {
    std::tm utc{};
    gmtime_r(&modified, &utc);
    tm_zip out{};
    int year = utc.tm_year + 1900;
    if (year < 1980) {
        out.tm_year = 1980;
        // The day must be set by hand, because the zeroed structure would hold day 0; month 0 is
        // already January.
        out.tm_mday = 1;
        return out;
    }
    // The DOS year has seven bits counted from 1980, so 2107 is the last. Only the year is cut: 5
    // March 2110 is stored as 5 March 2107.
    if (year > 2107) year = 2107;
    out.tm_year = static_cast<uInt>(year);
    out.tm_mon = static_cast<uInt>(utc.tm_mon);
    out.tm_mday = static_cast<uInt>(utc.tm_mday);
    out.tm_hour = static_cast<uInt>(utc.tm_hour);
    out.tm_min = static_cast<uInt>(utc.tm_min);
    out.tm_sec = static_cast<uInt>(utc.tm_sec);
    return out;
}

std::int64_t CreationTime(int fd, const struct stat& info) {
    struct statx extended {};
    // The empty path with AT_EMPTY_PATH asks about the open descriptor itself. The call can
    // succeed on a file system that keeps no creation time, so the returned mask is tested as
    // well; without it the modification time stands in.
    if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &extended) == 0 &&
        (extended.stx_mask & STATX_BTIME)) {
        return extended.stx_btime.tv_sec;
    }
    return info.st_mtime;
}

// Owns one descriptor. Close may be called early to learn its result, and the destructor then does
// nothing.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool Close() {
        if (fd_ < 0) return true;
        const bool ok = ::close(fd_) == 0;
        // Forgotten even when close fails, since the number may already belong to another file and
        // must not be closed twice.
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

// A write may take fewer bytes than offered, so the rest is offered again. An interrupted call is
// repeated, and a call that takes nothing counts as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Adds one file; false when it cannot be read or the entry not written.
bool AddFileToArchive(const MINIZIP_LIBRARY& mz, zipFile zip, const CQZ_FilePath& source) {
    platform::OutsideFile input;
    if (input.Open(source.GetPathUtf8(), UINT64_MAX) != 0) return false;
    // From here on the wrapper owns the descriptor and closes it on every return below.
    FileDescriptor fd(input.ReleaseDescriptor());
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) return false;

    // Only the file name is stored, not its folder, so sources of the same name from two folders
    // become two entries of the same name.
    const std::string name = CutUtf8(platform::Utf16ToUtf8(source.GetFileName()), kStoredNameLimit);
    const bool stored = IsStoredExtension(source.GetExtension());
    zip_fileinfo fileInfo{};
    fileInfo.tmz_date = DosTimeUtc(info.st_mtime);
    std::string localExtra, centralExtra;
    BuildTimestampFields(info.st_mtime, info.st_atime, CreationTime(fd.get(), info), localExtra,
                         centralExtra);
    // 0xFFFFFFFF in a 32-bit size field marks a zip64 entry, so a file of exactly that size needs
    // the long form already.
    const int zip64 = static_cast<std::uint64_t>(info.st_size) >= 0xFFFFFFFFull ? 1 : 0;

    // The negative window size asks for raw deflate data without a zlib header, as zip entries
    // hold them. Method and level are both 0 for stored files.
    if (mz.zipOpenNewFileInZip3_64(
            zip, name.c_str(), &fileInfo, localExtra.data(), static_cast<uInt>(localExtra.size()),
            centralExtra.data(), static_cast<uInt>(centralExtra.size()), nullptr,
            stored ? 0 : Z_DEFLATED, stored ? 0 : kDeflateLevel, 0, -MAX_WBITS, DEF_MEM_LEVEL,
            Z_DEFAULT_STRATEGY, nullptr, 0, zip64) != ZIP_OK) {
        return false;
    }
    auto buffer = std::make_unique<char[]>(kCopyBufferSize);
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer.get(), kCopyBufferSize);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0) break;
        if (mz.zipWriteInFileInZip(zip, buffer.get(), static_cast<unsigned>(got)) != ZIP_OK) {
            ok = false;
            break;
        }
    }
    // Closed after a failed copy too. The last compressed bytes are written here, so a failure
    // here spoils a copy that looked good.
    if (mz.zipCloseFileInZip(zip) != ZIP_OK) ok = false;
    return ok;
}

// minizip's own open is a plain fopen: it waits for ever on a pipe and reads
// devices. The archive is opened through the platform's guard instead and
// handed over as an open stream, which minizip closes.
voidpf HandOverStream(voidpf stream, const void* /*name*/, int /*mode*/) {
    return stream;
}

unzFile OpenGuardedArchive(const MINIZIP_LIBRARY& mz, const std::string& path) {
    platform::OutsideFile input;
    // No size cap here: entries are capped as they are extracted.
    if (input.Open(path, UINT64_MAX) != 0) return nullptr;
    std::FILE* stream = input.ReleaseStream();
    if (stream == nullptr) return nullptr;
    zlib_filefunc64_def io{};
    // Fills in the plain stdio callbacks for reading, seeking and closing. The open callback must
    // be replaced after this call, or it would be overwritten.
    mz.fillFopen64FileFunc(&io);
    io.zopen64_file = HandOverStream;
    io.opaque = stream;
    return mz.unzOpen2_64(path.c_str(), &io);
}

unzFile OpenArchive(const MINIZIP_LIBRARY& mz, const CQZ_FilePath& archive) {
    if (archive.IsEmpty()) return nullptr;
    const std::string path = archive.GetPathUtf8();
    unzFile zip = OpenGuardedArchive(mz, path);
    if (zip == nullptr) zip = OpenGuardedArchive(mz, path);  // one more attempt, as ever
    return zip;
}

// An archive of no entries is only its end record; minizip cannot open it
// because it looks for that record after offset 0.
bool IsEmptyArchive(const CQZ_FilePath& archive) {
    // Sized first: any file that fails to open as an archive comes here.
    struct stat info {};
    // The end record has 22 fixed bytes and a comment whose length is a 16-bit number, so a file
    // outside 22 to 65557 bytes cannot be an empty archive and is not read into memory.
    if (stat(archive.GetPathUtf8().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size < 22 || info.st_size > 22 + 0xFFFF) {
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // The size is tested again because the file may have changed since stat, and the code below
    // reads bytes 20 and 21.
    if (!archive.ReadDataVector(bytes) || bytes.size() < 22 || bytes.size() > 22 + 0xFFFF)
        return false;
    static const std::uint8_t kEmptyEnd[20] = {'P', 'K', 5, 6};  // then zero disks, counts, sizes
    // The comment length is little-endian and must account for the rest of the file: a comment of
    // 5 bytes needs exactly 27 bytes in all.
    const std::size_t comment = bytes[20] | (bytes[21] << 8);
    return std::memcmp(bytes.data(), kEmptyEnd, sizeof kEmptyEnd) == 0 &&
           bytes.size() == 22 + comment;
}

// Entry names are used only as relative paths below the target folder.
bool IsSafeEntryName(const std::u16string& name) {
    // An empty name passes; extraction then has neither a folder nor a file to make.
    if (name.empty()) return true;
    if (name[0] == u'/' || name[0] == u'\\') return false;
    if (name.size() >= 2 && name[1] == u':') return false;  // a drive letter
    std::size_t start = 0;
    // Only whole segments are compared, with either slash as separator: "a/../b" is refused,
    // "a..b/c" passes. The test uses <= so that the empty piece after a closing slash is visited
    // and the loop then ends.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of(u"/\\", start);
        if (end == std::u16string::npos) end = name.size();
        if (name.compare(start, end - start, u"..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Local time from the entry's DOS fields.
std::time_t EntryLocalTime(const tm_unz& date) {
    std::tm local{};
    // The entry holds the full year and std::tm counts from 1900, so 2024 becomes 124.
    local.tm_year = static_cast<int>(date.tm_year) - 1900;
    local.tm_mon = static_cast<int>(date.tm_mon);
    local.tm_mday = static_cast<int>(date.tm_mday);
    local.tm_hour = static_cast<int>(date.tm_hour);
    local.tm_min = static_cast<int>(date.tm_min);
    local.tm_sec = static_cast<int>(date.tm_sec);
    // Lets mktime find out whether daylight saving time applied on that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// Carried through one extraction, from entry to entry.
struct ExtractState {
    std::string targetFolder;  // UTF-8, no trailing '/'
    bool overwrite = false;
    ZIP_EXTRACT_LIMITS limits;
    // Grows only when an entry has been written whole; the entry in progress is counted in
    // EntrySink.
    std::uint64_t totalBytes = 0;
};

// Makes the folders of `segments` below the target (one level at a time);
// refuses to go through anything that is not a real folder.
int WalkFolders(const ExtractState& state, const std::vector<std::string>& segments,
                std::string& folder) {
    folder = state.targetFolder;
    for (const std::string& segment : segments) {
        // For target "/t" and segments a and b this visits "/t/a" and then "/t/a/b"; the last one
        // is handed back in `folder`.
        folder += '/';
        folder += segment;
        struct stat info {};
        // lstat does not follow links, so a symbolic link is blocked even when it leads to a
        // folder; otherwise an entry could be written outside the target.
        if (lstat(folder.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return ZIP_ENTRY_BLOCKED_PATH;
        } else if (::mkdir(folder.c_str(), 0777) != 0) {
            LastFileError = errno;  // the walk goes on; the file open reports it
        }
    }
    return ZIP_ENTRY_OK;
}

// Where an entry's decoded bytes go: checked against the declared size and
// the caps, summed into the CRC, written to the file.
struct EntrySink {
    int fd;
    const unz_file_info64& info;
    // References, so the sink must not outlive the entry's info and the state.
    const ExtractState& state;
    std::uint64_t written = 0;
    uLong crc = crc32(0L, Z_NULL, 0);

    // Tests come before the write, so the block that passes a limit never reaches the file. With a
    // total cap of 100 and 90 bytes from earlier entries, this entry may reach 10 bytes and fails
    // at 11.
    int Put(const char* bytes, std::size_t size) {
        written += size;
        if (written > info.uncompressed_size || written > state.limits.maxEntryBytes ||
            state.totalBytes + written > state.limits.maxTotalBytes) {
            return ZIP_ENTRY_TOO_LARGE;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(size));
        return WriteAll(fd, bytes, size) ? ZIP_ENTRY_OK : ZIP_ENTRY_WRITE_FAILED;
    }
};

// Decodes an entry read raw. minizip's own decoding stops at the declared
// size, so an entry holding more would pass as whole; decoded here, every
// byte past the declared size reaches the sink, which refuses it.
class EntryDecoder {
public:
    explicit EntryDecoder(int method) : method_(method) {}
    ~EntryDecoder() {
        // inflateEnd is due only when inflateInit2 succeeded.
        if (inflating_) inflateEnd(&stream_);
    }
    EntryDecoder(const EntryDecoder&) = delete;
    EntryDecoder& operator=(const EntryDecoder&) = delete;

    int Start() {
        // Method 0 is stored data, which Feed passes straight to the sink.
        if (method_ == 0) return ZIP_ENTRY_OK;
        if (method_ != Z_DEFLATED) return UNZ_BADZIPFILE;  // no other method is read
        inflating_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK;
        return inflating_ ? ZIP_ENTRY_OK : ZIP_ENTRY_NO_MEMORY;
    }

    // Takes the next piece of raw data. The inflate state lives on between calls, so pieces must
    // come in file order and Start must have succeeded.
    int Feed(const char* raw, std::size_t size, EntrySink& sink) {
        if (method_ == 0) return sink.Put(raw, size);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw));
        stream_.avail_in = static_cast<uInt>(size);
        while (stream_.avail_in > 0 && !ended_) {
            stream_.next_out = reinterpret_cast<Bytef*>(out_);
            stream_.avail_out = sizeof out_;
            const int status = inflate(&stream_, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) return UNZ_BADZIPFILE;
            ended_ = status == Z_STREAM_END;
            // What is left of avail_out shows how much this round produced: with 16384 bytes of
            // room and 384 left, 16000 go to the sink.
            const int result = sink.Put(out_, sizeof out_ - stream_.avail_out);
            if (result != ZIP_ENTRY_OK) return result;
        }
        return ZIP_ENTRY_OK;
    }

private:
    int method_;
    z_stream stream_{};
    bool inflating_ = false;
    bool ended_ = false;
    char out_[kCopyBufferSize];
};

// Copies the entry (opened raw) into a new file at `path`; removes the file
// on failure.
int CopyEntryToFile(const MINIZIP_LIBRARY& mz, unzFile zip, ExtractState& state,
                    const unz_file_info64& info, const std::string& path) {
    // O_EXCL makes the open fail when anything is there, even a link, so this never writes into an
    // existing file. The caller removes the old one first.
    FileDescriptor fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    // Returns before the clean-up at the end, which would otherwise unlink a file this call did
    // not make.
    if (fd.get() < 0) return ZIP_ENTRY_WRITE_FAILED;
    auto buffer = std::unique_ptr<char[]>(new (std::nothrow) char[kCopyBufferSize]);
    EntryDecoder decoder(static_cast<int>(info.compression_method));
    int result = buffer ? decoder.Start() : ZIP_ENTRY_NO_MEMORY;
    EntrySink sink{fd.get(), info, state};
    while (result == ZIP_ENTRY_OK) {
        const int got = mz.unzReadCurrentFile(zip, buffer.get(), kCopyBufferSize);
        if (got <= 0) {
            // Zero is the end of the data and a negative value is minizip's error. Either becomes
            // the result, which relies on ZIP_ENTRY_OK being 0.
            result = got;
            break;
        }
        result = decoder.Feed(buffer.get(), static_cast<std::size_t>(got), sink);
    }
    // Data that stop before the declared size are damaged even when the
    // check sum happens to match.
    if (result == ZIP_ENTRY_OK && sink.written != info.uncompressed_size) result = UNZ_BADZIPFILE;
    // minizip does not check the sum of an entry read raw, so it is compared here.
    if (result == ZIP_ENTRY_OK && sink.crc != info.crc) result = UNZ_CRCERROR;
    if (result == ZIP_ENTRY_OK) {
        // Last-write time from the entry, access time kept.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {EntryLocalTime(info.tmu_date), 0}};
        futimens(fd.get(), times);
        // Closed before success is reported, because a write error may show only now. The times
        // are set first, as they need the open descriptor.
        if (!fd.Close()) result = ZIP_ENTRY_WRITE_FAILED;
    }
    if (result != ZIP_ENTRY_OK) {
        // Does nothing when the close above was what failed.
        fd.Close();
        ::unlink(path.c_str());
    } else {
        state.totalBytes += sink.written;
    }
    return result;
}

int ExtractCurrentZipEntry(const MINIZIP_LIBRARY& mz, unzFile zip, ExtractState& state) {
    // One byte fewer is offered to minizip, which adds no terminator to a name that fills the
    // buffer; the last zero therefore always ends the string.
    char rawName[kExtractNameBuffer] = {};
    unz_file_info64 info{};
    int result =
        mz.unzGetCurrentFileInfo64(zip, &info, rawName, sizeof rawName - 1, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK) return result;
    const std::optional<std::u16string> decoded =
        DecodeZipEntryName(rawName, static_cast<std::uint16_t>(info.flag));
    if (!decoded) return ZIP_ENTRY_BAD_NAME;
    const std::u16string& name = *decoded;
    // Tested after decoding, on the same text that is split into folders below.
    if (!IsSafeEntryName(name)) return ZIP_ENTRY_UNSAFE_NAME;

    // Folder segments, then the file name (empty for a folder entry).
    std::vector<std::string> segments;
    std::string fileName;
    std::size_t start = 0;
    // "a//./b/c.txt" gives the segments a and b and the file name c.txt: empty and "." segments
    // are dropped. "a/b/" gives a and b with an empty file name.
    for (;;) {
        const std::size_t end = name.find_first_of(u"/\\", start);
        const std::u16string segment =
            name.substr(start, end == std::u16string::npos ? end : end - start);
        if (end == std::u16string::npos) {
            fileName = platform::Utf16ToUtf8(segment);
            break;
        }
        if (!segment.empty() && segment != u".") segments.push_back(platform::Utf16ToUtf8(segment));
        start = end + 1;
    }
    // "a/." means the folder a, so it is treated as a folder entry.
    if (fileName == ".") fileName.clear();

    std::string folder;
    result = WalkFolders(state, segments, folder);
    // A folder entry is finished once its folders exist.
    if (result != ZIP_ENTRY_OK || fileName.empty()) return result;

    if ((info.flag & 1) != 0) return ZIP_ENTRY_ENCRYPTED;  // we hold no password
    // The declared size is refused here, before an existing file is removed for it; EntrySink
    // later holds the real data to the same caps.
    if (info.uncompressed_size > state.limits.maxEntryBytes ||
        state.totalBytes + info.uncompressed_size > state.limits.maxTotalBytes) {
        return ZIP_ENTRY_TOO_LARGE;
    }

    const std::string target = folder + "/" + fileName;
    // Raw: the data are decoded here (see EntryDecoder).
    result = mz.unzOpenCurrentFile2(zip, nullptr, nullptr, 1);
    if (result != UNZ_OK) {
        mz.unzCloseCurrentFile(zip);
        return result;
    }
    struct stat existing {};
    // lstat sees a link itself, so overwriting removes the link and leaves the file it points to
    // alone.
    const bool exists = lstat(target.c_str(), &existing) == 0;
    // Without `overwrite` an existing file stays as it is, and the entry still counts as done.
    if (!exists || state.overwrite) {
        if (exists && (S_ISDIR(existing.st_mode) || ::unlink(target.c_str()) != 0)) {
            // A folder in the way is no system error, so errno is recorded only when unlink
            // failed.
            if (!S_ISDIR(existing.st_mode)) LastFileError = errno;
            mz.unzCloseCurrentFile(zip);
            return ZIP_ENTRY_WRITE_FAILED;
        }
        result = CopyEntryToFile(mz, zip, state, info, target);
        if (result != ZIP_ENTRY_OK) {
            mz.unzCloseCurrentFile(zip);
            return result;
        }
    }
    result = mz.unzCloseCurrentFile(zip);
    // Removes only what this call wrote; a file that was kept must survive a failed close.
    if (result != UNZ_OK && (!exists || state.overwrite)) ::unlink(target.c_str());
    return result;
}

}  // namespace

ZIP_EXTRACT_LIMITS GetZipExtractLimits() {
    return extractLimits;
}
void SetZipExtractLimits(const ZIP_EXTRACT_LIMITS& limits) {
    extractLimits = limits;
}

void ZIP_ENTRY_LIST::Clear() {
    ClearStringVector(names);
    count = 0;
}

void ZIP_ENTRY_LIST::Destroy() {
    DeleteStringVector(names);
    count = 0;
}

// True when each name lies below the same first folder: "a/x" and "a/y/z" give "a". One name
// without '/' or with another first part gives false and leaves `target` unchanged. `target` may
// be null when only the answer matters, and the name is cut to 255 UTF-16 units.
bool ZIP_ENTRY_LIST::GetCommonTopFolder(CQZ_String* target) const {
    if (names.empty()) return false;
    std::u16string_view common;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::u16string_view name = names[i]->view();
        const std::size_t slash = name.find(u'/');
        if (slash == std::u16string_view::npos) return false;
        const std::u16string_view first = name.substr(0, slash);
        if (i == 0) {
            common = first;
        } else if (first != common) {
            return false;
        }
    }
    if (target != nullptr) target->Assign(common.substr(0, 255));
    return true;
}

bool ZipFileList(const std::vector<CQZ_FilePath>& files, const CQZ_FilePath& archive) {
    const MINIZIP_LIBRARY* mz = GetMinizipLibrary();
    if (mz == nullptr) return false;  // before the old archive is touched
    CQZ_SafeFileWrite output;
    if (!output.Begin(archive, true)) return false;
    // minizip writes to the temporary file, so the old archive stays whole until Commit.
    zipFile zip = mz->zipOpen64(output.TemporaryPath().c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    bool ok = true;
    for (const CQZ_FilePath& file : files) {
        if (!AddFileToArchive(*mz, zip, file)) {
            ok = false;  // a missing source would give an incomplete archive
            break;
        }
    }
    // Closed even after a failure, to free the handle. It also writes the central directory, so it
    // must come before Commit.
    if (mz->zipClose(zip, nullptr) != ZIP_OK) ok = false;
    return ok && output.Commit();
}

bool ExtractZipArchive(const CQZ_FilePath& archive, const CQZ_FilePath& targetFolder,
                       bool overwrite) {
    // Without the library even an archive of no entries is not read.
    const MINIZIP_LIBRARY* mz = GetMinizipLibrary();
    if (mz == nullptr) return false;
    unzFile zip = OpenArchive(*mz, archive);
    // An archive without entries succeeds only when the target folder exists, the same condition
    // as for one with entries.
    if (zip == nullptr) return IsEmptyArchive(archive) && targetFolder.IsFolder();
    ExtractState state;
    state.targetFolder = targetFolder.GetPathUtf8();
    // "/t//" becomes "/t", while "/" alone is kept.
    while (state.targetFolder.size() > 1 && state.targetFolder.back() == '/')
        state.targetFolder.pop_back();
    state.overwrite = overwrite;
    state.limits = extractLimits;
    struct stat folder {};
    unz_global_info64 global{};
    if (state.targetFolder.empty() || stat(state.targetFolder.c_str(), &folder) != 0 ||
        !S_ISDIR(folder.st_mode) || mz->unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        mz->unzClose(zip);
        return false;
    }
    // Refuses by the declared count before anything is written.
    bool ok = global.number_entry <= state.limits.maxEntries;
    if (ok && global.number_entry > 0) {
        std::uint64_t entries = 0;
        int step = mz->unzGoToFirstFile(zip);
        while (step == UNZ_OK) {
            // The directory's count may lie: the entries walked count too.
            if (++entries > state.limits.maxEntries ||
                ExtractCurrentZipEntry(*mz, zip, state) != ZIP_ENTRY_OK) {
                ok = false;
                break;
            }
            step = mz->unzGoToNextFile(zip);
        }
        // After a break `step` is still UNZ_OK. Any other value than the end of the list means
        // that the directory could not be read on.
        if (step != UNZ_OK && step != UNZ_END_OF_LIST_OF_FILE) ok = false;
    }
    if (mz->unzClose(zip) != UNZ_OK) ok = false;
    return ok;
}

bool ListZipEntries(const CQZ_FilePath& archive, ZIP_ENTRY_LIST& list) {
    // Only the count starts anew; names are appended to those the list already holds, which count
    // towards the limit below.
    list.count = 0;
    const MINIZIP_LIBRARY* mz = GetMinizipLibrary();
    if (mz == nullptr) return false;
    unzFile zip = OpenArchive(*mz, archive);
    if (zip == nullptr) return IsEmptyArchive(archive);
    unz_global_info64 global{};
    if (mz->unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        mz->unzClose(zip);
        return false;
    }
    // Set before the limit is tested, so a list refused for its size still tells how many entries
    // the archive declares.
    list.count = static_cast<std::uint32_t>(global.number_entry);
    const std::uint64_t most = extractLimits.maxEntries;
    if (global.number_entry > most) {
        mz->unzClose(zip);
        return false;
    }
    if (global.number_entry > 0 && mz->unzGoToFirstFile(zip) == UNZ_OK) {
        for (;;) {
            if (list.names.size() >= most) {
                mz->unzClose(zip);
                return false;
            }
            // Names here are cut at 255 bytes, shorter than the 511 that extraction reads.
            char name[kListNameBuffer] = {};
            unz_file_info64 info{};
            if (mz->unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr,
                                            0) != UNZ_OK)
                break;
            // A name that cannot be decoded is shown through a plain UTF-8 conversion, so the
            // entry still gets its place in the list; extraction refuses such a name.
            auto* entry =
                new CQZ_String(DecodeZipEntryName(name, static_cast<std::uint16_t>(info.flag))
                                   .value_or(platform::Utf8ToUtf16(name)));
            list.names.push_back(entry);
            if (mz->unzGoToNextFile(zip) != UNZ_OK) break;
        }
    }
    return mz->unzClose(zip) == UNZ_OK;
}
