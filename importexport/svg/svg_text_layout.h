#pragma once
// A text's runs as the pieces the reader reports: white space handled as
// SVG's default (or xml:space="preserve") says, and a new piece wherever a
// letter has a position or a shift of its own, from the text's x, y, dx and
// dy lists or its tspan's (which come first for the tspan's letters).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "importexport/svg/svg_element.h"

// One piece: letters of one run that follow each other on the line. x and
// y are null where the piece starts where the text's previous piece ended;
// dx and dy null where it is not shifted.
struct SVG_TEXT_PIECE {
    std::size_t run = 0;  // index in the text's runs
    std::string text;     // UTF-8
    const SVG_LENGTH* x = nullptr;
    const SVG_LENGTH* y = nullptr;
    const SVG_LENGTH* dx = nullptr;
    const SVG_LENGTH* dy = nullptr;
};

// The pieces in order; the first always has x and y.
std::vector<SVG_TEXT_PIECE> SvgTextPieces(const SVG_TEXT_RECORD& text);

// A list of lengths separated by white space or commas, at most
// kSvgMaxTextPositions of them; reading stops at the first that is no number.
std::vector<SVG_LENGTH> ReadSvgLengthList(std::string_view text, int direction);
