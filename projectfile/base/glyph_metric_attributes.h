#pragma once
// The glyph's metric attributes, "ascent" to "font_skew", in the order every
// project file version writes them, with the glyph field each one holds.
#include "model/text/glyph.h"

struct GLYPH_METRIC_ATTRIBUTE {
    const char* name;
    double CQZ_MivoObjectGlyph::*field;
};

inline constexpr GLYPH_METRIC_ATTRIBUTE kGlyphMetricAttributes[] = {
    {"ascent", &CQZ_MivoObjectGlyph::ascent},
    {"descent", &CQZ_MivoObjectGlyph::descent},
    {"leading", &CQZ_MivoObjectGlyph::leading},
    {"left_bearing", &CQZ_MivoObjectGlyph::leftBearing},
    {"right_bearing", &CQZ_MivoObjectGlyph::rightBearing},
    {"advance_width", &CQZ_MivoObjectGlyph::advance},
    {"font_size", &CQZ_MivoObjectGlyph::fontSize},
    {"font_tracking", &CQZ_MivoObjectGlyph::tracking},
    {"font_voffset", &CQZ_MivoObjectGlyph::vOffset},
    {"font_width", &CQZ_MivoObjectGlyph::width},
    {"font_rotate", &CQZ_MivoObjectGlyph::rotate},
    {"font_skew", &CQZ_MivoObjectGlyph::skew},
};
