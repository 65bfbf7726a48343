#include "appcontrols/preview/image_fx_preview.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/kinds/image.h"
#include "shapeops/effects/image_fx.h"
#include "ui/color/color_control_class.h"
#include "ui/controls/control_scroll_bar.h"

using namespace platform;

namespace {

constexpr COLORREF kPreviewWhite = 0xFFFFFF;
constexpr double kMargin = 10.0;
constexpr double kMinimumZoom = 0.1;

LRESULT ImageFxPreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* preview = PickerControlOf<CQZ_MivoControlImageFxPreview>(hwnd);
    if (preview == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        preview->Present();
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;  // the copy covers every pixel
    case WM_SIZE: preview->Resize(); return 0;
    case WM_LBUTTONDOWN: {
        const POINT p = MousePoint(lParam);
        preview->OnClick(p.x, p.y);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

CQZ_MivoControlImageFxPreview::CQZ_MivoControlImageFxPreview() {
    InitDrawSurface(&surface);
    RegisterPickerControlClass(kImageFxPreviewClass, ImageFxPreviewProc,
                               static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

CQZ_MivoControlImageFxPreview::~CQZ_MivoControlImageFxPreview() {
    pointPicked.RemoveAllHandlers();
    FreeDrawSurface(&surface);
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow();
}

bool CQZ_MivoControlImageFxPreview::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    Resize();
    return true;
}

void CQZ_MivoControlImageFxPreview::SetScrollBars(CQZ_ControlScrollBar* verticalBar,
                                                  CQZ_ControlScrollBar* horizontalBar) {
    vertical = verticalBar;
    horizontal = horizontalBar;
}

void CQZ_MivoControlImageFxPreview::Resize() {
    if (window != nullptr) {
        RECT client{};
        GetClientBounds(client);
        clientWidth = std::max<int>(RectWidth(client), 1);
        clientHeight = std::max<int>(RectHeight(client), 1);
    }
    SetupDrawSurface(&surface, clientWidth, clientHeight, DRAW_SURFACE_WINDOW);
    UpdateScrollRanges();
}

double CQZ_MivoControlImageFxPreview::ContentWidth() const {
    if (effect == nullptr) return 0.0;
    return (effect->sourceBounds.x1 - effect->sourceBounds.x0) * INTERNAL_UNITS_PER_INCH;
}

double CQZ_MivoControlImageFxPreview::ContentHeight() const {
    if (effect == nullptr) return 0.0;
    return (effect->sourceBounds.y1 - effect->sourceBounds.y0) * INTERNAL_UNITS_PER_INCH;
}

double CQZ_MivoControlImageFxPreview::FitRatio() const {
    const double byWidth = clientWidth / (ContentWidth() + 2 * kMargin);
    const double byHeight = clientHeight / (ContentHeight() + 2 * kMargin);
    return std::min(byWidth, byHeight);
}

void CQZ_MivoControlImageFxPreview::ZoomToFit() {
    zoom = std::max(FitRatio(), kMinimumZoom / 10);
    scrollX = scrollY = 0;
}

void CQZ_MivoControlImageFxPreview::Zoom(int kind, double step) {
    const double before = zoom;
    if (kind == IMAGE_FX_ZOOM_IN) {
        zoom += step;
    } else if (kind == IMAGE_FX_ZOOM_OUT) {
        zoom = std::max(zoom - step, kMinimumZoom);
    } else {
        // A window far smaller than the pictures would fit below the
        // smallest zoom; it still shows them whole.
        zoom = std::max(FitRatio() - 0.02, kMinimumZoom / 10);
        scrollX = scrollY = 0;
    }
    if (kind == IMAGE_FX_ZOOM_IN || kind == IMAGE_FX_ZOOM_OUT) {
        scrollX = static_cast<int>(std::lround(scrollX * zoom / before));
        scrollY = static_cast<int>(std::lround(scrollY * zoom / before));
    }
    UpdateScrollRanges();
    Render();
    Present();
}

void CQZ_MivoControlImageFxPreview::UpdateScrollRanges() {
    const int rangeX = std::max(
        0, static_cast<int>(std::ceil((ContentWidth() + 2 * kMargin) * zoom)) - clientWidth);
    const int rangeY = std::max(
        0, static_cast<int>(std::ceil((ContentHeight() + 2 * kMargin) * zoom)) - clientHeight);
    scrollX = std::clamp(scrollX, 0, rangeX);
    scrollY = std::clamp(scrollY, 0, rangeY);
    if (horizontal != nullptr && horizontal->window != nullptr) {
        horizontal->SetMaximum(rangeX);
        horizontal->SetPosition(scrollX);
    }
    if (vertical != nullptr && vertical->window != nullptr) {
        vertical->SetMaximum(rangeY);
        vertical->SetPosition(scrollY);
    }
}

void CQZ_MivoControlImageFxPreview::ScrollTo(int x, int y) {
    scrollX = x;
    scrollY = y;
    Render();
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

void CQZ_MivoControlImageFxPreview::Render() {
    if (surface.context == nullptr) SetupDrawSurface(&surface, clientWidth, clientHeight,
                                                     DRAW_SURFACE_WINDOW);
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, kPreviewWhite);
    if (effect == nullptr) return;
    cairo_t* cr = surface.context;
    cairo_save(cr);
    cairo_translate(cr, kMargin * zoom - scrollX, kMargin * zoom - scrollY);
    cairo_scale(cr, zoom, zoom);
    cairo_translate(cr, -effect->sourceBounds.x0 * INTERNAL_UNITS_PER_INCH,
                    -effect->sourceBounds.y0 * INTERNAL_UNITS_PER_INCH);
    for (auto& [object, entry] : effect->entries) {
        if (entry->previewObject != nullptr) entry->previewObject->DrawPlain(&surface, RENDER_NONE);
    }
    cairo_restore(cr);
}

void CQZ_MivoControlImageFxPreview::Present() {
    if (window == nullptr || surface.context == nullptr) return;
    const RECT whole{0, 0, clientWidth, clientHeight};
    HDC dc = GetDC(window);
    StretchDrawSurface(&surface, whole, dc, whole);
    ReleaseDC(window, dc);
}

void CQZ_MivoControlImageFxPreview::OnClick(int x, int y) {
    if (effect == nullptr || zoom <= 0.0) return;
    CQZ_Point<double> point;
    point.x = ((x + scrollX) / zoom - kMargin) / INTERNAL_UNITS_PER_INCH + effect->sourceBounds.x0;
    point.y = ((y + scrollY) / zoom - kMargin) / INTERNAL_UNITS_PER_INCH + effect->sourceBounds.y0;
    pointPicked.Fire(point);
}
