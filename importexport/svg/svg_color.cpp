/*
 * Turns the text of an SVG colour or paint value into SVG_COLOR and SVG_PAINT records.
 * ParseSvgPaint handles none and url(#id) itself, looks the id up in the context's table and hands
 * plain colours and fallback colours to ParseSvgColor. That function tells the forms apart by
 * their first characters and ends in a keyword search. A gradient or pattern paint holds a bare
 * pointer into the element it names, so the element has to outlive the paint.
 */
#include "importexport/svg/svg_color.h"

#include <cstddef>
#include <cstdint>

#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"

namespace {

struct SvgColorKeyword {
    const char* name;
    std::uint32_t rgb;
};

// The colour keywords of SVG 1.1 with their sRGB values.
constexpr SvgColorKeyword kSvgColorKeywords[] = {
    {"aliceblue", 0xf0f8ff},
    {"antiquewhite", 0xfaebd7},
    {"aqua", 0x00ffff},
    {"aquamarine", 0x7fffd4},
    {"azure", 0xf0ffff},
    {"beige", 0xf5f5dc},
    {"bisque", 0xffe4c4},
    {"black", 0x000000},
    {"blanchedalmond", 0xffebcd},
    {"blue", 0x0000ff},
    {"blueviolet", 0x8a2be2},
    {"brown", 0xa52a2a},
    {"burlywood", 0xdeb887},
    {"cadetblue", 0x5f9ea0},
    {"chartreuse", 0x7fff00},
    {"chocolate", 0xd2691e},
    {"coral", 0xff7f50},
    {"cornflowerblue", 0x6495ed},
    {"cornsilk", 0xfff8dc},
    {"crimson", 0xdc143c},
    {"cyan", 0x00ffff},
    {"darkblue", 0x00008b},
    {"darkcyan", 0x008b8b},
    {"darkgoldenrod", 0xb8860b},
    {"darkgray", 0xa9a9a9},
    {"darkgreen", 0x006400},
    {"darkgrey", 0xa9a9a9},
    {"darkkhaki", 0xbdb76b},
    {"darkmagenta", 0x8b008b},
    {"darkolivegreen", 0x556b2f},
    {"darkorange", 0xff8c00},
    {"darkorchid", 0x9932cc},
    {"darkred", 0x8b0000},
    {"darksalmon", 0xe9967a},
    {"darkseagreen", 0x8fbc8f},
    {"darkslateblue", 0x483d8b},
    {"darkslategray", 0x2f4f4f},
    {"darkslategrey", 0x2f4f4f},
    {"darkturquoise", 0x00ced1},
    {"darkviolet", 0x9400d3},
    {"deeppink", 0xff1493},
    {"deepskyblue", 0x00bfff},
    {"dimgray", 0x696969},
    {"dimgrey", 0x696969},
    {"dodgerblue", 0x1e90ff},
    {"firebrick", 0xb22222},
    {"floralwhite", 0xfffaf0},
    {"forestgreen", 0x228b22},
    {"fuchsia", 0xff00ff},
    {"gainsboro", 0xdcdcdc},
    {"ghostwhite", 0xf8f8ff},
    {"gold", 0xffd700},
    {"goldenrod", 0xdaa520},
    {"gray", 0x808080},
    {"grey", 0x808080},
    {"green", 0x008000},
    {"greenyellow", 0xadff2f},
    {"honeydew", 0xf0fff0},
    {"hotpink", 0xff69b4},
    {"indianred", 0xcd5c5c},
    {"indigo", 0x4b0082},
    {"ivory", 0xfffff0},
    {"khaki", 0xf0e68c},
    {"lavender", 0xe6e6fa},
    {"lavenderblush", 0xfff0f5},
    {"lawngreen", 0x7cfc00},
    {"lemonchiffon", 0xfffacd},
    {"lightblue", 0xadd8e6},
    {"lightcoral", 0xf08080},
    {"lightcyan", 0xe0ffff},
    {"lightgoldenrodyellow", 0xfafad2},
    {"lightgray", 0xd3d3d3},
    {"lightgreen", 0x90ee90},
    {"lightgrey", 0xd3d3d3},
    {"lightpink", 0xffb6c1},
    {"lightsalmon", 0xffa07a},
    {"lightseagreen", 0x20b2aa},
    {"lightskyblue", 0x87cefa},
    {"lightslategray", 0x778899},
    {"lightslategrey", 0x778899},
    {"lightsteelblue", 0xb0c4de},
    {"lightyellow", 0xffffe0},
    {"lime", 0x00ff00},
    {"limegreen", 0x32cd32},
    {"linen", 0xfaf0e6},
    {"magenta", 0xff00ff},
    {"maroon", 0x800000},
    {"mediumaquamarine", 0x66cdaa},
    {"mediumblue", 0x0000cd},
    {"mediumorchid", 0xba55d3},
    {"mediumpurple", 0x9370db},
    {"mediumseagreen", 0x3cb371},
    {"mediumslateblue", 0x7b68ee},
    {"mediumspringgreen", 0x00fa9a},
    {"mediumturquoise", 0x48d1cc},
    {"mediumvioletred", 0xc71585},
    {"midnightblue", 0x191970},
    {"mintcream", 0xf5fffa},
    {"mistyrose", 0xffe4e1},
    {"moccasin", 0xffe4b5},
    {"navajowhite", 0xffdead},
    {"navy", 0x000080},
    {"oldlace", 0xfdf5e6},
    {"olive", 0x808000},
    {"olivedrab", 0x6b8e23},
    {"orange", 0xffa500},
    {"orangered", 0xff4500},
    {"orchid", 0xda70d6},
    {"palegoldenrod", 0xeee8aa},
    {"palegreen", 0x98fb98},
    {"paleturquoise", 0xafeeee},
    {"palevioletred", 0xdb7093},
    {"papayawhip", 0xffefd5},
    {"peachpuff", 0xffdab9},
    {"peru", 0xcd853f},
    {"pink", 0xffc0cb},
    {"plum", 0xdda0dd},
    {"powderblue", 0xb0e0e6},
    {"purple", 0x800080},
    {"red", 0xff0000},
    {"rosybrown", 0xbc8f8f},
    {"royalblue", 0x4169e1},
    {"saddlebrown", 0x8b4513},
    {"salmon", 0xfa8072},
    {"sandybrown", 0xf4a460},
    {"seagreen", 0x2e8b57},
    {"seashell", 0xfff5ee},
    {"sienna", 0xa0522d},
    {"silver", 0xc0c0c0},
    {"skyblue", 0x87ceeb},
    {"slateblue", 0x6a5acd},
    {"slategray", 0x708090},
    {"slategrey", 0x708090},
    {"snow", 0xfffafa},
    {"springgreen", 0x00ff7f},
    {"steelblue", 0x4682b4},
    {"tan", 0xd2b48c},
    {"teal", 0x008080},
    {"thistle", 0xd8bfd8},
    {"tomato", 0xff6347},
    {"turquoise", 0x40e0d0},
    {"violet", 0xee82ee},
    {"wheat", 0xf5deb3},
    {"white", 0xffffff},
    {"whitesmoke", 0xf5f5f5},
    {"yellow", 0xffff00},
    {"yellowgreen", 0x9acd32},
};

// Folds A to Z only, so the result does not depend on the C locale as tolower would, and bytes of
// UTF-8 sequences pass through unchanged.
char SvgLowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SvgEqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (SvgLowerAscii(a[i]) != SvgLowerAscii(b[i])) return false;
    }
    return true;
}

// A digit that is not hexadecimal counts as 0.
std::uint32_t SvgHexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    return 0;
}

// Takes the digits without the '#'. Six or more digits use the first six, three to five the first
// three, and fewer give black, so the alpha of "#rrggbbaa" or "#rgba" is passed over.
std::uint32_t ParseSvgHexColor(std::string_view digits) {
    if (digits.size() >= 6) {
        std::uint32_t rgb = 0;
        for (std::size_t i = 0; i < 6; ++i) rgb = rgb * 16 + SvgHexDigit(digits[i]);
        return rgb;
    }
    if (digits.size() >= 3) {
        // Times 17 writes a digit twice: 0xa * 17 = 170 = 0xaa, so "fa0" gives 0xffaa00.
        // Multiplication binds before the shift and the shift before the or, so the line needs no
        // parentheses.
        return SvgHexDigit(digits[0]) * 17 << 16 | SvgHexDigit(digits[1]) * 17 << 8 |
               SvgHexDigit(digits[2]) * 17;
    }
    return 0;
}

std::size_t SkipSvgColorSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSvgSpace(text[at])) ++at;
    return at;
}

// rgb(r, g, b) with components as numbers or percentages; the closing
// parenthesis is not checked.
int ParseSvgRgbColor(std::string_view text, std::uint32_t& rgb) {
    std::size_t at = 3;
    while (at < text.size() && (IsSvgSpace(text[at]) || text[at] == '(')) ++at;
    // Built aside, so that a bad second or third component leaves the caller's rgb as it was.
    std::uint32_t result = 0;
    for (int component = 0; component < 3; ++component) {
        if (component > 0) {
            while (at < text.size() && (IsSvgSpace(text[at]) || text[at] == ',')) ++at;
        }
        std::size_t used = 0;
        double value = SvgReadNumber(text.substr(at), &used);
        // The count of characters read tells a missing number from a real 0, as in "rgb(0,0,0)".
        if (used == 0) return SVG_PARSE_ERROR;
        // Spaces are passed before the test for '%', so "50 %" reads like "50%".
        at = SkipSvgColorSpaces(text, at + used);
        if (at < text.size() && text[at] == '%') {
            value *= 2.55;
            at = SkipSvgColorSpaces(text, at + 1);
        }
        // The clamp has to come before the cast: converting a double outside the range of uint32_t
        // is undefined, and a value above 255 would spill into the bits of the component before
        // it.
        if (!(value >= 0.0)) value = 0.0;  // NaN too
        if (value > 255.0) value = 255.0;
        // The fraction is dropped, and earlier components move up a byte each time: 1, 2, 3 go
        // through 0x01 and 0x0102 to 0x010203.
        result = result << 8 | static_cast<std::uint32_t>(value);
    }
    rgb = result;
    return SVG_OK;
}

}  // namespace

int ParseSvgColor(SVG_COLOR& color, std::string_view text) {
    if (text.empty()) {
        color.isCurrentColor = 0;
        color.rgb = 0;
        return SVG_OK;
    }
    if (text == "currentColor") {
        color.isCurrentColor = 1;
        return SVG_OK;
    }
    color.isCurrentColor = 0;
    if (text[0] == '#') {
        color.rgb = ParseSvgHexColor(text.substr(1));
        return SVG_OK;
    }
    const std::string_view trimmed = text.substr(SkipSvgColorSpaces(text, 0));
    // The one form that can fail. color.rgb then keeps its old value, but isCurrentColor is
    // already 0, so a caller that must keep its colour passes a copy.
    if (trimmed.starts_with("rgb")) return ParseSvgRgbColor(trimmed, color.rgb);
    color.rgb = 0;
    for (const SvgColorKeyword& keyword : kSvgColorKeywords) {
        if (SvgEqualsIgnoringCase(text, keyword.name)) {
            color.rgb = keyword.rgb;
            break;
        }
    }
    return SVG_OK;
}

SVG_ELEMENT* FindSvgUrlReference(SVG_PARSE_CONTEXT* document, std::string_view text,
                                 bool* isReference) {
    *isReference = false;
    if (!text.starts_with("url(#")) return nullptr;
    const std::size_t close = text.find(')');
    if (close == std::string_view::npos) return nullptr;
    *isReference = true;
    // isReference is already true, so without a document the text counts as a reference to an
    // unknown id and is not tried as a colour.
    if (document == nullptr) return nullptr;
    // 5 is the length of "url(#". In "url(#ab) red" the ')' is at 7, so the id is the 2 characters
    // from 5 on.
    return SvgIdTableLookup(document->idTable, text.substr(5, close - 5));
}

// paint is written only on the ways out with SVG_OK; an error returns before the first assignment,
// so the earlier paint stays.
int ParseSvgPaint(SVG_PAINT& paint, SVG_PARSE_CONTEXT* document, std::string_view text) {
    if (text == "none") {
        paint = SVG_PAINT{};
        return SVG_OK;
    }
    bool isReference = false;
    const SVG_ELEMENT* target = FindSvgUrlReference(document, text, &isReference);
    if (isReference) {
        // "url(#id) colour": the colour stands in for a reference that
        // paints nothing.
        std::string_view rest = text.substr(text.find(')') + 1);
        // Both ends are trimmed because ParseSvgColor looks for '#' at index 0 and compares
        // keywords at full length: from "url(#g) #f00 " it gets "#f00".
        rest.remove_prefix(SkipSvgColorSpaces(rest, 0));
        while (!rest.empty() && IsSvgSpace(rest.back())) rest.remove_suffix(1);
        SVG_PAINT fallback;
        bool hasFallback = !rest.empty();
        // "none" counts as a fallback, held by the default SVG_PAINT: with an unknown id "url(#x)
        // none" succeeds, while "url(#x)" alone is an error.
        if (hasFallback && rest != "none") {
            hasFallback = ParseSvgColor(fallback.color, rest) == SVG_OK;
            fallback.kind = SVG_PAINT_COLOR;
        }
        // An unreadable fallback colour has left kind at SVG_PAINT_COLOR, so the half-filled
        // record is swapped for a default one.
        const SVG_PAINT kept = hasFallback ? fallback : SVG_PAINT{};
        // A usable target is a gradient element with its record or a pattern element. The null
        // test comes first because the others read through target.
        if (target == nullptr || (target->kind == SVG_KIND_GRADIENT && !target->gradient) ||
            (target->kind != SVG_KIND_GRADIENT && target->kind != SVG_KIND_PATTERN)) {
            if (!hasFallback) return SVG_PARSE_ERROR;
            paint = fallback;
            return SVG_OK;
        }
        paint = SVG_PAINT{};
        paint.fallbackKind = kept.kind;
        paint.fallbackColor = kept.color;
        if (target->kind == SVG_KIND_GRADIENT) {
            paint.kind = SVG_PAINT_GRADIENT;
            paint.gradient = target->gradient.get();
        } else {
            paint.kind = SVG_PAINT_PATTERN;
            paint.pattern = target;
        }
        return SVG_OK;
    }
    // Starts from the present colour because currentColor does not set rgb; being a copy, it also
    // keeps a failed parse away from paint.
    SVG_COLOR color = paint.color;
    const int status = ParseSvgColor(color, text);
    if (status != SVG_OK) return status;
    paint = SVG_PAINT{};
    paint.kind = SVG_PAINT_COLOR;
    paint.color = color;
    return SVG_OK;
}
