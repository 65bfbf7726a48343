/*
 * Draws a list of objects into an off-screen cairo surface and copies that surface to the window,
 * so a paint message only repeats the copy and does not draw the objects again. SetObjects runs
 * the whole path: it measures the client area, enlarges the surface if needed, fills the
 * background, calls DrawObjects and presents. The window procedure finds its control through the
 * window's user data, which OnAttached stores. The list is held by pointer, so it must stay alive
 * for as long as the measuring and drawing methods can be called.
 */
#include "appcontrols/lattice/lattice_preview.h"

#include <algorithm>

#include "foundation/system/color.h"
#include "geometry/units.h"
#include "model/object/color_values.h"
#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

using namespace platform;

namespace {

constexpr LRESULT kPaneWantsAllKeys = 4;
constexpr std::uint32_t kPaneClassBrush = 0x97D5B3;  // RGB(179, 213, 151)
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr RENDER_FLAGS kPaneRenderFlags =
    RENDER_FILL | RENDER_CHILDREN | RENDER_FILL_COLOR_ARG | RENDER_STROKE_COLOR_ARG;

bool gClassRegistered = false;

LRESULT LatticePreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* pane = dynamic_cast<CQZ_MivoControlLatticePreview*>(control);
    // Messages that arrive before OnAttached has stored the control, or for a window that is not
    // the pane's own, get the default handling.
    if (pane == nullptr || pane->window != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint marks the window as painted, without which WM_PAINT would keep coming. The
        // copy itself uses a DC of its own from PaintToWindow, so it covers the whole pane and not
        // just the invalid part.
        BeginPaint(hwnd, &ps);
        pane->PaintToWindow();
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Claims the background as erased, so the class brush does not flash up before the copy.
    case WM_ERASEBKGND: return 1;
    // Keeps the dialog from taking Tab, Enter and the arrow keys for its own navigation while the
    // pane has the focus.
    case WM_GETDLGCODE: return kPaneWantsAllKeys;
    case WM_LBUTTONDOWN: SetFocus(hwnd); break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Registered once per process; a failed registration is tried again by the
// next pane.
void RegisterLatticePreviewClass() {
    if (gClassRegistered) return;
    WNDCLASSEXW existing{};
    // A class that already exists under this name counts as registered, since registering it a
    // second time would fail.
    if (GetClassInfoExW(nullptr, kLatticePreviewClassName, &existing)) {
        gClassRegistered = true;
        return;
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = LatticePreviewProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = CreateSolidBrush(kPaneClassBrush);
    wc.lpszClassName = kLatticePreviewClassName;
    gClassRegistered = RegisterClassExW(&wc) != 0;
}

// Takes channels from 0 to 255 and scales them to 0 to 1; 136 becomes about 0.533.
CQZ_Color RgbColor(int red, int green, int blue) {
    return MakeRgbColor(red / 255.0, green / 255.0, blue / 255.0);
}

}  // namespace

CQZ_MivoControlLatticePreview::CQZ_MivoControlLatticePreview(void* ownerDialog)
    : owner(ownerDialog) {
    InitDrawSurface(&surface);
    // The class has to exist before a window of it can be created, so it is registered with the
    // first pane.
    RegisterLatticePreviewClass();
}

CQZ_MivoControlLatticePreview::~CQZ_MivoControlLatticePreview() {
    FreeDrawSurface(&surface);
    DestroyWindow();
}

void CQZ_MivoControlLatticePreview::ClientSize(int& clientWidth, int& clientHeight) {
    RECT client{};
    // The off-screen size also serves when the window's client bounds cannot be read.
    if (window != nullptr && GetClientBounds(client)) {
        clientWidth = client.right - client.left;
        clientHeight = client.bottom - client.top;
        return;
    }
    clientWidth = offscreenWidth;
    clientHeight = offscreenHeight;
}

bool CQZ_MivoControlLatticePreview::OnAttached() {
    if (window != nullptr) {
        // The pointer is stored as CQZ_Control* because the window procedure reads it back as that
        // type before its dynamic_cast.
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    }
    return OnResize();
}

// Resets the surface to white even when its size is unchanged. The objects are not drawn again and
// nothing is copied to the window here; they come back with the next SetObjects.
bool CQZ_MivoControlLatticePreview::OnResize() {
    ClientSize(width, height);
    ResizeSurface(width, height);
    if (surface.context != nullptr) {
        cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_WINDING);
        FillDrawSurface(&surface, kWhite);
    }
    drawRect = RECT{0, 0, width, height};
    return true;
}

void CQZ_MivoControlLatticePreview::ResizeSurface(int newWidth, int newHeight) {
    // An empty client area still gets a surface: 0 x 40 becomes 1 x 40. The width and height
    // members keep the unclamped size.
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
    if (surface.context != nullptr && surface.right - surface.left == newWidth &&
        surface.bottom - surface.top == newHeight)
        return;
    SetupDrawSurface(&surface, newWidth, newHeight, DRAW_SURFACE_WINDOW);
}

bool CQZ_MivoControlLatticePreview::SetObjects(std::vector<CQZ_MivoObject*>* list, bool dark) {
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    // A larger client area needs a new surface; a smaller one draws into
    // the corner of the one there is.
    if (surface.context == nullptr || cw > surface.right - surface.left ||
        ch > surface.bottom - surface.top) {
        // Both sides come from the client area even if just one of them grew: a 200 x 100 surface
        // with a 300 x 80 client becomes 300 x 80.
        ResizeSurface(cw, ch);
        if (surface.context != nullptr)
            cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_WINDING);
    }
    width = cw;
    height = ch;
    drawRect = RECT{0, 0, width, height};
    objects = list;
    // Without a surface the list and the size are still recorded, and the call reports success.
    if (surface.context == nullptr) return true;
    FillDrawSurface(&surface, dark ? kLatticePreviewDark : kWhite);
    cairo_set_line_width(surface.context, 1.0);
    DrawObjects(dark);
    Present();
    return true;
}

// Later paint messages keep showing white, because they copy the surface and do not consult the
// list.
bool CQZ_MivoControlLatticePreview::Clear() {
    if (surface.context != nullptr) FillDrawSurface(&surface, kWhite);
    Present();
    return true;
}

void CQZ_MivoControlLatticePreview::GetObjectsSize(double& objectsWidth, double& objectsHeight) {
    objectsWidth = 1.0;
    objectsHeight = 1.0;
    if (objects == nullptr || objects->empty()) return;
    // A single object reports its own size, already in inches. Several are measured through their
    // bounds, which are in internal units and are converted at the end.
    if (objects->size() == 1) {
        objects->front()->GetSize(objectsWidth, objectsHeight);
        return;
    }
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    // The first box seeds the extremes. Starting from the zeros instead would stretch the union to
    // the origin: left edges at 5 and 8 must give 5, not 0.
    bool first = true;
    for (CQZ_MivoObject* object : *objects) {
        const BOX_2D& box = object->GetBounds();
        left = first ? box.x0 : std::min(left, box.x0);
        top = first ? box.y0 : std::min(top, box.y0);
        right = first ? box.x1 : std::max(right, box.x1);
        bottom = first ? box.y1 : std::max(bottom, box.y1);
        first = false;
    }
    objectsWidth = (right - left) / INTERNAL_UNITS_PER_INCH;
    objectsHeight = (bottom - top) / INTERNAL_UNITS_PER_INCH;
}

// The two minimums are taken separately, so the result may be the corner of no single object:
// positions (1, 4) and (3, 2) give (1, 2).
void CQZ_MivoControlLatticePreview::GetObjectsOrigin(double& left, double& top) {
    left = 0.0;
    top = 0.0;
    if (objects == nullptr || objects->empty()) return;
    bool first = true;
    for (CQZ_MivoObject* object : *objects) {
        double x = 0.0, y = 0.0;
        object->GetPosition(x, y);
        left = first ? x : std::min(left, x);
        top = first ? y : std::min(top, y);
        first = false;
    }
}

void CQZ_MivoControlLatticePreview::DrawObjects(bool dark) {
    cairo_t* cr = surface.context;
    if (objects == nullptr || cr == nullptr) return;
    double w = 0.0, h = 0.0, x = 0.0, y = 0.0;
    GetObjectsSize(w, h);
    if (w == 0.0) w = 1.0;
    if (h == 0.0) h = 1.0;
    GetObjectsOrigin(x, y);
    // Saved and restored around the drawing so that the translation does not add up from one call
    // to the next.
    cairo_save(cr);
    // The objects' centre on the control's centre, one pixel per unit.
    scaleX = scaleY = 1.0;
    // With a width of 400, an object at x = 1 inch that is 2 inches wide has its centre at 2
    // inches. The translation is 200 minus 2 inches in units, which puts that centre on pixel 200.
    translateX = width / 2.0 - INTERNAL_UNITS_PER_INCH * (x + w / 2.0);
    translateY = height / 2.0 - INTERNAL_UNITS_PER_INCH * (y + h / 2.0);
    cairo_translate(cr, translateX, translateY);
    const CQZ_Color fill = dark ? RgbColor(255, 255, 255) : RgbColor(136, 0, 0);
    const CQZ_Color stroke = RgbColor(221, 0, 0);
    // The recorded bounds start afresh with the first object drawn; if none is drawn, they keep
    // the values of the last drawing.
    bool first = true;
    for (CQZ_MivoObject* object : *objects) {
        if (object == nullptr) continue;
        const BOX_2D& box = object->GetBounds();
        drawnBounds[0] = first ? box.x0 : std::min(drawnBounds[0], box.x0);
        drawnBounds[1] = first ? box.x1 : std::max(drawnBounds[1], box.x1);
        drawnBounds[2] = first ? box.y0 : std::min(drawnBounds[2], box.y0);
        drawnBounds[3] = first ? box.y1 : std::max(drawnBounds[3], box.y1);
        first = false;
        object->Render(&surface, kPaneRenderFlags, &fill, &stroke);
    }
    cairo_restore(cr);
}

// Copies at once instead of invalidating, so a new list is on screen before SetObjects returns.
void CQZ_MivoControlLatticePreview::Present() {
    PaintToWindow();
}

bool CQZ_MivoControlLatticePreview::PaintToWindow() {
    if (window == nullptr || surface.surface == nullptr) return false;
    HDC dc = GetDC(window);
    // Copies the size recorded by the last OnResize or SetObjects. Where the surface is larger
    // than that, just its top left corner is used.
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, width, height);
    ReleaseDC(window, dc);
    return true;
}
