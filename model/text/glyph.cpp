// The glyph object: construction, copies and the base operations it
// replaces, most of which act on the highlight box as well.
#include "model/text/glyph.h"

#include <algorithm>

#include "geometry/units.h"
#include "model/object/bounds_rect.h"
#include "model/object/appearance_types.h"
#include "model/object/clone_flags.h"
#include "model/object/object_matrix.h"
#include "model/text/font_cache.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// The cut/draw type of new glyphs.
constexpr int32_t kGlyphCutDrawType = 4;

// Stored and current positions become the shown ones mapped by the matrix;
// the object's matrices are reset.
void BakeShown(CQZ_MivoObject& object, const MATRIX_3X3& ancestors) {
    // The object's own transform applies first, then the ancestors'. The product must be taken
    // before the transform is reset below, or the outlines would be baked without it.
    const MATRIX_3X3 shown = MatrixProduct(object.transform, ancestors);
    object.outline.BakeMatrix(shown);
    if (object.Rare().styleObject) object.Rare().styleObject->outline.BakeMatrix(shown);
    object.transform = MATRIX_3X3::Identity();
    object.workMatrices.Reset();
    // Comes last so that the bounds are read from the baked positions.
    object.CopyBoundsFrom(*object.GetPathList(PATH_LIST_STYLE));
}

}  // namespace

// The box is made here and replaced only by another in Clone, which is why the methods below use
// it without a null check.
CQZ_MivoObjectGlyph::CQZ_MivoObjectGlyph()
    : highlightBox(std::make_unique<CQZ_MivoObjectHiliteBox>()) {
    type = OBJECT_TYPE_GLYPH;
    cutDrawType = kGlyphCutDrawType;
    // em already has its default from the class, so a new glyph starts at 96 / 96 = 1.
    EditGlyphFields().emScale = kUnits / em;
}

CQZ_MivoObjectGlyph::~CQZ_MivoObjectGlyph() {
    Reset();
}

CQZ_MivoObject* CQZ_MivoObjectGlyph::CreateInstance() {
    return new CQZ_MivoObjectGlyph;
}

// Fills a fresh glyph field by field and hands it to the caller as a raw pointer to own. Without
// CLONE_KEEP_ID the copy keeps the id it was constructed with; without CLONE_OUTLINE it has the
// metrics and bounds but not the outline or its transform.
CQZ_MivoObjectGlyph* CQZ_MivoObjectGlyph::Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) {
    auto* copy = new CQZ_MivoObjectGlyph;
    if ((flags & CLONE_KEEP_ID) != 0) copy->id = id;
    copy->glyphType = glyphType;
    copy->font.CopyFrom(font);
    if ((flags & CLONE_OUTLINE) != 0) copy->outline.CopyFrom(&outline, CLONE_NONE);
    copy->code = code;
    copy->line = line;
    copy->ascent = ascent;
    copy->descent = descent;
    copy->leading = leading;
    copy->leftBearing = leftBearing;
    copy->rightBearing = rightBearing;
    copy->advance = advance;
    copy->fontSize = fontSize;
    copy->tracking = tracking;
    copy->vOffset = vOffset;
    copy->rotate = rotate;
    copy->skew = skew;
    copy->width = width;
    copy->fixedSizeMode = fixedSizeMode;
    copy->previousFixedSizeMode = previousFixedSizeMode;
    copy->fixedSizeScale = fixedSizeScale;
    copy->fixedSizeShift = fixedSizeShift;
    copy->emBox = emBox;
    copy->EditGlyphFields().pivot = GlyphFields().pivot;
    // The copy's rare fields are opened for editing only if one of the first two widths is set;
    // then the whole array is copied.
    if (const OBJECT_RARE_FIELDS& rare = Rare();
        rare.platformWidths[0] != 0.0 || rare.platformWidths[1] != 0.0)
        std::copy(std::begin(rare.platformWidths), std::end(rare.platformWidths),
                  copy->EditRare().platformWidths);
    copy->EditGlyphFields().emWidth = GlyphFields().emWidth;
    copy->EditGlyphFields().emHeight = GlyphFields().emHeight;
    copy->EditGlyphFields().emScale = GlyphFields().emScale;
    copy->name.AssignString(name);
    copy->StoreAltName(GlyphFields().altName);
    copy->bounds = bounds;
    copy->outlineBounds = outlineBounds;
    copy->loadedBounds = loadedBounds;
    // Frees the box that the copy's constructor made and takes ownership of the cloned one.
    copy->highlightBox.reset(highlightBox->Clone(flags, propertyFlags));
    if ((flags & CLONE_OUTLINE) != 0) {
        copy->transform = transform;
        for (int i = 1; i < 4; ++i) {
            copy->workMatrices[i] = workMatrices[i];
            // The box takes the glyph's matrices, not those of the source box, so that glyph and
            // box are placed alike.
            copy->highlightBox->workMatrices[i] = workMatrices[i];
        }
        copy->glyphOriginTransform = glyphOriginTransform;
    }
    CopyPropertiesTo(copy, propertyFlags);
    return copy;
}

void CQZ_MivoObjectGlyph::SetFillType(int newType) {
    CQZ_MivoObject::SetFillType(singleLine != 0 ? FILL_TYPE_NONE : newType);
}

void CQZ_MivoObjectGlyph::NotifyChildren(void* value, bool /*forward*/) {
    // The cast is unchecked: a non-null value must point to a FONT_CACHE.
    if (value) static_cast<FONT_CACHE*>(value)->AddDocumentFont(&font);
}

// The scale is stored, not computed on reading, so it must be refreshed after em changes. An em of
// 192 gives 96 / 192 = 0.5.
double CQZ_MivoObjectGlyph::UpdateEmScale() {
    EditGlyphFields().emScale = kUnits / em;
    return GlyphFields().emScale;
}

void CQZ_MivoObjectGlyph::Transform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS /*flags*/) {
    // The new matrix goes on the right, so it acts after what the transform already does; swapping
    // the factors would give another placement.
    transform = MatrixProduct(transform, matrix);
}

void CQZ_MivoObjectGlyph::Translate(double dx, double dy, TRANSFORM_FLAGS flags) {
    TranslatePaths(dx, dy, flags);
    // The box gets the same shift as the glyph, or it would no longer mark the glyph's cell.
    highlightBox->TranslatePaths(dx, dy, flags);
    EditGlyphFields().pivot = POINT_2D{0.0, 0.0};
}

void CQZ_MivoObjectGlyph::Scale(double sx, double sy, TRANSFORM_FLAGS flags) {
    // The commit flag is added whatever the caller passed, for glyph and box alike.
    ScalePaths(sx, sy, flags | TRANSFORM_COMMIT);
    highlightBox->ScalePaths(sx, sy, flags | TRANSFORM_COMMIT);
    EditGlyphFields().pivot = POINT_2D{0.0, 0.0};
}

// Unlike Translate and Scale, this leaves the pivot as it was.
void CQZ_MivoObjectGlyph::ApplyTransform(const MATRIX_3X3& matrix, TRANSFORM_FLAGS flags) {
    TransformGeometry(matrix, flags);
    highlightBox->TransformGeometry(matrix, flags);
}

void CQZ_MivoObjectGlyph::SaveNodePositions() {
    // Read once, before anything is baked, so that glyph and box go through the same ancestor
    // matrix; each still applies its own transform first.
    MATRIX_3X3 ancestors;
    GetAncestorTransform(ancestors);
    BakeShown(*this, ancestors);
    BakeShown(*highlightBox, ancestors);
}

void CQZ_MivoObjectGlyph::SetPivot(double x, double y) {
    EditGlyphFields().pivot = POINT_2D{x, y};
    highlightBox->SetPivot(x, y);
}

int CQZ_MivoObjectGlyph::BakeTransform(const MATRIX_3X3& matrix, BAKE_FLAGS flags) {
    // The qualified call runs the base version; an unqualified one would call this override again
    // without end. The box's result is ignored.
    CQZ_MivoObject::BakeTransform(matrix, flags);
    highlightBox->BakeTransform(matrix, flags);
    return 0;
}

void CQZ_MivoObjectGlyph::CopyMatrix(const MATRIX_3X3& source, MATRIX_3X3& destination) {
    // Index 2 is the path rotation matrix.
    destination = MatrixProduct(source, workMatrices[2]);
}

// Example: loaded 10 by 10 and shown 20 by 30 gives ratios 2 and 3. A shadow size of 0.5 is 48
// units, divided by the larger ratio to give 16.
double CQZ_MivoObjectGlyph::GetShadowSizeInternal() {
    const auto ratio = [](double shown, double loaded) {
        // An outline with no extent in a direction, such as a blank, counts as unscaled there
        // instead of dividing by zero.
        return loaded != 0.0 ? shown / loaded : 1.0;
    };
    const double widthRatio = ratio(bounds.x1 - bounds.x0, loadedBounds.x1 - loadedBounds.x0);
    const double heightRatio = ratio(bounds.y1 - bounds.y0, loadedBounds.y1 - loadedBounds.y0);
    const double larger = std::max(widthRatio, heightRatio);
    const double size = shadowSize * kUnits;
    // The larger ratio is 0 when the shown box has collapsed in both directions; the size is then
    // returned undivided.
    return larger != 0.0 ? size / larger : size;
}
