#include "ui/color/color_box.h"

#include <algorithm>

#include "ui/color/color_control_class.h"

using namespace platform;

namespace {

constexpr double kWhite[3] = {1, 1, 1};
constexpr double kGrey[3] = {136 / 255.0, 136 / 255.0, 136 / 255.0};
constexpr double kBlue[3] = {0, 0, 1};

LRESULT ColorBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = PickerControlOf<CQZ_ControlColorPickerColorBox>(hwnd);
    if (box == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND: return 1;  // the box paints every pixel
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        box->Paint(dc);
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        const POINT p = MousePoint(lParam);
        if (box->OnClick(p.x, p.y, static_cast<unsigned>(wParam))) return 1;
        break;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

CQZ_ControlColorPickerColorBox::CQZ_ControlColorPickerColorBox(COLOR_PICKER_HOST* host)
    : CQZ_ControlColorPickerSurface(host), color{} {
    color.alpha = 1.0;
    color.model = COLOR_MODEL_RGB;
    RegisterPickerControlClass(kColorBoxClass, ColorBoxProc,
                               CreateSolidBrush(kPickerControlBackground));
}

void CQZ_ControlColorPickerColorBox::SetColor(const CQZ_Color& value) {
    color = value;
    Redraw();
}

bool CQZ_ControlColorPickerColorBox::OnClick(int /*x*/, int /*y*/, unsigned /*flags*/) {
    if (dialog != nullptr) dialog->SetNewColor(color);
    return false;
}

void CQZ_ControlColorPickerColorBox::Paint(HDC dc) {
    Draw();
    Present(dc);
}

void CQZ_ControlColorPickerColorBox::Resize(int width, int height) {
    SetupDrawSurface(&surface, std::max(width, 1), std::max(height, 1), DRAW_SURFACE_WINDOW);
}

void CQZ_ControlColorPickerColorBox::FillWithColor() {
    RECT client{};
    GetClientRect(client);
    if (RectWidth(client) != surface.right - surface.left ||
        RectHeight(client) != surface.bottom - surface.top || surface.context == nullptr) {
        Resize(RectWidth(client), RectHeight(client));
    }
    SetDrawSurfaceColorRecord(&surface, color);
    FillDrawSurface(&surface, color.ToColorRef());
}

void CQZ_ControlColorPickerColorBox::Frame(double width, const double topRight[3],
                                           const double bottomLeft[3]) {
    cairo_t* cr = surface.context;
    const double w = surface.right - surface.left;
    const double h = surface.bottom - surface.top;
    cairo_set_line_width(cr, width);
    cairo_set_source_rgb(cr, topRight[0], topRight[1], topRight[2]);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, bottomLeft[0], bottomLeft[1], bottomLeft[2]);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, h);
    cairo_line_to(cr, w, h);
    cairo_stroke(cr);
}

void CQZ_ControlColorPickerColorBox::Draw() {
    FillWithColor();
    if (surface.context != nullptr) Frame(2, kWhite, kGrey);
}

bool CQZ_ControlColorPickerColorBoxCustom::OnClick(int /*x*/, int /*y*/, unsigned /*flags*/) {
    if (dialog == nullptr) return false;
    dialog->SetNewColor(color);
    if (CQZ_ControlColorPickerColorBoxCustom* previous = dialog->SelectedCustomBox())
        previous->SetSelected(false);
    dialog->SetSelectedCustomBox(this);
    SetSelected(true);
    return false;
}

void CQZ_ControlColorPickerColorBoxCustom::SetSelected(bool flag) {
    selected = flag;
    Redraw();
}

void CQZ_ControlColorPickerColorBoxCustom::Draw() {
    FillWithColor();
    cairo_t* cr = surface.context;
    if (cr == nullptr) return;
    if (!selected) {
        Frame(2, kWhite, kGrey);
        return;
    }
    Frame(5, kGrey, kWhite);
    const double w = surface.right - surface.left;
    const double h = surface.bottom - surface.top;
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgb(cr, kBlue[0], kBlue[1], kBlue[2]);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, h);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, 0, 0);
    cairo_stroke(cr);
}
