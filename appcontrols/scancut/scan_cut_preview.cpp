// The Scan to Cut dialog's previews: drawing, zoom, scrolling and the
// dragging of the four handles.
#include "appcontrols/scancut/scan_cut_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/input.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "ui/color/color_control_class.h"

using namespace platform;

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// The controls' own background, RGB(179, 213, 151).
constexpr COLORREF kScanCutBackground = 0x97D5B3;
// Makes the dialog manager hand every key to the control instead of using Tab, Enter or the arrows
// itself.
constexpr LRESULT kWantsAllKeys = 4;
constexpr int kImageMargin = 10;
// Only stepping out stops at this floor; a fitted zoom may be lower.
constexpr double kLeastZoom = 0.1;
// A fitted picture keeps a little room around it.
constexpr double kFitReduction = 0.02;

struct MARK_COLOR {
    double red, green, blue;
};
// The crosses of step 1 by handle (TL, TR, BL, BR).
constexpr MARK_COLOR kCrossColors[4] = {
    {1, 0, 0}, {0, 1, 0}, {1, 0, 1}, {0, 0, 1}};

// A negative GetKeyState result means the high bit is set, that is, the key is down.
bool ShiftHeld() {
    return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_LSHIFT) < 0 || GetKeyState(VK_RSHIFT) < 0;
}

int SurfaceWidth(const DRAW_SURFACE& surface) {
    return surface.right - surface.left;
}
int SurfaceHeight(const DRAW_SURFACE& surface) {
    return surface.bottom - surface.top;
}

void CopyToWindow(DRAW_SURFACE& surface, HWND window) {
    if (window == nullptr || surface.context == nullptr) return;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    SetStretchBltMode(dc, HALFTONE);
    // Source and destination are the same rectangle, so the surface is copied without scaling.
    StretchDrawSurface(&surface, client, dc, client);
    EndPaint(window, &ps);
}

// The style belongs to the window class, so it applies to each window of that class.
void AddClassDoubleClicks(HWND window) {
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
}

LRESULT ScanCutPreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* preview = PickerControlOf<CQZ_MivoControlScanCutPreview>(hwnd);
    if (preview == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: preview->PaintToWindow(); return 1;
    // Skips the erase with the class brush, which would flicker before the surface is copied over
    // it.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kWantsAllKeys;
    case WM_SIZE: preview->OnResize(); break;
    case WM_MOUSEMOVE: {
        const POINT p = MousePoint(lParam);
        // DragMark returns false on every path, so mouse moves also reach the default procedure.
        if (preview->DragMark(p.x, p.y)) return 1;
        break;
    }
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        if (preview->OnMouseDown()) return 1;
        break;
    case WM_LBUTTONUP:
        SetFocus(hwnd);
        preview->ReleaseMark();
        break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT ScanCutZoomProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* zoom = PickerControlOf<CQZ_MivoControlScanCutZoomPreview>(hwnd);
    if (zoom == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: zoom->PaintToWindow(); return 1;
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return kWantsAllKeys;
    case WM_SIZE: zoom->OnResize(); break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// --- Zoom preview ----------------------------------------------------------------

CQZ_MivoControlScanCutZoomPreview::CQZ_MivoControlScanCutZoomPreview(CQZ_MivoWorkspaceUI* owner,
                                                                     SCAN_CUT_MARKS* marks)
    : workspace(owner), dialog(marks) {
    InitDrawSurface(&surface);
    RegisterPickerControlClass(kScanCutZoomPreviewClass, ScanCutZoomProc,
                               CreateSolidBrush(kScanCutBackground));
}

CQZ_MivoControlScanCutZoomPreview::~CQZ_MivoControlScanCutZoomPreview() {
    FreeDrawSurface(&surface);
    // Cleared before DestroyWindow, whose messages would otherwise reach a control that has
    // already freed its surface.
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow();
}

bool CQZ_MivoControlScanCutZoomPreview::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    AddClassDoubleClicks(window);
    RECT client{};
    GetClientRect(client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    ResizeSurface(width, height);
    // The view stays white until the main preview draws into this surface through UpdateZoomView.
    FillDrawSurface(&surface, kWhite);
    return true;
}

bool CQZ_MivoControlScanCutZoomPreview::OnResize() {
    RECT client{};
    GetClientRect(client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    ResizeSurface(width, height);
    Present();
    return true;
}

void CQZ_MivoControlScanCutZoomPreview::ResizeSurface(int newWidth, int newHeight) {
    SetupDrawSurface(&surface, std::max(newWidth, 1), std::max(newHeight, 1),
                     DRAW_SURFACE_WINDOW);
}

void CQZ_MivoControlScanCutZoomPreview::Present() {
    // Only marks the window for painting; the copy happens when WM_PAINT arrives, so several calls
    // in a row can end in one paint.
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

void CQZ_MivoControlScanCutZoomPreview::PaintToWindow() {
    CopyToWindow(surface, window);
}

// --- Scan-cut preview ------------------------------------------------------------

CQZ_MivoControlScanCutPreview::CQZ_MivoControlScanCutPreview(CQZ_MivoWorkspaceUI* owner,
                                                             SCAN_CUT_MARKS* marks)
    : workspace(owner), dialog(marks) {
    InitDrawSurface(&surface);
    InitDrawSurface(&imageSurface);
    RegisterPickerControlClass(kScanCutPreviewClass, ScanCutPreviewProc,
                               CreateSolidBrush(kScanCutBackground));
}

CQZ_MivoControlScanCutPreview::~CQZ_MivoControlScanCutPreview() {
    FreeDrawSurface(&surface);
    FreeDrawSurface(&imageSurface);
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow();
}

// Without a window the last recorded size stands in, so Render can also work before the control is
// attached.
void CQZ_MivoControlScanCutPreview::ClientSize(int& clientWidth, int& clientHeight) {
    if (window == nullptr) {
        clientWidth = width;
        clientHeight = height;
        return;
    }
    RECT client{};
    GetClientRect(client);
    clientWidth = client.right - client.left;
    clientHeight = client.bottom - client.top;
}

bool CQZ_MivoControlScanCutPreview::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    AddClassDoubleClicks(window);
    scrollY = 0;
    ClientSize(width, height);
    ResizeSurface(width, height);
    Render(0);
    return true;
}

bool CQZ_MivoControlScanCutPreview::OnResize() {
    ClientSize(width, height);
    // The surface takes the new size before Render compares it with the client area. The sizes
    // then agree and the current zoom and scroll offsets stay.
    ResizeSurface(width, height);
    Render(0);
    Present();
    return true;
}

void CQZ_MivoControlScanCutPreview::ResizeSurface(int newWidth, int newHeight) {
    SetupDrawSurface(&surface, std::max(newWidth, 1), std::max(newHeight, 1),
                     DRAW_SURFACE_WINDOW);
}

void CQZ_MivoControlScanCutPreview::Present() {
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

void CQZ_MivoControlScanCutPreview::PaintToWindow() {
    CopyToWindow(surface, window);
}

void CQZ_MivoControlScanCutPreview::Redraw() {
    Render(0);
    Present();
}

void CQZ_MivoControlScanCutPreview::SetImage(const CQZ_Image* image) {
    if (image == nullptr || !image->HasPixels()) {
        // An empty rectangle is the sign for no picture: ImageWidth() becomes 0, and Render and
        // PickMarkAt stop early on it.
        imageRect = RECT{0, 0, 0, 0};
        FreeDrawSurface(&imageSurface);
        InitDrawSurface(&imageSurface);
        if (surface.context == nullptr) ResizeSurface(width, height);
        // Filled here and not through Render, which would clear the view to white when there is no
        // picture.
        FillDrawSurface(&surface, kBlack);
        Present();
        return;
    }
    // From here on nothing is drawn: the new picture appears with the next Render, so a caller
    // follows up with Zoom or Redraw.
    imageRect = RECT{0, 0, static_cast<LONG>(image->width), static_cast<LONG>(image->height)};
    if (SetupDrawSurface(&imageSurface, static_cast<int32_t>(image->width),
                         static_cast<int32_t>(image->height), DRAW_SURFACE_IMAGE)) {
        DRAW_IMAGE pixels;
        pixels.width = static_cast<std::int32_t>(image->width);
        pixels.height = static_cast<std::int32_t>(image->height);
        pixels.bitsPerPixel = image->bitsPerPixel;
        // Copies exactly ExpectedBytes() bytes, so the image's buffer must hold at least that many
        // for its size and depth.
        pixels.pixels.assign(image->pixels.begin(), image->pixels.begin() + image->ExpectedBytes());
        CopyImageToDrawSurface(&imageSurface, pixels, 0, 0, false);
    }
    // The fit and the scroll ranges depend on the margins, so they must be set before the zoom is
    // chosen.
    marginX = marginY = kImageMargin;
}

// Besides returning a zoom, the fit kind also resets both scroll offsets. The fill-width kind
// leaves them alone, and any other kind gives 1.0.
double CQZ_MivoControlScanCutPreview::FitZoom(int kind) {
    const int surfaceWidth = SurfaceWidth(surface), surfaceHeight = SurfaceHeight(surface);
    if (kind == SCAN_CUT_ZOOM_FILL_WIDTH)
        return ImageWidth() > 0 ? static_cast<double>(surfaceWidth) / ImageWidth() : 1.0;
    if (kind != SCAN_CUT_ZOOM_FIT) return 1.0;
    scrollX = scrollY = 0;
    if (ImageWidth() < 1) return 1.0 - kFitReduction;
    // The tighter direction decides. A 980 x 480 picture with margins of 10 takes 1000 x 500; on a
    // 500 x 400 surface the ratios are 0.5 and 0.8, so the zoom is 0.48.
    return std::min(surfaceHeight / (ImageHeight() + 2.0 * marginY),
                    surfaceWidth / (ImageWidth() + 2.0 * marginX)) -
           kFitReduction;
}

// Has to run after each change of zoom, since the ranges are in screen pixels.
void CQZ_MivoControlScanCutPreview::UpdateScrollRanges() {
    if (dialog == nullptr) return;
    int clientWidth = 0, clientHeight = 0;
    ClientSize(clientWidth, clientHeight);
    // 980 picture pixels and two margins of 10 at zoom 0.75 take 750 pixels; a client width of 500
    // leaves a range of 250. A picture that fits gives 0.
    const int rangeX = std::max(
        0, static_cast<int>(std::floor((ImageWidth() + 2.0 * marginX) * zoom)) - clientWidth);
    const int rangeY = std::max(
        0, static_cast<int>(std::floor((ImageHeight() + 2.0 * marginY) * zoom)) - clientHeight);
    // The bars belong to the dialog and may be absent or not have a window yet.
    if (dialog->horizontalBar != nullptr && dialog->horizontalBar->window != nullptr)
        dialog->horizontalBar->SetMaximum(rangeX);
    if (dialog->verticalBar != nullptr && dialog->verticalBar->window != nullptr)
        dialog->verticalBar->SetMaximum(rangeY);
}

void CQZ_MivoControlScanCutPreview::Zoom(int kind, double step) {
    const double old = zoom;
    if (kind == SCAN_CUT_ZOOM_IN || kind == SCAN_CUT_ZOOM_OUT) {
        // Zooming out from 0.15 by 0.1 stops at 0.1.
        zoom = kind == SCAN_CUT_ZOOM_IN ? zoom + step : std::max(kLeastZoom, zoom - step);
        // The offsets are screen pixels, so they grow with the zoom: going from 0.5 to 0.75 turns
        // an offset of 100 into 150, which keeps the same part of the picture at the edge of the
        // view.
        scrollX = static_cast<int>(scrollX * (zoom / old));
        scrollY = static_cast<int>(scrollY * (zoom / old));
    } else {
        zoom = FitZoom(kind);
    }
    UpdateScrollRanges();
    Render(0);
    Present();
}

void CQZ_MivoControlScanCutPreview::GetContentSize(int& contentWidth, int& contentHeight) {
    contentWidth = static_cast<int>(std::floor(ImageWidth() * zoom + 2.0 * marginX));
    contentHeight = static_cast<int>(std::floor(ImageHeight() * zoom + 2.0 * marginY));
}

// The position is in screen pixels and is stored as given; limits come from the ranges set on the
// scroll bars.
void CQZ_MivoControlScanCutPreview::ScrollContentTo(int x, int y) {
    scrollX = x;
    scrollY = y;
    Render(0);
    Present();
}

void CQZ_MivoControlScanCutPreview::OnViewChanged() {
    UpdateScrollRanges();
    // The flag matters when the client size has changed: without it Render would fit the picture
    // again and reset the scrolling.
    Render(SCAN_CUT_RENDER_KEEP_ZOOM);
    Present();
}

// Works in picture coordinates under the transform the caller has set, so sizes are given in
// picture units. The caller must have checked that dialog is not null.
void CQZ_MivoControlScanCutPreview::DrawMarks(cairo_t* cr, double lineWidth, double squareSide,
                                              double crossHalf) {
    double* tl = dialog->Point(SCAN_CUT_TOP_LEFT);
    double* tr = dialog->Point(SCAN_CUT_TOP_RIGHT);
    double* bl = dialog->Point(SCAN_CUT_BOTTOM_LEFT);
    double* br = dialog->Point(SCAN_CUT_BOTTOM_RIGHT);
    cairo_set_line_width(cr, lineWidth);
    // Point() already picks the set of the current step; this test only chooses between outline
    // and crosses.
    if (dialog->step != 1) {
        cairo_set_source_rgb(cr, 0, 1, 0);
        cairo_move_to(cr, tl[0], tl[1]);
        cairo_line_to(cr, tr[0], tr[1]);
        // Bottom right comes before bottom left here, unlike in the stored order, so that the
        // outline runs around the piece instead of crossing itself.
        cairo_line_to(cr, br[0], br[1]);
        cairo_line_to(cr, bl[0], bl[1]);
        cairo_close_path(cr);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        for (const double* corner : {tl, tr, br, bl}) {
            cairo_rectangle(cr, corner[0] - squareSide / 2, corner[1] - squareSide / 2, squareSide,
                            squareSide);
            cairo_stroke(cr);
        }
        return;
    }
    for (int index = 0; index < 4; ++index) {
        const double* point = dialog->Point(index);
        cairo_set_source_rgb(cr, kCrossColors[index].red, kCrossColors[index].green,
                             kCrossColors[index].blue);
        cairo_move_to(cr, point[0] - crossHalf, point[1]);
        cairo_line_to(cr, point[0] + crossHalf, point[1]);
        cairo_move_to(cr, point[0], point[1] - crossHalf);
        cairo_line_to(cr, point[0], point[1] + crossHalf);
        cairo_stroke(cr);
    }
}

// Redraws the whole surface from the picture, the marks, the zoom and the scroll offsets; showing
// it is left to Present.
void CQZ_MivoControlScanCutPreview::Render(std::uint32_t flags) {
    int clientWidth = 0, clientHeight = 0;
    ClientSize(clientWidth, clientHeight);
    // The surface can be out of step with the client area when the size changed without OnResize.
    // Only then is it set up anew and, unless the flag forbids it, the picture fitted again.
    if (surface.context == nullptr || clientWidth != SurfaceWidth(surface) ||
        clientHeight != SurfaceHeight(surface)) {
        ResizeSurface(clientWidth, clientHeight);
        if ((flags & SCAN_CUT_RENDER_KEEP_ZOOM) == 0) {
            scrollX = scrollY = 0;
            zoom = ImageWidth() < 1
                       ? 1.0 - kFitReduction
                       : std::min(clientHeight / (2.0 * marginY + ImageHeight()),
                                  clientWidth / (ImageWidth() + 2.0 * marginX)) -
                             kFitReduction;
        }
    }
    // Setting up the surface may have failed, and there is nothing to draw on then.
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, kWhite);
    if (ImageWidth() == 0 || imageSurface.surface == nullptr || dialog == nullptr) return;
    cairo_t* cr = surface.context;
    // Without the save and restore, the translation and scale would add up from one Render to the
    // next.
    cairo_save(cr);
    surface.scale = zoom;
    const int viewWidth = SurfaceWidth(surface), viewHeight = SurfaceHeight(surface);
    const int spareX =
        static_cast<int>(std::floor(viewWidth - (ImageWidth() * zoom - 2.0 * marginX)));
    const int spareY =
        static_cast<int>(std::floor(viewHeight - (ImageHeight() * zoom - 2.0 * marginY)));
    // Kept in members because ToImage reverses this placement; hit testing is right only for the
    // offsets and zoom of the last drawing.
    imageOffsetX = static_cast<int>(std::floor(-scrollX + (spareX > 0 ? spareX / 2 : marginX)));
    imageOffsetY = static_cast<int>(std::floor(-scrollY + (spareY > 0 ? spareY / 2 : marginY)));
    cairo_translate(cr, imageOffsetX, imageOffsetY);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, imageSurface.surface, 0, 0);
    cairo_paint(cr);
    // Dividing by the zoom cancels the scale, so marks keep their size on screen. With markSize 14
    // at zoom 0.5 a square is 28 picture pixels wide, which shows as 14.
    DrawMarks(cr, 1.0 / zoom, markSize / zoom, markSize / (2.0 * zoom));
    cairo_restore(cr);
}

// Draws into the other control's surface, centred on picture position (x, y), then asks that
// control to repaint. Without a dialog or zoom view it does nothing.
void CQZ_MivoControlScanCutPreview::UpdateZoomView(double x, double y) {
    if (dialog == nullptr || dialog->zoomPreview == nullptr) return;
    CQZ_MivoControlScanCutZoomPreview& view = *dialog->zoomPreview;
    if (view.surface.context == nullptr) view.ResizeSurface(view.width, view.height);
    cairo_t* cr = view.surface.context;
    if (cr == nullptr) return;
    const int zoomWidth = SurfaceWidth(view.surface), zoomHeight = SurfaceHeight(view.surface);
    cairo_save(cr);
    FillDrawSurface(&view.surface, kWhite);
    // Moves the given position to the middle: with a view 200 wide and x = 350 the shift is -250,
    // so picture column 350 lands at 100. Whole numbers keep picture pixels aligned with screen
    // pixels.
    cairo_translate(cr, zoomWidth / 2 - static_cast<int>(x), zoomHeight / 2 - static_cast<int>(y));
    if (imageSurface.surface != nullptr) {
        cairo_set_source_surface(cr, imageSurface.surface, 0, 0);
        cairo_paint(cr);
    }
    // No scale applies here, so the sizes are screen pixels, twice those of the main view: squares
    // of 28 and crosses reaching 14 each way.
    DrawMarks(cr, 1.0, 2.0 * markSize, markSize);
    cairo_restore(cr);
    view.Present();
}

// The inverse of Render's transform: with an offset of 40 and zoom 0.5, client x = 140 is picture
// x = 200.
void CQZ_MivoControlScanCutPreview::ToImage(int px, int py, double& x, double& y) const {
    x = (px - imageOffsetX) / zoom;
    y = (py - imageOffsetY) / zoom;
}

bool CQZ_MivoControlScanCutPreview::PickMark() {
    const POINT cursor = GetCursorPos();
    return PickMarkAt(cursor.x, cursor.y);
}

// The press is recorded even when it hits no handle; dragMark stays 0 in that case, so later moves
// are ignored.
bool CQZ_MivoControlScanCutPreview::PickMarkAt(int px, int py) {
    moved = false;
    anchorX = px;
    anchorY = py;
    double x = 0.0, y = 0.0;
    ToImage(px, py, x, y);
    if (dialog == nullptr || ImageWidth() == 0) return false;
    // Tried in drawing order; the number names the handle (1 TL, 2 TR,
    // 3 BL, 4 BR).
    const struct {
        int index;
        // One more than the handle's index, which leaves 0 free for no handle held; DragMark
        // subtracts it again.
        int mark;
    } order[] = {{SCAN_CUT_TOP_LEFT, 1},
                 {SCAN_CUT_TOP_RIGHT, 2},
                 {SCAN_CUT_BOTTOM_RIGHT, 4},
                 {SCAN_CUT_BOTTOM_LEFT, 3}};
    // Half a mark in picture units, so the area that reacts matches the square drawn: at zoom 0.5
    // it is 14 picture pixels, or 7 on screen.
    const double reach = markSize / zoom / 2.0;
    for (const auto& candidate : order) {
        const double* point = dialog->Point(candidate.index);
        // The first handle in reach wins, so where handles overlap the top left one is taken
        // before the others.
        if (std::fabs(x - point[0]) > reach || std::fabs(y - point[1]) > reach) continue;
        dragMark = candidate.mark;
        // Remembers where inside the mark the press fell. A press at 103 on a handle at 100 stores
        // 3, and DragMark takes it off again so that the handle does not jump to the pointer.
        grabX = x - point[0];
        grabY = y - point[1];
        // The handle's own position: a Shift move goes on from it.
        anchorImageX = point[0];
        anchorImageY = point[1];
        UpdateZoomView(x, y);
        // Keeps the moves and the button release coming when the pointer leaves the window;
        // ReleaseMark gives the mouse back.
        SetCapture();
        return true;
    }
    return false;
}

bool CQZ_MivoControlScanCutPreview::DragMark(int x, int y) {
    if (dragMark < 1 || dragMark > 4 || dialog == nullptr) return false;
    if (!moved) {
        // One pixel of jitter in either direction does not move the handle. Once the limit is
        // passed, moved stays set until release, so small moves count from then on.
        if (std::abs(x - anchorX) <= 1 && std::abs(y - anchorY) <= 1) return false;
        moved = true;
    }
    double newX = 0.0, newY = 0.0;
    if (ShiftHeld()) {
        // The screen distance from the anchor is added without dividing by the zoom. At zoom 0.25
        // a move of 8 pixels shifts the handle by 8 picture pixels here, but by 32 without Shift.
        newX = anchorImageX + (x - anchorX);
        newY = anchorImageY + (y - anchorY);
    } else {
        // The anchors follow each plain move, so pressing Shift in mid-drag goes on from the
        // handle's latest position. While Shift is held they stand still and distances are
        // measured from them.
        anchorX = x;
        anchorY = y;
        ToImage(x, y, newX, newY);
        newX -= grabX;
        newY -= grabY;
        anchorImageX = newX;
        anchorImageY = newY;
    }
    UpdateZoomView(newX, newY);
    // Writes straight into the dialog's points for the current step, so the dialog sees each
    // position during the drag and nothing is left to commit on release.
    double* point = dialog->Point(dragMark - 1);
    point[0] = newX;
    point[1] = newY;
    Redraw();
    return false;
}

// Runs on each button release, whether or not a handle was held. Clearing dragMark is what makes
// DragMark ignore further moves.
void CQZ_MivoControlScanCutPreview::ReleaseMark() {
    ReleaseCapture();
    dragMark = 0;
    moved = false;
}
