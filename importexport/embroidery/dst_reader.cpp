// Tajima DST: a 512-byte text header, then three-byte records whose bits add
// and subtract powers of three (balanced ternary).

#include "importexport/embroidery/stitch_readers.h"
#include "importexport/embroidery/stitch_reading.h"

using namespace embroidery;

namespace {

// The header is read at this fixed size, so the stitch loop begins at the record after it,
// whatever fields the text holds.
constexpr std::uint32_t kDstHeaderBytes = 512;

// Moves per bit of each record byte, bits 0 to 7.
struct TERNARY_BIT {
    std::int32_t dx;
    std::int32_t dy;
};
// A first byte of 0x05 has bits 0 and 2 set, so dx is 1 + 9 = 10. The five positive x moves
// together give 1 + 3 + 9 + 27 + 81 = 121, the largest step of one record. Bits 0, 1, 6 and 7 of
// the third byte move nothing; ReadDstFile tests the last two as flags.
constexpr TERNARY_BIT kDstBits[3][8] = {
    {{1, 0}, {-1, 0}, {9, 0}, {-9, 0}, {0, -9}, {0, 9}, {0, -1}, {0, 1}},
    {{3, 0}, {-3, 0}, {27, 0}, {-27, 0}, {0, -27}, {0, 27}, {0, -3}, {0, 3}},
    {{0, 0}, {0, 0}, {81, 0}, {-81, 0}, {0, -81}, {0, 81}, {0, 0}, {0, 0}},
};

// strtoul's reading of a hexadecimal value, without the locale.
std::uint32_t ParseHexValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    std::uint32_t value = 0;
    // Reading stops at the first character that is no hex digit, so "1F," gives 31 and text
    // without digits gives 0.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return negative ? 0u - value : value;
}

}  // namespace

void ParseDstHeaderField(EMBROIDERY_READER& reader, std::string_view key, std::string_view value) {
    if (!reader.pattern || key.size() != 2) return;
    char upper[2];
    for (int i = 0; i < 2; ++i)
        upper[i] = key[i] >= 'a' && key[i] <= 'z' ? static_cast<char>(key[i] - 32) : key[i];
    if (upper[0] != 'T' || upper[1] != 'C') return;
    reader.pattern->threadTable.threads.emplace_back(ParseHexValue(value), nullptr, 0);
}

bool ReadDstFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path) {
    if (!BeginPatternRead(reader, path)) return false;
    CQZ_FileEmbroideryPattern& pattern = *reader.pattern;
    pattern.threadTable.ClearThreads();
    std::uint32_t size = 0;
    const auto header = reader.file.ReadBytes(kDstHeaderBytes, size, false);
    const std::string_view text(reinterpret_cast<const char*>(header.get()), header ? size : 0);
    // Starting at 2 leaves room for the two key characters in front of the colon.
    for (size_t j = 2; j < text.size(); ++j) {
        if (text[j] != ':') continue;
        const size_t end = text.find('\r', j + 1);
        if (end == std::string_view::npos) break;
        ParseDstHeaderField(reader, text.substr(j - 2, 2), text.substr(j + 1, end - j - 1));
        // Going on after the carriage return keeps a colon inside a value from starting a field:
        // "LA:A:B\r" has the value "A:B".
        j = end;
    }
    // Every block is black: the header's colours are kept as threads only.
    CQZ_StitchBlockBuilder blocks(pattern, NoColor);
    CQZ_BitReader& file = reader.file;
    // One or two bytes left over at the end make no record and are ignored.
    while (file.Position() + 3 <= file.ValidBytes()) {
        // A braced list is evaluated left to right, which keeps the three reads in file order.
        const std::uint8_t bytes[3] = {file.ReadByte(), file.ReadByte(), file.ReadByte()};
        if (bytes[2] == 0xF3) break;
        std::int32_t dx = 0, dy = 0;
        for (int b = 0; b < 3; ++b) {
            for (int bit = 0; bit < 8; ++bit) {
                if ((bytes[b] & (1u << bit)) == 0) continue;
                dx += kDstBits[b][bit].dx;
                dy += kDstBits[b][bit].dy;
            }
        }
        // Tested before the jump bit, so a third byte with both bits set counts as a colour
        // change. EndBlock must precede Append, or the move would land in the old block.
        if ((bytes[2] & 0x40) != 0) {
            blocks.EndBlock(STITCH_KIND_COLOR_CHANGE);
            blocks.Append(dx, dy, STITCH_KIND_COLOR_CHANGE);
        } else {
            blocks.Append(dx, dy, (bytes[2] & 0x80) != 0 ? STITCH_KIND_JUMP : STITCH_KIND_STITCH);
        }
    }
    return FinishPatternRead(reader);
}
