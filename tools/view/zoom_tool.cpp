// The zoom and zoom-out tools.
#include "tools/view/zoom_tool.h"

#include <algorithm>
#include <cmath>

#include "editing/undo/undo_action.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "tools/base/band_overlay.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

namespace {

constexpr std::uint32_t kCtrlBit = 8;
// Two separate bits, 0x1000 and 0x4; the test against zero accepts either of them.
constexpr std::uint32_t kShiftOrAltBits = 0x1004;

// The document's zoom comes first, since that is the value SetZoomAt is meant to change. The
// view's own zoom serves without a document, and 1.0 without either.
double DocumentZoom(PROJECT_DOCUMENT* document, const CQZ_MivoControlMatUI* view) {
    if (document != nullptr) return document->viewZoom;
    return view != nullptr ? view->zoom : 1.0;
}

}  // namespace

bool CQZ_MivoToolUI_Zoom::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (view == nullptr || drag == nullptr) return false;
    double x = 0, y = 0;
    PointerInches(x, y);
    StartDrag(x, y, DRAG_ZOOM_BAND, nullptr);
    // A press counts as a click until DragZoomBand sees enough movement; FinishZoomBand picks its
    // branch by this flag.
    drag->bandActive = false;
    return true;
}

bool CQZ_MivoToolUI_Zoom::OnMouseMove(std::int32_t x, std::int32_t y, std::uint32_t) {
    if (drag == nullptr || drag->kind != DRAG_ZOOM_BAND) return true;
    DragZoomBand(x, y);
    return false;
}

void CQZ_MivoToolUI_Zoom::DragZoomBand(std::int32_t, std::int32_t) {
    if (view == nullptr || drag == nullptr) return;
    double qx = 0, qy = 0;
    PointerInches(qx, qy);
    FollowBand(*drag, qx, qy, CQZ_MivoControlMatUI::IsSpaceDown() && view->toolStack.size() < 2);
    double corners[4];
    BandCorners(*view, *drag, corners);
    const double sx = corners[0], sy = corners[1], lx = corners[2], ly = corners[3];
    if (!drag->bandActive) {
        // Exactly 10 pixels in both directions is still a click, while 10.5 in one of them makes a
        // band. Once set, the flag stays for the rest of the drag, so shrinking the band again
        // does not turn it back into a click.
        drag->bandActive =
            std::fabs(lx - sx) > kZoomBandThreshold || std::fabs(ly - sy) > kZoomBandThreshold;
        if (!drag->bandActive) return;
    }
    DrawBandOverlay(*view, drag->band, sx, sy, lx, ly);
    ShowPointerPosition();
}

void CQZ_MivoToolUI_Zoom::FinishZoomBand(bool apply) {
    if (view == nullptr || drag == nullptr) return;
    // A cancelled drag leaves the zoom alone; the redraw takes the band off the screen.
    if (!apply) {
        view->RedrawView(MAT_REDRAW_NONE);
        ShowPointerPosition();
        return;
    }
    // A band may be dragged in any direction, so its corners are sorted first: from x = 3 back to
    // x = 1 gives left 1 and right 3.
    const double left = std::min(drag->startX, drag->lastX);
    const double top = std::min(drag->startY, drag->lastY);
    const double right = std::max(drag->startX, drag->lastX);
    const double bottom = std::max(drag->startY, drag->lastY);
    if (drag->bandActive) {
        // The band was drawn for the old zoom, so it is erased before ZoomToRect changes the view.
        EraseBandOverlay(*view, drag->band);
        const platform::RECT band{
            static_cast<std::int32_t>(std::lround(left * INTERNAL_UNITS_PER_INCH)),
            static_cast<std::int32_t>(std::lround(top * INTERNAL_UNITS_PER_INCH)),
            static_cast<std::int32_t>(std::lround(right * INTERNAL_UNITS_PER_INCH)),
            static_cast<std::int32_t>(std::lround(bottom * INTERNAL_UNITS_PER_INCH))};
        // The view computes the fitting zoom, then the workspace applies it about the band's
        // centre: edges at 1 and 3 inches give 2. A band that rounds to no width or height is not
        // passed on.
        const double fitted = view->ZoomToRect(band, 0);
        // The document keeps the zoom the band chose (the workspace refuses
        // one outside its range, and the view follows the document).
        if (workspace != nullptr && band.right > band.left && band.bottom > band.top) {
            workspace->SetZoomAt(fitted, (left + right) * 0.5, (top + bottom) * 0.5);
        }
    } else if (workspace != nullptr) {
        // A click multiplies the current zoom: 1.0 becomes 1.2, or 0.8 with Alt held at the moment
        // of release.
        const double step = CQZ_MivoControlMatUI::IsAltDown() ? kZoomOutStep : kZoomInStep;
        workspace->SetZoomAt(DocumentZoom(Document(), view) * step, left, top);
    }
    ShowPointerPosition();
}

bool CQZ_MivoToolUI_Zoom::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    // The band is finished before EndDrag because FinishZoomBand still reads the drag's points and
    // flag.
    if (drag != nullptr && drag->kind == DRAG_ZOOM_BAND) FinishZoomBand(true);
    EndDrag(false);
    return true;
}

void CQZ_MivoToolUI_Zoom::CancelDrag() {
    if (drag == nullptr || drag->kind != DRAG_ZOOM_BAND) return;
    FinishZoomBand(false);
    EndDrag(false);
}

bool CQZ_MivoToolUI_Zoom::OnModifierKeys(std::uint32_t mask) {
    if (view == nullptr) return false;
    // Ctrl is tested first, so Ctrl with Shift over the base zoom tool gives the arrow tool. When
    // the zoom tool was itself pushed, Ctrl alone does nothing and Shift or Alt still works.
    if ((mask & kCtrlBit) != 0 && view->toolStack.size() < 2) {
        view->PushArrowTool();
        return true;
    }
    if ((mask & kShiftOrAltBits) != 0) {
        view->PushZoomOutTool();
        return true;
    }
    return false;
}

bool CQZ_MivoToolUI_ZoomOut::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (workspace == nullptr) return true;
    double x = 0, y = 0;
    PointerInches(x, y);
    // The floor applies after the step: 0.5 becomes 0.4, but 0.22 would become 0.176 and is held
    // at 0.2.
    workspace->SetZoomAt(std::max(DocumentZoom(Document(), view) * kZoomOutStep, kZoomOutFloor), x,
                         y);
    ShowPointerPosition();
    return true;
}

bool CQZ_MivoToolUI_ZoomOut::OnDoubleClick(std::int32_t x, std::int32_t y, std::uint32_t keys) {
    // The second press of a quick pair counts as a full zoom step too.
    OnMouseDown(x, y, keys);
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
    return true;
}
