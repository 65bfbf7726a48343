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

// The size fields of a TEXTMETRICW, in pixels, and the em they are scaled
// from. The window system's GDI and the text model both measure with these,
// so a font measures the same in a window as in a design.
struct TEXT_METRICS {
    std::int32_t tmHeight = 0;  // ascent + descent
    std::int32_t tmAscent = 0;
    std::int32_t tmDescent = 0;
    std::int32_t tmInternalLeading = 0;  // height less the em
    std::int32_t tmExternalLeading = 0;  // extra line gap the font asks for
    std::int32_t tmAveCharWidth = 0;     // the OS/2 average width, else half the em
    std::int32_t tmMaxCharWidth = 0;     // the width of the face's bounding box
    double emPixels = 0;                 // the em, unrounded
};

// The em height in pixels that a log font height asks of the face (< 0 em
// height, > 0 cell height, 0 the default cell height).
double EmPixelsOfLogHeight(FT_Face face, std::int32_t logHeight);

// The metrics for a log font height (< 0 em height, > 0 cell height, 0 the
// default), as GDI computes them for outline fonts. Ascent and descent are
// the OS/2 table's Windows values; the internal leading is their sum less the
// em; the external leading is the hhea line gap less what the Windows cell
// already adds to the hhea cell, never below 0. A font without an OS/2 table
// takes the face's ascender and descender (from hhea, or from a Type 1 font's
// own metrics), and without an hhea table the face's line height less its
// cell stands for the line gap. False for a face without units.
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
