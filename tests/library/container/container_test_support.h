#pragma once
// Containers for the tests: sample designs, whole files built in memory,
// and the fixed offsets of a container written without a short text or the
// three further numbers.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "library/container/digi_file.h"
#include "library/container/tag_contents.h"
#include "library/container/tag_contents_extra.h"
#include "library/container/tag_header.h"
#include "model/group/group.h"
#include "support/file_path_of.h"
#include "support/little_endian.h"
#include "tests/model/object/object_test_support.h"

namespace container_test {

using Bytes = std::vector<std::uint8_t>;

// Offsets in a container with header flags 0 and block code 2.
constexpr std::size_t kContentIdAt = 9;
constexpr std::size_t kBlockCodeAt = 30;
constexpr std::size_t kProtectionAt = 31;
constexpr std::size_t kCheckValueAt = 41;
constexpr std::size_t kRandomBlockAt = 73;
inline std::size_t TableAt(std::size_t blockBytes = 128) {
    return kRandomBlockAt + blockBytes;
}

// A group of two rectangles, named.
inline CQZ_MivoObjectGroup* NewTwoShapeDesign(const char* name = "Two Squares") {
    auto* group = new CQZ_MivoObjectGroup;
    group->name = CQZ_String::FromUtf8(name);
    group->AddChild(object_test::NewRectShape(0, 0, 96, 96));
    group->AddChild(object_test::NewRectShape(120, 0, 216, 48));
    return group;
}

inline CQZ_MivoDigiFile_TagHeader* NewHeader(const char* title) {
    auto* header = new CQZ_MivoDigiFile_TagHeader;
    header->title = CQZ_String::FromUtf8(title);
    header->artist = CQZ_String::FromUtf8("Ann Artist");
    header->category = CQZ_String::FromUtf8("Flowers");
    return header;
}

inline Bytes ToBytes(CQZ_MivoDigiFile& file, std::uint32_t flags = 0) {
    Bytes bytes;
    EXPECT_TRUE(file.WriteToMemory(bytes, flags));
    return bytes;
}

inline std::filesystem::path WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::uint32_t Get32(const Bytes& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}
inline std::uint16_t Get16(const Bytes& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// The table's entries of a written container: type, offset, length.
struct ENTRY {
    std::uint8_t type;
    std::uint32_t offset, length;
};
inline std::vector<ENTRY> TableOf(const Bytes& bytes, std::size_t tableAt) {
    std::vector<ENTRY> entries;
    const std::uint16_t count = Get16(bytes, tableAt + 2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = tableAt + 4 + 9 * i;
        entries.push_back({bytes[at], Get32(bytes, at + 1), Get32(bytes, at + 5)});
    }
    return entries;
}
inline std::size_t DataAreaAt(const Bytes& bytes, std::size_t tableAt) {
    return tableAt + 2 + Get16(bytes, tableAt);
}

}  // namespace container_test
