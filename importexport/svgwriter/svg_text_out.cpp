// Number, UTF-8 and escaped attribute text of the SVG writer.
#include "importexport/svgwriter/svg_text_out.h"

#include <charconv>
#include <cstdio>

namespace svgtk {

namespace {

// Converts numbers and UTF-16 text into the bytes the SVG writer puts out. Every Append function
// adds to the end of the caller's string and leaves what is already there. Surrogate pairs are
// joined into one code point first, and an unpaired half becomes U+FFFD, so the output stays valid
// UTF-8. AppendUtf8 leaves markup characters as they are; AppendEscaped is for text that must not
// end an attribute or open a tag.
void AppendCodePointUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

// At least two digits, without an upper limit: 0xE9 gives &#xe9; and 0x1F600 gives &#x1f600;.
void AppendHexReference(std::string& out, unsigned long value) {
    char buffer[24];
    const int n = std::snprintf(buffer, sizeof buffer, "&#x%02lx;", value);
    out.append(buffer, static_cast<std::size_t>(n));
}

}  // namespace

// Keeps six significant digits, not six decimals: 1234567 becomes 1.23457e+06 and 0.1 stays 0.1.
// to_chars ignores the locale, so the decimal sign is a point everywhere.
void AppendSvgNumber(std::string& out, double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    if (result.ec == std::errc{}) {
        out.append(buffer, result.ptr);
    } else {
        out += '0';
    }
}

std::string SvgNumber(double value) {
    std::string text;
    AppendSvgNumber(text, value);
    return text;
}

// The result needs no check, as the longest long long takes 20 characters.
void AppendSvgInt(std::string& out, long long value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendUtf8(std::string& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            const char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                               (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            AppendCodePointUtf8(out, c);
            // Steps over the low half, which would otherwise come up next as unpaired.
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendCodePointUtf8(out, 0xFFFD);
        } else {
            AppendCodePointUtf8(out, u);
        }
    }
}

void AppendEscaped(std::string& out, std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        switch (u) {
        // The continue belongs to the for loop, so a replaced character skips all the tests below.
        case u'"': out += "&quot;"; continue;
        case u'\'': out += "&apos;"; continue;
        case u'&': out += "&amp;"; continue;
        case u'<': out += "&lt;"; continue;
        case u'>': out += "&gt;"; continue;
        // XML readers turn a raw line break in an attribute into a blank; a reference keeps it.
        case u'\n': out += "&#x0a;"; continue;
        case u'\r': out += "&#x0d;"; continue;
        default: break;
        }
        if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const unsigned long c = 0x10000ul + ((static_cast<unsigned long>(u) - 0xD800) << 10) +
                                    (static_cast<unsigned long>(text[i + 1]) - 0xDC00);
            AppendHexReference(out, c);
            ++i;
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            AppendHexReference(out, 0xFFFD);
        } else if ((u & 0x80) != 0) {
            AppendHexReference(out, u);
        } else {
            AppendCodePointUtf8(out, u);
        }
    }
}

}  // namespace svgtk
