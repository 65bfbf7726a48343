#pragma once
// CQZ_MivoGuideline: a guideline across the mat, horizontal at a height or
// vertical at a position, with its colour, name and flags. The mat view draws
// and drags guidelines, the guidelines dialog edits them, and the project
// files keep them per page.
#include <cstdint>

#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"

enum CQZ_GuidelineDirection : int32_t {
    GUIDELINE_HORIZONTAL = 0,  // a line at height y ("d" = "h")
    GUIDELINE_VERTICAL = 1,    // a line at position x ("d" = "v"); any non-zero value reads so
};

class CQZ_MivoGuideline {
public:
    // A horizontal blue guideline at (0, 0), visible and unlocked.
    CQZ_MivoGuideline();
    virtual ~CQZ_MivoGuideline() = default;

    bool IsHorizontal() const { return direction == GUIDELINE_HORIZONTAL; }

    int32_t direction = GUIDELINE_HORIZONTAL;  // "d"
    double x = 0.0;                            // "x", inches: where a vertical guideline lies
    double y = 0.0;                            // "y", inches: where a horizontal one lies
    double a = 0.0;                            // "a": kept in the files, unused otherwise
    CQZ_Color colour;                          // "c"
    CQZ_String name;                           // "n"
    bool locked = false;                       // "l"
    bool visible = true;                       // "v"
};
