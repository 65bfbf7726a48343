// Keeping a text's lines between keystrokes.
#include "model/text/text_line_cache.h"

#include <algorithm>

#include "model/object/bounds_rect.h"
#include "model/text/group_text.h"

void TEXT_LINE_CACHE::Drop() {
    lines_.clear();
    count_ = 0;
    known_ = false;
    shown_ = false;
    alignedTarget.reset();
}

namespace {

bool SameMatrix(const MATRIX_3X3& a, const MATRIX_3X3& b) {
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (a.m[row][column] != b.m[row][column]) return false;
        }
    }
    return true;
}

}  // namespace

bool TEXT_LINE_CACHE::Holds(const CQZ_MivoObjectGroupText& text) const {
    if (!known_ || count_ != text.children.size()) return false;
    int end = 0;
    for (const TEXT_KEPT_LINE& kept : lines_) {
        const TEXT_LINE& line = kept.line;
        if (line.first != end || line.end <= line.first ||
            text.children[static_cast<size_t>(line.first)] != kept.firstGlyph ||
            text.children[static_cast<size_t>(line.end - 1)] != kept.lastGlyph) {
            return false;
        }
        end = line.end;
    }
    return static_cast<size_t>(end) == count_;
}

bool TEXT_LINE_CACHE::Check(const CQZ_MivoObjectGroupText& text) {
    // The text's boxes are the union of the lines' as the cache last showed
    // them; a glyph changed since without the text leaves them otherwise.
    const bool same = shown_ && Holds(text) && SameMatrix(text.transform, shownTransform) &&
                      SameRect(shownOutlineBounds_, text.outlineBounds) &&
                      SameRect(shownBounds_, text.bounds);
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
}

void TEXT_LINE_CACHE::Retake(const CQZ_MivoObjectGroupText& text, int from, bool laterLinesMoved) {
    if (!known_) return TakeAll(text);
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
    for (size_t k = keptFrom; k < lines_.size(); ++k) {
        TEXT_KEPT_LINE& kept = lines_[k];
        kept.line.number += renumber;
        kept.line.first += shift;
        kept.line.end += shift;
        kept.moved = kept.moved || laterLinesMoved || renumber != 0;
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
    // The shifted lines must still hold the child list's glyphs.
    if (!Holds(text)) TakeAll(text);
}
