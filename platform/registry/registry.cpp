/*
 * Keeps a tree of keys and values in memory, backed by one file that several processes may share.
 * The Reg functions lock the single Store, check the handle and work on its tree. Changes pass
 * through Store::Record, which applies them to the tree and queues them; Store::Write rereads the
 * file under a lock file, replays the queue and replaces the file. That happens on RegFlushKey, on
 * RegDeleteKeyW and when a handle with changes is closed. Opening, deleting and listing keys first
 * pick up a changed file, while value calls use the tree as it stands.
 */
#include "platform/registry/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/known_folders.h"
#include "platform/text/utf.h"

namespace platform {

// Holds a path and no pointer into the tree, so a handle survives a reread of the file and even
// the deletion of its key. `dirty` makes RegCloseKey write the store.
struct RegKey {
    bool root = false;
    std::u16string path;  // full path, components joined by '\'
    std::uint32_t access = 0;
    bool dirty = false;
};

namespace {

// The two roots are static and never enter Store::handles, so RegCloseKey refuses them.
RegKey g_localMachine{true, u"HKEY_LOCAL_MACHINE", KEY_ALL_ACCESS, false};
RegKey g_currentUser{true, u"HKEY_CURRENT_USER", KEY_ALL_ACCESS, false};

constexpr char kMagic[8] = {'Z', 'V', 'R', 'E', 'G', 'S', 'T', 'O'};
// Parse refuses any other number and ReadFile then moves the file aside, so changing this sets
// aside the files already written.
constexpr std::uint32_t kFormatVersion = 1;

struct Value {
    std::u16string name;  // as first written
    std::uint32_t type = REG_NONE;
    std::vector<std::uint8_t> data;
};

struct Key {
    std::u16string path;
    std::map<std::u16string, Value> values;  // by folded name
};

using Tree = std::map<std::u16string, Key>;  // by folded path

// One change made by this process, replayed on the file's latest content
// when the store is written.
struct Change {
    enum Kind { CreateKey, SetValue, DeleteValue, DeleteKey } kind;
    std::u16string path;
    Value value;
};

// Works unit by unit and keeps the length, so offsets found in a folded path also fit the path as
// spelled; RegEnumKeyW relies on this.
std::u16string Fold(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded) c = WideToLower(c);
    return folded;
}

// Joins and tidies a key path: empty components and stray separators go.
std::u16string JoinPath(std::u16string_view base, std::u16string_view sub) {
    std::u16string out(base);
    std::size_t i = 0;
    // Only `sub` is tidied: base "A" with sub "\B\\C\" gives "A\B\C", and an empty sub gives the
    // base unchanged.
    while (i <= sub.size()) {
        std::size_t j = sub.find(u'\\', i);
        if (j == std::u16string_view::npos) j = sub.size();
        if (j > i) {
            if (!out.empty()) out += u'\\';
            out.append(sub.substr(i, j - i));
        }
        i = j + 1;
    }
    return out;
}

// Runs on the tree in memory and again on the file's latest content, which another process may
// have altered. So no case may assume that the key is there: setting a value makes a missing key,
// and deleting something missing does nothing.
void ApplyChange(Tree& tree, const Change& change) {
    const std::u16string folded = Fold(change.path);
    switch (change.kind) {
    case Change::CreateKey: {
        // Parents exist implicitly with their children.
        Key& key = tree[folded];
        if (key.path.empty()) key.path = change.path;
        break;
    }
    case Change::SetValue: {
        Key& key = tree[folded];
        if (key.path.empty()) key.path = change.path;
        // Replaces type, data and the spelling of the name together.
        key.values[Fold(change.value.name)] = change.value;
        break;
    }
    case Change::DeleteValue: {
        auto it = tree.find(folded);
        if (it != tree.end()) it->second.values.erase(Fold(change.value.name));
        break;
    }
    case Change::DeleteKey: {
        // The closing separator keeps siblings out: deleting "a\b" takes "a\b\c" but leaves
        // "a\bc".
        const std::u16string prefix = folded + u'\\';
        // Looks at the whole tree because a key and its subkeys need not be neighbours: "a\b!"
        // sorts between "a\b" and "a\b\c".
        for (auto it = tree.begin(); it != tree.end();) {
            if (it->first == folded || it->first.compare(0, prefix.size(), prefix) == 0)
                it = tree.erase(it);
            else
                ++it;
        }
        break;
    }
    }
}

// ---- size accounting -------------------------------------------------------
// Growth past the size limit is refused where values are set, so the store never
// writes a file its own reader would set aside as damaged.

constexpr std::uint64_t kEmptyFileSize = sizeof kMagic + 4 + 4 + 4 + 4;

// This and the sizes below must match what Serialize writes. The name "Run" takes 4 + 3 = 7 bytes,
// and with 4 bytes of data its value record takes 7 + 8 + 4 = 19.
std::uint64_t TextSize(const std::u16string& text) {
    return 4 + Utf16ToUtf8(text).size();
}
std::uint64_t KeyRecordSize(const std::u16string& path) {  // without its values
    return TextSize(path) + 4;
}
std::uint64_t ValueRecordSize(const Value& value) {
    return TextSize(value.name) + 8 + value.data.size();
}

std::uint64_t KeySize(const Key& key) {
    std::uint64_t size = KeyRecordSize(key.path);
    for (const auto& [name, value] : key.values) size += ValueRecordSize(value);
    return size;
}

std::uint64_t FileSizeOf(const Tree& tree) {
    std::uint64_t size = kEmptyFileSize;
    for (const auto& [folded, key] : tree) size += KeySize(key);
    return size;
}

// Bytes that the records a change touches take in the file.
std::uint64_t Footprint(const Tree& tree, const Change& change) {
    // Must find the same records as ApplyChange does, or the running size in Store drifts away
    // from the real one.
    const std::u16string folded = Fold(change.path);
    if (change.kind == Change::DeleteKey) {
        const std::u16string prefix = folded + u'\\';
        std::uint64_t size = 0;
        for (const auto& [path, key] : tree) {
            if (path == folded || path.compare(0, prefix.size(), prefix) == 0) size += KeySize(key);
        }
        return size;
    }
    // The key's other values are left out, as they weigh the same before and after the change.
    auto it = tree.find(folded);
    if (it == tree.end()) return 0;
    std::uint64_t size = KeyRecordSize(it->second.path);
    if (change.kind != Change::CreateKey) {
        auto value = it->second.values.find(Fold(change.value.name));
        if (value != it->second.values.end()) size += ValueRecordSize(value->second);
    }
    return size;
}

// The footprint a change will have once applied (deletions only shrink).
std::uint64_t FootprintAfter(const Tree& tree, const Change& change) {
    // Removing a value really leaves the key record behind, but 0 is enough for the limit check;
    // Record measures again afterwards.
    if (change.kind == Change::DeleteKey || change.kind == Change::DeleteValue) return 0;
    auto it = tree.find(Fold(change.path));
    // An existing key keeps its stored spelling, so that is the one to measure.
    std::uint64_t size = KeyRecordSize(it != tree.end() ? it->second.path : change.path);
    if (change.kind == Change::SetValue) size += ValueRecordSize(change.value);
    return size;
}

// ---- file format ----------------------------------------------------------
// magic "ZVREGSTO", u32 version, u32 payload length, payload, u32 CRC-32 of the
// payload. Payload: u32 key count; per key: text path, u32 value count; per
// value: text name, u32 type, u32 data length, data. Texts are u32 byte
// length + UTF-8. All numbers little-endian.

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    static std::uint32_t table[256];
    static std::once_flag once;
    std::call_once(once, [] {
        // Entry n is the effect of byte n after eight single-bit steps, which lets the loop below
        // take a whole byte at a time.
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    });
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Shifts make the byte order independent of the machine: 0x01020304 is written as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutText(std::string& out, const std::u16string& text) {
    const std::string utf8 = Utf16ToUtf8(text);
    PutU32(out, static_cast<std::uint32_t>(utf8.size()));
    out += utf8;
}

// Overwrites four bytes that must already be in `out`.
void PutU32At(std::string& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Serialize(const Tree& tree) {
    std::string out(kMagic, sizeof kMagic);
    out.reserve(FileSizeOf(tree));  // large stores are copied once, not at every growth
    PutU32(out, kFormatVersion);
    PutU32(out, 0);  // the payload's length, once known
    const std::size_t payloadStart = out.size();
    PutU32(out, static_cast<std::uint32_t>(tree.size()));
    // The map's order makes equal trees give equal bytes. Parents that exist only through their
    // children get no record.
    for (const auto& [folded, key] : tree) {
        PutText(out, key.path);
        PutU32(out, static_cast<std::uint32_t>(key.values.size()));
        for (const auto& [name, value] : key.values) {
            PutText(out, value.name);
            PutU32(out, value.type);
            PutU32(out, static_cast<std::uint32_t>(value.data.size()));
            out.append(reinterpret_cast<const char*>(value.data.data()), value.data.size());
        }
    }
    // The length and the check sum both start at the key count. The length itself sits at offset
    // 12, after 8 bytes of magic and 4 of version, and the payload at 16.
    const std::size_t payloadSize = out.size() - payloadStart;
    PutU32At(out, payloadStart - 4, static_cast<std::uint32_t>(payloadSize));
    PutU32(out,
           Crc32(reinterpret_cast<const std::uint8_t*>(out.data()) + payloadStart, payloadSize));
    return out;
}

// A bounds-checked cursor over bytes it does not own, so the buffer must outlive it and any
// pointer that Bytes hands out.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : p_(data), left_(size) {}
    bool U32(std::uint32_t& v) {
        if (left_ < 4) return false;
        // The casts keep the shift by 24 unsigned; a plain byte would be promoted to a signed int.
        v = std::uint32_t(p_[0]) | std::uint32_t(p_[1]) << 8 | std::uint32_t(p_[2]) << 16 |
            std::uint32_t(p_[3]) << 24;
        p_ += 4;
        left_ -= 4;
        return true;
    }
    bool Bytes(std::size_t n, const std::uint8_t*& out) {
        // Compares with what is left instead of moving the pointer first, so a huge length from
        // the file cannot overflow.
        if (n > left_) return false;
        out = p_;
        p_ += n;
        left_ -= n;
        return true;
    }
    bool Text(std::u16string& text) {
        std::uint32_t n;
        const std::uint8_t* bytes;
        if (!U32(n) || !Bytes(n, bytes)) return false;
        text = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes), n));
        return true;
    }
    std::size_t left() const { return left_; }

private:
    const std::uint8_t* p_;
    std::size_t left_;
};

// Parses a whole store file; the reason of a failure goes to `why`.
bool Parse(const std::vector<std::uint8_t>& file, Tree& tree, std::string& why) {
    // Magic, version, length and check sum are all verified before a record is read. `tree` is
    // assigned only at the end, so a failure leaves it as it was.
    Reader header(file.data(), file.size());
    const std::uint8_t* magic;
    std::uint32_t version, length, crc;
    if (!header.Bytes(sizeof kMagic, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
        why = "it is not a settings file";
        return false;
    }
    if (!header.U32(version) || !header.U32(length)) {
        why = "it is truncated";
        return false;
    }
    // Checked before anything after it, since another version may lay out the rest differently.
    if (version != kFormatVersion) {
        why = "it was written in an unknown format version " + std::to_string(version);
        return false;
    }
    const std::uint8_t* payload;
    if (!header.Bytes(length, payload) || !header.U32(crc)) {
        why = "it is truncated";
        return false;
    }
    if (header.left() != 0 || Crc32(payload, length) != crc) {
        why = "its check sum does not match";
        return false;
    }
    Reader in(payload, length);
    std::uint32_t keyCount;
    if (!in.U32(keyCount)) {
        why = "it is truncated";
        return false;
    }
    Tree parsed;
    // The count is not used to reserve memory: one that is too large just runs into a missing
    // record.
    for (std::uint32_t k = 0; k < keyCount; ++k) {
        Key key;
        std::uint32_t valueCount;
        if (!in.Text(key.path) || !in.U32(valueCount)) {
            why = "a key record is cut short";
            return false;
        }
        // Paths from the file are tidied as in OpenCommon, or a stray separator would make a key
        // that no call could find.
        key.path = JoinPath(u"", key.path);
        // Records whose paths differ only in case merge into one key; the first spelling stays,
        // and the later of two equal value names wins.
        Key& target = parsed[Fold(key.path)];
        if (target.path.empty()) target.path = key.path;
        for (std::uint32_t v = 0; v < valueCount; ++v) {
            Value value;
            std::uint32_t size;
            const std::uint8_t* data;
            if (!in.Text(value.name) || !in.U32(value.type) || !in.U32(size) ||
                !in.Bytes(size, data)) {
                why = "a value record is cut short";
                return false;
            }
            value.data.assign(data, data + size);
            target.values[Fold(value.name)] = std::move(value);
        }
    }
    if (in.left() != 0) {
        why = "it holds bytes after its last record";
        return false;
    }
    tree = std::move(parsed);
    return true;
}

// Tells cheaply whether the file changed. Device and inode help to notice a replaced file whose
// size and time are the same, and two missing files compare equal.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

FileStamp StampOf(const std::filesystem::path& file) {
    FileStamp stamp;
    struct stat st;
    if (::stat(file.c_str(), &st) == 0) {
        stamp.exists = true;
        stamp.dev = st.st_dev;
        stamp.ino = st.st_ino;
        stamp.size = st.st_size;
        stamp.mtime = st.st_mtim;
    }
    return stamp;
}

// The methods do not lock; callers hold `mutex` throughout.
class Store {
public:
    std::mutex mutex;
    std::filesystem::path file;
    // The file's content as last read, with the pending changes already applied.
    Tree tree;
    bool loaded = false;
    FileStamp stamp;
    // Kept in the order made, because replaying a key's deletion and its new creation the other
    // way round would lose the key.
    std::vector<Change> pending;
    // Owns the open handles, which RegCloseKey and RegistrySetStoreFile free.
    std::set<RegKey*> handles;
    std::string problem;
    std::uint64_t size = kEmptyFileSize;  // of `tree` once written
    std::uint64_t maxFileSize = kRegistryMaxFileSize;

    // Brings the in-memory tree up to date with the file, unless this process
    // holds changes not yet written (they would be lost).
    void Refresh() {
        // While changes are pending, other processes' changes come in with the next successful
        // Write instead.
        if (loaded && (!pending.empty() || StampOf(file) == stamp)) return;
        Tree fresh;
        // The result can be ignored here: an unreadable file gives an empty tree, and Write checks
        // again before it replaces anything.
        ReadFile(fresh);
        tree = std::move(fresh);
        size = FileSizeOf(tree);
        loaded = true;
    }

    // Reads the file into `out`. A missing file is an empty store; a damaged
    // one is renamed aside and reported. False only when the file exists but
    // cannot be read at all (it must then not be overwritten).
    bool ReadFile(Tree& out) {
        out.clear();
        // Taken before the read, so a file replaced in between no longer matches and the next
        // Refresh reads it again. Taken afterwards, the stamp would hide that change.
        stamp = StampOf(file);
        if (!stamp.exists) return true;
        std::vector<std::uint8_t> bytes;
        const int err = ReadWholeFile(file.string(), bytes, maxFileSize);
        if (err == ENOENT) return true;  // gone since the stamp was taken
        if (err != 0 && err != EFBIG) {
            Report("The settings file " + file.string() + " cannot be read (" + std::strerror(err) +
                   "); the default settings are used.");
            return false;
        }
        // This reason stands for EFBIG, which skips Parse; Parse puts its own in place when it
        // fails.
        std::string why = "it is too large";
        if (err == 0 && Parse(bytes, out, why)) return true;
        out.clear();
        SetAside(why);
        // After a rename this is the stamp of a missing file. If the rename failed, it is that of
        // the damaged one, which Refresh then leaves alone until it changes.
        stamp = StampOf(file);
        return true;
    }

    void SetAside(const std::string& why) {
        char suffix[64];
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        std::strftime(suffix, sizeof suffix, ".damaged-%Y%m%d-%H%M%S", &tm);
        std::filesystem::path aside = file;
        aside += suffix;
        // rename silently replaces an existing file, so a second damaged file within the same
        // second gets "-1", the next "-2" and so on.
        for (int i = 1; std::filesystem::exists(aside) && i < 1000; ++i) {
            aside = file;
            aside += std::string(suffix) + "-" + std::to_string(i);
        }
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        if (ec)
            Report("The settings file " + file.string() + " is damaged (" + why +
                   ") and could not be set aside; the default settings are used.");
        else
            Report("The settings file " + file.string() + " is damaged (" + why +
                   "); it was kept as " + aside.string() + " and the default settings are used.");
    }

    // Compares with the last text only, so two alternating problems are printed each time.
    void Report(const std::string& text) {
        if (text == problem) return;  // once, not for every refused change
        problem = text;
        std::fprintf(stderr, "%s\n", text.c_str());
    }

    // Replays this process's changes on the file's latest content and
    // replaces the file. The changes stay pending when anything fails.
    bool Write() {
        if (pending.empty()) return true;
        if (!PrepareFolder()) return false;
        // The lock is on a file of its own because the settings file is replaced by each write: a
        // lock on that would stay with the old file while others locked the new one.
        std::filesystem::path lockPath = file;
        lockPath += ".lock";
        const int lockFd =
            ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lockFd < 0) return Failed("its lock file cannot be made");
        while (::flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {
        }
        std::string why = "it cannot be written";
        bool ok = false;
        // Built apart from `tree`, so a failure leaves both the tree and the queue as they were
        // for another try.
        Tree latest;
        if (ReadFile(latest)) {
            // Only this process's own changes are replayed. When one process sets X and another
            // sets Y, both survive; when both set X, the later writer wins.
            for (const Change& change : pending) ApplyChange(latest, change);
            // Another instance may have grown the file since our changes were made.
            const std::uint64_t latestSize = FileSizeOf(latest);
            if (latestSize > maxFileSize)
                why = "it would grow past its size limit of " + SizeLimitText();
            else
                ok = ReplaceFile(Serialize(latest));
            if (ok) {
                tree = std::move(latest);
                size = latestSize;
                pending.clear();
                // Taken while the lock is still held, so a write by another process right after
                // the unlock is seen as a change.
                stamp = StampOf(file);
            }
        }
        ::flock(lockFd, LOCK_UN);
        ::close(lockFd);
        return ok || Failed(why);
    }

    // Returns false so that callers can report and fail in one statement.
    bool Failed(const std::string& why) {
        Report("The settings file " + file.string() + " was not saved: " + why + ".");
        return false;
    }

    std::string SizeLimitText() const {
        // 3145728 divides evenly and reads "3 MiB"; 1000000 does not and reads "1000000 bytes".
        if (maxFileSize % (1u << 20) == 0) return std::to_string(maxFileSize >> 20) + " MiB";
        return std::to_string(maxFileSize) + " bytes";
    }

    // The folder must be the user's alone: whoever else can write there could
    // swap files between the store's reading and its replacement.
    bool PrepareFolder() {
        const std::filesystem::path folder =
            file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
        std::error_code ec;
        if (!std::filesystem::exists(folder, ec)) {
            // Only the last folder is then set to 0700; parents made on the way keep the mode that
            // the umask gives them.
            std::filesystem::create_directories(folder, ec);
            ::chmod(folder.c_str(), 0700);
        }
        struct stat st;
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return Failed("its folder cannot be made");
        // A folder of mode 0775 has one of these bits; if it is this user's own and not sticky, it
        // becomes 0755 below.
        constexpr mode_t kOthersWrite = S_IWGRP | S_IWOTH;
        if ((st.st_mode & kOthersWrite) == 0) return true;
        // A shared folder (sticky, as /tmp) or another user's is not ours to change.
        if ((st.st_mode & S_ISVTX) != 0 || st.st_uid != ::geteuid() ||
            ::chmod(folder.c_str(), st.st_mode & 07777 & ~kOthersWrite) != 0) {
            return Failed("its folder " + folder.string() + " can be written by other users");
        }
        Report("The settings folder " + folder.string() +
               " could be written by other users; now only its owner can.");
        return true;
    }

    // The same exclusive, randomly named temporary file as every other
    // atomic write: a link planted at a guessable name cannot redirect it.
    bool ReplaceFile(const std::string& bytes) {
        // Each step runs only if the one before succeeded, so nothing is committed after a failed
        // write.
        AtomicFile out;
        return out.Open(file.string(), true) == 0 && out.Write(bytes.data(), bytes.size()) == 0 &&
               out.Commit() == 0;
    }

    // Checked by address only: a handle of a replaced store is never dereferenced.
    bool Valid(HKEY key) const {
        // Null is neither a root nor in the set, so it is refused as well.
        return key == &g_localMachine || key == &g_currentUser || handles.count(key) != 0;
    }
    Key* Find(const std::u16string& path) {
        // Gives null for a key that exists only as a parent, although Exists is true for it. The
        // pointer lasts only until the tree changes.
        auto it = tree.find(Fold(path));
        return it == tree.end() ? nullptr : &it->second;
    }
    // A key exists when it was made or when a key below it was.
    bool Exists(const std::u16string& path) {
        const std::u16string folded = Fold(path);
        if (tree.count(folded)) return true;
        const std::u16string prefix = folded + u'\\';
        // If there is any subkey, the first path not below the prefix is one, so a single look is
        // enough.
        auto it = tree.lower_bound(prefix);
        return it != tree.end() && it->first.compare(0, prefix.size(), prefix) == 0;
    }
    // False (and nothing changed) when the change would take the file past
    // its size limit.
    bool Record(Change change) {
        // Both footprints are measured before the change is applied, while the old record can
        // still be weighed.
        const std::uint64_t before = Footprint(tree, change);
        const std::uint64_t after = FootprintAfter(tree, change);
        // With a limit of 1000 and a size of 990, a footprint growing from 40 to 45 gives 995 and
        // passes; growing to 60 gives 1010 and is refused. A change that does not grow passes even
        // when the file is already over the limit.
        if (after > before && size - before + after > maxFileSize) {
            Report("A setting was not stored: the settings file " + file.string() +
                   " would grow past its size limit of " + SizeLimitText() + ".");
            return false;
        }
        ApplyChange(tree, change);
        // Measured on the changed tree, since FootprintAfter gives 0 for a deleted value whose key
        // record remains.
        size = size - before + Footprint(tree, change);
        pending.push_back(std::move(change));
        return true;
    }
};

Store& TheStore() {
    // Never deleted, so destructors of static objects can still use the registry while the program
    // exits.
    static Store* store = [] {
        auto* s = new Store;
        s->file = RegistryDefaultStoreFile();
        return s;
    }();
    return *store;
}

std::int32_t OpenCommon(HKEY parent, const char16_t* subKey, std::uint32_t access, HKEY* result,
                        std::uint32_t* disposition, bool create) {
    if (!result) return REG_STATUS_INVALID_PARAMETER;
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Valid(parent)) return REG_STATUS_INVALID_HANDLE;
    // Comes before the look-up, so a key just made by another process is opened and not created
    // again.
    store.Refresh();
    const std::u16string path = JoinPath(parent->path, subKey ? std::u16string_view(subKey) : u"");
    const bool exists = store.Exists(path);
    if (!exists && !create) return REG_STATUS_NOT_FOUND;
    if (!exists && !store.Record(Change{Change::CreateKey, path, {}}))
        return REG_STATUS_QUOTA_LIMIT;
    // A newly made key starts dirty, so closing it saves it even if no value was ever set.
    auto* key = new RegKey{false, path, access, !exists};
    store.handles.insert(key);
    // The numbers the Windows function reports: 1 for a new key, 2 for an existing one.
    if (disposition) *disposition = exists ? 2 : 1;
    *result = key;
    return REG_STATUS_SUCCESS;
}

}  // namespace

const HKEY HKEY_LOCAL_MACHINE = &g_localMachine;
const HKEY HKEY_CURRENT_USER = &g_currentUser;

std::int32_t RegCreateKeyExW(HKEY parent, const char16_t* subKey, std::uint32_t access,
                             HKEY* result, std::uint32_t* disposition) {
    return OpenCommon(parent, subKey, access, result, disposition, true);
}

std::int32_t RegOpenKeyExW(HKEY parent, const char16_t* subKey, std::uint32_t access,
                           HKEY* result) {
    return OpenCommon(parent, subKey, access, result, nullptr, false);
}

// Writes the pending changes of all handles, not just this one. The others stay dirty, but closing
// them then finds an empty queue and writes nothing.
std::int32_t RegFlushKey(HKEY key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Valid(key)) return REG_STATUS_INVALID_HANDLE;
    if (!store.Write()) return REG_STATUS_WRITE_FAULT;
    key->dirty = false;
    return REG_STATUS_SUCCESS;
}

std::int32_t RegCloseKey(HKEY key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Erasing by address comes first, so a root, or a handle already closed and no longer in the
    // set, is refused without being dereferenced.
    if (!key || store.handles.erase(key) == 0) return REG_STATUS_INVALID_HANDLE;
    // Copied out because the handle is freed before the write. It is gone even when the write
    // fails; the changes then wait in the queue for the next write.
    const bool dirty = key->dirty;
    delete key;
    if (dirty && !store.Write()) return REG_STATUS_WRITE_FAULT;
    return REG_STATUS_SUCCESS;
}

std::int32_t RegQueryValueExW(HKEY key, const char16_t* name, std::uint32_t* type,
                              std::uint8_t* data, std::uint32_t* size) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Valid(key)) return REG_STATUS_INVALID_HANDLE;
    if (!(key->access & KEY_QUERY_VALUE)) return REG_STATUS_ACCESS_DENIED;
    if (data && !size) return REG_STATUS_INVALID_PARAMETER;
    // There is no Refresh here: another process's change shows only after a call that rereads the
    // file.
    const Key* node = store.Find(key->path);
    if (!node) return REG_STATUS_NOT_FOUND;
    // A null name means the key's unnamed value, stored under the empty name.
    auto it = node->values.find(Fold(name ? name : u""));
    if (it == node->values.end()) return REG_STATUS_NOT_FOUND;
    const Value& value = it->second;
    const auto needed = static_cast<std::uint32_t>(value.data.size());
    if (type) *type = value.type;
    if (data) {
        // Nothing is copied into a buffer that is too small: for 10 bytes of data and a buffer of
        // 4, the caller gets *size = 10 and can ask again. The type is already filled in by then.
        if (*size < needed) {
            *size = needed;
            return REG_STATUS_MORE_DATA;
        }
        // Empty data may have a null pointer, which memcpy must not be given.
        if (needed) std::memcpy(data, value.data.data(), needed);
    }
    if (size) *size = needed;
    return REG_STATUS_SUCCESS;
}

// Copies the data and changes only memory; the file follows when the handle is flushed or closed.
// If the key was deleted in the meantime, this makes it again.
std::int32_t RegSetValueExW(HKEY key, const char16_t* name, std::uint32_t type,
                            const std::uint8_t* data, std::uint32_t size) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Valid(key)) return REG_STATUS_INVALID_HANDLE;
    if (!(key->access & KEY_SET_VALUE)) return REG_STATUS_ACCESS_DENIED;
    if (size && !data) return REG_STATUS_INVALID_PARAMETER;
    Change change{Change::SetValue, key->path, {}};
    change.value.name = name ? name : u"";
    change.value.type = type;
    if (size) change.value.data.assign(data, data + size);
    // A refused value leaves `dirty` alone, as there is nothing new to save.
    if (!store.Record(std::move(change))) return REG_STATUS_QUOTA_LIMIT;
    key->dirty = true;
    return REG_STATUS_SUCCESS;
}

std::int32_t RegDeleteValueW(HKEY key, const char16_t* name) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Valid(key)) return REG_STATUS_INVALID_HANDLE;
    if (!(key->access & KEY_SET_VALUE)) return REG_STATUS_ACCESS_DENIED;
    const Key* node = store.Find(key->path);
    Change change{Change::DeleteValue, key->path, {}};
    change.value.name = name ? name : u"";
    if (!node || node->values.count(Fold(change.value.name)) == 0) return REG_STATUS_NOT_FOUND;
    // The result needs no check: a deletion counts as 0 afterwards, so it can never be refused for
    // size.
    store.Record(std::move(change));
    key->dirty = true;
    return REG_STATUS_SUCCESS;
}

std::int32_t RegDeleteKeyW(HKEY parent, const char16_t* subKey) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Valid(parent)) return REG_STATUS_INVALID_HANDLE;
    store.Refresh();
    const std::u16string path = JoinPath(parent->path, subKey ? std::u16string_view(subKey) : u"");
    // An empty or null subkey leads back to the parent itself and is refused, which also keeps the
    // roots from being deleted.
    if (path == parent->path || !store.Exists(path)) return REG_STATUS_NOT_FOUND;
    store.Record(Change{Change::DeleteKey, path, {}});
    // Written at once, since no handle is marked dirty here whose closing would do it later. Other
    // pending changes go out with it.
    return store.Write() ? REG_STATUS_SUCCESS : REG_STATUS_WRITE_FAULT;
}

std::int32_t RegEnumValueW(HKEY key, std::uint32_t index, std::u16string* name) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Valid(key)) return REG_STATUS_INVALID_HANDLE;
    const Key* node = store.Find(key->path);
    if (!node || index >= node->values.size()) return REG_STATUS_NO_MORE_ITEMS;
    // The index follows the folded names and not the order of setting, so adding or deleting a
    // value between calls can shift the ones after it.
    auto it = node->values.begin();
    std::advance(it, index);
    if (name) *name = it->second.name;
    return REG_STATUS_SUCCESS;
}

std::int32_t RegEnumKeyW(HKEY key, std::uint32_t index, std::u16string* name) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!store.Valid(key)) return REG_STATUS_INVALID_HANDLE;
    store.Refresh();
    // Direct children, including those that exist only as parents of deeper keys.
    const std::u16string prefix = Fold(key->path) + u'\\';
    // Keyed by folded name, so "a\b" and "a\b\c" give the single child "b" of "a".
    std::map<std::u16string, std::u16string> children;
    for (const auto& [folded, node] : store.tree) {
        if (folded.compare(0, prefix.size(), prefix) != 0) continue;
        // Under HKEY_CURRENT_USER the prefix has 18 units; for "HKEY_CURRENT_USER\Software\App"
        // the next separator is at 26, which leaves the 8 units of "Software".
        const std::size_t end = folded.find(u'\\', prefix.size());
        const std::size_t length =
            (end == std::u16string::npos ? folded.size() : end) - prefix.size();
        children.emplace(folded.substr(prefix.size(), length),
                         node.path.substr(prefix.size(), length));
    }
    if (index >= children.size()) return REG_STATUS_NO_MORE_ITEMS;
    auto it = children.begin();
    std::advance(it, index);
    if (name) *name = it->second;
    return REG_STATUS_SUCCESS;
}

std::filesystem::path RegistryDefaultStoreFile() {
    return std::filesystem::path(ConfigHomeFolder()) / "zevadezode" / "registry.dat";
}

std::filesystem::path RegistryStoreFile() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.file;
}

// Unwritten changes are discarded and earlier handles become invalid, so close or flush them first
// if their changes matter.
void RegistrySetStoreFile(const std::filesystem::path& file, std::uint64_t maxFileSize) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    for (RegKey* key : store.handles) delete key;
    store.handles.clear();
    store.file = file;
    store.maxFileSize = maxFileSize;
    store.tree.clear();
    store.pending.clear();
    store.size = kEmptyFileSize;
    // Makes the next Refresh read the new file whatever its stamp.
    store.loaded = false;
    store.problem.clear();
}

// The text stays after a later write succeeds; only choosing a store file clears it.
std::string RegistryLastProblem() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.problem;
}

}  // namespace platform
