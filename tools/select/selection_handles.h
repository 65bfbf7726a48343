#pragma once
// The eight handles around the selection frame as the selection tool hits
// them: their boxes in view pixels in basic (32-pixel grips outside the
// frame) and advanced grip mode (6-pixel squares on the frame, each with a
// rotation zone 8 pixels outward), and what a drag on each one does.
#include <cstdint>

// Handles in the order the press tests them.
enum SELECTION_HANDLE : std::int32_t {
    HANDLE_NONE = -1,
    HANDLE_TOP_LEFT = 0,
    HANDLE_TOP_MIDDLE = 1,
    HANDLE_TOP_RIGHT = 2,
    HANDLE_RIGHT_MIDDLE = 3,
    HANDLE_BOTTOM_RIGHT = 4,
    HANDLE_BOTTOM_MIDDLE = 5,
    HANDLE_BOTTOM_LEFT = 6,
    HANDLE_LEFT_MIDDLE = 7,
};
inline constexpr int kSelectionHandleCount = 8;

// The selection tool's handle modes.
enum HANDLE_MODE : std::int32_t {
    HANDLE_MODE_BASIC = 0,
    HANDLE_MODE_SCALE = 1,   // advanced: the handles scale
    HANDLE_MODE_ROTATE = 2,  // advanced: a press in a rotation zone rotates or skews
};

// Resize flags: the handle dragged (the opposite corner or edge stays).
enum RESIZE_HANDLE_FLAGS : std::uint32_t {
    RESIZE_TOP_LEFT = 1,
    RESIZE_TOP = 2,
    RESIZE_TOP_RIGHT = 4,
    RESIZE_LEFT = 8,
    RESIZE_RIGHT = 16,
    RESIZE_BOTTOM_LEFT = 32,
    RESIZE_BOTTOM = 64,
    RESIZE_BOTTOM_RIGHT = 128,
    RESIZE_ABOUT_CENTER = 0x400,  // Alt held
};

// A handle box or zone, view pixels, edges included.
struct HANDLE_BOX {
    double left, top, right, bottom;
    bool Contains(double x, double y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

// The handle's box around the frame (left, top, width, height in view
// pixels) for the grip mode (0 basic, 1 advanced).
HANDLE_BOX SelectionHandleBox(std::int32_t handle, double left, double top, double width,
                              double height, std::int32_t gripMode);
// The advanced handle's rotation zone: its box grown by 8 pixels outward.
HANDLE_BOX SelectionRotationZone(std::int32_t handle, double left, double top, double width,
                                 double height);
// The first handle (press order) whose box, or in advanced mode whose
// rotation zone, holds the point; inZone tells which. HANDLE_NONE when none.
std::int32_t HitTestSelectionHandles(double left, double top, double width, double height,
                                     std::int32_t gripMode, double x, double y, bool& inZone);

// The drag kind a handle starts (2 to 9; 0 for none) and its undo step's
// name.
constexpr std::int32_t HandleDragKind(std::int32_t handle) {
    return handle >= 0 && handle < kSelectionHandleCount ? handle + 2 : 0;
}
const char* HandleUndoName(std::int32_t handle);
// The cursor kind over an advanced handle's box, or over its rotation zone.
std::int32_t HandleCursorKind(std::int32_t handle, bool inZone);
