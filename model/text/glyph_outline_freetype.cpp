// Glyph outlines from a font file's FreeType face, loaded unscaled and
// mapped onto the glyph's em with one multiplication per coordinate.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "model/text/glyph_loading.h"
#include "model/text/glyph_open_outline.h"

namespace {

// `user` has no type to check, so whoever starts a decomposition must pass the glyph itself.
CQZ_MivoObjectGlyph& GlyphOf(void* user) {
    return *static_cast<CQZ_MivoObjectGlyph*>(user);
}

// Font units to the glyph's em, y downward with the em square's top at 0.
POINT_2D MapPoint(const CQZ_MivoObjectGlyph& glyph, const FT_Vector* point) {
    // With 1000 units per em and a scale of 2, (100, 700) becomes (200, 600). The font's baseline,
    // y 0, lands at 2000, the em's bottom, until PlaceOnBaseline moves it.
    const double scale = glyph.outlineScale;
    return POINT_2D{point->x * scale, (glyph.unitsPerEmValue - point->y) * scale};
}

// The two zeros are FreeType's shift and delta, so the callbacks receive plain font units.
constexpr FT_Outline_Funcs kGlyphCallbacks = {GlyphMoveTo,  GlyphLineTo, GlyphConicTo,
                                              GlyphCubicTo, 0,           0};

// Builds the outline of the glyph slot; false when it is invalid.
bool DecomposeInto(CQZ_MivoObjectGlyph& glyph, FT_GlyphSlot slot) {
    FT_Outline& outline = slot->outline;
    const bool isOutline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
    int error = 0;
    if (glyph.singleLine != 0) {
        if (isOutline && outline.n_contours > 0) {
            error = DecomposeOpenOutline(outline, kGlyphCallbacks, &glyph);
            // A path is otherwise ended by the next move, and the last one has none after it.
            if (error == 0) glyph.outline.EndCurrentPath(END_PATH_DETECT_CLOSED);
        }
        // Set even when there is nothing to draw, so blank single-line glyphs have no fill either.
        glyph.SetFillType(0);
    } else if (isOutline) {
        error = FT_Outline_Decompose(&outline, &kGlyphCallbacks, &glyph);
        if (error == 0) glyph.outline.EndCurrentPath(END_PATH_DETECT_CLOSED);
    }
    // A slot that holds no outline counts as success with nothing drawn, so its metrics are still
    // used.
    return error == 0;
}

}  // namespace

int GlyphMoveTo(const FT_Vector* to, void* user) {
    CQZ_MivoObjectGlyph& glyph = GlyphOf(user);
    const POINT_2D point = MapPoint(glyph, to);
    glyph.outline.MoveTo(point.x, point.y, END_PATH_DETECT_CLOSED);
    ++glyph.fingerprint.segments;
    glyph.fingerprint.moveX += point.x;
    glyph.fingerprint.moveY += point.y;
    // Any other answer would stop the decomposition.
    return 0;
}

int GlyphLineTo(const FT_Vector* to, void* user) {
    CQZ_MivoObjectGlyph& glyph = GlyphOf(user);
    const POINT_2D point = MapPoint(glyph, to);
    glyph.outline.LineTo(point.x, point.y);
    ++glyph.fingerprint.segments;
    glyph.fingerprint.lineX += point.x;
    glyph.fingerprint.lineY += point.y;
    return 0;
}

int GlyphConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    CQZ_MivoObjectGlyph& glyph = GlyphOf(user);
    const POINT_2D handle = MapPoint(glyph, control);
    const POINT_2D point = MapPoint(glyph, to);
    glyph.outline.QuadTo(handle.x, handle.y, point.x, point.y);
    ++glyph.fingerprint.segments;
    // Only end points enter the sums, not handles; quadratic and cubic curves share them.
    glyph.fingerprint.curveX += point.x;
    glyph.fingerprint.curveY += point.y;
    return 0;
}

int GlyphCubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
                 void* user) {
    CQZ_MivoObjectGlyph& glyph = GlyphOf(user);
    const POINT_2D handle1 = MapPoint(glyph, control1);
    const POINT_2D handle2 = MapPoint(glyph, control2);
    const POINT_2D point = MapPoint(glyph, to);
    if (BEZIER_PATH* path = glyph.outline.currentPath) {
        path->CurveTo(handle1.x, handle1.y, handle2.x, handle2.y, point.x, point.y);
    }
    // Counted whether or not a path was open to take the curve.
    ++glyph.fingerprint.segments;
    glyph.fingerprint.curveX += point.x;
    glyph.fingerprint.curveY += point.y;
    return 0;
}

// Needs outlineScale and unitsPerEmValue set beforehand, as LoadOutline does, because both points
// and metrics are mapped with them.
bool CQZ_MivoObjectGlyph::LoadFreeTypeOutline(std::uint16_t character, void* contentContext) {
    const FT_Face face = font.GetFace(contentContext);
    if (!face) return false;
    // Index 0, the missing glyph, is not an error here and is loaded like any other.
    const FT_UInt index = FontGlyphIndex(font, face, character);
    // A new line loads nothing: its metrics are those of the glyph the face
    // holds.
    if (character != GLYPH_CODE_NEW_LINE) {
        // Unscaled loading keeps points and metrics in font units, which is what the single
        // multiplication by outlineScale relies on.
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return false;
        if (!DecomposeInto(*this, face->glyph)) return false;
    }
    // An advance of 600 units at a scale of 2 is 1200 em units; ScaleMetrics later brings it to
    // inches.
    advance = face->glyph->metrics.horiAdvance * outlineScale;
    leftBearing = face->glyph->metrics.horiBearingX * outlineScale;
    rightBearing = 0;
    return true;
}
