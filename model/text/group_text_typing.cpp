// Straight text: typing, plain insertion and deleting at the cursor.
#include <algorithm>
#include <optional>

#include "geometry/units.h"
#include "model/text/group_text.h"

namespace {

// Edits a straight text at its cursor: an edit takes its range from RangeOf, removes what is
// selected, moves the glyphs that stay and renumbers their lines. Typing and cursor deletion then
// leave the final layout to FinishTyping. While a glyph batch is open, glyphs typed at the end
// skip that layout, and the batch fields carry line and position from one to the next; the
// outermost close lays out and shows the text once. Advances and moves are in inches, bounds and
// the stored caret in internal units, so kUnits stands wherever the two meet.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

double Height(const CQZ_MivoObjectGlyph& glyph) {
    return glyph.ascent + glyph.descent + glyph.leading;
}

}  // namespace

// Removes the selection [low, high) and closes the gap; answers the removed
// advances, and in linesJoined whether new lines went (every later glyph
// moved). The caller lays the lines out again.
static double DeleteSelection(CQZ_MivoObjectGroupText& text, int low, int high,
                              CQZ_UndoAction* action, bool& linesJoined) {
    // Line, position, advances and height are all read before the removal, because afterwards
    // index low holds a different glyph or none.
    const int firstLine = text.GlyphAt(low)->line;
    const double firstX = GlyphX(*text.GlyphAt(low));
    int highestLine = firstLine, newLines = 0;
    double advances = 0.0;
    for (int i = low; i < high; ++i) {
        const CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        highestLine = std::max(highestLine, glyph.line);
        if (glyph.code == GLYPH_CODE_NEW_LINE) ++newLines;
        advances += glyph.advance;
    }
    const double removedHeight = text.GetLinesHeight(firstLine + 1, highestLine);
    text.RemoveGlyphs(low, high, action);
    text.cursorStart = text.cursorEnd = low;
    const int count = text.GlyphCount();
    linesJoined = newLines > 0;
    // Without a removed new line only the rest of this line has to move, back by the advances
    // taken out.
    if (newLines == 0) {
        for (int i = low; i < count && text.GlyphAt(i)->line == firstLine; ++i) {
            MoveGlyph(*text.GlyphAt(i), -advances, 0.0);
        }
        return advances;
    }
    // The first glyph left after the gap takes the x of the first removed one: if that stood at 2
    // inches and the survivor stands at 0.5 on its own line, the joined line shifts by 1.5.
    const double joinShift = low < count ? (firstX - GlyphX(*text.GlyphAt(low))) / kUnits : 0.0;
    for (int i = low; i < count; ++i) {
        CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        const bool joins = glyph.line == firstLine + newLines;
        MoveGlyph(glyph, joins ? joinShift : 0.0, -removedHeight);
        glyph.line -= newLines;
    }
    return advances;
}

void CQZ_MivoObjectGroupText::RemoveGlyphs(int low, int high, CQZ_UndoAction* action) {
    RemoveRange(low, high, action);
}

// Replaces the selection with the glyph and places it at the sum of the advances before it on its
// line. MoveGlyph is relative, so the glyph has to arrive unmoved, at its own origin. Null is
// refused before anything changes.
bool CQZ_MivoObjectGroupText::InsertTypedGlyph(CQZ_MivoObjectGlyph* glyph, CQZ_UndoAction* action,
                                               int /*value*/) {
    if (!glyph) return false;
    keptLines.Check(*this);
    Adopt(glyph);
    const bool newLine = glyph->code == GLYPH_CODE_NEW_LINE;
    int low = 0, high = 0;
    RangeOf(low, high);
    bool laterLinesMoved = newLine;
    const bool selected = low < high;
    if (low < high) {
        bool linesJoined = false;
        DeleteSelection(*this, low, high, action, linesJoined);
        laterLinesMoved = laterLinesMoved || linesJoined;
    }
    // Typed at the end within a batch: laid out when the batch closes, and
    // started where the last typed one ended, without walking its line.
    const bool deferred = glyphBatch > 0 && action == nullptr && low == GlyphCount() && low > 0;
    // These values stand for a text that is empty at this point: lines count from 1 and the first
    // glyph starts at 0.
    int line = 1;
    double before = 0.0;
    // The batch's record holds only while the text still ends where the last deferred glyph left
    // it; after any other count, the position is found from the previous glyph.
    if (deferred && batchEndCount == low) {
        // The previous glyph's advance as it is now: an importer may have
        // spaced it since it was put in.
        line = batchEndLine;
        // A previous glyph that started at 1.2 inches and now advances 0.3 puts this one at 1.5;
        // after a new line it starts at 0.
        before = batchEndAfterNewLine ? 0.0 : batchEndAdvance + GlyphAt(low - 1)->advance;
    } else if (low > 0) {
        const CQZ_MivoObjectGlyph& previous = *GlyphAt(low - 1);
        // A new-line glyph belongs to the line it ends, so what follows it is one line further on.
        line = previous.line + (previous.code == GLYPH_CODE_NEW_LINE ? 1 : 0);
        // Added up from the line's start, as a batch places them; at the end
        // of a kept line the sum is kept, so typing on it does not walk it.
        const std::optional<double> kept =
            selected ? std::nullopt : keptLines.AdvancesBeforeEnd(*this, low);
        if (kept) {
            before = *kept;
        } else {
            int start = low;
            // Right after a new line the previous glyph's line is already one less than `line`, so
            // the walk stops at once and the sum stays 0.
            while (start > 0 && GlyphAt(start - 1)->line == line &&
                   GlyphAt(start - 1)->code != GLYPH_CODE_NEW_LINE) {
                --start;
            }
            for (int i = start; i < low; ++i) before += GlyphAt(i)->advance;
        }
    }
    cursorStart = cursorEnd = low + 1;
    MoveGlyph(*glyph, before, -glyph->ascent);
    glyph->layoutMoved = true;
    glyph->line = line;
    PutGlyphAt(glyph, low);
    MarkModified();
    const int count = GlyphCount();
    if (deferred) {
        batchEndCount = count;
        batchEndLine = newLine ? line + 1 : line;
        // This is where the glyph starts, without its own advance, which the next typed glyph
        // reads afresh and adds.
        batchEndAdvance = before;
        batchEndAfterNewLine = newLine;
        if (newLine) batchLastNewLine = glyph;
        batchTypingPending = batchShowPending = true;
        return true;
    }
    // No index equals -1, so a later batch cannot continue from a position that this edit has
    // outdated.
    batchEndCount = -1;
    if (newLine) {
        double tallest = 0.0;
        for (int i = low + 1; i < count && GlyphAt(i)->line == line; ++i) {
            tallest = std::max(tallest, Height(*GlyphAt(i)));
        }
        for (int i = low + 1; i < count; ++i) {
            CQZ_MivoObjectGlyph& later = *GlyphAt(i);
            MoveGlyph(later, later.line == line ? -before : 0.0, tallest);
            later.line += 1;
        }
    } else {
        for (int i = low + 1; i < count && GlyphAt(i)->line == line; ++i) {
            MoveGlyph(*GlyphAt(i), glyph->advance, 0.0);
        }
    }
    // The lines above the typed glyph's stay where they are.
    FinishTyping(low, line, laterLinesMoved, true);
    if (count == 1) {
        if (const double* x = InsertionPointX()) storedCaret.x0 = storedCaret.x1 = *x * kUnits;
    }
    // The caret goes one height of the new-line glyph below the top of its box: with the top at
    // 100 and a height of 20 it runs from 120 to 140.
    if (newLine) {
        const double height = Height(*glyph) * kUnits;
        storedCaret.y0 = glyph->highlightBox->bounds.y0 + height;
        storedCaret.y1 = storedCaret.y0 + height;
    }
    return true;
}

// Puts the glyph in where it already stands: unlike typing, it works out neither a line nor a
// position for it.
bool CQZ_MivoObjectGroupText::InsertGlyph(CQZ_MivoObjectGlyph* glyph) {
    if (!glyph) return false;
    int low = 0, high = 0;
    RangeOf(low, high);
    double removed = 0.0;
    for (int i = low; i < high; ++i) removed += GlyphAt(i)->advance;
    RemoveRange(low, high, nullptr);
    cursorStart = cursorEnd = low + 1;
    PutGlyphAt(glyph, low);
    for (int i = low + 1; i < GlyphCount(); ++i) {
        // Only the difference counts: a glyph of 0.3 replacing 0.5 of selected advances moves the
        // rest by -0.2.
        MoveGlyph(*GlyphAt(i), glyph->advance - removed, 0.0);
    }
    const bool deferred = DeferShowing();
    if (!deferred) ShowGlyphs();
    MoveInsertionPoint(glyph->advance, 0.0);
    if (!deferred) glyph->UpdateParentLayout();
    return true;
}

void CQZ_MivoObjectGroupText::OpenGlyphBatch() {
    ++glyphBatch;
}

// Batches nest, so after two opens the first close only lowers the count to 1. A close without an
// open returns before the count could drop below zero, and an outermost close with nothing pending
// does no work.
void CQZ_MivoObjectGroupText::CloseGlyphBatch() {
    if (glyphBatch == 0 || --glyphBatch > 0 || !batchShowPending) return;
    batchShowPending = false;
    LayOutAfterBatch();
}

// Typed glyphs need layout as well as showing, whereas InsertGlyph has already moved its
// neighbours and asks for showing alone.
void CQZ_MivoObjectGroupText::LayOutAfterBatch() {
    if (batchTypingPending) {
        // The layout the typed glyphs left for the close, as typing each
        // would have made it.
        batchTypingPending = false;
        batchEndCount = -1;
        FinishTyping(0, 1, true, true);
        if (batchLastNewLine != nullptr && batchLastNewLine->parent == this) {
            const double height = Height(*batchLastNewLine) * kUnits;
            storedCaret.y0 = batchLastNewLine->highlightBox->bounds.y0 + height;
            storedCaret.y1 = storedCaret.y0 + height;
        }
        batchLastNewLine = nullptr;
    }
    // Shows every glyph and carries the text's bounds up, as the last
    // insertion would have.
    ShowGlyphs();
}

// Asking also records the debt: a caller that gets true must skip ShowGlyphs, since the batch's
// close will do it.
bool CQZ_MivoObjectGroupText::DeferShowing() {
    if (glyphBatch == 0) return false;
    batchShowPending = true;
    return true;
}

// The glyph at `index` stays put but must exist, because the line is taken from it.
void CQZ_MivoObjectGroupText::ShiftRestOfLine(int index, double dx) {
    const int line = GlyphAt(index)->line;
    for (int i = index + 1; i < GlyphCount() && GlyphAt(i)->line == line; ++i) {
        MoveGlyph(*GlyphAt(i), dx, 0.0);
    }
}

// One glyph out at the index; the glyphs after it close the gap. Answers
// its advance.
static double DeleteOne(CQZ_MivoObjectGroupText& text, int index, CQZ_UndoAction* action) {
    const CQZ_MivoObjectGlyph& gone = *text.GlyphAt(index);
    const bool newLine = gone.code == GLYPH_CODE_NEW_LINE;
    const int line = gone.line;
    const double x = GlyphX(gone) / kUnits;
    const double advance = gone.advance;
    // This has to come before the removal, while the glyph that names the line is still at
    // `index`.
    if (!newLine) text.ShiftRestOfLine(index, -advance);
    text.RemoveGlyphs(index, index + 1, action);
    if (newLine) {
        // The line after the removed new line moves right to where that glyph stood and takes its
        // line number; the lines below it count one less.
        for (int i = index; i < text.GlyphCount(); ++i) {
            CQZ_MivoObjectGlyph& later = *text.GlyphAt(i);
            MoveGlyph(later, later.line == line + 1 ? x : 0.0, -Height(later));
            later.line -= 1;
        }
    }
    return advance;
}

int CQZ_MivoObjectGroupText::DeleteAtCursor(TEXT_DELETE_FLAGS flags, CQZ_UndoAction* action) {
    const int count = GlyphCount();
    if (count == 0) return 0;
    keptLines.Check(*this);
    StoreCaretFromFirstGlyph();
    int low = 0, high = 0;
    RangeOf(low, high);
    int removed = 0;
    if (low < high) {
        // Deleting the range [2, 5) returns 3, and the insertion point moves back by the advances
        // of those three glyphs.
        const int line = GlyphAt(low)->line;
        bool linesJoined = false;
        const double advances = DeleteSelection(*this, low, high, action, linesJoined);
        FinishTyping(low, line, linesJoined, false);
        MoveInsertionPoint(-advances, 0.0);
        removed = high - low;
    } else if ((flags & TEXT_DELETE_BACKSPACE) == 0 && low < count) {
        const int line = GlyphAt(low)->line;
        const bool linesJoined = GlyphAt(low)->code == GLYPH_CODE_NEW_LINE;
        DeleteOne(*this, low, action);
        FinishTyping(low, line, linesJoined, false);
        removed = 1;
    } else if ((flags & TEXT_DELETE_BACKSPACE) != 0 && low >= 1) {
        // From the removed glyph's line, so that lines it joins are stacked.
        const int line = GlyphAt(low - 1)->line;
        // Read now, since after DeleteOne this index belongs to the glyph that followed.
        const bool linesJoined = GlyphAt(low - 1)->code == GLYPH_CODE_NEW_LINE;
        MoveInsertionPoint(-DeleteOne(*this, low - 1, action), 0.0);
        FinishTyping(low - 1, line, linesJoined, false);
        cursorStart = std::max(cursorStart - 1, 0);
        cursorEnd = std::max(cursorEnd - 1, 0);
        removed = 1;
    }
    MarkModified();
    return removed;
}

// Removes glyphs without moving those that remain; the caller closes the gap with the sum of font
// sizes handed back in removedSizes.
int CQZ_MivoObjectGroupText::RemoveAtCursorBySize(TEXT_DELETE_FLAGS flags, CQZ_UndoAction* action,
                                                  double& removedSizes) {
    removedSizes = 0.0;
    const int count = GlyphCount();
    StoreCaretFromFirstGlyph();
    int low = 0, high = 0;
    RangeOf(low, high);
    const bool backspace = (flags & TEXT_DELETE_BACKSPACE) != 0;
    const bool selection = low < high;
    // Without a selection the range widens by one glyph, before the cursor for backspace and after
    // it otherwise. At the text's start or end it stays empty, so nothing goes and the result is
    // 0.
    if (!selection && backspace && low >= 1) --low;
    if (!selection && !backspace && low < count) ++high;
    for (int i = low; i < high; ++i) removedSizes += GlyphAt(i)->fontSize;
    RemoveRange(low, high, action);
    if (selection || backspace) {
        MoveInsertionPoint(0.0, -removedSizes);
    }
    // Leaves the cursor on the first glyph after the gap; a forward delete has it there already.
    if (selection || (backspace && high > low)) cursorStart = cursorEnd = low;
    return high - low;
}
