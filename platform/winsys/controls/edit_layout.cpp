/*
 * Turns the text of an edit control into measured lines and answers position queries on them.
 * LayoutEditText splits the text into paragraphs at line breaks, AddParagraph wraps each one, and
 * AddLine records every resulting range with its boundary offsets. One width cache serves the
 * whole pass. LineOf and IndexNear then work on the stored lines alone, without a device context.
 */
#include "platform/winsys/controls/edit_layout.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/winsys/gdi/gdi_text.h"

namespace platform::winsys {

namespace {

// Characters are measured one by one (edit controls do not kern), each once.
class CharWidths {
public:
    explicit CharWidths(HDC dc) : dc_(dc) {}
    int operator()(char16_t c) {
        auto found = widths_.find(c);
        if (found != widths_.end()) return found->second;
        SIZE size{};
        GetTextExtentPoint32W(dc_, &c, 1, &size);
        widths_.emplace(c, size.cx);
        return size.cx;
    }

private:
    // Cached widths hold for the font selected here, so the cache must not outlive a font change.
    HDC dc_;
    std::unordered_map<char16_t, int> widths_;
};

void AddLine(EditLayout& layout, const std::u16string& shown, std::size_t start, std::size_t length,
             CharWidths& width) {
    EditLine line;
    line.start = start;
    line.length = length;
    line.offsets.reserve(length + 1);
    // Offsets are running sums: widths 5 and 7 give 0, 5, 12. An empty line still gets the 0 that
    // Width() reads.
    line.offsets.push_back(0);
    for (std::size_t i = 0; i < length; ++i)
        line.offsets.push_back(line.offsets.back() + width(shown[start + i]));
    layout.lines.push_back(std::move(line));
}

// One paragraph (no line break inside) as one or more wrapped lines.
void AddParagraph(EditLayout& layout, const std::u16string& shown, std::size_t start,
                  std::size_t end, int wrapWidth, CharWidths& width) {
    std::size_t lineStart = start;
    while (true) {
        int x = 0;
        std::size_t afterBlank = 0;  // 0: no blank seen on this line
        std::size_t i = lineStart;
        for (; i < end; ++i) {
            const int w = width(shown[i]);
            // A space may hang past the wrap width, a tab may not. Testing i > lineStart keeps at
            // least one character per line, so the outer loop always advances. At wrap width 30
            // with characters 10 wide, "ab cd" gives "ab " and "cd", while "abcd" gives "abc" and
            // "d".
            if (wrapWidth > 0 && x + w > wrapWidth && i > lineStart && shown[i] != u' ') break;
            x += w;
            if (shown[i] == u' ' || shown[i] == u'\t') afterBlank = i + 1;
        }
        if (i >= end) {
            AddLine(layout, shown, lineStart, end - lineStart, width);
            return;
        }
        const std::size_t lineEnd = afterBlank > lineStart ? afterBlank : i;
        AddLine(layout, shown, lineStart, lineEnd - lineStart, width);
        lineStart = lineEnd;
    }
}

}  // namespace

std::size_t EditLayout::LineOf(std::size_t index) const {
    for (std::size_t line = 0; line + 1 < lines.size(); ++line) {
        if (index < lines[line + 1].start) return line;
    }
    return lines.empty() ? 0 : lines.size() - 1;
}

std::size_t EditLayout::IndexNear(std::size_t line, int x) const {
    const EditLine& l = lines[line];
    std::size_t best = 0;
    for (std::size_t i = 1; i < l.offsets.size(); ++i) {
        // The strict comparison leaves a tie with the left boundary: for offsets 0 and 10, x = 5
        // picks the first and x = 6 the second.
        if (std::abs(l.offsets[i] - x) < std::abs(l.offsets[best] - x)) best = i;
    }
    return l.start + best;
}

EditLayout LayoutEditText(HDC dc, const std::u16string& shown, bool multiline, int wrapWidth) {
    EditLayout layout;
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    layout.lineHeight = std::max<int>(1, metrics.tmHeight);
    CharWidths width(dc);
    if (!multiline) {
        AddLine(layout, shown, 0, shown.size(), width);
        return layout;
    }
    std::size_t start = 0;
    // Runs once more after a trailing break, so "a\r\n" gives two lines, the second empty and
    // starting at 3. Empty text gives one empty line.
    while (true) {
        std::size_t end = start;
        while (end < shown.size() && shown[end] != u'\r' && shown[end] != u'\n') ++end;
        AddParagraph(layout, shown, start, end, wrapWidth, width);
        if (end >= shown.size()) break;
        start =
            end +
            ((shown[end] == u'\r' && end + 1 < shown.size() && shown[end + 1] == u'\n') ? 2 : 1);
    }
    return layout;
}

}  // namespace platform::winsys
