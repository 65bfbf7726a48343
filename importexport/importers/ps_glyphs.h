#pragma once
// The PostScript importer's glyph source: a font's glyphs from the Type 1
// program the file carried for it, else from the installed face of its
// name (the standard fonts' names find their metric look-alikes through
// fontconfig), else from the default face. Faces and glyphs are kept for
// the import, which opens each face once.
//
// A hostile file may name fonts and glyphs without end: past a few dozen
// names the fonts share the default face, the kept glyphs are capped, and
// so are the glyphs looked up in all, so that text costs bounded memory and
// time whatever the file shows.
#include <cstddef>
#include <cstdint>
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
    bool FindSymbolEncoding(const std::string& fontName, std::vector<std::string>& names) override;

private:
    struct FACE {
        std::unique_ptr<platform::FontFace> face;  // null when none opened
        double scale = 1.0;                        // font units to glyph space
    };
    FACE& FaceOf(const std::string& fontName, const std::vector<uint8_t>* program);

    std::map<std::string, FACE> faces_;
    // Found glyphs, and the names a face lacks (an empty entry).
    std::map<std::pair<std::string, std::string>, std::unique_ptr<POSTSCRIPT_GLYPH>> glyphs_;
    std::int64_t lookups_ = 0;
    // Symbol faces' own encodings by font name; empty for a text face.
    std::map<std::string, std::vector<std::string>> encodings_;
};

// Fonts with a face of their own; glyphs kept; glyphs looked up in all.
inline constexpr std::size_t kMaxPostscriptFaces = 64;
inline constexpr std::size_t kMaxPostscriptKeptGlyphs = 50000;
inline constexpr std::int64_t kMaxPostscriptGlyphLookups = 200000;
