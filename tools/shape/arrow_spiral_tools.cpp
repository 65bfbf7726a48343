// The arrow and spiral tools.
#include "tools/shape/arrow_spiral_tools.h"

#include <cmath>

#include "geometry/fit/curve_fitter.h"
#include "matview/view/mat_view.h"
#include "model/object/object.h"
#include "tools/base/drag_state.h"
#include "tools/shape/shape_outlines.h"

namespace {

constexpr double kSmoothingTolerance = 0.2;

}  // namespace

void CQZ_MivoToolUI_ShapeArrow::BuildOutline(double x0, double y0, double x1, double y1) {
    CQZ_MivoObject* shape = ObjectInProgress();
    if (shape == nullptr) return;
    AddArrowOutline(shape->outline, x0, y0, x1, y1, CurrentArrowOptions());
    storedBox[0] = x0;
    storedBox[1] = y0;
    storedBox[2] = x1;
    storedBox[3] = y1;
}

void CQZ_MivoToolUI_ShapeArrow::StartOutline(CQZ_MivoObject& shape, double x, double y) {
    BuildOutline(x, y, x + 1, y + 1);
    shape.ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape.SaveTransformState();
}

void CQZ_MivoToolUI_ShapeArrow::TrackDrag(double px, double py) {
    double x = 0, y = 0;
    CQZ_MivoObject* shape = BeginTrack(px, py, x, y);
    if (shape == nullptr) return;
    const double sx = drag->startX, sy = drag->startY;
    double x1 = x, y1 = y;
    if (CQZ_MivoControlMatUI::IsShiftDown()) {
        const double dx = x - sx, dy = y - sy;
        if (dx > dy) {
            y1 = sy + dx;
        } else {
            x1 = sx + dy;
        }
    }
    shape->ClearOutline();
    BuildOutline(sx, sy, x1, y1);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    EndTrack(shape, x, y);
}

void CQZ_MivoToolUI_ShapeArrow::FinishDrag() {
    AddFinishedShape(SHAPE_STYLE_PLAIN, false);
}

void CQZ_MivoToolUI_ShapeArrow::ApplyOptions() {
    CQZ_MivoObject* shape = ObjectInProgress();
    if (shape == nullptr) return;
    shape->ClearOutline();
    BuildOutline(storedBox[0], storedBox[1], storedBox[2], storedBox[3]);
    FinishRebuild(*shape);
}

void SmoothFirstPath(CQZ_MivoObject& shape) {
    if (shape.outline.paths.empty()) return;
    BEZIER_PATH* first = shape.outline.paths.front();
    CURVE_FITTER fitter;
    InitCurveFitter(&fitter);
    BEZIER_PATH* fitted = FitBezierPath(&fitter, first->nodes, kSmoothingTolerance);
    FreeCurveFitter(&fitter);
    if (fitted == nullptr) return;
    fitted->MoveNodesTo(*first);
    delete fitted;
    shape.outline.RecomputeAllBounds();
}

void CQZ_MivoToolUI_ShapeSpiral::BuildSpiral() {
    if (drag == nullptr) return;
    CQZ_MivoObject* shape = ObjectInProgress();
    if (shape == nullptr) shape = NewObjectInProgress();
    if (shape == nullptr) return;
    shape->SetKeepAspectRatio(false);
    shape->ClearOutline();
    AddSpiralOutline(shape->outline, drag->startX, drag->startY, drag->lastX, drag->lastY,
                     CurrentSpiralOptions());
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
}

void CQZ_MivoToolUI_ShapeSpiral::StartOutline(CQZ_MivoObject& shape, double, double) {
    BuildSpiral();
    shape.SaveTransformState();
}

void CQZ_MivoToolUI_ShapeSpiral::TrackDrag(double px, double py) {
    if (view == nullptr || drag == nullptr) return;
    view->ViewToDocument(px, py, drag->lastX, drag->lastY);
    BuildSpiral();
    DrawPreview(ObjectInProgress());
}

void CQZ_MivoToolUI_ShapeSpiral::FinishDrag() {
    if (FailsSizeTest()) return;
    if (CQZ_MivoObject* shape = ObjectInProgress()) {
        SmoothFirstPath(*shape);
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    }
    AddFinishedShape(SHAPE_STYLE_STROKE, false);
}

void CQZ_MivoToolUI_ShapeSpiral::ApplyOptions() {
    CQZ_MivoObject* shape = ObjectInProgress();
    if (shape == nullptr) return;
    BuildSpiral();
    SmoothFirstPath(*shape);
    FinishRebuild(*shape);
}
