/*
 * Converts text between UTF-8, UTF-16 and Windows-1252 and offers case, space and letter tests on
 * single UTF-16 units. UTF-8 input goes through DecodeOne, which both the conversion and the
 * validity check use, so the two agree on what is well formed. AnsiToUtf16 builds on that check to
 * choose between the encodings. The character tests answer ASCII by plain arithmetic and ask one
 * shared C.UTF-8 locale about the rest, independent of the process locale.
 */
#include "platform/text/utf.h"

#include <cstring>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace platform {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        // Above U+FFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, whose upper
        // bits give 0xD83D and whose lower ten give 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Expects a valid code point; surrogates are not filtered here, so Utf16ToUtf8 replaces them
// first. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at `i`; returns the code point or -1 for an
// invalid sequence, and advances `i` past what was consumed (at least 1).
long DecodeOne(std::string_view s, std::size_t& i) {
    const unsigned char b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra;
    char32_t cp;
    char32_t minimum;
    // C0 and C1 could only start overlong forms and F5 upward would pass U+10FFFF, so the ranges
    // leave them out; they end in the last branch together with stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return -1;
    }
    std::size_t j = i + 1;
    for (int k = 0; k < extra; ++k, ++j) {
        if (j >= s.size()) {
            i = j;
            return -1;
        }
        const unsigned char b = static_cast<unsigned char>(s[j]);
        if ((b & 0xC0) != 0x80) {
            // Stops on the offending byte without consuming it, so it is decoded afresh: C3 41
            // yields one U+FFFD and then "A", not a lost letter.
            i = j;
            return -1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i = j;
    // Checks what the lead byte alone cannot show: E0 80 AF decodes to 0x2F, below the minimum
    // 0x800, and ED A0 80 to the surrogate 0xD800.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return static_cast<long>(cp);
}

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Case mapping beyond ASCII needs a Unicode-aware locale whatever the
// process locale is; C.UTF-8 is always present on Debian.
locale_t UnicodeLocale() {
    // Created once and kept for the process. A null result is possible, so every user tests it
    // before calling a locale function.
    static locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return loc;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8, bool* valid) {
    std::u16string out;
    // Enough for any input: a sequence never yields more units than it has bytes, four bytes
    // giving at most two.
    out.reserve(utf8.size());
    bool ok = true;
    for (std::size_t i = 0; i < utf8.size();) {
        const long cp = DecodeOne(utf8, i);
        if (cp < 0) {
            ok = false;
            out.push_back(kReplacement);
        } else
            AppendCodePoint(out, static_cast<char32_t>(cp));
    }
    if (valid) *valid = ok;
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();)
        if (DecodeOne(bytes, i) < 0) return false;
    return true;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins the halves: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of `i` keeps the low half from being seen again as unpaired.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Gives one unit per byte: 0x80 becomes U+20AC, 0xE9 stays U+00E9, the unassigned 0x81 becomes
// U+FFFD.
std::u16string Cp1252ToUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            const char16_t mapped = kCp1252High[b - 0x80];
            out.push_back(mapped ? mapped : kReplacement);
        } else {
            out.push_back(b);
        }
    }
    return out;
}

std::string Utf16ToCp1252(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == c) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        out.push_back(mapped);
    }
    return out;
}

std::u16string AnsiToUtf16(std::string_view bytes) {
    // The choice holds for the whole text: C3 A9 is read as one U+00E9, but a single lone E9
    // anywhere turns all of it into Windows-1252.
    return IsValidUtf8(bytes) ? Utf8ToUtf16(bytes) : Cp1252ToUtf16(bytes);
}

std::size_t WideLength(const char16_t* text) {
    if (!text) return 0;
    std::size_t n = 0;
    while (text[n]) ++n;
    return n;
}

std::u16string WideTextOfBytes(const void* bytes, std::size_t size) {
    std::u16string text(bytes ? size / sizeof(char16_t) : 0, u'\0');
    // Copied bytewise because `bytes` need not be aligned for char16_t; an odd last byte is
    // dropped, so 7 bytes give 3 units.
    if (!text.empty()) std::memcpy(text.data(), bytes, text.size() * sizeof(char16_t));
    return text.substr(0, text.find(u'\0'));
}

char16_t WideToLower(char16_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? static_cast<char16_t>(c + 32) : c;
    // Half a surrogate pair has no case of its own; changing it would break the pair.
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    locale_t loc = UnicodeLocale();
    if (!loc) return c;
    const wint_t lower = towlower_l(static_cast<wint_t>(c), loc);
    // A mapping that does not fit one unit is refused, so the length of a text never changes.
    return lower <= 0xFFFF ? static_cast<char16_t>(lower) : c;
}

char16_t WideToUpper(char16_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? static_cast<char16_t>(c - 32) : c;
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    locale_t loc = UnicodeLocale();
    if (!loc) return c;
    const wint_t upper = towupper_l(static_cast<wint_t>(c), loc);
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

// The order is that of the lowered units, not of a language: "_" (0x5F) sorts before "A", which is
// compared as 0x61. When one text begins with the other, the shorter comes first.
int WideCompareNoCase(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = WideToLower(a[i]);
        const int cb = WideToLower(b[i]);
        if (ca != cb) return ca - cb;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool AsciiEqualNoCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    // Leaves everything beyond A to Z alone, so "É" and "é" differ here although WideCompareNoCase
    // can match them.
    auto lower = [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool IsWideSpace(char16_t c) {
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
    locale_t loc = UnicodeLocale();
    // The no-break space is named apart because the C library's space class leaves it out.
    return (loc && iswspace_l(static_cast<wint_t>(c), loc) != 0) || c == 0x00A0;
}

bool IsWideLetter(char16_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (c >= 0xD800 && c <= 0xDFFF) return false;
    locale_t loc = UnicodeLocale();
    // Without the locale, only ASCII letters count.
    return loc && iswalpha_l(static_cast<wint_t>(c), loc) != 0;
}

}  // namespace platform
