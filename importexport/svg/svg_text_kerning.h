#pragma once
// SVG text is drawn with the font's kerning: each pair of letters of one face
// stands as the face's kerning table moves them. The design's text has no
// kerning of its own, so the adjustment goes into the left letter's tracking
// (a factor on its advance), which the design keeps and draws.
#include <vector>

class CQZ_MivoObjectGlyph;

// The glyphs of one run in order, all of one font, freshly loaded (font
// size 1, tracking 1).
void ApplySvgPairKerning(const std::vector<CQZ_MivoObjectGlyph*>& glyphs);
