#pragma once
// The eight handles around the selection frame (MAT_GRIP, in the order the
// press tests them) as the selection tool hits them: their boxes in view pixels in basic (32-pixel
// grips outside the frame) and advanced grip mode (6-pixel squares on the frame, each with a
// rotation zone 8 pixels outward), and what a drag on each one does.
#include <cstdint>

#include "matview/view/mat_view.h"

// The selection tool's handle modes.
enum HANDLE_MODE : std::int32_t {
    HANDLE_MODE_BASIC = 0,
    HANDLE_MODE_SCALE = 1,   // advanced: the handles scale
    HANDLE_MODE_ROTATE = 2,  // advanced: a press in a rotation zone rotates or skews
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
// rotation zone, holds the point; inZone tells which. MAT_GRIP_NONE when none.
std::int32_t HitTestSelectionHandles(double left, double top, double width, double height,
                                     std::int32_t gripMode, double x, double y, bool& inZone);

// The drag kind a handle starts (2 to 9; 0 for none) and its undo step's
// name.
constexpr std::int32_t HandleDragKind(std::int32_t handle) {
    return handle >= MAT_GRIP_TOP_LEFT && handle <= MAT_GRIP_MIDDLE_LEFT ? handle + 1 : 0;
}
const char* HandleUndoName(std::int32_t handle);
// The cursor kind over an advanced handle's box, or over its rotation zone.
std::int32_t HandleCursorKind(std::int32_t handle, bool inZone);
