// Shown strings into UTF-16 text: a Type0 font's codes of its width mapped
// through its Unicode map; a simple font's single bytes through its
// ToUnicode map, else by the glyph names of its "Differences", else in its
// encoding.
#include <podofo/podofo.h>

#include <cmath>

#include "importexport/pdf/pdf_glyph_names.h"
#include "importexport/pdf/pdf_text_object.h"

namespace {

// Codes 0x80 to 0x9F of WinAnsiEncoding; 0 where the encoding has none.
constexpr char16_t kWinAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// One byte of a simple font as text: WinAnsi's high codes, else Latin-1.
char16_t SimpleByteUnit(const PDF_FONT* font, uint32_t byte) {
    if (byte >= 0x80 && byte < 0xA0 &&
        (!font || font->encodingName.empty() || font->encodingName == "WinAnsiEncoding")) {
        if (const char16_t unit = kWinAnsiHigh[byte - 0x80]) return unit;
    }
    return static_cast<char16_t>(byte);
}

bool HasUnicodeMap(const PDF_TEXT_OBJECT& text) {
    return text.font && text.font->unicodeMap && !text.font->unicodeMap->map.empty();
}

// A simple font's codes are single bytes, whatever code space its
// ToUnicode map declares.
bool IsSimpleFont(const PDF_TEXT_OBJECT& text) {
    return !text.font || text.font->kind != PDF_FONT_TYPE0;
}

// Code 0 is a character of a simple font only when the font says what it is.
bool SimpleFontDefinesCodeZero(const PDF_TEXT_OBJECT& text) {
    if (!text.font) return false;
    const PDF_CMAP* map = text.font->unicodeMap.get();
    return (map && map->map.count(0) != 0) || text.font->differences.count(0) != 0;
}

// The text of a simple font's byte: its ToUnicode value, else the glyph name
// "Differences" gives it, else the byte in the font's encoding.
void AppendSimpleCode(const PDF_FONT* font, uint32_t byte, std::u16string& out) {
    if (font && font->unicodeMap) {
        const PDF_CMAP& map = *font->unicodeMap;
        if (const auto many = map.texts.find(byte); many != map.texts.end()) {
            std::u16string letters = many->second;
            ComposePdfLigature(letters);
            out += letters;
            return;
        }
        if (const auto found = map.map.find(byte); found != map.map.end()) {
            out.push_back(static_cast<char16_t>(found->second & 0xffff));
            return;
        }
    }
    if (font) {
        const auto found = font->differences.find(static_cast<int8_t>(byte & 0xff));
        if (found != font->differences.end() && PdfGlyphNameText(found->second, out)) return;
    }
    out.push_back(SimpleByteUnit(font, byte & 0xff));
}

}  // namespace

int32_t PdfCodeWidth(const PDF_TEXT_OBJECT& text) {
    if (IsSimpleFont(text)) return 2;
    if (HasUnicodeMap(text)) {
        const int32_t width = text.font->unicodeMap->codeWidth;
        if (width >= 2 && width <= 8) return width & ~1;
    }
    return 4;
}

void DecodePdfCodes(PDF_TEXT_OBJECT& text, const std::string& bytes, std::u16string& units,
                    std::vector<uint32_t>& codes) {
    const std::size_t width = static_cast<std::size_t>(PdfCodeWidth(text) / 2);
    // A simple font's bytes are read in its encoding when the text is stored.
    const bool simple = IsSimpleFont(text);
    const bool mapped = HasUnicodeMap(text) && !simple;
    const bool keepZero = simple && SimpleFontDefinesCodeZero(text);
    for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
        uint32_t code = 0;
        for (std::size_t k = 0; k < width; ++k)
            code = (code << 8) | static_cast<unsigned char>(bytes[at + k]);
        if ((code == 0 && !keepZero) || code > INT32_MAX) continue;
        if (mapped) {
            text.codes.push_back(static_cast<char16_t>(code & 0xffff));
            const PDF_CMAP& cmap = *text.font->unicodeMap;
            if (const auto many = cmap.texts.find(code); many != cmap.texts.end()) {
                // A ligature's letters share the code and its width, unless
                // they are one of the ligature characters.
                std::u16string letters = many->second;
                ComposePdfLigature(letters);
                for (std::size_t k = 0; k < letters.size(); ++k) {
                    units.push_back(letters[k]);
                    codes.push_back(k == 0 ? code : code | kPdfLigatureLetter);
                }
                continue;
            }
            const auto found = cmap.map.find(code);
            units.push_back(
                static_cast<char16_t>((found != cmap.map.end() ? found->second : code) & 0xffff));
        } else {
            units.push_back(static_cast<char16_t>(code & 0xffff));
        }
        codes.push_back(code);
    }
}

void StoreShownText(PDF_TEXT_OBJECT& text, const std::u16string& units,
                    const std::vector<uint32_t>& codes, const std::vector<double>& adjustments) {
    text.text.clear();
    text.shownCodes.clear();
    text.adjustments.clear();
    const PDF_FONT* font = text.font.get();
    const bool simple = IsSimpleFont(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::size_t before = text.text.size();
        if (simple) {
            AppendSimpleCode(font, units[i] & 0xff, text.text);
        } else {
            text.text.push_back(units[i]);
        }
        // Each unit keeps its code; a text of several units shares it.
        for (std::size_t k = before; k < text.text.size(); ++k) {
            const uint32_t code = i < codes.size() ? codes[i] : units[i];
            text.shownCodes.push_back(k == before ? code : code | kPdfLigatureLetter);
            text.adjustments.push_back(k == before && i < adjustments.size() ? adjustments[i] : 0);
        }
    }
}

bool DecodeShowString(PDF_TEXT_OBJECT& text, const PoDoFo::PdfVariant& operand) {
    if (!operand.IsString() && !operand.IsHexString()) return false;
    const PoDoFo::PdfString& string = operand.GetString();
    const PoDoFo::pdf_long length = string.IsValid() ? string.GetLength() : 0;
    if (length <= 0 || !string.GetString()) return false;
    const std::string bytes(string.GetString(), static_cast<std::size_t>(length));
    std::u16string units;
    std::vector<uint32_t> codes;
    DecodePdfCodes(text, bytes, units, codes);
    StoreShownText(text, units, codes, {});
    return true;
}

bool DecodeShowArray(PDF_TEXT_OBJECT& text, const PoDoFo::PdfVariant& operand) {
    if (!operand.IsArray()) return false;
    const PoDoFo::PdfArray& array = operand.GetArray();
    if (array.empty()) return false;
    std::u16string units;
    std::vector<uint32_t> codes;
    std::vector<double> adjustments;
    double pending = 0;
    for (const PoDoFo::PdfObject& element : array) {
        if (element.IsReal() || element.IsNumber()) {
            const double value = element.GetReal();
            if (std::isfinite(value)) pending += value;
            continue;
        }
        if (!element.IsString() && !element.IsHexString()) continue;
        const PoDoFo::PdfString& string = element.GetString();
        const PoDoFo::pdf_long length = string.IsValid() ? string.GetLength() : 0;
        if (length <= 0 || !string.GetString()) continue;
        const std::size_t first = units.size();
        DecodePdfCodes(text, std::string(string.GetString(), static_cast<std::size_t>(length)),
                       units, codes);
        adjustments.resize(units.size(), 0);
        if (units.size() > first) {
            adjustments[first] += pending;
            pending = 0;
        }
    }
    StoreShownText(text, units, codes, adjustments);
    return true;
}

std::u16string PdfSimpleCodeText(const PDF_FONT* font, uint32_t byte) {
    std::u16string text;
    AppendSimpleCode(font, byte & 0xff, text);
    return text;
}

std::vector<uint16_t> GetShownTextCodes(const PDF_TEXT_OBJECT& text) {
    std::vector<uint16_t> codes;
    codes.reserve(text.text.size());
    for (const char16_t unit : text.text) codes.push_back(static_cast<uint16_t>(unit & 0xff));
    return codes;
}
