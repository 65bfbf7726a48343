/*
 * Formats UTF-16 text printf-style with the Windows reading of the directives, where a plain %s or
 * %c takes wide text. VFormatWide walks the format, has ParseSpec split each directive into a
 * Spec, fetches the arguments in order and sends numbers through FormatC with a rebuilt narrow
 * directive; strings and characters it converts and pads itself. FormatArgumentKinds runs the same
 * parser but only reports which argument types a format calls for. A conversion or size changed in
 * one of the two has to be changed in the other.
 */
#include "platform/text/wide_format.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/text/c_locale.h"
#include "platform/text/utf.h"

namespace platform {
namespace {

enum class Size { Default, Short, Char, Long, LongLong, SizeT, IntMax, LongDouble, Wide, Narrow };

// Counts UTF-16 units. With a width of -1 (none given) or a body already wide enough, `fill` is
// not positive and nothing is added or cut.
void Pad(std::u16string& out, std::u16string_view body, int width, bool left) {
    const int fill = width - static_cast<int>(body.size());
    if (!left)
        for (int i = 0; i < fill; ++i) out.push_back(u' ');
    out.append(body);
    if (left)
        for (int i = 0; i < fill; ++i) out.push_back(u' ');
}

// One conversion directive after its '%': flags, width and precision
// (-2 when given as '*'), size prefix and conversion character (0 when the
// format text ends inside it).
struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    Size size = Size::Default;
    char16_t conv = 0;
};

// Kept apart from -1, which means not written at all; only this value makes the formatter fetch an
// int for the field.
constexpr int kStar = -2;

// Widths and precisions written in a format text are capped, so a damaged
// text can neither overflow the number nor ask for a huge buffer.
constexpr int kMaxWrittenWidth = 4096;

const char16_t* ParseNumber(const char16_t* p, int& value) {
    value = 0;
    while (*p >= u'0' && *p <= u'9') {
        value = value * 10 + (*p++ - u'0');
        // Capped after each digit, before the next multiplication: "99999" runs 9, 99, 999, then
        // 9999 cut to 4096, then 40969 cut again. Without digits the value is 0, so "%.f" has
        // precision 0.
        if (value > kMaxWrittenWidth) value = kMaxWrittenWidth;
    }
    return p;
}

// Returns the place after the conversion character, or the terminator itself when the text ends
// first, so the callers' loops stop there. A later character is looked at only once the one before
// it has matched, which keeps the reads inside the text.
const char16_t* ParseSpec(const char16_t* p, Spec& spec) {
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0')
        spec.flags.push_back(static_cast<char>(*p++));
    if (*p == u'*') {
        spec.width = kStar;
        ++p;
    } else if (*p >= u'0' && *p <= u'9')
        p = ParseNumber(p, spec.width);
    if (*p == u'.') {
        ++p;
        if (*p == u'*') {
            spec.precision = kStar;
            ++p;
        } else
            p = ParseNumber(p, spec.precision);
    }
    Size& size = spec.size;
    if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') {
        size = Size::LongLong;
        p += 3;
    } else if (p[0] == u'I' && p[1] == u'3' && p[2] == u'2') {
        size = Size::Default;
        p += 3;
    } else if (p[0] == u'I') {
        size = Size::SizeT;
        ++p;
    } else if (p[0] == u'h' && p[1] == u'h') {
        size = Size::Char;
        p += 2;
    } else if (p[0] == u'h') {
        size = Size::Short;
        ++p;
    } else if (p[0] == u'l' && p[1] == u'l') {
        size = Size::LongLong;
        p += 2;
    } else if (p[0] == u'l') {
        size = Size::Long;
        ++p;
    } else if (p[0] == u'w') {
        size = Size::Wide;
        ++p;
    } else if (p[0] == u'z') {
        size = Size::SizeT;
        ++p;
    } else if (p[0] == u'j') {
        size = Size::IntMax;
        ++p;
    } else if (p[0] == u'L') {
        size = Size::LongDouble;
        ++p;
    }
    spec.conv = *p;
    return spec.conv ? p + 1 : p;
}

// With `lower` as u's', %s, %ls, %ws and %lS are wide, while %S and %hs are narrow. The answer
// decides which pointer type is fetched and read.
bool IsWideText(const Spec& spec, char16_t lower) {
    return (spec.conv == lower && spec.size != Size::Short) || spec.size == Size::Long ||
           spec.size == Size::Wide;
}

}  // namespace

std::u16string VFormatWide(const char16_t* format, va_list args) {
    std::u16string out;
    if (!format) return out;
    CLocaleScope scope;
    va_list ap;
    // Reads from a copy, so the caller's own list is not advanced.
    va_copy(ap, args);
    for (const char16_t* p = format; *p;) {
        if (*p != u'%') {
            out.push_back(*p++);
            continue;
        }
        // Keeps the position of the "%", so that a directive that cannot be carried out is written
        // back as it stood.
        const char16_t* start = p++;
        if (*p == u'%') {
            out.push_back(u'%');
            ++p;
            continue;
        }

        Spec parsed;
        p = ParseSpec(p, parsed);
        std::string& flags = parsed.flags;
        int width = parsed.width;
        // The int for a width comes before the one for a precision, and both before the value;
        // another order would hand each the wrong argument. A width of -8 means left-aligned in 8,
        // as in C.
        if (width == kStar) {
            width = va_arg(ap, int);
            if (width < 0) {
                flags.push_back('-');
                width = -width;
            }
        }
        int precision = parsed.precision;
        if (precision == kStar) precision = va_arg(ap, int);
        const Size size = parsed.size;
        const char16_t conv = parsed.conv;
        // The format ended inside the directive: "50%" comes out as "50%". The break leaves the
        // loop, as nothing is left to read.
        if (!conv) {
            out.append(start, p);
            break;
        }
        const bool left = flags.find('-') != std::string::npos;

        // Narrow spec for numeric conversions; width and precision are passed as *.
        auto spec = [&](const char* length, char c) {
            // "%-5d" becomes "%-*.*lld", called with 5 and -1. C takes a negative precision as not
            // given, so one shape serves with and without it, and a "0" flag keeps its effect.
            std::string s = "%" + flags + "*.*" + length + c;
            return s;
        };
        const int w = width < 0 ? 0 : width;
        switch (conv) {
        case u's':
        case u'S': {
            const bool wide = IsWideText(parsed, u's');
            std::u16string text;
            if (wide) {
                const char16_t* s = va_arg(ap, const char16_t*);
                text = s ? std::u16string(s) : std::u16string(u"(null)");
            } else {
                const char* s = va_arg(ap, const char*);
                text = s ? Utf8ToUtf16(s) : std::u16string(u"(null)");
            }
            // Cuts after the conversion, so the precision counts UTF-16 units, not source bytes.
            // The argument has been read up to its terminator by then and needs one even when a
            // precision is given.
            if (precision >= 0 && static_cast<std::size_t>(precision) < text.size())
                text.resize(precision);
            Pad(out, text, width, left);
            break;
        }
        case u'c':
        case u'C': {
            const bool wide = IsWideText(parsed, u'c');
            // Characters of either kind arrive as int through the promotion of variadic arguments.
            // A narrow one is read as Windows-1252, so 0x80 prints U+20AC.
            const int v = va_arg(ap, int);
            std::u16string text;
            if (wide)
                text.push_back(static_cast<char16_t>(v));
            else
                text = Cp1252ToUtf16(std::string(1, static_cast<char>(v)));
            Pad(out, text, width, left);
            break;
        }
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o': {
            const char c = static_cast<char>(conv);
            const bool isSigned = conv == u'd' || conv == u'i';
            std::string text;
            // Each branch fetches exactly the type its size stands for; a va_arg of another type
            // is undefined and may shift all arguments after it.
            if (size == Size::LongLong || size == Size::IntMax) {
                if (isSigned)
                    text = FormatC(spec("ll", c).c_str(), w, precision, va_arg(ap, long long));
                else
                    text = FormatC(spec("ll", c).c_str(), w, precision,
                                   va_arg(ap, unsigned long long));
            } else if (size == Size::Long) {
                if (isSigned)
                    text = FormatC(spec("l", c).c_str(), w, precision, va_arg(ap, long));
                else
                    text = FormatC(spec("l", c).c_str(), w, precision, va_arg(ap, unsigned long));
            } else if (size == Size::SizeT) {
                if (isSigned)
                    text = FormatC(spec("z", c).c_str(), w, precision, va_arg(ap, std::intptr_t));
                else
                    text = FormatC(spec("z", c).c_str(), w, precision, va_arg(ap, std::size_t));
            } else {
                const int v = va_arg(ap, int);
                long long value = v;
                // Cuts the promoted int back to the size asked for before it is widened: %hu with
                // 70000 prints 4464. The last case keeps %x of -1 at "ffffffff" instead of sixteen
                // digits.
                if (size == Size::Short)
                    value = isSigned ? static_cast<short>(v) : static_cast<unsigned short>(v);
                else if (size == Size::Char)
                    value = isSigned ? static_cast<signed char>(v) : static_cast<unsigned char>(v);
                else if (!isSigned)
                    value = static_cast<unsigned int>(v);
                text = FormatC(spec("ll", c).c_str(), w, precision, value);
            }
            out += Utf8ToUtf16(text);
            break;
        }
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A': {
            const char c = static_cast<char>(conv);
            std::string text;
            // A long double is passed differently from a double, so only the L prefix may select
            // that fetch.
            if (size == Size::LongDouble)
                text = FormatC(spec("L", c).c_str(), w, precision, va_arg(ap, long double));
            else
                text = FormatC(spec("", c).c_str(), w, precision, va_arg(ap, double));
            out += Utf8ToUtf16(text);
            break;
        }
        case u'p': {
            out += Utf8ToUtf16(FormatC("%*p", width < 0 ? 0 : width, va_arg(ap, void*)));
            break;
        }
        // The pointer is taken to keep later arguments in step, but nothing is stored through it.
        case u'n': (void)va_arg(ap, void*); break;
        default:
            // Unknown conversion: keep the text as written.
            out.append(start, p);
            break;
        }
    }
    va_end(ap);
    return out;
}

// One letter per argument, in the order VFormatWide fetches them: "%-*s %I64d %S" gives "iWLN",
// the first letter being the width.
std::string FormatArgumentKinds(const char16_t* format) {
    std::string kinds;
    if (!format) return kinds;
    for (const char16_t* p = format; *p;) {
        if (*p++ != u'%') continue;
        if (*p == u'%') {
            ++p;
            continue;
        }
        Spec spec;
        p = ParseSpec(p, spec);
        if (!spec.conv) break;
        if (spec.width == kStar) kinds += 'i';
        if (spec.precision == kStar) kinds += 'i';
        switch (spec.conv) {
        case u's':
        case u'S': kinds += IsWideText(spec, u's') ? 'W' : 'N'; break;
        case u'c':
        // Wide and narrow characters share the letter of int, since both are passed as one; the h
        // and hh integers below do too.
        case u'C': kinds += 'i'; break;
        case u'd':
        case u'i':
        case u'u':
        case u'x':
        case u'X':
        case u'o':
            if (spec.size == Size::LongLong || spec.size == Size::IntMax)
                kinds += 'L';
            else if (spec.size == Size::Long)
                kinds += 'l';
            else if (spec.size == Size::SizeT)
                kinds += 'z';
            else
                kinds += 'i';
            break;
        case u'f':
        case u'F':
        case u'e':
        case u'E':
        case u'g':
        case u'G':
        case u'a':
        case u'A': kinds += spec.size == Size::LongDouble ? 'D' : 'd'; break;
        case u'p':
        case u'n': kinds += 'p'; break;
        default: break;  // written as text, takes no argument
        }
    }
    return kinds;
}

std::u16string FormatWide(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    std::u16string result = VFormatWide(format, args);
    va_end(args);
    return result;
}

}  // namespace platform
