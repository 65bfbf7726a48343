/*
 * Turns a PDF glyph name into UTF-16 text. The name is cut at its first period and split at
 * underscores; a piece is looked up in the sorted name table first and only then read as a
 * hexadecimal form. The pieces gather in a local string, which becomes a single ligature character
 * when it spells one and is appended to the caller's string at the very end, so a name that fails
 * leaves that string untouched.
 */
#include "importexport/pdf/pdf_glyph_names.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "importexport/pdf/pdf_glyph_name_table.h"

namespace {

struct LIGATURE {
    const char16_t* letters;
    char16_t unit;
};

constexpr LIGATURE kLigatures[] = {{u"ff", 0xFB00}, {u"fi", 0xFB01},  {u"fl", 0xFB02},
                                   {u"ffi", 0xFB03}, {u"ffl", 0xFB04}, {u"\u017Ft", 0xFB05},
                                   {u"st", 0xFB06}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of the hexadecimal digits, or -1 when one is not a digit.
int64_t HexValue(std::string_view digits) {
    int64_t value = 0;
    for (const char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return -1;
        // The callers pass four to six digits, so the value stays far below the int64_t limit.
        value = value * 16 + d;
    }
    return value;
}

bool IsSurrogate(int64_t value) {
    return value >= 0xD800 && value <= 0xDFFF;
}

void AppendCodePoint(int64_t value, std::u16string& out) {
    if (value < 0x10000) {
        out.push_back(static_cast<char16_t>(value));
        return;
    }
    // 0x1F600 leaves 0xF600 here: its high ten bits give 0xD83D and its low ten 0xDE00.
    value -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
}

// One component: a standard name, "uniXXXX[XXXX...]" or "uXXXX[XX]".
bool ComponentText(std::string_view name, std::u16string& out) {
    const PDF_GLYPH_NAME* end = kPdfGlyphNames + kPdfGlyphNameCount;
    // The binary search relies on the table's byte order; an entry out of place could be missed.
    const PDF_GLYPH_NAME* found =
        std::lower_bound(kPdfGlyphNames, end, name, [](const PDF_GLYPH_NAME& entry, std::string_view key) {
            return std::string_view(entry.name) < key;
        });
    if (found != end && std::string_view(found->name) == name) {
        out.push_back(found->unit);
        return true;
    }
    if (name.starts_with("uni") && name.size() > 3 && (name.size() - 3) % 4 == 0) {
        std::u16string units;
        for (std::size_t at = 3; at < name.size(); at += 4) {
            const int64_t value = HexValue(name.substr(at, 4));
            // Surrogates are refused group by group, so even a valid pair written as two groups
            // fails the whole name.
            if (value < 0 || IsSurrogate(value)) return false;
            units.push_back(static_cast<char16_t>(value));
        }
        out += units;
        return true;
    }
    if (name.starts_with("u") && name.size() >= 5 && name.size() <= 7) {
        const int64_t value = HexValue(name.substr(1));
        if (value < 0 || IsSurrogate(value) || value > 0x10FFFF) return false;
        AppendCodePoint(value, out);
        return true;
    }
    return false;
}

}  // namespace

bool PdfGlyphNameText(std::string_view name, std::u16string& out) {
    name = name.substr(0, std::min(name.find('.'), name.size()));
    if (name.empty()) return false;
    std::u16string text;
    while (!name.empty()) {
        const std::size_t underscore = std::min(name.find('_'), name.size());
        const std::string_view component = name.substr(0, underscore);
        if (!component.empty() && !ComponentText(component, text)) return false;
        name.remove_prefix(std::min(underscore + 1, name.size()));
    }
    if (text.empty()) return false;
    // The whole name is compared, not its parts: "f_f_i" becomes 0xFB03, while "f_i_x" stays three
    // letters.
    ComposePdfLigature(text);
    out += text;
    return true;
}

void ComposePdfLigature(std::u16string& text) {
    for (const LIGATURE& ligature : kLigatures) {
        if (text == ligature.letters) {
            text.assign(1, ligature.unit);
            return;
        }
    }
}
