// The rectangle, circle, triangle and rounded rectangle tools.
#include "tools/shape/box_shape_tools.h"

#include <algorithm>

#include "foundation/prefs/preferences.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/object/object.h"
#include "tools/base/drag_state.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
// The outline built at the press is this big (inches) until the first move.
constexpr double kPressSize = 0.01;

}  // namespace

SHAPE_BOX DraggedBox(double startX, double startY, double x, double y, bool square) {
    SHAPE_BOX box{std::min(startX, x), std::min(startY, y), std::max(startX, x),
                  std::max(startY, y)};
    if (square) {
        const double width = box.right - box.left, height = box.bottom - box.top;
        if (width > height) {
            box.bottom = box.top + width;
        } else {
            box.right = box.left + height;
        }
    }
    return box;
}

void CQZ_MivoBoxShapeTool::StartOutline(CQZ_MivoObject& shape, double x, double y) {
    AddUnitOutline(shape);
    shape.ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape.SetSize(kPressSize, kPressSize);
    // A click without a move leaves the small shape where it was clicked.
    shape.SetPosition(x, y);
}

void CQZ_MivoBoxShapeTool::TrackDrag(double px, double py) {
    double x = 0, y = 0;
    CQZ_MivoObject* shape = BeginTrack(px, py, x, y);
    if (shape == nullptr) return;
    const bool square = CQZ_MivoControlMatUI::IsShiftDown() ||
                        (SquaredByPreference() && CQZ_Preferences::Global().draw_shape_constain);
    const SHAPE_BOX box = DraggedBox(drag->startX, drag->startY, x, y, square);
    shape->SetSize(box.right - box.left, box.bottom - box.top);
    shape->SetPosition(box.left, box.top);
    EndTrack(shape, x, y);
}

// A click without a drag adds nothing, as it does with the other shape tools:
// a rectangle of the click's few pixels is never what was meant.
void CQZ_MivoBoxShapeTool::FinishDrag() {
    if (FailsSizeTest()) return;
    AddFinishedShape(SHAPE_STYLE_FULL, true);
}

void CQZ_MivoToolUI_ShapeRect::AddUnitOutline(CQZ_MivoObject& shape) {
    shape.outline.AddRectangle(BOX_2D{0, 0, kUnits, kUnits});
}

void CQZ_MivoToolUI_ShapeCircle::AddUnitOutline(CQZ_MivoObject& shape) {
    shape.outline.AddCircle(BOX_2D{0, 0, kUnits, kUnits});
}

void CQZ_MivoToolUI_ShapeTriangle::AddUnitOutline(CQZ_MivoObject& shape) {
    shape.outline.MoveTo(kUnits / 2, 0, END_PATH_DETECT_CLOSED);
    shape.outline.LineTo(kUnits, kUnits);
    shape.outline.LineTo(0, kUnits);
    shape.outline.EndCurrentPath(END_PATH_CLOSE);
}

void CQZ_MivoToolUI_ShapeRectRounded::BuildInStoredBox(CQZ_MivoObject& shape) {
    shape.outline.AddRoundedRectangle(
        BOX_2D{storedBox[0], storedBox[1], storedBox[2], storedBox[3]}, kUnits * radius);
    shape.ApplyIdentityPathTransform(TRANSFORM_NONE);
}

void CQZ_MivoToolUI_ShapeRectRounded::StartOutline(CQZ_MivoObject& shape, double x, double y) {
    radius = CQZ_Preferences::Global().shape_rrect_radius;
    storedBox[0] = x * kUnits;
    storedBox[1] = y * kUnits;
    storedBox[2] = (x + kPressSize) * kUnits;
    storedBox[3] = (y + kPressSize) * kUnits;
    BuildInStoredBox(shape);
}

void CQZ_MivoToolUI_ShapeRectRounded::TrackDrag(double px, double py) {
    double x = 0, y = 0;
    CQZ_MivoObject* shape = BeginTrack(px, py, x, y);
    if (shape == nullptr) return;
    const bool square =
        CQZ_MivoControlMatUI::IsShiftDown() || CQZ_Preferences::Global().draw_shape_constain;
    const SHAPE_BOX box = DraggedBox(drag->startX, drag->startY, x, y, square);
    storedBox[0] = box.left * kUnits;
    storedBox[1] = box.top * kUnits;
    storedBox[2] = box.right * kUnits;
    storedBox[3] = box.bottom * kUnits;
    shape->ClearOutline();
    BuildInStoredBox(*shape);
    EndTrack(shape, x, y);
}

void CQZ_MivoToolUI_ShapeRectRounded::FinishDrag() {
    FinishSizeTested();
}

void CQZ_MivoToolUI_ShapeRectRounded::ApplyOptions() {
    CQZ_MivoObject* shape = ObjectInProgress();
    if (shape == nullptr) return;
    radius = CQZ_Preferences::Global().shape_rrect_radius;
    shape->ClearOutline();
    BuildInStoredBox(*shape);
    FinishRebuild(*shape);
}
