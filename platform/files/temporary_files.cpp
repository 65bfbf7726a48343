#include "platform/files/temporary_files.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "platform/files/file_system.h"

namespace platform {

namespace {

constexpr std::size_t kRandomLength = 8;
constexpr std::time_t kOwnedGraceSeconds = 10 * 60;
constexpr std::time_t kUnownedGraceSeconds = 24 * 60 * 60;

// A file name cut to leave room for the prefix and suffix within NAME_MAX.
std::string ShortName(const std::string& name) {
    return name.size() > 200 ? name.substr(0, 200) : name;
}

std::string Stem(const std::string& targetName) {
    return "." + ShortName(targetName) + ".";
}

std::string RandomPart() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (std::size_t i = 0; i < kRandomLength; ++i) s += kChars[engine() % (sizeof(kChars) - 1)];
    return s;
}

bool IsRandomPart(const std::string& text) {
    if (text.size() != kRandomLength) return false;
    for (const char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Digits only, at most 19 of them (fits 64 bits signed).
bool ParseNumber(const std::string& text, std::uint64_t& value) {
    if (text.empty() || text.size() > 19) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

struct TEMP_NAME {
    bool owned = false;
    std::int64_t pid = 0;
    std::uint64_t startTime = 0;
};

// The part of a name after the stem: "<pid>-<start>-<random>.tmp" or
// "<random>.tmp". False for anything else.
bool ParseRest(const std::string& rest, TEMP_NAME& name) {
    static const std::string kTail = ".tmp";
    if (rest.size() <= kTail.size() ||
        rest.compare(rest.size() - kTail.size(), kTail.size(), kTail) != 0)
        return false;
    const std::string body = rest.substr(0, rest.size() - kTail.size());
    if (IsRandomPart(body)) {
        name.owned = false;
        return true;
    }
    const std::size_t first = body.find('-');
    const std::size_t second = first == std::string::npos ? first : body.find('-', first + 1);
    if (second == std::string::npos) return false;
    std::uint64_t pid = 0;
    if (!ParseNumber(body.substr(0, first), pid) || pid == 0 || pid > INT32_MAX) return false;
    if (!ParseNumber(body.substr(first + 1, second - first - 1), name.startTime)) return false;
    if (!IsRandomPart(body.substr(second + 1))) return false;
    name.owned = true;
    name.pid = static_cast<std::int64_t>(pid);
    return true;
}

std::uint64_t OwnStartTime() {
    static const std::uint64_t start = [] {
        std::uint64_t value = 0;
        return ProcessStartTime(static_cast<std::int64_t>(::getpid()), value) ? value : 0;
    }();
    return start;
}

// True while the process that wrote the file may still be writing it. A
// process that cannot be looked at counts as alive.
bool OwnerAlive(const TEMP_NAME& name) {
    std::uint64_t start = 0;
    if (ProcessStartTime(name.pid, start)) {
        // The same id with another start time is another process.
        return name.startTime == 0 || start == name.startTime;
    }
    std::uint64_t own = 0;
    if (ProcessStartTime(static_cast<std::int64_t>(::getpid()), own)) {
        return false;  // /proc answers, and has no such process
    }
    return ::kill(static_cast<pid_t>(name.pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TemporaryNameFor(const std::string& targetName, std::int64_t pid,
                             std::uint64_t startTime, const std::string& random) {
    return Stem(targetName) + std::to_string(pid) + "-" + std::to_string(startTime) + "-" + random +
           ".tmp";
}

std::string NewTemporaryPathFor(const std::string& target) {
    return JoinPath(ParentFolder(target),
                    TemporaryNameFor(LastComponent(target), static_cast<std::int64_t>(::getpid()),
                                     OwnStartTime(), RandomPart()));
}

bool ProcessStartTime(std::int64_t pid, std::uint64_t& startTime) {
    if (pid <= 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!stat || !std::getline(stat, line)) return false;
    // The command name in parentheses may hold blanks and parentheses: the
    // fields are counted after the last ')'. The start time is field 22.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int index = 3; index <= 22; ++index) {
        if (!(fields >> field)) return false;
    }
    return ParseNumber(field, startTime);
}

int RemoveStaleTemporaryFiles(const std::string& target) {
    if (target.empty()) return 0;
    // AtomicFile writes beside the file a link points to.
    std::string resolved;
    if (FollowSymbolicLinks(target, resolved) != 0) return 0;
    const std::string folder = ParentFolder(resolved);
    const std::string stem = Stem(LastComponent(resolved));
    std::vector<std::string> names;
    if (ListDirectory(folder.empty() ? "." : folder, names) != 0) return 0;
    const std::time_t now = std::time(nullptr);
    const std::int64_t ownPid = static_cast<std::int64_t>(::getpid());
    int removed = 0;
    for (const std::string& entry : names) {
        if (entry.size() <= stem.size() || entry.compare(0, stem.size(), stem) != 0) continue;
        TEMP_NAME name;
        if (!ParseRest(entry.substr(stem.size()), name)) continue;
        if (name.owned && name.pid == ownPid && name.startTime == OwnStartTime()) continue;
        const std::string path = JoinPath(folder, entry);
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        const std::time_t grace = name.owned ? kOwnedGraceSeconds : kUnownedGraceSeconds;
        if (now - info.st_mtime < grace) continue;
        if (name.owned && OwnerAlive(name)) continue;
        if (RemoveFile(path) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
