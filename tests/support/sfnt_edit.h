#pragma once
// Edits the tables of an sfnt font (TrueType, OpenType) in memory, to make
// damaged fonts for tests: fields of the table directory and of the tables,
// written big-endian in place. Edits outside the bytes are ignored.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Byte offsets of the OS/2 table's Windows ascent and descent.
constexpr std::size_t kOs2WinAscentField = 74;
constexpr std::size_t kOs2WinDescentField = 76;

// Byte offsets of the fields of the name table's header and of its records.
constexpr std::size_t kNameCountField = 2;
constexpr std::size_t kNameStorageField = 4;
constexpr std::size_t kNameIdField = 6;
constexpr std::size_t kNameLengthField = 8;
constexpr std::size_t kNameOffsetField = 10;

class SfntEditor {
public:
    explicit SfntEditor(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    bool HasTable(const char* tag) const { return TableEntry(tag) != 0; }

    // Changes a table's tag in the directory, so the table seems missing.
    void RenameTable(const char* tag, const char* newTag) {
        const std::size_t entry = TableEntry(tag);
        for (std::size_t i = 0; entry && i < 4; ++i) bytes_[entry + i] = newTag[i];
    }

    // A 16-bit field at a byte offset in a table.
    void SetTableField(const char* tag, std::size_t field, std::uint16_t value) {
        const std::size_t table = TableOffset(tag);
        if (table) Put16(table + field, value);
    }

    void SetNameHeaderField(std::size_t field, std::uint16_t value) {
        SetTableField("name", field, value);
    }

    // The field of every name record with this platform, encoding and name id.
    void SetNameRecordField(std::uint16_t platform, std::uint16_t encoding, std::uint16_t nameId,
                            std::size_t field, std::uint16_t value) {
        const std::size_t table = TableOffset("name");
        if (!table) return;
        const std::size_t count = Get16(table + kNameCountField);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t record = table + 6 + 12 * i;
            if (Get16(record) == platform && Get16(record + 2) == encoding &&
                Get16(record + kNameIdField) == nameId) {
                Put16(record + field, value);
            }
        }
    }

private:
    std::uint32_t Get16(std::size_t at) const {
        return at + 2 <= bytes_.size() ? (bytes_[at] << 8) | bytes_[at + 1] : 0;
    }
    std::uint32_t Get32(std::size_t at) const { return (Get16(at) << 16) | Get16(at + 2); }
    void Put16(std::size_t at, std::uint16_t value) {
        if (at + 2 > bytes_.size()) return;
        bytes_[at] = static_cast<std::uint8_t>(value >> 8);
        bytes_[at + 1] = static_cast<std::uint8_t>(value);
    }
    // The directory entry of a table, 0 when there is none.
    std::size_t TableEntry(const char* tag) const {
        const std::size_t count = Get16(4);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t entry = 12 + 16 * i;
            if (entry + 16 <= bytes_.size() &&
                std::string(bytes_.begin() + entry, bytes_.begin() + entry + 4) == tag) {
                return entry;
            }
        }
        return 0;
    }
    std::size_t TableOffset(const char* tag) const {
        const std::size_t entry = TableEntry(tag);
        return entry ? Get32(entry + 8) : 0;
    }

    std::vector<std::uint8_t> bytes_;
};

}  // namespace testing_support
