#include "importexport/importers/dxf_binary.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

enum class DxfValueType { kString, kInt16, kInt32, kInt64, kDouble, kFlag, kChunk };

struct CodeRange {
    unsigned first, last;
    DxfValueType type;
};

// The value type of every group code range; codes outside them hold strings.
constexpr CodeRange kCodeRanges[] = {
    {10, 59, DxfValueType::kDouble},     {60, 79, DxfValueType::kInt16},
    {90, 99, DxfValueType::kInt32},      {110, 149, DxfValueType::kDouble},
    {160, 169, DxfValueType::kInt64},    {170, 179, DxfValueType::kInt16},
    {210, 239, DxfValueType::kDouble},   {270, 289, DxfValueType::kInt16},
    {290, 299, DxfValueType::kFlag},     {310, 319, DxfValueType::kChunk},
    {370, 389, DxfValueType::kInt16},    {400, 409, DxfValueType::kInt16},
    {420, 429, DxfValueType::kInt32},    {440, 459, DxfValueType::kInt32},
    {460, 469, DxfValueType::kDouble},   {1004, 1004, DxfValueType::kChunk},
    {1010, 1059, DxfValueType::kDouble}, {1060, 1070, DxfValueType::kInt16},
    {1071, 1071, DxfValueType::kInt32},
};

DxfValueType TypeOfCode(unsigned code) {
    for (const CodeRange& range : kCodeRanges) {
        if (code >= range.first && code <= range.last) return range.type;
    }
    return DxfValueType::kString;
}

// Reads the little-endian bytes of the file one group at a time.
class BinaryGroups {
public:
    explicit BinaryGroups(std::string_view bytes) : bytes_(bytes), at_(kBinaryDxfSentinel.size()) {
        // Release 12 and older write one-byte codes: the first group, code 0,
        // is followed at once by "SECTION".
        oneByteCodes_ = bytes_.size() > at_ + 1 && bytes_[at_ + 1] != '\0';
    }

    // Appends the next group to `text`; false at the end or at a group cut
    // short (nothing of it is appended).
    bool Next(std::string& text) {
        unsigned code = 0;
        if (!Code(code)) return false;
        std::string value;
        if (!Value(TypeOfCode(code), value)) return false;
        AppendNumber(text, code);
        text += '\n';
        text += value;
        text += '\n';
        return true;
    }

private:
    bool Code(unsigned& code) {
        std::uint64_t value = 0;
        if (!oneByteCodes_) {
            if (!Unsigned(2, value)) return false;
        } else {
            if (!Unsigned(1, value)) return false;
            // 255 escapes a code beyond a byte, written in two.
            if (value == 255 && !Unsigned(2, value)) return false;
        }
        code = static_cast<unsigned>(value);
        return true;
    }

    bool Value(DxfValueType type, std::string& value) {
        std::uint64_t bits = 0;
        switch (type) {
        case DxfValueType::kString: return String(value);
        case DxfValueType::kInt16:
            if (!Unsigned(2, bits)) return false;
            AppendNumber(value, static_cast<std::int16_t>(bits));
            return true;
        case DxfValueType::kInt32:
            if (!Unsigned(4, bits)) return false;
            AppendNumber(value, static_cast<std::int32_t>(bits));
            return true;
        case DxfValueType::kInt64:
            if (!Unsigned(8, bits)) return false;
            AppendNumber(value, static_cast<std::int64_t>(bits));
            return true;
        case DxfValueType::kFlag:
            if (!Unsigned(1, bits)) return false;
            AppendNumber(value, bits);
            return true;
        case DxfValueType::kDouble: {
            if (!Unsigned(8, bits)) return false;
            double number;
            std::memcpy(&number, &bits, sizeof number);
            AppendNumber(value, number);
            return true;
        }
        case DxfValueType::kChunk: return Chunk(value);
        }
        return false;
    }

    bool Unsigned(std::size_t size, std::uint64_t& value) {
        if (bytes_.size() - at_ < size) return false;
        value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
        at_ += size;
        return true;
    }

    bool String(std::string& value) {
        const std::size_t end = bytes_.find('\0', at_);
        if (end == std::string_view::npos) return false;
        value.assign(bytes_.substr(at_, end - at_));
        at_ = end + 1;
        // A line break inside a string would split its group in two.
        for (char& c : value) {
            if (c == '\n' || c == '\r') c = ' ';
        }
        return true;
    }

    // Binary data: its length in a byte, then the bytes, written in hex as
    // text drawings hold them.
    bool Chunk(std::string& value) {
        std::uint64_t length = 0;
        if (!Unsigned(1, length) || bytes_.size() - at_ < length) return false;
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (std::size_t i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(bytes_[at_ + i]);
            value += kHex[byte >> 4];
            value += kHex[byte & 15];
        }
        at_ += length;
        return true;
    }

    template <typename NUMBER>
    static void AppendNumber(std::string& text, NUMBER number) {
        char digits[32];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, number);
        if (error == std::errc()) text.append(digits, end);
    }

    std::string_view bytes_;
    std::size_t at_;
    bool oneByteCodes_ = false;
};

}  // namespace

std::string BinaryDxfToText(std::string_view bytes) {
    std::string text;
    if (bytes.substr(0, kBinaryDxfSentinel.size()) != kBinaryDxfSentinel) return text;
    BinaryGroups groups(bytes);
    while (groups.Next(text)) {
    }
    return text;
}
