/*
 * Finds an installed companion program through its per-user registry key and starts it with a file
 * to import. Both public functions open the key through OpenKey, which closes it on every return
 * path, and read "app_path" with ReadTextValue, where an empty string stands for a value that
 * cannot be used. ReadOlderProductPaths also prepares the import folder, while LaunchOlderProduct
 * checks the program file and spawns it. Neither depends on the other having been called.
 */
#include "workspace/window/older_product.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <thread>
#include <vector>

#include "platform/registry/registry.h"
#include "platform/text/utf.h"

extern char** environ;

namespace {

// A string value of the key; empty when missing, of another type or
// unreasonably long.
std::u16string ReadTextValue(platform::HKEY key, const char16_t* name) {
    // The first query asks just for type and size, so the limit is applied before memory is
    // allocated.
    constexpr std::uint32_t kMaxBytes = 64 * 1024;
    std::uint32_t type = 0, size = 0;
    if (platform::RegQueryValueExW(key, name, &type, nullptr, &size) !=
            platform::REG_STATUS_SUCCESS ||
        type != platform::REG_SZ || size == 0 || size > kMaxBytes)
        return {};
    // One spare zero unit covers a value stored without its terminator: 4 bytes of text give 4 / 2
    // + 1 = 3 units, and the third stays zero.
    std::u16string text(size / 2 + 1, u'\0');
    size = static_cast<std::uint32_t>(text.size() * 2);
    if (platform::RegQueryValueExW(key, name, &type, reinterpret_cast<std::uint8_t*>(text.data()),
                                   &size) != platform::REG_STATUS_SUCCESS)
        return {};
    // Cuts the text at its first zero unit, which drops the stored terminator and the spare one.
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    return text;
}

// Adds a slash only where one is missing, so "/apps/v" and "/apps/v/" give the same path.
std::u16string ProgramIn(const std::u16string& folder) {
    std::u16string program = folder;
    if (!program.empty() && program.back() != u'/') program += u'/';
    return program + kOlderProductProgram;
}

class OpenKey {
public:
    OpenKey() {
        if (platform::RegOpenKeyExW(platform::HKEY_CURRENT_USER, kOlderProductKey,
                                    platform::KEY_READ, &key) != platform::REG_STATUS_SUCCESS)
            key = nullptr;
    }
    ~OpenKey() {
        if (key != nullptr) platform::RegCloseKey(key);
    }
    // Not copyable, because two copies would close the same key twice.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    platform::HKEY key = nullptr;
};

}  // namespace

bool ReadOlderProductPaths(OLDER_PRODUCT_PATHS& paths) {
    OpenKey open;
    if (open.key == nullptr) return false;
    const std::u16string app = ReadTextValue(open.key, u"app_path");
    if (app.empty()) return false;
    const std::u16string import = ReadTextValue(open.key, u"import_path");
    if (import.empty()) return false;
    paths.program.SetPath(ProgramIn(app));
    paths.importFolder.SetPath(import);
    std::error_code error;
    const std::filesystem::path folder(platform::Utf16ToUtf8(import));
    std::filesystem::create_directories(folder, error);
    // Decides by the folder's presence, since create_directories also returns false for a folder
    // that already exists. The error_code overloads report failure without throwing. By now the
    // paths are filled in, even if the result is false.
    return std::filesystem::is_directory(folder, error);
}

bool LaunchOlderProduct(const std::u16string& name, std::string& problem) {
    OpenKey open;
    if (open.key == nullptr) {
        problem = "Unable to locate MIVO2.";
        return false;
    }
    const std::u16string app = ReadTextValue(open.key, u"app_path");
    if (app.empty()) {
        problem = "MIVO2 path has not been set.";
        return false;
    }
    const std::string program = platform::Utf16ToUtf8(ProgramIn(app));
    struct stat info {};
    if (stat(program.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "Unable to start Vandrel 2";
        return false;
    }
    std::string option = "/i";
    std::string file = platform::Utf16ToUtf8(name);
    std::string first = program;
    // The argument array needs writable char pointers and a closing null. The strings it points
    // into must live until posix_spawn returns.
    std::vector<char*> arguments = {first.data(), option.data(), file.data(), nullptr};
    pid_t child = 0;
    // posix_spawn returns the error number itself, so zero means success.
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        problem = "Unable to start Vandrel 2";
        return false;
    }
    // Reaped when it ends, so that no finished child lingers.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}
