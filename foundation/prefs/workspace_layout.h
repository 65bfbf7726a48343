#pragma once
// One saved workspace: the document's mat, the two windows' places and the
// property side bar's arrangement. Stored with the preferences under the
// "w%d_" value names; the main window captures and applies it.
#include <cstdint>
#include <vector>

#include "foundation/text/wide_string.h"

// A window rectangle as left, top, width, height.
struct WORKSPACE_RECT {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};

// The property side bar's sections that can pop out, in stored order.
enum : int {
    WORKSPACE_POP_DOCUMENT,
    WORKSPACE_POP_POSITION,
    WORKSPACE_POP_APPEARANCE,
    WORKSPACE_POP_STYLE,
    WORKSPACE_POP_TEXT,
    WORKSPACE_POP_LAYERS,
    WORKSPACE_POP_HINTS,
    WORKSPACE_POP_COUNT
};

struct WORKSPACE_LAYOUT {
    CQZ_String name;
    std::int32_t units = 0;        // 0 inch, 1 mm, 2 cm
    std::int32_t orientation = 1;  // 0 landscape, 1 portrait
    std::int32_t matWidth = 1200;  // hundredths of an inch
    std::int32_t matHeight = 1200;
    WORKSPACE_RECT shapesWindow{150, 100, 400, 300};
    bool shapesVisible = false;
    WORKSPACE_RECT mainWindow{50, 50, 400, 400};
    bool mainMaximized = false;
    std::vector<std::int32_t> propSplits;   // "w%d_propi%d"
    std::vector<std::int32_t> propHeights;  // "w%d_proph%d"
    bool popOut[WORKSPACE_POP_COUNT] = {};
    WORKSPACE_RECT popOutRect[WORKSPACE_POP_COUNT];
    bool modified = false;  // not stored; cleared by the save that writes the layout

    WORKSPACE_LAYOUT() {
        name.LoadResource(722);
        for (WORKSPACE_RECT& r : popOutRect) r = {0, 0, 100, 100};
    }
};
