#pragma once
// The GDI glyph services for installed fonts: a character's outline as
// polygons of lines and cubic Bezier curves (GetGlyphOutlineW with
// GGO_BEZIER) and its A, B and C widths (GetCharABCWidthsW), taken from the
// face that a log font selects, at the log font's height. The outline comes
// in the platform's record layout: per polygon a TTPOLYGONHEADER followed by
// TTPOLYCURVE records, points in 16.16 fixed point, each polygon closed by
// an implied line back to its start.
#include <cstdint>

#include "platform/fonts/log_font.h"

namespace platform {

// A measuring device context with one installed font selected.
struct FONT_DC {
    LOGFONTW font{};
    std::int32_t pixelsPerInchY = SCREEN_PIXELS_PER_INCH;
};

struct FIXED {
    std::uint16_t fract;
    std::int16_t value;
};

struct POINTFX {
    FIXED x;
    FIXED y;
};

// x' = x eM11 + y eM21, y' = x eM12 + y eM22.
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

struct GLYPHMETRICS {
    std::uint32_t gmBlackBoxX = 0;
    std::uint32_t gmBlackBoxY = 0;
    std::int32_t gmptGlyphOriginX = 0;  // left of the black box
    std::int32_t gmptGlyphOriginY = 0;  // top of the black box, above the baseline
    std::int16_t gmCellIncX = 0;
    std::int16_t gmCellIncY = 0;
};

struct TTPOLYGONHEADER {
    std::uint32_t cb;  // bytes of the polygon, this header included
    std::uint32_t dwType;
    POINTFX pfxStart;
};

// The record header; `cpfx` points follow it.
struct TTPOLYCURVE_HEADER {
    std::uint16_t wType;
    std::uint16_t cpfx;
};

struct ABC {
    std::int32_t abcA;   // from the origin to the black box
    std::uint32_t abcB;  // the black box
    std::int32_t abcC;   // from the black box to the advance
};

enum : std::uint32_t {
    GGO_METRICS = 0,
    GGO_BEZIER = 3,
};
constexpr std::uint32_t GDI_ERROR = 0xFFFFFFFF;
constexpr std::uint32_t TT_POLYGON_TYPE = 24;
enum : std::uint16_t {
    TT_PRIM_LINE = 1,
    TT_PRIM_QSPLINE = 2,
    TT_PRIM_CSPLINE = 3,
};

FIXED FixedFromDouble(double value);
inline double FixedToDouble(FIXED value) {
    return value.value + value.fract / 65536.0;
}

// GGO_METRICS fills the metrics only (answers 0). GGO_BEZIER without a
// buffer (or with size 0) answers the bytes the outline needs; with a buffer
// at least that large it writes the outline and answers its size. A
// character without outline (a space) answers 0; a character the face does
// not map gives the face's missing glyph. GDI_ERROR: no installed face, a
// glyph the face refuses, another format, or a buffer too small. A null
// matrix is the identity (y up).
std::uint32_t GetGlyphOutlineW(const FONT_DC& dc, std::uint32_t character, std::uint32_t format,
                               GLYPHMETRICS* metrics, std::uint32_t bufferSize, void* buffer,
                               const MAT2* matrix);

// The widths of the characters first to last, in pixels at the font's
// height; A + B + C is the advance. False when no face can be opened or a
// glyph cannot be loaded.
bool GetCharABCWidthsW(const FONT_DC& dc, std::uint32_t first, std::uint32_t last, ABC* widths);

}  // namespace platform
