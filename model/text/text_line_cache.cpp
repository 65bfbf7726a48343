// Keeping a text's lines between keystrokes.
#include "model/text/text_line_cache.h"

#include <algorithm>

#include "model/object/bounds_rect.h"
#include "model/text/group_text.h"

void TEXT_LINE_CACHE::Drop() {
    lines_.clear();
    count_ = 0;
    known_ = false;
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
    bool same = Holds(text) && SameMatrix(text.transform, shownTransform);
    if (same && !text.children.empty()) {
        // The text's boxes are the union of the lines' as the cache last
        // showed them; a glyph changed since without the text leaves them
        // otherwise.
        CQZ_MivoObject::CHILD_BOXES all;
        for (const TEXT_KEPT_LINE& kept : lines_) {
            same = same && kept.boxesKnown;
            if (kept.boxes.any) AddToUnion(all.outlineBounds, kept.boxes.outlineBounds, all.any);
            if (kept.boxes.anyBounds) AddToUnion(all.bounds, kept.boxes.bounds, all.anyBounds);
        }
        same = same && SameRect(all.any ? all.outlineBounds : kEmptyRect, text.outlineBounds) &&
               SameRect(all.any ? all.bounds : kEmptyRect, text.bounds);
    }
    if (!same) Drop();
    return same;
}

TEXT_KEPT_LINE* TEXT_LINE_CACHE::Find(int number) {
    const auto it = std::lower_bound(
        lines_.begin(), lines_.end(), number,
        [](const TEXT_KEPT_LINE& kept, int wanted) { return kept.line.number < wanted; });
    return it != lines_.end() && it->line.number == number ? &*it : nullptr;
}

int TEXT_LINE_CACHE::WalkLine(const CQZ_MivoObjectGroupText& text, int first) {
    const int count = text.GlyphCount();
    const int number = text.GlyphAt(first)->line;
    int end = first + 1;
    while (end < count && text.GlyphAt(end)->line == number) ++end;
    TEXT_KEPT_LINE kept;
    kept.line = TEXT_LINE{number, first, end};
    kept.firstGlyph = text.GlyphAt(first);
    kept.lastGlyph = text.GlyphAt(end - 1);
    kept.changed = kept.moved = true;
    lines_.push_back(kept);
    return end;
}

void TEXT_LINE_CACHE::TakeAll(const CQZ_MivoObjectGroupText& text) {
    Drop();
    for (int i = 0; i < text.GlyphCount();) i = WalkLine(text, i);
    for (TEXT_KEPT_LINE& kept : lines_) kept.showAll = true;
    count_ = text.children.size();
    known_ = true;
}

void TEXT_LINE_CACHE::Retake(const CQZ_MivoObjectGroupText& text, int from, bool laterLinesMoved) {
    if (!known_) return TakeAll(text);
    const int count = text.GlyphCount();
    const int shift = count - static_cast<int>(count_);
    // The first line that holds glyph from - 1 or a later one.
    const auto firstWalked = std::lower_bound(
        lines_.begin(), lines_.end(), from,
        [](const TEXT_KEPT_LINE& kept, int index) { return kept.line.end < index; });
    std::vector<TEXT_KEPT_LINE> old(firstWalked, lines_.end());
    lines_.erase(firstWalked, lines_.end());
    int next = old.empty() ? std::min(from, count) : std::min(old.front().line.first, count);
    size_t candidate = 0;
    bool walked = false;
    while (next < count) {
        if (walked) {
            // A kept line that starts here after the edit's shift.
            const int oldFirst = next - shift;
            while (candidate < old.size() && old[candidate].line.first < oldFirst) ++candidate;
            if (candidate < old.size() && old[candidate].line.first == oldFirst &&
                old[candidate].firstGlyph == text.GlyphAt(next)) {
                const int renumber = text.GlyphAt(next)->line - old[candidate].line.number;
                // A line that becomes the first or stops being it is measured
                // otherwise: it is walked.
                const bool firstChanges = (old[candidate].line.number == 1) !=
                                          (old[candidate].line.number + renumber == 1);
                if (!firstChanges) {
                    for (size_t k = candidate; k < old.size(); ++k) {
                        TEXT_KEPT_LINE kept = old[k];
                        kept.line.number += renumber;
                        kept.line.first += shift;
                        kept.line.end += shift;
                        kept.moved = kept.moved || laterLinesMoved || renumber != 0;
                        lines_.push_back(kept);
                    }
                    next = count;
                    break;
                }
            }
        }
        next = WalkLine(text, next);
        walked = true;
    }
    count_ = text.children.size();
    // The shifted lines must still hold the child list's glyphs.
    if (!Holds(text)) TakeAll(text);
}
