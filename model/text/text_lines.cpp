// Finding a text's lines and measuring them.
#include "model/text/text_lines.h"

#include <algorithm>

#include "geometry/units.h"
#include "model/text/group_text.h"

// Splits a text's glyphs into runs of equal line number and measures such runs. The constructor
// fills the list in one walk: glyphs numbered 1, 1, 2 give the ranges [0, 2) and [2, 3). Lookups
// then work from these stored child indexes, which do not follow later edits, so the object must
// be built again once glyphs are put in or taken out. The free functions need only the text and a
// range, and the members pass their own text on to them.
TEXT_LINES::TEXT_LINES(CQZ_MivoObjectGroupText& text) : text_(text) {
    const int count = text.GlyphCount();
    for (int i = 0; i < count; ++i) {
        const int number = text.GlyphAt(i)->line;
        if (lines_.empty() || lines_.back().number != number) {
            lines_.push_back(TEXT_LINE{number, i, i + 1});
        } else {
            lines_.back().end = i + 1;
        }
    }
}

const TEXT_LINE* TEXT_LINES::Find(int number) const {
    // The binary search relies on the numbers ascending. For a number no glyph has, it stops at
    // the next greater line or at the end, hence the equality test below.
    const auto it =
        std::lower_bound(lines_.begin(), lines_.end(), number,
                         [](const TEXT_LINE& line, int wanted) { return line.number < wanted; });
    return it != lines_.end() && it->number == number ? &*it : nullptr;
}

const CQZ_MivoObjectGlyph* TallestGlyph(const CQZ_MivoObjectGroupText& text,
                                        const TEXT_LINE& line) {
    const CQZ_MivoObjectGlyph* found = nullptr;
    // Starting below zero lets a line whose glyphs all have zero height still yield its first
    // glyph.
    double tallest = -1.0;
    for (int i = line.first; i < line.end; ++i) {
        const CQZ_MivoObjectGlyph* glyph = text.GlyphAt(i);
        const double height = glyph->ascent + glyph->descent + glyph->leading;
        // Strictly greater, so the earliest of equally tall glyphs is kept.
        if (height > tallest) {
            tallest = height;
            found = glyph;
        }
    }
    return found;
}

void MeasureLineHeight(const CQZ_MivoObjectGroupText& text, const TEXT_LINE& line,
                       TEXT_LINE_INFO& info) {
    info = TEXT_LINE_INFO{};
    if (const CQZ_MivoObjectGlyph* tallest = TallestGlyph(text, line)) {
        info.ascent = tallest->ascent;
        info.descent = tallest->descent;
        info.leading = tallest->leading;
    }
    info.firstGlyph = text.GlyphAt(line.first);
    info.count = line.end - line.first;
    // The line must hold at least one glyph, since its first is dereferenced here. GlyphY is in
    // internal units and is brought to inches before the ascent is added; that ascent is the first
    // glyph's own, which may differ from info.ascent.
    info.baseline = GlyphY(*info.firstGlyph) / INTERNAL_UNITS_PER_INCH + info.firstGlyph->ascent;
}

void MeasureLine(const CQZ_MivoObjectGroupText& text, const TEXT_LINE& line, TEXT_LINE_INFO& info) {
    // Comes before the sums because it resets the whole info.
    MeasureLineHeight(text, line, info);
    for (int i = line.first; i < line.end; ++i) {
        const CQZ_MivoObjectGlyph* glyph = text.GlyphAt(i);
        info.advances += glyph->advance;
        info.cellWidths += CellBottomWidth(*glyph);
        info.lastAdvance = glyph->advance;
    }
}

double LineWidth(const CQZ_MivoObjectGroupText& text, const TEXT_LINE& line) {
    // Stays -1 when the line holds nothing but new lines; the width is then zero.
    int last = -1;
    for (int i = line.first; i < line.end; ++i) {
        if (text.GlyphAt(i)->code != GLYPH_CODE_NEW_LINE) last = i;
    }
    double width = 0.0;
    for (int i = line.first; i < line.end; ++i) {
        CQZ_MivoObjectGlyph* glyph = text.GlyphAt(i);
        if (glyph->code == GLYPH_CODE_NEW_LINE) continue;
        const bool countsAdvance = i != last || (line.number > 1 && i == line.first);
        width += countsAdvance ? glyph->advance : glyph->GetWidth();
    }
    return width;
}

bool TEXT_LINES::Info(int number, TEXT_LINE_INFO& info) const {
    const TEXT_LINE* line = Find(number);
    if (!line) return false;
    MeasureLine(text_, *line, info);
    return true;
}

std::vector<CQZ_MivoObjectGlyph*> TEXT_LINES::Glyphs(const TEXT_LINE& line) const {
    return LineGlyphs(text_, line);
}

std::vector<CQZ_MivoObjectGlyph*> LineGlyphs(const CQZ_MivoObjectGroupText& text,
                                             const TEXT_LINE& line) {
    std::vector<CQZ_MivoObjectGlyph*> glyphs;
    glyphs.reserve(static_cast<size_t>(line.end - line.first));
    for (int i = line.first; i < line.end; ++i) glyphs.push_back(text.GlyphAt(i));
    return glyphs;
}
