#pragma once
// The lines of a text kept between keystrokes: which glyphs each line holds,
// its width and the union of its glyphs' boxes, and what a keystroke changed.
// A keystroke takes again only the lines around the edit and shifts the
// later ones, so that the layout, the alignment and the bounds of a long
// text cost what the edited lines cost.
#include <optional>
#include <vector>

#include "model/object/object.h"
#include "model/text/text_lines.h"

class CQZ_MivoObjectGroupText;

struct TEXT_KEPT_LINE {
    TEXT_LINE line;
    // The child list's first and last glyph of the line when it was taken.
    const CQZ_MivoObject* firstGlyph = nullptr;
    const CQZ_MivoObject* lastGlyph = nullptr;
    double width = 0.0;                 // LineWidth, when the line was last aligned
    CQZ_MivoObject::CHILD_BOXES boxes;  // its glyphs' shown boxes
    bool boxesKnown = false;
    // Taken whole: every glyph is shown, whatever moved.
    bool showAll = false;
    // Set through TEXT_LINE_CACHE::Touch, so that the cache knows which
    // lines to show again.
    bool changed = false;  // its glyphs changed: aligned and stacked again
    bool moved = false;    // a glyph of it moved: shown and measured again
    // What stacking last found of the line, while it has been neither changed
    // nor moved since (Touch forgets both), with the line spacing then: the
    // top (the bottom of the line above) under which none of its glyphs
    // moved, and its bottom as measured for the line below.
    std::optional<double> settledTop, measuredBottom;
    double stackedSpacing = 0.0;
    // Set while the line's only change since it was shown is glyphs put in
    // at its end: the first of them. The glyphs before it stand as shown.
    int appendedFrom = -1;
    // The sum of the advances of the line's glyphs but the last, added up
    // from the first (as typing at the end places the next glyph); none
    // until asked for.
    std::optional<double> advancesButLast;
    // The offset the line was last aligned by to the centre or the right.
    std::optional<double> alignedOffset;
    // How stacking last placed the line, while none of its glyphs has moved
    // since but glyphs put in at its end: the top it was placed under and
    // its tallest glyph's metrics.
    struct STACKED {
        double top = 0.0;
        double ascent = 0.0, descent = 0.0, leading = 0.0, tallest = 0.0;
        const CQZ_MivoObject* tallestGlyph = nullptr;
    };
    std::optional<STACKED> stacked;
};

class TEXT_LINE_CACHE {
public:
    bool Known() const { return known_; }
    void Drop();
    // False, and the cache dropped, when the child list no longer holds the
    // lines' glyphs where they were (its count, the first and last lines and
    // the lines about the cursor), the text's boxes are not the union of the
    // lines' or its transform is not the one they were shown with (the text
    // was changed behind the cache).
    bool Check(const CQZ_MivoObjectGroupText& text);
    // The lines' glyphs are shown and the text's boxes are the union of the
    // lines' boxes: the transform and the boxes as they stand now.
    void NoteShown(const CQZ_MivoObjectGroupText& text);
    // Takes the lines again after one edit at child `from`: the glyphs before
    // it are as they were, and the lines after the edit hold the same glyphs
    // as before (renumbered alike). The lines from the one holding glyph
    // `from - 1` are walked until a line starts with a kept line's first
    // glyph; the rest are shifted. Walked lines are changed and moved; with
    // laterLinesMoved (the edit moved every later glyph) the shifted ones
    // are moved too. Without lines kept, every line is walked.
    void Retake(const CQZ_MivoObjectGroupText& text, int from, bool laterLinesMoved);
    // Where a glyph put in at child `at`, the end of a kept line whose last
    // glyph is child at - 1, starts: the sum of the line's advances before
    // it. None when no kept line ends there.
    std::optional<double> AdvancesBeforeEnd(const CQZ_MivoObjectGroupText& text, int at);
    std::vector<TEXT_KEPT_LINE>& Lines() { return lines_; }
    // Marks line k changed and/or moved; it is shown again.
    void Touch(size_t k, bool changed, bool moved);
    // The lines that may be changed or moved: [TouchedBegin, TouchedEnd).
    size_t TouchedBegin() const { return touchedBegin_; }
    size_t TouchedEnd() const { return touchedEnd_; }
    // After the touched lines were shown and their boxes taken: the union of
    // every line's boxes, kept up in a tree of unions so that a keystroke
    // joins only the boxes of the lines it touched.
    CQZ_MivoObject::CHILD_BOXES UnionAfterShowing();
    // The greatest kept width of the lines (zero when none is above zero),
    // kept up in a tree of maxima like the unions: after the touched lines'
    // widths were taken, it joins only theirs. Forgotten at the next showing
    // unless taken since the last one (a keystroke that aligns to the left
    // does not take the widths).
    double LongestWidth();
    // The line with that number, or null.
    TEXT_KEPT_LINE* Find(int number);
    // The width the lines were last aligned to; none when the cache was
    // taken whole since.
    std::optional<double> alignedTarget;
    // The text's transform the lines' glyphs were last shown with.
    MATRIX_3X3 shownTransform = MATRIX_3X3::Identity();

private:
    // The index of the line that holds child `index`, or the line count.
    size_t LineHolding(int index) const;
    void TakeAll(const CQZ_MivoObjectGroupText& text);
    // Retake for one glyph put in at child `from`, the end of a shown line
    // that is otherwise as it was: the line grows by it and the later lines
    // shift. False, and nothing changed, when the edit is not that.
    bool TakeAppended(const CQZ_MivoObjectGroupText& text, int from);
    // Walks the line starting at child `first` into `into`; answers one
    // past its end.
    static int WalkLine(const CQZ_MivoObjectGroupText& text, int first,
                        std::vector<TEXT_KEPT_LINE>& into);

    // The lines [begin, end) hold the child list's glyphs where they say.
    bool HoldsLines(const CQZ_MivoObjectGroupText& text, size_t begin, size_t end) const;
    void TouchAll();

    std::vector<TEXT_KEPT_LINE> lines_;
    size_t touchedBegin_ = 0, touchedEnd_ = 0;
    // The unions of the lines' boxes: leaves at lines_.size() + k, node i
    // joins 2i and 2i + 1. Empty when it must be built again.
    std::vector<CQZ_MivoObject::CHILD_BOXES> unions_;
    // The maxima of the lines' widths, laid out as the unions; empty when
    // they must be taken again.
    std::vector<double> widest_;
    bool widthsTaken_ = false;
    size_t count_ = 0;  // the glyph count when taken
    bool known_ = false;
    // Shown since taken: the text's boxes when they were.
    bool shown_ = false;
    BOX_2D shownOutlineBounds_{0.0, 0.0, 0.0, 0.0}, shownBounds_{0.0, 0.0, 0.0, 0.0};
};
