// Formatted text in a rectangle: lines, word breaks, prefixes, ellipses and
// alignment.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text/utf.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_text.h"
#include "platform/winsys/gdi/internal/text_runs.h"

namespace platform {

using namespace winsys;

namespace {

// One line of output. The underline is an index into text, or -1 for none, so code that shortens
// or splits the text must adjust it. The width is filled in at the end of LayOut.
struct Line {
    std::u16string text;
    int underline = -1;  // character after a prefix '&'
    double width = 0;
};

const std::u16string kEllipsis = u"...";

// Breaks the text at CR, LF or CR LF and returns at least one line, so empty text still takes up a
// line's height. In single-line mode the break characters are dropped: "a", CR, LF, "b" becomes
// "ab".
std::vector<std::u16string> SplitParagraphs(std::u16string_view text, bool single) {
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (single) continue;
            // CR LF counts as one break; without this skip it would add an empty line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            lines.emplace_back();
            continue;
        }
        lines.back() += c;
    }
    return lines;
}

// Removes the prefix marks: "&&" is '&', "&x" underlines x.
Line StripPrefix(const std::u16string& text, UINT format) {
    Line line;
    if (format & DT_NOPREFIX) {
        line.text = text;
        return line;
    }
    // "Save && E&xit" becomes "Save & Exit" with underline 8, the x. When several characters are
    // marked, the last one wins.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
            // DT_HIDEPREFIX still removes the mark but records no underline.
            if (text[i] != u'&' && !(format & DT_HIDEPREFIX)) {
                line.underline = static_cast<int>(line.text.size());
            }
        } else if (text[i] == u'&') {
            // A single '&' at the very end has nothing to mark and is dropped.
            continue;
        }
        line.text += text[i];
    }
    return line;
}

// Tab stops lie every 8 characters, counted in characters and not in drawn width. A tab adds at
// least one space: after "ab" it adds 6, after 8 characters it adds 8.
std::u16string ExpandTabs(const std::u16string& text) {
    std::u16string out;
    for (char16_t c : text) {
        if (c != u'\t') {
            out += c;
            continue;
        }
        do out += u' ';
        while (out.size() % 8 != 0);
    }
    return out;
}

// Greedy word wrap; a word wider than the line stands alone on its line.
std::vector<Line> Wrap(const Line& line, const FontObject& font, double width) {
    std::vector<Line> out;
    const std::u16string& text = line.text;
    std::size_t start = 0;
    // The second condition lets an empty paragraph through once, so that it yields one empty line.
    while (start < text.size() || out.empty()) {
        std::size_t end = start, lastBreak = std::u16string::npos;
        while (end < text.size()) {
            // Spaces never end a line by overhanging the width; those at the end of the piece are
            // trimmed below.
            if (text[end] == u' ') lastBreak = end;
            if (TextAdvance(font, std::u16string_view(text).substr(start, end - start + 1)) >
                    width &&
                text[end] != u' ') {
                break;
            }
            ++end;
        }
        // Going back to the last space keeps words whole. If each character is 1 wide and the
        // width is 9, "one two three" stops at end 9 with lastBreak 7, giving "one two"; the next
        // line starts at 8.
        std::size_t cut = end;
        if (end < text.size() && lastBreak != std::u16string::npos && lastBreak > start)
            cut = lastBreak;
        if (end < text.size() && cut == start) {
            // Not even the first word fits: it takes the whole line.
            while (cut < text.size() && text[cut] != u' ') ++cut;
        }
        Line piece;
        piece.text = text.substr(start, cut - start);
        while (!piece.text.empty() && piece.text.back() == u' ') piece.text.pop_back();
        // The underline is counted from the start of the piece, and only the piece that contains
        // the marked character gets it.
        if (line.underline >= static_cast<int>(start) && line.underline < static_cast<int>(cut)) {
            piece.underline = line.underline - static_cast<int>(start);
        }
        out.push_back(piece);
        // The spaces at the break belong to neither line.
        start = cut;
        while (start < text.size() && text[start] == u' ') ++start;
        if (start >= text.size()) break;
    }
    return out;
}

// Removes characters from the end until the rest fits together with the dots. If nothing fits, the
// dots alone remain, even when they are wider than the line.
void EndEllipsis(Line& line, const FontObject& font, double width) {
    if (TextAdvance(font, line.text) <= width) return;
    std::u16string text = line.text;
    while (!text.empty() && TextAdvance(font, text + kEllipsis) > width) text.pop_back();
    line.text = text + kEllipsis;
    // The underline goes when its character was cut off; otherwise it would fall on the dots.
    if (line.underline >= static_cast<int>(text.size())) line.underline = -1;
}

// Keeps the last path component and shortens what comes before it.
void PathEllipsis(Line& line, const FontObject& font, double width) {
    if (TextAdvance(font, line.text) <= width) return;
    const std::size_t slash = line.text.find_last_of(u"\\/");
    if (slash == std::u16string::npos) {
        EndEllipsis(line, font, width);
        return;
    }
    std::u16string head = line.text.substr(0, slash);
    // The tail starts with the separator, so "C:\docs\letters\a.txt" can shorten to
    // "C:\do...\a.txt".
    const std::u16string tail = line.text.substr(slash);
    while (!head.empty() && TextAdvance(font, head + kEllipsis + tail) > width) head.pop_back();
    line.text = head + kEllipsis + tail;
    line.underline = -1;
    // The last component alone can be too wide once the head is used up; then the end is cut as
    // well.
    if (TextAdvance(font, line.text) > width) EndEllipsis(line, font, width);
}

// Turns text into measured lines. The order matters: tabs are expanded before prefix marks are
// removed, so a mark counts as a column, and widths are taken after shortening, so that alignment
// uses the text as drawn.
std::vector<Line> LayOut(std::u16string_view text, const FontObject& font, double width,
                         UINT format) {
    std::vector<Line> lines;
    for (const std::u16string& paragraph : SplitParagraphs(text, format & DT_SINGLELINE)) {
        Line line =
            StripPrefix((format & DT_EXPANDTABS) ? ExpandTabs(paragraph) : paragraph, format);
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE)) {
            for (Line& piece : Wrap(line, font, width)) lines.push_back(piece);
        } else {
            lines.push_back(line);
        }
    }
    for (Line& line : lines) {
        if (format & DT_PATH_ELLIPSIS) {
            PathEllipsis(line, font, width);
        } else if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) {
            EndEllipsis(line, font, width);
        }
        line.width = TextAdvance(font, line.text);
    }
    return lines;
}

}  // namespace

// Returns the height of the text, or 0 without a valid context or rectangle. A negative count
// means the text ends at its terminator; null text lays out as one empty line.
int DrawTextW(HDC dc, const char16_t* text, int count, RECT* rect, UINT format) {
    auto context = FindDc(dc);
    if (context == nullptr || rect == nullptr) return 0;
    DeviceContext& d = *context;
    const std::u16string_view view =
        text == nullptr ? std::u16string_view()
        : count < 0     ? std::u16string_view(text, WideLength(text))
                        : std::u16string_view(text, static_cast<std::size_t>(count));
    const FontObject& font = *d.state.font;
    const double width = RectWidth(*rect);
    const std::vector<Line> lines = LayOut(view, font, width, format);
    const int leading = (format & DT_EXTERNALLEADING) ? font.externalLeading : 0;
    const int lineHeight = font.ascent + font.descent + leading;
    const int total = lineHeight * static_cast<int>(lines.size());
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        // Vertical placement applies to single lines only, and DT_BOTTOM wins when both flags are
        // set. A 16-high line centred in a rectangle 40 high starts 12 below its top.
        if (format & DT_VCENTER) top = rect->top + (RectHeight(*rect) - lineHeight) / 2;
        if (format & DT_BOTTOM) top = rect->bottom - lineHeight;
    }
    // Measuring changes only right and bottom and draws nothing. The width is rounded up, 50.3 to
    // 51; wrapping has already used the width passed in.
    if (format & DT_CALCRECT) {
        double widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.width);
        rect->right = rect->left + static_cast<LONG>(std::ceil(widest));
        rect->bottom = rect->top + total;
        return total;
    }
    const RECT clip = d.ToDevice(*rect);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        double x = rect->left;
        if (format & DT_CENTER) {
            // A line wider than the rectangle starts left of it and overhangs equally on both
            // sides: 60 in 40 starts at -10.
            x = rect->left + (width - line.width) / 2;
        } else if (format & DT_RIGHT) {
            x = rect->right - line.width;
        }
        TextRun run;
        run.text = line.text;
        run.x = d.ToDeviceX(std::floor(x));
        run.baseline = d.ToDeviceY(top + static_cast<int>(i) * lineHeight + font.ascent);
        run.underlineFrom = line.underline;
        run.opaque = d.state.backgroundMode == OPAQUE;
        if (!line.text.empty() || run.opaque) {
            DrawTextRun(d, run, (format & DT_NOCLIP) ? nullptr : &clip);
        }
    }
    // For placed text the result runs from the rectangle's top to the text's lower edge: 12 + 16 =
    // 28 in the centred example.
    if (format & (DT_VCENTER | DT_BOTTOM)) return top - rect->top + total;
    return total;
}

}  // namespace platform
