// The registry's store file (a damaged or hostile settings file): any
// payload, framed with a good check sum so the records themselves are read.
// Every key and value that loads is walked and queried; then a change is
// written, and the written file must load again without being set aside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "platform/registry/registry.h"

namespace {

using namespace platform;

std::filesystem::path Folder() {
    return fuzz_files::Folder("reg");
}

void Check(bool holds) {
    if (!holds) std::abort();
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void WriteStore(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::string bytes = "ZVREGSTO";
    PutU32(bytes, 1);
    PutU32(bytes, static_cast<std::uint32_t>(size));
    bytes.append(reinterpret_cast<const char*>(data), size);
    PutU32(bytes, Crc32(data, size));
    fuzz_files::Write(file, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void QueryValues(HKEY key) {
    std::u16string name;
    for (std::uint32_t i = 0; RegEnumValueW(key, i, &name) == REG_STATUS_SUCCESS; ++i) {
        std::uint32_t type = 0, size = 0;
        if (RegQueryValueExW(key, name.c_str(), &type, nullptr, &size) != REG_STATUS_SUCCESS)
            continue;  // a name holding a NUL is cut short by the call
        std::vector<std::uint8_t> data(size + 1);
        std::uint32_t given = size;
        Check(RegQueryValueExW(key, name.c_str(), &type, data.data(), &given) ==
                  REG_STATUS_SUCCESS &&
              given == size);
    }
}

// Every key below `key`, down to a depth that a hostile file cannot make the
// walk slow with.
void Walk(HKEY key, int depth) {
    QueryValues(key);
    if (depth > 8) return;
    std::u16string name;
    for (std::uint32_t i = 0; i < 64 && RegEnumKeyW(key, i, &name) == REG_STATUS_SUCCESS; ++i) {
        HKEY child = nullptr;
        if (RegOpenKeyExW(key, name.c_str(), KEY_READ, &child) != REG_STATUS_SUCCESS) continue;
        Walk(child, depth + 1);
        RegCloseKey(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = Folder() / "registry.dat";
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored))
        std::filesystem::remove(entry.path(), ignored);
    WriteStore(file, data, size);
    RegistrySetStoreFile(file, 1u << 20);
    Walk(HKEY_CURRENT_USER, 0);
    Walk(HKEY_LOCAL_MACHINE, 0);

    HKEY key = nullptr;
    Check(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Fuzz", KEY_ALL_ACCESS, &key) ==
          REG_STATUS_SUCCESS);
    const std::uint8_t value[4] = {1, 2, 3, 4};
    const std::int32_t set = RegSetValueExW(key, u"Mark", REG_BINARY, value, sizeof value);
    const std::int32_t closed = RegCloseKey(key);
    if (set != REG_STATUS_SUCCESS || closed != REG_STATUS_SUCCESS) return 0;

    RegistrySetStoreFile(file, 1u << 20);
    Check(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Fuzz", KEY_READ, &key) ==
          REG_STATUS_SUCCESS);
    std::uint8_t back[4] = {};
    std::uint32_t backSize = sizeof back;
    Check(RegQueryValueExW(key, u"Mark", nullptr, back, &backSize) == REG_STATUS_SUCCESS &&
          backSize == sizeof back && back[3] == 4);
    RegCloseKey(key);
    Check(RegistryLastProblem().empty());
    return 0;
}
