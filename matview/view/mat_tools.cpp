// The mat view's tools: the tool ids with their tool objects, cursor kinds
// and text modes; the cursor table with its hot-spot offsets; the stack of
// temporary tools (space bar, the hand and zoom tools' own switching); the
// text caret's timer.
#include <cairo.h>

#include "editing/selection/selection_set.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "matview/view/mat_view_internal.h"
#include "matview/view/mat_view_tool.h"
#include "model/document/project_document.h"
#include "model/render/render_flags.h"
#include "model/text/group_text.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/timers.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_styles.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr std::int32_t kToolNone = 12;         // keeps the current tool object
constexpr std::int32_t kToolTextCircle = 5;    // has no tool object
// SetCaretActive starts and stops the timer under this id, so both calls must use the same one.
constexpr UINT_PTR kCaretTimer = 8888;
// In milliseconds, as SetTimer takes it: 2.5 ticks a second.
constexpr UINT kCaretPeriod = 400;
// Stands in for kinds outside the cursor table, so it must itself be a valid index there.
constexpr std::int32_t kDefaultCursorKind = 1;  // the select arrow

// One row of the tool table: the view's field and what choosing it sets.
struct TOOL_ROW {
    // A pointer to member, so one constant table serves every view: the tool object is looked up
    // through the view at the time of use, and the field may still be null then.
    CQZ_MivoToolUI* CQZ_MivoControlMatUI::*tool;
    // A value below 0 leaves the present cursor in place when the tool is chosen.
    std::int32_t cursorKind;
    std::int32_t textMode;
};

// Indexed by tool id; a null field means the id has no tool object.
const TOOL_ROW kToolTable[] = {
    {&CQZ_MivoControlMatUI::arrowTool, 1, 0},       // 0 select
    {&CQZ_MivoControlMatUI::nodeTool, 2, 0},        // 1 node edit
    {&CQZ_MivoControlMatUI::textTool, 21, 1},       // 2 text
    {&CQZ_MivoControlMatUI::textVertTool, 22, 1},   // 3 vertical text
    {&CQZ_MivoControlMatUI::textPathTool, 23, 1},   // 4 text on a path
    {nullptr, -1, 0},                               // 5 text on a circle
    {&CQZ_MivoControlMatUI::zoomTool, 25, 0},       // 6 zoom in
    {&CQZ_MivoControlMatUI::zoomOutTool, 26, 0},    // 7 zoom out
    {&CQZ_MivoControlMatUI::handTool, 12, 0},       // 8 hand
    {&CQZ_MivoControlMatUI::penTool, 11, 3},        // 9 pen
    {&CQZ_MivoControlMatUI::distortTool, 1, 0},     // 10 distort
    {&CQZ_MivoControlMatUI::knifeTool, 5, 0},       // 11 knife
    {nullptr, 1, 0},                                // 12 none: the current tool stays
    {&CQZ_MivoControlMatUI::eyeDropperTool, 27, 0}, // 13 eyedropper
    {&CQZ_MivoControlMatUI::freehandTool, 5, 0},    // 14
    {&CQZ_MivoControlMatUI::lassoTool, 5, 0},       // 15
    {&CQZ_MivoControlMatUI::brushTool, 5, 0},       // 16
    {&CQZ_MivoControlMatUI::eraseTool, 5, 0},       // 17
    {&CQZ_MivoControlMatUI::gradientTool, 5, 0},    // 18
    {&CQZ_MivoControlMatUI::rulerTool, 5, 0},       // 19
    {&CQZ_MivoControlMatUI::cropTool, 1, 0},        // 20
    {&CQZ_MivoControlMatUI::rectTool, 5, 0},        // 21
    {&CQZ_MivoControlMatUI::ellipseTool, 5, 0},     // 22
    {&CQZ_MivoControlMatUI::starTool, 5, 0},        // 23
    {&CQZ_MivoControlMatUI::arrowShapeTool, 5, 0},  // 24
    {&CQZ_MivoControlMatUI::triangleTool, 5, 0},    // 25
    {&CQZ_MivoControlMatUI::roundRectTool, 5, 0},   // 26
    {&CQZ_MivoControlMatUI::polygonTool, 5, 0},     // 27
    {&CQZ_MivoControlMatUI::bridgeTool, 5, 0},      // 28
    {&CQZ_MivoControlMatUI::textArchTool, 24, 1},   // 29 arched text
    {&CQZ_MivoControlMatUI::spiralTool, 5, 0},      // 30
};
// Taken from the table, so a new row widens the valid ids by itself. With the 31 rows above, ids 0
// to 30 are valid.
constexpr std::int32_t kToolCount = static_cast<std::int32_t>(std::size(kToolTable));

// A cursor record's source: a standard cursor (IDC_*), a resource, or none.
struct CURSOR_SOURCE {
    // A standard cursor takes precedence over a resource; with 0 in both, the kind has no cursor.
    int standard;
    std::uint32_t resource;
    // SetCursorKind copies these into the view's hotspotX and hotspotY; they are not applied to
    // the cursor handle. They may be negative, as for the eyedropper.
    std::int32_t hotX, hotY;
};

// Indexed by cursor kind.
const CURSOR_SOURCE kCursorTable[kMatCursorKinds] = {
    {IDC_ARROW, 0, 0, 0},                            // 0
    {0, res::IDCUR_MAT_SELECT, 0, 0},                // 1
    {0, res::IDCUR_MAT_NODE, 0, 0},                  // 2
    {0, res::IDCUR_MAT_NODE_ADD, 0, 0},              // 3
    {0, res::IDCUR_MAT_NODE_REMOVE, 0, 0},           // 4
    {IDC_CROSS, 0, 0, 0},                            // 5
    {0, res::IDCUR_MAT_PEN, 6, 1},                   // 6
    {0, res::IDCUR_MAT_PEN_CLOSE, 6, 1},             // 7
    {0, res::IDCUR_MAT_PEN_CONTINUE, 6, 1},          // 8
    {0, res::IDCUR_MAT_PEN_ADD, 6, 1},               // 9
    {0, res::IDCUR_MAT_PEN_REMOVE, 6, 1},            // 10
    {0, res::IDCUR_MAT_PEN_CORNER, 6, 1},            // 11
    {0, res::IDCUR_MAT_HAND, 0, 0},                  // 12
    {0, res::IDCUR_MAT_HAND_GRAB, 0, 0},             // 13
    {IDC_SIZEALL, 0, 0, 0},                          // 14
    {IDC_SIZENS, 0, 0, 0},                           // 15
    {IDC_SIZEWE, 0, 0, 0},                           // 16
    {IDC_SIZENWSE, 0, 0, 0},                         // 17
    {IDC_SIZENESW, 0, 0, 0},                         // 18
    {IDC_IBEAM, 0, 0, 0},                            // 19
    {IDC_IBEAM, 0, 0, 0},                            // 20
    {IDC_IBEAM, 0, 8, 8},                            // 21
    {IDC_IBEAM, 0, 8, 8},                            // 22
    {0, res::IDCUR_MAT_TEXT_PATH, 8, 8},             // 23
    {0, 0, 8, 8},                                    // 24 arched text: none, the pointer keeps its shape
    {0, res::IDCUR_MAT_ZOOM_IN, 0, 0},               // 25
    {0, res::IDCUR_MAT_ZOOM_OUT, 0, 0},              // 26
    {0, res::IDCUR_MAT_EYEDROPPER, -16, 4},          // 27
    {0, res::IDCUR_MAT_ROTATE_5, 0, 0},              // 28
    {0, res::IDCUR_MAT_ROTATE_1, 0, 0},              // 29
    {0, res::IDCUR_MAT_ROTATE_6, 0, 0},              // 30
    {0, res::IDCUR_MAT_ROTATE_8, 0, 0},              // 31
    {0, res::IDCUR_MAT_ROTATE_4, 0, 0},              // 32
    {0, res::IDCUR_MAT_ROTATE_7, 0, 0},              // 33
    {0, res::IDCUR_MAT_ROTATE_3, 0, 0},              // 34
    {0, res::IDCUR_MAT_ROTATE_2, 0, 0},              // 35
};

}  // namespace

// Null has three causes: an id outside the table, a row without a field (5 and 12), or a field
// that is null in this view. Callers have to test the result.
CQZ_MivoToolUI* CQZ_MivoControlMatUI::GetToolByType(std::int32_t id) const {
    if (id < 0 || id >= kToolCount || kToolTable[id].tool == nullptr) return nullptr;
    return this->*kToolTable[id].tool;
}

bool CQZ_MivoControlMatUI::LoadCursors() {
    // Of 38 cursors a session shows a few: each is made when it is first
    // shown (a tenth of the main window's start-up when all were made then).
    FreeCursors();
    return true;
}

// Makes the cursor on first use and answers true at once when it is already there. An index past
// the table's kinds means one of the two extra tool cursors.
bool CQZ_MivoControlMatUI::LoadCursorRecord(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(cursors.size())) return false;
    MAT_CURSOR_RECORD& record = cursors[static_cast<std::size_t>(index)];
    if (record.loaded) return true;
    int standard = 0;
    std::uint32_t resource = 0;
    if (index < kMatCursorKinds) {
        standard = kCursorTable[index].standard;
        resource = kCursorTable[index].resource;
    } else {
        resource = index == kMatToolCursorA ? res::IDCUR_MAT_TOOL_COPY : res::IDCUR_MAT_TOOL_MOVE;
    }
    if (standard != 0) {
        record.cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(standard));
    } else if (resource != 0) {
        record.cursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource));
        // Only cursors from the program's own resources are marked for DestroyCursor. Standard
        // ones, loaded with a null module, belong to the system and must not be destroyed here.
        record.owned = record.cursor != nullptr;
    }
    // After a failed load this stays false, so the next call for the same index tries again.
    record.loaded = record.cursor != nullptr;
    // A kind without a cursor of its own keeps the pointer's shape.
    return record.loaded || (standard == 0 && resource == 0);
}

// Resetting each record also clears its loaded mark. A second call therefore destroys nothing
// twice, and LoadCursorRecord can make the cursors anew.
void CQZ_MivoControlMatUI::FreeCursors() {
    for (MAT_CURSOR_RECORD& record : cursors) {
        if (record.owned && record.cursor != nullptr) DestroyCursor(record.cursor);
        record = MAT_CURSOR_RECORD{};
    }
}

// Asking for the kind already set does nothing unless force is given. An unknown kind is still
// stored in cursorKind, but shows the default cursor with a hot spot of 0, 0. Kind 27, for
// example, sets the offsets to -16 and 4.
void CQZ_MivoControlMatUI::SetCursorKind(std::int32_t kind, bool force) {
    if (kind == cursorKind && !force) return;
    cursorKind = kind;
    const bool known = kind >= 0 && kind < kMatCursorKinds;
    hotspotX = known ? kCursorTable[kind].hotX : 0;
    hotspotY = known ? kCursorTable[kind].hotY : 0;
    const std::int32_t index = known ? kind : kDefaultCursorKind;
    LoadCursorRecord(index);
    const MAT_CURSOR_RECORD& record = cursors[static_cast<std::size_t>(index)];
    if (window != nullptr) {
        // This sets the cursor of the window class, not of one window. For kind 24 the handle is
        // null, and Windows then leaves the pointer's shape alone as it enters the window.
        SetClassLongPtrW(window, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(record.cursor));
    }
}

// Makes a tool current, then rebuilds the picture in layers: the page, the overlay that suits the
// tool, and the ruler marks. Pass resetStack for a lasting choice; the push and restore methods
// pass false because they keep the stack themselves.
bool CQZ_MivoControlMatUI::SetTool(std::int32_t id, bool resetStack) {
    if (resetStack) {
        // Emptying the stack first leaves the new id as its only entry, the base that
        // RestoreBaseTool later returns to.
        ClearToolStack();
        PushTool(id);
    }
    if (previewMode) {
        if (commands != nullptr) commands->ClosePreview();
        previewMode = false;
    }
    // Has to run while currentTool still points to the old tool, as that is the one to deactivate.
    // Choosing the same id again does not interrupt its operation.
    if (id != toolType) EndToolOperation();
    toolType = id;
    if (id >= 0 && id < kToolCount) {
        const TOOL_ROW& row = kToolTable[id];
        // For ids 5 and 12 the former tool object stays current, although toolType, textMode and,
        // for 12, the cursor change.
        if (row.tool != nullptr) currentTool = this->*row.tool;
        if (row.cursorKind >= 0) SetCursorKind(row.cursorKind, false);
        textMode = row.textMode;
        if ((id == TOOL_TYPE_ARROW_NODE || id == TOOL_TYPE_DRAW_BEZIER) && currentTool != nullptr) {
            currentTool->OnChosen();
        }
    } else {
        // An id outside the table changes neither the tool object nor the cursor.
        textMode = 0;
    }

    RenderObjects(&pageSurface, MAT_RENDER_ALL);
    CopySurfaceImage(&pageSurface, &screenSurface, clientWidth, clientHeight);
    if (id == TOOL_TYPE_ARROW_NODE) {
        CopySurfaceImage(&pageSurface, &editSurface, clientWidth, clientHeight);
        SELECTION_SET* selection = SelectionOf(CurrentPage());
        if (selection != nullptr && editSurface.context != nullptr) {
            // The save and restore pair keeps the view transform from carrying over into later
            // drawing on this surface.
            cairo_save(editSurface.context);
            ApplyViewTransform(&editSurface);
            selection->Render(&editSurface, RENDER_NODES);
            cairo_restore(editSurface.context);
        }
        CopySurfaceImage(&editSurface, &screenSurface, clientWidth, clientHeight);
        DrawOverlay(&screenSurface);
    } else if (id == TOOL_TYPE_DISTORT) {
        // The frame is taken from the selection before the overlay is drawn, so that the overlay
        // can show the new one.
        if (distortTool != nullptr) distortTool->TakeFrameFromSelection();
        DrawDistortOverlay(&screenSurface);
    } else if (id != kToolNone) {
        DrawOverlay(&screenSurface);
    }
    DrawRulerMarks(false);
    // The edit surface ends up holding the plain page again, without the nodes drawn on it above;
    // the overlays remain on the screen surface only.
    CopySurfaceImage(&pageSurface, &editSurface, clientWidth, clientHeight);
    Present();
    return true;
}

// Keeps the stack and the tools' reference counts only; the caller must still call SetTool to make
// the tool current. A tool already on top is refused, so repeated requests do not pile up entries.
bool CQZ_MivoControlMatUI::PushTool(std::int32_t id) {
    if (!toolStack.empty() && toolStack.back() == id) return false;
    if (!toolStack.empty()) {
        const std::size_t below = toolStack.size() >= 2 ? toolStack.size() - 2 : 0;
        if (CQZ_MivoToolUI* suspended = GetToolByType(toolStack[below])) suspended->OnSuspend();
    }
    // Each entry with a tool object holds one reference, which ClearToolStack gives back. Ids
    // without an object are pushed all the same.
    if (CQZ_MivoToolUI* tool = GetToolByType(id)) tool->Retain();
    toolStack.push_back(id);
    return true;
}

// Release goes to the object found by id at this moment, so a view's tool field must not be
// changed while its id is on the stack.
void CQZ_MivoControlMatUI::ClearToolStack() {
    while (!toolStack.empty()) {
        const std::int32_t id = toolStack.back();
        toolStack.pop_back();
        if (CQZ_MivoToolUI* tool = GetToolByType(id)) tool->Release();
    }
}

// Ends all temporary tools at once, however many are stacked. From the stack 0, 8, 6 the base is
// 0: the document's tool becomes 0, select becomes current, and the stack holds just 0 again.
void CQZ_MivoControlMatUI::RestoreBaseTool() {
    if (toolStack.size() <= 1) return;
    if (currentTool != nullptr) currentTool->ResetState();
    // Copied out now, since the next call empties the stack.
    const std::int32_t base = toolStack.front();
    ClearToolStack();
    if (PROJECT_DOCUMENT* document = CurrentDocument()) document->toolData.toolType = base;
    // With resetStack false the stack stays empty here; the push that follows puts the base back
    // with a fresh reference.
    SetTool(base, false);
    PushTool(base);
    if (currentTool != nullptr) currentTool->OnResume();
}

namespace {

// The document's tool id, or the view's own without a document.
std::int32_t& DocumentToolId(PROJECT_DOCUMENT* document, std::int32_t& fallback) {
    // A reference, so callers can assign through it as well as read. Without a document the
    // assignment lands in the fallback.
    return document != nullptr ? document->toolData.toolType : fallback;
}

}  // namespace

// The hand goes only on top of a base tool: with two or more entries it is refused before anything
// is pushed.
bool CQZ_MivoControlMatUI::PushHandTool() {
    if (toolStack.size() >= 2 || !PushTool(TOOL_TYPE_HAND)) return false;
    // Takes the write when there is no document. Passing toolType instead would make SetTool see
    // the id as already chosen and skip ending the old tool's operation.
    std::int32_t unused = 0;
    DocumentToolId(CurrentDocument(), unused) = TOOL_TYPE_HAND;
    return SetTool(TOOL_TYPE_HAND, false);
}

// Unlike the hand, these tools have no limit on depth: each can be pushed over other temporary
// tools, and only a repeat of the top entry is refused.
#define MAT_PUSH_TOOL(Name, id)                                \
    bool CQZ_MivoControlMatUI::Name() {                        \
        if (!PushTool(id)) return false;                       \
        std::int32_t unused = 0;                               \
        DocumentToolId(CurrentDocument(), unused) = (id);      \
        return SetTool(id, false);                             \
    }
MAT_PUSH_TOOL(PushArrowTool, TOOL_TYPE_ARROW)
MAT_PUSH_TOOL(PushNodeTool, TOOL_TYPE_ARROW_NODE)
MAT_PUSH_TOOL(PushZoomOutTool, TOOL_TYPE_ZOOM_OUT)
MAT_PUSH_TOOL(PushZoomTool, TOOL_TYPE_ZOOM)
#undef MAT_PUSH_TOOL

bool CQZ_MivoControlMatUI::OnSpace() {
    const std::int32_t id = DocumentToolId(CurrentDocument(), toolType);
    if (id != TOOL_TYPE_ARROW && id != TOOL_TYPE_ARROW_NODE && id != TOOL_TYPE_ZOOM &&
        id != TOOL_TYPE_ZOOM_OUT) {
        return false;
    }
    // The result is not passed on: with zoom on top of another tool, for example, the hand is
    // refused, yet the answer is still true.
    PushHandTool();
    return true;
}

void CQZ_MivoControlMatUI::OnToolShortcutA() {
    switch (DocumentToolId(CurrentDocument(), toolType)) {
        case TOOL_TYPE_TEXT:
        case TOOL_TYPE_TEXT_VERT:
        case TOOL_TYPE_TEXT_PATH:
        case TOOL_TYPE_ZOOM:
        case TOOL_TYPE_ZOOM_OUT:
        case TOOL_TYPE_DROPPER:
        case TOOL_TYPE_TEXT_ARCH: PushArrowTool(); break;
        case TOOL_TYPE_HAND:
            // A hand lying over another tool gives way to zoom, so 0, 8 becomes 0, 8, 6. A hand
            // that is itself the base gets the arrow: 8 becomes 8, 0.
            if (toolStack.size() > 1) {
                PushZoomTool();
            } else {
                PushArrowTool();
            }
            break;
        default: break;
    }
}

// Turns a temporary zoom in into zoom out: 0, 8, 6 becomes 0, 8, 6, 7. A zoom tool chosen as the
// base is left alone, because the stack then has a single entry.
void CQZ_MivoControlMatUI::OnToolShortcutB() {
    if (DocumentToolId(CurrentDocument(), toolType) == TOOL_TYPE_ZOOM && toolStack.size() > 1) {
        PushZoomOutTool();
    }
}

// Only tells the tools to stop; both pointers keep their values, and replacing currentTool is up
// to SetTool.
void CQZ_MivoControlMatUI::EndToolOperation() {
    if (previousTool != nullptr) previousTool->OnDeactivate();
    if (currentTool != nullptr) currentTool->OnDeactivate();
}

// Acts only on a change of state, so switching on twice does not restart the timer. Without a page
// nothing changes, not even caretActive.
void CQZ_MivoControlMatUI::SetCaretActive(bool on) {
    if (CurrentPage() == nullptr) return;
    if (on && !caretActive) {
        caretShown = true;
        if (window != nullptr) SetTimer(window, kCaretTimer, kCaretPeriod, nullptr);
    } else if (!on && caretActive) {
        // Set ahead of the blink step so that the step finds the caret marked as hidden, and set
        // again after it in case the step turned the mark around.
        caretShown = false;
        if (window != nullptr) KillTimer(window, kCaretTimer);
        // The blink step erases the caret; a stopped caret stays hidden.
        BlinkCaret();
        caretShown = false;
    }
    // Assigned last, so caretActive is still true while the blink step above runs.
    caretActive = on;
}

// Stores the caret's two end points as x0, y0, x1, y1 and draws nothing by itself.
void CQZ_MivoControlMatUI::SetCaretLine(double x0, double y0, double x1, double y1) {
    caretLine[0] = x0;
    caretLine[1] = y0;
    caretLine[2] = x1;
    caretLine[3] = y1;
}

