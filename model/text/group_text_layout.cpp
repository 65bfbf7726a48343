// Straight text: stacking the lines and aligning them (left, centre, right,
// and full justification with its four fill methods).
#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/text/group_text.h"
#include "model/text/matrix_bits.h"
#include "model/text/text_lines.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
constexpr char16_t kSpace = 32;

// A gap spread over `parts` places; none when there is no place to spread
// into, so a one-letter line never gets an infinite or NaN offset.
double Share(double amount, int parts) {
    if (parts <= 0) return 0.0;
    const double share = amount / parts;
    return std::isfinite(share) ? share : 0.0;
}

// What full justification needs to know of a line's letters and spaces.
struct LINE_WORDS {
    int spaces = 0, characters = 0, words = 0;
    double spaceAdvance = 0.0, total = 0.0, totalButLast = 0.0, lastAdvance = 0.0;
};

LINE_WORDS CountWords(const std::vector<CQZ_MivoObjectGlyph*>& line) {
    LINE_WORDS counts;
    bool inWord = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const CQZ_MivoObjectGlyph& glyph = *line[i];
        if (glyph.code == kSpace) {
            ++counts.spaces;
            counts.spaceAdvance = glyph.advance;
            if (inWord) ++counts.words;
            inWord = false;
        } else if (glyph.code != GLYPH_CODE_NEW_LINE) {
            counts.total += glyph.advance;
            ++counts.characters;
            inWord = true;
            if (i + 1 < line.size()) counts.totalButLast += glyph.advance;
        }
    }
    if (inWord) ++counts.words;
    const CQZ_MivoObjectGlyph& last = *line.back();
    const bool blank = last.code == kSpace || last.code == GLYPH_CODE_NEW_LINE;
    counts.lastAdvance = blank ? 0.0 : last.advance;
    return counts;
}

}  // namespace

// --- Stacking ------------------------------------------------------------------------

namespace {

// The bottom of a placed line, internal units.
double LineBottom(const TEXT_LINE_INFO& info, double spacing) {
    return (info.leading + info.descent) * kUnits + info.baseline * kUnits + spacing;
}

// Puts the line's baseline an ascent below `bottom` (the line above's
// bottom) and answers whether a glyph moved; `bottom` becomes this line's.
bool PlaceLine(CQZ_MivoObjectGroupText& text, const TEXT_LINE& line, const TEXT_LINE_INFO& info,
               double spacing, double& bottom) {
    const double baseline = bottom + info.ascent * kUnits;
    bool moved = false;
    for (int i = line.first; i < line.end; ++i) {
        CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        const double dy = (baseline - GlyphY(glyph)) / kUnits - glyph.ascent - glyph.vOffset;
        moved = moved || dy != 0.0;
        MoveGlyph(glyph, 0.0, dy);
    }
    bottom = baseline + (info.leading + info.descent) * kUnits + spacing;
    return moved;
}

}  // namespace

void CQZ_MivoObjectGroupText::LayoutLines(int first) {
    keptLines.Drop();
    const TEXT_LINES lines(*this);
    const double spacing = lineSpacing * kUnits;
    TEXT_LINE_INFO info;
    double bottom = 0.0;
    int number = std::max(first, 1);
    if (first == 1) {
        if (!lines.Info(1, info)) return;
        bottom = LineBottom(info, spacing);
        number = 2;
    } else if (first >= 2 && lines.Info(first - 1, info)) {
        bottom = LineBottom(info, spacing);
    }
    for (; lines.Info(number, info); ++number) {
        PlaceLine(*this, *lines.Find(number), info, spacing, bottom);
    }
}

namespace {

// The line's bottom as LineBottom measures it, kept while the line stays.
double MeasuredBottom(const CQZ_MivoObjectGroupText& text, TEXT_KEPT_LINE& kept, double spacing) {
    if (kept.measuredBottom && SameBits(kept.stackedSpacing, spacing)) return *kept.measuredBottom;
    TEXT_LINE_INFO info;
    MeasureLineHeight(text, kept.line, info);
    if (!SameBits(kept.stackedSpacing, spacing)) kept.settledTop.reset();
    kept.stackedSpacing = spacing;
    kept.measuredBottom = LineBottom(info, spacing);
    return *kept.measuredBottom;
}

}  // namespace

bool CQZ_MivoObjectGroupText::StackGrownLine(TEXT_KEPT_LINE& kept, double spacing, double& bottom) {
    if (kept.appendedFrom <= kept.line.first || !kept.stacked ||
        !SameBits(kept.stacked->top, bottom) || !SameBits(kept.stackedSpacing, spacing)) {
        return false;
    }
    const TEXT_KEPT_LINE::STACKED& stacked = *kept.stacked;
    // The line keeps its heights unless a new glyph is taller, or the glyph
    // they came from has changed (the last old one may have been resized).
    for (int i = kept.appendedFrom; i < kept.line.end; ++i) {
        const CQZ_MivoObjectGlyph& glyph = *GlyphAt(i);
        if (glyph.ascent + glyph.descent + glyph.leading > stacked.tallest) return false;
    }
    const CQZ_MivoObjectGlyph& last = *GlyphAt(kept.appendedFrom - 1);
    if (&last == stacked.tallestGlyph &&
        !SameBits(last.ascent + last.descent + last.leading, stacked.tallest)) {
        return false;
    }
    if (last.ascent + last.descent + last.leading > stacked.tallest) return false;
    const double baseline = bottom + stacked.ascent * kUnits;
    if ((baseline - GlyphY(last)) / kUnits - last.ascent - last.vOffset != 0.0) return false;
    TEXT_LINE_INFO info;
    info.ascent = stacked.ascent;
    info.descent = stacked.descent;
    info.leading = stacked.leading;
    // Only the new glyphs move; they are shown as put in.
    const TEXT_LINE grown{kept.line.number, kept.appendedFrom, kept.line.end};
    PlaceLine(*this, grown, info, spacing, bottom);
    return true;
}

void CQZ_MivoObjectGroupText::StackKeptLines(int first) {
    const double spacing = lineSpacing * kUnits;
    TEXT_LINE_INFO info;
    double bottom = 0.0;
    int number = std::max(first, 1);
    if (first == 1) {
        TEXT_KEPT_LINE* one = keptLines.Find(1);
        // The first line stays; with no line below it there is nothing to
        // measure it for.
        if (!one || !keptLines.Find(2)) return;
        bottom = MeasuredBottom(*this, *one, spacing);
        number = 2;
    } else if (TEXT_KEPT_LINE* above = first >= 2 ? keptLines.Find(first - 1) : nullptr) {
        bottom = MeasuredBottom(*this, *above, spacing);
    }
    std::vector<TEXT_KEPT_LINE>& all = keptLines.Lines();
    const TEXT_KEPT_LINE* start = keptLines.Find(number);
    if (!start) return;
    // Lines are numbered on, as LayoutLines stops at a missing number.
    for (size_t k = static_cast<size_t>(start - all.data());
         k < all.size() && all[k].line.number == number; ++k, ++number) {
        TEXT_KEPT_LINE* kept = &all[k];
        const bool untouched = !kept->changed && !kept->moved;
        // A line that stays where none of its glyphs moved under the same
        // top would be placed the same again: the lines below stay too.
        if (untouched && kept->settledTop && SameBits(*kept->settledTop, bottom) &&
            SameBits(kept->stackedSpacing, spacing)) {
            return;
        }
        const double top = bottom;
        if (StackGrownLine(*kept, spacing, bottom)) continue;
        MeasureLineHeight(*this, kept->line, info);
        const bool placed = PlaceLine(*this, kept->line, info, spacing, bottom);
        if (placed) keptLines.Touch(k, false, true);
        kept->stacked =
            TEXT_KEPT_LINE::STACKED{top,          info.ascent,   info.descent,
                                    info.leading, info.Height(), TallestGlyph(*this, kept->line)};
        if (!SameBits(kept->stackedSpacing, spacing)) kept->measuredBottom.reset();
        kept->stackedSpacing = spacing;
        if (!placed) kept->settledTop = top;
        // A line that kept its glyphs and its place keeps the lines below it
        // where they were laid out.
        if (!placed && untouched) return;
    }
}

double CQZ_MivoObjectGroupText::GetLinesHeight(int first, int last) {
    const TEXT_LINES lines(*this);
    double height = 0.0;
    TEXT_LINE_INFO info;
    for (int number = first; number <= last && lines.Info(number, info); ++number) {
        height += info.Height();
    }
    return height;
}

double CQZ_MivoObjectGroupText::GetLongestLineWidth() {
    const TEXT_LINES lines(*this);
    double longest = 0.0;
    for (const TEXT_LINE& line : lines.All()) longest = std::max(longest, lines.Width(line));
    return longest;
}

double CQZ_MivoObjectGroupText::GetLineSpan(int number) {
    const TEXT_LINES lines(*this);
    TEXT_LINE_INFO info;
    if (!lines.Info(number, info)) return 0.0;
    return ((info.advances - info.lastAdvance) * kUnits + info.cellWidths) / kUnits;
}

void CQZ_MivoObjectGroupText::SetLineSpacing(double spacing) {
    MarkModified();
    lineSpacing = spacing;
    LayoutLines(1);
    ApplyJustification();
    ShowGlyphs();
}

// --- Alignment -------------------------------------------------------------------------

void CQZ_MivoObjectGroupText::SetJustification(int value) {
    if (value == justification) return;
    MarkModified();
    justification = value;
    ApplyJustification();
    ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_NONE);
}

void CQZ_MivoObjectGroupText::SetJustifyFormat(const TEXT_JUSTIFY_FORMAT& format) {
    if (format.SameSettings(justifyFormat)) return;
    justifyFormat = format;
    if (justification != TEXT_JUSTIFY_FULL) return;
    MarkModified();
    ApplyJustification();
    ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_NONE);
}

// Offsets move each glyph's outline, and every move asks the ancestors to
// measure their children again. While only offsets change, the glyphs are
// kept out of the child list so that those measures stay short; the caller
// shows the glyphs and takes the bounds once afterwards.
class GLYPHS_SET_ASIDE {
public:
    explicit GLYPHS_SET_ASIDE(CHILD_LIST& children) : children_(children) {
        held_.swap(children_);
    }
    ~GLYPHS_SET_ASIDE() { held_.swap(children_); }
    GLYPHS_SET_ASIDE(const GLYPHS_SET_ASIDE&) = delete;
    GLYPHS_SET_ASIDE& operator=(const GLYPHS_SET_ASIDE&) = delete;

private:
    CHILD_LIST& children_;
    CHILD_LIST held_;
};

bool CQZ_MivoObjectGroupText::AlignmentResizes() const {
    return justification == TEXT_JUSTIFY_FULL &&
           (justifyFormat.fillMethod == TEXT_FILL_CHAR_WIDTH ||
            justifyFormat.fillMethod == TEXT_FILL_CHAR_SIZE);
}

double CQZ_MivoObjectGroupText::AlignmentTarget(double longest) {
    if (justification != TEXT_JUSTIFY_FULL) return longest;
    if (justifyFormat.widthMode == TEXT_WIDTH_LONGEST_LINE) justifyFormat.customWidth = longest;
    return justifyFormat.customWidth;
}

void CQZ_MivoObjectGroupText::ApplyJustification() {
    keptLines.Drop();
    if (justification == TEXT_JUSTIFY_LEFT) {
        std::vector<CQZ_MivoObjectGlyph*> glyphs = SetterRange(true);
        const GLYPHS_SET_ASIDE aside(children);
        for (CQZ_MivoObjectGlyph* glyph : glyphs) glyph->SetJustificationOffset(0.0, 0.0);
        return;
    }
    runningGlyphFirst = 0;
    runningGlyphEnd = 1;
    const double target = AlignmentTarget(GetLongestLineWidth());
    std::vector<LINE_TO_ALIGN> work;
    {
        const TEXT_LINES lines(*this);
        for (const TEXT_LINE& line : lines.All()) {
            work.push_back(LINE_TO_ALIGN{lines.Glyphs(line), lines.Width(line)});
        }
    }
    // The width and size fills lay the text out as they go: they need it whole.
    if (AlignmentResizes()) {
        for (const LINE_TO_ALIGN& line : work) {
            JustifyLine(line.glyphs, line.width, target, justification);
        }
        return;
    }
    AlignAside(work, target);
}

void CQZ_MivoObjectGroupText::AlignAside(const std::vector<LINE_TO_ALIGN>& work, double target) {
    const GLYPHS_SET_ASIDE aside(children);
    for (const LINE_TO_ALIGN& line : work) {
        JustifyLine(line.glyphs, line.width, target, justification);
    }
}

void CQZ_MivoObjectGroupText::AlignKeptLines() {
    std::vector<TEXT_KEPT_LINE>& lines = keptLines.Lines();
    if (justification == TEXT_JUSTIFY_LEFT) {
        // The other lines' offsets are zero since they were last aligned.
        std::vector<CQZ_MivoObjectGlyph*> glyphs;
        for (size_t k = keptLines.TouchedBegin(); k < keptLines.TouchedEnd(); ++k) {
            const TEXT_KEPT_LINE& kept = lines[k];
            if (!kept.changed) continue;
            const int from = kept.appendedFrom >= 0 ? kept.appendedFrom : kept.line.first;
            for (int i = from; i < kept.line.end; ++i) glyphs.push_back(GlyphAt(i));
        }
        const GLYPHS_SET_ASIDE aside(children);
        for (CQZ_MivoObjectGlyph* glyph : glyphs) glyph->SetJustificationOffset(0.0, 0.0);
        return;
    }
    runningGlyphFirst = 0;
    runningGlyphEnd = 1;
    // Only touched lines can be changed; the others keep their widths.
    for (size_t k = keptLines.TouchedBegin(); k < keptLines.TouchedEnd(); ++k) {
        TEXT_KEPT_LINE& kept = lines[k];
        if (!kept.changed) continue;
        // Grown at its end: its kept sum and the new last glyph's width.
        const bool appended = kept.appendedFrom > kept.line.first && kept.advancesButLast &&
                              kept.appendedFrom + 1 == kept.line.end;
        kept.width = appended ? *kept.advancesButLast + GlyphAt(kept.line.end - 1)->GetWidth()
                              : LineWidth(*this, kept.line);
    }
    const double target = AlignmentTarget(keptLines.LongestWidth());
    // A new width moves every line; otherwise the unchanged lines stay.
    const bool all = !keptLines.alignedTarget || *keptLines.alignedTarget != target;
    const bool shifts = justification == TEXT_JUSTIFY_CENTER || justification == TEXT_JUSTIFY_RIGHT;
    std::vector<LINE_TO_ALIGN> work;
    const size_t begin = all ? 0 : keptLines.TouchedBegin();
    const size_t end = all ? lines.size() : keptLines.TouchedEnd();
    for (size_t k = begin; k < end; ++k) {
        TEXT_KEPT_LINE& kept = lines[k];
        if (!all && !kept.changed) continue;
        if (shifts) {
            const double offset = justification == TEXT_JUSTIFY_RIGHT ? target - kept.width
                                                                      : (target - kept.width) * 0.5;
            // Glyphs already at the line's offset would not move.
            if (kept.alignedOffset && SameBits(*kept.alignedOffset, offset)) {
                if (!kept.changed) continue;
                if (kept.appendedFrom >= 0) {
                    std::vector<CQZ_MivoObjectGlyph*> glyphs;
                    for (int i = kept.appendedFrom; i < kept.line.end; ++i) {
                        glyphs.push_back(GlyphAt(i));
                    }
                    work.push_back(LINE_TO_ALIGN{std::move(glyphs), kept.width});
                    continue;
                }
            }
            kept.alignedOffset = offset;
        } else {
            kept.alignedOffset.reset();
        }
        work.push_back(LINE_TO_ALIGN{LineGlyphs(*this, kept.line), kept.width});
        keptLines.Touch(k, false, true);
    }
    AlignAside(work, target);
    keptLines.alignedTarget = target;
}

void CQZ_MivoObjectGroupText::JustifyLine(const std::vector<CQZ_MivoObjectGlyph*>& line,
                                          double lineWidth, double target, int how) {
    double offset = 0.0;
    if (how == TEXT_JUSTIFY_RIGHT) offset = target - lineWidth;
    if (how == TEXT_JUSTIFY_CENTER) offset = (target - lineWidth) * 0.5;
    for (CQZ_MivoObjectGlyph* glyph : line) glyph->SetJustificationOffset(offset, 0.0);
    if (how == TEXT_JUSTIFY_FULL) DistributeLine(line, lineWidth, target);
}

void CQZ_MivoObjectGroupText::DistributeLine(const std::vector<CQZ_MivoObjectGlyph*>& line,
                                             double a, double b) {
    if (justifyFormat.fillMethod == TEXT_FILL_CHAR_WIDTH) return StretchLineWidths(line, a, b);
    if (justifyFormat.fillMethod == TEXT_FILL_CHAR_SIZE) return ScaleLineSizes(line, a, b);
    if (line.empty()) return;
    const LINE_WORDS counts = CountWords(line);
    const bool lettersToo = justifyFormat.fillMethod == TEXT_FILL_CHAR_AND_WORD;
    const int gaps = counts.characters - 1;
    double characterGap = 0.0, spaceGap = 0.0;
    if (counts.words == 1) {
        if (!lettersToo) return;
        characterGap = Share(b - a, gaps);
    } else if (counts.words >= 2) {
        if (b - a <= 0.0) return;
        const double w = (lettersToo ? 3.0 : 1.0) * counts.totalButLast + counts.lastAdvance;
        const double v = 5.0 * counts.spaceAdvance * counts.spaces;
        characterGap = Share(w - counts.total, gaps);
        spaceGap = Share(v, counts.spaces) - counts.spaceAdvance;
        if (b > w + v) spaceGap = Share(b - w, counts.spaces) - counts.spaceAdvance;
        if (b < w + v) {
            double excess = w + v - b;
            if (gaps * characterGap < excess) {
                excess -= gaps * characterGap;
                characterGap = 0.0;
            } else {
                characterGap -= Share(excess, gaps);
                excess = 0.0;
            }
            if (counts.spaces * spaceGap < excess) {
                spaceGap = 0.0;
            } else {
                spaceGap -= Share(excess, counts.spaces);
            }
        }
    }
    double offset = 0.0;
    for (CQZ_MivoObjectGlyph* glyph : line) {
        if (glyph->code == GLYPH_CODE_NEW_LINE) continue;
        glyph->SetDistributionOffset(offset, 0.0);
        offset += glyph->code == kSpace ? spaceGap : characterGap;
    }
}

void CQZ_MivoObjectGroupText::StretchLineWidths(const std::vector<CQZ_MivoObjectGlyph*>& line,
                                                double a, double b) {
    // A line of nothing but a new line has no width to stretch.
    const double ratio = b / a;
    if (a <= 0.0 || !std::isfinite(ratio) || ratio <= 0.0) return;
    double growth = 0.0;
    for (CQZ_MivoObjectGlyph* glyph : line) {
        const double before = glyph->advance;
        glyph->SetFontWidth(ratio, true);
        glyph->SetFontTracking(ratio);
        MoveGlyph(*glyph, growth, 0.0);
        growth += glyph->advance - before;
    }
    ShowGlyphs();
}

void CQZ_MivoObjectGroupText::ScaleLineSizes(const std::vector<CQZ_MivoObjectGlyph*>& line,
                                             double a, double b) {
    const double ratio = b / a;
    if (a <= 0.0 || !std::isfinite(ratio) || ratio <= 0.0) return;
    const int start = cursorStart, end = cursorEnd;
    for (CQZ_MivoObjectGlyph* glyph : line) {
        cursorStart = runningGlyphFirst;
        cursorEnd = runningGlyphEnd;
        SetFontSize(glyph->fontSize * ratio, TEXT_SETTER_NO_JUSTIFY, false);
        ++runningGlyphFirst;
        ++runningGlyphEnd;
    }
    cursorStart = start;
    cursorEnd = end;
}
