#pragma once
// MAT_ARTWORK_STYLE: the colours and caption a mat artwork hands to the
// standard mat drawing, and the rectangles that drawing fills in for the
// artwork's arrow and marker. Rectangles are view pixels before the scroll;
// colours are COLORREF values (0x00BBGGRR).
#include <cstdint>

#include "foundation/text/wide_string.h"
#include "platform/winsys/gdi/win_types.h"

struct MAT_ARTWORK_STYLE {
    platform::RECT edgeRectX{};    // out: the cut area widened by the left and right edge bands
    platform::RECT edgeRectY{};    // out: the cut area widened by the top and bottom edge bands
    platform::RECT matBodyRect{};  // out: the mat body
    platform::RECT cutAreaRect{};  // out: the cut area (the box of the grid)
    std::uint32_t backgroundColor = 0;  // everything around the mat
    std::uint32_t matColor = 0;
    std::uint32_t cutAreaColor = 0;  // the page colour instead while "use_mat_bg_color" is on
    std::uint32_t gridMinorColor = 0;  // grid subdivisions, half-inch circles
    std::uint32_t gridMajorColor = 0;  // grid units, whole circles, the reachable area
    std::uint32_t tickColor = 0;
    std::uint32_t captionColor = 0;
    std::uint32_t numberColor = 0;
    CQZ_String caption;
    bool decorated = true;  // outline, caption, edge ticks and numbers (off in previews)
};
