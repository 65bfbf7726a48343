#pragma once
// The PostScript importer's glyph source: a font's glyphs from the Type 1
// program the file carried for it, else from the installed face of its
// name (the standard fonts' names find their metric look-alikes through
// fontconfig), else from the default face. Faces and glyphs are kept for
// the import, which opens each face once.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "importexport/postscript/ps_glyph_source.h"

namespace platform {
class FontFace;
}

class CQZ_PostscriptFaceGlyphs final : public CQZ_PostscriptGlyphSource {
public:
    CQZ_PostscriptFaceGlyphs();
    ~CQZ_PostscriptFaceGlyphs() override;

    bool FindGlyph(const std::string& fontName, const std::vector<uint8_t>* program,
                   const std::string& glyphName, int32_t code, POSTSCRIPT_GLYPH& glyph) override;

private:
    struct FACE {
        std::unique_ptr<platform::FontFace> face;  // null when none opened
        double scale = 1.0;                        // font units to glyph space
    };
    FACE& FaceOf(const std::string& fontName, const std::vector<uint8_t>* program);

    std::map<std::string, FACE> faces_;
    // Found glyphs, and the names a face lacks (an empty entry).
    std::map<std::pair<std::string, std::string>, std::unique_ptr<POSTSCRIPT_GLYPH>> glyphs_;
};
