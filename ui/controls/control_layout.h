#pragma once
// Keeps the controls of a resizable window in place: each entry records a
// control's first rectangle and how it follows the window's growth (move with
// the right or bottom edge, grow with the width or height, optionally by a
// fraction of the growth for side-by-side panes).
#include <memory>
#include <vector>

#include "ui/controls/control.h"

struct LAYOUT_ENTRY {
    CQZ_Control* control = nullptr;
    int x = 0;
    int y = 0;
    // The client size for plain entries, the window size for proportional ones.
    int width = 0;
    int height = 0;
    bool followsRight = false;
    bool followsBottom = false;
    bool growsWithWidth = false;
    bool growsWithHeight = false;
    bool proportional = false;
    double horizontalFactor = 0.0;
    double verticalFactor = 0.0;
    bool ownsControl = false;
};

struct CONTROL_LAYOUT {
    CONTROL_LAYOUT() = default;
    CONTROL_LAYOUT(const CONTROL_LAYOUT&) = delete;
    CONTROL_LAYOUT& operator=(const CONTROL_LAYOUT&) = delete;
    ~CONTROL_LAYOUT();

    std::vector<std::unique_ptr<LAYOUT_ENTRY>> entries;
    // The size the incremental form was last applied for.
    int lastWidth = 0;
    int lastHeight = 0;
};

// A plain entry: position from the control's normal position, size from its
// client rectangle.
LAYOUT_ENTRY* AddControlLayoutEntry(CONTROL_LAYOUT& layout, CQZ_Control* control, bool followsRight,
                                    bool followsBottom, bool growsWithWidth, bool growsWithHeight);
// A proportional entry: the movements use only the given fractions of the
// growth; size from the window rectangle; never follows the bottom.
LAYOUT_ENTRY* AddControlLayoutEntryEx(CONTROL_LAYOUT& layout, CQZ_Control* control,
                                      bool followsRight, bool growsWithWidth, bool growsWithHeight,
                                      double horizontalFactor, double verticalFactor);
// Wraps a window in a placeholder control the layout owns (not the window).
void CreateControlPlaceholder(CONTROL_LAYOUT& layout, platform::HWND window, bool followsBottom,
                              bool growsWithWidth, bool growsWithHeight);
// Places every control at its recorded rectangle grown by dw, dh (the total
// growth since the entries were recorded).
void ApplyControlLayout(CONTROL_LAYOUT& layout, int dw, int dh);
// Moves the controls' current rectangles by the change since the last call.
void ApplyControlLayoutDelta(CONTROL_LAYOUT& layout, int newWidth, int newHeight);
// Deletes every entry, and the controls the entries own.
void ClearControlLayout(CONTROL_LAYOUT& layout);
void DestroyControlLayout(CONTROL_LAYOUT& layout);
