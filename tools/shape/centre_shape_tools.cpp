// The polygon and star tools.
#include "tools/shape/centre_shape_tools.h"

#include <cmath>
#include <numbers>

#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "model/object/object.h"
#include "tools/base/drag_state.h"
#include "tools/shape/shape_outlines.h"

namespace {

// The outline built at the press is scaled to this size (inches) until the
// first move.
constexpr double kPressScale = 0.02;
constexpr double kPressOffset = 0.005;

}  // namespace

void CQZ_MivoCentreShapeTool::StartOutline(CQZ_MivoObject& shape, double x, double y) {
    TakeOptions();
    BuildOutline();
    shape.ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape.SaveTransformState();
    shape.Scale(kPressScale, kPressScale, TRANSFORM_COMMIT);
    shape.SetPosition(x - kPressOffset, y - kPressOffset);
    shape.SetPivot(x, y);
}

void CQZ_MivoCentreShapeTool::TrackDrag(double px, double py) {
    double x = 0, y = 0;
    CQZ_MivoObject* shape = BeginTrack(px, py, x, y);
    if (shape == nullptr) return;
    const double sx = drag->startX, sy = drag->startY;
    const double r = std::hypot(x - sx, y - sy);
    const double angle = -std::atan2(y - sy, x - sx) * 180 / std::numbers::pi;
    shape->RestoreTransformState();
    shape->SetPivot(sx, sy);
    shape->SetRotation(angle);
    shape->Scale(2 * r, 2 * r, TRANSFORM_COMMIT);
    shape->SetPosition(sx - r, sy - r);
    EndTrack(shape, x, y);
}

void CQZ_MivoCentreShapeTool::FinishDrag() {
    FinishSizeTested();
}

void CQZ_MivoCentreShapeTool::ApplyOptions() {
    CQZ_MivoObject* shape = ObjectInProgress();
    if (shape == nullptr) return;
    TakeOptions();
    shape->ClearOutline();
    BuildOutline();
    FinishRebuild(*shape);
}

void CQZ_MivoToolUI_ShapePolygon::TakeOptions() {
    corners = CQZ_Preferences::Global().shape_poly_corners;
}

void CQZ_MivoToolUI_ShapePolygon::BuildOutline() {
    if (CQZ_MivoObject* shape = ObjectInProgress()) AddPolygonOutline(shape->outline, corners);
}

void CQZ_MivoToolUI_ShapeStar::BuildOutline() {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    if (CQZ_MivoObject* shape = ObjectInProgress()) {
        AddStarOutline(shape->outline, prefs.shape_star_pts, prefs.shape_star_radius);
    }
}
