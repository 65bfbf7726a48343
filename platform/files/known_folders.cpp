/*
 * Derives folders from environment variables, with defaults below the home folder when a variable
 * is unset or not absolute. HomeFolder ends the chain: the configuration, data and cache folders
 * lean on it, user directories are looked up in a file of the configuration folder, and the
 * temporary folder may land in the cache folder. Apart from the executable's path nothing is
 * cached, so a changed environment shows in the next call.
 */
#include "platform/files/known_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace platform {

namespace {

// An environment folder counts only when it is absolute (XDG rule).
std::string EnvFolder(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return "";
    // Trailing slashes go but the root stays: "/data/cfg/" becomes "/data/cfg", and "//" becomes
    // "/".
    std::string folder = value;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

std::string HomeRelative(const char* env, const char* fallback) {
    std::string folder = EnvFolder(env);
    if (!folder.empty()) return folder;
    return JoinPath(HomeFolder(), fallback);
}

}  // namespace

std::string HomeFolder() {
    std::string home = EnvFolder("HOME");
    if (!home.empty()) return home;
    // getpwuid_r puts the strings of `pw` in this buffer, so pw_dir is valid only while it lives;
    // the return below copies it out first.
    std::vector<char> buffer(16384);
    struct passwd pw;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return "/";
}

std::string ConfigHomeFolder() {
    return HomeRelative("XDG_CONFIG_HOME", ".config");
}
std::string DataHomeFolder() {
    return HomeRelative("XDG_DATA_HOME", ".local/share");
}
std::string CacheHomeFolder() {
    return HomeRelative("XDG_CACHE_HOME", ".cache");
}

std::string UserDirectory(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    // A missing file, or one above 65536 bytes, counts as not configured.
    if (ReadWholeFile(JoinPath(ConfigHomeFolder(), "user-dirs.dirs"), bytes, 65536) != 0) return "";
    const std::string text(bytes.begin(), bytes.end());
    const std::string key = "XDG_" + name + "_DIR=";
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        // Moved on before the line is examined, so the `continue` below reaches the next line.
        // After a last line without a newline, pos is text.size() + 1 and the loop ends.
        pos = end + 1;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        if (line.substr(0, key.size()) != key) continue;
        line.remove_prefix(key.size());
        // The first line with the key decides: a malformed value ends the search with an empty
        // result, and later lines are not tried.
        if (line.size() < 2 || line.front() != '"') return "";
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos) return "";
        std::string value(line.substr(1, close - 1));
        // Only "$HOME/..." and absolute paths are valid forms.
        if (value == "$HOME") return HomeFolder();
        if (value.rfind("$HOME/", 0) == 0) value = JoinPath(HomeFolder(), value.substr(6));
        if (value.empty() || value[0] != '/') return "";
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        return value;
    }
    return "";
}

std::string ExecutablePath() {
    // Read once: start-up asks for it dozens of times, and once an update
    // has replaced the program's file the link would name it "(deleted)".
    static const std::string path = [] {
        std::string read;
        if (ReadSymbolicLink("/proc/self/exe", read) != 0) return std::string();
        return read;
    }();
    return path;
}

std::string ExecutableFolder() {
    return ParentFolder(ExecutablePath());
}

bool IsPrivateFolder(const std::string& path) {
    struct stat st;
    // lstat looks at the link itself, so a link to a private folder fails the directory test
    // below.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return false;
    // 077 masks all group and other bits: mode 0700 passes, 0750 does not.
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::string PrivateTempFolder() {
    const std::string runtime = EnvFolder("XDG_RUNTIME_DIR");
    if (IsPrivateFolder(runtime)) return runtime;
    const std::string cache = CacheHomeFolder();
    const std::string folder = JoinPath(cache, "zevadezode-tmp");
    if (MakeDirectories(cache, true) != 0) return "";
    if (!IsPrivateFolder(folder)) {
        if (MakeDirectory(folder, true) != 0 && !LinkExists(folder)) return "";
        // An existing folder of ours with wider access is narrowed.
        struct stat st;
        if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()) {
            ::chmod(folder.c_str(), 0700);
        }
        // Tested again because the result of chmod is ignored, and the existing entry may be a
        // file, a link or another user's folder.
        if (!IsPrivateFolder(folder)) return "";
    }
    return folder;
}

}  // namespace platform
