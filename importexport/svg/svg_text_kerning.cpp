// Pair kerning of imported SVG text, from the face's kerning table.
#include "importexport/svg/svg_text_kerning.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "model/text/font_info.h"
#include "model/text/glyph.h"
#include "platform/fonts/font_file.h"
#include "platform/fonts/system_fonts.h"

namespace {

// The pair's adjustment in ems; 0 when the face has no kerning for it.
double PairKerning(FT_Face face, FT_UInt first, FT_UInt second) {
    if (first == 0 || second == 0) return 0;
    FT_Vector kerning{};
    if (FT_Get_Kerning(face, first, second, FT_KERNING_UNSCALED, &kerning) != 0) return 0;
    return double(kerning.x) / face->units_per_EM;
}

void KernWithFace(const std::vector<CQZ_MivoObjectGlyph*>& glyphs, FT_Face face, bool ownTable) {
    if (face == nullptr || !FT_HAS_KERNING(face) || face->units_per_EM == 0) return;
    const auto index = [&](const CQZ_MivoObjectGlyph& glyph) {
        return ownTable ? FontGlyphIndex(glyph.font, face, glyph.code)
                        : FT_Get_Char_Index(face, glyph.code);
    };
    FT_UInt next = index(*glyphs.front());
    for (std::size_t i = 0; i + 1 < glyphs.size(); ++i) {
        CQZ_MivoObjectGlyph& left = *glyphs[i];
        const FT_UInt first = next;
        next = index(*glyphs[i + 1]);
        const double kerning = PairKerning(face, first, next);
        // Freshly loaded, the advance is in ems; a kerning that would turn
        // it back is not taken.
        if (kerning == 0 || !(left.advance > 0) || !(left.advance + kerning > 0)) continue;
        left.SetFontTracking(left.tracking * (left.advance + kerning) / left.advance);
    }
}

}  // namespace

void ApplySvgPairKerning(const std::vector<CQZ_MivoObjectGlyph*>& glyphs) {
    if (glyphs.size() < 2) return;
    // The run's letters share one font: a font file's face, or the
    // installed face the font's description matches.
    FONT_INFO& font = glyphs.front()->font;
    if (font.kind == FONT_KIND_FILE || font.kind == FONT_KIND_CONTENT) {
        if (const FT_Face face = font.GetFace(nullptr)) {
            KernWithFace(glyphs, face, true);
            return;
        }
    }
    platform::FontFace installed;
    if (platform::OpenLogFontFace(font.logFont, installed) == platform::FontFileStatus::Ok)
        KernWithFace(glyphs, installed.face(), false);
}
