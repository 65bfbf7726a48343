// Building a glyph from a load request, and reloading one in another font.
#include "model/text/glyph_loading.h"

#include <cmath>
#include <string>

#include "model/object/object_matrix.h"
#include "platform/fonts/system_fonts.h"

namespace {

bool IsFileOrContent(const FONT_INFO& font) {
    return font.kind == FONT_KIND_FILE || font.kind == FONT_KIND_CONTENT;
}

// The outline and horizontal metrics in the glyph's font, from its FreeType
// face when it has one, else from the platform. `fromFace` tells which.
bool LoadOutline(CQZ_MivoObjectGlyph& glyph, std::uint16_t character, void* contentContext,
                 const platform::FONT_DC* dc, bool& fromFace) {
    fromFace = false;
    if (IsFileOrContent(glyph.font)) {
        if (const FT_Face face = glyph.font.GetFace(contentContext)) {
            if (face->units_per_EM == 0) return false;
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(glyph.font.GetPixelSize()));
            glyph.unitsPerEm = face->units_per_EM;
            glyph.unitsPerEmValue = face->units_per_EM;
            glyph.outlineScale = glyph.em / glyph.unitsPerEmValue;
            fromFace = true;
            return glyph.LoadFreeTypeOutline(character, contentContext);
        }
    }
    return glyph.LoadSystemOutline(character, dc);
}

// Whether the glyph's font maps the character to a glyph of its own (not
// to its missing glyph).
bool FontMaps(CQZ_MivoObjectGlyph& glyph, std::uint16_t character, void* contentContext,
              bool fromFace) {
    if (fromFace) {
        const FT_Face face = glyph.font.GetFace(contentContext);
        return face == nullptr || FontGlyphIndex(glyph.font, face, character) != 0;
    }
    platform::FontFace face;
    if (platform::OpenLogFontFace(glyph.font.logFont, face) != platform::FontFileStatus::Ok)
        return true;
    return FT_Get_Char_Index(face.face(), character) != 0;
}

// A character the font does not have shows as the font's missing glyph. A
// font whose missing glyph is blank would leave such a character unseen,
// and a text of them without bounds to see or pick: it gets a hollow box on
// the baseline instead, within its advance. Blanks and line ends stay blank.
void OutlineMissingGlyph(CQZ_MivoObjectGlyph& glyph, std::uint16_t character, void* contentContext,
                         bool fromFace) {
    if (!glyph.outline.paths.empty() || character <= 32 || character == 0x3000) return;
    if (FontMaps(glyph, character, contentContext, fromFace)) return;
    const double baseline = fromFace ? glyph.em - glyph.descent : glyph.ascent;
    const double stroke = glyph.em * 0.05;
    const double left = glyph.advance * 0.15, right = glyph.advance * 0.85;
    const double top = baseline - glyph.em * 0.7;
    if (right - left < stroke) return;
    auto box = [&](double x0, double y0, double x1, double y1, bool clockwise) {
        glyph.outline.MoveTo(x0, y0, END_PATH_DETECT_CLOSED);
        if (clockwise) {
            glyph.outline.LineTo(x1, y0);
            glyph.outline.LineTo(x1, y1);
            glyph.outline.LineTo(x0, y1);
        } else {
            glyph.outline.LineTo(x0, y1);
            glyph.outline.LineTo(x1, y1);
            glyph.outline.LineTo(x1, y0);
        }
        glyph.outline.EndCurrentPath(END_PATH_CLOSE);
    };
    box(left, top, right, baseline, true);
    if (right - left > 3 * stroke)
        box(left + stroke, top + stroke, right - stroke, baseline - stroke, false);
}

// Ascent, descent (positive) and leading of the glyph's font, em units.
void TakeFontMetrics(CQZ_MivoObjectGlyph& glyph, void* contentContext) {
    FONT_METRICS metrics;
    glyph.font.GetMetrics(metrics, contentContext);
    glyph.ascent = metrics.ascent;
    glyph.descent = std::fabs(metrics.descent);
    glyph.leading = metrics.leading;
    glyph.StoreAltName(glyph.font.name);
}

// FreeType outlines have their baseline at the em's bottom, platform ones
// at 0: both are brought to the baseline of the cell.
void PlaceOnBaseline(CQZ_MivoObjectGlyph& glyph, bool fromFace) {
    glyph.outline.Translate(0.0, fromFace ? -glyph.descent : glyph.ascent);
}

GLYPH_EM_BOX EmBoxOf(const CQZ_MivoPathList& outline) {
    return GLYPH_EM_BOX{outline.bounds.x0, outline.bounds.x1, outline.bounds.y0, outline.bounds.y1};
}

// Metrics from em units to inches at the given size.
void ScaleMetrics(CQZ_MivoObjectGlyph& glyph, double factor) {
    for (double* value : {&glyph.leftBearing, &glyph.ascent, &glyph.descent, &glyph.leading,
                          &glyph.rightBearing, &glyph.advance}) {
        *value *= factor;
    }
}

}  // namespace

bool LoadGlyphOutline(CQZ_MivoObjectGlyph& glyph, const GLYPH_LOAD_REQUEST& request) {
    glyph.singleLine = request.font ? request.font->singleLine : 0;
    glyph.ClearOutline();
    glyph.glyphType = request.glyphType;
    glyph.fingerprint = GLYPH_OUTLINE_FINGERPRINT{};
    if (!request.font) return false;
    glyph.font.CopyFromWithSize(*request.font, static_cast<std::int32_t>(glyph.em));
    bool fromFace = false;
    if (!LoadOutline(glyph, request.code, request.contentContext, request.deviceContext,
                     fromFace)) {
        glyph.ClearOutline();
        return false;
    }
    glyph.code = request.code;
    TakeFontMetrics(glyph, request.contentContext);
    glyph.name.Assign(std::u16string(1, static_cast<char16_t>(request.code)));
    PlaceOnBaseline(glyph, fromFace);
    OutlineMissingGlyph(glyph, request.code, request.contentContext, fromFace);
    glyph.emBox = glyph.outline.paths.empty() ? GLYPH_EM_BOX{0.0, glyph.advance, 0.0, glyph.ascent}
                                              : EmBoxOf(glyph.outline);
    // A loaded glyph has no platform widths (the defaults).
    if (glyph.Rare().platformWidths[0] != 0.0 || glyph.Rare().platformWidths[1] != 0.0)
        glyph.EditRare().platformWidths[0] = glyph.EditRare().platformWidths[1] = 0.0;
    glyph.EditGlyphFields().emWidth = glyph.advance / glyph.em;
    glyph.highlightBox->SetBoxSize(glyph.advance, glyph.ascent + glyph.descent);
    glyph.Scale(glyph.GlyphFields().emScale, glyph.GlyphFields().emScale, TRANSFORM_NONE);
    glyph.loadedBounds = glyph.bounds;
    ScaleMetrics(glyph, 1.0 / glyph.em);
    if (glyph.glyphType == GLYPH_TYPE_VERTICAL) glyph.advance = 1.0;
    glyph.glyphOriginTransform = glyph.transform;
    glyph.fontSize = glyph.tracking = glyph.width = 1.0;
    glyph.vOffset = glyph.rotate = glyph.skew = 0.0;
    glyph.rotateType = request.rotateType;
    glyph.SetFixedSizeMode(request.fixedSizeMode);
    glyph.SetFontVOffset(request.vOffset);
    glyph.SetFontTracking(request.tracking);
    glyph.SetFontWidth(request.width, true);
    glyph.SetFontRotate(request.rotate);
    glyph.SetFontSkew(request.skew);
    glyph.pendingSize = request.size;
    return true;
}

bool GlyphFontMapsCharacter(CQZ_MivoObjectGlyph& glyph, std::uint16_t character,
                            void* contentContext) {
    const bool fromFace =
        IsFileOrContent(glyph.font) && glyph.font.GetFace(contentContext) != nullptr;
    return FontMaps(glyph, character, contentContext, fromFace);
}

bool CQZ_MivoObjectGlyph::ReplaceFont(const FONT_INFO* newFont, void* contentContext) {
    if (!newFont) return false;
    if (font.IsDifferentFont(*newFont)) MarkModified();
    if (newFont->bold != font.bold || newFont->italic != font.italic) MarkModified();
    singleLine = newFont->singleLine;
    if (singleLine != 0) {
        fillType = 0;
    } else if (fillType == 0) {
        fillType = 1;
    }
    ClearOutline();
    const double oldAscent = ascent;
    font.CopyFromWithSize(*newFont, static_cast<std::int32_t>(em));
    bool fromFace = false;
    if (!LoadOutline(*this, code, contentContext, nullptr, fromFace)) {
        ClearOutline();
        return false;
    }
    TakeFontMetrics(*this, contentContext);
    PlaceOnBaseline(*this, fromFace);
    OutlineMissingGlyph(*this, code, contentContext, fromFace);
    emBox = EmBoxOf(outline);
    EditGlyphFields().emWidth = advance / em;
    highlightBox->SetBoxSize(advance, em);
    // The em scale is applied alone to measure the loaded bounds; then the
    // glyph takes its placement back.
    const MATRIX_3X3 placement = transform;
    transform = MATRIX_3X3::Identity();
    Scale(GlyphFields().emScale, GlyphFields().emScale, TRANSFORM_NONE);
    loadedBounds = bounds;
    transform = placement;
    highlightBox->SetTransform(placement, TRANSFORM_COMMIT);
    SetTransform(placement, TRANSFORM_NONE);
    ScaleMetrics(*this, fontSize / em);
    Translate(0.0, oldAscent - ascent, kMatrixOnly);
    if (glyphType == GLYPH_TYPE_VERTICAL) advance = fontSize;
    advance *= tracking;
    // The style outline follows the new outline.
    SetStyle(style, true);
    return true;
}
