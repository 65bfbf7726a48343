#pragma once
// The lines of an edit control's text as shown: where each starts in the
// text, how long it is (line breaks left out) and the x offset of every
// character boundary in it, measured with the control's font.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/winsys/gdi/win_types.h"

namespace platform::winsys {

struct EditLine {
    std::size_t start = 0;
    std::size_t length = 0;
    std::vector<int> offsets;  // length + 1 entries, offsets[0] == 0

    int Width() const { return offsets.back(); }
    std::size_t End() const { return start + length; }
};

struct EditLayout {
    std::vector<EditLine> lines;
    int lineHeight = 0;

    // The line showing the text index; an index at a wrap point belongs to
    // the line it starts.
    std::size_t LineOf(std::size_t index) const;
    // The boundary of the line nearest to x (line coordinates).
    std::size_t IndexNear(std::size_t line, int x) const;
};

// Multi-line text breaks at CR LF, LF and CR; with a wrap width above 0 long
// lines also break after the last blank that fits (or before the first
// character that does not, when no blank does).
EditLayout LayoutEditText(HDC dc, const std::u16string& shown, bool multiline, int wrapWidth);

}  // namespace platform::winsys
