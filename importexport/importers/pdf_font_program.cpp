/*
 * Works on the font program embedded in a PDF, in one of two ways that ReadTables decides. A
 * program with a table directory is rebuilt: FreeType finds the glyph of each code, the pairs
 * gather in an ordered map, and the tables are written out again with a new cmap. For other
 * programs two further functions only report substitute characters or glyph numbers. Each public
 * function opens its own FreeType library and face and closes them before it returns, so calls
 * share nothing. Within a call the face's selected charmap is shared state, and a look-up has to
 * select its map first.
 */
#include "importexport/importers/pdf_font_program.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>

#include "importexport/pdf_module/pdf_module_entries.h"

namespace {

// More tables than this is no font of a PDF file.
constexpr std::uint32_t kMaxTables = 64;
// The new map holds at most this many characters.
constexpr std::size_t kMaxCharacters = 0x30000;

// Reads big-endian, the byte order of numbers in these font files; the caller guarantees four
// readable bytes at p.
std::uint32_t Read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Appends the low 16 bits, high byte first, and drops whatever lies above them: 0x12345 is written
// as 23 45.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value >> 16);
    Put16(out, value & 0xffff);
}

// One table cut out of the program: its four-byte tag, which has no terminating null, and its own
// copy of the bytes, without padding.
struct TABLE {
    std::array<char, 4> tag;
    std::vector<std::uint8_t> data;
};

// The tables of a TrueType or OpenType program; false for anything else or
// a directory that points outside the bytes.
bool ReadTables(const std::uint8_t* bytes, std::size_t size, std::uint32_t& version,
                std::vector<TABLE>& tables) {
    if (bytes == nullptr || size < 12) return false;
    version = Read32(bytes);
    // Bare CFF and Type 1 programs fail here, and the functions that serve them rely on that
    // false.
    if (version != 0x00010000u && version != 0x74727565u /* true */ &&
        version != 0x4F54544Fu /* OTTO */)
        return false;
    const std::uint32_t count = std::uint32_t(bytes[4]) << 8 | bytes[5];
    // A record takes 16 bytes, so 10 tables need 12 + 160 = 172 bytes. Checked here once, the loop
    // can read its records without further tests.
    if (count == 0 || count > kMaxTables || 12 + std::size_t(count) * 16 > size) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* record = bytes + 12 + std::size_t(i) * 16;
        // The record holds tag, checksum, offset and length. The checksum at +4 is passed over
        // because WriteProgram computes it anew.
        const std::uint32_t offset = Read32(record + 8), length = Read32(record + 12);
        // The order of the tests matters: once offset <= size holds, size - offset cannot wrap,
        // while offset + length could wrap in 32 bits. With size 100, offset 90 and length 20, 20
        // > 10 fails. Tables read before a failure stay in the vector, so its contents count only
        // after true.
        if (offset > size || length > size - offset) return false;
        TABLE table;
        std::memcpy(table.tag.data(), record, 4);
        table.data.assign(bytes + offset, bytes + offset + length);
        tables.push_back(std::move(table));
    }
    return true;
}

// Adds the data as big-endian 32-bit words and lets the sum wrap. A short last word counts as if
// filled with zeros, which matches the padding WriteProgram adds: the bytes 00 00 00 01 02 give
// 0x00000001 + 0x02000000 = 0x02000001.
std::uint32_t Checksum(const std::vector<std::uint8_t>& data) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint8_t word[4] = {0, 0, 0, 0};
        std::memcpy(word, data.data() + i, std::min<std::size_t>(4, data.size() - i));
        sum += Read32(word);
    }
    return sum;
}

// A "cmap" table of one (3,10) format 12 map: runs of consecutive
// characters on consecutive glyphs.
std::vector<std::uint8_t> UnicodeCmap(const std::map<std::uint32_t, std::uint32_t>& glyphs) {
    struct GROUP {
        std::uint32_t first, last, glyph;
    };
    std::vector<GROUP> groups;
    for (const auto& [character, glyph] : glyphs) {
        // A run grows only while character and glyph both go up by one. The map's order brings the
        // characters in ascending, as format 12 needs its groups. 65, 66, 67 on glyphs 10, 11, 20
        // become the groups (65, 66, 10) and (67, 67, 20).
        if (!groups.empty() && groups.back().last + 1 == character &&
            groups.back().glyph + (character - groups.back().first) == glyph) {
            groups.back().last = character;
        } else {
            groups.push_back(GROUP{character, character, glyph});
        }
    }
    std::vector<std::uint8_t> out;
    Put16(out, 0);   // version
    Put16(out, 1);   // one map
    Put16(out, 3);   // Windows
    Put16(out, 10);  // full Unicode
    // Four bytes of header and one 8-byte record come before the map.
    Put32(out, 12);  // its offset
    Put16(out, 12);  // format
    Put16(out, 0);
    // The length counts the 16 bytes of the map's own header and 12 for each group, so two groups
    // give 40.
    Put32(out, static_cast<std::uint32_t>(16 + groups.size() * 12));
    Put32(out, 0);  // language
    Put32(out, static_cast<std::uint32_t>(groups.size()));
    for (const GROUP& group : groups) {
        Put32(out, group.first);
        Put32(out, group.last);
        Put32(out, group.glyph);
    }
    return out;
}

// Writes the header and directory, then the data in the same order. The offsets are worked out
// before any data is written, so both loops must round the table sizes in the same way. The tables
// are taken by value because they get sorted.
std::vector<std::uint8_t> WriteProgram(std::uint32_t version, std::vector<TABLE> tables) {
    // Readers may search the directory by halves, which needs ascending tags.
    std::sort(tables.begin(), tables.end(),
              [](const TABLE& a, const TABLE& b) { return a.tag < b.tag; });
    const auto count = static_cast<std::uint32_t>(tables.size());
    // Values for that search, from the largest power of two not above count: 10 tables give power
    // 8 and log 3, so the header gets 128, 3 and 160 - 128 = 32.
    std::uint32_t power = 1, log = 0;
    while (power * 2 <= count) power *= 2, ++log;
    std::vector<std::uint8_t> out;
    Put32(out, version);
    Put16(out, count);
    Put16(out, power * 16);
    Put16(out, log);
    Put16(out, count * 16 - power * 16);
    std::size_t offset = 12 + std::size_t(count) * 16;
    for (const TABLE& table : tables) {
        out.insert(out.end(), table.tag.begin(), table.tag.end());
        Put32(out, Checksum(table.data));
        Put32(out, static_cast<std::uint32_t>(offset));
        Put32(out, static_cast<std::uint32_t>(table.data.size()));
        // The next table starts on a multiple of four: 13 bytes take up 16, while the length
        // written above stays 13.
        offset += (table.data.size() + 3) & ~std::size_t(3);
    }
    for (const TABLE& table : tables) {
        out.insert(out.end(), table.data.begin(), table.data.end());
        // Header and directory are a multiple of four long themselves, so rounding the whole
        // output pads exactly this table.
        out.resize((out.size() + 3) & ~std::size_t(3), 0);
    }
    return out;
}

// The face's maps by platform and encoding.
struct FACE_MAPS {
    // These pointers belong to the face and end with it. Null stands for a map the face lacks,
    // which Look answers with 0.
    FT_CharMap unicode = nullptr;  // (3,1)
    FT_CharMap symbol = nullptr;   // (3,0)
    FT_CharMap mac = nullptr;      // (1,0)
};

// Returns 0 for an absent map, one that cannot be selected, and a character without a glyph alike,
// so callers can simply try the next way. The map stays selected on the face afterwards.
FT_UInt Look(FT_Face face, FT_CharMap map, FT_ULong character) {
    if (map == nullptr || FT_Set_Charmap(face, map) != 0) return 0;
    return FT_Get_Char_Index(face, character);
}

// The glyph of a code the way PDF readers find it: a symbolic font through
// its symbol map (the code, or the code in the U+F000 page) or its
// Macintosh map, any other through its Unicode map of the code's character
// or the glyph name; each falls back on the other ways.
FT_UInt FindGlyph(FT_Face face, const FACE_MAPS& maps, const ZV_PDF_FONT& font,
                  const ZV_PDF_FONT_CODE& code) {
    // An explicit glyph number is final: one outside the face gives 0 and no map is tried.
    if (code.glyph != kZvPdfNoGlyph) {
        return code.glyph < static_cast<std::uint32_t>(face->num_glyphs) ? code.glyph : 0;
    }
    const auto bySymbol = [&]() -> FT_UInt {
        // The plain code wins over its copies in the higher pages: 0x41 is tried as 0x41, 0xF041,
        // 0xF141 and 0xF241 until one gives a glyph.
        for (const FT_ULong page : {0x0000ul, 0xF000ul, 0xF100ul, 0xF200ul})
            if (const FT_UInt glyph = Look(face, maps.symbol, page | code.code)) return glyph;
        return Look(face, maps.mac, code.code);
    };
    const auto byText = [&]() -> FT_UInt {
        if (const FT_UInt glyph = Look(face, maps.unicode, code.unit)) return glyph;
        if (code.glyphName != nullptr && FT_HAS_GLYPH_NAMES(face))
            return FT_Get_Name_Index(face, code.glyphName);
        return 0;
    };
    FT_UInt glyph = font.symbolic ? bySymbol() : byText();
    if (glyph == 0) glyph = font.symbolic ? byText() : bySymbol();
    // A map-less subset numbers its glyphs by the codes.
    if (glyph == 0 && face->num_charmaps == 0 && font.simple &&
        code.code < static_cast<std::uint32_t>(face->num_glyphs))
        glyph = code.code;
    return glyph;
}

// The character map of the encoding a Type 1 or CFF program carries itself
// (the last such one), or null.
FT_CharMap ProgramsOwnCharmap(FT_Face face) {
    // The result is borrowed from the face. A Unicode map never qualifies, so null is possible
    // even for a face that has maps.
    FT_CharMap own = nullptr;
    for (FT_Int i = 0; i < face->num_charmaps; ++i) {
        const FT_Encoding encoding = face->charmaps[i]->encoding;
        if (encoding == FT_ENCODING_ADOBE_CUSTOM || encoding == FT_ENCODING_ADOBE_STANDARD ||
            encoding == FT_ENCODING_ADOBE_EXPERT || encoding == FT_ENCODING_ADOBE_LATIN_1)
            own = face->charmaps[i];
    }
    return own;
}

}  // namespace

std::vector<std::uint8_t> RemapPdfFontProgram(const ZV_PDF_FONT& font) {
    std::uint32_t version = 0;
    std::vector<TABLE> tables;
    if (font.codes == nullptr || font.codeCount == 0 ||
        !ReadTables(font.program, font.programBytes, version, tables))
        return {};
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return {};
    FT_Face face = nullptr;
    std::map<std::uint32_t, std::uint32_t> glyphs;  // character to glyph
    // FreeType reads from this memory without copying it, so font.program must stay in place until
    // FT_Done_Face.
    if (FT_New_Memory_Face(library, font.program, static_cast<FT_Long>(font.programBytes), 0,
                           &face) == 0) {
        FACE_MAPS maps;
        // If the face has several maps of one kind, the last one stays.
        for (FT_Int i = 0; i < face->num_charmaps; ++i) {
            const FT_CharMap map = face->charmaps[i];
            if (map->platform_id == 3 && map->encoding_id == 1) maps.unicode = map;
            if (map->platform_id == 3 && map->encoding_id == 0) maps.symbol = map;
            if (map->platform_id == 1 && map->encoding_id == 0) maps.mac = map;
        }
        for (std::size_t i = 0; i < font.codeCount; ++i) {
            const ZV_PDF_FONT_CODE& code = font.codes[i];
            if (code.unit == 0) continue;
            // The first code showing a character decides its glyph.
            if (glyphs.count(code.unit) != 0) continue;
            // A glyph of 0 is not stored, so a later code that shows the same character still gets
            // its turn.
            if (const FT_UInt glyph = FindGlyph(face, maps, font, code)) glyphs[code.unit] = glyph;
        }
        // The characters the program's own Unicode map has keep their glyphs
        // (typing into the text finds them as before).
        if (!glyphs.empty() && FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
            FT_UInt glyph = 0;
            // FreeType reports the end of the map by setting glyph to 0. The size limit ends only
            // this walk, not the loop over the codes.
            for (FT_ULong character = FT_Get_First_Char(face, &glyph);
                 glyph != 0 && glyphs.size() < kMaxCharacters;
                 character = FT_Get_Next_Char(face, character, &glyph)) {
                // Leaves an entry found through a code untouched; only characters still absent are
                // added.
                glyphs.try_emplace(static_cast<std::uint32_t>(character), glyph);
            }
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    // Covers both a face that did not open and codes that found no glyph.
    if (glyphs.empty()) return {};
    // The old map has to go before the new one is added, or the directory would list two tables
    // with the same tag.
    std::erase_if(tables, [](const TABLE& table) {
        return std::memcmp(table.tag.data(), "cmap", 4) == 0;
    });
    tables.push_back(TABLE{{'c', 'm', 'a', 'p'}, UnicodeCmap(glyphs)});
    return WriteProgram(version, std::move(tables));
}

// Works backwards: it notes the first character that reaches each glyph in the Unicode map, then
// finds each code's glyph and reads that character off. If a code shows U+2013 and its glyph is
// listed under U+00AD, the result maps U+2013 to U+00AD.
std::map<char16_t, char16_t> PdfFontProgramCharacters(const ZV_PDF_FONT& font) {
    std::map<char16_t, char16_t> characters;
    std::uint32_t version = 0;
    std::vector<TABLE> tables;
    if (!font.simple || font.codes == nullptr || font.program == nullptr ||
        ReadTables(font.program, font.programBytes, version, tables))
        return characters;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return characters;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, font.program, static_cast<FT_Long>(font.programBytes), 0,
                           &face) == 0) {
        const FT_CharMap own = ProgramsOwnCharmap(face);
        std::map<FT_UInt, char16_t> shownBy;  // glyph to its first character
        if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
            FT_UInt glyph = 0;
            for (FT_ULong character = FT_Get_First_Char(face, &glyph); glyph != 0;
                 character = FT_Get_Next_Char(face, character, &glyph)) {
                // The result holds 16-bit characters, so higher ones are passed over.
                if (character <= 0xFFFF)
                    shownBy.try_emplace(glyph, static_cast<char16_t>(character));
            }
        }
        for (std::size_t i = 0; i < font.codeCount && !shownBy.empty(); ++i) {
            const ZV_PDF_FONT_CODE& code = font.codes[i];
            if (code.unit == 0 || characters.count(code.unit) != 0) continue;
            // Selected anew in each round, because the look-up in the program's own encoding below
            // switches the face to another map. A character that already has a glyph needs no
            // substitute.
            if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 &&
                FT_Get_Char_Index(face, code.unit) != 0)
                continue;
            FT_UInt glyph = 0;
            if (code.glyphName != nullptr && FT_HAS_GLYPH_NAMES(face))
                glyph = FT_Get_Name_Index(face, code.glyphName);
            // The program's encoding is asked only when the code has no glyph name; a name that is
            // not found does not lead here.
            if (glyph == 0 && code.glyphName == nullptr && own != nullptr &&
                FT_Set_Charmap(face, own) == 0)
                glyph = FT_Get_Char_Index(face, code.code);
            const auto found = shownBy.find(glyph);
            if (glyph != 0 && found != shownBy.end() && found->second != code.unit)
                characters[code.unit] = found->second;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return characters;
}

// Unlike PdfFontProgramCharacters, this gives the glyph number itself, so it also serves glyphs
// that no character of the Unicode map reaches, and fonts that are not simple.
std::map<std::uint16_t, std::uint32_t> PdfFontProgramGlyphs(const ZV_PDF_FONT& font) {
    std::map<std::uint16_t, std::uint32_t> glyphs;
    std::uint32_t version = 0;
    std::vector<TABLE> tables;
    if (font.codes == nullptr || font.program == nullptr ||
        ReadTables(font.program, font.programBytes, version, tables))
        return glyphs;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return glyphs;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, font.program, static_cast<FT_Long>(font.programBytes), 0,
                           &face) == 0) {
        const FT_CharMap own = ProgramsOwnCharmap(face);
        const bool unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
        // A bare CID-keyed program numbers its glyphs by CID for FreeType.
        const bool byCid = !font.simple && FT_IS_CID_KEYED(face);
        for (std::size_t i = 0; i < font.codeCount && glyphs.size() < kMaxCharacters; ++i) {
            const ZV_PDF_FONT_CODE& code = font.codes[i];
            if (code.unit == 0 || glyphs.count(code.unit) != 0) continue;
            // Without a Unicode map nothing is skipped here and each code goes on to the look-up.
            if (unicode && FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 &&
                FT_Get_Char_Index(face, code.unit) != 0)
                continue;
            FT_UInt glyph = 0;
            // The ways exclude one another: a glyph name that is not found gives 0 and does not go
            // on to the program's encoding.
            if (byCid) {
                glyph = code.code;
            } else if (font.simple && code.glyphName != nullptr && FT_HAS_GLYPH_NAMES(face)) {
                glyph = FT_Get_Name_Index(face, code.glyphName);
            } else if (font.simple && own != nullptr && FT_Set_Charmap(face, own) == 0) {
                glyph = FT_Get_Char_Index(face, code.code);
            }
            // A CID is taken over unchecked above, so this test keeps numbers outside the face out
            // of the result. A code that fails it leaves its character open for a later code.
            if (glyph != 0 && glyph < static_cast<FT_UInt>(face->num_glyphs))
                glyphs[code.unit] = glyph;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return glyphs;
}
