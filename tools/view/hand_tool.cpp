// The pan tool.
#include "tools/view/hand_tool.h"

#include "matview/view/mat_view.h"
#include "model/document/tool_data.h"
#include "platform/winsys/input.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

namespace {

// An index into the view's own cursor table, not a cursor number of the platform.
constexpr std::int32_t kClosedHandCursor = 13;
constexpr std::uint32_t kCtrlBit = 8;

}  // namespace

bool CQZ_MivoToolUI_Hand::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return false;
    double px = 0, py = 0;
    // The drag starts in document coordinates, but previousX and previousY keep pixels, because
    // the scroll bars are moved by pixel differences.
    PointerPixels(px, py);
    double x = 0, y = 0;
    view->ViewToDocument(px, py, x, y);
    StartDrag(x, y, DRAG_PAN, nullptr);
    drag->previousX = px;
    drag->previousY = py;
    // The closed hand stays while the capture lasts; the class cursor (the
    // open hand) returns with the next pointer move after the release.
    if (platform::HCURSOR grab = view->cursors[kClosedHandCursor].cursor) platform::SetCursor(grab);
    return true;
}

bool CQZ_MivoToolUI_Hand::OnMouseMove(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag == nullptr || drag->kind != DRAG_PAN || workspace == nullptr) return false;
    double px = 0, py = 0;
    PointerPixels(px, py);
    std::int32_t sx = 0, sy = 0;
    workspace->GetScrollPosition(sx, sy);
    // The scroll position goes against the pointer: at scroll 100, a move of 5 pixels to the right
    // gives 95, which carries the design right.
    workspace->SetScrollPosition(sx - static_cast<std::int32_t>(px - drag->previousX),
                                 sy - static_cast<std::int32_t>(py - drag->previousY));
    // Moving the reference point along makes the next step count just the new movement.
    drag->previousX = px;
    drag->previousY = py;
    return false;
}

bool CQZ_MivoToolUI_Hand::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    EndDrag(false);
    return true;
}

bool CQZ_MivoToolUI_Hand::OnModifierKeys(std::uint32_t mask) {
    if (view == nullptr || (mask & kCtrlBit) == 0) return false;
    if (view->toolStack.size() < 2) return view->PushArrowTool();
    // With two or more tools stacked, front() is the base tool underneath. A hand pushed over the
    // arrow tool therefore gives way to the zoom tool.
    const std::int32_t base = view->toolStack.front();
    if (base == TOOL_TYPE_ARROW || base == TOOL_TYPE_ARROW_NODE) return view->PushZoomTool();
    return false;
}
