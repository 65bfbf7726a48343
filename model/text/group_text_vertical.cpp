// Vertical text: glyphs stacked in one column, each step the glyph's font
// size (times its tracking when typed).
#include "model/text/group_text_vertical.h"

#include <algorithm>
#include <optional>

#include "geometry/units.h"

namespace {

// Keeps a column of glyphs in order without recomputing it: an edit works out how much its own
// glyphs grew or shrank along the column and moves the glyphs after them by that difference.
// Insertion and deletion do this once for the whole selection, while the setters do it glyph by
// glyph, so the moves add up down the column. ShowGlyphs comes after the moves, except that a
// plain insertion inside an open batch leaves it to the batch's close.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// A glyph of size 0.5 with tracking 1.2 takes up 0.6 of the column.
double Step(const CQZ_MivoObjectGlyph& glyph) {
    return glyph.tracking * glyph.fontSize;
}

// Every glyph from `first` on moves down by dy (inches).
void MoveFrom(CQZ_MivoObjectGroupText& text, int first, double dy) {
    for (int i = first; i < text.GlyphCount(); ++i) MoveGlyph(*text.GlyphAt(i), 0.0, dy);
}

}  // namespace

bool CQZ_MivoObjectGroupTextVertical::InsertTypedGlyph(CQZ_MivoObjectGlyph* glyph,
                                                       CQZ_UndoAction* action, int /*value*/) {
    if (!glyph) return false;
    Adopt(glyph);
    int low = 0, high = 0;
    RangeOf(low, high);
    double removed = 0.0;
    // Added up before the removal, while the range still points at the selected glyphs.
    for (int i = low; i < high; ++i) removed += Step(*GlyphAt(i));
    RemoveGlyphs(low, high, action);
    double above = 0.0;
    for (int i = 0; i < low; ++i) above += Step(*GlyphAt(i));
    cursorStart = cursorEnd = low + 1;
    // Centred on the column by its ink, below the glyphs before it.
    const double centre = (glyph->bounds.x0 + glyph->bounds.x1) * 0.5 / kUnits;
    // The move is relative, so the glyph must still be at its own origin. Ink from 0 to 0.8 inches
    // has its centre at 0.4 and moves left by that much.
    MoveGlyph(*glyph, -centre, above);
    glyph->line = 1;
    PutGlyph(glyph, low);
    MarkModified();
    // Replacing two glyphs of step 0.5 with one of step 0.6 gives -0.4, so the glyphs below move
    // up.
    MoveFrom(*this, low + 1, Step(*glyph) - removed);
    ShowGlyphs();
    MoveInsertionPoint(0.0, glyph->fontSize);
    glyph->UpdateParentLayout();
    return true;
}

// The glyph takes the text's layer colour but is not positioned here; only the glyphs below it
// make room, by font size.
bool CQZ_MivoObjectGroupTextVertical::InsertGlyph(CQZ_MivoObjectGlyph* glyph) {
    if (!glyph) return false;
    glyph->SetLayerColor(LayerColor());
    int low = 0, high = 0;
    RangeOf(low, high);
    double removed = 0.0;
    for (int i = low; i < high; ++i) removed += GlyphAt(i)->fontSize;
    RemoveGlyphs(low, high, nullptr);
    PutGlyph(glyph, low);
    cursorStart = cursorEnd = low + 1;
    MoveFrom(*this, low + 1, glyph->fontSize - removed);
    // In an open batch, showing and the parent's layout wait, but the insertion point moves at
    // once so that it keeps up with each glyph.
    const bool deferred = DeferShowing();
    if (!deferred) ShowGlyphs();
    MoveInsertionPoint(0.0, glyph->fontSize);
    if (!deferred) glyph->UpdateParentLayout();
    return true;
}

int CQZ_MivoObjectGroupTextVertical::DeleteAtCursor(TEXT_DELETE_FLAGS flags,
                                                    CQZ_UndoAction* action) {
    if (GlyphCount() == 0) return 0;
    double sizes = 0.0;
    // Relies on the cursor being left at the first glyph after the gap, which is where the closing
    // move starts. When nothing was removed, the sum is 0 and the glyphs stay in place.
    const int removed = RemoveAtCursorBySize(flags, action, sizes);
    // The glyphs after the removed ones close the gap.
    MoveFrom(*this, cursorStart, -sizes);
    ShowGlyphs();
    MarkModified();
    return removed;
}

TEXT_CARET CQZ_MivoObjectGroupTextVertical::GetCaret() {
    return CaretAtGlyphEdges();
}

// Each glyph of the range changes; it is re-centred by its change of width
// and it and the glyphs after it move down by the step it answers, or by its
// measured change of height when it answers none.
template <typename Change>
static bool KeepColumn(CQZ_MivoObjectGroupTextVertical& text, bool wholeText, Change change) {
    int low = 0, high = text.GlyphCount();
    if (!wholeText) text.RangeOf(low, high);
    for (int i = low; i < high; ++i) {
        CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        double w0 = 0.0, h0 = 0.0, w1 = 0.0, h1 = 0.0;
        glyph.GetSize(w0, h0);
        const std::optional<double> step = change(glyph);
        glyph.GetSize(w1, h1);
        // An answered step of 0 differs from no answer: 0 keeps the glyphs at their height, while
        // no answer falls back to the measured change.
        const double drop = step ? *step : h1 - h0;
        // Half the change of width keeps the centre in place: a glyph growing from 0.4 to 0.6
        // moves left by 0.1.
        MoveGlyph(glyph, (w0 - w1) * 0.5, drop);
        for (int j = i + 1; j < text.GlyphCount(); ++j) MoveGlyph(*text.GlyphAt(j), 0.0, drop);
    }
    text.ShowGlyphs();
    return true;
}

bool CQZ_MivoObjectGroupTextVertical::SetFixMode(int mode, bool wholeText) {
    return KeepColumn(*this, wholeText, [mode](CQZ_MivoObjectGlyph& glyph) {
        glyph.SetFixedSizeMode(mode);
        // A fixed-size mode gives no step to calculate from, so the empty answer has the heights
        // measured.
        return std::optional<double>();
    });
}

bool CQZ_MivoObjectGroupTextVertical::SetFontSize(double size, TEXT_SETTER_FLAGS /*flags*/,
                                                  bool wholeText) {
    return KeepColumn(*this, wholeText, [size](CQZ_MivoObjectGlyph& glyph) {
        const double before = glyph.fontSize;
        // A refused size must answer 0 and not an empty value, or the column would move by
        // measured heights.
        if (!glyph.SetFontSize(size, false, GLYPH_SIZE_NONE)) return std::optional<double>(0.0);
        return std::optional<double>(glyph.tracking * (size - before) + (size - before));
    });
}

bool CQZ_MivoObjectGroupTextVertical::SetTracking(double factor, bool wholeText) {
    int low = 0, high = GlyphCount();
    if (!wholeText) RangeOf(low, high);
    for (int i = low; i < high; ++i) {
        CQZ_MivoObjectGlyph& glyph = *GlyphAt(i);
        const double before = glyph.tracking;
        if (!glyph.SetFontTracking(factor)) continue;
        // The glyph itself stays and those below it move: at size 0.5, tracking going from 1 to
        // 1.2 sends them down by 0.1. The tracking is read back from the glyph, so the move
        // matches what it really holds.
        MoveFrom(*this, i + 1, glyph.fontSize * (glyph.tracking - before));
    }
    ShowGlyphs();
    return true;
}

bool CQZ_MivoObjectGroupTextVertical::SetFontWidth(double width, TEXT_SETTER_FLAGS /*flags*/,
                                                   bool wholeText) {
    // A step is made of tracking and font size, not width, so the glyphs below need no move.
    for (CQZ_MivoObjectGlyph* glyph : SetterRange(wholeText)) glyph->SetFontWidth(width, true);
    ShowGlyphs();
    return true;
}

bool CQZ_MivoObjectGroupTextVertical::SetFont(const FONT_INFO* font, void* fontRequest,
                                              bool wholeText) {
    int low = 0, high = GlyphCount();
    if (!wholeText) RangeOf(low, high);
    for (int i = low; i < high; ++i) {
        CQZ_MivoObjectGlyph& glyph = *GlyphAt(i);
        const double before = glyph.advance;
        glyph.ReplaceFont(font, fontRequest);
        for (int j = i + 1; j < GlyphCount(); ++j) {
            MoveGlyph(*GlyphAt(j), glyph.advance - before, 0.0);
        }
    }
    ShowGlyphs();
    return true;
}
