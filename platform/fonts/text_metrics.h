#pragma once
// What GDI reports of a font at a size (GetTextMetricsW) and which characters
// it maps (GetFontUnicodeRanges), computed from the font's own tables so that
// text lays out as it does where the program's projects were made.
#include <cstdint>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform {

// Cell height that a log font of height 0 asks for.
constexpr std::int32_t DEFAULT_CELL_HEIGHT = 16;

// The vertical metrics of a TEXTMETRICW, in pixels.
struct TEXT_METRICS {
    std::int32_t tmHeight = 0;  // ascent + descent
    std::int32_t tmAscent = 0;
    std::int32_t tmDescent = 0;
    std::int32_t tmInternalLeading = 0;  // height less the em
    std::int32_t tmExternalLeading = 0;  // extra line gap the font asks for
};

// The em height in pixels that a log font height asks of the face (< 0 em
// height, > 0 cell height, 0 the default cell height).
double EmPixelsOfLogHeight(FT_Face face, std::int32_t logHeight);

// The metrics for a log font height (< 0 em height, > 0 cell height, 0 the
// default). Ascent and descent are the OS/2 table's Windows values, the line
// gap that of the hhea table; a font without those tables (Type 1) uses the
// face's ascender, descender and line height. False for a face without units.
bool MeasureFace(FT_Face face, std::int32_t logHeight, TEXT_METRICS& metrics);

// A run of consecutive character codes.
struct UNICODE_RANGE {
    char16_t low = 0;
    std::uint16_t count = 0;
};

// The runs of Basic Multilingual Plane codes that the face maps, ascending.
// Empty for a face without a Unicode character map.
std::vector<UNICODE_RANGE> GetFaceUnicodeRanges(FT_Face face);

}  // namespace platform
