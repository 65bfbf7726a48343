// The shape tools' shared protocol.
#include "tools/shape/shape_tool.h"

#include <cairo.h>

#include <cmath>

#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/style_record.h"
#include "model/render/render_flags.h"
#include "tools/base/back_buffer.h"
#include "tools/base/drag_state.h"
#include "tools/base/tool_workspace.h"

namespace {

// Finished shapes are cut by the print-and-cut blade and have no fill.
constexpr int kShapeCutDrawType = 3;
constexpr int kNoFill = 0;
// A drag shorter than this in both directions (internal units) adds nothing.
constexpr double kSmallestDrag = 4;
// The preview: the outline alone, one pixel wide, in the colour given.
constexpr RENDER_FLAGS kPreviewFlags =
    RENDER_STROKE | RENDER_CHILDREN | RENDER_STROKE_COLOR_ARG | RENDER_HAIRLINE;

CQZ_Color RgbColor(double r, double g, double b) {
    CQZ_Color colour{};
    colour.model = COLOR_MODEL_RGB;
    colour.alpha = 1.0;
    colour.SetRgb(r, g, b);
    return colour;
}

}  // namespace

// Returns the document's raw pointer, which can outlive this tool's ownership: once
// AddFinishedShape has handed the shape over without clearing, it still names the shape while
// pending is null.
CQZ_MivoObject* CQZ_MivoShapeTool::ObjectInProgress() const {
    PROJECT_DOCUMENT* document = Document();
    return document != nullptr ? document->toolData.objectInProgress : nullptr;
}

CQZ_MivoObject* CQZ_MivoShapeTool::NewObjectInProgress() {
    PROJECT_DOCUMENT* document = Document();
    if (document == nullptr) return nullptr;
    // The assignment to pending below destroys a shape left from an earlier press, so the document
    // must stop pointing at it first. A pointer to some other object is simply replaced.
    if (pending != nullptr && document->toolData.objectInProgress == pending.get()) {
        document->toolData.objectInProgress = nullptr;
    }
    pending = std::make_unique<CQZ_MivoObjectShape>();
    document->toolData.objectInProgress = pending.get();
    // Width and height follow the pointer freely while dragging; AddFinishedShape puts the user's
    // preference in its place.
    pending->SetKeepAspectRatio(false);
    return pending.get();
}

void CQZ_MivoShapeTool::ClearObjectInProgress() {
    PROJECT_DOCUMENT* document = Document();
    if (document != nullptr) document->toolData.objectInProgress = nullptr;
}

bool CQZ_MivoShapeTool::OnMouseDown(std::int32_t, std::int32_t, std::uint32_t) {
    if (Page() == nullptr || view == nullptr || drag == nullptr) return false;
    double x = 0, y = 0;
    PointerPoint(x, y);
    StartDrag(x, y, DRAG_SHAPE, nullptr);
    CQZ_MivoObject* shape = NewObjectInProgress();
    // The drag is started before the outline is made. Without a new shape the drag still runs, and
    // BeginTrack then returns null on each move.
    if (shape != nullptr) StartOutline(*shape, x, y);
    return true;
}

bool CQZ_MivoShapeTool::OnMouseMove(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag == nullptr || drag->kind != DRAG_SHAPE) return true;
    double x = 0, y = 0;
    // Moves pass window pixels, unlike the press, which works in inches; BeginTrack does the
    // conversion.
    PointerPixels(x, y);
    TrackDrag(x, y);
    return false;
}

bool CQZ_MivoShapeTool::OnMouseUp(std::int32_t, std::int32_t, std::uint32_t) {
    if (drag != nullptr && drag->kind == DRAG_SHAPE) {
        // FinishDrag comes before EndDrag because the size test reads the start and last points
        // from the drag.
        FinishDrag();
        EndDrag(false);
    }
    return true;
}

void CQZ_MivoShapeTool::CancelDrag() {
    // OnMouseUp ignores its arguments, so zeros will do. Outside a shape drag this has no effect.
    OnMouseUp(0, 0, 0);
}

void CQZ_MivoShapeTool::DrawPreview(CQZ_MivoObject* shape) {
    if (view == nullptr || shape == nullptr) return;
    // The saved picture goes back first, so that the outline of the previous move does not stay
    // under the new one.
    RestoreBackBuffer(*view);
    if (view->screenSurface.context != nullptr) {
        const CQZ_Color black = RgbColor(0, 0, 0);
        // The save and restore keep the view transform from leaking into later drawing on the same
        // context.
        cairo_save(view->screenSurface.context);
        view->ApplyViewTransform(&view->screenSurface);
        shape->Render(&view->screenSurface, kPreviewFlags, nullptr, &black);
        cairo_restore(view->screenSurface.context);
    }
    view->Present();
}

CQZ_MivoObject* CQZ_MivoShapeTool::BeginTrack(double x, double y, double& qx, double& qy) const {
    // Q is set to zero up front, so the caller never reads an unset point when null is returned.
    qx = qy = 0;
    CQZ_MivoObject* shape = ObjectInProgress();
    if (shape == nullptr || view == nullptr || drag == nullptr) return nullptr;
    view->ViewToDocument(x, y, qx, qy);
    return shape;
}

void CQZ_MivoShapeTool::EndTrack(CQZ_MivoObject* shape, double qx, double qy) {
    DrawPreview(shape);
    // Needs a live drag, which a non-null result from BeginTrack has already established. The last
    // point stored here is what FailsSizeTest later measures.
    drag->lastX = qx;
    drag->lastY = qy;
}

void CQZ_MivoShapeTool::FinishSizeTested() {
    if (FailsSizeTest()) return;
    AddFinishedShape(SHAPE_STYLE_FULL, false);
}

bool CQZ_MivoShapeTool::FailsSizeTest() {
    if (drag == nullptr) return false;
    // The drag is kept in inches and the limit in internal units, so 4 units are about 0.042 inch.
    // A drag of 0.03 by 0.5 inch gives 2.88 and 48 and passes, since one long side is enough.
    const double dx = std::fabs(drag->startX - drag->lastX) * INTERNAL_UNITS_PER_INCH;
    const double dy = std::fabs(drag->startY - drag->lastY) * INTERNAL_UNITS_PER_INCH;
    if (dx >= kSmallestDrag || dy >= kSmallestDrag) return false;
    // The document's pointer goes before the shape is destroyed, so it never refers to freed
    // memory.
    ClearObjectInProgress();
    pending.reset();
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
    return true;
}

void CQZ_MivoShapeTool::AddFinishedShape(SHAPE_STYLE_KIND style, bool clear) {
    CQZ_MivoObject* shape = ObjectInProgress();
    // Only a shape this tool still owns may be added. After a successful add pending is null while
    // the document may still point at the shape, so a second call stops here instead of adding it
    // twice.
    if (shape == nullptr || shape != pending.get()) return;
    const STYLE_RECORD* newObjectStyle = GetDefaultStyle();
    // The new-object style goes on first because the settings below must win over it: the fill
    // type ends as kNoFill even after ApplyFillTo, and the stroke turns red except for the
    // spiral's style.
    if (newObjectStyle != nullptr && style != SHAPE_STYLE_PLAIN) {
        newObjectStyle->ApplyStrokeTo(shape);
        if (style == SHAPE_STYLE_FULL) newObjectStyle->ApplyFillTo(shape);
    }
    shape->SetKeepAspectRatio(CQZ_Preferences::Global().keep_proportions_by_default);
    shape->SetPivot(0, 0);
    shape->SetCutDrawType(kShapeCutDrawType);
    shape->SetFillType(kNoFill);
    if (style != SHAPE_STYLE_STROKE) shape->SetStrokeColor(RgbColor(1, 0, 0));
    const bool taken =
        workspace != nullptr && workspace->AddNewObject(shape, PAGE_INSERT_NONE, 0, 0);
    if (taken) {
        // The page owns the shape from here on, so the tool lets go without deleting it.
        pending.release();
    } else {
        // The refused shape is deleted, so the document's pointer has to be cleared even if the
        // caller asked to keep it.
        clear = true;
        pending.reset();
    }
    if (clear) ClearObjectInProgress();
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
    ShowPointerPosition();
}

void CQZ_MivoShapeTool::FinishRebuild(CQZ_MivoObject& shape) {
    shape.ApplyIdentityPathTransform(TRANSFORM_NONE);
    if (view != nullptr) view->RedrawView(MAT_REDRAW_NONE);
}

void CQZ_MivoKeptShapeTool::OnDeactivate() {
    // Only the pointer is dropped; a shape already added stays on the page.
    ClearObjectInProgress();
}
