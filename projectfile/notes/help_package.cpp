// The binary help package that carries the files of an HTML help inside a
// project file, little-endian throughout: file count (2 bytes), block length
// (4 bytes), then per file a name (one length byte and UTF-8 bytes), its size
// (4 bytes) and its contents.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/codecs/bit_stream.h"
#include "foundation/files/program_folders.h"
#include "platform/files/file_system.h"
#include "platform/text/utf.h"
#include "projectfile/notes/project_notes.h"

namespace {

// A help file larger than this is stored empty, as an unreadable one is.
constexpr std::uint64_t kMaxHelpFileBytes = 64u << 20;

// Bounds-checked little-endian reading over the package's bytes.
class PackageCursor {
public:
    PackageCursor(const std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

    std::size_t Left() const { return size_ - at_; }
    bool Read(std::uint32_t& value, int width) {
        if (Left() < static_cast<std::size_t>(width)) return false;
        value = 0;
        for (int i = 0; i < width; ++i) value |= std::uint32_t{bytes_[at_ + i]} << (8 * i);
        at_ += width;
        return true;
    }
    bool Take(std::size_t count, const std::uint8_t*& out) {
        if (Left() < count) return false;
        out = bytes_ + at_;
        at_ += count;
        return true;
    }

private:
    const std::uint8_t* bytes_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A name from the package as a plain file name, or empty when it is not one:
// a folder part, "..", a control character or an empty name could make the
// file land outside the folder or somewhere unexpected.
std::u16string PlainFileName(std::string_view bytes) {
    if (bytes.empty() || bytes.find("..") != std::string_view::npos) return u"";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':') return u"";
    }
    if (bytes == ".") return u"";
    // The writer stores UTF-8; names from older writers fall back to the
    // narrow code page.
    return platform::IsValidUtf8(bytes) ? platform::Utf8ToUtf16(bytes)
                                        : platform::AnsiToUtf16(bytes);
}

}  // namespace

bool PROJECT_NOTES::WriteHelpPackage(CQZ_BitStreamLittleEndian& stream) const {
    CQZ_BitStreamLittleEndian entries;
    std::uint16_t count = 0;
    bool all = true;
    for (const CQZ_FilePath& file : helpFiles) {
        const std::string name = platform::Utf16ToUtf8(file.GetFileName());
        if (name.size() > kMaxHelpNameBytes || count == UINT16_MAX) {
            all = false;
            continue;
        }
        std::vector<std::uint8_t> contents;
        if (file.IsEmpty() ||
            platform::ReadWholeFile(file.GetPathUtf8(), contents, kMaxHelpFileBytes) != 0) {
            contents.clear();
        }
        if (entries.Data().size() + 1 + name.size() + 4 + contents.size() > UINT32_MAX) {
            all = false;
            continue;
        }
        entries.WriteByte(static_cast<std::uint8_t>(name.size()));
        entries.WriteData(name.data(), static_cast<std::uint32_t>(name.size()));
        entries.WriteUInt32(static_cast<std::uint32_t>(contents.size()));
        entries.WriteData(contents.data(), static_cast<std::uint32_t>(contents.size()));
        ++count;
    }
    stream.WriteUInt16(count);
    stream.WriteUInt32(static_cast<std::uint32_t>(entries.Data().size()));
    stream.WriteData(entries.Data().data(), static_cast<std::uint32_t>(entries.Data().size()));
    return all;
}

bool PROJECT_NOTES::ReadHelpPackage(const std::uint8_t* bytes, std::size_t size,
                                    const CQZ_FilePath& folder) {
    ClearHelpFiles();
    PackageCursor cursor(bytes, bytes ? size : 0);
    std::uint32_t count = 0, blockLength = 0;
    if (!cursor.Read(count, 2) || !cursor.Read(blockLength, 4)) return false;
    bool all = true;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameLength = 0, fileSize = 0;
        const std::uint8_t* name = nullptr;
        const std::uint8_t* contents = nullptr;
        if (!cursor.Read(nameLength, 1) || !cursor.Take(nameLength, name) ||
            !cursor.Read(fileSize, 4) || !cursor.Take(fileSize, contents)) {
            return false;
        }
        const std::u16string plain =
            PlainFileName(std::string_view(reinterpret_cast<const char*>(name), nameLength));
        CQZ_FilePath target;
        if (plain.empty() || folder.IsEmpty() ||
            !BuildFilePathInFolder(target, plain.c_str(), folder)) {
            all = false;
            continue;
        }
        // A target that cannot be written is skipped; the old file, if any,
        // is replaced only by a complete new one.
        if (!target.WriteData(contents, fileSize, true)) {
            all = false;
            continue;
        }
        AddHelpFile(target);
    }
    return all;
}
