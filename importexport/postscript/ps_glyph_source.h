#pragma once
// CQZ_PostscriptGlyphSource: where the text operators find the glyphs of
// shown text. The interpreter names the font (its FontName) and hands over
// the Type 1 program the file carried for it, if any; the source answers a
// glyph's outline and advance in the font's glyph space, which the font's
// FontMatrix maps to user space (1000 units to the em for an installed
// face, as for the standard fonts). Without a source text paints nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "importexport/postscript/ps_path.h"

struct POSTSCRIPT_GLYPH {
    // Closed contours; points flagged as in paths (a curve point starts a
    // cubic of it and the next two).
    std::vector<std::vector<POSTSCRIPT_PATH_POINT>> contours;
    double advance = 0.0;
};

class CQZ_PostscriptGlyphSource {
public:
    virtual ~CQZ_PostscriptGlyphSource() = default;
    // The glyph named `glyphName` (the font's Encoding entry for `code`);
    // false when neither the program nor an installed face has it.
    virtual bool FindGlyph(const std::string& fontName, const std::vector<uint8_t>* program,
                           const std::string& glyphName, int32_t code,
                           POSTSCRIPT_GLYPH& glyph) = 0;
    // The glyph names by code of the installed face's own encoding when it
    // is a symbol face (a symbol or dingbat font, whose codes are no
    // letters); false for a text face or none.
    virtual bool FindSymbolEncoding(const std::string& /*fontName*/,
                                    std::vector<std::string>& /*names*/) {
        return false;
    }
};

// The character a glyph name of the ISO Latin-1 encoding stands for (its
// code, the quotes as the typographic ones); -1 for another name.
int32_t PsLatin1CodeOfGlyphName(const std::string& name);
