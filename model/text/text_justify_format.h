#pragma once
// How a text aligns its lines, and how full justification fills a line; the
// record behind the text justification dialog.
#include <cstdint>

enum TEXT_JUSTIFICATION : std::int32_t {
    TEXT_JUSTIFY_LEFT = 0,
    TEXT_JUSTIFY_CENTER = 1,
    TEXT_JUSTIFY_RIGHT = 2,
    TEXT_JUSTIFY_FULL = 3,
};

// How full justification fills a line.
enum TEXT_FILL_METHOD : std::int32_t {
    TEXT_FILL_CHAR_AND_WORD = 0,  // "Char and word": letters and words spread
    TEXT_FILL_WORD = 1,           // "word": only the spaces grow
    TEXT_FILL_CHAR_WIDTH = 2,     // "char width": the letters are stretched
    TEXT_FILL_CHAR_SIZE = 3,      // "char size": the letters grow
};

// Which width full justification fills.
enum TEXT_WIDTH_MODE : std::int32_t {
    TEXT_WIDTH_CUSTOM = 0,        // "Custom": the custom width
    TEXT_WIDTH_LONGEST_LINE = 1,  // "Longest line"
};

struct TEXT_JUSTIFY_FORMAT {
    std::int32_t fillMethod = TEXT_FILL_WORD;
    std::int32_t widthMode = TEXT_WIDTH_LONGEST_LINE;
    // 0 "Full", 1 "left", 2 "center", 3 "right": kept for the dialog; the
    // layout does not read it.
    std::int32_t lastLineAlignment = 0;
    double customWidth = 1.0;  // inches, above 0
    // Carried with the record for the dialog, never read here.
    double extra[3] = {0.0, 0.0, 0.0};
    std::uint8_t extraFlag = 0;

    // The values the layout and the dialog tell apart.
    bool SameSettings(const TEXT_JUSTIFY_FORMAT& other) const {
        return fillMethod == other.fillMethod && widthMode == other.widthMode &&
               lastLineAlignment == other.lastLineAlignment && customWidth == other.customWidth;
    }
};
