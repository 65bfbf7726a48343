#pragma once
// The lines of a text: which glyphs each line holds and the line's metrics.
// Glyph line numbers never decrease along the child list, so one walk finds
// every line; the layout then works per line without walking the text again.
#include <vector>

class CQZ_MivoObjectGroupText;
class CQZ_MivoObjectGlyph;

struct TEXT_LINE {
    int number = 0;  // the glyphs' line number
    int first = 0;   // child index of the first glyph
    int end = 0;     // one past the last glyph
};

// The metrics of one line (inches), from its tallest glyph.
struct TEXT_LINE_INFO {
    double ascent = 0.0, descent = 0.0, leading = 0.0;
    double baseline = 0.0;  // the first glyph's top plus its ascent
    CQZ_MivoObjectGlyph* firstGlyph = nullptr;
    int count = 0;
    double advances = 0.0;    // sum of the advances
    double cellWidths = 0.0;  // sum of the cells' bottom edges, internal units
    double lastAdvance = 0.0;

    double Height() const { return ascent + descent + leading; }
};

// The glyph a line takes its heights from: the first of the tallest; null
// for an empty line.
const CQZ_MivoObjectGlyph* TallestGlyph(const CQZ_MivoObjectGroupText& text, const TEXT_LINE& line);

// The heights and baseline of a line's glyphs [line.first, line.end) of the
// text (what stacking the lines needs); the sums stay zero.
void MeasureLineHeight(const CQZ_MivoObjectGroupText& text, const TEXT_LINE& line,
                       TEXT_LINE_INFO& info);
// The metrics of a line's glyphs [line.first, line.end) of the text.
void MeasureLine(const CQZ_MivoObjectGroupText& text, const TEXT_LINE& line, TEXT_LINE_INFO& info);
// The sum of the advances of the line's glyphs other than new lines; the
// last such glyph counts its width instead, except that on later lines the
// line's first glyph always counts its advance.
double LineWidth(const CQZ_MivoObjectGroupText& text, const TEXT_LINE& line);
// The glyphs of a line.
std::vector<CQZ_MivoObjectGlyph*> LineGlyphs(const CQZ_MivoObjectGroupText& text,
                                             const TEXT_LINE& line);

class TEXT_LINES {
public:
    explicit TEXT_LINES(CQZ_MivoObjectGroupText& text);

    // The line with that number, or null.
    const TEXT_LINE* Find(int number) const;
    const std::vector<TEXT_LINE>& All() const { return lines_; }
    // False when no glyph has that line number.
    bool Info(int number, TEXT_LINE_INFO& info) const;
    // The glyphs of a line.
    std::vector<CQZ_MivoObjectGlyph*> Glyphs(const TEXT_LINE& line) const;
    // LineWidth of the line.
    double Width(const TEXT_LINE& line) const { return LineWidth(text_, line); }

private:
    CQZ_MivoObjectGroupText& text_;
    std::vector<TEXT_LINE> lines_;
};
