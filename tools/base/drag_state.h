#pragma once
// DRAG_STATE: the tools' record of the drag in progress, one for all tools
// of a mat view: the press and last points, the geometry the current tool
// keeps for its drag, the moved mark and the last modifier mask. The mat
// view keeps the drag's capture, device context and pending undo action
// (BeginToolDrag, EndDrag); CommitUndo hands that action on or drops it.
#include <cstdint>

class CQZ_MivoControlMatUI;
class CQZ_MivoObject;
class CQZ_ToolWorkspace;

// Drag kinds.
enum DRAG_KIND : std::int32_t {
    DRAG_NONE = 0,
    DRAG_BAND = 1,          // rubber-band selection
    DRAG_MOVE = 2,          // the selection's body or its top-left handle
    DRAG_HANDLE_FIRST = 3,  // the selection tool's handles 3 .. 9
    DRAG_HANDLE_LAST = 9,
    DRAG_GESTURE_ROTATE = 10,
    DRAG_PAN = 11,
    DRAG_TEXT_SELECT = 12,  // characters of a text
    DRAG_PEN = 13,  // the pen's press: a click, or a drag pulling out the handles
    DRAG_NODE = 14,
    DRAG_NODE_BEND = 15,
    DRAG_NODE_BAND = 16,  // the node tool's rubber band
    DRAG_ZOOM_BAND = 17,
    DRAG_SHAPE = 25,  // a new shape
    DRAG_STROKE = 19,     // freehand, brush and eraser strokes
    DRAG_LASSO = 20,      // the lasso's loop
    DRAG_LINE = 21,       // the gradient and ruler lines
    DRAG_CUT_LINE = 22,   // the knife's line
    DRAG_CROP_NEW = 23,   // a new crop rectangle
    DRAG_CROP_MOVE = 24,  // the crop rectangle (or the distort frame) moved whole
    DRAG_BRIDGE = 26,     // the stencil bridge's line
};

struct DRAG_STATE {
    // Tool side of the view's StartDrag: start := last := (x, y), the kind,
    // dragging on, moved off.
    void Begin(double x, double y, std::int32_t kind);
    // Forgets the drag (kind 0, dragging and moved off).
    void End();
    // The pending undo action of the view's drag: when the global change
    // counter is not 0 it is ended with its own edit flags and handed to the
    // workspace, else deleted. Either way none is pending afterwards; the
    // counter stays.
    void CommitUndo();

    double startX = 0, startY = 0;  // press point (each tool says in which units)
    double lastX = 0, lastY = 0;    // previous pointer move of the drag
    // Tool scratch: the selection's offset from the press point (inches),
    // the rotation centre (view pixels), the pointer angle about it at the
    // press (degrees), and the pan tool's previous pointer (view pixels).
    double offsetX = 0, offsetY = 0;
    double centerX = 0, centerY = 0;
    double angle = 0;
    double previousX = 0, previousY = 0;
    // The rubber band last drawn, view pixels (left, top, right, bottom);
    // empty before the first.
    double band[4] = {0, 0, 0, 0};
    bool dragging = false;
    bool moved = false;       // the pointer has left the start point
    bool bandActive = false;  // the zoom band has left the press point by over 10 pixels
    std::int32_t counter = 0;
    std::int32_t kind = DRAG_NONE;
    std::uint32_t modifierMask = 0;          // Shift 4, Ctrl 8, Alt 0x1004
    CQZ_MivoObject* text = nullptr;          // the text under a character-selection drag
    CQZ_MivoControlMatUI* view = nullptr;    // the mat view, which holds the pending action
    CQZ_ToolWorkspace* workspace = nullptr;  // receives committed actions
};
