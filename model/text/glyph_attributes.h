#pragma once
// GLYPH_ATTRIBUTES: what the glyphs of a selection have in common, as the
// properties side bar and the text tool show and apply it: the values of the
// first glyph and, per value, whether the other glyphs differ ("mixed").
// One program-wide record holds the attributes that new text takes.
#include <array>
#include <cstdint>
#include <vector>

#include "model/text/font_info.h"

class CQZ_MivoObjectGlyph;

// The values that can be mixed, in the order of the record's flags.
enum GLYPH_ATTRIBUTE : std::size_t {
    GLYPH_ATTRIBUTE_FONT,
    GLYPH_ATTRIBUTE_FONT_SIZE,
    GLYPH_ATTRIBUTE_TRACKING,
    GLYPH_ATTRIBUTE_LINE_SPACING,
    GLYPH_ATTRIBUTE_VOFFSET,
    GLYPH_ATTRIBUTE_WIDTH,
    GLYPH_ATTRIBUTE_ROTATE_TYPE,
    GLYPH_ATTRIBUTE_ROTATE,
    GLYPH_ATTRIBUTE_SKEW,
    GLYPH_ATTRIBUTE_JUSTIFICATION,
    GLYPH_ATTRIBUTE_FIXED_SIZE_MODE,
    GLYPH_ATTRIBUTE_COUNT,
};

struct GLYPH_ATTRIBUTES {
    GLYPH_ATTRIBUTES() = default;
    ~GLYPH_ATTRIBUTES() { Free(); }
    GLYPH_ATTRIBUTES(const GLYPH_ATTRIBUTES&) = delete;
    GLYPH_ATTRIBUTES& operator=(const GLYPH_ATTRIBUTES&) = delete;

    // The font, the values and the mixed flags; not the glyph list.
    void CopyFrom(const GLYPH_ATTRIBUTES& other);
    void AddGlyph(CQZ_MivoObjectGlyph* glyph);
    // Takes the first glyph's values (justification and line spacing from
    // its text) and marks every value in which a later glyph differs.
    void Summarize();
    // Forgets the glyphs (they are not owned) and frees the font.
    void Free();

    bool IsMixed(GLYPH_ATTRIBUTE value) const { return mixed[value] != 0; }

    FONT_INFO font;
    double fontSize = 1;
    double tracking = 1;
    double lineSpacing = 0;
    double vOffset = 0;
    double width = 1;
    double rotate = 0;
    double skew = 0;
    std::int32_t rotateType = 0;
    std::int32_t justification = 0;
    std::int32_t fixedSizeMode = 0;
    std::array<std::uint8_t, GLYPH_ATTRIBUTE_COUNT> mixed{};
    std::vector<CQZ_MivoObjectGlyph*> glyphs;  // borrowed
};

// The attributes of new text: "Arial" at size 1, tracking and width 1,
// nothing else set. Made on first use; lives until the program exits.
GLYPH_ATTRIBUTES& DefaultGlyphAttributes();
