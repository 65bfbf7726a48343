#pragma once
// What the Trace Image dialog shares with its preview and its palette: the
// workspace's trace settings, the prepared bitmap, the crop rectangle, the
// edit mode and the mask brush. The controls read and write these directly;
// a colour pick reports back through the two hooks.
#include <cstdint>

#include "model/kinds/picture.h"
#include "raster/trace/trace_params.h"

// The Edit Mode list of the dialog.
enum TRACE_EDIT_MODE : int32_t {
    TRACE_EDIT_NONE = 0,
    TRACE_EDIT_CROP = 1,
    TRACE_EDIT_DRAW_MASK = 2,
};

// The brush list: painting marks foreground or background.
enum TRACE_BRUSH_KIND : int32_t {
    TRACE_BRUSH_MASK = 0,
    TRACE_BRUSH_BACKGROUND = 1,
};

class CQZ_TraceControlsHost {
public:
    virtual ~CQZ_TraceControlsHost() = default;

    // The colour under the pointer during a pick (0x00BBGGRR).
    virtual void ShowHoverColor(uint32_t /*colorref*/) {}
    // A click on the picture commits the picked colour (0x00BBGGRR).
    virtual void CommitPickedColor(uint32_t /*colorref*/) {}

    TRACE_PARAMS* params = nullptr;  // the workspace's record, not owned
    // The bitmap handed to the tracer: 8 bits per pixel, or 24 bits with a
    // palette in Color layers mode.
    CQZ_Image prepared;
    int32_t editMode = TRACE_EDIT_NONE;
    // Pixels of the loaded source; left and top inclusive.
    int32_t cropLeft = 0;
    int32_t cropTop = 0;
    int32_t cropRight = 0;
    int32_t cropBottom = 0;
    int32_t brushSize = 1;  // 1..100
    int32_t brushKind = TRACE_BRUSH_MASK;
};
