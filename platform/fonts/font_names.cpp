/*
 * Reads names from an open face and returns them as UTF-16. For sfnt fonts the PostScript name is
 * searched in the name table record by record; other formats use FreeType's own narrow string. The
 * display name comes from the narrow family and style strings.
 */
#include "platform/fonts/font_names.h"

#include <ft2build.h>
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <string_view>

#include "platform/text/utf.h"

namespace platform {

namespace {

constexpr FT_UShort kPostScriptNameId = 6;
constexpr FT_UInt kMaxMacintoshNameBytes = 100;

// Joins byte pairs, high byte first: 0x00 0x41 gives U+0041. An odd last byte is dropped, so 5
// bytes give 2 units.
std::u16string Utf16BigEndian(const FT_Byte* bytes, FT_UInt length) {
    std::u16string text;
    text.reserve(length / 2);
    for (FT_UInt i = 0; i + 1 < length; i += 2) {
        text.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
    }
    return text;
}

// The null test comes first because a string_view cannot be built from a null pointer.
std::u16string NarrowName(const char* text) {
    return text ? AnsiToUtf16(std::string_view(text)) : std::u16string();
}

}  // namespace

std::u16string ReadPostScriptName(FT_Face face, PostScriptNameRecords records) {
    if (!face) return {};
    if (!FT_IS_SFNT(face)) return NarrowName(FT_Get_Postscript_Name(face));
    std::u16string name;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName record;
        if (FT_Get_Sfnt_Name(face, i, &record) != 0 || record.name_id != kPostScriptNameId) {
            continue;
        }
        if (record.platform_id == TT_PLATFORM_MICROSOFT &&
            record.encoding_id == TT_MS_ID_UNICODE_CS) {
            // A Windows record ends the search, even if a Macintosh name was already stored.
            return Utf16BigEndian(record.string, record.string_len);
        }
        if (records == PostScriptNameRecords::WindowsOrMacintosh &&
            record.platform_id == TT_PLATFORM_MACINTOSH && record.encoding_id == TT_MAC_ID_ROMAN &&
            record.string_len < kMaxMacintoshNameBytes) {
            // The search goes on after this, so a later Macintosh record replaces an earlier one.
            // The length is passed along because record strings have no terminating zero.
            name = AnsiToUtf16(
                std::string_view(reinterpret_cast<const char*>(record.string), record.string_len));
        }
    }
    return name;
}

std::u16string FaceDisplayName(FT_Face face) {
    if (!face) return {};
    std::u16string name = NarrowName(face->family_name);
    if (face->style_name && face->style_name[0]) {
        name += u' ';
        name += NarrowName(face->style_name);
    }
    return name;
}

}  // namespace platform
