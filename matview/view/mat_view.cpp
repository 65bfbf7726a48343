// The mat view's layout, transform, zoom and scroll.
#include "matview/view/mat_view.h"

#include <cairo.h>

#include <algorithm>

#include "matview/view/mat_view_host.h"
#include "model/services/undo_action.h"
#include "model/document/project_document.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"

namespace {

// Places the mat in the view and converts between document inches, document units of 96 to the
// inch, and view pixels. SetMatSize derives borders, origin and mat block from the zoom, then
// sizes the off-screen surfaces; SetZoom and ZoomAt run through it, while OnSize resizes the
// surfaces alone. The conversions read the origin, zoom and scroll left by the last layout, so a
// new zoom must be laid out before points are converted. While surfacesHeld is set the surfaces
// are one pixel in size, but the layout numbers stay real.
constexpr double kPixelsPerInch = 96.0;
// One wheel notch, in view pixels.
constexpr std::int32_t kWheelStep = 10;

// The origin of the last layout of any view in the process, without the scroll; ComputeMatLayout
// writes it and GetMatOrigin reads it. It is 0, 0 until the first layout.
double g_matOriginX = 0.0;
double g_matOriginY = 0.0;

std::int32_t WindowPixelScale(platform::HWND window) {
    return window != nullptr ? platform::GetWindowPixelScale(window) : 1;
}

// A DIB surface of the size and display scale unless it already has them.
void SetupWindowSurface(DRAW_SURFACE* surface, std::int32_t width, std::int32_t height,
                        std::int32_t pixelScale) {
    // A matching surface is kept with its old pixels, so callers that need it blank must fill it
    // themselves.
    if (surface->surface != nullptr && surface->right - surface->left == width &&
        surface->bottom - surface->top == height && surface->pixelScale == pixelScale) {
        return;
    }
    FreeDrawSurface(surface);
    InitDrawSurface(surface);
    SetupScaledDrawSurface(surface, width, height, DRAW_SURFACE_WINDOW, pixelScale);
}

}  // namespace

void GetMatOrigin(double& x, double& y) {
    x = g_matOriginX;
    y = g_matOriginY;
}

CQZ_MivoControlMatUI::CQZ_MivoControlMatUI(CQZ_MatViewHost* host) : workspace(host) {
    for (DRAW_SURFACE* s : {&matSurface, &pageSurface, &screenSurface, &previewSurface,
                            &editSurface, &hRulerSurface, &vRulerSurface}) {
        // Done before any size is known, so that SetupWindowSurface can test the surface pointer
        // and the destructor can free surfaces that were never sized.
        InitDrawSurface(s);
    }
    caretPen = platform::CreatePen(platform::PS_SOLID, 2, 0);
}

CQZ_MivoControlMatUI::~CQZ_MivoControlMatUI() {
    // The drag is ended first, while the window and the surfaces still exist.
    EndDrag(false);
    FreeCursors();
    FreeGripIcons();
    FreeContextMenus();
    DetachWindow();
    for (DRAW_SURFACE* s : {&matSurface, &pageSurface, &screenSurface, &previewSurface,
                            &editSurface, &hRulerSurface, &vRulerSurface}) {
        FreeDrawSurface(s);
    }
    if (caretPen != nullptr) platform::DeleteObject(caretPen);
}

// At zoom 1.5 the border is 60, the edge 18 and the margin 16, so the origin is 94; 2 inches then
// fall on 96 * 2 * 1.5 + 94 = 382, less the scroll.
void CQZ_MivoControlMatUI::DocumentToView(double x, double y, double& vx, double& vy) const {
    vx = kPixelsPerInch * x * zoom + matOriginX - scrollX;
    vy = kPixelsPerInch * y * zoom + matOriginY - scrollY;
}

// Exact inverse of DocumentToView. It divides by the zoom, which must not be 0.
void CQZ_MivoControlMatUI::ViewToDocument(double vx, double vy, double& x, double& y) const {
    x = (scrollX + vx - matOriginX) / zoom / kPixelsPerInch;
    y = (scrollY + vy - matOriginY) / zoom / kPixelsPerInch;
}

void CQZ_MivoControlMatUI::DocumentRectToView(const double rect[4], platform::RECT& out) const {
    double l, t, r, b;
    DocumentToView(rect[0], rect[1], l, t);
    DocumentToView(rect[2], rect[3], r, b);
    // The casts cut toward zero, so fractions left of or above the view's corner move right or
    // down: -0.5 becomes 0.
    out = platform::RECT{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r),
                         static_cast<int>(b)};
}

// Takes units of 96 to the inch, so only the zoom scales them, unlike DocumentRectToView, which
// takes inches.
void CQZ_MivoControlMatUI::DocUnitsRectToView(const platform::RECT& rect,
                                              platform::RECT& out) const {
    out.left = static_cast<int>(rect.left * zoom + matOriginX - scrollX);
    out.top = static_cast<int>(rect.top * zoom + matOriginY - scrollY);
    out.right = static_cast<int>(rect.right * zoom + matOriginX - scrollX);
    out.bottom = static_cast<int>(rect.bottom * zoom + matOriginY - scrollY);
}

// x and y are filled in even when the answer is false. The limits are the whole inches of the
// layout, so a mat 11.5 inches wide accepts points up to 12.
bool CQZ_MivoControlMatUI::ScreenToDocument(double screenX, double screenY, double& x,
                                            double& y) const {
    platform::POINT point{static_cast<int>(screenX), static_cast<int>(screenY)};
    if (window != nullptr) platform::ScreenToClient(window, &point);
    ViewToDocument(point.x, point.y, x, y);
    return x >= 0.0 && x <= matInchesX && y >= 0.0 && y <= matInchesY;
}

bool CQZ_MivoControlMatUI::IsDocPointVisible(double x, double y) const {
    double left, top, right, bottom;
    ViewToDocument(0, 0, left, top);
    ViewToDocument(clientWidth, clientHeight, right, bottom);
    return x >= left && x <= right && y >= top && y <= bottom;
}

void CQZ_MivoControlMatUI::GetClientCenterDocPoint(double& x, double& y) const {
    ViewToDocument(clientWidth / 2, clientHeight / 2, x, y);
}

// Along each axis, a mat that ends inside the client area gives its own middle, and one that runs
// past it gives the middle of the client area. At zoom 1 the origin is 68 and a 12 inch mat ends
// at 1220: a client width of 1000 gives view x 500, or 4.5 inches unscrolled, and a width of 1400
// gives 644, or 6 inches.
void CQZ_MivoControlMatUI::GetMatCenterDocPoint(double& x, double& y) const {
    const double matPixelsX = matInchesX * kPixelsPerInch * zoom;
    const double matPixelsY = matInchesY * kPixelsPerInch * zoom;
    const double vx =
        matOriginX + matPixelsX > clientWidth ? clientWidth / 2 : matOriginX + matPixelsX / 2;
    const double vy =
        matOriginY + matPixelsY > clientHeight ? clientHeight / 2 : matOriginY + matPixelsY / 2;
    ViewToDocument(vx, vy, x, y);
}

void CQZ_MivoControlMatUI::GetMatQuarterDocPoint(double& x, double& y) const {
    const double matPixelsX = matInchesX * kPixelsPerInch * zoom;
    const double matPixelsY = matInchesY * kPixelsPerInch * zoom;
    double vx = matOriginX + matPixelsX > clientWidth ? clientWidth / 4
                                                       : matOriginX + matPixelsX / 4;
    double vy = matOriginY + matPixelsY > clientHeight ? clientHeight / 4
                                                        : matOriginY + matPixelsY / 4;
    // Keeps the point at least 0.3 inch inside the mat's top-left corner when unscrolled. With a
    // client width of 200 at zoom 1, a quarter is 50, left of the origin at 68, so 96.8 is used
    // instead.
    vx = std::max(vx, matOriginX + kPixelsPerInch * 0.3 * zoom);
    vy = std::max(vy, matOriginY + kPixelsPerInch * 0.3 * zoom);
    ViewToDocument(vx, vy, x, y);
}

double CQZ_MivoControlMatUI::GetUnitFactor() const {
    const PROJECT_DOCUMENT* document =
        workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    if (document == nullptr) return 1.0;
    if (document->displayUnits == UNITS_MILLIMETRES) return 25.4;
    if (document->displayUnits == UNITS_CENTIMETRES) return 2.54;
    return 1.0;
}

void CQZ_MivoControlMatUI::ApplyViewTransform(DRAW_SURFACE* surface) const {
    if (surface == nullptr) return;
    surface->scale = zoom;
    if (surface->context == nullptr) return;
    // Scaling comes first, so the translation is measured in scaled units and must be divided by
    // the zoom. At zoom 2, origin 120 and no scroll, unit 96 lands on 96 * 2 + 120 = 312, as
    // DocumentToView gives for 1 inch. Both calls add to the context's current matrix, so a second
    // call without a restore would apply the transform twice.
    cairo_scale(surface->context, zoom, zoom);
    cairo_translate(surface->context, (matOriginX - scrollX) / zoom, (matOriginY - scrollY) / zoom);
}

// Reads the margins, borders and edges, which SetMatSize must have set for the current zoom. At
// zoom 1 a 12 inch side gives 1152 + 2 * 40 + 2 * 12 = 1256 pixels.
void CQZ_MivoControlMatUI::ComputeMatLayout(std::int32_t ix, std::int32_t iy,
                                            platform::RECT& r) {
    r.left = 0;
    r.right = static_cast<int>(ix * kPixelsPerInch * zoom + 2 * borderX + 2 * edgeX);
    r.bottom = static_cast<int>(iy * kPixelsPerInch * zoom + 2 * borderY + 2 * edgeY);
    matInchesX = ix;
    matInchesY = iy;
    matOriginX = marginLeft + borderX + edgeX;
    matOriginY = marginTop + borderY + edgeY;
    g_matOriginX = matOriginX;
    g_matOriginY = matOriginY;
    // Without a window the ruler strips take the recorded client size; with one they span the
    // whole window rectangle.
    platform::RECT placed{0, 0, clientWidth, clientHeight};
    if (window != nullptr) {
        platform::GetWindowRect(window, &placed);
    }
    hRulerRect = platform::RECT{0, 0, placed.right - placed.left, rulerSize};
    vRulerRect = platform::RECT{0, 0, rulerSize, placed.bottom - placed.top};
    // Left, top, right and bottom in inches, not pixels.
    moveLimits[0] = 0;
    moveLimits[1] = 0;
    moveLimits[2] = ix;
    moveLimits[3] = iy;
}

void CQZ_MivoControlMatUI::SetMatSize(double width, double height, MAT_SIZE_FLAGS flags) {
    // Stored as passed, before the orientation is applied, so SetZoom and ReapplyMatSize can pass
    // them back without turning the mat twice.
    matWidth = width;
    matHeight = height;
    rulerSize = 20;
    marginLeft = marginTop = 16;
    landscape = (flags & MAT_SIZE_LANDSCAPE) != 0;
    matExtentX = landscape ? width : height;
    matExtentY = landscape ? height : width;
    tickLength = 6;
    // Borders, edges and font grow with the zoom, while margins, ruler and ticks keep fixed pixel
    // sizes. All of them must be set before ComputeMatLayout uses them.
    borderX = borderY = static_cast<int>(zoom * 40);
    edgeX = edgeY = static_cast<int>(zoom * 12);
    edgeFontSize = static_cast<int>(zoom * 10);
    // Adding 0.95 before the cut rounds up to whole inches but lets a small excess go: 11.5 gives
    // 12, 12.1 gives 13 and 12.04 stays 12.
    ComputeMatLayout(static_cast<int>(matExtentX + 0.95), static_cast<int>(matExtentY + 0.95),
                     matRect);

    const std::int32_t w = surfacesHeld ? 1 : std::max(clientWidth, 1);
    const std::int32_t h = surfacesHeld ? 1 : std::max(clientHeight, 1);
    // Set before the surfaces are made, because SetupScreenSurface takes the scale from this
    // field.
    pixelScale = surfacesHeld ? 1 : WindowPixelScale(window);
    SetupScaledDrawSurface(&matSurface, w, h, DRAW_SURFACE_IMAGE, pixelScale);
    SetupWindowSurface(&pageSurface, w, h, pixelScale);
    SetupWindowSurface(&previewSurface, w, h, pixelScale);
    SetupWindowSurface(&editSurface, w, h, pixelScale);
    SetupScreenSurface(w, h);
    FillDrawSurface(&screenSurface, platform::RGB(0, 0, 0));
    FillDrawSurface(&editSurface, platform::RGB(0, 0, 0));
    SetupWindowSurface(&hRulerSurface, w, surfacesHeld ? 1 : rulerSize, pixelScale);
    SetupWindowSurface(&vRulerSurface, surfacesHeld ? 1 : rulerSize, h, pixelScale);
    FillDrawSurface(&hRulerSurface, platform::GetSysColor(platform::COLOR_WINDOW));
    FillDrawSurface(&vRulerSurface, platform::GetSysColor(platform::COLOR_WINDOW));
    if ((flags & MAT_SIZE_REDRAW) != 0) {
        // The background must be ready before Refresh composes the page over it, and
        // RefreshEditSurface comes last because it copies the page just drawn.
        DrawMatBackground(&matSurface);
        Refresh();
        RefreshEditSurface();
    }
}

void CQZ_MivoControlMatUI::SetCutArea(double width, double height, MAT_SIZE_FLAGS flags) {
    cutAreaWidth = width;
    cutAreaHeight = height;
    if ((flags & MAT_SIZE_REDRAW) != 0) {
        DrawMatBackground(&matSurface);
        Refresh();
    }
}

void CQZ_MivoControlMatUI::ReapplyMatSize(MAT_SIZE_FLAGS flags) {
    // The redraw flag is removed here so that the mat is drawn once, by SetMatSize, with both
    // sizes in place.
    SetCutArea(cutAreaWidth, cutAreaHeight, WithoutFlags(flags, MAT_SIZE_REDRAW));
    SetMatSize(matWidth, matHeight, flags);
}

void CQZ_MivoControlMatUI::GetMatPixelSize(double ix, double iy, platform::RECT& out) const {
    out.left = 0;
    out.right = static_cast<int>(ix * kPixelsPerInch + 2 * borderX + 2 * edgeX);
    out.bottom = static_cast<int>(iy * kPixelsPerInch + 2 * borderY + 2 * edgeY);
}

void CQZ_MivoControlMatUI::GetContentSize(int& width, int& height) {
    GetMatContentSize(width, height);
}

void CQZ_MivoControlMatUI::GetMatContentSize(std::int32_t& width, std::int32_t& height) const {
    width = matRect.right + 2 * marginLeft - matRect.left;
    height = 2 * marginTop + matRect.bottom - matRect.top;
}

// How far the content reaches beyond the client area, never below 0. At zoom 1 a 12 inch mat is
// 1256 + 2 * 16 = 1288 wide, so a client width of 1000 leaves 288 to scroll.
void CQZ_MivoControlMatUI::GetScrollRange(std::int32_t& x, std::int32_t& y) const {
    std::int32_t width, height;
    GetMatContentSize(width, height);
    x = std::max(width - clientWidth, 0);
    y = std::max(height - clientHeight, 0);
}

void CQZ_MivoControlMatUI::SetupScreenSurface(std::int32_t width, std::int32_t height) {
    SetupWindowSurface(&screenSurface, std::max(width, 1), std::max(height, 1), pixelScale);
}

// Resizes the surfaces and redraws the mat background, but neither draws the page nor presents
// anything. The mat layout stays valid because it does not depend on the client size.
bool CQZ_MivoControlMatUI::OnSize(std::int32_t width, std::int32_t height) {
    hRulerRect.right = width;
    vRulerRect.bottom = height;
    clientWidth = width;
    clientHeight = height;
    const std::int32_t w = surfacesHeld ? 1 : std::max(width, 1);
    const std::int32_t h = surfacesHeld ? 1 : std::max(height, 1);
    // rulerSize is 0 until the first SetMatSize, and the strips then get one pixel.
    const std::int32_t ruler = (surfacesHeld || rulerSize <= 0) ? 1 : rulerSize;
    pixelScale = surfacesHeld ? 1 : WindowPixelScale(window);
    SetupScaledDrawSurface(&matSurface, w, h, DRAW_SURFACE_IMAGE, pixelScale);
    SetupWindowSurface(&hRulerSurface, w, ruler, pixelScale);
    SetupWindowSurface(&vRulerSurface, ruler, h, pixelScale);
    DrawMatBackground(&matSurface);
    SetupWindowSurface(&pageSurface, w, h, pixelScale);
    SetupScreenSurface(w, h);
    SetupWindowSurface(&previewSurface, w, h, pixelScale);
    SetupWindowSurface(&editSurface, w, h, pixelScale);
    return false;
}

// Only sets the flag; the surfaces shrink at the next OnSize or SetMatSize.
void CQZ_MivoControlMatUI::HoldSurfaces() {
    surfacesHeld = true;
}

void CQZ_MivoControlMatUI::MakeHeldSurfaces() {
    if (!surfacesHeld) return;
    // Cleared first, because OnSize, called by RemakeSurfaces, would otherwise make one-pixel
    // surfaces again.
    surfacesHeld = false;
    RemakeSurfaces();
}

bool CQZ_MivoControlMatUI::FollowWindowScale() {
    // Held surfaces have scale 1 whatever the window's scale is, so comparing them would ask for a
    // remake too early.
    if (surfacesHeld || window == nullptr || WindowPixelScale(window) == pixelScale) return false;
    RemakeSurfaces();
    return true;
}

void CQZ_MivoControlMatUI::RemakeSurfaces() {
    OnSize(clientWidth, clientHeight);
    FillDrawSurface(&screenSurface, platform::RGB(0, 0, 0));
    FillDrawSurface(&editSurface, platform::RGB(0, 0, 0));
    FillDrawSurface(&hRulerSurface, platform::GetSysColor(platform::COLOR_WINDOW));
    FillDrawSurface(&vRulerSurface, platform::GetSysColor(platform::COLOR_WINDOW));
    // The document's ticks, as the mat's artwork draws them: the strips
    // would otherwise stay blank until the next zoom.
    if (CurrentDocument() != nullptr) RenderRulers();
}

void CQZ_MivoControlMatUI::SetShowRulers(bool show, bool invalidate) {
    showRulers = show;
    if (invalidate && window != nullptr) platform::InvalidateRect(window, nullptr, 0);
}

// Without a document the mat lies in landscape.
MAT_SIZE_FLAGS CQZ_MivoControlMatUI::DocumentOrientationFlags() const {
    const PROJECT_DOCUMENT* document =
        workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    return document != nullptr && document->orientation == MAT_VERTICAL ? MAT_SIZE_PORTRAIT
                                                                        : MAT_SIZE_LANDSCAPE;
}

void CQZ_MivoControlMatUI::DocumentMatInches(double& w, double& h) const {
    const PROJECT_DOCUMENT* document =
        workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    w = h = 1.0;
    if (document == nullptr) return;
    // The document keeps its size in thousandths of an inch: 12000 is 12 inches. A vertical mat
    // has its sides swapped, and without a document the answer is 1 by 1.
    w = document->matWidth / 1000.0;
    h = document->matHeight / 1000.0;
    if (document->orientation == MAT_VERTICAL) std::swap(w, h);
}

void CQZ_MivoControlMatUI::SetZoom(double newZoom, bool redraw) {
    zoom = newZoom;
    SetMatSize(matWidth, matHeight,
               DocumentOrientationFlags() | (redraw ? MAT_SIZE_REDRAW : MAT_SIZE_NONE));
}

// Brings the point (x, y), in inches, to the middle of the client area. At zoom 2 the origin is
// 120, so x = 6 in a client 1000 wide scrolls to 120 + 1152 - 500 = 772. A coordinate of exactly 0
// asks for the start of the mat instead.
void CQZ_MivoControlMatUI::ZoomAt(double newZoom, double x, double y) {
    SetZoom(newZoom, false);
    std::int32_t rangeX, rangeY;
    GetScrollRange(rangeX, rangeY);
    // The host gets the new ranges before the position, which is computed for the new zoom.
    if (workspace != nullptr) workspace->SetScrollRanges(rangeX, rangeY);
    double targetX = x == 0.0 ? marginLeft - rulerSize - 10.0
                              : matOriginX + kPixelsPerInch * x * newZoom - clientWidth * 0.5;
    double targetY = y == 0.0 ? marginTop - rulerSize - 10.0
                              : matOriginY + kPixelsPerInch * y * newZoom - clientHeight * 0.5;
    targetX = std::max(targetX, 0.0);
    targetY = std::max(targetY, 0.0);
    if (workspace != nullptr) {
        workspace->SetScrollPosition(static_cast<int>(targetX), static_cast<int>(targetY));
    } else {
        scrollX = static_cast<int>(targetX);
        scrollY = static_cast<int>(targetY);
        // Without a host nobody else reacts to the new scroll, so the view redraws itself.
        OnScroll();
    }
}

void CQZ_MivoControlMatUI::ScrollByHorizontalWheel(std::int32_t delta) {
    if (workspace == nullptr || delta == 0) return;
    workspace->SetScrollPosition(scrollX + (delta > 0 ? kWheelStep : -kWheelStep), scrollY);
}

// The rectangle is in units of 96 to the inch. One of 480 by 240 in a client of 960 by 720 gives
// the smaller of 2 and 3, so all of it fits. An empty or inverted rectangle changes nothing and
// returns the current zoom.
double CQZ_MivoControlMatUI::ZoomToRect(const platform::RECT& r, std::int32_t) {
    const double width = r.right - r.left, height = r.bottom - r.top;
    if (!(width > 0.0) || !(height > 0.0)) return zoom;
    const double z = std::min(clientWidth / width, clientHeight / height);
    ZoomAt(z, (r.left + width * 0.5) / kPixelsPerInch, (r.top + height * 0.5) / kPixelsPerInch);
    return z;
}

double CQZ_MivoControlMatUI::GetFitZoom(double mode) {
    // Borders and edges must have their unscaled sizes for the division below, hence the layout at
    // zoom 1. The view stays at zoom 1 until the caller sets another.
    SetZoom(1.0, false);
    const double availableX = clientWidth - (rulerSize + 10);
    const double availableY = clientHeight - (rulerSize + 10);
    double w, h;
    DocumentMatInches(w, h);
    const double zx = availableX / (2 * (edgeX + borderX) + kPixelsPerInch * w);
    const double zy = availableY / (2 * (edgeY + borderY) + kPixelsPerInch * h);
    // For a 12 by 12 inch mat in a client of 1000 by 700, the width gives 970 / 1256 = 0.77 and
    // the height 670 / 1256 = 0.53; the whole mat fits at 0.53.
    return mode > 1.0 ? zx : std::min(zx, zy);
}

// The space left beside and below the mat at zoom factor, negative where it does not fit; returns
// the mat block's width. 104 equals both borders and edges at zoom 1, 2 * (40 + 12). A 12 inch
// width at 0.5 takes 628 pixels, leaving 336 of a client width of 1000.
double CQZ_MivoControlMatUI::GetFreeSpace(double factor, double& x, double& y) const {
    double w, h;
    DocumentMatInches(w, h);
    x = clientWidth - (marginLeft + 20) - (kPixelsPerInch * w + 104) * factor;
    y = clientHeight - (marginTop + 20) - (kPixelsPerInch * h + 104) * factor;
    return (kPixelsPerInch * w + 104) * factor;
}

void CQZ_MivoControlMatUI::GetMatCenterOffset(double factor, double& x, double& y) const {
    double w, h;
    DocumentMatInches(w, h);
    x = w / 2;
    y = h / 2;
    const double height = clientHeight - (marginTop + 20);
    // When the mat is taller than the view, y becomes the middle of the part that shows from the
    // top. With factor 2, 12 inches and a client height of 736, height is 700 and y is (700 - 104)
    // / 96 / 2 / 2, about 1.55 instead of 6.
    if (height < (kPixelsPerInch * h + 104) * factor - 52 * factor) {
        y = (height - 52 * factor) / kPixelsPerInch / factor / 2;
    }
}

