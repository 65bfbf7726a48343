// The mat view's input: pointer and key events routed to the current tool
// (with the cursor's hot-spot offset where a tool expects it), the ruler
// strips' guideline presses, one-letter tool shortcuts, and the drag
// protocol the view shares with the tools.
#include <cstdio>

#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "matview/view/mat_view_tool.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "model/services/undo_action.h"
#include "platform/text/utf.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/virtual_keys.h"

using namespace platform;

namespace {

// The execute key, which keyboards rarely have.
constexpr std::uint32_t kExecuteKey = 0x2B;

// All four edges are inside, unlike the usual half-open rectangle: for a strip from 0 to 20,
// position 20 still counts.
bool InRect(const RECT& r, std::int32_t x, std::int32_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The guideline modes must keep consecutive values with these two at the ends, since any mode
// placed between them is treated as a guideline drag and its release goes to DropGuideline.
bool IsGuidelineDrag(std::int32_t mode) {
    return mode >= kDragNewHorizontalGuideline && mode <= kDragVerticalGuideline;
}

// GetKeyState sets the high bit of its 16-bit result while the key is down, which makes the value
// negative. The toggle state sits in the low bit and does not affect this test.
bool KeyHeld(int key) {
    return GetKeyState(key) < 0;
}

}  // namespace

bool CQZ_MivoControlMatUI::OnLButtonDown(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    if (CurrentDocument() == nullptr || CurrentPage() == nullptr) return false;
    if (commands != nullptr) commands->SetStatusText(u"");
    SetFocus(nullptr);
    // The strip test and the tool both use the position shifted by the hot spot. OnRulerPress gets
    // both pairs because it converts the unshifted one to document coordinates.
    const std::int32_t hx = x + hotspotX;
    const std::int32_t hy = y + hotspotY;
    // This test comes before the strips, so in preview mode, or with no tool, a press cannot start
    // a guideline drag either.
    if (currentTool == nullptr || previewMode) return false;
    if (InRect(vRulerRect, hx, hy) || InRect(hRulerRect, hx, hy)) {
        OnRulerPress(x, y, hx, hy);
        return true;
    }
    return currentTool->OnMouseDown(hx, hy, keys);
}

// The position passed in is ignored and the current cursor position is read instead. The result is
// false even when a tool or a guideline drag used the move.
bool CQZ_MivoControlMatUI::OnMouseMove(std::int32_t, std::int32_t, std::uint32_t keys) {
    if (CurrentDocument() == nullptr || CurrentPage() == nullptr) return false;
    double px = 0, py = 0;
    GetCursorClientPos(px, py);
    if (commands != nullptr) {
        double dx = 0, dy = 0;
        ViewToDocument(px, py, dx, dy);
        const double factor = GetUnitFactor();
        char text[96];
        // The position is shown in the user's unit: 2 inches with a factor of 25.4 reads 50.80.
        // The size passed to snprintf cuts text that is too long instead of overrunning the
        // buffer.
        std::snprintf(text, sizeof text, " %.2f, %.2f", dx * factor, dy * factor);
        commands->SetStatusText(Utf8ToUtf16(text).c_str());
    }
    if (currentTool != nullptr && !previewMode) {
        // Tools and guideline drags get whole pixels, cut towards zero (10.9 becomes 10), while
        // the status text above uses the uncut position.
        const auto ix = static_cast<std::int32_t>(px);
        const auto iy = static_cast<std::int32_t>(py);
        // The pending and the running mode share a handler because DragGuideline itself switches
        // from the first to the second once the pointer has moved far enough.
        if (dragMode == kDragNewHorizontalGuideline || dragMode == kDragHorizontalGuideline) {
            DragHorizontalGuideline(ix, iy);
        } else if (dragMode == kDragNewVerticalGuideline || dragMode == kDragVerticalGuideline) {
            DragVerticalGuideline(ix, iy);
        } else {
            currentTool->OnMouseMove(ix, iy, keys);
        }
    }
    // The marks follow the pointer in preview mode and without a tool too, so this stays outside
    // the block above.
    DrawRulerMarks(true);
    return false;
}

bool CQZ_MivoControlMatUI::OnLButtonUp(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    if (currentTool == nullptr || previewMode) return false;
    // A guideline drag belongs to the view, so the tool does not see its release. DropGuideline
    // restores the base tool itself, which is why this path can return early.
    if (IsGuidelineDrag(dragMode)) {
        DropGuideline(x, y);
        return false;
    }
    // The tool gets the release before RestoreBaseTool runs, so the tool that handled the drag
    // also finishes it.
    const bool handled = currentTool->OnMouseUp(x, y, keys);
    RestoreBaseTool();
    return handled;
}

bool CQZ_MivoControlMatUI::OnLButtonDblClk(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    // Positions on the right and bottom edges still count; a double click beyond them does not
    // reach the tool.
    if (CurrentPage() == nullptr || x < 0 || y < 0 || x > matRect.right || y > matRect.bottom) {
        return false;
    }
    if (currentTool == nullptr || previewMode) return false;
    return currentTool->OnLeftDoubleClick(x + hotspotX, y + hotspotY, keys);
}

bool CQZ_MivoControlMatUI::OnRButtonDown(std::int32_t, std::int32_t, std::uint32_t) {
    return false;
}

// --- Generic entries ---------------------------------------------------------------------

bool CQZ_MivoControlMatUI::OnDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    // The position is recorded before the tool is checked, so the last event position is current
    // even when there is no tool to handle it.
    lastEventX = x;
    lastEventY = y;
    return currentTool != nullptr && currentTool->OnDoubleClick(x, y, keys);
}

bool CQZ_MivoControlMatUI::OnRightDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    lastEventX = x;
    lastEventY = y;
    return currentTool != nullptr && currentTool->OnRightDoubleClick(x, y, keys);
}

bool CQZ_MivoControlMatUI::OnPointerDown(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    lastEventX = x;
    lastEventY = y;
    if (currentTool == nullptr) return false;
    // The key flags go into the document before any handler runs, so a tool that reads them there
    // sees the state of this event.
    if (PROJECT_DOCUMENT* document = CurrentDocument()) document->toolData.keyFlags = keys;
    // A move is sent ahead of the press, so the tool and the status text are up to date with the
    // cursor before the press arrives.
    OnMouseMove(x, y, keys);
    return OnLButtonDown(x, y, keys);
}

bool CQZ_MivoControlMatUI::OnPointerMove(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    lastEventX = x;
    lastEventY = y;
    if (currentTool == nullptr) return false;
    if (PROJECT_DOCUMENT* document = CurrentDocument()) document->toolData.keyFlags = keys;
    return OnMouseMove(x, y, keys);
}

// Unlike the press and the move, a release leaves the document's key flags alone, so they still
// hold those of the last press or move.
bool CQZ_MivoControlMatUI::OnPointerUp(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    lastEventX = x;
    lastEventY = y;
    if (currentTool == nullptr) return false;
    return OnLButtonUp(x, y, keys);
}

// Each generated method records the position and hands the event to the tool's method of the same
// name, so a name added below must exist in both classes with this signature. OnScrollWheelEnd is
// written by hand because it also has to swap the tool back.
#define MAT_FORWARD_EVENT(Name)                                                                \
    bool CQZ_MivoControlMatUI::Name(std::int32_t x, std::int32_t y, std::uint32_t keys) {      \
        lastEventX = x;                                                                        \
        lastEventY = y;                                                                        \
        return currentTool != nullptr && currentTool->Name(x, y, keys);                        \
    }
MAT_FORWARD_EVENT(OnScrollWheel)
MAT_FORWARD_EVENT(OnMagnify)
MAT_FORWARD_EVENT(OnMagnifyEnd)
MAT_FORWARD_EVENT(OnGestureBegin)
MAT_FORWARD_EVENT(OnGestureEnd)
MAT_FORWARD_EVENT(OnRotate)
MAT_FORWARD_EVENT(OnRotateEnd)
#undef MAT_FORWARD_EVENT

bool CQZ_MivoControlMatUI::OnScrollWheelEnd(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    lastEventX = x;
    lastEventY = y;
    if (currentTool == nullptr) return false;
    // The event goes out before the swap, so the zoom tool that BeginWheelZoom put in place sees
    // the end of its own gesture.
    const bool handled = currentTool->OnScrollWheelEnd(x, y, keys);
    // A null previousTool means that no wheel zoom is running and the current tool stays.
    if (previousTool != nullptr) {
        currentTool = previousTool;
        previousTool = nullptr;
    }
    return handled;
}

// Lends the view to the zoom tool for one wheel gesture and passes it the first scroll directly.
// OnScrollWheelEnd must follow before the next call, because a second call in between would save
// the zoom tool as the one to return to.
bool CQZ_MivoControlMatUI::BeginWheelZoom(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    if (zoomTool == nullptr) return false;
    previousTool = currentTool;
    currentTool = zoomTool;
    return zoomTool->OnScrollWheel(x, y, keys);
}

// --- Keys --------------------------------------------------------------------------------

bool CQZ_MivoControlMatUI::OnKeyDown(UINT key) {
    // HandleKey's answer is dropped: this entry reports false even for keys that were handled.
    HandleKey(key);
    return false;
}

bool CQZ_MivoControlMatUI::OnKeyUp(UINT) {
    RestoreBaseTool();
    return false;
}

// True means that the key is known here, not that a tool acted on it: Escape returns true with no
// tool. Tab and space pass on the result of their own handlers.
bool CQZ_MivoControlMatUI::HandleKey(std::uint32_t key) {
    switch (key) {
        case VK_BACK: OnBackspace(); return true;
        case VK_TAB: return OnTab();
        case VK_RETURN: OnEnter(); return true;
        case VK_SHIFT:
        case VK_CONTROL:
        // The flags are read from the keyboard, not taken from the key that arrived, so pressing
        // Control while Shift is held reports both, 4 + 8 = 12.
        case VK_MENU: OnModifierKeys(CurrentModifierFlags()); return true;
        case VK_ESCAPE: OnEscape(); return true;
        case VK_SPACE: return OnSpace();
        case VK_LEFT: OnArrowLeft(); return true;
        case VK_RIGHT: OnArrowRight(); return true;
        case VK_UP: OnArrowUp(); return true;
        case VK_DOWN: OnArrowDown(); return true;
        case kExecuteKey: OnExecuteKey(); return true;
        case VK_DELETE: OnDelete(); return true;
        default: return false;
    }
}

// The key handlers from here to OnDelete pass straight to the current tool and do nothing without
// one.
void CQZ_MivoControlMatUI::OnBackspace() {
    if (currentTool != nullptr) currentTool->OnBackspace();
}
bool CQZ_MivoControlMatUI::OnTab() {
    return currentTool != nullptr && currentTool->OnTabKey();
}
void CQZ_MivoControlMatUI::OnEnter() {
    if (currentTool != nullptr) currentTool->OnEnter();
}
bool CQZ_MivoControlMatUI::OnModifierKeys(std::uint32_t flags) {
    if (currentTool != nullptr) currentTool->OnModifierKeys(flags);
    return false;
}
void CQZ_MivoControlMatUI::OnEscape() {
    if (currentTool != nullptr) currentTool->CancelDrag();
}
void CQZ_MivoControlMatUI::OnArrowLeft() {
    if (currentTool != nullptr) currentTool->OnArrowLeft();
}
void CQZ_MivoControlMatUI::OnArrowRight() {
    if (currentTool != nullptr) currentTool->OnArrowRight();
}
void CQZ_MivoControlMatUI::OnArrowUp() {
    if (currentTool != nullptr) currentTool->OnArrowUp();
}
void CQZ_MivoControlMatUI::OnArrowDown() {
    if (currentTool != nullptr) currentTool->OnArrowDown();
}
void CQZ_MivoControlMatUI::OnExecuteKey() {
    if (currentTool != nullptr) currentTool->OnExecuteKey();
}
void CQZ_MivoControlMatUI::OnDelete() {
    if (currentTool != nullptr) currentTool->OnDeletePressed();
}

bool CQZ_MivoControlMatUI::OnChar(const MSG& message) {
    // The tool has the first say, so a character it takes cannot also switch tools.
    if (currentTool != nullptr && currentTool->OnChar(message)) return true;
    const PROJECT_DOCUMENT* document = CurrentDocument();
    // The document's tool type counts when there is a document; the view's own is only the
    // fallback.
    const std::int32_t tool = document != nullptr ? document->toolData.toolType : toolType;
    // With a text tool selected, letters are not shortcuts even if the tool declined the
    // character, so an h meant as text does not switch to the hand.
    if (tool == TOOL_TYPE_TEXT || tool == TOOL_TYPE_TEXT_VERT || tool == TOOL_TYPE_TEXT_PATH ||
        tool == TOOL_TYPE_TEXT_ARCH) {
        return false;
    }
    std::int32_t chosen = -1;
    // Only lower-case codes match, so the same letters typed with Shift or Caps Lock select
    // nothing.
    switch (message.wParam) {
        case 'a': chosen = TOOL_TYPE_ARROW_NODE; break;
        case 'h': chosen = TOOL_TYPE_HAND; break;
        case 'p': chosen = TOOL_TYPE_DRAW_BEZIER; break;
        case 't': chosen = TOOL_TYPE_TEXT; break;
        case 'v': chosen = TOOL_TYPE_ARROW; break;
        case 'z': chosen = TOOL_TYPE_ZOOM; break;
        default: break;
    }
    // The value -1 marks no match, so tool types must not be negative.
    if (chosen >= 0 && commands != nullptr) commands->SelectTool(chosen);
    return false;
}

std::uint32_t CQZ_MivoControlMatUI::CurrentModifierFlags() {
    std::uint32_t flags = 0;
    if (KeyHeld(VK_SHIFT)) flags |= 4;
    if (KeyHeld(VK_CONTROL)) flags |= 8;
    if (KeyHeld(VK_MENU)) flags |= 0x1004;
    return flags;
}

bool CQZ_MivoControlMatUI::IsControlDown() {
    return KeyHeld(VK_LCONTROL) || KeyHeld(VK_RCONTROL) || KeyHeld(VK_CONTROL);
}
bool CQZ_MivoControlMatUI::IsShiftDown() {
    return KeyHeld(VK_LSHIFT) || KeyHeld(VK_RSHIFT) || KeyHeld(VK_SHIFT);
}
bool CQZ_MivoControlMatUI::IsAltDown() {
    return KeyHeld(VK_MENU);
}
bool CQZ_MivoControlMatUI::IsSpaceDown() {
    return KeyHeld(VK_MENU) || KeyHeld(VK_SPACE);
}

// --- Drags -------------------------------------------------------------------------------

void CQZ_MivoControlMatUI::BeginDrag(std::int32_t mode, std::int32_t x, std::int32_t y) {
    // Leftovers of an earlier drag go first. The old device context has to be released with the
    // window it came from, so this must happen before dragWindow is overwritten.
    dragFeedback.reset();
    if (dragDC != nullptr) ReleaseDC(dragWindow, dragDC);
    dragWindow = window;
    dragDC = window != nullptr ? GetDC(window) : nullptr;
    dragMode = mode;
    dragStartX = dragLastX = x;
    dragStartY = dragLastY = y;
    if (window != nullptr) SetCapture();
    // EndDrag releases the capture only if this is not zero, so a drag has to begin with a
    // non-zero mode.
    captureMode = mode;
}

void CQZ_MivoControlMatUI::BeginToolDrag(std::int32_t x, std::int32_t y, std::int32_t mode,
                                         std::unique_ptr<CQZ_UndoAction> action) {
    dragFeedback.reset();
    if (action != nullptr) {
        SetChangeCounter(0);
        // The program's actions begin an items edit here; a failed begin is
        // logged by the action and seen when the drag ends.
        if (auto* editing = dynamic_cast<CQZ_UndoAction_Mivo*>(action.get())) {
            editing->BeginEdit(0);
        }
    }
    // BeginDrag clears dragFeedback, so the action is held in a local and stored afterwards.
    // Storing it first would destroy it as the drag starts.
    std::unique_ptr<CQZ_UndoAction> kept = std::move(action);
    BeginDrag(mode, x, y);
    dragFeedback = std::move(kept);
}

void CQZ_MivoControlMatUI::EndDrag(bool notify) {
    dragMode = 0;
    if (dragDC != nullptr) {
        ReleaseDC(dragWindow, dragDC);
        dragDC = nullptr;
    }
    // This destroys an action still held from BeginToolDrag, so a caller that wants to keep it
    // must move it out before ending the drag.
    dragFeedback.reset();
    dragObjects.clear();
    if (captureMode != 0) {
        // The mode is cleared before the capture is released, so if the release leads back into
        // EndDrag the capture is not released twice.
        captureMode = 0;
        ReleaseCapture();
    }
    if (notify) RestoreBaseTool();
}
