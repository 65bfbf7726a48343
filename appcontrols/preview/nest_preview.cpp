#include "appcontrols/preview/nest_preview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "appcontrols/preview/preview_window.h"
#include "appcontrols/preview/preview_rulers.h"
#include "appcontrols/preview/preview_zoom.h"
#include "geometry/units.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_styles.h"

using namespace platform;

namespace {

constexpr LRESULT kNestWantsAllKeys = 4;
constexpr std::uint32_t kAroundSheet = 0x777777;
// The fits keep this much room past the sheet's far edges.
constexpr int kFitRoom = 10;
constexpr RENDER_FLAGS kSheetRender = RENDER_STROKE | RENDER_FILL | RENDER_CHILDREN;

CQZ_MivoControlFxNestPreview* NestPreviewOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* preview = dynamic_cast<CQZ_MivoControlFxNestPreview*>(control);
    return preview != nullptr && preview->window == hwnd ? preview : nullptr;
}

LRESULT NestPreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlFxNestPreview* preview = NestPreviewOf(hwnd);
    if (preview == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (dc != nullptr && preview->surface.surface != nullptr)
            BlitDrawSurface(&preview->surface, 0, 0, dc, 0, 0, preview->clientWidth,
                            preview->clientHeight);
        EndPaint(hwnd, &ps);
        break;
    }
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kNestWantsAllKeys;
    case WM_LBUTTONDOWN: SetFocus(hwnd); break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int Floor(double value) {
    return static_cast<int>(std::floor(value));
}

}  // namespace

void RegisterNestPreviewClass() {
    RegisterPreviewWindowClass(kNestPreviewClassName, NestPreviewProc);
}

CQZ_MivoControlFxNestPreview::CQZ_MivoControlFxNestPreview(
    std::function<PROJECT_DOCUMENT*()> documentGetter)
    : documentOf(std::move(documentGetter)) {
    InitDrawSurface(&surface);
    RegisterNestPreviewClass();
}

CQZ_MivoControlFxNestPreview::~CQZ_MivoControlFxNestPreview() {
    if (host != nullptr && host->content == this) host->content = nullptr;
    FreeDrawSurface(&surface);
    DestroyWindow();
}

void CQZ_MivoControlFxNestPreview::ClientSize(int& width, int& height) {
    RECT client{};
    if (window != nullptr && GetClientBounds(client)) {
        width = client.right - client.left;
        height = client.bottom - client.top;
        return;
    }
    width = offscreenWidth;
    height = offscreenHeight;
}

bool CQZ_MivoControlFxNestPreview::OnAttached() {
    if (window != nullptr) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
        const auto style = static_cast<LONG_PTR>(GetClassLongPtrW(window, GCL_STYLE));
        SetClassLongPtrW(window, GCL_STYLE, style | CS_DBLCLKS);
    }
    ClientSize(clientWidth, clientHeight);
    ResizeSurface(clientWidth, clientHeight);
    SetSheetFromMat();
    zoom = FitPreviewZoom(SurfaceWidth() - marginX - kFitRoom, SurfaceHeight() - marginY - kFitRoom,
                          sheetRect.right - sheetRect.left, sheetRect.bottom - sheetRect.top, true);
    return true;
}

void CQZ_MivoControlFxNestPreview::SetSheetSize(double a, double b, RECT& content) {
    const PROJECT_DOCUMENT* document = documentOf ? documentOf() : nullptr;
    if (document != nullptr && document->orientation == MAT_HORIZONTAL) std::swap(a, b);
    const double u = INTERNAL_UNITS_PER_INCH;
    sheetWidth = a;
    sheetHeight = b;
    contentMarginX = marginX;
    contentMarginY = marginY;
    content = RECT{0, 0, Floor(2 * marginX + u * a), Floor(2 * marginY + u * b)};
    const int left = Floor(u * borderX), top = Floor(u * borderY);
    sheetRect = RECT{left, top, Floor(u * a) + left, Floor(u * b) + top};
}

void CQZ_MivoControlFxNestPreview::SetSheetFromMat() {
    const PROJECT_DOCUMENT* document = documentOf ? documentOf() : nullptr;
    const double a = document != nullptr ? document->matHeight / 1000.0 : 0.0;
    const double b = document != nullptr ? document->matWidth / 1000.0 : 0.0;
    RECT content{};
    SetSheetSize(a, b, content);
}

void CQZ_MivoControlFxNestPreview::GetContentSize(int& width, int& height) {
    int viewWidth = 0, viewHeight = 0;
    ClientSize(viewWidth, viewHeight);
    const PREVIEW_CONTENT_SIZE size = ScrolledPreviewSize(
        sheetRect.right - sheetRect.left, sheetRect.bottom - sheetRect.top, zoom, marginX, marginY,
        borderX, borderY, viewWidth, viewHeight);
    width = size.width;
    height = size.height;
}

void CQZ_MivoControlFxNestPreview::ScrollContentTo(int x, int y) {
    if (host != nullptr) host->UpdateScrollBars(x, y);
    RenderSheet(0);
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

void CQZ_MivoControlFxNestPreview::OnScrolled(bool present) {
    RenderSheet(0);
    if (present) Present();
}

void CQZ_MivoControlFxNestPreview::OnViewChanged() {
    RenderSheet(kNestRenderKeepZoom);
    Redraw();
}

bool CQZ_MivoControlFxNestPreview::UnionObjectBounds(double& left, double& top, double& right,
                                                     double& bottom) const {
    bool any = false;
    for (CQZ_MivoObject* object : objects) {
        if (object == nullptr) continue;
        const BOX_2D& box = object->GetBounds();
        const double u = INTERNAL_UNITS_PER_INCH;
        if (!any) {
            left = box.x0 / u;
            top = box.y0 / u;
            right = box.x1 / u;
            bottom = box.y1 / u;
            any = true;
            continue;
        }
        left = std::min(left, box.x0 / u);
        top = std::min(top, box.y0 / u);
        right = std::max(right, box.x1 / u);
        bottom = std::max(bottom, box.y1 / u);
    }
    return any;
}

double CQZ_MivoControlFxNestPreview::FitZoom(int kind) {
    const double u = INTERNAL_UNITS_PER_INCH;
    const double w = SurfaceWidth(), h = SurfaceHeight();
    const double sheetW = sheetRect.right - sheetRect.left,
                 sheetH = sheetRect.bottom - sheetRect.top;
    switch (kind) {
    case PREVIEW_ZOOM_FIT_WIDTH:
        return FitPreviewZoom(w - 2 * marginX, 0.0, u * borderX + sheetW, 0.0, false);
    case PREVIEW_ZOOM_FIT_OBJECTS: {
        double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
        if (!UnionObjectBounds(left, top, right, bottom)) return zoom;
        const double fit = FitPreviewZoom(w - 2 * marginX, h - 2 * marginY, (right - left) * u,
                                          (bottom - top) * u, false);
        // The objects' top left corner at the pixel margin.
        scrollX = Floor(u * borderX * fit + Floor(left * u * fit));
        scrollY = Floor(u * borderY * fit + Floor(top * u * fit));
        return fit;
    }
    case PREVIEW_ZOOM_FIT_PAGE: {
        const double fit =
            FitPreviewZoom(w - marginX - kFitRoom, h - marginY - kFitRoom, sheetW, sheetH, true);
        // The sheet's corner at the margin.
        scrollX = Floor(u * borderX * fit);
        scrollY = Floor(u * borderY * fit);
        return fit;
    }
    case PREVIEW_ZOOM_ACTUAL: scrollX = scrollY = 0; return 1.0;
    default: return 1.0;
    }
}

void CQZ_MivoControlFxNestPreview::Zoom(int kind, double step) {
    int x = 0, y = 0;
    GetScrollOffset(x, y);
    if (kind == PREVIEW_ZOOM_IN || kind == PREVIEW_ZOOM_OUT) {
        const PREVIEW_ZOOM_STEP next = StepPreviewZoom(kind, step, zoom, x, y);
        zoom = next.zoom;
        x = next.scrollX;
        y = next.scrollY;
    } else {
        scrollX = x;
        scrollY = y;
        zoom = FitZoom(kind);
        x = scrollX;
        y = scrollY;
    }
    if (host != nullptr) {
        host->UpdateScrollBars(x, y);
        return;
    }
    OnScrolled(true);
}

void CQZ_MivoControlFxNestPreview::ResizeSurface(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (surface.context != nullptr && SurfaceWidth() == width && SurfaceHeight() == height) return;
    if (SetupDrawSurface(&surface, width, height, DRAW_SURFACE_WINDOW) &&
        surface.context != nullptr)
        cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_EVEN_ODD);
}

void CQZ_MivoControlFxNestPreview::RenderSheet(std::uint32_t flags) {
    int sx = 0, sy = 0;
    GetScrollOffset(sx, sy);
    ClientSize(clientWidth, clientHeight);
    if (surface.context == nullptr || std::max(clientWidth, 1) != SurfaceWidth() ||
        std::max(clientHeight, 1) != SurfaceHeight()) {
        ResizeSurface(clientWidth, clientHeight);
        SetSheetFromMat();
        if ((flags & kNestRenderKeepZoom) == 0) zoom = FitZoom(PREVIEW_ZOOM_FIT_WIDTH);
    }
    cairo_t* cr = surface.context;
    if (cr == nullptr) return;
    SetSheetFromMat();
    FillDrawSurface(&surface, kAroundSheet);
    surface.scale = zoom;
    cairo_save(cr);
    cairo_translate(cr, contentMarginX - sx, contentMarginY - sy);
    cairo_scale(cr, zoom, zoom);
    FillDrawSurfaceRect(&surface, sheetRect, 0xFFFFFF);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, contentMarginX - sx, contentMarginY - sy);
    cairo_scale(cr, zoom, zoom);
    cairo_translate(cr, sheetRect.left, sheetRect.top);
    DrawSheetObjects();
    cairo_restore(cr);
    DrawRulers(&surface, RECT{0, 0, SurfaceWidth(), SurfaceHeight()});
}

void CQZ_MivoControlFxNestPreview::DrawSheetObjects() {
    for (CQZ_MivoObject* object : objects)
        if (object != nullptr) object->Render(&surface, kSheetRender, nullptr, nullptr);
}

std::vector<double> CQZ_MivoControlFxNestPreview::RulerMarks(bool top) {
    int sx = 0, sy = 0;
    GetScrollOffset(sx, sy);
    const double p = INTERNAL_UNITS_PER_INCH * zoom;
    std::vector<double> marks;
    const int last = Floor(top ? sheetWidth : sheetHeight);
    for (int i = 0; i <= last; ++i)
        marks.push_back(top ? marginX - sx + p * borderX + i * p
                            : marginY - sy + p * borderY + i * p);
    return marks;
}

void CQZ_MivoControlFxNestPreview::DrawRulers(DRAW_SURFACE* target, const RECT& rect) {
    DrawPreviewInchRulers(target, rect, rulerSize, INTERNAL_UNITS_PER_INCH * zoom, RulerMarks(true),
                          RulerMarks(false));
}

void CQZ_MivoControlFxNestPreview::Present() {
    if (window == nullptr || surface.surface == nullptr) return;
    HDC dc = GetDC(window);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, SurfaceWidth(), SurfaceHeight());
    ReleaseDC(window, dc);
}
