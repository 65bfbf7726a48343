#pragma once
// CQZ_MivoToolData: the tool state a document keeps: the active tool
// ("tool_type"), the model code of the primary cutter, which the main window
// stores when it creates or opens the document, and the mat artwork of that
// cutter's brand, which the main window sets whenever a cutter is chosen.
#include <cstdint>

class CQZ_MivoObject;

// The tools' codes as documents keep them; 5, 12 and 24 have no keyword.
enum CQZ_ToolType : int32_t {
    TOOL_TYPE_ARROW = 0,
    TOOL_TYPE_ARROW_NODE = 1,
    TOOL_TYPE_TEXT = 2,
    TOOL_TYPE_TEXT_VERT = 3,
    TOOL_TYPE_TEXT_PATH = 4,
    TOOL_TYPE_ZOOM = 6,
    TOOL_TYPE_ZOOM_OUT = 7,
    TOOL_TYPE_HAND = 8,
    TOOL_TYPE_DRAW_BEZIER = 9,
    TOOL_TYPE_DISTORT = 10,
    TOOL_TYPE_CUT = 11,
    TOOL_TYPE_DROPPER = 13,
    TOOL_TYPE_FREEHAND = 14,
    TOOL_TYPE_LASSO = 15,
    TOOL_TYPE_BRUSH = 16,
    TOOL_TYPE_ERASE = 17,
    TOOL_TYPE_GRADIENT = 18,
    TOOL_TYPE_RULER = 19,
    TOOL_TYPE_CROP = 20,
    TOOL_TYPE_SHAPE_RECT = 21,
    TOOL_TYPE_SHAPE_CIRCLE = 22,
    TOOL_TYPE_SHAPE_STAR = 23,
    TOOL_TYPE_SHAPE_TRIANGLE = 25,
    TOOL_TYPE_SHAPE_ROUNDRECT = 26,
    TOOL_TYPE_SHAPE_POLYGON = 27,
    TOOL_TYPE_STENCIL = 28,
    TOOL_TYPE_TEXT_ARCH = 29,
    TOOL_TYPE_SHAPE_SPIRAL = 30,
};

class CQZ_MivoToolData {
public:
    virtual ~CQZ_MivoToolData() = default;

    // Back to the arrow tool; the cutter's model code stays.
    void ClearToolState() { toolType = TOOL_TYPE_ARROW; }

    int32_t toolType = TOOL_TYPE_ARROW;  // "tool_type"
    uint32_t cutterModelCode = 0;        // 0 without a primary cutter
    int32_t matBrandId = 0;              // the mat artwork the view draws; 0 the default mat
    uint32_t keyFlags = 0;               // the key flags (MK_*) of the mat view's last pointer event
    // The object a shape or text tool is creating (borrowed; null when
    // none). Clearing it never deletes the object.
    CQZ_MivoObject* objectInProgress = nullptr;
    // Where the text being typed was started (inches).
    double textAnchorX = 0.0, textAnchorY = 0.0;
};
