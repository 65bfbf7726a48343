// Arched text: glyphs set round a circle by their arc length.
#include "model/text/group_text_arch.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/object/object_matrix.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Positions sit in the third row, as the write to m[2][0] in LayoutRound shows, so a point
// multiplies from the left: (1, 0) goes to (c, -s).
MATRIX_3X3 Turn(double theta) {
    const double c = std::cos(theta), s = std::sin(theta);
    return MATRIX_3X3{{{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, 1.0}}};
}

}  // namespace

// The one shared record is built on the first call and handed out by reference, so a change to it
// reaches each arched text constructed afterwards without explicit arguments.
TEXT_ARCH_DEFAULTS& DefaultArchSettings() {
    static TEXT_ARCH_DEFAULTS defaults;
    return defaults;
}

// A radius that is zero, negative, infinite or not a number is replaced by the default one, since
// the layout divides by it. The type is stored unchecked; LayoutArch copes with unknown values.
CQZ_MivoObjectGroupTextArch::CQZ_MivoObjectGroupTextArch(double radius, std::int32_t type)
    : archRadius(radius > 0.0 && std::isfinite(radius) ? radius : DefaultArchSettings().radius),
      archType(type) {
    textKind = TEXT_KIND_ARCH;
    justification = TEXT_JUSTIFY_CENTER;
}

// Radius and type travel through the constructor; the angle follows only when CopyPropertiesTo
// runs on the new object.
CQZ_MivoObject* CQZ_MivoObjectGroupTextArch::CreateInstance() {
    return new CQZ_MivoObjectGroupTextArch(archRadius, archType);
}

int CQZ_MivoObjectGroupTextArch::CopyPropertiesTo(CQZ_MivoObject* target, COPY_FLAGS flags) {
    // A target of another class fails the cast and gets just the base text's properties. The
    // fields are written directly, with no relayout here.
    if (auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(target)) {
        arch->archRadius = archRadius;
        arch->archAngle = archAngle;
    }
    return CQZ_MivoObjectGroupText::CopyPropertiesTo(target, flags);
}

// --- The arch settings -----------------------------------------------------------------

bool CQZ_MivoObjectGroupTextArch::SetArchRadius(double radius, bool relayout) {
    // Written as a negated comparison so that NaN is refused too. The old radius stays and nothing
    // is laid out.
    if (!(radius > 0.0) || !std::isfinite(radius)) return false;
    // Setting the same radius again doesn't mark the text modified, yet a requested relayout still
    // runs.
    if (radius != archRadius) {
        archRadius = radius;
        MarkModified();
    }
    if (relayout) LayoutArch();
    return true;
}

bool CQZ_MivoObjectGroupTextArch::SetArchAngle(double angle, bool relayout) {
    // A non-finite angle is ignored, skipping the relayout as well, though the result is still
    // true.
    if (!std::isfinite(angle)) return true;
    // fmod keeps the sign: 450 becomes 90, -450 becomes -90 and 720 becomes 0.
    angle = std::fmod(angle, 360.0);  // keeps (-360, 360), as whole turns dropped one by one
    if (angle != archAngle) {
        archAngle = angle;
        MarkModified();
    }
    if (relayout) LayoutArch();
    return true;
}

void CQZ_MivoObjectGroupTextArch::SetArchType(std::int32_t type, bool relayout) {
    if (type != archType) {
        archType = type;
        MarkModified();
    }
    if (relayout) LayoutArch();
}

// There is no relayout flag here: a changed value lays the arch out at once, an equal one does
// nothing. The new value must be stored before LayoutArch, which reads it for the starting turn.
void CQZ_MivoObjectGroupTextArch::SetJustification(int value) {
    if (value == justification) return;
    MarkModified();
    justification = value;
    LayoutArch();
}

// --- Layout ----------------------------------------------------------------------------

void CQZ_MivoObjectGroupTextArch::LayoutArch() {
    // The top types have no layout of their own: they take the bottom ones.
    if (archType == TEXT_ARCH_INNER_BOTTOM || archType == TEXT_ARCH_INNER_TOP) {
        LayoutArchIb();
    } else {
        LayoutArchOb();
    }
}

// The total advance is read before the glyph joins the text, so its own advance isn't counted. The
// glyph is left on the straight line until LayoutArch runs.
void CQZ_MivoObjectGroupTextArch::AppendGlyphInLine(CQZ_MivoObjectGlyph* glyph) {
    MoveGlyph(*glyph, GetTotalAdvance(), -glyph->ascent);
    PutGlyphAt(glyph, GlyphCount());
}

// Both layouts: the glyphs rebuilt on a straight line from their advances,
// then each turned about the centre by its arc length over the radius. The
// inner layout turns the other way about a centre above the line.
static void LayoutRound(CQZ_MivoObjectGroupTextArch& text, bool inner) {
    double before = 0.0;
    // The line has to be rebuilt because an earlier layout zeroed each glyph's x offset further
    // down. Advances of 10, 12 and 8 put the glyphs at 0, 10 and 22, in their old order.
    for (CQZ_MivoObjectGlyph* glyph : text.TakeAll()) {
        glyph->ResetPlacement();
        MoveGlyph(*glyph, before, -glyph->ascent);
        before += glyph->advance;
        text.PutGlyph(glyph, text.GlyphCount());
    }
    text.ShowGlyphs();
    // Read while the glyphs are still on the straight line: spread must be the line's length, not
    // the width of the finished arch.
    const BOX_2D& box = text.GetBounds();
    const double spread = box.x1 - box.x0;
    const double radius = text.archRadius * kUnits;
    const double angle = text.archAngle * kRadiansPerDegree;
    // Shifts the whole line along the circle. With a spread of 4 inches and a radius of 2,
    // centring gives 4 * 0.5 / 2 = 1 radian, so a glyph 2 inches along gets theta -2 / 2 + 1 = 0
    // at an arch angle of 0. Right justification gives 2 radians, which brings the line's end to
    // 0; other values start the line there.
    double turn = 0.0;
    if (text.justification == TEXT_JUSTIFY_CENTER) turn = spread * 0.5 / radius;
    if (text.justification == TEXT_JUSTIFY_RIGHT) turn = spread / radius;
    for (int i = 0; i < text.GlyphCount(); ++i) {
        CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        const double size = glyph.fontSize;
        const double middle = InkMiddle(glyph) * kUnits;
        // Both offsets must be read before the loop below clears the x offset, or the glyph's arc
        // length would be lost.
        const double tx = GlyphX(glyph), ty = GlyphY(glyph);
        for (CQZ_StoredTransform* stored : {&glyph.transform, &glyph.highlightBox->transform}) {
            MATRIX_3X3 moved = *stored;
            // Every glyph gets the same x, so that theta alone spreads them along the circle. The
            // highlight box is treated alike to stay on its glyph.
            moved.m[2][0] = 0.0;
            *stored = moved;
        }
        // Arc length over radius is an angle in radians. A positive arch angle acts like moving
        // the glyph further along the line: 90 degrees equals a quarter of the circumference.
        const double theta = -(tx + middle) / radius - angle + turn;
        MATRIX_3X3 placement;
        if (inner) {
            // Lengths inside the placement are in multiples of the font size, hence the divisions,
            // which need a nonzero size. The product moves the circle's centre, at (middle, -d) in
            // glyph units, to the origin, turns there and moves back by -d, leaving the ink's
            // middle over x = 0.
            const double d = (radius + ty) / size;
            glyph.EditGlyphFields().angle = -theta * kDegreesPerRadian;
            placement =
                MatrixProduct(MatrixProduct(TranslationMatrix(-middle / size, d), Turn(-theta)),
                              TranslationMatrix(0.0, -d));
        } else {
            // The centre lies on the other side here, at (middle, d), so the signs of d and theta
            // are swapped against the inner case. The angle field holds the same turn in degrees
            // as the matrix.
            const double d = (radius - ty) / size;
            glyph.EditGlyphFields().angle = theta * kDegreesPerRadian;
            placement =
                MatrixProduct(MatrixProduct(TranslationMatrix(-middle / size, -d), Turn(theta)),
                              TranslationMatrix(0.0, d));
        }
        // The highlight box needs the same placement, because the caret and pointer hits are
        // worked out from it.
        glyph.workMatrices[2] = placement;
        glyph.highlightBox->workMatrices[2] = placement;
    }
    text.ShowGlyphs();
    if (text.parent) text.parent->ApplyIdentityPathTransform(TRANSFORM_NONE);
}

void CQZ_MivoObjectGroupTextArch::LayoutArchOb() {
    LayoutRound(*this, false);
}

void CQZ_MivoObjectGroupTextArch::LayoutArchIb() {
    LayoutRound(*this, true);
}

// --- Editing ---------------------------------------------------------------------------

// The glyph goes in at the cursor in place of the selection; the arch is
// laid out again.
static bool PutAtCursor(CQZ_MivoObjectGroupTextArch& text, CQZ_MivoObjectGlyph* glyph,
                        CQZ_UndoAction* action) {
    // With glyphs 2 to 4 selected, low is 2 and high 5: those three go, the new glyph takes index
    // 2 and the cursor lands at 3.
    int low = 0, high = 0;
    text.RangeOf(low, high);
    text.RemoveGlyphs(low, high, action);
    glyph->line = 1;
    text.cursorStart = text.cursorEnd = low + 1;
    text.PutGlyph(glyph, low);
    text.MarkModified();
    text.MoveInsertionPoint(0.0, glyph->fontSize);
    // During a batch the glyph is only stored; LayOutAfterBatch places all of them together when
    // the batch closes.
    if (text.DeferShowing()) return true;
    text.LayoutArch();
    glyph->UpdateParentLayout();
    return true;
}

bool CQZ_MivoObjectGroupTextArch::InsertGlyph(CQZ_MivoObjectGlyph* glyph) {
    if (!glyph) return false;
    // This path gives the glyph the text's layer colour and records no undo action, whereas
    // InsertTypedGlyph adopts it and passes its action on.
    glyph->SetLayerColor(LayerColor());
    return PutAtCursor(*this, glyph, nullptr);
}

bool CQZ_MivoObjectGroupTextArch::InsertTypedGlyph(CQZ_MivoObjectGlyph* glyph,
                                                   CQZ_UndoAction* action, int /*value*/) {
    if (!glyph) return false;
    Adopt(glyph);
    return PutAtCursor(*this, glyph, action);
}

int CQZ_MivoObjectGroupTextArch::DeleteAtCursor(TEXT_DELETE_FLAGS flags, CQZ_UndoAction* action) {
    // An empty text returns before being marked modified. Otherwise the arch is laid out again
    // even if nothing was removed.
    if (GlyphCount() == 0) return 0;
    double sizes = 0.0;
    const int removed = RemoveAtCursorBySize(flags, action, sizes);
    MarkModified();
    LayoutArch();
    return removed;
}

// Takes the leading edge of the glyph at the cursor, where straight text takes the trailing edge
// of the one before; on a circle these two edges are turned differently.
TEXT_CARET CQZ_MivoObjectGroupTextArch::GetCaret() {
    return CaretAtGlyphEdges();
}

// --- Range setters ---------------------------------------------------------------------

template <typename Change>
static bool ChangeAndLayout(CQZ_MivoObjectGroupTextArch& text, bool wholeText, Change change) {
    // Even a change to one glyph alters the spread, and with it the turn of the others, so the
    // whole text is laid out again.
    for (CQZ_MivoObjectGlyph* glyph : text.SetterRange(wholeText)) change(*glyph);
    text.ShowGlyphs();
    text.LayoutArch();
    return true;
}

bool CQZ_MivoObjectGroupTextArch::SetFixMode(int mode, bool wholeText) {
    return ChangeAndLayout(*this, wholeText,
                           [mode](CQZ_MivoObjectGlyph& glyph) { glyph.SetFixedSizeMode(mode); });
}

bool CQZ_MivoObjectGroupTextArch::SetFont(const FONT_INFO* font, void* fontRequest,
                                          bool wholeText) {
    return ChangeAndLayout(*this, wholeText, [&](CQZ_MivoObjectGlyph& glyph) {
        glyph.ReplaceFont(font, fontRequest);
    });
}

bool CQZ_MivoObjectGroupTextArch::SetFontSize(double size, TEXT_SETTER_FLAGS /*flags*/,
                                              bool wholeText) {
    return ChangeAndLayout(*this, wholeText, [size](CQZ_MivoObjectGlyph& glyph) {
        glyph.SetFontSize(size, false, GLYPH_SIZE_NONE);
    });
}

bool CQZ_MivoObjectGroupTextArch::SetFontWidth(double width, TEXT_SETTER_FLAGS /*flags*/,
                                               bool wholeText) {
    return ChangeAndLayout(
        *this, wholeText, [width](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontWidth(width, true); });
}

bool CQZ_MivoObjectGroupTextArch::SetTracking(double factor, bool wholeText) {
    return ChangeAndLayout(*this, wholeText,
                           [factor](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontTracking(factor); });
}

bool CQZ_MivoObjectGroupTextArch::SetVerticalOffset(double offset, bool wholeText) {
    return ChangeAndLayout(*this, wholeText,
                           [offset](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontVOffset(offset); });
}

void CQZ_MivoObjectGroupTextArch::Relayout() {
    // The glyphs are typed in again in order; one layout places them all.
    for (CQZ_MivoObjectGlyph* glyph : TakeAll()) {
        glyph->ResetPlacement();
        Adopt(glyph);
        PutGlyph(glyph, GlyphCount());
        MoveInsertionPoint(0.0, glyph->fontSize);
    }
    // The cursor ends up behind the last glyph, and any selection is dropped.
    cursorStart = cursorEnd = GlyphCount();
    LayoutArch();
}
