// Text on a path: each glyph set at its length along the path, turned to
// the path's direction there.
#include "model/text/group_text_path.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/object/object_matrix.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
// 180 / pi: std::atan2 answers in radians, while the path angle is kept in degrees.
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

// The cast gives null both without a partner and with a partner of another kind, so callers test
// one result for both.
CQZ_MivoObjectPath* CQZ_MivoObjectGroupTextPath::GetPathObject() const {
    return dynamic_cast<CQZ_MivoObjectPath*>(Rare().pathPartner);
}

// Advances are in inches and the result in internal units, so callers that pass it on as inches
// divide it back. Advances of 0.5 and 0.25 with n = 2 give 0.75 inch, 72 units at 96 to the inch.
// A negative n counts as 0, one past the end as the whole text.
double CQZ_MivoObjectGroupTextPath::GetAdvanceBefore(int n) {
    const int count = std::clamp(n, 0, GlyphCount());
    double sum = 0.0;
    for (int i = 0; i < count; ++i) sum += GlyphAt(i)->advance;
    return sum * kUnits;
}

// Sets a glyph whose placement was reset at `before` (inches of advances)
// after the path's start length. Where the path gives no point or no
// direction (no single path, fewer than two nodes) the glyph stands on the
// straight line the path would start, unturned.
static void PlaceOnPath(CQZ_MivoObjectGlyph& glyph, CQZ_MivoObjectPath* path, double before) {
    const double start = path ? path->startLength : 0.0;
    const double middle = InkMiddle(glyph) * kUnits;
    POINT_2D point{0.0, 0.0}, ahead{0.0, 0.0};
    // The path is asked at the middle of the glyph's ink, not at its left edge, so the direction
    // found is the one under its centre. `before` is in inches; `start`, `middle` and both points
    // are in internal units.
    const bool found = path && path->PointAtLength(before * kUnits + start + middle, point, ahead);
    const double dx = ahead.x - point.x, dy = ahead.y - point.y;
    const double length = std::hypot(dx, dy);
    // Stands when the path gives no point: y 0, with no step back for the ink middle.
    POINT_2D foot{before * kUnits + start, 0.0};
    double angle = 0.0;
    if (found && length > 0.0) {
        // Steps back from the point by the ink middle, so that the middle and not the left edge
        // lands on it. With the point at (100, 50), a direction of (0, 1) and a middle of 10, the
        // foot is (100, 40) and the angle 90.
        foot = POINT_2D{point.x - dx / length * middle, point.y - dy / length * middle};
        angle = std::atan2(dy, dx) * kDegreesPerRadian;
    } else if (found) {
        foot = point;
    }
    // Only x is measured from where the glyph is; y is taken as reset. Placing a glyph twice
    // without ResetPlacement between would add the second y move to the first. Taking off the
    // ascent sets the baseline, not the top, at the foot.
    MoveGlyph(glyph, (foot.x - glyph.emBox.xMin) / kUnits, foot.y / kUnits - glyph.ascent);
    glyph.SetPathAngle(angle);
}

bool CQZ_MivoObjectGroupTextPath::InsertTypedGlyph(CQZ_MivoObjectGlyph* glyph,
                                                   CQZ_UndoAction* action, int /*value*/) {
    CQZ_MivoObjectPath* path = GetPathObject();
    // Refused before anything changes: the selected glyphs stay and the new glyph is not adopted.
    if (!glyph || !path) return false;
    Adopt(glyph);
    glyph->ResetPlacement();
    int low = 0, high = 0;
    RangeOf(low, high);
    RemoveGlyphs(low, high, action);
    // Measured once the replaced range is gone; only the glyphs in front of `low` count.
    const double before = GetAdvanceBefore(low) / kUnits;
    cursorStart = cursorEnd = low + 1;
    PlaceOnPath(*glyph, path, before);
    PutGlyph(glyph, low);
    MarkModified();
    ShowGlyphs();
    MoveInsertionPoint(before, 0.0);
    glyph->UpdateParentLayout();
    return true;
}

bool CQZ_MivoObjectGroupTextPath::AddChild(CQZ_MivoObject* child) {
    CQZ_MivoObjectGlyph* glyph = AsGlyph(child);
    if (!glyph) return false;
    // Collapsing the cursor at the end makes the typed insertion an append that replaces nothing.
    cursorStart = cursorEnd = GlyphCount();
    if (GetPathObject()) return InsertTypedGlyph(glyph, nullptr, 0);
    // Kept until a path comes: set on a straight line.
    Adopt(glyph);
    glyph->ResetPlacement();
    // Read before PutGlyph, so the glyph's own advance is not part of its start.
    PlaceOnPath(*glyph, nullptr, GetAdvanceBefore(GlyphCount()) / kUnits);
    PutGlyph(glyph, GlyphCount());
    cursorStart = cursorEnd = GlyphCount();
    ShowGlyphs();
    return true;
}

bool CQZ_MivoObjectGroupTextPath::InsertGlyph(CQZ_MivoObjectGlyph* glyph) {
    if (!glyph) return false;
    int low = 0, high = 0;
    RangeOf(low, high);
    double removed = 0.0;
    // Summed before the removal, while the glyphs can still be read.
    for (int i = low; i < high; ++i) removed += GlyphAt(i)->advance;
    RemoveGlyphs(low, high, nullptr);
    PutGlyph(glyph, low);
    cursorStart = cursorEnd = low + 1;
    for (int i = low + 1; i < GlyphCount(); ++i) {
        // Later glyphs shift along x by the net change: a new advance of 0.5 replacing 0.3 moves
        // them 0.2 inch.
        MoveGlyph(*GlyphAt(i), glyph->advance - removed, 0.0);
    }
    MoveInsertionPoint(glyph->advance, 0.0);
    MarkModified();
    return true;
}

double CQZ_MivoObjectGroupTextPath::GetStartLength() {
    const CQZ_MivoObjectPath* path = GetPathObject();
    return path ? path->startLength : 0.0;
}

bool CQZ_MivoObjectGroupTextPath::SetStartLength(double length) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // negative lengths.
    if (!(length >= 0.0) || !std::isfinite(length)) return false;
    CQZ_MivoObjectPath* path = GetPathObject();
    // False is kept for a bad length; with no path nothing is stored, and an equal length skips
    // the relayout.
    if (!path || path->startLength == length) return true;
    path->startLength = length;
    MarkModified();
    Relayout();
    return true;
}

int CQZ_MivoObjectGroupTextPath::DeleteAtCursor(TEXT_DELETE_FLAGS flags, CQZ_UndoAction* action) {
    const int removed = CQZ_MivoObjectGroupText::DeleteAtCursor(flags, action);
    // Each glyph's place depends on the advances before it, so those behind the gap must be set
    // again.
    Relayout();
    return removed;
}

TEXT_CARET CQZ_MivoObjectGroupTextPath::GetCaret() {
    return CaretAtGlyphEdges();
}

void CQZ_MivoObjectGroupTextPath::ApplyTransform(const MATRIX_3X3& matrix,
                                                 TRANSFORM_FLAGS /*flags*/) {
    ApplyMatrixToGlyphs(MatrixProduct(transform, matrix), false);
}

// Rebuilds the child list: each glyph is taken out, reset, placed and put back at the end, so the
// order of TakeAll becomes the text order. The cursor is saved around this and restored.
void CQZ_MivoObjectGroupTextPath::Relayout() {
    const int start = cursorStart, end = cursorEnd;
    CQZ_MivoObjectPath* path = GetPathObject();
    double before = 0.0;
    for (CQZ_MivoObjectGlyph* glyph : TakeAll()) {
        glyph->ResetPlacement();
        Adopt(glyph);
        PlaceOnPath(*glyph, path, before);
        // Added after the reset, which applies a changed width, so the next glyph starts from the
        // new advance.
        before += glyph->advance;
        PutGlyph(glyph, GlyphCount());
    }
    cursorStart = start;
    cursorEnd = end;
    ShowGlyphs();
    if (parent) parent->ApplyIdentityPathTransform(TRANSFORM_NONE);
}

void CQZ_MivoObjectGroupTextPath::AdoptHeldGlyphs() {
    for (CQZ_MivoObjectGlyph* glyph : heldGlyphs) PutGlyph(glyph, GlyphCount());
    // Emptied at once, so a second call cannot put the same glyphs in the list again.
    heldGlyphs.clear();
    Relayout();
    for (int i = 0; i < GlyphCount(); ++i) {
        CQZ_MivoObjectGlyph& glyph = *GlyphAt(i);
        glyph.MarkModified();
        glyph.highlightBox->SetPivot(glyph.GlyphFields().pivot.x, glyph.GlyphFields().pivot.y);
        glyph.Rotate(glyph.rotate, glyph.skew, TRANSFORM_NONE);
    }
    // The pivots and rotations were applied to glyphs already placed; this sets them on the path
    // again with those changes.
    Relayout();
}

// --- Range setters: the glyphs change in place, then all are set again ------------------

template <typename Change>
static bool ChangeAndRelayout(CQZ_MivoObjectGroupTextPath& text, bool wholeText, Change change) {
    // The setters may change only a range, but the relayout covers the whole text, since a new
    // advance moves all glyphs after it.
    for (CQZ_MivoObjectGlyph* glyph : text.SetterRange(wholeText)) change(*glyph);
    text.Relayout();
    return true;
}

bool CQZ_MivoObjectGroupTextPath::SetFixMode(int mode, bool wholeText) {
    return ChangeAndRelayout(*this, wholeText,
                             [mode](CQZ_MivoObjectGlyph& glyph) { glyph.SetFixedSizeMode(mode); });
}

bool CQZ_MivoObjectGroupTextPath::SetFont(const FONT_INFO* font, void* fontRequest,
                                          bool wholeText) {
    return ChangeAndRelayout(*this, wholeText, [&](CQZ_MivoObjectGlyph& glyph) {
        glyph.ReplaceFont(font, fontRequest);
    });
}

bool CQZ_MivoObjectGroupTextPath::SetFontSize(double size, TEXT_SETTER_FLAGS /*flags*/,
                                              bool wholeText) {
    return ChangeAndRelayout(*this, wholeText, [size](CQZ_MivoObjectGlyph& glyph) {
        glyph.SetFontSize(size, false, GLYPH_SIZE_NONE);
    });
}

bool CQZ_MivoObjectGroupTextPath::SetFontWidth(double width, TEXT_SETTER_FLAGS /*flags*/,
                                               bool wholeText) {
    // The placement reset of the relayout applies the new scale.
    return ChangeAndRelayout(*this, wholeText, [width](CQZ_MivoObjectGlyph& glyph) {
        // An unchanged or unusable width leaves the glyph unmarked; the relayout still runs and
        // the setter still answers true.
        if (glyph.width == width || !std::isfinite(width) || width == 0.0) return;
        glyph.MarkModified();
        glyph.width = width;
    });
}

bool CQZ_MivoObjectGroupTextPath::SetTracking(double factor, bool wholeText) {
    return ChangeAndRelayout(
        *this, wholeText, [factor](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontTracking(factor); });
}

bool CQZ_MivoObjectGroupTextPath::SetVerticalOffset(double offset, bool wholeText) {
    return ChangeAndRelayout(
        *this, wholeText, [offset](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontVOffset(offset); });
}

bool CQZ_MivoObjectGroupTextPath::SetRotation(double degrees, bool wholeText) {
    // This is the glyph's own rotation; the turn to the path's direction is kept apart and set
    // anew by the relayout through SetPathAngle.
    return ChangeAndRelayout(
        *this, wholeText, [degrees](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontRotate(degrees); });
}

bool CQZ_MivoObjectGroupTextPath::SetSkew(double degrees, bool wholeText) {
    return ChangeAndRelayout(*this, wholeText,
                             [degrees](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontSkew(degrees); });
}
