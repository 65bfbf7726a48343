// The Nest dialog's preview control.
#include "dialogs/effects/nest_preview.h"

#include <algorithm>
#include <cmath>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/object/object.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/painting.h"

using namespace platform;

namespace {

bool g_nestPreviewRegistered = false;

CQZ_MivoControlFxNestPreview* PreviewOf(HWND window) {
    auto* control =
        reinterpret_cast<CQZ_MivoControlFxNestPreview*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (control == nullptr || control->window != window) return nullptr;
    return control;
}

LRESULT NestPreviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlFxNestPreview* control = PreviewOf(window);
    if (control == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        if (dc != nullptr) control->PaintTo(dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The outline as cairo sub-paths.
void AddOutline(cairo_t* cr, CQZ_MivoObject* object) {
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) AddOutline(cr, child);
        return;
    }
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return;
    for (const BEZIER_PATH* path : list->paths) {
        const std::vector<PATH_NODE*>& nodes = path->nodes;
        std::size_t i = 0;
        while (i < nodes.size() && nodes[i]->IsControl()) ++i;
        if (i >= nodes.size()) continue;
        cairo_move_to(cr, nodes[i]->x, nodes[i]->y);
        for (++i; i < nodes.size();) {
            if (!nodes[i]->IsControl()) {
                cairo_line_to(cr, nodes[i]->x, nodes[i]->y);
                ++i;
            } else if (i + 2 < nodes.size()) {
                cairo_curve_to(cr, nodes[i]->x, nodes[i]->y, nodes[i + 1]->x, nodes[i + 1]->y,
                               nodes[i + 2]->x, nodes[i + 2]->y);
                i += 3;
            } else {
                break;
            }
        }
        if (path->closed != 0) cairo_close_path(cr);
    }
}

void Widen(BOX_2D& box, const BOX_2D& other, bool& any) {
    if (!any) {
        box = other;
        any = true;
        return;
    }
    box.x0 = std::min(box.x0, other.x0);
    box.y0 = std::min(box.y0, other.y0);
    box.x1 = std::max(box.x1, other.x1);
    box.y1 = std::max(box.y1, other.y1);
}

}  // namespace

CQZ_MivoControlFxNestPreview::CQZ_MivoControlFxNestPreview() { InitDrawSurface(&surface_); }

CQZ_MivoControlFxNestPreview::~CQZ_MivoControlFxNestPreview() {
    if (window != nullptr &&
        GetWindowLongPtrW(window, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(this)) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
    FreeDrawSurface(&surface_);
}

bool CQZ_MivoControlFxNestPreview::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

void CQZ_MivoControlFxNestPreview::SetObjects(const std::vector<CQZ_MivoObject*>& shown) {
    objects = shown;
    Layout();
}

void CQZ_MivoControlFxNestPreview::SetArea(double widthInches, double heightInches) {
    area = BOX_2D{0.0, 0.0, widthInches * INTERNAL_UNITS_PER_INCH,
                  heightInches * INTERNAL_UNITS_PER_INCH};
}

bool CQZ_MivoControlFxNestPreview::ObjectBounds(BOX_2D& out) {
    bool any = false;
    for (CQZ_MivoObject* object : objects) {
        if (object == nullptr) continue;
        const BOX_2D& box = object->GetBounds();
        if (box.x1 < box.x0 || box.y1 < box.y0) continue;
        Widen(out, box, any);
    }
    return any;
}

void CQZ_MivoControlFxNestPreview::ClientSize(int& width, int& height) {
    RECT client{};
    if (window != nullptr) platform::GetClientRect(window, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
}

void CQZ_MivoControlFxNestPreview::UpdateScrollBars() {
    BOX_2D extent = area;
    bool any = true;
    BOX_2D shown{};
    if (ObjectBounds(shown)) Widen(extent, shown, any);
    int width = 0, height = 0;
    ClientSize(width, height);
    const auto set = [](HWND bar, double low, double high, int page, double position) {
        if (bar == nullptr) return;
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = static_cast<int>(std::floor(low));
        info.nMax = static_cast<int>(std::ceil(high));
        info.nPage = static_cast<UINT>(std::max(page, 0));
        info.nPos = static_cast<int>(position);
        SendMessageW(bar, SBM_SETSCROLLINFO, 1, reinterpret_cast<LPARAM>(&info));
    };
    set(horizontalBar, extent.x0 * zoom - margin, extent.x1 * zoom + margin, width, scrollX);
    set(verticalBar, extent.y0 * zoom - margin, extent.y1 * zoom + margin, height, scrollY);
}

void CQZ_MivoControlFxNestPreview::Layout() { UpdateScrollBars(); }

void CQZ_MivoControlFxNestPreview::Redraw() {
    if (window == nullptr) return;
    InvalidateRect(window, nullptr, 0);
    UpdateWindow(window);
}

void CQZ_MivoControlFxNestPreview::ScrollTo(double x, double y) {
    scrollX = x;
    scrollY = y;
    UpdateScrollBars();
    Redraw();
}

void CQZ_MivoControlFxNestPreview::Zoom(int mode, double step, bool redraw) {
    const double old = zoom;
    if (mode == NEST_ZOOM_IN) {
        zoom += step;
    } else if (mode == NEST_ZOOM_OUT) {
        zoom = std::max(zoom - step, 0.1);
    } else {
        FitObjects();
        return;
    }
    // The view keeps its place: the scroll position grows with the zoom.
    scrollX *= zoom / old;
    scrollY *= zoom / old;
    UpdateScrollBars();
    if (redraw) Redraw();
}

void CQZ_MivoControlFxNestPreview::FitObjects() {
    BOX_2D box{};
    if (!ObjectBounds(box)) return;
    int width = 0, height = 0;
    ClientSize(width, height);
    const double w = std::max(box.x1 - box.x0, 1.0), h = std::max(box.y1 - box.y0, 1.0);
    zoom = std::max(std::min((width - 2 * margin) / w, (height - 2 * margin) / h), 0.01);
    ScrollTo(box.x0 * zoom - margin, box.y0 * zoom - margin);
}

void CQZ_MivoControlFxNestPreview::FitArea() {
    int width = 0, height = 0;
    ClientSize(width, height);
    const double w = std::max(area.x1 - area.x0, 1.0), h = std::max(area.y1 - area.y0, 1.0);
    // A little room around the area (a fiftieth of the fitting zoom).
    const double fit = std::min((height - margin - 10) / h, (width - margin - 10) / w);
    zoom = std::max(fit * 0.98, 0.001);
    ScrollTo(area.x0 * zoom - margin, area.y0 * zoom - margin);
}

void CQZ_MivoControlFxNestPreview::PaintTo(HDC dc) {
    int width = 0, height = 0;
    ClientSize(width, height);
    if (width <= 0 || height <= 0) return;
    if (width != surfaceWidth_ || height != surfaceHeight_ || surface_.context == nullptr) {
        FreeDrawSurface(&surface_);
        InitDrawSurface(&surface_);
        if (!SetupDrawSurface(&surface_, width, height, DRAW_SURFACE_WINDOW)) return;
        surfaceWidth_ = width;
        surfaceHeight_ = height;
    }
    cairo_t* cr = surface_.context;
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    cairo_translate(cr, -scrollX, -scrollY);
    cairo_scale(cr, zoom, zoom);
    // The area: white with a blue frame.
    cairo_rectangle(cr, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.5, 0.8);
    cairo_set_line_width(cr, 1.0 / zoom);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (CQZ_MivoObject* object : objects) {
        if (object == nullptr) continue;
        cairo_new_path(cr);
        AddOutline(cr, object);
        cairo_set_source_rgb(cr, 0.75, 0.8, 0.9);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_surface_flush(surface_.surface);
    BlitDrawSurface(&surface_, 0, 0, dc, 0, 0, width, height);
}

bool RegisterNestPreviewClass() {
    if (g_nestPreviewRegistered) return true;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = NestPreviewProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kNestPreviewClassName;
    g_nestPreviewRegistered = RegisterClassExW(&wc) != 0;
    return g_nestPreviewRegistered;
}
