#pragma once
// Turning one character of one font into a glyph's outline, metrics and
// highlight box. Font files and content fonts are read with FreeType,
// unscaled, and decomposed into moves, lines, quadratic curves (kept as their
// exact cubic form) and cubic curves; installed fonts come from the
// platform's cubic outlines. Single-line fonts keep their strokes open and
// have no fill. The outline is built on an em of the glyph's `em` units, y
// downward, then scaled into internal units; the metrics end in inches at
// font size 1. CQZ_MivoObjectGlyph::ReplaceFont reloads a glyph in place.
#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "model/text/glyph.h"

// What to load and the layout values to apply to the new glyph.
struct GLYPH_LOAD_REQUEST {
    std::uint16_t code = 0;  // a UTF-16 code unit; 10 is a new line
    const FONT_INFO* font = nullptr;
    double size = 1;  // kept as the glyph's pending size for its text
    std::int32_t glyphType = GLYPH_TYPE_HORIZONTAL;
    double width = 1;
    double tracking = 1;
    double vOffset = 0;
    double rotate = 0;
    double skew = 0;
    std::int32_t rotateType = 0;
    std::int32_t fixedSizeMode = GLYPH_FIXED_SIZE_NONE;
    void* contentContext = nullptr;  // passed on for content fonts
    // For installed fonts: a context with the font selected at an em of 1024
    // pixels, shared by many loads; null makes a temporary one.
    const platform::FONT_DC* deviceContext = nullptr;
};

// Builds a fresh glyph: its font, outline, metrics, em box and highlight
// box, then the requested fixed-size mode and layout values. False (with an
// empty outline) for no font or when no outline can be read.
bool LoadGlyphOutline(CQZ_MivoObjectGlyph& glyph, const GLYPH_LOAD_REQUEST& request);

// Whether the glyph's font (as loaded) has a glyph of its own for the
// character, not its missing glyph. A font that cannot be asked answers yes.
bool GlyphFontMapsCharacter(CQZ_MivoObjectGlyph& glyph, std::uint16_t character,
                            void* contentContext = nullptr);

// The FreeType decomposition callbacks; `user` is the glyph. A font-unit
// point (x, y) becomes (x s, (E - y) s), s the glyph's outline scale and E
// its units per em. Each adds to the outline fingerprint and answers 0.
int GlyphMoveTo(const FT_Vector* to, void* user);
int GlyphLineTo(const FT_Vector* to, void* user);
int GlyphConicTo(const FT_Vector* control, const FT_Vector* to, void* user);
int GlyphCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
                 void* user);
