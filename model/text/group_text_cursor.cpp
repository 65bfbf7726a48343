// Straight text: the cursor and selection, pointer placement, the caret and
// the selection highlight.
#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/text/glyph_attributes.h"
#include "model/text/group_text.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// A missing corner counts as the origin, so the edge helpers need no null checks.
POINT_2D At(const PATH_NODE* node) {
    return node ? POINT_2D{node->x, node->y} : POINT_2D{0.0, 0.0};
}

TEXT_CARET Edge(const PATH_NODE* from, const PATH_NODE* to) {
    const POINT_2D a = At(from), b = At(to);
    return TEXT_CARET{a.x, a.y, b.x, b.y};
}

// An edge of a vertical glyph's cell narrowed to its font size, centred.
TEXT_CARET Narrowed(const PATH_NODE* from, const PATH_NODE* to, double fontSize) {
    const POINT_2D a = At(from), b = At(to);
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const double half = fontSize * kUnits * 0.5;
    const double mx = (a.x + b.x) * 0.5, my = (a.y + b.y) * 0.5;
    // An edge without length has no direction to divide out, so it collapses to its middle point.
    if (length <= 0.0) return TEXT_CARET{mx, my, mx, my};
    const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
    // For an edge from (0, 0) to (100, 0) and a font size of 60 internal units, half is 30 and the
    // result runs from (20, 0) to (80, 0).
    return TEXT_CARET{mx - ux * half, my - uy * half, mx + ux * half, my + uy * half};
}

double CellLeft(const CQZ_MivoObjectGlyph& glyph) {
    return At(glyph.highlightBox->topLeft).x;
}

}  // namespace

// A vertical glyph leads with the top of its cell and trails with the bottom; other glyphs use the
// left and right sides. The highlight box must exist, as it is dereferenced unchecked.
TEXT_CARET GlyphLeadingEdge(const CQZ_MivoObjectGlyph& glyph) {
    const CQZ_MivoObjectHiliteBox& box = *glyph.highlightBox;
    if (glyph.glyphType == GLYPH_TYPE_VERTICAL) {
        return Narrowed(box.topLeft, box.topRight, glyph.fontSize);
    }
    return Edge(box.topLeft, box.bottomLeft);
}

TEXT_CARET GlyphTrailingEdge(const CQZ_MivoObjectGlyph& glyph) {
    const CQZ_MivoObjectHiliteBox& box = *glyph.highlightBox;
    if (glyph.glyphType == GLYPH_TYPE_VERTICAL) {
        return Narrowed(box.bottomLeft, box.bottomRight, glyph.fontSize);
    }
    return Edge(box.topRight, box.bottomRight);
}

// --- Cursor and selection -------------------------------------------------------------

int CQZ_MivoObjectGroupText::SetCursor(int index) {
    if (index < 0) {
        cursorStart = cursorEnd = 0;
        return 0;
    }
    cursorStart = cursorEnd = std::min(index, GlyphCount());
    return cursorStart;
}

// Only the end is limited to the glyph count; the start is stored as given, and the cursor moves
// and GetCaret clamp it when they read it.
void CQZ_MivoObjectGroupText::SetCursorRange(int start, int end) {
    cursorStart = start;
    cursorEnd = std::min(end, GlyphCount());
}

int CQZ_MivoObjectGroupText::SelectAll() {
    cursorStart = 0;
    cursorEnd = GlyphCount();
    selectionShown = 1;
    return cursorEnd;
}

void CQZ_MivoObjectGroupText::MoveCursor(int direction) {
    const int count = GlyphCount();
    cursorStart = std::clamp(cursorStart, 0, count);
    // The insertion point moves by the advance of the glyph being crossed. From cursor 3 that is
    // glyph 2 going back and glyph 3 going forward, which is why the index changes before the read
    // in one branch and after it in the other. At either end nothing moves, but the selection
    // still collapses.
    if (direction <= 0) {
        if (cursorStart >= 1) {
            --cursorStart;
            MoveInsertionPoint(-GlyphAt(cursorStart)->advance, 0.0);
        }
    } else if (cursorStart < count) {
        MoveInsertionPoint(GlyphAt(cursorStart)->advance, 0.0);
        ++cursorStart;
    }
    cursorEnd = cursorStart;
}

void CQZ_MivoObjectGroupText::CursorUp(bool toStart) {
    const int count = GlyphCount();
    // The last glyph's line number tells whether there is more than one line; with a single line
    // the cursor goes straight to the start.
    if (!toStart && count > 0 && GlyphAt(count - 1)->line >= 2) {
        int start = std::clamp(cursorStart, 0, count);
        // A cursor behind the last glyph has no glyph of its own, so the last one stands in for
        // it.
        if (start == count) --start;
        const CQZ_MivoObjectGlyph& taken = *GlyphAt(start);
        for (int i = start; i >= 0; --i) {
            const CQZ_MivoObjectGlyph& glyph = *GlyphAt(i);
            // Scanning backwards finds the nearest glyph whose left side isn't beyond the current
            // one: from 12, a line with glyphs at 0, 10 and 20 yields the one at 10. Without a
            // match the cursor goes to 0.
            if (glyph.line == taken.line - 1 && CellLeft(glyph) <= CellLeft(taken)) {
                cursorStart = cursorEnd = i;
                return;
            }
        }
    }
    cursorStart = cursorEnd = 0;
}

void CQZ_MivoObjectGroupText::CursorDown(bool toEnd) {
    const int count = GlyphCount();
    if (!toEnd && count > 0 && GlyphAt(count - 1)->line >= 2) {
        const int start = std::clamp(cursorStart, 0, count);
        const CQZ_MivoObjectGlyph& taken = *GlyphAt(std::min(start, count - 1));
        for (int i = start; i < count; ++i) {
            const CQZ_MivoObjectGlyph& glyph = *GlyphAt(i);
            // Scanning forwards finds the first glyph at or beyond the current left side: from 12,
            // glyphs at 0, 10 and 20 yield the one at 20. If the next line ends earlier, the
            // cursor goes to the end of the text.
            if (glyph.line == taken.line + 1 && CellLeft(glyph) >= CellLeft(taken)) {
                cursorStart = cursorEnd = i;
                return;
            }
        }
    }
    cursorStart = cursorEnd = count;
}

// --- Pointer placement ------------------------------------------------------------------

CQZ_MivoObjectGlyph* CQZ_MivoObjectGroupText::FindGlyphAt(double x, double y) {
    for (int i = 0; i < GlyphCount(); ++i) {
        CQZ_MivoObjectGlyph* glyph = GlyphAt(i);
        if (glyph->highlightBox->HitTestOutline(x, y, LIST_NONE)) return glyph;
    }
    return nullptr;
}

// The result is in inches, and for a vertical glyph it is the y of its top edge. A miss gives 0.0,
// which callers can't tell from an edge lying at 0.
double CQZ_MivoObjectGroupText::GetGlyphLeftAt(double x, double y) {
    const CQZ_MivoObjectGlyph* glyph = FindGlyphAt(x, y);
    if (!glyph) return 0.0;
    const TEXT_CARET edge = GlyphLeadingEdge(*glyph);
    return (glyph->glyphType == GLYPH_TYPE_VERTICAL ? edge.y0 : edge.x0) / kUnits;
}

CQZ_MivoObjectGlyph* CQZ_MivoObjectGroupText::PlaceCursorAt(double x, double y) {
    selectionShown = 1;
    for (int i = 0; i < GlyphCount(); ++i) {
        CQZ_MivoObjectGlyph* glyph = GlyphAt(i);
        const int side = glyph->HitSide(x, y);
        if (side == 0) continue;
        // A positive side puts the cursor behind the glyph, a negative one before it: a hit on
        // glyph 4 gives 5 or 4. A miss leaves the cursor alone, though the selection has already
        // been switched to shown.
        cursorStart = cursorEnd = i + (side > 0 ? 1 : 0);
        return glyph;
    }
    return nullptr;
}

CQZ_MivoObjectGlyph* CQZ_MivoObjectGroupText::ExtendSelectionTo(double x, double y) {
    for (int i = 0; i < GlyphCount(); ++i) {
        CQZ_MivoObjectGlyph* glyph = GlyphAt(i);
        const int side = glyph->HitSide(x, y);
        if (side == 0) continue;
        // Only the end moves; the start set by PlaceCursorAt stays as the anchor. Dragging
        // backwards leaves the end below the start, so readers take the ordered pair from RangeOf.
        cursorEnd = i + (side > 0 ? 1 : 0);
        return glyph;
    }
    return nullptr;
}

// --- Caret and highlight ----------------------------------------------------------------

void CQZ_MivoObjectGroupText::StoreCaretFromFirstGlyph() {
    // Has to run while the text still has a glyph, since GetCaret falls back on this stored edge
    // once the text is empty.
    if (GlyphCount() > 0) storedCaret = GlyphLeadingEdge(*GlyphAt(0));
}

TEXT_CARET CQZ_MivoObjectGroupText::GetCaret() {
    const int count = GlyphCount();
    if (count == 0) return storedCaret;
    const int start = std::clamp(cursorStart, 0, count);
    if (start == 0) return GlyphLeadingEdge(*GlyphAt(0));
    const CQZ_MivoObjectGlyph& previous = *GlyphAt(start - 1);
    // After a line break the trailing edge would still be on the old line, so the caret uses the
    // next glyph's leading edge, or the stored caret if the break ends the text.
    if (previous.code == GLYPH_CODE_NEW_LINE) {
        return start < count ? GlyphLeadingEdge(*GlyphAt(start)) : storedCaret;
    }
    return GlyphTrailingEdge(previous);
}

void CQZ_MivoObjectGroupText::RenderSelection(DRAW_SURFACE* surface) {
    int low = 0, high = 0;
    RangeOf(low, high);
    if (selectionShown == 0 || low == high) return;
    for (int i = low; i < high; ++i) GlyphAt(i)->RenderHighlight(surface);
}

void CQZ_MivoObjectGroupText::CollectCursorFonts(GLYPH_ATTRIBUTES& attributes) {
    int low = 0, high = 0;
    RangeOf(low, high);
    if (low < high) {
        for (int i = low; i < high; ++i) attributes.AddGlyph(GlyphAt(i));
    } else if (GlyphCount() > 0) {
        // Without a selection the glyph before the cursor counts: cursor 4 reads glyph 3, and
        // cursor 0 reads glyph 0.
        attributes.AddGlyph(GlyphAt(std::max(low - 1, 0)));
    }
    attributes.Summarize();
}

// Line breaks get no special case here. With 3 glyphs, cursor 1 gives the leading edge of glyph 1,
// and cursor 3 the trailing edge of glyph 2.
TEXT_CARET CQZ_MivoObjectGroupText::CaretAtGlyphEdges() {
    const int count = GlyphCount();
    if (count == 0) return storedCaret;
    const int start = std::clamp(cursorStart, 0, count);
    return start < count ? GlyphLeadingEdge(*GlyphAt(start))
                         : GlyphTrailingEdge(*GlyphAt(count - 1));
}
