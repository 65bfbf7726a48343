/*
 * Lets the user pick hue on a bar, and saturation and value on a map, by dragging markers. A press
 * takes the mouse capture and starts the drag; each move writes a position into the dialog's
 * shared MapPositions, has the dialog rebuild its colour from it, and invalidates the window.
 * Painting then reads those same positions, draws gradient and marker into the control's surface
 * and copies it to the screen. The controls hold no position of their own, so a change made
 * elsewhere in the dialog shows at the next paint.
 */
#include "ui/color/model_controls.h"

#include <algorithm>
#include <cmath>

#include "ui/color/color_control_class.h"
#include "ui/color/picker_gradients.h"

using namespace platform;

namespace {

constexpr double kMarkerGrey = 50 / 255.0;

LRESULT ModelControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = PickerControlOf<CQZ_ControlColorPickerModelControl>(hwnd);
    if (control == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    const POINT p = MousePoint(lParam);
    bool handled = false;
    switch (message) {
    // Claims the background as erased, so no blank fill flashes before WM_PAINT copies the
    // finished picture.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // The picture is rebuilt on every paint, which is why Invalidate alone is enough after a
        // position changes.
        control->Render();
        control->Present(dc);
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_GETDLGCODE: return 4;  // every key
    case WM_MOUSEMOVE: handled = control->OnMouseMove(p.x, p.y); break;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        handled = control->OnMouseDown(p.x, p.y);
        break;
    case WM_LBUTTONUP:
        SetFocus(hwnd);
        handled = control->OnMouseUp();
        break;
    default: break;
    }
    // The mouse handlers of both controls return false, so their messages still go on to the
    // default procedure.
    return handled ? 1 : DefWindowProcW(hwnd, message, wParam, lParam);
}

double Clamp01(double v) {
    return std::clamp(v, 0.0, 1.0);
}

// Adds a closed outline 12 pixels high with its tip 6 below y0. It only extends the path, so the
// caller can fill and stroke both triangles together.
void Triangle(cairo_t* cr, double tipX, double baseX, double y0) {
    cairo_move_to(cr, baseX, y0);
    cairo_line_to(cr, tipX, y0 + 6);
    cairo_line_to(cr, baseX, y0 + 12);
    cairo_line_to(cr, baseX, y0);
}

}  // namespace

bool CQZ_ControlColorPickerModelControl::OnMouseDown(int x, int y) {
    SetCapture();
    // Must be set before the call below, which ignores moves outside a drag. Running the move at
    // once makes a plain click place the marker.
    dragging = true;
    return OnMouseMove(x, y);
}

bool CQZ_ControlColorPickerModelControl::OnMouseUp() {
    ReleaseCapture();
    dragging = false;
    return false;
}

void CQZ_ControlColorPickerModelControl::Invalidate() {
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

bool CQZ_ControlColorPickerModelControl::FitToClient() {
    RECT client{};
    GetClientRect(client);
    return FitPickerSurface(&surface, RectWidth(client), RectHeight(client));
}

CQZ_ControlColorPickerModelBar::CQZ_ControlColorPickerModelBar(COLOR_PICKER_HOST* host)
    : CQZ_ControlColorPickerModelControl(host) {
    RegisterPickerControlClass(kModelBarClass, ModelControlProc,
                               CreateSolidBrush(kPickerControlBackground));
}

bool CQZ_ControlColorPickerModelBar::OnMouseMove(int /*x*/, int y) {
    if (!dragging || dialog == nullptr) return false;
    // At least 1, so that an empty surface does not cause a division by zero.
    const int height = std::max(surface.bottom - surface.top, 1);
    // With the capture held, the pointer may leave the window: y = 250 on a height of 200 gives
    // 1.25, which is held to 1.
    dialog->MapPositions().hue = Clamp01(static_cast<double>(y) / height);
    dialog->ColorFromMapPositions();
    Invalidate();
    // The map's gradient is drawn for the current hue, so it is out of date as soon as the bar
    // moves.
    dialog->RedrawMap();
    return false;
}

void CQZ_ControlColorPickerModelBar::Render() {
    if (!FitToClient()) return;
    RenderHueBar(&surface);
    cairo_t* cr = surface.context;
    const double w = surface.right - surface.left;
    const double h = surface.bottom - surface.top;
    const double position = dialog != nullptr ? dialog->MapPositions().hue : 0;
    // Puts the tips on the position: at height 200 and position 0.5, y0 is 94 and the tips lie at
    // 100. At position 0 the upper half falls outside the surface.
    const double y0 = std::trunc(h * position - 6);
    cairo_save(cr);
    cairo_set_source_rgb(cr, kMarkerGrey, kMarkerGrey, kMarkerGrey);
    Triangle(cr, 8, 0, y0);
    Triangle(cr, w - 8, w, y0);
    // Keeps the path, which a plain fill would clear, for the white outline stroked next.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Finishes pending cairo drawing before the surface's pixels are used outside cairo.
    cairo_surface_flush(surface.surface);
}

CQZ_ControlColorPickerModelMap::CQZ_ControlColorPickerModelMap(COLOR_PICKER_HOST* host)
    : CQZ_ControlColorPickerModelControl(host) {
    RegisterPickerControlClass(kModelMapClass, ModelControlProc,
                               CreateSolidBrush(kPickerControlBackground));
}

bool CQZ_ControlColorPickerModelMap::OnMouseMove(int x, int y) {
    if (!dragging || dialog == nullptr) return false;
    const double width = std::max(surface.right - surface.left, 1);
    const double height = std::max(surface.bottom - surface.top, 1);
    MAP_POSITIONS& positions = dialog->MapPositions();
    // Measured from the right edge: x = 50 on a width of 200 gives 0.75, which stands for
    // saturation 0.25. Render undoes this with (1 - 0.75) * 200 = 50, so the two formulas must
    // change together.
    positions.saturation = Clamp01((width - x) / width);
    positions.value = Clamp01(y / height);
    dialog->ColorFromMapPositions();
    Invalidate();
    return false;
}

void CQZ_ControlColorPickerModelMap::Render() {
    if (!FitToClient()) return;
    const MAP_POSITIONS positions = dialog != nullptr ? dialog->MapPositions() : MAP_POSITIONS{};
    RenderSatValueMap(&surface, 360 - positions.hue * 360);
    cairo_t* cr = surface.context;
    const double w = surface.right - surface.left;
    const double h = surface.bottom - surface.top;
    const double cx = (1 - positions.saturation) * w;
    const double cy = h - (1 - positions.value) * h;
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, kMarkerGrey, kMarkerGrey, kMarkerGrey);
    // cairo_arc joins itself to an existing current point with a line, so the path has to start
    // empty. The stroke below empties it again for the second ring.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_surface_flush(surface.surface);
}
