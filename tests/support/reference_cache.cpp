/*
 * Produces reference files by running outside programs, and keeps the results in a folder under
 * names hashed from all that is taken to shape them. MakeReference leads: it finds the folder, the
 * program's version and the key, then either copies a verified entry to the target or runs the
 * command and stores what it wrote. An empty string or path at any of these stages means "do
 * without the cache", so cache trouble there leads to a fresh run. Files are written under a
 * partial name and renamed, which lets several threads and processes share the folder.
 */
#include "support/reference_cache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "foundation/codecs/crypto.h"
#include "support/run_command.h"

namespace testing_support {

namespace fs = std::filesystem;

const char* const kRsvgConvertVersion = "rsvg-convert --version";
const char* const kPdftocairoVersion = "pdftocairo -v";
const char* const kGhostscriptVersion = "gs --version";
const char* const kInstalledPackagesVersion =
    "dpkg-query -W -f '${Package} ${Version}\\n' | LC_ALL=C sort";

namespace {

// Part of both the key text and each entry's header, so changing it leaves old entries unfound. It
// must stay two words separated by one space, since ReadEntry reads it back as two.
constexpr const char* kEntryMark = "zv-reference 1";
constexpr auto kUnusedFor = std::chrono::hours(24 * 30);
constexpr auto kLeftoverAge = std::chrono::hours(24);
// Widened before the shift, because 4 << 30 does not fit a 32-bit int.
constexpr std::uintmax_t kMostBytes = std::uintmax_t(4) << 30;

std::string HexSha256(const std::string& bytes) {
    const CQZ_Bytes digest =
        ComputeSha256(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (int i = 0; i < 32; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 15];
    }
    return hex;
}

// An empty file gives an empty string, and only an unreadable one gives nullopt; callers rely on
// that difference.
std::optional<std::string> ReadBytes(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {  // a read error
        return std::nullopt;
    }
}

bool WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then, on a full disk for example,
    // still shows in good().
    out.close();
    return out.good();
}

// A name of its own beside `file` for each writer, threads of one process
// included.
fs::path PartialOf(const fs::path& file) {
    // The process id separates processes and the counter separates threads. Staying beside `file`
    // keeps the later rename within one folder. BoundReferenceCache recognises leftovers by the
    // ".part" in this name.
    static std::atomic<unsigned> counter{0};
    return file.string() + ".part" + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

// `bytes` written under a name of its own, then moved into place whole: a
// reader beside never sees half a file.
bool WriteWhole(const fs::path& file, const std::string& bytes) {
    const fs::path partial = PartialOf(file);
    std::error_code error;
    // The rename is tried only after a complete write; the comma then makes its error code the
    // condition.
    if (!WriteBytes(partial, bytes) || (fs::rename(partial, file, error), error)) {
        fs::remove(partial, error);
        return false;
    }
    return true;
}

// What the version command prints (and the installed fonts, which every
// drawing program draws text with), read once per process; empty when the
// program cannot tell, which keeps nothing.
std::string VersionOf(const std::string& command) {
    static std::mutex mutex;
    static std::map<std::string, std::string> versions;
    // Held while the commands run, so a second thread waits for the answer and does not start them
    // again. A failure is remembered as an empty version too.
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = versions.find(command);
    if (found != versions.end()) return found->second;
    std::string version;
    // The parentheses put the redirection on the whole command, pipelines included, so a version
    // printed on stderr is caught as well.
    const CommandResult result = runCommand("(" + command + ") 2>&1");
    const CommandResult fonts = runCommand("fc-list : file style 2>/dev/null | LC_ALL=C sort");
    if (result.exitCode == 0 && !result.output.empty())
        version = result.output + "\nfonts\n" + fonts.output;
    versions.emplace(command, version);
    return version;
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The entry's name: of the command as written (placeholders, not paths),
// the version, the language the programs run in (a drawing picks the texts
// of its language) and every input's bytes. Empty when an input is
// unreadable.
std::string KeyOf(const REFERENCE_JOB& job, const std::string& version) {
    std::string text = std::string(kEntryMark) + "\ncommand\n" + job.command + "\nversion\n" +
                       version + "\nlanguage\n";
    // An unset variable and an empty one give the same line, and so the same key.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(name);
        text += std::string(name) + "=" + (value != nullptr ? value : "") + "\n";
    }
    text += "inputs " + std::to_string(job.inputs.size()) + "\n";
    // Only the contents count, in the order given: a moved or renamed input keeps its key, while
    // swapping two different inputs changes it.
    for (const fs::path& input : job.inputs) {
        const std::optional<std::string> bytes = ReadBytes(input);
        if (!bytes) return {};
        text += HexSha256(*bytes) + "\n";
    }
    return HexSha256(text);
}

// An entry is its mark, the payload's SHA-256 and size on one line, then the
// payload; anything else is damaged.
std::optional<std::string> ReadEntry(const fs::path& entry) {
    const std::optional<std::string> bytes = ReadBytes(entry);
    if (!bytes) return std::nullopt;
    const std::size_t end = bytes->find('\n');
    if (end == std::string::npos) return std::nullopt;
    std::istringstream header(bytes->substr(0, end));
    std::string mark, number, hash, size;
    header >> mark >> number >> hash >> size;
    if (mark + " " + number != kEntryMark) return std::nullopt;
    std::string payload = bytes->substr(end + 1);
    // A payload cut short or altered fails here and is treated as no entry. For a five-byte
    // payload the header must end in exactly "5", as the sizes are compared as text.
    if (size != std::to_string(payload.size()) || hash != HexSha256(payload))
        return std::nullopt;
    return payload;
}

bool KeepEntry(const fs::path& entry, const std::string& payload) {
    return WriteWhole(entry, std::string(kEntryMark) + " " + HexSha256(payload) + " " +
                                 std::to_string(payload.size()) + "\n" + payload);
}

void BoundOnce(const fs::path& folder) {
    static std::mutex mutex;
    static std::set<std::string> bounded;
    std::lock_guard<std::mutex> lock(mutex);
    // insert reports true only for a folder not seen before. The lock is held during the clean-up,
    // so other threads wait until it is done.
    if (bounded.insert(folder.string()).second) BoundReferenceCache(folder);
}

bool Run(const REFERENCE_JOB& job, const fs::path& partial, std::string* output) {
    std::string line = Replaced(job.command, "@OUT@", shellQuote(partial.string()));
    // Counts down to 0 without the unsigned index wrapping: three inputs fill @IN2@, @IN1@, then
    // @IN@.
    for (std::size_t i = job.inputs.size(); i-- > 0;)
        line = Replaced(line, i == 0 ? "@IN@" : "@IN" + std::to_string(i) + "@",
                        shellQuote(job.inputs[i].string()));
    // After the cd the shell resolves relative paths from this folder, while the checks here use
    // the process's own, so inputs and target should be absolute when a folder is given.
    if (!job.folder.empty()) line = "cd " + shellQuote(job.folder.string()) + " && " + line;
    const CommandResult result = runCommand(line);
    if (output != nullptr) *output = result.output;
    std::error_code error;
    return result.exitCode == 0 && fs::is_regular_file(partial, error);
}

}  // namespace

fs::path ReferenceCacheFolder() {
    fs::path folder;
    const char* chosen = std::getenv("ZV_REFERENCE_CACHE");
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // A variable set to nothing counts as unset. The two fallbacks must be absolute paths; the
    // chosen folder may be relative.
    if (chosen != nullptr && *chosen != '\0')
        folder = chosen;
    else if (xdg != nullptr && *xdg == '/')
        folder = fs::path(xdg) / "zevadezode-test-references";
    else if (home != nullptr && *home == '/')
        folder = fs::path(home) / ".cache" / "zevadezode-test-references";
    if (folder.empty()) return {};
    std::error_code error;
    fs::create_directories(folder, error);
    // The outcome of the creation is judged here: a folder that already exists is fine, and one
    // that cannot be made turns the cache off.
    return fs::is_directory(folder, error) ? folder : fs::path();
}

void BoundReferenceCache(const fs::path& folder) {
    struct ENTRY {
        fs::file_time_type used;
        std::uintmax_t size;
        fs::path path;
    };
    std::vector<ENTRY> entries;
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    // With the error code a folder that cannot be opened gives an empty loop, not an exception.
    for (const fs::directory_entry& file : fs::directory_iterator(folder, error)) {
        std::error_code fault;
        if (!file.is_regular_file(fault)) continue;
        const fs::file_time_type used = file.last_write_time(fault);
        if (fault) continue;
        const bool leftover = file.path().filename().string().find(".part") != std::string::npos;
        if (now - used > (leftover ? kLeftoverAge : kUnusedFor)) {
            fs::remove(file.path(), fault);
            continue;
        }
        if (!leftover) entries.push_back({used, file.file_size(fault), file.path()});
    }
    std::uintmax_t total = 0;
    for (const ENTRY& entry : entries) total += entry.size;
    std::sort(entries.begin(), entries.end(),
              [](const ENTRY& a, const ENTRY& b) { return a.used < b.used; });
    // Oldest first, until the total fits: of three 2 GiB entries one is removed, as the remaining
    // 4 GiB is not over the limit.
    for (const ENTRY& entry : entries) {
        if (total <= kMostBytes) break;
        fs::remove(entry.path, error);
        total -= entry.size;
    }
}

bool MakeReference(const REFERENCE_JOB& job, const fs::path& target, std::string* output) {
    // Each of these four values is empty when the one before it is, so `entry` alone tells below
    // whether the cache is in use.
    const fs::path folder = job.versionCommand.empty() ? fs::path() : ReferenceCacheFolder();
    const std::string version = folder.empty() ? std::string() : VersionOf(job.versionCommand);
    const std::string key = version.empty() ? std::string() : KeyOf(job, version);
    const fs::path entry = key.empty() ? fs::path() : folder / (key + ".ref");
    std::error_code error;
    if (!entry.empty()) {
        BoundOnce(folder);
        if (const std::optional<std::string> payload = ReadEntry(entry)) {
            // Used now: the folder's bound drops what went unused longest.
            fs::last_write_time(entry, fs::file_time_type::clock::now(), error);
            // No command ran, so there is no printed text to hand back.
            if (output != nullptr) output->clear();
            return WriteWhole(target, *payload);
        }
    }
    const fs::path partial = PartialOf(target);
    if (!Run(job, partial, output)) {
        fs::remove(partial, error);
        return false;
    }
    // Stored before the rename below, while the output is still under its partial name.
    if (!entry.empty()) {
        // A damaged entry is replaced; a failure to keep one only costs time.
        if (const std::optional<std::string> payload = ReadBytes(partial))
            KeepEntry(entry, *payload);
    }
    fs::rename(partial, target, error);
    if (error) fs::remove(partial, error);
    return fs::is_regular_file(target, error);
}

}  // namespace testing_support
