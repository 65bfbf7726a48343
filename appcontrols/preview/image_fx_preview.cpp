#include "appcontrols/preview/image_fx_preview.h"

#include <algorithm>
#include <cmath>

#include "appcontrols/preview/preview_zoom.h"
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
        SetFocus(hwnd);
        const POINT p = MousePoint(lParam);
        preview->OnMouseDown(p.x, p.y);
        return 0;
    }
    case WM_MOUSEMOVE: {
        const POINT p = MousePoint(lParam);
        if (preview->OnMouseMove(p.x, p.y)) return 0;
        break;
    }
    case WM_LBUTTONUP: {
        SetFocus(hwnd);
        const POINT p = MousePoint(lParam);
        preview->OnMouseUp(p.x, p.y);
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
    if (kind == IMAGE_FX_ZOOM_IN || kind == IMAGE_FX_ZOOM_OUT) {
        const PREVIEW_ZOOM_STEP next = StepPreviewZoom(kind, step, zoom, scrollX, scrollY);
        zoom = next.zoom;
        scrollX = next.scrollX;
        scrollY = next.scrollY;
    } else {
        // A window far smaller than the pictures would fit below the
        // smallest zoom; it still shows them whole.
        zoom = FitPreviewZoom(clientWidth, clientHeight, ContentWidth() + 2 * kMargin,
                              ContentHeight() + 2 * kMargin, true);
        scrollX = scrollY = 0;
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
    if (surface.context == nullptr)
        SetupDrawSurface(&surface, clientWidth, clientHeight, DRAW_SURFACE_WINDOW);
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
    cairo_translate(cr, effect->sourceBounds.x0 * INTERNAL_UNITS_PER_INCH,
                    effect->sourceBounds.y0 * INTERNAL_UNITS_PER_INCH);
    DrawCropOverlay();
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

void CQZ_MivoControlImageFxPreview::ContentPoint(int x, int y, double& cx, double& cy) const {
    cx = (x + scrollX) / zoom - kMargin;
    cy = (y + scrollY) / zoom - kMargin;
}

void CQZ_MivoControlImageFxPreview::HandleCentre(int handle, double& cx, double& cy) const {
    const RECT& r = owner->CropRect();
    const double middleX = std::floor((r.right - r.left) / 2.0 + r.left);
    const double middleY = std::floor((r.bottom - r.top) / 2.0 + r.top);
    // Clockwise from the top left.
    const double xs[] = {static_cast<double>(r.left),  middleX,
                         static_cast<double>(r.right), static_cast<double>(r.right),
                         static_cast<double>(r.right), middleX,
                         static_cast<double>(r.left),  static_cast<double>(r.left)};
    const double ys[] = {static_cast<double>(r.top),    static_cast<double>(r.top),
                         static_cast<double>(r.top),    middleY,
                         static_cast<double>(r.bottom), static_cast<double>(r.bottom),
                         static_cast<double>(r.bottom), middleY};
    const int i = std::clamp(handle - IMAGE_FX_CROP_TOP_LEFT, 0, 7);
    cx = xs[i];
    cy = ys[i];
}

int CQZ_MivoControlImageFxPreview::HitTestCropHandle(double x, double y) const {
    if (owner == nullptr || zoom <= 0.0) return 0;
    const double reach = handleSize / zoom / 2;
    for (int handle = IMAGE_FX_CROP_TOP_LEFT; handle <= IMAGE_FX_CROP_LEFT; ++handle) {
        double cx = 0.0, cy = 0.0;
        HandleCentre(handle, cx, cy);
        if (std::abs(x - cx) <= reach && std::abs(y - cy) <= reach) return handle;
    }
    return 0;
}

bool CQZ_MivoControlImageFxPreview::OnMouseDown(int x, int y) {
    if (!CropActive()) {
        if (toolMode == IMAGE_FX_TOOL_PICK) {
            OnClick(x, y);
            return true;
        }
        dragState = IMAGE_FX_DRAG_PRESSED;
        lastX = x;
        lastY = y;
        SetCapture();
        return true;
    }
    lastX = pressX = x;
    lastY = pressY = y;
    cropMoved = false;
    double cx = 0.0, cy = 0.0;
    ContentPoint(x, y, cx, cy);
    const int handle = HitTestCropHandle(cx, cy);
    const RECT& r = owner->CropRect();
    if (handle != 0) {
        double hx = 0.0, hy = 0.0;
        HandleCentre(handle, hx, hy);
        dragState = handle;
        grabX = cx - hx;
        grabY = cy - hy;
        SetCapture();
    } else if (cx > r.left && cx < r.right && cy > r.top && cy < r.bottom) {
        dragState = IMAGE_FX_CROP_MOVE;
        SetCapture();
    }
    return true;
}

bool CQZ_MivoControlImageFxPreview::OnMouseMove(int x, int y) {
    if (dragState == IMAGE_FX_DRAG_PRESSED &&
        (std::abs(x - lastX) > kImageFxPanSlop || std::abs(y - lastY) > kImageFxPanSlop))
        dragState = IMAGE_FX_DRAG_PANNING;
    if (dragState == IMAGE_FX_DRAG_PANNING) {
        panned = true;
        scrollX += lastX - x;
        scrollY += lastY - y;
        // The bars' ranges hold the view inside the pictures.
        UpdateScrollRanges();
        Render();
        if (window != nullptr) InvalidateRect(window, nullptr, false);
        lastX = x;
        lastY = y;
        return false;
    }
    if (dragState < IMAGE_FX_CROP_TOP_LEFT || dragState > IMAGE_FX_CROP_MOVE || owner == nullptr)
        return false;
    if (!cropMoved) {
        // A hand that shakes while clicking edits nothing.
        if (std::abs(x - pressX) < kImageFxCropSlop && std::abs(y - pressY) < kImageFxCropSlop)
            return true;
        cropMoved = true;
        owner->MarkModified();
    }
    RECT& r = owner->CropRect();
    const double cw = ContentWidth(), ch = ContentHeight();
    if (dragState == IMAGE_FX_CROP_MOVE) {
        // Whole content units per step; the rectangle keeps its size and
        // stays inside the pictures.
        const int dx = static_cast<int>((x - lastX) / zoom);
        const int dy = static_cast<int>((y - lastY) / zoom);
        const int width = r.right - r.left, height = r.bottom - r.top;
        const int left =
            std::clamp(static_cast<int>(r.left + dx), 0, std::max(0, static_cast<int>(cw) - width));
        const int top =
            std::clamp(static_cast<int>(r.top + dy), 0, std::max(0, static_cast<int>(ch) - height));
        r = RECT{left, top, left + width, top + height};
    } else {
        double cx = 0.0, cy = 0.0;
        ContentPoint(x, y, cx, cy);
        const int px = static_cast<int>(std::clamp(cx - grabX, 0.0, cw));
        const int py = static_cast<int>(std::clamp(cy - grabY, 0.0, ch));
        switch (dragState) {
        case 3:
            r.left = px;
            r.top = py;
            break;
        case 4: r.top = py; break;
        case 5:
            r.right = px;
            r.top = py;
            break;
        case 6: r.right = px; break;
        case 7:
            r.right = px;
            r.bottom = py;
            break;
        case 8: r.bottom = py; break;
        case 9:
            r.left = px;
            r.bottom = py;
            break;
        case 10: r.left = px; break;
        default: break;
        }
    }
    lastX = x;
    lastY = y;
    Render();
    Present();
    return true;
}

bool CQZ_MivoControlImageFxPreview::OnMouseUp(int, int) {
    if (dragState >= IMAGE_FX_CROP_TOP_LEFT && dragState <= IMAGE_FX_CROP_LEFT &&
        owner != nullptr) {
        RECT& r = owner->CropRect();
        if (r.right < r.left) std::swap(r.left, r.right);
        if (r.bottom < r.top) std::swap(r.top, r.bottom);
        dragState = 0;
        Render();
        Present();
    }
    ReleaseCapture();
    dragState = 0;
    return true;
}

void CQZ_MivoControlImageFxPreview::DrawCropOverlay() {
    cairo_t* cr = surface.context;
    if (cr == nullptr || !CropActive() || zoom <= 0.0) return;
    const RECT& r = owner->CropRect();
    const double cw = ContentWidth(), ch = ContentHeight();
    const double l = r.left, t = r.top, right = r.right, b = r.bottom;
    cairo_save(cr);
    cairo_set_source_rgba(cr, 64 / 255.0, 64 / 255.0, 64 / 255.0, 0.5);
    cairo_rectangle(cr, 0, 0, l, ch);
    cairo_rectangle(cr, right, 0, cw - right, ch);
    cairo_rectangle(cr, l, 0, right - l, t);
    cairo_rectangle(cr, l, b, right - l, ch - b);
    cairo_fill(cr);
    const double dash[] = {2.0, 2.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    cairo_set_source_rgb(cr, 136 / 255.0, 136 / 255.0, 136 / 255.0);
    cairo_set_line_width(cr, 1.0 / zoom);
    cairo_rectangle(cr, l, t, right - l, b - t);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0.0);
    const double side = handleSize / zoom;
    for (int handle = IMAGE_FX_CROP_TOP_LEFT; handle <= IMAGE_FX_CROP_LEFT; ++handle) {
        double cx = 0.0, cy = 0.0;
        HandleCentre(handle, cx, cy);
        if (handle == dragState) {
            cairo_set_source_rgb(cr, 0.0, 0.0, 1.0);
        } else {
            cairo_set_source_rgb(cr, 17 / 255.0, 17 / 255.0, 17 / 255.0);
        }
        cairo_rectangle(cr, cx - side / 2, cy - side / 2, side, side);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}
