/*
 * Paints the mat, its inch grid, the template and the rulers into a drawing surface and copies
 * that surface to the window. Zooming, scrolling and refreshing all end in Draw, which fits the
 * surface to the client size, reads the mat from the document again and paints from back to front.
 * The mat rectangle is kept in pixels at zoom 1 and scaled while drawing, whereas margins and
 * scroll offsets are screen pixels and are not scaled. The scroll view reaches the preview through
 * the small content adapter, and the two are linked and unlinked in SetScrollHost alone.
 */
#include "library/browser/mat_template_preview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "appcontrols/preview/preview_rulers.h"
#include "appcontrols/preview/preview_zoom.h"
#include "geometry/units.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

using namespace platform;

namespace {

constexpr std::uint32_t kAroundMat = 0x777777;
constexpr double kGridGrey = 238.0 / 255.0;
// The fits of the whole mat keep this much room past its far edges.
constexpr int kFitRoom = 10;
// Below 1, so the grid stays faintly visible through the template.
constexpr double kTemplateOpacity = 0.9;
constexpr RENDER_FLAGS kTemplateRender = RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN;

int Floor(double value) {
    return static_cast<int>(std::floor(value));
}
int Trunc(double value) {
    return static_cast<int>(std::trunc(value));
}

}  // namespace

// The adapter stands for the preview, so it reports the preview's client size, with the origin at
// 0, 0.
bool CQZ_MivoMatTemplatePreview::Content::GetClientBounds(RECT& rect) {
    int width = 0, height = 0;
    owner_.ClientSize(width, height);
    rect = RECT{0, 0, width, height};
    return true;
}

CQZ_MivoMatTemplatePreview::CQZ_MivoMatTemplatePreview(
    std::function<PROJECT_DOCUMENT*()> documentGetter)
    : documentOf(std::move(documentGetter)) {
    RegisterMyCanvasPreviewClass();
}

CQZ_MivoMatTemplatePreview::~CQZ_MivoMatTemplatePreview() {
    // The scroll view may outlive the preview; unlinking here keeps it from holding a pointer to
    // the destroyed adapter.
    SetScrollHost(nullptr);
}

void CQZ_MivoMatTemplatePreview::SetScrollHost(CQZ_ControlScrollView* view) {
    CQZ_ControlScrollView* old = scrollContent_.host;
    // The old view is cleared only while it still shows this adapter; content that was put there
    // since stays.
    if (old != nullptr && old->content == &scrollContent_) old->content = nullptr;
    scrollContent_.host = nullptr;
    if (view != nullptr) scrollContent_.SetHost(view);
}

void CQZ_MivoMatTemplatePreview::ClientSize(int& width, int& height) {
    RECT client{};
    if (window != nullptr && GetClientBounds(client)) {
        width = client.right - client.left;
        height = client.bottom - client.top;
        return;
    }
    width = offscreenWidth;
    height = offscreenHeight;
}

void CQZ_MivoMatTemplatePreview::ScrollPosition(int& x, int& y) {
    scrollContent_.GetScrollOffset(x, y);
}

void CQZ_MivoMatTemplatePreview::MatInches(double& width, double& height) const {
    const PROJECT_DOCUMENT* document = documentOf ? documentOf() : nullptr;
    width = height = 1.0;
    if (document == nullptr) return;
    // The record counts thousandths of an inch: 12500 gives 12 + 500 / 1000.0 = 12.5.
    width = document->matWidth / 1000 + (document->matWidth % 1000) / 1000.0;
    height = document->matHeight / 1000 + (document->matHeight % 1000) / 1000.0;
}

bool CQZ_MivoMatTemplatePreview::OnAttached() {
    if (window != nullptr) {
        // The cast to the base class decides which address is stored, so whoever reads the user
        // data must cast it back to that same base.
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<CQZ_MivoControlMyCanvasPreview*>(this)));
        const auto style = static_cast<LONG_PTR>(GetClassLongPtrW(window, GCL_STYLE));
        // Windows sends double clicks only to classes with this style. It is a class style, so the
        // change reaches every window of the class.
        SetClassLongPtrW(window, GCL_STYLE, style | CS_DBLCLKS);
    }
    int width = 0, height = 0;
    ClientSize(width, height);
    // A window can have an empty client area; the surface still gets one pixel each way.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (SetupDrawSurface(&surface, width, height, DRAW_SURFACE_WINDOW)) {
        laidOutWidth = width;
        laidOutHeight = height;
    }
    // The mat rectangle must be set first, as FitAllZoom measures it.
    SetMatFromDocument();
    zoom = FitAllZoom();
    return true;
}

void CQZ_MivoMatTemplatePreview::SetMatSize(double a, double b, RECT& content) {
    const PROJECT_DOCUMENT* document = documentOf ? documentOf() : nullptr;
    // The caller passes (height, width). A mat recorded as 12 by 24 arrives as a = 24, b = 12: a
    // horizontal one is swapped back to 12 across and 24 down, another stays 24 across and 12
    // down.
    if (document != nullptr && document->orientation == MAT_HORIZONTAL) std::swap(a, b);
    const double u = INTERNAL_UNITS_PER_INCH;
    content = RECT{0, 0, Trunc(2 * marginX + u * a), Trunc(2 * marginY + u * b)};
    drawMarginX = marginX;
    drawMarginY = marginY;
    matWidth = a;
    matHeight = b;
    const int left = Trunc(u * offsetX), top = Trunc(u * offsetY);
    // With an offset of one inch and a = 12 the mat runs from u to 13u, so the strip before it
    // belongs to the scrolled picture.
    matRect = RECT{left, top, Trunc(u * a + left), Trunc(u * b + top)};
}

// One rule for every caller: (height, width) handed to SetMatSize, so the
// mat lies as the mat view shows it whether it is being laid out after a
// resize or drawn.
void CQZ_MivoMatTemplatePreview::SetMatFromDocument() {
    double width = 1.0, height = 1.0;
    MatInches(width, height);
    RECT content{};
    SetMatSize(height, width, content);
}

double CQZ_MivoMatTemplatePreview::FitAllZoom() const {
    // One margin and the far room come off each side: a surface of 630 by 430 leaves 600 by 400
    // for the mat.
    return FitPreviewZoom(SurfaceWidth() - marginX - kFitRoom, SurfaceHeight() - marginY - kFitRoom,
                          matRect.right - matRect.left, matRect.bottom - matRect.top, true);
}

void CQZ_MivoMatTemplatePreview::GetContentSize(int& width, int& height) {
    int viewWidth = 0, viewHeight = 0;
    ClientSize(viewWidth, viewHeight);
    const PREVIEW_CONTENT_SIZE size =
        ScrolledPreviewSize(matRect.right - matRect.left, matRect.bottom - matRect.top, zoom,
                            marginX, marginY, offsetX, offsetY, viewWidth, viewHeight);
    width = size.width;
    height = size.height;
}

void CQZ_MivoMatTemplatePreview::ScrollContentTo(int x, int y) {
    // The bars move before Draw, which asks the scroll content for its offset.
    if (scrollContent_.host != nullptr) scrollContent_.host->UpdateScrollBars(x, y);
    Draw(0);
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

void CQZ_MivoMatTemplatePreview::Refresh(bool invalidate) {
    Draw(0);
    if (invalidate) Redraw();
}

void CQZ_MivoMatTemplatePreview::OnScrollChanged() {
    // A scroll bar that comes or goes changes the client size; without this flag Draw would then
    // replace the zoom with the one that fits the width.
    Draw(kMatPreviewKeepZoom);
    Present();
}

void CQZ_MivoMatTemplatePreview::Relayout(std::int32_t, std::int32_t) {
    SetMatFromDocument();
    // The offset inch scales with the mat, so it counts to the width to fit, while the margins
    // stay fixed and come off the surface. The arguments are not used: the size is that of the
    // surface, which must be set up before.
    zoom = FitPreviewZoom(SurfaceWidth() - 2 * marginX - surface.left, 0.0,
                          INTERNAL_UNITS_PER_INCH * offsetX + (matRect.right - matRect.left), 0.0,
                          false);
}

void CQZ_MivoMatTemplatePreview::RenderPicture(DRAW_SURFACE*, std::uint32_t flags) {
    Draw(flags);
}

void CQZ_MivoMatTemplatePreview::Draw(std::uint32_t flags) {
    int sx = 0, sy = 0;
    ScrollPosition(sx, sy);
    int width = 0, height = 0;
    ClientSize(width, height);
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (surface.context == nullptr || width != SurfaceWidth() || height != SurfaceHeight()) {
        if (!SetupDrawSurface(&surface, width, height, DRAW_SURFACE_WINDOW)) return;
        laidOutWidth = width;
        laidOutHeight = height;
        // Relayout overwrites the zoom, so the old one is put aside for callers that want to keep
        // it.
        const double keep = zoom;
        Relayout(width, height);
        if ((flags & kMatPreviewKeepZoom) != 0) zoom = keep;
    }
    cairo_t* cr = surface.context;
    if (cr == nullptr) return;
    // The document or its orientation may have changed since the last drawing.
    SetMatFromDocument();
    FillDrawSurface(&surface, kAroundMat);
    surface.scale = zoom;
    cairo_save(cr);
    // Moving before scaling keeps margin and scroll in screen pixels: with margin 20, scroll 50
    // and zoom 2, x = 100 lands at 20 - 50 + 200 = 170.
    cairo_translate(cr, drawMarginX - sx, drawMarginY - sy);
    cairo_scale(cr, zoom, zoom);
    FillDrawSurfaceRect(&surface, matRect, 0xFFFFFF);
    DrawGrid();
    cairo_restore(cr);
    if (design != nullptr) {
        cairo_save(cr);
        cairo_translate(cr, drawMarginX - sx, drawMarginY - sy);
        cairo_scale(cr, zoom, zoom);
        // The template counts from the mat's corner, not from the content origin.
        cairo_translate(cr, matRect.left, matRect.top);
        design->SetFillAlpha(kTemplateOpacity);
        design->SetStrokeAlpha(kTemplateOpacity);
        design->Render(&surface, kTemplateRender, nullptr, nullptr);
        cairo_restore(cr);
    }
    // Drawn last and outside the saved transforms, so the rulers cover the picture and keep their
    // place while it scrolls.
    DrawRulers(&surface, RECT{0, 0, SurfaceWidth(), SurfaceHeight()});
}

void CQZ_MivoMatTemplatePreview::DrawGrid() {
    cairo_t* cr = surface.context;
    const double u = INTERNAL_UNITS_PER_INCH;
    // The pen is scaled with the picture: at zoom 0.5 a width of 2 comes out one pixel wide.
    cairo_set_line_width(cr, 1.0 / zoom);
    cairo_set_source_rgb(cr, kGridGrey, kGridGrey, kGridGrey);
    // Only whole inches get a line: 12.5 inches give 13 lines, from 0 to 12, and none at the far
    // edge.
    const int columns = Floor(matWidth), rows = Floor(matHeight);
    for (int i = 0; i <= columns; ++i) {
        const double x = matRect.left + Floor(u * i) + 0.5;
        cairo_move_to(cr, x, matRect.top);
        cairo_line_to(cr, x, matRect.top + u * matHeight);
    }
    for (int j = 0; j <= rows; ++j) {
        const double y = matRect.top + Floor(u * j) + 0.5;
        cairo_move_to(cr, matRect.left, y);
        cairo_line_to(cr, matRect.left + u * matWidth, y);
    }
    cairo_stroke(cr);
}

std::vector<double> CQZ_MivoMatTemplatePreview::RulerMarks(bool top) {
    int sx = 0, sy = 0;
    ScrollPosition(sx, sy);
    const double p = INTERNAL_UNITS_PER_INCH * zoom;
    std::vector<double> marks;
    // The marks repeat Draw's transform and must change with it. With margin 20, no scroll, an
    // offset of 1 and p = 100 they lie at 120, 220 and so on.
    const int last = Floor(top ? matWidth : matHeight);
    for (int i = 0; i <= last; ++i)
        marks.push_back(top ? marginX - sx + p * (offsetX + i) : marginY - sy + p * (offsetY + i));
    return marks;
}

void CQZ_MivoMatTemplatePreview::DrawRulers(DRAW_SURFACE* target, const RECT& rect) {
    DrawPreviewInchRulers(target, rect, rulerSize, INTERNAL_UNITS_PER_INCH * zoom, RulerMarks(true),
                          RulerMarks(false));
}

void CQZ_MivoMatTemplatePreview::Zoom(int kind, double amount) {
    int x = 0, y = 0;
    ScrollPosition(x, y);
    const double u = INTERNAL_UNITS_PER_INCH;
    const double width = SurfaceWidth(), height = SurfaceHeight();
    switch (kind) {
    case PREVIEW_ZOOM_IN:
    case PREVIEW_ZOOM_OUT: {
        const PREVIEW_ZOOM_STEP next = StepPreviewZoom(kind, amount, zoom, x, y);
        zoom = next.zoom;
        x = next.scrollX;
        y = next.scrollY;
        break;
    }
    case PREVIEW_ZOOM_FIT_WIDTH:
        zoom = FitPreviewZoom(width - 2 * marginX - surface.left, 0.0,
                              u * offsetX + (matRect.right - matRect.left), 0.0, false);
        break;
    case PREVIEW_ZOOM_FIT_OBJECTS: {
        if (design == nullptr) {
            zoom = 1.0;
            break;
        }
        const BOX_2D& box = design->GetBounds();
        zoom = FitPreviewZoom(width - 2 * marginX - surface.left, height - 2 * marginY - surface.top,
                              box.x1 - box.x0, box.y1 - box.y0, false);
        // The template's bounds count from the mat's corner, so the offset inch is added to bring
        // its top left corner to the margin.
        x = Trunc(u * offsetX * zoom + Trunc(box.x0 * zoom));
        y = Trunc(u * offsetY * zoom + Trunc(box.y0 * zoom));
        break;
    }
    case PREVIEW_ZOOM_FIT_PAGE:
        zoom = FitAllZoom();
        x = Trunc(u * offsetX * zoom);
        y = Trunc(u * offsetY * zoom);
        break;
    case PREVIEW_ZOOM_ACTUAL:
        zoom = 1.0;
        x = y = 0;
        break;
    default: zoom = 1.0; break;
    }
    if (scrollContent_.host != nullptr) {
        // With a scroll view the new position goes to its bars, and the view comes back through
        // the adapter to have the picture drawn. Without one it is drawn here.
        scrollContent_.host->UpdateScrollBars(x, y);
        return;
    }
    OnScrollChanged();
}

void CQZ_MivoMatTemplatePreview::Present() {
    if (window == nullptr || surface.surface == nullptr) return;
    // This paints outside a paint message, so the window's device context is fetched here and must
    // be released again.
    HDC dc = GetDC(window);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, SurfaceWidth(), SurfaceHeight());
    ReleaseDC(window, dc);
}
