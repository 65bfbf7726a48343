// The text caret of the text tools, drawn straight onto the window with an
// inverting pen and erased by copying the screen image back, so that
// blinking never renders the page again; and the node tool's edits: moving
// the selected nodes during a drag and deleting them as one undo step.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "matview/view/mat_view_commands.h"
#include "matview/view/mat_view_internal.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/object_types.h"
#include "model/text/group_text.h"
#include "platform/winsys/gdi/gdi_dc.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/painting.h"
#include "resources/resource_ids.h"

namespace {

// Room for the pen's width around the line. A vertical caret at x 100 from y 50 to 80 gives the
// box 92 to 108 by 42 to 88; without the margin the box would have no width and the copy that
// erases it would restore nothing.
constexpr int kCaretMargin = 8;  // pixels kept around the drawn caret
constexpr std::int32_t kTextOnPathType = OBJECT_TYPE_GROUP_PATH;

}  // namespace

// Turns a page point into a window pixel. The fraction is dropped before the scroll comes off:
// zoom 2, x 10.3, origin 5 and scroll 20 give 25.6, then 25, then 5.
void CQZ_MivoControlMatUI::CaretEndToView(double x, double y, int& vx, int& vy) const {
    vx = static_cast<int>(zoom * x + matOriginX) - scrollX;
    vy = static_cast<int>(zoom * y + matOriginY) - scrollY;
}

// Carries out one blink phase. caretShown says what this call does, draw or erase, and is flipped
// at the end, so the result returned is the phase of the next call and not what is on the window
// now.
bool CQZ_MivoControlMatUI::BlinkCaret() {
    if (PROJECT_DOCUMENT* document = CurrentDocument()) {
        caretAnchorX = document->textInsertX;
        caretAnchorY = document->textInsertY;
    }
    if (caretShown) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        CaretEndToView(caretLine[0], caretLine[1], x0, y0);
        CaretEndToView(caretLine[2], caretLine[3], x1, y1);
        // Kept in a member because the erasing call needs the place where the caret was drawn,
        // even if caretLine has been set anew in between.
        caretDrawnRect = platform::RECT{std::min(x0, x1) - kCaretMargin,
                                        std::min(y0, y1) - kCaretMargin,
                                        std::max(x0, x1) + kCaretMargin,
                                        std::max(y0, y1) + kCaretMargin};
        if (window != nullptr) {
            platform::HDC dc = platform::GetDC(window);
            if (dc != nullptr) {
                // This mode mixes the pen with the pixels already on the window; a black pen
                // inverts them, which keeps the caret visible on light and dark pages alike.
                const int oldMode = platform::SetROP2(dc, platform::R2_NOTXORPEN);
                platform::HGDIOBJ oldPen = platform::SelectObject(dc, caretPen);
                platform::MoveToEx(dc, x0, y0, nullptr);
                platform::LineTo(dc, x1, y1);
                // The old pen goes back before the DC is released, so caretPen is not left
                // selected in it.
                platform::SelectObject(dc, oldPen);
                platform::SetROP2(dc, oldMode);
                platform::ReleaseDC(window, dc);
                caretOnWindow = true;
            }
        }
    } else if (window != nullptr) {
        platform::HDC dc = platform::GetDC(window);
        if (dc != nullptr) {
            const platform::RECT& r = caretDrawnRect;
            // Source and target use the same coordinates, as screenSurface mirrors the window. It
            // holds the image without the caret, since the caret is drawn only on the window.
            BlitDrawSurface(&screenSurface, r.left, r.top, dc, r.left, r.top, r.right - r.left,
                            r.bottom - r.top);
            platform::ReleaseDC(window, dc);
        }
        caretOnWindow = false;
    }
    caretShown = !caretShown;
    return caretShown;
}

bool CQZ_MivoControlMatUI::ToggleCaretMark() {
    return BlinkCaret();
}

// Moves text mode 1 on to mode 2 once; in other modes it only refreshes the caret line.
void CQZ_MivoControlMatUI::BeginCaretTyping() {
    if (textMode == 1) {
        textMode = 2;
        SetCursorKind(19, false);
    }
    UpdateCaretFromText();
}

// Follows the document's insertion point, then the caret of the single selected text. With no such
// text the anchor is updated and the caret line keeps its last value.
void CQZ_MivoControlMatUI::UpdateCaretFromText() {
    PROJECT_DOCUMENT* document = CurrentDocument();
    PAGE_DATA* page = CurrentPage();
    if (document == nullptr || page == nullptr) return;
    caretAnchorX = document->textInsertX;
    caretAnchorY = document->textInsertY;
    SELECTION_SET* selection = SelectionOf(page);
    CQZ_MivoObjectGroupText* text = selection != nullptr ? selection->GetSingleText() : nullptr;
    if (text == nullptr) return;
    const TEXT_CARET caret = text->GetCaret();
    SetCaretLine(caret.x0, caret.y0, caret.x1, caret.y1);
}

// Deletes nodes, removes the objects left empty, records the undo step and rebuilds all three
// surface images.
void CQZ_MivoControlMatUI::DeleteSelectedNodes() {
    PAGE_DATA* page = CurrentPage();
    SELECTION_SET* selection = SelectionOf(page);
    if (selection == nullptr) return;
    SetChangeCounter(0);
    CQZ_String name;
    // A missing resource only costs the undo step its name; the deletion goes on.
    if (!name.LoadResource(res::IDS_UNDO_DELETE_NODES)) name = CQZ_String();
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        commands != nullptr ? commands->CreateUndoAction(name) : nullptr;
    // Must come before the first change, so that the snapshot holds the nodes about to go.
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);

    std::vector<CQZ_MivoObject*> emptied;
    std::map<BEZIER_PATH*, CQZ_MivoObject*> reselect;
    selection->nodeSelection.DeleteSelectedNodes(emptied, &reselect);
    if (!emptied.empty()) {
        // The selection is emptied first so it does not keep pointers to objects the page is about
        // to delete.
        selection->Clear();
        for (CQZ_MivoObject* object : emptied) {
            // A path of a text on a path goes with its text.
            if (object->parent != nullptr && object->parent->type == kTextOnPathType) {
                object = object->parent;
            }
            // The page deletes the object with every container it leaves
            // empty.
            page->DeleteObject(object, nullptr, nullptr);
        }
        if (commands != nullptr) commands->SelectionChanged();
    }
    selection->SelectPathNodes(reselect);

    if (action != nullptr) {
        action->EndEdit(UNDO_EDIT_SNAPSHOT);
        // commands needs no test here: the action exists only if commands created it.
        commands->AddUndoAction(std::move(action));
    }
    // The objects themselves have changed, so the page image is rendered again before it is copied
    // on to the edit and screen images.
    RenderObjects(&pageSurface, MAT_RENDER_ALL);
    CopySurfaceImage(&pageSurface, &editSurface, clientWidth, clientHeight);
    DrawLiveSelection(*selection, &editSurface, RENDER_CHILDREN | RENDER_NODES);
    CopySurfaceImage(&editSurface, &screenSurface, clientWidth, clientHeight);
    DrawOverlay(&screenSurface);
    DrawRulerMarks(false);
    Present();
    if (commands != nullptr) commands->UpdatePropertiesBar(false);
}

// One step of a node drag. It leaves the page image alone and records no undo step, which keeps it
// light enough to run repeatedly.
void CQZ_MivoControlMatUI::MoveSelectedNodesBy(double dx, double dy) {
    SELECTION_SET* selection = SelectionOf(CurrentPage());
    if (CurrentDocument() == nullptr || selection == nullptr) return;
    selection->nodeSelection.MoveSelectedNodes(dx, dy);
    if (commands != nullptr) commands->RefreshSelectionGeometry();
    // Starting from the page image wipes the selection drawn at the previous step.
    CopySurfaceImage(&pageSurface, &editSurface, clientWidth, clientHeight);
    DrawLiveSelection(*selection, &editSurface,
                      RENDER_STROKE | RENDER_CHILDREN | RENDER_NODES | RENDER_OWN_OUTLINE);
    CopySurfaceImage(&editSurface, &screenSurface, clientWidth, clientHeight);
    DrawRulerMarks(false);
    PresentRect(nullptr);
}
