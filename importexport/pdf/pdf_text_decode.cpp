// Shown strings into UTF-16 text: codes of the font's width, mapped through
// its Unicode map, or single bytes read in the font's encoding with its
// "Differences" glyph names.
#include <podofo/podofo.h>

#include <cmath>
#include <cstring>
#include <string_view>

#include "importexport/pdf/pdf_text_object.h"

namespace {

// Codes 0x80 to 0x9F of WinAnsiEncoding; 0 where the encoding has none.
constexpr char16_t kWinAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

struct GlyphName {
    const char* name;
    char16_t unit;
};

// Glyph names of the standard Latin encodings that are not their own text.
constexpr GlyphName kGlyphNames[] = {
    {"space", 0x20}, {"exclam", 0x21}, {"quotedbl", 0x22}, {"numbersign", 0x23},
    {"dollar", 0x24}, {"percent", 0x25}, {"ampersand", 0x26}, {"quotesingle", 0x27},
    {"quoteright", 0x2019}, {"parenleft", 0x28}, {"parenright", 0x29},
    {"parenleft.case", 0x28}, {"parenright.case", 0x29}, {"asterisk", 0x2A}, {"plus", 0x2B},
    {"comma", 0x2C}, {"hyphen", 0x2D}, {"period", 0x2E}, {"slash", 0x2F}, {"zero", 0x30},
    {"one", 0x31}, {"two", 0x32}, {"three", 0x33}, {"four", 0x34}, {"five", 0x35},
    {"six", 0x36}, {"seven", 0x37}, {"eight", 0x38}, {"nine", 0x39}, {"colon", 0x3A},
    {"semicolon", 0x3B}, {"less", 0x3C}, {"equal", 0x3D}, {"greater", 0x3E},
    {"question", 0x3F}, {"at", 0x40}, {"bracketleft", 0x5B}, {"backslash", 0x5C},
    {"bracketright", 0x5D}, {"asciicircum", 0x5E}, {"underscore", 0x5F}, {"grave", 0x60},
    {"quoteleft", 0x2018}, {"braceleft", 0x7B}, {"bar", 0x7C}, {"braceright", 0x7D},
    {"asciitilde", 0x7E}, {"Euro", 0x20AC}, {"quotesinglbase", 0x201A}, {"florin", 0x192},
    {"quotedblbase", 0x201E}, {"ellipsis", 0x2026}, {"dagger", 0x2020},
    {"daggerdbl", 0x2021}, {"circumflex", 0x2C6}, {"perthousand", 0x2030},
    {"Scaron", 0x160}, {"guilsinglleft", 0x2039}, {"OE", 0x152}, {"Zcaron", 0x17D},
    {"quotedblleft", 0x201C}, {"quotedblright", 0x201D}, {"bullet", 0x2022},
    {"endash", 0x2013}, {"emdash", 0x2014}, {"tilde", 0x2DC}, {"trademark", 0x2122},
    {"scaron", 0x161}, {"guilsinglright", 0x203A}, {"oe", 0x153}, {"zcaron", 0x17E},
    {"Ydieresis", 0x178}, {"nbspace", 0xA0}, {"exclamdown", 0xA1}, {"cent", 0xA2},
    {"sterling", 0xA3}, {"currency", 0xA4}, {"yen", 0xA5}, {"brokenbar", 0xA6},
    {"section", 0xA7}, {"dieresis", 0xA8}, {"copyright", 0xA9}, {"ordfeminine", 0xAA},
    {"guillemotleft", 0xAB}, {"logicalnot", 0xAC}, {"sfthyphen", 0xAD}, {"registered", 0xAE},
    {"macron", 0xAF}, {"degree", 0xB0}, {"plusminus", 0xB1}, {"twosuperior", 0xB2},
    {"threesuperior", 0xB3}, {"acute", 0xB4}, {"mu", 0xB5}, {"paragraph", 0xB6},
    {"periodcentered", 0xB7}, {"cedilla", 0xB8}, {"onesuperior", 0xB9},
    {"ordmasculine", 0xBA}, {"guillemotright", 0xBB}, {"onequarter", 0xBC},
    {"onehalf", 0xBD}, {"threequarters", 0xBE}, {"questiondown", 0xBF}, {"Agrave", 0xC0},
    {"Aacute", 0xC1}, {"Acircumflex", 0xC2}, {"Atilde", 0xC3}, {"Adieresis", 0xC4},
    {"Aring", 0xC5}, {"AE", 0xC6}, {"Ccedilla", 0xC7}, {"Egrave", 0xC8}, {"Eacute", 0xC9},
    {"Ecircumflex", 0xCA}, {"Edieresis", 0xCB}, {"Igrave", 0xCC}, {"Iacute", 0xCD},
    {"Icircumflex", 0xCE}, {"Idieresis", 0xCF}, {"Eth", 0xD0}, {"Ntilde", 0xD1},
    {"Ograve", 0xD2}, {"Oacute", 0xD3}, {"Ocircumflex", 0xD4}, {"Otilde", 0xD5},
    {"Odieresis", 0xD6}, {"multiply", 0xD7}, {"Oslash", 0xD8}, {"Ugrave", 0xD9},
    {"Uacute", 0xDA}, {"Ucircumflex", 0xDB}, {"Udieresis", 0xDC}, {"Yacute", 0xDD},
    {"Thorn", 0xDE}, {"germandbls", 0xDF}, {"agrave", 0xE0}, {"aacute", 0xE1},
    {"acircumflex", 0xE2}, {"atilde", 0xE3}, {"adieresis", 0xE4}, {"aring", 0xE5},
    {"ae", 0xE6}, {"ccedilla", 0xE7}, {"egrave", 0xE8}, {"eacute", 0xE9},
    {"ecircumflex", 0xEA}, {"edieresis", 0xEB}, {"igrave", 0xEC}, {"iacute", 0xED},
    {"icircumflex", 0xEE}, {"idieresis", 0xEF}, {"eth", 0xF0}, {"ntilde", 0xF1},
    {"ograve", 0xF2}, {"oacute", 0xF3}, {"ocircumflex", 0xF4}, {"otilde", 0xF5},
    {"odieresis", 0xF6}, {"divide", 0xF7}, {"oslash", 0xF8}, {"ugrave", 0xF9},
    {"uacute", 0xFA}, {"ucircumflex", 0xFB}, {"udieresis", 0xFC}, {"yacute", 0xFD},
    {"thorn", 0xFE}, {"ydieresis", 0xFF}, {"minus", 0x2212}, {"dotlessi", 0x131},
    {"Lslash", 0x141}, {"lslash", 0x142}, {"fraction", 0x2044}, {"ring", 0x2DA},
    {"caron", 0x2C7}, {"breve", 0x2D8}, {"dotaccent", 0x2D9}, {"ogonek", 0x2DB},
    {"hungarumlaut", 0x2DD},
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A glyph name as text: the table, "uniXXXX", "uXXXX", else its letters
// (a ligature's components, a one-letter name itself).
void AppendGlyphName(const std::string& name, std::u16string& out) {
    for (const GlyphName& known : kGlyphNames) {
        if (name == known.name) {
            out.push_back(known.unit);
            return;
        }
    }
    const std::string_view view(name);
    std::size_t digitsAt = view.starts_with("uni") ? 3 : view.starts_with("u") ? 1 : 0;
    if (digitsAt > 0 && name.size() >= digitsAt + 4 && (name.size() - digitsAt) % 4 == 0) {
        std::u16string units;
        bool hex = true;
        for (std::size_t i = digitsAt; hex && i < name.size(); i += 4) {
            uint32_t value = 0;
            for (std::size_t k = 0; k < 4; ++k) {
                const int d = HexValue(name[i + k]);
                if (d < 0) hex = false;
                value = (value << 4) | static_cast<uint32_t>(d < 0 ? 0 : d);
            }
            units.push_back(static_cast<char16_t>(value));
        }
        if (hex) {
            out += units;
            return;
        }
    }
    // Suffixes (".sc", ".alt") do not change the character.
    const std::size_t dot = name.find('.');
    const std::string base = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    if (base != name) {
        AppendGlyphName(base, out);
        return;
    }
    for (const char c : name) out.push_back(static_cast<unsigned char>(c));
}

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

}  // namespace

int32_t PdfCodeWidth(const PDF_TEXT_OBJECT& text) {
    if (HasUnicodeMap(text)) {
        const int32_t width = text.font->unicodeMap->codeWidth;
        if (width >= 2 && width <= 8) return width & ~1;
        return text.font->kind == PDF_FONT_TYPE0 ? 4 : 2;
    }
    return text.font && text.font->kind == PDF_FONT_TYPE0 ? 4 : 2;
}

void DecodePdfCodes(PDF_TEXT_OBJECT& text, const std::string& bytes, std::u16string& units,
                    std::vector<uint32_t>& codes) {
    const std::size_t width = static_cast<std::size_t>(PdfCodeWidth(text) / 2);
    const bool mapped = HasUnicodeMap(text);
    for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
        uint32_t code = 0;
        for (std::size_t k = 0; k < width; ++k)
            code = (code << 8) | static_cast<unsigned char>(bytes[at + k]);
        if (code == 0 || code > INT32_MAX) continue;
        if (mapped) {
            text.codes.push_back(static_cast<char16_t>(code & 0xffff));
            const PDF_CMAP& cmap = *text.font->unicodeMap;
            if (const auto many = cmap.texts.find(code); many != cmap.texts.end()) {
                // A ligature's letters share the code and its width.
                for (std::size_t k = 0; k < many->second.size(); ++k) {
                    units.push_back(many->second[k]);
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
    // A simple font without a Unicode map shows single bytes in its encoding.
    const bool simple = !HasUnicodeMap(text) && PdfCodeWidth(text) == 2;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::size_t before = text.text.size();
        if (simple && font) {
            const auto found = font->differences.find(static_cast<int8_t>(units[i] & 0xff));
            if (found != font->differences.end() && !found->second.empty())
                AppendGlyphName(found->second, text.text);
            else
                text.text.push_back(SimpleByteUnit(font, units[i] & 0xff));
        } else if (simple) {
            text.text.push_back(SimpleByteUnit(nullptr, units[i] & 0xff));
        } else {
            text.text.push_back(units[i]);
        }
        // Each unit keeps its code; a name of several letters shares it.
        for (std::size_t k = before; k < text.text.size(); ++k) {
            text.shownCodes.push_back(i < codes.size() ? codes[i] : units[i]);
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

std::vector<uint16_t> GetShownTextCodes(const PDF_TEXT_OBJECT& text) {
    std::vector<uint16_t> codes;
    codes.reserve(text.text.size());
    for (const char16_t unit : text.text) codes.push_back(static_cast<uint16_t>(unit & 0xff));
    return codes;
}
