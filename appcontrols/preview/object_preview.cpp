/*
 * Draws a list of design objects over a grid into an off-screen cairo surface and copies that
 * surface to a child window. SetObjects runs the whole path: size the surface, collect into
 * renderList, paint white, grid, objects and overlay, then present. Painting the window just
 * copies the surface, so it shows whatever was drawn last. Refresh repeats the drawing from what
 * was collected, so a changed list has to go through SetObjects again.
 */
#include "appcontrols/preview/object_preview.h"

#include <algorithm>
#include <cmath>

#include "appcontrols/preview/preview_window.h"
#include "geometry/units.h"
#include "model/render/render_flags.h"
#include "platform/winsys/input.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/window_position.h"

using namespace platform;

namespace {

constexpr int kGridStep = 16;

// User data is zero until a control is stored, and dynamic_cast of null gives null. The value must
// be read back as CQZ_Control*, the type OnAttached casts to before storing it.
CQZ_MivoControlObjectPreview* ObjectPreviewOf(HWND hwnd) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return dynamic_cast<CQZ_MivoControlObjectPreview*>(control);
}

LRESULT ObjectPreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CQZ_MivoControlObjectPreview* preview = ObjectPreviewOf(hwnd);
    if (preview == nullptr || preview->window != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return AnswerPreviewMessage(*preview, hwnd, message, wParam, lParam,
                                [&] { preview->PaintToWindow(); });
}

}  // namespace

void RegisterObjectPreviewClass(const char16_t* className) {
    RegisterPreviewWindowClass(className, ObjectPreviewProc);
}

CQZ_MivoControlObjectPreview::CQZ_MivoControlObjectPreview() {
    InitDrawSurface(&surface);
    RegisterObjectPreviewClass(kObjectPreviewClassName);
    RegisterObjectPreviewClass(kObjectPreviewEdgeClassName);
}

bool CQZ_MivoControlObjectPreview::Create(HWND parentWindow, std::uint32_t id, const RECT& rect) {
    if (!CreateControlWindow(parentWindow, id, rect, kObjectPreviewClassName, u"", 0,
                             WS_EX_CLIENTEDGE, this))
        return false;
    // OnAttached comes last because it needs the finished window: it stores the user data and
    // measures the client area.
    FinishCreate(parentWindow, id);
    return OnAttached();
}

bool CQZ_MivoControlObjectPreview::CreateEn(HWND parentWindow, std::uint32_t id, const RECT& rect) {
    if (!CreateControlWindow(parentWindow, id, rect, kObjectPreviewEdgeClassName, u"", 0,
                             WS_EX_CLIENTEDGE, this))
        return false;
    FinishCreate(parentWindow, id);
    return OnAttached();
}

bool CQZ_MivoControlObjectPreview::OnResize() {
    // Leaves a white surface without presenting it; grid and objects return with the next Refresh
    // or SetObjects.
    ClientSize(width, height);
    ResizeSurface(width, height);
    if (surface.context != nullptr) {
        cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_WINDING);
        FillDrawSurface(&surface, 0xFFFFFF);
    }
    drawRect = RECT{0, 0, width, height};
    return true;
}

bool CQZ_MivoControlObjectPreview::Clear() {
    if (surface.context != nullptr) FillDrawSurface(&surface, 0xFFFFFF);
    Present();
    return true;
}

void CQZ_MivoControlObjectPreview::Refresh() {
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    // Compares with the last layout before that is overwritten. A missing surface is tried again
    // on each call.
    if (cw != width || ch != height || surface.context == nullptr) ResizeSurface(cw, ch);
    width = cw;
    height = ch;
    drawRect = RECT{0, 0, width, height};
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_set_line_width(surface.context, 1.0);
    DrawGrid();
    DrawObjects(drawMode);
}

void CQZ_MivoControlObjectPreview::GetCursorPosInClient(POINT& point) {
    point = POINT{};
    ::GetCursorPos(&point);
    if (window != nullptr) ScreenToClient(window, &point);
}

void CQZ_MivoControlObjectPreview::GetObjectsSize(double& objectsWidth, double& objectsHeight) {
    objectsWidth = 1.0;
    objectsHeight = 1.0;
    // An empty list has no union to measure.
    if (objects == nullptr || objects->empty()) return;
    if (objects->size() == 1) {
        objects->front()->GetSize(objectsWidth, objectsHeight);
        return;
    }
    // The union counts gaps: boxes from 0 to 2 and from 3 to 5 inches across give a width of 5.
    // Bounds are in internal units, hence the division at the end.
    double left = 999999, top = 999999, right = -9999999, bottom = -9999999;
    for (CQZ_MivoObject* object : *objects) {
        const BOX_2D& box = object->GetBounds();
        left = std::min(left, box.x0);
        top = std::min(top, box.y0);
        right = std::max(right, box.x1);
        bottom = std::max(bottom, box.y1);
    }
    objectsWidth = (right - left) / INTERNAL_UNITS_PER_INCH;
    objectsHeight = (bottom - top) / INTERNAL_UNITS_PER_INCH;
}

void CQZ_MivoControlObjectPreview::GetObjectsOrigin(double& left, double& top) {
    left = 0.0;
    top = 0.0;
    if (objects == nullptr || objects->empty()) return;
    // The first position replaces the zeros, which would otherwise win over objects right of or
    // below them. Left and top are minimised apart, so positions (1, 5) and (4, 2) give (1, 2),
    // where no object sits.
    bool first = true;
    for (CQZ_MivoObject* object : *objects) {
        double x = 0.0, y = 0.0;
        object->GetPosition(x, y);
        left = first ? x : std::min(left, x);
        top = first ? y : std::min(top, y);
        first = false;
    }
}

CQZ_MivoControlObjectPreview::~CQZ_MivoControlObjectPreview() {
    renderList.objects.clear();
    FreeDrawSurface(&surface);
    DestroyWindow();
}

void CQZ_MivoControlObjectPreview::ClientSize(int& clientWidth, int& clientHeight) {
    RECT client{};
    if (window != nullptr && GetClientBounds(client)) {
        clientWidth = client.right - client.left;
        clientHeight = client.bottom - client.top;
        return;
    }
    clientWidth = offscreenWidth;
    clientHeight = offscreenHeight;
}

bool CQZ_MivoControlObjectPreview::OnAttached() {
    if (window != nullptr) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    }
    ClientSize(width, height);
    ResizeSurface(width, height);
    if (surface.context != nullptr) FillDrawSurface(&surface, 0xFFFFFF);
    drawRect = RECT{0, 0, width, height};
    return true;
}

bool CQZ_MivoControlObjectPreview::Enable(bool flag) {
    enabled = flag;
    return true;
}

void CQZ_MivoControlObjectPreview::ResizeSurface(int newWidth, int newHeight) {
    // An empty client area still gets a 1 x 1 surface, while width and height keep the true 0, so
    // the grid loops draw nothing.
    newWidth = std::max(newWidth, 1);
    newHeight = std::max(newHeight, 1);
    if (surface.context != nullptr && surface.right - surface.left == newWidth &&
        surface.bottom - surface.top == newHeight)
        return;
    SetupDrawSurface(&surface, newWidth, newHeight, DRAW_SURFACE_WINDOW);
}

bool CQZ_MivoControlObjectPreview::SetObjects(std::vector<CQZ_MivoObject*>* list,
                                              std::uint32_t mode) {
    drawMode = mode;
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    if (cw != width || ch != height || surface.context == nullptr) {
        ResizeSurface(cw, ch);
        if (surface.context != nullptr)
            cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_WINDING);
    }
    renderList.objects.clear();
    // With a null list the grid and the overlay are still drawn.
    if (list != nullptr) {
        for (CQZ_MivoObject* object : *list)
            PREVIEW_CONTENT::CollectObject(renderList.objects, object, false);
    }
    objects = list;
    width = cw;
    height = ch;
    drawRect = RECT{0, 0, width, height};
    // Still a success without a surface: list, mode and size are stored, so a later Refresh can
    // draw them.
    if (surface.context == nullptr) return true;
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_set_line_width(surface.context, 1.0);
    DrawGrid();
    DrawObjects(drawMode);
    DrawOverlay();
    Present();
    return true;
}

// The line width is the caller's: SetObjects and Refresh set it to 1.0 first. Save and restore
// keep the grey from reaching the objects.
void CQZ_MivoControlObjectPreview::DrawGrid() {
    cairo_t* cr = surface.context;
    if (cr == nullptr) return;
    cairo_save(cr);
    cairo_set_source_rgb(cr, gridGrey, gridGrey, gridGrey);
    // A width of 100 gives 100 / 16 = 6 lines, at 16 to 96; the left edge gets none.
    for (int i = 1; i <= width / kGridStep; ++i) {
        cairo_move_to(cr, i * kGridStep, 0);
        cairo_line_to(cr, i * kGridStep, height);
    }
    for (int i = 1; i <= height / kGridStep; ++i) {
        cairo_move_to(cr, 0, i * kGridStep);
        cairo_line_to(cr, width, i * kGridStep);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

RECT CQZ_MivoControlObjectPreview::ObjectsRect() const {
    // All four margins come from the width: at 200 x 100 the margin is 10 and the rectangle runs
    // from 10, 10 to 190, 90.
    const int margin = static_cast<int>(std::floor(0.05 * width));
    return RECT{margin, margin, static_cast<int>(std::floor(margin + width - 0.1 * width)),
                static_cast<int>(std::floor(margin + height - 0.1 * width))};
}

void CQZ_MivoControlObjectPreview::DrawObjects(std::uint32_t mode) {
    if (objects == nullptr || surface.context == nullptr) return;
    // Each mode bit picks one of two flag sets: mode 0 gives 0x205, mode 1 gives 0x3C5, mode 2
    // gives 0x7 and mode 3 gives 0x1C7, before RENDER_NO_ATTACHMENTS is added.
    std::uint32_t options = (mode & OBJECT_PREVIEW_NODES) != 0 ? 0x1C5u : 0x5u;
    options |= (mode & OBJECT_PREVIEW_FILLED) != 0 ? 0x2u : 0x200u;
    options |= RENDER_NO_ATTACHMENTS;
    renderList.DrawObjects(&surface, ObjectsRect(), static_cast<RENDER_FLAGS>(options));
}

void CQZ_MivoControlObjectPreview::Present() {
    PaintToWindow();
}

// Returns false in every case, so the result does not tell whether pixels were copied. GetDC
// covers the whole client area, which lets Present copy outside a paint message too.
bool CQZ_MivoControlObjectPreview::PaintToWindow() {
    if (window == nullptr || surface.surface == nullptr) return false;
    HDC dc = GetDC(window);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, width, height);
    ReleaseDC(window, dc);
    return false;
}

bool CQZ_MivoControlObjectPreview::OnMouseDown(int, int, std::uint32_t) {
    return false;
}
bool CQZ_MivoControlObjectPreview::OnMouseUp(int, int, std::uint32_t) {
    return false;
}
bool CQZ_MivoControlObjectPreview::OnMouseMove(int, int, std::uint32_t) {
    return false;
}
