/*
 * Draws the design and its weed box into an off-screen surface and lets the mouse remove and place
 * weed lines. The window procedure finds its control through the window's user data, which
 * OnAttached sets, and passes painting and mouse messages on. SetObjects collects what is drawn,
 * Redraw renders it again after a change, and PaintToWindow copies the surface to the window.
 * While a line is being placed, its guide is drawn on the window only, so each new copy wipes the
 * previous guide. dragState ties press, move and release together, and renderList's scale and
 * offsets turn pixels back into design positions.
 */
#include "dialogs/weeding/weed_preview.h"

#include <algorithm>
#include <cmath>

#include "dialogs/weeding/weed_dialog.h"
#include "geometry/units.h"
#include "model/group/weed_box.h"
#include "model/render/render_flags.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"

using namespace platform;

namespace {

constexpr std::uint32_t kWeedPreviewBrush = 0x97D5B3;
constexpr LRESULT kWeedPreviewWantsAllKeys = 4;
// Grey hairline outlines of the design; the weed box draws itself.
constexpr std::uint32_t kWeedPreviewRenderOptions = 0x5015;

// Mouse coordinates are signed 16-bit halves of lParam. With the mouse captured they can be
// negative: 0xFFFB must read as -5, not 65531.
std::int16_t WeedLow(LPARAM value) {
    return static_cast<std::int16_t>(value & 0xFFFF);
}
std::int16_t WeedHigh(LPARAM value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}

LRESULT WeedPreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* control = reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    auto* preview = dynamic_cast<CQZ_MivoControlWeedPreview*>(control);
    // User data is zero until OnAttached has run, and the cast of a null pointer gives null, so
    // early messages get the default handling.
    if (preview == nullptr || preview->window != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const int x = WeedLow(lParam), y = WeedHigh(lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the window; without it Windows would keep sending WM_PAINT. The
        // drawing itself goes through the device context that PaintToWindow gets.
        BeginPaint(hwnd, &ps);
        preview->PaintToWindow();
        EndPaint(hwnd, &ps);
        return 0;
    }
    // Claims the background as erased, since the copied surface covers the client area; erasing
    // first would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kWeedPreviewWantsAllKeys;
    case WM_MOUSEMOVE:
        if (preview->OnMouseMove(x, y)) return 0;
        break;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (preview->OnMouseDown(x, y)) return 0;
        break;
    case WM_LBUTTONUP:
        SetFocus(hwnd);
        if (preview->OnMouseUp(x, y)) return 0;
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterWeedPreviewClass() {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    // The class is registered once per process. Later previews stop here, before another brush is
    // created.
    if (GetClassInfoExW(nullptr, kWeedPreviewClassName, &existing)) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WeedPreviewProc;
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = CreateSolidBrush(kWeedPreviewBrush);
    wc.lpszClassName = kWeedPreviewClassName;
    RegisterClassExW(&wc);
}

}  // namespace

WEED_MODE_LINE WeedModeLine(int weedMode) {
    static const int kKinds[4] = {0, 1, 3, 2};
    const int mode = std::clamp(weedMode, 0, 7);
    return {mode > 3, kKinds[mode % 4]};
}

CQZ_MivoControlWeedPreview::CQZ_MivoControlWeedPreview(CQZ_MivoWeedDialog* owner)
    : dialog(owner) {
    InitDrawSurface(&surface);
    // Done at construction because Windows can create a dialog's control only when its class is
    // already registered.
    RegisterWeedPreviewClass();
    // The design in grey, so that the red weed lines stand out.
    renderList.strokeArgColour = MakeRgbColor(136.0 / 255.0, 136.0 / 255.0, 136.0 / 255.0);
}

CQZ_MivoControlWeedPreview::~CQZ_MivoControlWeedPreview() {
    renderList.objects.clear();
    FreeDrawSurface(&surface);
    DestroyWindow();
}

void CQZ_MivoControlWeedPreview::ClientSize(int& clientWidth, int& clientHeight) {
    RECT client{};
    if (window != nullptr && GetClientBounds(client)) {
        clientWidth = client.right - client.left;
        clientHeight = client.bottom - client.top;
        return;
    }
    clientWidth = offscreenWidth;
    clientHeight = offscreenHeight;
}

void CQZ_MivoControlWeedPreview::Measure() {
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    // The surface is set up again only when the client outgrows it in either direction. After
    // shrinking, the larger surface stays and just width by height of it is used. The lower bound
    // of 1 avoids an empty surface.
    if (surface.context == nullptr || cw > surface.right - surface.left ||
        ch > surface.bottom - surface.top) {
        SetupDrawSurface(&surface, std::max(cw, 1), std::max(ch, 1), DRAW_SURFACE_WINDOW);
        if (surface.context != nullptr)
            cairo_set_fill_rule(surface.context, CAIRO_FILL_RULE_EVEN_ODD);
    }
    width = cw;
    height = ch;
    drawRect = RECT{0, 0, width, height};
}

bool CQZ_MivoControlWeedPreview::OnAttached() {
    if (window != nullptr)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    sizeWeCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE));
    sizeNsCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZENS));
    Measure();
    if (surface.context != nullptr) FillDrawSurface(&surface, 0xFFFFFF);
    return true;
}

bool CQZ_MivoControlWeedPreview::SetObjects(std::vector<CQZ_MivoObject*>* list,
                                            CQZ_MivoObjectWeedBox* box, std::uint32_t mode) {
    // The pointers are kept, not the objects, so both must outlive their use here; the dialog
    // passes nulls before they go.
    weedBox = box;
    Measure();
    renderList.objects.clear();
    if (list != nullptr) {
        for (CQZ_MivoObject* object : *list)
            PREVIEW_CONTENT::CollectObject(renderList.objects, object, false);
        if (box != nullptr) renderList.objects.push_back(box);
    }
    objects = list;
    // Without a surface the new content is still remembered, and a later Redraw can show it.
    if (surface.context == nullptr) return true;
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_set_line_width(surface.context, 1.0);
    DrawGrid();
    DrawObjects(mode);
    PaintToWindow();
    return true;
}

void CQZ_MivoControlWeedPreview::Redraw() {
    Measure();
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_set_line_width(surface.context, 1.0);
    DrawObjects(0);
    PaintToWindow();
}

void CQZ_MivoControlWeedPreview::DrawObjects(std::uint32_t) {
    if (objects == nullptr || surface.context == nullptr) return;
    // The margin is 5 percent of the width on all four sides: a 400 by 300 client gives 20, so the
    // target runs from 20,20 to 380,280.
    const int margin = static_cast<int>(std::floor(0.05 * width));
    const RECT target{margin, margin, width - margin, height - margin};
    renderList.DrawObjects(&surface, target,
                           static_cast<RENDER_FLAGS>(kWeedPreviewRenderOptions | RENDER_NO_ATTACHMENTS));
}

bool CQZ_MivoControlWeedPreview::PaintToWindow() {
    if (window == nullptr || surface.surface == nullptr) return false;
    HDC dc = GetDC(window);
    BlitDrawSurface(&surface, 0, 0, dc, 0, 0, width, height);
    // The guide follows the dialog's current mode and never enters the surface.
    if (dragState == WEED_DRAG_PLACING) {
        const bool vertical = dialog != nullptr && dialog->weedMode >= WEED_MODE_VERTICAL_BETWEEN;
        if (vertical) {
            MoveToEx(dc, pointerX, 0, nullptr);
            LineTo(dc, pointerX, height);
        } else {
            MoveToEx(dc, 0, pointerY, nullptr);
            LineTo(dc, width, pointerY);
        }
    }
    ReleaseDC(window, dc);
    return false;
}

// Undoes the drawing's scale first and its offset second. With scale 0.5 and offsetX 50, pixel 100
// becomes 200, then 150 internal units, then inches. A scale that is zero, negative or not finite
// gives 0,0 instead of a division by it.
void CQZ_MivoControlWeedPreview::ClientToDesign(int px, int py, double& x, double& y) const {
    const double s = renderList.scale;
    if (!std::isfinite(s) || !(s > 0.0)) {
        x = y = 0.0;
        return;
    }
    x = (px / s - renderList.offsetX) / INTERNAL_UNITS_PER_INCH;
    y = (py / s - renderList.offsetY) / INTERNAL_UNITS_PER_INCH;
}

WEED_LINE* CQZ_MivoControlWeedPreview::LineAt(int px, int py) {
    const double s = renderList.scale;
    if (weedBox == nullptr || !std::isfinite(s) || !(s > 0.0)) return nullptr;
    double x = 0.0, y = 0.0;
    // The position goes to the box in inches, while the hit distance is divided by the scale
    // alone: at scale 0.5, 6 pixels reach just under 12 internal units.
    ClientToDesign(px, py, x, y);
    // A line exactly the hit distance away stays out, whatever the rounding
    // of the way back from pixels.
    return weedBox->FindLineAt(x, y, (kWeedLineHitPixels - 1e-6) / s);
}

bool CQZ_MivoControlWeedPreview::OnMouseDown(int x, int y) {
    pointerX = x;
    pointerY = y;
    // A press on a line takes it out of the box at once; the release adds a new one.
    if (WEED_LINE* line = LineAt(x, y)) {
        if (line->IsHorizontal())
            weedBox->horizontalLines.RemoveLine(line);
        else
            weedBox->verticalLines.RemoveLine(line);
    }
    Redraw();
    // Set after Redraw, so the guide first appears with the next move.
    dragState = WEED_DRAG_PLACING;
    // Capture brings the release here even when the button goes up outside the control.
    if (window != nullptr) platform::SetCapture(window);
    return true;
}

bool CQZ_MivoControlWeedPreview::OnMouseMove(int x, int y) {
    if (dragState == WEED_DRAG_PLACING) {
        pointerX = x;
        pointerY = y;
        // Copying the finished surface is enough to move the guide; the design is not rendered
        // again.
        PaintToWindow();
        return false;
    }
    // Outside a placement this only picks the cursor: a horizontal line shows the up-down arrows,
    // a vertical one the left-right arrows.
    if (const WEED_LINE* line = LineAt(x, y)) {
        dragState = line->IsHorizontal() ? WEED_HOVER_HORIZONTAL : WEED_HOVER_VERTICAL;
        SetCursor(line->IsHorizontal() ? sizeNsCursor : sizeWeCursor);
        return true;
    }
    if (dragState != WEED_DRAG_NONE) SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    return false;
}

bool CQZ_MivoControlWeedPreview::OnMouseUp(int x, int y) {
    if (dragState == WEED_DRAG_PLACING) {
        if (window != nullptr && GetCapture() == window) platform::ReleaseCapture();
        if (weedBox != nullptr && dialog != nullptr) {
            double dx = 0.0, dy = 0.0;
            ClientToDesign(x, y, dx, dy);
            // The mode is read at release, so a line picked up as one kind comes back as the kind
            // now selected.
            const WEED_MODE_LINE placed = WeedModeLine(dialog->weedMode);
            if (placed.vertical)
                weedBox->AddVerticalLine(dx, dy, placed.kind);
            else
                weedBox->AddHorizontalLine(dx, dy, placed.kind);
        }
        // Cleared before Redraw, or the guide would be painted over the line just placed.
        dragState = WEED_DRAG_NONE;
        Redraw();
    }
    dragState = WEED_DRAG_NONE;
    return false;
}
