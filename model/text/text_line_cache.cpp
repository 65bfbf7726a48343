// Keeping a text's lines between keystrokes.
#include "model/text/text_line_cache.h"

#include <algorithm>

#include "model/object/bounds_rect.h"
#include "model/text/group_text.h"
#include "model/text/matrix_bits.h"

void TEXT_LINE_CACHE::Drop() {
    lines_.clear();
    unions_.clear();
    widest_.clear();
    widthsTaken_ = false;
    touchedBegin_ = touchedEnd_ = 0;
    count_ = 0;
    known_ = false;
    shown_ = false;
    alignedTarget.reset();
}

bool TEXT_LINE_CACHE::HoldsLines(const CQZ_MivoObjectGroupText& text, size_t begin,
                                 size_t end) const {
    if (!known_ || count_ != text.children.size()) return false;
    for (size_t k = begin; k < end && k < lines_.size(); ++k) {
        const TEXT_KEPT_LINE& kept = lines_[k];
        const TEXT_LINE& line = kept.line;
        const int start = k == 0 ? 0 : lines_[k - 1].line.end;
        if (line.first != start || line.end <= line.first ||
            static_cast<size_t>(line.end) > count_ ||
            text.children[static_cast<size_t>(line.first)] != kept.firstGlyph ||
            text.children[static_cast<size_t>(line.end - 1)] != kept.lastGlyph) {
            return false;
        }
    }
    const int covered = lines_.empty() ? 0 : lines_.back().line.end;
    return static_cast<size_t>(covered) == count_;
}

size_t TEXT_LINE_CACHE::LineHolding(int index) const {
    return static_cast<size_t>(std::lower_bound(lines_.begin(), lines_.end(), index,
                                                [](const TEXT_KEPT_LINE& kept, int wanted) {
                                                    return kept.line.end <= wanted;
                                                }) -
                               lines_.begin());
}

bool TEXT_LINE_CACHE::Check(const CQZ_MivoObjectGroupText& text) {
    // The text's boxes are the union of the lines' as the cache last showed
    // them; a glyph changed since without the text leaves them otherwise.
    // The lines are checked at both ends and about the cursor, where the
    // keystroke takes them again.
    const int low = std::max(std::min(text.cursorStart, text.cursorEnd) - 1, 0);
    const int high = std::max(text.cursorStart, text.cursorEnd);
    const size_t last = lines_.empty() ? 0 : lines_.size() - 1;
    const bool same = shown_ && SameMatrices(&text.transform.Get(), &shownTransform) &&
                      SameRect(shownOutlineBounds_, text.outlineBounds) &&
                      SameRect(shownBounds_, text.bounds) && HoldsLines(text, 0, 1) &&
                      HoldsLines(text, last, last + 1) &&
                      HoldsLines(text, LineHolding(low), LineHolding(high) + 1);
    if (!same) Drop();
    return same;
}

void TEXT_LINE_CACHE::NoteShown(const CQZ_MivoObjectGroupText& text) {
    shown_ = true;
    shownTransform = text.transform;
    shownOutlineBounds_ = text.outlineBounds;
    shownBounds_ = text.bounds;
}

TEXT_KEPT_LINE* TEXT_LINE_CACHE::Find(int number) {
    const auto it = std::lower_bound(
        lines_.begin(), lines_.end(), number,
        [](const TEXT_KEPT_LINE& kept, int wanted) { return kept.line.number < wanted; });
    return it != lines_.end() && it->line.number == number ? &*it : nullptr;
}

int TEXT_LINE_CACHE::WalkLine(const CQZ_MivoObjectGroupText& text, int first,
                              std::vector<TEXT_KEPT_LINE>& into) {
    const int count = text.GlyphCount();
    const int number = text.GlyphAt(first)->line;
    int end = first + 1;
    while (end < count && text.GlyphAt(end)->line == number) ++end;
    TEXT_KEPT_LINE kept;
    kept.line = TEXT_LINE{number, first, end};
    kept.firstGlyph = text.GlyphAt(first);
    kept.lastGlyph = text.GlyphAt(end - 1);
    kept.changed = kept.moved = true;
    into.push_back(kept);
    return end;
}

void TEXT_LINE_CACHE::TakeAll(const CQZ_MivoObjectGroupText& text) {
    Drop();
    for (int i = 0; i < text.GlyphCount();) i = WalkLine(text, i, lines_);
    for (TEXT_KEPT_LINE& kept : lines_) kept.showAll = true;
    count_ = text.children.size();
    known_ = true;
    TouchAll();
}

void TEXT_LINE_CACHE::TouchAll() {
    touchedBegin_ = 0;
    touchedEnd_ = lines_.size();
    unions_.clear();
    widest_.clear();
}

void TEXT_LINE_CACHE::Touch(size_t k, bool changed, bool moved) {
    TEXT_KEPT_LINE& kept = lines_[k];
    kept.changed = kept.changed || changed;
    kept.moved = kept.moved || moved;
    if (changed || moved) kept.settledTop = kept.measuredBottom = std::nullopt;
    if (moved) {
        kept.appendedFrom = -1;
        kept.stacked.reset();
    }
    if (touchedBegin_ == touchedEnd_) {
        touchedBegin_ = k;
        touchedEnd_ = k + 1;
    } else {
        touchedBegin_ = std::min(touchedBegin_, k);
        touchedEnd_ = std::max(touchedEnd_, k + 1);
    }
}

namespace {

CQZ_MivoObject::CHILD_BOXES Joined(const CQZ_MivoObject::CHILD_BOXES& a,
                                   const CQZ_MivoObject::CHILD_BOXES& b) {
    CQZ_MivoObject::CHILD_BOXES joined = a;
    if (b.any) AddToUnion(joined.outlineBounds, b.outlineBounds, joined.any);
    if (b.anyBounds) AddToUnion(joined.bounds, b.bounds, joined.anyBounds);
    return joined;
}

// As a walk that starts from zero and keeps the greater: a width that is
// not above zero (or not a number) never wins.
double Wider(double a, double b) {
    return b > a ? b : a;
}

// Keeps up a tree of joins over the n lines' values: leaves at n + k, node i
// joins 2i and 2i + 1. A tree of the wrong size is built whole; otherwise only
// the touched lines' leaves and the nodes above them are joined again.
template <class T, class LeafOf, class Join>
void KeepJoinTree(std::vector<T>& tree, size_t n, size_t touchedBegin, size_t touchedEnd,
                  const LeafOf& leafOf, const Join& join) {
    if (tree.size() != 2 * n) {
        tree.assign(2 * n, T{});
        for (size_t k = 0; k < n; ++k) tree[n + k] = leafOf(k);
        for (size_t i = n - 1; i >= 1 && i < n; --i) tree[i] = join(tree[2 * i], tree[2 * i + 1]);
        return;
    }
    for (size_t k = touchedBegin; k < touchedEnd; ++k) {
        tree[n + k] = leafOf(k);
        for (size_t i = (n + k) / 2; i >= 1; i /= 2) tree[i] = join(tree[2 * i], tree[2 * i + 1]);
    }
}

}  // namespace

double TEXT_LINE_CACHE::LongestWidth() {
    const size_t n = lines_.size();
    widthsTaken_ = true;
    if (n == 0) return 0.0;
    KeepJoinTree(
        widest_, n, touchedBegin_, touchedEnd_,
        [this](size_t k) { return Wider(0.0, lines_[k].width); }, Wider);
    return widest_[1];
}

CQZ_MivoObject::CHILD_BOXES TEXT_LINE_CACHE::UnionAfterShowing() {
    // Widths not taken through this keystroke may have changed unseen.
    if (!widthsTaken_) widest_.clear();
    widthsTaken_ = false;
    const size_t n = lines_.size();
    KeepJoinTree(
        unions_, n, touchedBegin_, touchedEnd_, [this](size_t k) { return lines_[k].boxes; },
        Joined);
    touchedBegin_ = touchedEnd_ = 0;
    return n == 0 ? CQZ_MivoObject::CHILD_BOXES{} : unions_[1];
}

std::optional<double> TEXT_LINE_CACHE::AdvancesBeforeEnd(const CQZ_MivoObjectGroupText& text,
                                                         int at) {
    // Asked before the glyph goes in: the child list is as taken.
    if (!known_ || !shown_ || at < 1 || count_ != text.children.size()) {
        return std::nullopt;
    }
    const size_t k = LineHolding(at - 1);
    if (k >= lines_.size()) return std::nullopt;
    TEXT_KEPT_LINE& kept = lines_[k];
    const CQZ_MivoObjectGlyph& last = *text.GlyphAt(at - 1);
    if (kept.line.end != at || kept.lastGlyph != &last || last.code == GLYPH_CODE_NEW_LINE) {
        return std::nullopt;
    }
    if (!kept.advancesButLast) {
        double sum = 0.0;
        for (int i = kept.line.first; i < kept.line.end - 1; ++i) sum += text.GlyphAt(i)->advance;
        kept.advancesButLast = sum;
    }
    // The last glyph's advance as it is now: it may have been spaced since.
    return *kept.advancesButLast + last.advance;
}

bool TEXT_LINE_CACHE::TakeAppended(const CQZ_MivoObjectGroupText& text, int from) {
    const int count = text.GlyphCount();
    if (from < 1 || from >= count || count_ + 1 != static_cast<size_t>(count)) return false;
    const size_t k = LineHolding(from - 1);
    if (k >= lines_.size()) return false;
    TEXT_KEPT_LINE& kept = lines_[k];
    const CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(from);
    const bool clean = !kept.changed && !kept.moved && !kept.showAll && kept.boxesKnown;
    if (!clean || kept.line.end != from || kept.lastGlyph != text.GlyphAt(from - 1) ||
        glyph.line != kept.line.number || glyph.code == GLYPH_CODE_NEW_LINE) {
        return false;
    }
    if (k + 1 < lines_.size() &&
        (from + 1 >= count || lines_[k + 1].firstGlyph != text.GlyphAt(from + 1) ||
         text.GlyphAt(from + 1)->line == kept.line.number)) {
        return false;
    }
    if (k + 1 == lines_.size() && from + 1 != count) return false;
    if (kept.advancesButLast) {
        kept.advancesButLast = *kept.advancesButLast + text.GlyphAt(from - 1)->advance;
    }
    kept.line.end += 1;
    kept.lastGlyph = &glyph;
    for (size_t j = k + 1; j < lines_.size(); ++j) {
        lines_[j].line.first += 1;
        lines_[j].line.end += 1;
    }
    count_ = text.children.size();
    // The glyphs before the new one did not move.
    const std::optional<TEXT_KEPT_LINE::STACKED> stacked = kept.stacked;
    Touch(k, true, true);
    kept.appendedFrom = from;
    kept.stacked = stacked;
    return true;
}

void TEXT_LINE_CACHE::Retake(const CQZ_MivoObjectGroupText& text, int from, bool laterLinesMoved) {
    if (!known_) return TakeAll(text);
    if (!laterLinesMoved && shown_ && TakeAppended(text, from)) {
        shown_ = false;
        return;
    }
    shown_ = false;
    const int count = text.GlyphCount();
    const int shift = count - static_cast<int>(count_);
    // The first line that holds glyph from - 1 or a later one.
    const size_t firstWalked =
        static_cast<size_t>(std::lower_bound(lines_.begin(), lines_.end(), from,
                                             [](const TEXT_KEPT_LINE& kept, int index) {
                                                 return kept.line.end < index;
                                             }) -
                            lines_.begin());
    int next = firstWalked < lines_.size() ? std::min(lines_[firstWalked].line.first, count)
                                           : std::min(from, count);
    // The old lines from firstWalked on stay in place until the walk meets
    // one that starts where it did (after the edit's shift); that one and
    // the rest are kept, shifted and renumbered.
    std::vector<TEXT_KEPT_LINE> walked;
    size_t candidate = firstWalked;
    size_t keptFrom = lines_.size();
    int renumber = 0;
    while (next < count) {
        if (!walked.empty()) {
            const int oldFirst = next - shift;
            while (candidate < lines_.size() && lines_[candidate].line.first < oldFirst) {
                ++candidate;
            }
            if (candidate < lines_.size() && lines_[candidate].line.first == oldFirst &&
                lines_[candidate].firstGlyph == text.GlyphAt(next)) {
                const int number = lines_[candidate].line.number;
                renumber = text.GlyphAt(next)->line - number;
                // A line that becomes the first or stops being it is measured
                // otherwise: it is walked.
                if ((number == 1) == (number + renumber == 1)) {
                    keptFrom = candidate;
                    break;
                }
            }
        }
        next = WalkLine(text, next, walked);
    }
    const bool laterMoved = laterLinesMoved || renumber != 0;
    for (size_t k = keptFrom; k < lines_.size(); ++k) {
        TEXT_KEPT_LINE& kept = lines_[k];
        kept.line.number += renumber;
        kept.line.first += shift;
        kept.line.end += shift;
    }
    // The walked lines take the place of the old ones they replace; the
    // kept lines after them move only when their count differs.
    const size_t replaced = keptFrom - firstWalked, overlap = std::min(replaced, walked.size());
    const auto at = [this](size_t k) { return lines_.begin() + static_cast<std::ptrdiff_t>(k); };
    std::copy(walked.begin(), walked.begin() + static_cast<std::ptrdiff_t>(overlap),
              at(firstWalked));
    if (replaced > overlap) lines_.erase(at(firstWalked + overlap), at(keptFrom));
    if (walked.size() > overlap) {
        lines_.insert(at(keptFrom), walked.begin() + static_cast<std::ptrdiff_t>(overlap),
                      walked.end());
    }
    count_ = text.children.size();
    if (walked.size() != replaced) {
        TouchAll();
    } else {
        for (size_t k = firstWalked; k < firstWalked + walked.size(); ++k) Touch(k, true, true);
    }
    const size_t keptNow = firstWalked + walked.size();
    if (laterMoved) {
        for (size_t k = keptNow; k < lines_.size(); ++k) Touch(k, false, true);
    }
    // The walked lines and the first shifted one must hold the child list's
    // glyphs; the later ones hold the same glyphs as before the edit.
    const size_t last = lines_.empty() ? 0 : lines_.size() - 1;
    if (!HoldsLines(text, firstWalked, keptNow + 1) || !HoldsLines(text, last, last + 1)) {
        TakeAll(text);
    }
}
