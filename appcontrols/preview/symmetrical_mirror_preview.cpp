/*
 * Lets the user pick a mirror line over the objects and darkens the side that will be discarded.
 * The mirror type selects a vertical or horizontal line and which side is kept; the axis position
 * is in the same inches as the objects' bounds. Typed values and drags both change the axis, move
 * the matching shade, then render and redraw, and a drag also writes the value back to the dialog.
 * SetObjects must come first, because it creates the shades and sets the bounds that the rest
 * relies on.
 */
#include "appcontrols/preview/symmetrical_mirror_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "geometry/math/box_2d.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/render/render_flags.h"
#include "ui/controls/edit_box.h"

namespace {

constexpr double kShadeAlpha = 0.9;
// The shade spans this many times the objects' extent.
constexpr double kShadeExtent = 10.0;
// Inches the mirror line reaches past the objects.
constexpr double kLineReach = 10.0;
constexpr RENDER_FLAGS kShadeRender = RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN;

// The rectangle starts at the origin and only its size matters here; PlaceShade moves it to the
// axis later.
std::unique_ptr<CQZ_MivoObjectShape> MakeShade(double width, double height) {
    auto shade = std::make_unique<CQZ_MivoObjectShape>();
    shade->outline.AddRectangle(BOX_2D{0.0, 0.0, width, height});
    shade->UpdateBounds();
    const CQZ_Color black = MakeRgbColor(0.0, 0.0, 0.0);
    shade->SetFillType(1);
    shade->SetFillColor(black);
    shade->StoreStrokeColor(black);
    shade->SetFillAlpha(kShadeAlpha);
    return shade;
}

// Types 0 and 1 mirror across a vertical line, 2 and 3 across a horizontal one. This choice
// decides which axis, shade and number box are used.
bool VerticalType(int type) {
    return type == 0 || type == 1;
}

}  // namespace

CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::
    CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable(
        CQZ_MivoSymmetricalMirrorAxisOwner* owner)
    : dialog(owner) {
    RegisterObjectPreviewScrollableClass(kSymmetricalMirrorPreviewClassName);
}

CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::
    ~CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable() = default;

bool CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::SetObjects(
    std::vector<CQZ_MivoObject*>* list, std::uint32_t newFlags) {
    flags = newFlags;
    // A null list keeps the earlier objects and bounds, yet the axes are still centred again and
    // the shades rebuilt.
    if (list != nullptr) {
        objects = list;
        GetObjectsBounds(bounds);
    }
    // Bounds are in inches while the outline is in internal units. Objects 3 inches wide get a
    // shade 30 inches wide, enough to cover the discarded side wherever the axis lies within the
    // bounds.
    const double u = INTERNAL_UNITS_PER_INCH;
    const double width = (bounds.right - bounds.left) * u * kShadeExtent;
    const double height = (bounds.bottom - bounds.top) * u * kShadeExtent;
    axisX = (bounds.left + bounds.right) / 2;
    axisY = (bounds.top + bounds.bottom) / 2;
    verticalShade = MakeShade(width, height);
    horizontalShade = MakeShade(width, height);
    double contentW = 0.0, contentH = 0.0;
    ContentInches(contentW, contentH);
    LayoutContent(contentW, contentH);
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    ResizeSurface(cw, ch);
    zoom = ObjectsFitZoom();
    ScrollHostTo(0, 0);
    // Comes last because it places the new shade and draws with the zoom and surface set just
    // above.
    SetMirrorType(mirrorType);
    return true;
}

// Puts one edge of the shade on the axis and centres it on the objects the other way. Type 0
// covers the right side, 1 the left, 2 the lower and 3 the upper. With the axis at 4 and a shade
// 30 wide, type 1 spans -26 to 4.
void CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::PlaceShade(int type) {
    CQZ_MivoObjectShape* shade = VerticalType(type) ? verticalShade.get() : horizontalShade.get();
    if (shade == nullptr) return;
    double width = 0.0, height = 0.0;
    shade->GetSize(width, height);
    const double cx = (bounds.left + bounds.right) / 2, cy = (bounds.top + bounds.bottom) / 2;
    switch (type) {
    case 0: shade->SetPosition(axisX, cy - height / 2); break;
    case 1: shade->SetPosition(axisX - width, cy - height / 2); break;
    case 2: shade->SetPosition(cx - width / 2, axisY); break;
    case 3: shade->SetPosition(cx - width / 2, axisY - height); break;
    default: break;
    }
}

void CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::SetMirrorType(int type) {
    mirrorType = type;
    PlaceShade(type);
    Render();
    Redraw();
}

void CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::SetAxisX(double x) {
    if (x == axisX) return;
    axisX = x;
    // An axis that the current type does not use is just stored; its shade is placed when
    // SetMirrorType switches to it. Unlike a drag, this setter does not clamp to the bounds.
    if (VerticalType(mirrorType)) PlaceShade(mirrorType);
    Render();
    Redraw();
}

void CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::SetAxisY(double y) {
    if (y == axisY) return;
    axisY = y;
    if (!VerticalType(mirrorType)) PlaceShade(mirrorType);
    Render();
    Redraw();
}

void CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::GetMirrorLine(POINT_2D& start,
                                                                            POINT_2D& end) const {
    if (VerticalType(mirrorType)) {
        double x = axisX;
        // An axis on the kept side's outer edge would cut nothing: the line
        // moves outward, and the whole kept side is mirrored across it.
        if (mirrorType == 0 && axisX == bounds.left) x = axisX - kLineReach;
        // The exact comparison works after a drag because std::clamp returns the bound itself.
        // With bounds from 2 to 6, an axis at 6 puts the line at 16.
        if (mirrorType == 1 && axisX == bounds.right) x = axisX + kLineReach;
        start = POINT_2D{x, bounds.top - kLineReach};
        end = POINT_2D{x, bounds.bottom + kLineReach};
        return;
    }
    double y = axisY;
    if (mirrorType == 2 && axisY == bounds.top) y = axisY - kLineReach;
    if (mirrorType == 3 && axisY == bounds.bottom) y = axisY + kLineReach;
    start = POINT_2D{bounds.left - kLineReach, y};
    end = POINT_2D{bounds.right + kLineReach, y};
}

// Turns a client pixel into inches: add the scroll offset, take off the zoomed margin, divide by
// pixels per inch and add the bounds' corner. With x = 100, scroll 60, margin 10, 50 pixels per
// inch and a left bound of 1, the result is 4.
void CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::DesignPoint(int x, int y,
                                                                          double& designX,
                                                                          double& designY) {
    int sx = 0, sy = 0;
    GetScrollOffset(sx, sy);
    const double perInch = INTERNAL_UNITS_PER_INCH * zoom;
    designX = (x + sx - marginUnitsX * zoom) / perInch + bounds.left;
    designY = (y + sy - marginUnitsY * zoom) / perInch + bounds.top;
}

void CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::ShowAxis(bool verticalAxis,
                                                                       double inches) {
    // The dialog and its box may be missing; the drag then goes on without showing a number.
    if (dialog == nullptr) return;
    CQZ_ControlEditBox* box = dialog->CenterBox(verticalAxis);
    if (box != nullptr) box->SetDouble(inches * dialog->AxisUnitFactor(), 0, 3, true);
}

bool CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::OnMouseDown(int x, int y,
                                                                          std::uint32_t) {
    // The states are 0 for idle, 1 for pressed and 2 for dragging. A press alone does not move the
    // axis.
    dragState = 1;
    lastX = x;
    lastY = y;
    double designX = 0.0, designY = 0.0;
    DesignPoint(x, y, designX, designY);
    // Remembering the distance from pointer to axis keeps the line from jumping to the pointer.
    // Pressed at 5.2 with the axis at 5, a move to 6.2 puts the axis at 6.
    grabOffsetX = designX - axisX;
    grabOffsetY = designY - axisY;
    // Capture keeps the moves coming when the pointer leaves the window, until OnMouseUp releases
    // it.
    SetCapture();
    return false;
}

bool CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::OnMouseMove(int x, int y,
                                                                          std::uint32_t) {
    // The last position is not updated while merely pressed, so the distance counts from the press
    // and slow movement still adds up. Once dragging, small moves count too.
    if (dragState == 1 &&
        (std::abs(x - lastX) > kMirrorAxisDragSlop || std::abs(y - lastY) > kMirrorAxisDragSlop))
        dragState = 2;
    if (dragState != 2) return false;
    double designX = 0.0, designY = 0.0;
    DesignPoint(x, y, designX, designY);
    const bool vertical = VerticalType(mirrorType);
    if (vertical) {
        // Clamping keeps the line on the objects; std::clamp needs the left bound to be no greater
        // than the right.
        axisX = std::clamp(designX - grabOffsetX, bounds.left, bounds.right);
        ShowAxis(true, axisX);
    } else {
        axisY = std::clamp(designY - grabOffsetY, bounds.top, bounds.bottom);
        ShowAxis(false, axisY);
    }
    PlaceShade(mirrorType);
    Render();
    Redraw();
    lastX = x;
    lastY = y;
    return false;
}

bool CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::OnMouseUp(int, int, std::uint32_t) {
    ReleaseCapture();
    dragState = 0;
    return false;
}

void CQZ_MivoControlSymmetricalMirrorObjectPreviewScrollable::DrawOverlay() {
    // Must choose the shade by the same test as PlaceShade, or one left at an old position would
    // be drawn. Its alpha of 0.9 leaves the discarded side faintly visible.
    CQZ_MivoObjectShape* shade =
        VerticalType(mirrorType) ? verticalShade.get() : horizontalShade.get();
    if (shade != nullptr && surface.context != nullptr)
        shade->Render(&surface, kShadeRender, nullptr, nullptr);
}
