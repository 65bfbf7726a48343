// The glyph's layout values: size with the fixed-size fit, width, tracking,
// vertical offset, rotation and skew, the path angle, the justification
// offsets, and where a click on the glyph puts the caret.
#include <cmath>

#include "geometry/units.h"
#include "model/object/object_matrix.h"
#include "model/text/glyph.h"

namespace {

// Offsets and metrics are kept in inches, while transforms work in internal units; this factor
// takes one to the other.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Guards values that later serve as divisors: zero, NaN and infinities fail, negative values pass.
bool IsUsableFactor(double value) {
    return std::isfinite(value) && value != 0.0;
}

// translate(-c) x R x translate(c), where R turns x by `rotateDegrees` and y
// by `skewDegrees`, both clockwise on the mat (y downward).
MATRIX_3X3 TurnAbout(POINT_2D centre, double rotateDegrees, double skewDegrees) {
    // Negated because y grows downward. With both angles at 90, an offset of (1, 0) from the
    // centre becomes (0, 1), straight below it; unequal angles shear the glyph.
    const double a = -rotateDegrees * kRadiansPerDegree;
    const double b = -skewDegrees * kRadiansPerDegree;
    const MATRIX_3X3 turn{
        {{std::cos(a), -std::sin(b), 0.0}, {std::sin(a), std::cos(b), 0.0}, {0.0, 0.0, 1.0}}};
    return MatrixProduct(MatrixProduct(TranslationMatrix(-centre.x, -centre.y), turn),
                         TranslationMatrix(centre.x, centre.y));
}

// Stored positions mapped by M, current ones by the object's transform.
void MapStoredOutline(CQZ_MivoObject& object, const MATRIX_3X3& matrix) {
    // The stored positions must change first, because the current ones are derived from them and
    // the bounds are copied last.
    object.outline.BakeMatrix(matrix);
    object.outline.ApplyMatrix(object.transform);
    object.CopyBoundsFrom(*object.GetPathList(PATH_LIST_STYLE));
}

// Measured before the object's transform, so the fit doesn't depend on where the glyph has been
// placed.
BOX_2D StoredBounds(const CQZ_MivoObject& object) {
    BOX_2D box{0, 0, 0, 0};
    object.outline.GetStoredCurveBounds(box);
    return box;
}

// Moves both pairs of every node; not through the transform. A zero shift
// leaves the glyph as it is.
void ShiftOutlines(CQZ_MivoObjectGlyph& glyph, double dx, double dy) {
    // Returning here also leaves layoutMoved untouched, so a layout pass that changes nothing
    // doesn't report a move.
    if (dx == 0.0 && dy == 0.0) return;
    glyph.outline.Translate(dx, dy);
    glyph.highlightBox->outline.Translate(dx, dy);
    glyph.layoutMoved = true;
}

}  // namespace

// --- Size and the fixed-size fit ----------------------------------------------------

bool CQZ_MivoObjectGlyph::SetFontSize(double size, bool force, GLYPH_SIZE_FLAGS flags) {
    // Everything scales by the ratio of new to old size, which is why zero, negative and
    // non-finite sizes are refused. `force` lets an unchanged size through, as SetFixedSizeMode
    // needs.
    if (!std::isfinite(size) || size <= 0.0) return false;
    if (!force && size == fontSize) return true;
    MarkModified();
    // Makes the ratio the size itself: going to 24 from 12 gives 2, but 24 with this flag.
    if ((flags & GLYPH_SIZE_FROM_ONE) != 0) fontSize = 1.0;
    const double ratio = size / fontSize;
    // Has to run before fontSize takes the new value, since the argument compares the two.
    ApplySizeFix(size != fontSize);
    fontSize = size;
    const double oldAscent = ascent;
    ascent *= ratio;
    descent *= ratio;
    leading *= ratio;
    advance *= ratio;
    // Grown about the origin, then moved up by the growth of the ascent: the
    // baseline, an ascent below the top of the cell, stays where it was.
    const MATRIX_3X3 grow = ScalingMatrix(ratio, ratio);
    // An ascent going from 0.8 to 1.6 inches lifts the glyph by 0.8 inch; negative y is up.
    const MATRIX_3X3 lift = TranslationMatrix(0.0, -(ascent - oldAscent) * kUnits);
    transform = MatrixProduct(MatrixProduct(grow, transform), lift);
    SetTransform(transform, (flags & GLYPH_SIZE_PARENT_LATER) != 0 ? TRANSFORM_NO_PARENT_UPDATE
                                                                   : TRANSFORM_NONE);
    // Takes the growth but not the lift, so ResetPlacement starts from the current size at the
    // original position.
    glyphOriginTransform = MatrixProduct(grow, glyphOriginTransform);
    // The highlight box has a transform of its own and needs the same growth and lift to stay on
    // the cell.
    highlightBox->SetTransform(MatrixProduct(MatrixProduct(grow, highlightBox->transform), lift),
                               TRANSFORM_COMMIT);
    return true;
}

// The two mode fields differ only during the SetFontSize call, which is how ApplySizeFix learns
// that the mode changed. The forced call has a ratio of 1, so only the fit is redone.
void CQZ_MivoObjectGlyph::SetFixedSizeMode(std::int32_t mode) {
    if (mode == fixedSizeMode) return;
    previousFixedSizeMode = fixedSizeMode;
    fixedSizeMode = mode;
    SetFontSize(fontSize, true, GLYPH_SIZE_NONE);
    previousFixedSizeMode = fixedSizeMode;
}

// Glyph and highlight box are mapped together, so the box keeps matching the fitted cell.
void CQZ_MivoObjectGlyph::FitStoredOutlines(const MATRIX_3X3& matrix) {
    MapStoredOutline(*this, matrix);
    MapStoredOutline(*highlightBox, matrix);
}

// Works in two stages: take the fit in force out of the stored outlines and the advance, then
// measure and apply the one for the current mode. A glyph without height or width, such as a
// blank, is left unfitted.
void CQZ_MivoObjectGlyph::ApplySizeFix(bool changed) {
    MarkModified();
    if (GetHeight() == 0.0 || GetWidth() == 0.0) return;
    const bool vertical = glyphType == GLYPH_TYPE_VERTICAL;
    if (fixedSizeScale.x != 1.0 || fixedSizeScale.y != 1.0) {
        // The fit was scale, then shift, so undoing it subtracts the shift first and divides by
        // the scale second.
        FitStoredOutlines(
            MatrixProduct(TranslationMatrix(-fixedSizeShift.x, -fixedSizeShift.y),
                          ScalingMatrix(1.0 / fixedSizeScale.x, 1.0 / fixedSizeScale.y)));
        if (!vertical) advance /= fixedSizeScale.x;
        fixedSizeScale = POINT_2D{1.0, 1.0};
        fixedSizeShift.x = 0.0;
    }
    if (!changed && fixedSizeMode == previousFixedSizeMode) return;
    // With a loaded height of half the em, k is 2: stretch doubles the height alone, proportional
    // doubles the width and advance too. A zero height gives 1.
    const double loadedHeight = loadedBounds.y1 - loadedBounds.y0;
    const double k = loadedHeight > 0.0 ? em / loadedHeight : 1.0;
    if (fixedSizeMode == GLYPH_FIXED_SIZE_STRETCH) {
        fixedSizeScale = POINT_2D{1.0, k};
    } else if (fixedSizeMode == GLYPH_FIXED_SIZE_PROPORTIONAL) {
        fixedSizeScale = POINT_2D{k, k};
    } else {
        fixedSizeScale = POINT_2D{1.0, 1.0};
    }
    // Scaled about the origin, then moved back so the bottom-left corner
    // stays in place.
    const BOX_2D before = StoredBounds(*this);
    FitStoredOutlines(ScalingMatrix(fixedSizeScale.x, fixedSizeScale.y));
    const BOX_2D after = StoredBounds(*this);
    // y1 is the bottom edge. A box from y 200 to 800 scaled by 1.5 runs from 300 to 1200, so the
    // shift is -400 and the bottom returns to 800.
    fixedSizeShift = POINT_2D{before.x0 - after.x0, before.y1 - after.y1};
    FitStoredOutlines(TranslationMatrix(fixedSizeShift.x, fixedSizeShift.y));
    // In vertical text the advance is the step down the column, equal to the font size, so the
    // horizontal scale must not alter it.
    if (!vertical) advance *= fixedSizeScale.x;
}

// --- Width, tracking and vertical offset ----------------------------------------------

bool CQZ_MivoObjectGlyph::SetFontWidth(double newWidth, bool apply) {
    if (!IsUsableFactor(newWidth)) return false;
    if (newWidth == width) return true;
    MarkModified();
    const double oldWidth = width;
    width = newWidth;
    // Here the value is only stored; ResetPlacement builds its matrix from it later.
    if (!apply || !IsUsableFactor(oldWidth) || glyphType < GLYPH_TYPE_HORIZONTAL ||
        glyphType > GLYPH_TYPE_ARCH) {
        return true;
    }
    const TRANSFORM_FLAGS flags = glyphType == GLYPH_TYPE_HORIZONTAL ? kMatrixOnly : TRANSFORM_NONE;
    // Read before any move, as the translations change it. Scaling with the left edge at 0 keeps
    // that edge in place; width 1.5 to 3 scales by 2, because the old width is already in the
    // glyph.
    const double left = GetLeft();
    Translate(-left, 0.0, flags);
    Scale(newWidth / oldWidth, 1.0, flags);
    Translate(left, 0.0, flags);
    return true;
}

bool CQZ_MivoObjectGlyph::SetFontTracking(double newTracking) {
    if (!IsUsableFactor(newTracking)) return false;
    if (newTracking == tracking) return true;
    MarkModified();
    // The advance already contains the old tracking, so only the ratio is applied: 0.6 at tracking
    // 1.2 becomes 0.75 at 1.5.
    if (tracking != 0.0) advance = advance * newTracking / tracking;
    tracking = newTracking;
    return true;
}

bool CQZ_MivoObjectGlyph::SetFontVOffset(double offset) {
    if (!std::isfinite(offset)) return false;
    if (offset == vOffset) return true;
    MarkModified();
    // Only the difference is moved, as the old offset is already applied: 0.1 to 0.3 raises a
    // horizontal glyph by 0.2.
    const double change = offset - vOffset;
    vOffset = offset;
    switch (glyphType) {
    case GLYPH_TYPE_HORIZONTAL: Translate(0.0, -change, kMatrixOnly); break;
    case GLYPH_TYPE_VERTICAL:
        Translate(change, 0.0, TRANSFORM_NONE);  // vertical text shifts sideways
        break;
    case GLYPH_TYPE_PATH:
    case GLYPH_TYPE_ARCH: Translate(0.0, -change, TRANSFORM_NONE); break;
    default: break;
    }
    return true;
}

// --- Rotation ------------------------------------------------------------------------

POINT_2D CQZ_MivoObjectGlyph::RotationCentre(bool pathRotation) const {
    const bool alongPath =
        glyphType == GLYPH_TYPE_PATH || (pathRotation && glyphType == GLYPH_TYPE_ARCH);
    // The left edge of the em box on the baseline. Dividing by fontSize turns the ascent into a
    // share of the em: 1.6 at size 2 is 0.8 em. An arch glyph uses this point only for its path
    // rotation.
    if (alongPath) return POINT_2D{emBox.xMin, em * ascent / fontSize};
    return POINT_2D{(emBox.xMin + emBox.xMax) / 2.0, (emBox.yMin + emBox.yMax) / 2.0};
}

void CQZ_MivoObjectGlyph::Rotate(double rotateDegrees, double skewDegrees,
                                 TRANSFORM_FLAGS /*flags*/) {
    // ShiftOutlines has moved the outline by the justification, so the centre must follow. The
    // matrix is replaced, not multiplied, which makes the angles absolute.
    POINT_2D centre = RotationCentre(false);
    centre.x += justification.x;
    workMatrices[1] = TurnAbout(centre, rotateDegrees, skewDegrees);
    highlightBox->workMatrices[1] = workMatrices[1];
}

void CQZ_MivoObjectGlyph::SetPathRotation(double rotateDegrees, double skewDegrees) {
    // Kept apart from the glyph's own rotation in slot 1, so either can change without undoing the
    // other.
    workMatrices[2] = TurnAbout(RotationCentre(true), rotateDegrees, skewDegrees);
    highlightBox->workMatrices[2] = workMatrices[2];
}

bool CQZ_MivoObjectGlyph::SetFontRotate(double degrees) {
    if (!std::isfinite(degrees)) return false;
    if (degrees == rotate && degrees == skew) return true;
    MarkModified();
    rotate = degrees;
    // Equal angles give a plain turn; rotate type 1 keeps the old skew and so may shear.
    if (rotateType != 1) skew = degrees;
    EditGlyphFields().pivot.x -= justification.x / kUnits;
    highlightBox->SetPivot(GlyphFields().pivot.x, GlyphFields().pivot.y);
    Rotate(rotate, skew, TRANSFORM_NONE);
    return true;
}

// Call this after SetFontRotate when setting both, since that can overwrite the skew: rotate 30
// then skew 10 ends at 30 and 10, the reverse order at 30 and 30.
bool CQZ_MivoObjectGlyph::SetFontSkew(double degrees) {
    if (!std::isfinite(degrees)) return false;
    if (degrees == rotate && degrees == skew) return true;
    MarkModified();
    skew = degrees;
    highlightBox->SetPivot(GlyphFields().pivot.x, GlyphFields().pivot.y);
    Rotate(rotate, skew, TRANSFORM_NONE);
    return true;
}

bool CQZ_MivoObjectGlyph::SetPathAngle(double degrees) {
    if (!std::isfinite(degrees)) return false;
    // An unchanged angle still runs the rest, because the pivot and the turn depend on the ascent,
    // which may have changed.
    if (degrees != GlyphFields().angle) MarkModified();
    EditGlyphFields().angle = degrees;
    EditGlyphFields().pivot = POINT_2D{0.0, ascent * kUnits};
    highlightBox->SetPivot(GetLeft(), GetTop() + ascent);
    SetPathRotation(degrees, degrees);
    return true;
}

void CQZ_MivoObjectGlyph::ResetPlacement() {
    transform = glyphOriginTransform;
    // Slots 2 and 3 are cleared and slot 0 is rebuilt from the stored width and offset. Slot 1 is
    // kept, so the glyph's own rotation survives.
    workMatrices[2] = MATRIX_3X3::Identity();
    workMatrices[3] = MATRIX_3X3::Identity();
    workMatrices[0] =
        MatrixProduct(ScalingMatrix(width, 1.0), TranslationMatrix(0.0, -em * vOffset / fontSize));
    for (int i = 0; i < 4; ++i) highlightBox->workMatrices[i] = workMatrices[i];
    highlightBox->SetTransform(transform, TRANSFORM_COMMIT);
    SetTransform(transform, TRANSFORM_COMMIT);
}

// --- Offsets of the text layout ------------------------------------------------------

void CQZ_MivoObjectGlyph::SetJustificationOffset(double x, double y) {
    const double justX = kUnits * x / fontSize;
    const double justY = kUnits * y;
    // Takes out the justification and distribution already in the outline. With a target of 1.5, a
    // justification of 1 and a distribution of 0.25, the move is 0.25.
    ShiftOutlines(*this, justX - justification.x - distribution.x,
                  justY - justification.y - distribution.y);
    justification = POINT_2D{justX, justY};
    distribution = POINT_2D{0.0, 0.0};
}

void CQZ_MivoObjectGlyph::SetDistributionOffset(double x, double y) {
    const double dx = kUnits * x / fontSize - distribution.x;
    const double dy = kUnits * y - distribution.y;
    // Starting from the cleared distribution that SetJustificationOffset leaves, this shift comes
    // on top of the justification.
    ShiftOutlines(*this, dx, dy);
    distribution = POINT_2D{dx, dy};
}

// --- Picking --------------------------------------------------------------------------

int CQZ_MivoObjectGlyph::HitSide(double x, double y) {
    CQZ_MivoObjectHiliteBox& box = *highlightBox;
    // Tests the highlight box, so a click in a gap of the letter still counts. A miss gives 0, the
    // leading half -1, the trailing half 1.
    if (!box.HitTestOutline(x, y, LIST_NONE)) return 0;
    const bool leftHalf = x < box.GetLeft() + box.GetWidth() / 2.0;
    switch (glyphType) {
    case GLYPH_TYPE_HORIZONTAL: return leftHalf ? -1 : 1;
    case GLYPH_TYPE_VERTICAL: return y < box.GetTop() + box.GetHeight() / 2.0 ? -1 : 1;
    case GLYPH_TYPE_PATH:
    case GLYPH_TYPE_ARCH: {
        // Upside down past a quarter turn, the glyph's left is on the right.
        const double turned = std::fmod(GlyphFields().angle, 360.0);
        // fmod keeps the sign, so -200 becomes 160: upside down, and a click on the left half
        // gives 1.
        const double normal = turned < 0.0 ? turned + 360.0 : turned;
        const bool upright = normal < 90.0 || normal > 270.0;
        return leftHalf == upright ? -1 : 1;
    }
    default: return 0;
    }
}

// Compares what was summed up during loading rather than walking the points.
bool CQZ_MivoObjectGlyph::IsSameOutline(const CQZ_MivoObjectGlyph* other) const {
    return other != nullptr && fingerprint == other->fingerprint;
}
