// The selection tool's handles.
#include "tools/select/selection_handles.h"

namespace {

constexpr double kAdvancedHalf = 3;  // advanced boxes are 6 pixels wide
constexpr double kBasicSide = 32;    // basic grips are 32 x 32 icons
constexpr double kRotationMargin = 8;

// Where each handle sits on the frame: -1 left or top, 0 middle, 1 right
// or bottom.
struct HANDLE_PLACE {
    int sx, sy;
};
constexpr HANDLE_PLACE kPlaces[kMatGripCount] = {
    {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0},
};

bool Valid(std::int32_t handle) {
    return handle >= MAT_GRIP_TOP_LEFT && handle <= MAT_GRIP_MIDDLE_LEFT;
}

// One axis of a box: the frame's edge or midpoint along it, and the side
// the handle is on (-1, 0, 1).
void AxisRange(int side, double start, double extent, std::int32_t gripMode, double& low,
               double& high) {
    const double at = side < 0 ? start : side > 0 ? start + extent : start + extent / 2;
    if (gripMode == 1) {
        low = at - kAdvancedHalf;
        high = at + kAdvancedHalf;
    } else if (side < 0) {
        low = at - kBasicSide;
        high = at;
    } else if (side > 0) {
        low = at;
        high = at + kBasicSide;
    } else {
        low = at - kBasicSide / 2;
        high = at + kBasicSide / 2;
    }
}

}  // namespace

HANDLE_BOX SelectionHandleBox(std::int32_t handle, double left, double top, double width,
                              double height, std::int32_t gripMode) {
    HANDLE_BOX box{0, 0, -1, -1};
    if (!Valid(handle)) return box;
    AxisRange(kPlaces[handle - 1].sx, left, width, gripMode, box.left, box.right);
    AxisRange(kPlaces[handle - 1].sy, top, height, gripMode, box.top, box.bottom);
    return box;
}

HANDLE_BOX SelectionRotationZone(std::int32_t handle, double left, double top, double width,
                                 double height) {
    HANDLE_BOX zone = SelectionHandleBox(handle, left, top, width, height, 1);
    if (!Valid(handle)) return zone;
    const HANDLE_PLACE place = kPlaces[handle - 1];
    if (place.sx < 0) zone.left -= kRotationMargin;
    if (place.sx > 0) zone.right += kRotationMargin;
    if (place.sy < 0) zone.top -= kRotationMargin;
    if (place.sy > 0) zone.bottom += kRotationMargin;
    return zone;
}

std::int32_t HitTestSelectionHandles(double left, double top, double width, double height,
                                     std::int32_t gripMode, double x, double y, bool& inZone) {
    inZone = false;
    for (std::int32_t handle = MAT_GRIP_TOP_LEFT; handle <= MAT_GRIP_MIDDLE_LEFT; ++handle) {
        if (SelectionHandleBox(handle, left, top, width, height, gripMode).Contains(x, y)) {
            return handle;
        }
        if (gripMode == 1 &&
            SelectionRotationZone(handle, left, top, width, height).Contains(x, y)) {
            inZone = true;
            return handle;
        }
    }
    return MAT_GRIP_NONE;
}

const char* HandleUndoName(std::int32_t handle) {
    switch (handle) {
    case MAT_GRIP_TOP_RIGHT:
    case MAT_GRIP_BOTTOM_LEFT: return "Rotate object";
    case MAT_GRIP_MIDDLE_RIGHT:
    case MAT_GRIP_BOTTOM_RIGHT:
    case MAT_GRIP_BOTTOM_MIDDLE: return "Scale object";
    default: return "Move object";
    }
}

std::int32_t HandleCursorKind(std::int32_t handle, bool inZone) {
    if (!Valid(handle)) return 1;
    // The rotation cursors 28 to 35 follow the handles' order.
    if (inZone) return 27 + handle;
    constexpr std::int32_t kSizeCursors[kMatGripCount] = {17, 15, 18, 16, 17, 15, 18, 16};
    return kSizeCursors[handle - 1];
}
