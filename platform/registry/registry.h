#pragma once
// The per-user registry: hierarchical keys holding typed values (DWORD,
// binary, string, multi-string), with the calling conventions of the Windows
// registry functions the program was written against.
//
// Every key lives in one store file per user (by default
// $XDG_CONFIG_HOME/zevadezode/registry.dat, mode 0600). Changes are kept in
// memory and written when a handle that made them is closed or flushed: the
// file is re-read under a lock, the changes of this process are applied on top
// (so two running instances do not undo each other's values), and the result
// replaces the file atomically. A damaged file is set aside, reported once,
// and the store starts empty so every reader sees its defaults. The file's
// size limit (kRegistryMaxFileSize) is kept where values are set: a change
// that would pass it is refused with REG_STATUS_QUOTA_LIMIT, so the store
// never writes a file it would itself refuse to read.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

struct RegKey;
using HKEY = RegKey*;

// The store file is read and written up to this size.
constexpr std::uint64_t kRegistryMaxFileSize = 64u << 20;

// The two hives the program opens keys in.
extern const HKEY HKEY_LOCAL_MACHINE;
extern const HKEY HKEY_CURRENT_USER;

// Value types (the Windows numbers).
enum : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

// Access rights (the Windows numbers).
enum : std::uint32_t {
    KEY_QUERY_VALUE = 0x0001,
    KEY_SET_VALUE = 0x0002,
    KEY_CREATE_SUB_KEY = 0x0004,
    KEY_ENUMERATE_SUB_KEYS = 0x0008,
    KEY_READ = 0x20019,
    KEY_WRITE = 0x20006,
    KEY_READ_WRITE = 0x2001F,
    KEY_ALL_ACCESS = 0xF003F,
};

// Status codes (the Windows numbers).
enum : std::int32_t {
    REG_STATUS_SUCCESS = 0,
    REG_STATUS_NOT_FOUND = 2,
    REG_STATUS_ACCESS_DENIED = 5,
    REG_STATUS_INVALID_HANDLE = 6,
    REG_STATUS_WRITE_FAULT = 29,
    REG_STATUS_INVALID_PARAMETER = 87,
    REG_STATUS_QUOTA_LIMIT = 613,  // the store file would pass its size limit
    REG_STATUS_MORE_DATA = 234,
    REG_STATUS_NO_MORE_ITEMS = 259,
};

// Opens a key below a hive or an open key, creating it (and its parents) when
// missing. `disposition` (when given) receives 1 for a new key, 2 for an
// existing one.
std::int32_t RegCreateKeyExW(HKEY parent, const char16_t* subKey, std::uint32_t access,
                             HKEY* result, std::uint32_t* disposition = nullptr);
// Opens an existing key; REG_STATUS_NOT_FOUND when it does not exist.
std::int32_t RegOpenKeyExW(HKEY parent, const char16_t* subKey, std::uint32_t access, HKEY* result);
// Closes a handle; a handle that changed values writes the store file first,
// and a failed write is answered with REG_STATUS_WRITE_FAULT (the handle is
// closed all the same and the changes stay pending for the next write).
std::int32_t RegCloseKey(HKEY key);
std::int32_t RegFlushKey(HKEY key);

// With `data` null: `*size` receives the value's size. Otherwise the value is
// copied when `*size` is large enough (REG_STATUS_MORE_DATA and the needed
// size in `*size` when not; the buffer is then left untouched).
std::int32_t RegQueryValueExW(HKEY key, const char16_t* name, std::uint32_t* type,
                              std::uint8_t* data, std::uint32_t* size);
std::int32_t RegSetValueExW(HKEY key, const char16_t* name, std::uint32_t type,
                            const std::uint8_t* data, std::uint32_t size);
std::int32_t RegDeleteValueW(HKEY key, const char16_t* name);
// Deletes a key with its values and sub-keys.
std::int32_t RegDeleteKeyW(HKEY parent, const char16_t* subKey);
// Names of the values and of the direct sub-keys, by index (REG_STATUS_NO_MORE_ITEMS past the end).
std::int32_t RegEnumValueW(HKEY key, std::uint32_t index, std::u16string* name);
std::int32_t RegEnumKeyW(HKEY key, std::uint32_t index, std::u16string* name);

// The store file: $XDG_CONFIG_HOME (or ~/.config) / "zevadezode" / "registry.dat".
std::filesystem::path RegistryDefaultStoreFile();
std::filesystem::path RegistryStoreFile();
// Points the store at another file (tests, other profiles), read and written
// within the given size limit. Pending changes of the previous file are
// dropped; open handles become invalid.
void RegistrySetStoreFile(const std::filesystem::path& file,
                          std::uint64_t maxFileSize = kRegistryMaxFileSize);
// The last problem met with the store file (a damaged file set aside, a
// failed write), as a sentence for the user; empty when none.
std::string RegistryLastProblem();

}  // namespace platform
