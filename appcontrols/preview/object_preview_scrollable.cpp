/*
 * Shows design objects in a scroll view at an adjustable zoom. SetObjects lays out the content,
 * computes the fitting zoom and hands the scroll position to the host, whose answer leads to
 * Render. Render reads the scroll offset, refits when the view size has changed, and draws page,
 * grid, objects and overlay under one cairo transform. Layout has to precede a fit, since the fits
 * read contentRect and the margins. Without a host the same path runs straight through OnScrolled.
 */
#include "appcontrols/preview/object_preview_scrollable.h"

#include <algorithm>
#include <cmath>

#include "appcontrols/preview/preview_window.h"
#include "appcontrols/preview/preview_zoom.h"
#include "geometry/units.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"

using namespace platform;

namespace {

constexpr std::uint32_t kPageShadow = 0x777777;
constexpr double kPageFrameGrey = 0.2;
constexpr double kGridGrey = 238.0 / 255.0;
constexpr double kMargin = 0.25;
constexpr double kPageMargin = 0.5;
constexpr double kShadowOffset = 20.0;
constexpr RENDER_FLAGS kPreviewRender = RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN;

CQZ_MivoControlObjectPreviewScrollable* ScrollablePreviewOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* preview = dynamic_cast<CQZ_MivoControlObjectPreviewScrollable*>(control);
    return preview != nullptr && preview->window == hwnd ? preview : nullptr;
}

LRESULT ScrollablePreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlObjectPreviewScrollable* preview = ScrollablePreviewOf(hwnd);
    if (preview == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return AnswerPreviewMessage(*preview, hwnd, message, wParam, lParam,
                                [&] { preview->OnPaint(); });
}

}  // namespace

void RegisterObjectPreviewScrollableClass(const char16_t* className) {
    RegisterPreviewWindowClass(className, ScrollablePreviewProc);
}

CQZ_MivoControlObjectPreviewScrollable::CQZ_MivoControlObjectPreviewScrollable() {
    InitDrawSurface(&surface);
    RegisterObjectPreviewScrollableClass(kObjectPreviewScrollableClassName);
}

CQZ_MivoControlObjectPreviewScrollable::~CQZ_MivoControlObjectPreviewScrollable() {
    // The host may already hold other content, which has to stay; if it still points here, that
    // pointer would dangle.
    if (host != nullptr && host->content == this) host->content = nullptr;
    FreeDrawSurface(&surface);
    DestroyWindow();
}

bool CQZ_MivoControlObjectPreviewScrollable::Create(HWND parentWindow, std::uint32_t id,
                                                    const RECT& rect) {
    if (!CreateControlWindow(parentWindow, id, rect, kObjectPreviewScrollableClassName, u"", 0,
                             WS_EX_CLIENTEDGE, this))
        return false;
    FinishCreate(parentWindow, id);
    return OnAttached();
}

bool CQZ_MivoControlObjectPreviewScrollable::OnAttached() {
    if (window != nullptr)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    LayoutContent(1.0, 1.0);
    Render();
    return true;
}

bool CQZ_MivoControlObjectPreviewScrollable::Enable(bool flag) {
    enabled = flag;
    return true;
}

void CQZ_MivoControlObjectPreviewScrollable::ClientSize(int& width, int& height) {
    RECT client{};
    if (window != nullptr && GetClientBounds(client)) {
        width = client.right - client.left;
        height = client.bottom - client.top;
        return;
    }
    width = offscreenWidth;
    height = offscreenHeight;
}

void CQZ_MivoControlObjectPreviewScrollable::GetContentSize(int& width, int& height) {
    // Both margins count, matching the offset Render applies. A rectangle 2000 units wide with
    // margins of 250 at zoom 0.5 gives 1000 + 250 = 1250 pixels.
    width = static_cast<int>(
        std::floor((contentRect.right - contentRect.left) * zoom + 2.0 * marginUnitsX * zoom));
    height = static_cast<int>(
        std::floor((contentRect.bottom - contentRect.top) * zoom + 2.0 * marginUnitsY * zoom));
}

// Zoom and layout must be final before this call, because GetContentSize answers from them.
// Without a host x and y go unused and the view is just drawn again.
void CQZ_MivoControlObjectPreviewScrollable::ScrollHostTo(int x, int y) {
    // The host clamps into the new ranges and tells the content, which renders.
    if (host != nullptr) {
        host->UpdateScrollBars(x, y);
        return;
    }
    OnScrolled();
}

void CQZ_MivoControlObjectPreviewScrollable::ScrollContentTo(int x, int y) {
    ScrollHostTo(x, y);
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

// Draws even when the bars did not change: a new list or zoom can leave them as they were and
// still alter the picture.
void CQZ_MivoControlObjectPreviewScrollable::OnLayoutChanged(bool) {
    OnScrolled();
}

void CQZ_MivoControlObjectPreviewScrollable::OnScrolled() {
    Render();
    Redraw();
}

void CQZ_MivoControlObjectPreviewScrollable::OnViewChanged() {
    Render();
    Redraw();
}

bool CQZ_MivoControlObjectPreviewScrollable::OnResize() {
    // Resizing the surface here would hide the change from Render, which refits when surface and
    // client size differ.
    ClientSize(clientWidth, clientHeight);
    return true;
}

bool CQZ_MivoControlObjectPreviewScrollable::OnPaint() {
    Render();
    Present();
    return false;
}

bool CQZ_MivoControlObjectPreviewScrollable::OnMouseDown(int, int, std::uint32_t) {
    return false;
}
bool CQZ_MivoControlObjectPreviewScrollable::OnMouseUp(int, int, std::uint32_t) {
    return false;
}
bool CQZ_MivoControlObjectPreviewScrollable::OnMouseMove(int, int, std::uint32_t) {
    return false;
}

void CQZ_MivoControlObjectPreviewScrollable::BeginPan(int x, int y) {
    panAnchorX = x;
    panAnchorY = y;
}

bool CQZ_MivoControlObjectPreviewScrollable::PanTo(int x, int y) {
    if (host == nullptr) return false;
    int sx = 0, sy = 0;
    host->GetScrollPosition(sx, sy);
    // The content follows the pointer: with the anchor at 100 and the scroll at 40, moving to 90
    // scrolls to 100 + 40 - 90 = 50. The anchor then becomes 90, so the next call adds just the
    // new distance.
    host->SetScrollPosition(panAnchorX + sx - x, panAnchorY + sy - y);
    panAnchorX = x;
    panAnchorY = y;
    return true;
}

void CQZ_MivoControlObjectPreviewScrollable::ContentInches(double& width, double& height) const {
    // Page mode wins even when there are objects. Otherwise the cached bounds count, so objects
    // moved later keep the old layout until SetObjects gets a list again.
    if (PageMode()) {
        width = pageWidth;
        height = pageHeight;
    } else if (objects != nullptr && !objects->empty()) {
        width = bounds.right - bounds.left;
        height = bounds.bottom - bounds.top;
    } else {
        width = height = 1.0;
    }
}

void CQZ_MivoControlObjectPreviewScrollable::LayoutContent(double width, double height) {
    // The margin depends on the page flag, so flags must be set first. Sizes arrive in inches and
    // are rounded down to whole internal units.
    marginX = marginY = PageMode() ? kPageMargin : kMargin;
    marginUnitsX = static_cast<int>(std::floor(INTERNAL_UNITS_PER_INCH * marginX));
    marginUnitsY = static_cast<int>(std::floor(INTERNAL_UNITS_PER_INCH * marginY));
    contentWidth = width;
    contentHeight = height;
    contentRect = RECT{0, 0, static_cast<int>(std::floor(INTERNAL_UNITS_PER_INCH * width)),
                       static_cast<int>(std::floor(INTERNAL_UNITS_PER_INCH * height))};
}

double CQZ_MivoControlObjectPreviewScrollable::PageFitZoom() const {
    const double u = INTERNAL_UNITS_PER_INCH;
    // contentRect is already in internal units, so just the margins are scaled. Outside page mode
    // it holds the objects' size, which lets Render use this fit in both modes.
    return FitPreviewZoom(SurfaceWidth(), SurfaceHeight(),
                          (contentRect.right - contentRect.left) + 2 * u * marginX,
                          (contentRect.bottom - contentRect.top) + 2 * u * marginY, true);
}

double CQZ_MivoControlObjectPreviewScrollable::ObjectsFitZoom() const {
    const double u = INTERNAL_UNITS_PER_INCH;
    // bounds is in inches, so the sum is scaled as a whole. In page mode this still fits the
    // objects, but with the page's wider margin.
    return FitPreviewZoom(SurfaceWidth(), SurfaceHeight(),
                          (bounds.right - bounds.left + 2 * marginX) * u,
                          (bounds.bottom - bounds.top + 2 * marginY) * u, false);
}

bool CQZ_MivoControlObjectPreviewScrollable::SetObjects(std::vector<CQZ_MivoObject*>* list,
                                                        std::uint32_t newFlags) {
    // Flags come first: the content size, the margin and the choice of fit all depend on page
    // mode.
    flags = newFlags;
    // Null lays the current list out again under the new flags and does not let go of it; passing
    // an empty list does.
    if (list != nullptr) {
        objects = list;
        GetObjectsBounds(bounds);
    }
    double width = 0.0, height = 0.0;
    ContentInches(width, height);
    LayoutContent(width, height);
    // The fit measures the view as it is now.
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    // The fits read the surface's size, so it is set first. The next Render then finds matching
    // sizes and keeps this zoom instead of replacing it with PageFitZoom.
    ResizeSurface(cw, ch);
    zoom = PageMode() ? PageFitZoom() : ObjectsFitZoom();
    ScrollHostTo(0, 0);
    return true;
}

void CQZ_MivoControlObjectPreviewScrollable::Zoom(int kind, double step) {
    int x = 0, y = 0;
    // Steps and the width fit carry the current offset on; the other fits and the actual size go
    // back to the corner.
    GetScrollOffset(x, y);
    switch (kind) {
    case PREVIEW_ZOOM_IN:
    case PREVIEW_ZOOM_OUT: {
        const PREVIEW_ZOOM_STEP next = StepPreviewZoom(kind, step, zoom, x, y);
        zoom = next.zoom;
        x = next.scrollX;
        y = next.scrollY;
        break;
    }
    case PREVIEW_ZOOM_FIT_WIDTH:
        zoom = FitPreviewZoom(
            SurfaceWidth(), 0.0,
            2 * INTERNAL_UNITS_PER_INCH * marginX + (contentRect.right - contentRect.left), 0.0,
            false);
        break;
    case PREVIEW_ZOOM_FIT_OBJECTS:
        zoom = ObjectsFitZoom();
        x = y = 0;
        break;
    case PREVIEW_ZOOM_FIT_PAGE:
        zoom = PageFitZoom();
        x = y = 0;
        break;
    case PREVIEW_ZOOM_ACTUAL:
        zoom = 1.0;
        x = y = 0;
        break;
    // An unknown kind resets the zoom but keeps the offset.
    default: zoom = 1.0; break;
    }
    ScrollHostTo(x, y);
}

bool CQZ_MivoControlObjectPreviewScrollable::Clear() {
    if (surface.context != nullptr) FillDrawSurface(&surface, 0xFFFFFF);
    Redraw();
    return true;
}

bool CQZ_MivoControlObjectPreviewScrollable::HasSurface() {
    return surface.context != nullptr;
}

void CQZ_MivoControlObjectPreviewScrollable::SetPageSize(double width, double height) {
    pageWidth = width;
    pageHeight = height;
}

void CQZ_MivoControlObjectPreviewScrollable::ResizeSurface(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (surface.context != nullptr && SurfaceWidth() == width && SurfaceHeight() == height) return;
    // cairo contexts start with the winding rule, so a new one needs this again. Under even-odd,
    // an outline nested in another cuts a hole whatever their directions.
    if (SetupDrawSurface(&surface, width, height, DRAW_SURFACE_WINDOW) &&
        surface.context != nullptr)
        cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_EVEN_ODD);
}

void CQZ_MivoControlObjectPreviewScrollable::Render() {
    int x = 0, y = 0;
    GetScrollOffset(x, y);
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    double width = 0.0, height = 0.0;
    ContentInches(width, height);
    // ResizeSurface raises sizes to 1, so the comparison must too; otherwise a view 0 wide would
    // count as changed at each render and lose its zoom.
    if (surface.context == nullptr || std::max(cw, 1) != SurfaceWidth() ||
        std::max(ch, 1) != SurfaceHeight()) {
        // A new view size: the page fits again, drawn from the corner.
        ResizeSurface(cw, ch);
        LayoutContent(width, height);
        zoom = PageFitZoom();
        x = y = 0;
    } else {
        // Repeated at an unchanged view size so that a new page size takes effect, at the zoom in
        // use.
        LayoutContent(width, height);
    }
    cairo_t* cr = surface.context;
    if (cr == nullptr) return;
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_set_line_width(cr, 1.0);
    cairo_save(cr);
    surface.scale = zoom;
    // Translated before scaling, since the scroll offset is in pixels. With a margin of 250 units,
    // zoom 0.5 and scroll 100 the content's corner lands at 125 - 100 = 25.
    cairo_translate(cr, marginUnitsX * zoom - x, marginUnitsY * zoom - y);
    cairo_scale(cr, zoom, zoom);
    if (PageMode()) DrawPage(&surface, contentRect);
    if ((flags & OBJECT_PREVIEW_SCROLLABLE_GRID) != 0)
        DrawGrid(&surface, POINT{contentRect.left, contentRect.top});
    // Without a page the union's corner moves to the content's corner, so objects starting at 3
    // inches appear at 0; on a page they keep their place. The grid is drawn before this shift and
    // stays put.
    if (!PageMode())
        cairo_translate(cr, -INTERNAL_UNITS_PER_INCH * bounds.left,
                        -INTERNAL_UNITS_PER_INCH * bounds.top);
    DrawObjects();
    DrawOverlay();
    cairo_restore(cr);
}

void CQZ_MivoControlObjectPreviewScrollable::DrawPage(DRAW_SURFACE* target, const RECT& rect) {
    cairo_t* cr = target->context;
    if (cr == nullptr) return;
    const double left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    SetDrawSurfaceColor(target, kPageShadow);
    cairo_rectangle(cr, left + kShadowOffset, bottom, right - left, kShadowOffset);
    cairo_rectangle(cr, right, top + kShadowOffset, kShadowOffset, bottom - top);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, kPageFrameGrey, kPageFrameGrey, kPageFrameGrey);
    // cairo measures the pen in the scaled units: at zoom 0.5 a width of 2 units makes one pixel.
    cairo_set_line_width(cr, 1.0 / zoom);
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, right, top);
    cairo_line_to(cr, right, bottom);
    cairo_line_to(cr, left, bottom);
    cairo_close_path(cr);
    cairo_stroke(cr);
}

void CQZ_MivoControlObjectPreviewScrollable::DrawGrid(DRAW_SURFACE* target, const POINT& origin) {
    cairo_t* cr = target->context;
    if (cr == nullptr) return;
    const double u = INTERNAL_UNITS_PER_INCH;
    cairo_set_line_width(cr, 1.0 / zoom);
    cairo_set_source_rgb(cr, kGridGrey, kGridGrey, kGridGrey);
    // A width of 2.5 inches gives lines at 0, 1 and 2; the cross lines still run the full 2.5.
    const int across = static_cast<int>(std::floor(contentWidth));
    const int down = static_cast<int>(std::floor(contentHeight));
    for (int i = 0; i <= across; ++i) {
        const double x = std::floor(origin.x + i * u) + 0.5;
        cairo_move_to(cr, x, origin.y);
        cairo_line_to(cr, x, origin.y + u * contentHeight);
    }
    for (int j = 0; j <= down; ++j) {
        const double y = std::floor(origin.y + j * u) + 0.5;
        cairo_move_to(cr, origin.x, y);
        cairo_line_to(cr, origin.x + u * contentWidth, y);
    }
    cairo_stroke(cr);
}

void CQZ_MivoControlObjectPreviewScrollable::DrawObjects() {
    if (objects == nullptr || surface.context == nullptr) return;
    // Later objects in the list paint over earlier ones. The list is read at each render, so its
    // objects must live as long as it is held here.
    for (CQZ_MivoObject* object : *objects)
        if (object != nullptr) object->Render(&surface, kPreviewRender, nullptr, nullptr);
}

void CQZ_MivoControlObjectPreviewScrollable::Present() {
    if (window == nullptr || surface.surface == nullptr) return;
    HDC dc = GetDC(window);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, SurfaceWidth(), SurfaceHeight());
    ReleaseDC(window, dc);
}

void CQZ_MivoControlObjectPreviewScrollable::GetCursorPosInClient(POINT& point) {
    point = POINT{};
    ::GetCursorPos(&point);
    if (window != nullptr) ScreenToClient(window, &point);
}

void CQZ_MivoControlObjectPreviewScrollable::GetObjectsSize(double& width, double& height) {
    width = height = 1.0;
    if (objects == nullptr || objects->empty()) return;
    if (objects->size() == 1) {
        objects->front()->GetSize(width, height);
        return;
    }
    PREVIEW_BOUNDS box;
    // Measures afresh instead of reading the cached bounds, so objects moved since SetObjects
    // count.
    GetObjectsBounds(box);
    width = box.right - box.left;
    height = box.bottom - box.top;
}

void CQZ_MivoControlObjectPreviewScrollable::GetObjectsOrigin(double& left, double& top) {
    left = top = 0.0;
    if (objects == nullptr || objects->empty()) return;
    // Works from positions, not from the boxes Render aligns by. The flag lets the first position
    // replace the zeros.
    bool first = true;
    for (CQZ_MivoObject* object : *objects) {
        double x = 0.0, y = 0.0;
        object->GetPosition(x, y);
        left = first ? x : std::min(left, x);
        top = first ? y : std::min(top, y);
        first = false;
    }
}

void CQZ_MivoControlObjectPreviewScrollable::GetObjectsBounds(PREVIEW_BOUNDS& out) {
    out = PREVIEW_BOUNDS{};
    if (objects == nullptr) return;
    // The first non-null box replaces the zeros: an object from 3 to 5 inches gives 3 to 5, not 0
    // to 5.
    bool first = true;
    for (CQZ_MivoObject* object : *objects) {
        if (object == nullptr) continue;
        const BOX_2D& box = object->GetBounds();
        const double u = INTERNAL_UNITS_PER_INCH;
        if (first) {
            out = PREVIEW_BOUNDS{box.x0 / u, box.y0 / u, box.x1 / u, box.y1 / u};
            first = false;
            continue;
        }
        out.left = std::min(out.left, box.x0 / u);
        out.top = std::min(out.top, box.y0 / u);
        out.right = std::max(out.right, box.x1 / u);
        out.bottom = std::max(out.bottom, box.y1 / u);
    }
}
