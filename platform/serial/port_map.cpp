/*
 * Maps port numbers to device paths in memory, backed by a store that is read once per family and
 * written on each change. PortMap does the lookups and numbering; the store behind it is either
 * the preferences or plain memory. A process-wide PortMap is created on first use. Its pointer is
 * guarded by g_mapMutex, while each map guards its own entries with mutex_.
 */
#include "platform/serial/port_map.h"

#include <sys/stat.h>

#include <charconv>

#include "platform/registry/registry.h"
#include "platform/text/utf.h"

namespace platform {

namespace {

constexpr char16_t kPortsKey[] = u"Ports";
// Paths are short device names; a longer stored value is not ours.
constexpr std::uint32_t kMaxPathBytes = 1024;

const char* Prefix(PortFamily family) {
    return family == PortFamily::Com ? "COM" : "LPT";
}

// stat follows symbolic links, so a /dev/serial/by-id name passes when its target is a character
// device.
bool IsCharacterDevice(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

class PreferencesPortMapStore : public PortMapStore {
public:
    std::map<std::int32_t, std::string> Load(PortFamily family) override {
        std::map<std::int32_t, std::string> entries;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kPortsKey, KEY_READ, &key) != REG_STATUS_SUCCESS) {
            return entries;
        }
        const std::string prefix = Prefix(family);
        std::u16string name;
        for (std::uint32_t i = 0; RegEnumValueW(key, i, &name) == REG_STATUS_SUCCESS; ++i) {
            const std::string narrow = Utf16ToUtf8(name);
            // A name shorter than three characters cannot equal the prefix, so the pointer to the
            // digits below stays inside the string.
            if (narrow.compare(0, 3, prefix) != 0) continue;
            std::int32_t number = 0;
            const char* first = narrow.data() + 3;
            const char* last = narrow.data() + narrow.size();
            const auto parsed = std::from_chars(first, last, number);
            // Only digits may follow the prefix: "COM3" is taken, while "COM", "COM3x" and "COM0"
            // are skipped.
            if (parsed.ec != std::errc() || parsed.ptr != last || number < 1) continue;
            std::uint32_t type = 0;
            std::uint32_t size = 0;
            // With no buffer, this call only reports the type and the size in bytes.
            if (RegQueryValueExW(key, name.c_str(), &type, nullptr, &size) != REG_STATUS_SUCCESS ||
                type != REG_SZ || size > kMaxPathBytes) {
                continue;
            }
            // One unit more than stored, so a value saved without its terminator still ends in
            // zero. "/dev/ttyS0" with its zero takes 22 bytes, which gives 12 units here; the
            // resize below cuts them back to 10.
            std::u16string text(size / 2 + 1, u'\0');
            size = static_cast<std::uint32_t>(text.size() * 2);
            if (RegQueryValueExW(key, name.c_str(), &type,
                                 reinterpret_cast<std::uint8_t*>(text.data()),
                                 &size) != REG_STATUS_SUCCESS) {
                continue;
            }
            text.resize(std::char_traits<char16_t>::length(text.c_str()));
            entries[number] = Utf16ToUtf8(text);
        }
        RegCloseKey(key);
        return entries;
    }

    // A failed write is not reported; PortMap still holds the entry in memory.
    void Save(PortFamily family, std::int32_t number, const std::string& path) override {
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kPortsKey, KEY_WRITE, &key) != REG_STATUS_SUCCESS)
            return;
        const std::u16string name = Utf8ToUtf16(Prefix(family) + std::to_string(number));
        const std::u16string value = Utf8ToUtf16(path);
        // The size is in bytes and includes the terminating zero, hence the + 1 and the * 2.
        RegSetValueExW(key, name.c_str(), REG_SZ,
                       reinterpret_cast<const std::uint8_t*>(value.c_str()),
                       static_cast<std::uint32_t>((value.size() + 1) * 2));
        RegCloseKey(key);
    }
};

class MemoryPortMapStore : public PortMapStore {
public:
    std::map<std::int32_t, std::string> Load(PortFamily family) override {
        return entries_[family == PortFamily::Com ? 0 : 1];
    }
    void Save(PortFamily family, std::int32_t number, const std::string& path) override {
        entries_[family == PortFamily::Com ? 0 : 1][number] = path;
    }

private:
    std::map<std::int32_t, std::string> entries_[2];
};

std::mutex g_mapMutex;
std::unique_ptr<PortMap> g_map;

}  // namespace

std::unique_ptr<PortMapStore> MakePreferencesPortMapStore() {
    return std::make_unique<PreferencesPortMapStore>();
}

std::unique_ptr<PortMapStore> MakeMemoryPortMapStore() {
    return std::make_unique<MemoryPortMapStore>();
}

PortMap::PortMap(std::unique_ptr<PortMapStore> store) : store_(std::move(store)) {}

// The caller must hold mutex_. The flag, not an empty map, marks a family as loaded, so an empty
// store is not read again. Changes must go through here as well: an entry put in before the first
// load would be overwritten by it.
std::map<std::int32_t, std::string>& PortMap::Entries(PortFamily family) {
    const int index = family == PortFamily::Com ? 0 : 1;
    std::map<std::int32_t, std::string>& entries = index == 0 ? com_ : lpt_;
    if (!loaded_[index]) {
        entries = store_->Load(family);
        loaded_[index] = true;
    }
    return entries;
}

std::string PortMap::DevicePath(PortFamily family, std::int32_t number) {
    std::lock_guard lock(mutex_);
    if (number < 1) return {};
    const auto& entries = Entries(family);
    const auto found = entries.find(number);
    if (found != entries.end()) return found->second;
    // A stored entry wins; without one, LPT1 is /dev/lp0.
    if (family == PortFamily::Lpt) return "/dev/lp" + std::to_string(number - 1);
    return {};
}

// More than a lookup: an unknown path is given a number and saved. Paths are compared as text, so
// two names of one device count as two. If a path stands under several numbers, the lowest is
// returned, because the map is ordered.
std::int32_t PortMap::NumberOf(PortFamily family, const std::string& path) {
    std::lock_guard lock(mutex_);
    if (path.empty()) return 0;
    auto& entries = Entries(family);
    for (const auto& [number, known] : entries) {
        if (known == path) return number;
    }
    // Takes the first gap: with 1, 2 and 4 in use, the new number is 3.
    std::int32_t number = 1;
    while (entries.count(number)) ++number;
    entries[number] = path;
    store_->Save(family, number, path);
    return number;
}

bool PortMap::Register(PortFamily family, std::int32_t number, const std::string& path) {
    // Checked before the lock is taken, so a slow file system does not hold up other threads.
    if (number < 1 || !IsCharacterDevice(path)) return false;
    std::lock_guard lock(mutex_);
    auto& entries = Entries(family);
    // Replaces whatever path the number had before.
    entries[number] = path;
    store_->Save(family, number, path);
    return true;
}

// The reference is valid only until the next SetPortMapStore, which destroys the map it refers to.
PortMap& GetPortMap() {
    std::lock_guard lock(g_mapMutex);
    if (!g_map) g_map = std::make_unique<PortMap>(MakePreferencesPortMapStore());
    return *g_map;
}

void SetPortMapStore(std::unique_ptr<PortMapStore> store) {
    std::lock_guard lock(g_mapMutex);
    g_map = store ? std::make_unique<PortMap>(std::move(store)) : nullptr;
}

}  // namespace platform
