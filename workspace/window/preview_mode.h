#pragma once
// The cut preview of the main window: which preview layers the preferences
// show, the cut-path options the preview processes the page with, and
// where the Preview Options window goes.
#include <cstdint>

#include "platform/winsys/winsys.h"

struct CUT_PATH_OPTIONS;
struct PROJECT_DOCUMENT;

// Bits of the preview display flags, as the Preview Options window hands
// them to the mat view.
enum PREVIEW_DISPLAY_FLAGS : std::int32_t {
    PREVIEW_SHOW_NODES = 0x1,
    PREVIEW_SHOW_REG_MARKS = 0x2,  // only when the primary cutter has marks
    PREVIEW_SHOW_CUT = 0x4,
    PREVIEW_SHOW_DRAW = 0x8,
    PREVIEW_SHOW_SCORE = 0x10,
    PREVIEW_SHOW_PRINT = 0x20,
    PREVIEW_SHOW_PRINT_MARGINS = 0x40,
};

// Bits of the floating windows a preview hid, shown again when it ends.
enum PREVIEW_HIDDEN_FLAGS : std::int32_t {
    PREVIEW_HID_LIBRARY = 0x1,
    PREVIEW_HID_STORE = 0x2,
    PREVIEW_HID_DOWNLOADS = 0x4,
    PREVIEW_HID_DOWNLOADS2 = 0x8,
};

// The preview display flags from the preferences.
std::int32_t GetPreviewDisplayFlags();

// The document's cut area as the preview processes it (left, right, top,
// bottom; top, bottom, left, right on a portrait mat), the simplify
// preferences and every pass on.
void GetPreviewCutPathOptions(const PROJECT_DOCUMENT& document, CUT_PATH_OPTIONS& options);

// The stored Preview Options position on the work area: negative values and
// values beyond the work area's width or height become 0.
platform::POINT PlacePreviewWindow(std::int32_t x, std::int32_t y, const platform::RECT& workArea);
