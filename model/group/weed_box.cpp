// The weed box: its frame, its lines and the weed shape.
#include "model/group/weed_box.h"

#include <memory>

#include "geometry/path/bezier_path.h"
#include "model/kinds/shape.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"

namespace {
// Factor from boxRect coordinates to outline coordinates: an edge at 0.5 lands at 48.
constexpr double kUnits = 96.0;
// Width of the weed lines on the preview, internal units.
constexpr double kWeedLineDrawWidth = 8.0;
}  // namespace

// Adds to whatever paths the object already has, so a caller that wants the rectangle alone clears
// the outline first. The bounds are refreshed here because the path is added directly to the
// outline.
void AppendWeedRectangle(CQZ_MivoObject& object, const BOX_2D& box) {
    auto* path = new BEZIER_PATH();
    path->MoveTo(kUnits * box.x0, kUnits * box.y0);
    path->LineTo(kUnits * box.x1, kUnits * box.y0);
    path->LineTo(kUnits * box.x1, kUnits * box.y1);
    path->LineTo(kUnits * box.x0, kUnits * box.y1);
    path->Close();
    object.outline.AddPath(path);
    object.outline.RefreshBounds();
}

// Both early exits come before any change, so a failed fit leaves the old rectangle and outline in
// place. Objects spanning (1, 1) to (3, 2) with margins 0.5 and 0.25 give a box from (0.5, 0.75)
// to (3.5, 2.25).
bool CQZ_MivoObjectWeedBox::FitBox(double marginX, double marginY) {
    if (weedObjects == nullptr) {
        return false;
    }
    BOX_2D united{};
    if (!UnionObjectBounds(*weedObjects, united)) {
        return false;
    }
    boxRect =
        BOX_2D{united.x0 - marginX, united.y0 - marginY, united.x1 + marginX, united.y1 + marginY};
    ClearOutline();
    AppendWeedRectangle(*this, boxRect);
    return true;
}

void CQZ_MivoObjectWeedBox::RecomputeLines() {
    horizontalLines.RecomputeLines(weedObjects, boxRect);
    verticalLines.RecomputeLines(weedObjects, boxRect);
}

bool CQZ_MivoObjectWeedBox::SetObjects(const std::vector<CQZ_MivoObject*>* objects, double marginX,
                                       double marginY) {
    // Only the pointer is kept, so the caller's vector must outlive its use by this box. It is
    // stored even when the fit then fails.
    weedObjects = objects;
    if (!FitBox(marginX, marginY)) {
        return false;
    }
    SetFillType(0);
    return true;
}

bool CQZ_MivoObjectWeedBox::SetMargins(double marginX, double marginY) {
    if (!FitBox(marginX, marginY)) {
        return false;
    }
    // The lines are computed against boxRect, so this has to follow the fit.
    RecomputeLines();
    return true;
}

// Switching the border off removes the outline but keeps boxRect, so switching it on again draws
// the same rectangle.
void CQZ_MivoObjectWeedBox::SetBorder(bool on) {
    border = on;
    ClearOutline();
    if (on) {
        AppendWeedRectangle(*this, boxRect);
        RecomputeLines();
    }
}

bool CQZ_MivoObjectWeedBox::AddHorizontalLine(double x, double y, int mode) {
    // Only y decides, and both edges count as inside: for a box from 0.75 to 2.25, 2.25 is
    // accepted and 2.3 is refused. The test is in boxRect coordinates, before any scaling.
    if (y < boxRect.y0 || y > boxRect.y1) {
        return false;
    }
    horizontalLines.Add(NewLine(x, y, mode, WEED_LINE_HORIZONTAL));
    return true;
}

bool CQZ_MivoObjectWeedBox::AddVerticalLine(double x, double y, int mode) {
    if (x < boxRect.x0 || x > boxRect.x1) {
        return false;
    }
    verticalLines.Add(NewLine(x, y, mode, WEED_LINE_VERTICAL));
    return true;
}

std::unique_ptr<WEED_LINE> CQZ_MivoObjectWeedBox::NewLine(double x, double y, int mode,
                                                          WEED_LINE_FLAGS direction) const {
    auto line = std::make_unique<WEED_LINE>();
    line->x = x;
    line->y = y;
    // Bits of mode outside the mask are dropped, and the direction comes from the calling method.
    line->flags = OnlyFlags(static_cast<WEED_LINE_FLAGS>(mode), WEED_LINE_MODE_MASK) | direction;
    // Without objects there is nothing to cross, and the line is returned with its crossings not
    // computed.
    if (weedObjects != nullptr) {
        line->ComputeCrossings(weedObjects, boxRect);
    }
    return line;
}

WEED_LINE* CQZ_MivoObjectWeedBox::FindLineAt(double x, double y, double tolerance) {
    // Where a horizontal and a vertical line are both within tolerance, the horizontal one wins.
    if (WEED_LINE* line = horizontalLines.FindLineNear(x, y, tolerance)) {
        return line;
    }
    return verticalLines.FindLineNear(x, y, tolerance);
}

CQZ_MivoObjectShape* CQZ_MivoObjectWeedBox::BuildWeedShape() {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->name = name;
    if (border) {
        AppendWeedRectangle(*shape, boxRect);
    }
    shape->SetFillType(0);
    shape->SetStrokeType(1);
    // Red with its CMYK form left at zero, as the weed outlines have always been.
    const CQZ_Color red{1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    shape->SetStrokeColor(red);
    shape->SetStrokeWidth(2.0);
    for (const auto& line : verticalLines.Lines()) {
        line->AppendSegmentsTo(*shape);
    }
    for (const auto& line : horizontalLines.Lines()) {
        line->AppendSegmentsTo(*shape);
    }
    // With the border off and no line adding a segment there is nothing to hand out; the
    // unique_ptr frees the unused shape on this return.
    if (shape->outline.paths.empty()) {
        return nullptr;
    }
    // Ownership passes to the caller.
    return shape.release();
}

bool CQZ_MivoObjectWeedBox::Render(DRAW_SURFACE* surface, RENDER_FLAGS flags,
                                   const CQZ_Color* fillArg, const CQZ_Color* strokeArg) {
    // Having nothing to draw on is not reported as a failure.
    if (surface == nullptr || surface->context == nullptr) {
        return true;
    }
    // The base draws the frame as a stroke only, whatever fill was asked for; the lines then go
    // over it.
    CQZ_MivoObject::Render(
        surface, WithoutFlags(flags, RENDER_FILL) | RENDER_STROKE | RENDER_STROKE_COLOR_ARG,
        fillArg, strokeArg);
    cairo_save(surface->context);
    // saveDepth follows the cairo save and restore calls, so an exit added between them would have
    // to undo both.
    ++surface->saveDepth;
    SetDrawSurfaceColor(surface, 0x0000FF);  // red
    cairo_set_line_width(surface->context, kWeedLineDrawWidth);
    for (const auto& line : verticalLines.Lines()) {
        line->DrawSegments(surface);
    }
    // Drawn last, the horizontal lines lie on top, which matches the order in which FindLineAt
    // searches.
    for (const auto& line : horizontalLines.Lines()) {
        line->DrawSegments(surface);
    }
    cairo_restore(surface->context);
    --surface->saveDepth;
    return true;
}
