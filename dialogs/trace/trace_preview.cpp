/*
 * Draws the trace preview into an off-screen surface and turns mouse input into crop, mask brush,
 * colour pick and pan actions. The window procedure looks up the control for its window and
 * forwards the messages; the handlers write crop edges, picked colours and mask pixels to the
 * dialog object. Render composes source, overlay, traced outlines and crop frame in viewSurface,
 * and Blit copies that surface to the window, so a change becomes visible only after both. Render
 * also sets `origin`, which the mouse handlers use together with `zoom` to map window positions to
 * picture pixels, so they rely on an earlier Render.
 */
#include "dialogs/trace/trace_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/object/object.h"
#include "model/render/render_flags.h"
#include "ui/color/color_control_class.h"

using namespace platform;

namespace {

constexpr COLORREF kPreviewWhite = 0xFFFFFF;
constexpr LRESULT kPreviewWantsAllKeys = 4;
// The traced outlines with and without their nodes.
constexpr uint32_t kRenderWithNodes = 0x118C5;
// The two values differ only in the bits 0xC0.
constexpr uint32_t kRenderWithoutNodes = 0x11805;
// A crop drag starts once the pointer is this far away on either axis.
constexpr int kDragThreshold = 4;
// This distance has to be exceeded, so a pan begins at 6 pixels, while a crop drag begins at
// exactly 4.
constexpr int kPanThreshold = 5;
constexpr int kMargin = 10;
// The floor for zooming out by steps. FitZoom may go down to a tenth of it.
constexpr double kMinimumZoom = 0.1;

LRESULT TracePreviewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* preview = PickerControlOf<CQZ_MivoControlAutotrace4Preview>(hwnd);
    // Messages can arrive before OnAttached has stored the control's pointer and after the
    // destructor has cleared it. Those get the default handling.
    if (preview == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    const POINT p = MousePoint(lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint marks the window as painted; without it Windows would keep sending WM_PAINT.
        // Blit fetches its own device context, so `ps` is not used for drawing.
        BeginPaint(hwnd, &ps);
        preview->Blit();
        EndPaint(hwnd, &ps);
        return 1;
    }
    case WM_ERASEBKGND: return 1;  // the copy covers every pixel
    // Tells the dialog manager to pass keys such as the arrows and Tab to this window and not use
    // them for navigation.
    case WM_GETDLGCODE: return kPreviewWantsAllKeys;
    case WM_MOUSEMOVE:
        // A handler that returns true ends the message here; after false the default procedure
        // sees it too.
        if (preview->OnMouseMove(p.x, p.y)) return 1;
        break;
    case WM_LBUTTONDOWN:
        // Windows does not focus a custom child window on a click by itself, and keyboard input
        // goes to the focused window.
        SetFocus(hwnd);
        if (preview->OnMouseDown(p.x, p.y)) return 1;
        break;
    case WM_LBUTTONUP:
        SetFocus(hwnd);
        if (preview->OnMouseUp(p.x, p.y)) return 1;
        break;
    case WM_RBUTTONUP: SetFocus(hwnd); break;
    default: break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

int ViewSurfaceWidth(const DRAW_SURFACE& surface) {
    return surface.right - surface.left;
}
int ViewSurfaceHeight(const DRAW_SURFACE& surface) {
    return surface.bottom - surface.top;
}

}  // namespace

CQZ_MivoControlAutotrace4Preview::CQZ_MivoControlAutotrace4Preview(CQZ_TraceControlsHost* owner)
    : dialog(owner) {
    // The surfaces need a defined empty state before the first setup, because the destructor frees
    // them even if no picture was ever set.
    InitDrawSurface(&viewSurface);
    InitDrawSurface(&sourceSurface);
    InitDrawSurface(&overlaySurface);
    RegisterPickerControlClass(kTracePreviewClass, TracePreviewProc,
                               static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

CQZ_MivoControlAutotrace4Preview::~CQZ_MivoControlAutotrace4Preview() {
    // The preview owns the traced object it was last given.
    delete tracedResult;
    FreeDrawSurface(&viewSurface);
    FreeDrawSurface(&sourceSurface);
    FreeDrawSurface(&overlaySurface);
    // Cleared before the window goes, since destroying it sends further messages. TracePreviewProc
    // would otherwise hand them to an object that is being torn down.
    if (window != nullptr) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow();
}

bool CQZ_MivoControlAutotrace4Preview::OnAttached() {
    // The pointer is stored as its CQZ_Control base. A base can lie at another address than the
    // whole object, so code reading it back must start from that same type.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    const ULONG_PTR style = GetClassLongPtrW(window, GCL_STYLE);
    // The style belongs to the window class and so affects each window of it. The second press of
    // a double click then arrives as WM_LBUTTONDBLCLK, which TracePreviewProc leaves to the
    // default procedure.
    SetClassLongPtrW(window, GCL_STYLE, static_cast<LONG_PTR>(style | CS_DBLCLKS));
    Layout();
    return true;
}

void CQZ_MivoControlAutotrace4Preview::GetContentSize(int& contentWidth, int& contentHeight) {
    // The margins scale with the picture here: 400 pixels with margins of 10 at zoom 0.5 give 210.
    contentWidth = static_cast<int>((PictureWidth() + 2.0 * marginX) * zoom);
    contentHeight = static_cast<int>((PictureHeight() + 2.0 * marginY) * zoom);
}

void CQZ_MivoControlAutotrace4Preview::ScrollContentTo(int x, int y) {
    // The host has to take the new position first, because Render reads the scroll offset back.
    // The invalidation then brings a WM_PAINT that copies the finished surface.
    if (host != nullptr) host->UpdateScrollBars(x, y);
    Render();
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

void CQZ_MivoControlAutotrace4Preview::OnLayoutChanged(bool blit) {
    Update(blit);
}

void CQZ_MivoControlAutotrace4Preview::Update(bool blit) {
    if (window != nullptr) GetClientBounds(clientRect);
    Render();
    if (blit) Blit();
}

void CQZ_MivoControlAutotrace4Preview::Paint() {
    Render();
    Blit();
}

bool CQZ_MivoControlAutotrace4Preview::HasSurface() const {
    return viewSurface.context != nullptr;
}

// Sizes the surface to the window and replaces the current zoom with the fitting one. Callers that
// want to keep the user's zoom must not use it.
void CQZ_MivoControlAutotrace4Preview::Layout() {
    if (window != nullptr) GetClientBounds(clientRect);
    // A collapsed window still gets a surface of one pixel, never one of size zero.
    SetupDrawSurface(&viewSurface, std::max<int>(RectWidth(clientRect), 1),
                     std::max<int>(RectHeight(clientRect), 1), DRAW_SURFACE_WINDOW);
    FillDrawSurface(&viewSurface, kPreviewWhite);
    zoom = FitZoom();
}

// The tighter direction decides, less 0.02 to leave a little room. A 380 by 280 picture with
// margins of 10 in an 800 by 300 view gives 2.0 and 1.0, so the zoom is 0.98.
double CQZ_MivoControlAutotrace4Preview::FitZoom() const {
    // Without a picture there is nothing to fit, so a fixed zoom just under 1 is used.
    if (PictureWidth() < 1) return 0.98;
    const double byWidth = RectWidth(clientRect) / (PictureWidth() + 2.0 * marginX);
    const double byHeight = RectHeight(clientRect) / (PictureHeight() + 2.0 * marginY);
    // A view far smaller than the picture would fit below the smallest zoom.
    return std::max(std::min(byWidth, byHeight) - 0.02, kMinimumZoom / 10);
}

// Copies the picture into a cairo surface, so the image passed in is not needed afterwards.
void CQZ_MivoControlAutotrace4Preview::SetSourceImage(const CQZ_Image& image) {
    pictureRect = RECT{0, 0, static_cast<LONG>(image.width), static_cast<LONG>(image.height)};
    marginX = marginY = kMargin;
    if (!image.HasPixels() ||
        !SetupDrawSurface(&sourceSurface, static_cast<int32_t>(image.width),
                          static_cast<int32_t>(image.height), DRAW_SURFACE_IMAGE)) {
        // Leaves an empty surface behind, which Render and SourceColorAt recognise by its null
        // pointer.
        FreeDrawSurface(&sourceSurface);
        InitDrawSurface(&sourceSurface);
        return;
    }
    cairo_surface_t* target = sourceSurface.surface;
    // Cairo requires a flush before its pixels are accessed directly, and cairo_surface_mark_dirty
    // after they were written.
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    if (data == nullptr) return;  // a picture beyond cairo's size limit
    const int stride = cairo_image_surface_get_stride(target);
    const int bytes = image.bitsPerPixel / 8;
    for (uint32_t row = 0; row < image.height; ++row) {
        const uint8_t* in = image.pixels.data() + row * image.RowBytes();
        // Rows are found by cairo's stride, which may be longer than the width times four.
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
        for (uint32_t column = 0; column < image.width; ++column, in += bytes) {
            // One-byte pixels are taken as opaque grey. Three bytes bring their own green and
            // blue, four bytes an alpha as well.
            uint32_t r = in[0], g = in[0], b = in[0], a = 255;
            if (bytes >= 3) g = in[1], b = in[2];
            if (bytes == 4) a = in[3];
            // cairo keeps premultiplied colours.
            r = r * a / 255, g = g * a / 255, b = b * a / 255;
            // Cairo's 32-bit pixel is one native-endian word with alpha in the top byte. A red of
            // 200 at alpha 128 is stored as 100.
            out[column] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(target);
}

void CQZ_MivoControlAutotrace4Preview::SetOverlayImage(const CQZ_Image& image) {
    // Zero pixels show as light green, and in SetCroppedOverlayImage as pure green. The two differ
    // in nothing else.
    FillOverlay(image, 90, 255, 90);
}

void CQZ_MivoControlAutotrace4Preview::SetCroppedOverlayImage(const CQZ_Image& image) {
    FillOverlay(image, 0, 255, 0);
}

// Turns a bitmap into a two-colour overlay. It is written fully opaque; Render adds the
// transparency, so a new opacity needs no refill.
void CQZ_MivoControlAutotrace4Preview::FillOverlay(const CQZ_Image& image, uint8_t zeroRed,
                                                   uint8_t zeroGreen, uint8_t zeroBlue) {
    if (!image.HasPixels() ||
        !SetupDrawSurface(&overlaySurface, static_cast<int32_t>(image.width),
                          static_cast<int32_t>(image.height), DRAW_SURFACE_IMAGE)) {
        FreeDrawSurface(&overlaySurface);
        InitDrawSurface(&overlaySurface);
        return;
    }
    cairo_surface_t* target = overlaySurface.surface;
    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    if (data == nullptr) return;  // a picture beyond cairo's size limit
    const int stride = cairo_image_surface_get_stride(target);
    const int bytes = image.bitsPerPixel / 8;
    const uint32_t zero =
        0xFF000000u | uint32_t(zeroRed) << 16 | uint32_t(zeroGreen) << 8 | zeroBlue;
    for (uint32_t row = 0; row < image.height; ++row) {
        const uint8_t* in = image.pixels.data() + row * image.RowBytes();
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
        for (uint32_t column = 0; column < image.width; ++column, in += bytes) {
            // Only the first byte of a pixel counts: 0 gives the tint, and 1 to 255 give white.
            out[column] = in[0] != 0 ? 0xFFFFFFFFu : zero;
        }
    }
    cairo_surface_mark_dirty(target);
}

// With flags 0 it only redraws, which is how the mouse handlers use it.
void CQZ_MivoControlAutotrace4Preview::Refresh(uint32_t flags) {
    if ((flags & TRACE_REFRESH_RESIZE) != 0) {
        if (window != nullptr) GetClientBounds(clientRect);
        // Resizing the surface here keeps the zoom. Render would otherwise notice the different
        // size and fit the picture again.
        SetupDrawSurface(&viewSurface, std::max<int>(RectWidth(clientRect), 1),
                         std::max<int>(RectHeight(clientRect), 1), DRAW_SURFACE_WINDOW);
    }
    if ((flags & TRACE_REFRESH_FIT) != 0) Layout();
    Render();
    Blit();
}

void CQZ_MivoControlAutotrace4Preview::Zoom(int kind, double step) {
    const double oldZoom = zoom;
    if (kind == TRACE_ZOOM_IN) {
        zoom += step;
    } else if (kind == TRACE_ZOOM_OUT) {
        zoom = std::max(zoom - step, kMinimumZoom);
    } else {
        // An unknown kind changes nothing and skips the redraw.
        return;
    }
    int x = 0, y = 0;
    GetScrollOffset(x, y);
    // Scaling the scroll offset with the zoom keeps about the same part of the picture in view: an
    // offset of 100 becomes 200 when the zoom goes from 0.5 to 1.0.
    const double factor = zoom / oldZoom;
    if (host != nullptr) {
        host->UpdateScrollBars(static_cast<int>(x * factor), static_cast<int>(y * factor));
    }
    Render();
    Blit();
}

void CQZ_MivoControlAutotrace4Preview::ZoomToFit() {
    zoom = FitZoom();
    // The fitted picture needs no scrolling, so an old offset would only push it aside.
    if (host != nullptr) host->UpdateScrollBars(0, 0);
    Render();
    Blit();
}

// Takes ownership and frees the previous object. Passing the same pointer again is allowed and
// frees nothing; null clears the result.
void CQZ_MivoControlAutotrace4Preview::SetTracedResult(CQZ_MivoObject* object) {
    if (object != tracedResult) delete tracedResult;
    tracedResult = object;
}

// Rebuilds the whole view from the bottom layer up: source, overlay or white veil, brush outline,
// traced outlines, crop. It changes only viewSurface; the window needs a Blit.
void CQZ_MivoControlAutotrace4Preview::Render() {
    if (window != nullptr) GetClientBounds(clientRect);
    int scrollX = 0, scrollY = 0;
    GetScrollOffset(scrollX, scrollY);
    const int viewWidth = std::max<int>(RectWidth(clientRect), 1);
    const int viewHeight = std::max<int>(RectHeight(clientRect), 1);
    // Catches size changes nobody announced. The old zoom was fitted to another size, so it is
    // worked out again.
    if (viewSurface.context == nullptr || ViewSurfaceWidth(viewSurface) != viewWidth ||
        ViewSurfaceHeight(viewSurface) != viewHeight) {
        SetupDrawSurface(&viewSurface, viewWidth, viewHeight, DRAW_SURFACE_WINDOW);
        zoom = FitZoom();
    }
    cairo_t* cr = viewSurface.context;
    if (cr == nullptr) return;
    FillDrawSurface(&viewSurface, kPreviewWhite);
    // Without a picture the view stays plain white, and `origin` keeps its last value.
    if (PictureWidth() == 0) return;
    // Room left over beside the picture. An 800 pixel view of a 400 pixel picture at zoom 1 with
    // margins of 10 leaves 380, so the picture starts at 190; with less than 1 left it starts at
    // the margin, and scrolling shifts it.
    const double freeX = viewWidth - (PictureWidth() * zoom + 2.0 * marginX);
    const double freeY = viewHeight - (PictureHeight() * zoom + 2.0 * marginY);
    origin.x = static_cast<LONG>((freeX < 1 ? marginX : freeX / 2) - scrollX);
    origin.y = static_cast<LONG>((freeY < 1 ? marginY : freeY / 2) - scrollY);
    cairo_save(cr);
    // Translating before scaling keeps `origin` in window pixels, while what follows is drawn in
    // picture pixels. The mouse handlers apply the reverse: subtract the origin, then divide by
    // the zoom.
    cairo_translate(cr, origin.x, origin.y);
    cairo_scale(cr, zoom, zoom);
    if (sourceSurface.surface != nullptr) {
        cairo_set_source_surface(cr, sourceSurface.surface, 0, 0);
        cairo_paint(cr);
    }
    if (overlaySurface.surface != nullptr) {
        cairo_set_source_surface(cr, overlaySurface.surface, 0, 0);
        // The overlay hides the source to the degree that sourceOpacity falls: 0.25 paints the
        // overlay at 0.75. Without an overlay, a white veil fades the source by the same amount.
        cairo_paint_with_alpha(cr, 1 - sourceOpacity);
    } else {
        cairo_rectangle(cr, 0, 0, PictureWidth(), PictureHeight());
        cairo_set_source_rgba(cr, 1, 1, 1, 1 - sourceOpacity);
        cairo_fill(cr);
    }
    if (tool == TRACE_TOOL_MASK_BRUSH) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 1);
        // The outline is held in picture pixels, so it grows with the zoom like the dab it
        // announces.
        cairo_rectangle(cr, brushOutline.left, brushOutline.top, RectWidth(brushOutline),
                        RectHeight(brushOutline));
        cairo_stroke(cr);
    }
    if (tracedResult != nullptr) {
        const bool nodes =
            dialog != nullptr && dialog->params != nullptr && dialog->params->showNodes != 0;
        // Drawn before cairo_restore, while the picture's position and zoom are still set on the
        // surface's context.
        tracedResult->Render(
            &viewSurface, static_cast<RENDER_FLAGS>(nodes ? kRenderWithNodes : kRenderWithoutNodes),
            nullptr, nullptr);
    }
    DrawCropOverlay(cr);
    // The context outlives this call, so without the restore the next Render would add its
    // translation and scale to these.
    cairo_restore(cr);
}

void CQZ_MivoControlAutotrace4Preview::DrawCropOverlay(cairo_t* cr) {
    if (dialog == nullptr) return;
    const double L = dialog->cropLeft, T = dialog->cropTop;
    const double R = dialog->cropRight, B = dialog->cropBottom;
    const double W = PictureWidth(), H = PictureHeight();
    cairo_set_source_rgba(cr, 64 / 255.0, 64 / 255.0, 64 / 255.0, 0.5);
    // Four bands shade what lies outside the crop. The left and right ones take the full height,
    // the top and bottom ones only the stretch between them.
    cairo_rectangle(cr, 0, 0, L, H);
    cairo_rectangle(cr, R, 0, W - R, H);
    cairo_rectangle(cr, L, 0, R - L, T);
    cairo_rectangle(cr, L, B, R - L, H - B);
    cairo_fill(cr);
    const double grey = 136 / 255.0;
    cairo_set_source_rgb(cr, grey, grey, grey);
    // Dividing by the zoom keeps the line one window pixel wide at any scale.
    cairo_set_line_width(cr, 1 / zoom);
    // Outside crop editing the shading stays visible, but the frame and its handles do not.
    if (dialog->editMode != TRACE_EDIT_CROP) return;
    const double dash[] = {2, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_rectangle(cr, L, T, R - L, B - T);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Gives the handles a constant size on screen: a handleSize of 8 at zoom 0.5 spans 16 picture
    // pixels.
    const double k = handleSize / zoom;
    const double midX = static_cast<int>(L + (R - L) * 0.5);
    const double midY = static_cast<int>(T + (B - T) * 0.5);
    // Clockwise from the top left, the order the TRACE_DRAG values count in. HitTestCropHandles
    // lists its points the same way, and the two must stay in step.
    const double handles[8][2] = {{L, T}, {midX, T}, {R, T}, {R, midY},
                                  {R, B}, {midX, B}, {L, B}, {L, midY}};
    for (int i = 0; i < 8; ++i) {
        // The handle being dragged is drawn blue.
        if (dragState == TRACE_DRAG_TOP_LEFT + i) {
            cairo_set_source_rgb(cr, 0, 0, 1);
        } else {
            cairo_set_source_rgb(cr, 17 / 255.0, 17 / 255.0, 17 / 255.0);
        }
        cairo_rectangle(cr, handles[i][0] - k / 2, handles[i][1] - k / 2, k, k);
        cairo_fill(cr);
    }
}

void CQZ_MivoControlAutotrace4Preview::Blit() {
    if (window == nullptr || viewSurface.context == nullptr) return;
    // Source and target are the same rectangle, so the copy is one to one and nothing is
    // stretched.
    const RECT visible{0, 0, ViewSurfaceWidth(viewSurface), ViewSurfaceHeight(viewSurface)};
    HDC dc = GetDC(window);
    StretchDrawSurface(&viewSurface, visible, dc, visible);
    ReleaseDC(window, dc);
}

bool CQZ_MivoControlAutotrace4Preview::OnPicture(int px, int py) const {
    // The right and bottom edges do not belong to the picture, so a position that passes is a
    // valid pixel index.
    return px >= 0 && py >= 0 && px < PictureWidth() && py < PictureHeight();
}

// Does not check the position itself; callers must have tested it with OnPicture.
uint32_t CQZ_MivoControlAutotrace4Preview::SourceColorAt(int px, int py) {
    if (sourceSurface.surface == nullptr) return 0;
    cairo_surface_flush(sourceSurface.surface);
    const unsigned char* data = cairo_image_surface_get_data(sourceSurface.surface);
    if (data == nullptr) return 0;
    const int stride = cairo_image_surface_get_stride(sourceSurface.surface);
    // The stride counts bytes, so the row is found on the byte pointer before the cast to whole
    // pixels.
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(data + py * stride)[px];
    const uint32_t a = pixel >> 24;
    auto unpremultiply = [a](uint32_t c) {
        // Reverses the premultiplication, with the loss that integers bring: 200 at alpha 128 was
        // stored as 100 and comes back as 199. A fully transparent pixel gives 0, which also
        // avoids dividing by it.
        return a == 0 ? 0 : std::min<uint32_t>(c * 255 / a, 255);
    };
    const uint32_t r = unpremultiply(pixel >> 16 & 0xFF), g = unpremultiply(pixel >> 8 & 0xFF),
                   b = unpremultiply(pixel & 0xFF);
    // Red goes into the lowest byte, the packing that pickedColor has in the pipeline.
    return r | g << 8 | b << 16;
}

bool CQZ_MivoControlAutotrace4Preview::OnMouseDown(int x, int y) {
    // From window to picture pixels: with an origin of 20 and a zoom of 0.5, x = 70 is picture
    // column 100.
    const double fx = (x - origin.x) / zoom, fy = (y - origin.y) / zoom;
    if (tool == TRACE_TOOL_PICK_COLOR) {
        const int px = static_cast<int>(fx), py = static_cast<int>(fy);
        // The sign is tested before the cut to an integer, because -0.4 would become 0 and count
        // as on the picture.
        if (fx >= 0 && fy >= 0 && OnPicture(px, py) && dialog != nullptr) {
            dialog->CommitPickedColor(SourceColorAt(px, py));
        }
        // One click ends the colour pick, even one that misses the picture.
        tool = TRACE_TOOL_NONE;
        return false;
    }
    if (tool == TRACE_TOOL_MASK_BRUSH) {
        if (overlaySurface.surface == nullptr) return false;
        dragState = TRACE_DRAG_PAINT;
        // For the brush, lastPoint holds picture pixels. The crop and pan branches store window
        // pixels in it, so it may only be read according to dragState.
        lastPoint = POINT{static_cast<LONG>(fx + 0.5), static_cast<LONG>(fy + 0.5)};
        PaintMaskDab(lastPoint.x, lastPoint.y);
        Refresh(0);
        // Capture keeps the moves and the button release coming when the pointer leaves the
        // window.
        SetCapture();
        return false;
    }
    if (dialog != nullptr && dialog->editMode == TRACE_EDIT_CROP) {
        lastPoint = POINT{x, y};
        const int px = static_cast<int>(fx), py = static_cast<int>(fy);
        // Handles are tried before the interior, since they reach into it and a press there would
        // otherwise move the whole crop.
        if (HitTestCropHandles(px, py)) return true;
        if (px > dialog->cropLeft && px < dialog->cropRight && py > dialog->cropTop &&
            py < dialog->cropBottom) {
            dragState = TRACE_DRAG_MOVE_CROP;
            moved = false;
            SetCapture();
        }
        return true;
    }
    dragState = TRACE_DRAG_PAN_PRESSED;
    lastPoint = POINT{x, y};
    SetCapture();
    return true;
}

bool CQZ_MivoControlAutotrace4Preview::HitTestCropHandles(int px, int py) {
    if (dialog == nullptr) return false;
    const int L = dialog->cropLeft, T = dialog->cropTop;
    const int R = dialog->cropRight, B = dialog->cropBottom;
    // Half a handle in picture pixels, so the sensitive area matches the drawn square: a size of 8
    // at zoom 2 gives 2.
    const double g = handleSize / zoom * 0.5;
    const int midTopX = static_cast<int>(L + (R - L) * 0.5);
    const int midRightY = static_cast<int>(T + (B - T) * 0.5);
    const int midBottomX = static_cast<int>(R - (R - L) * 0.5);
    const int midLeftY = static_cast<int>(B - (B - T) * 0.5);
    const int handles[8][2] = {{L, T}, {midTopX, T},    {R, T}, {R, midRightY},
                               {R, B}, {midBottomX, B}, {L, B}, {L, midLeftY}};
    for (int i = 0; i < 8; ++i) {
        // The first match wins, so where a tiny crop makes handles overlap, the earlier one in the
        // list is taken.
        if (std::abs(px - handles[i][0]) <= g && std::abs(py - handles[i][1]) <= g) {
            dragState = TRACE_DRAG_TOP_LEFT + i;
            // Remembers how far from the handle's centre it was grabbed. DragHandle subtracts
            // this, so the edge does not jump to the pointer.
            dragOffset = POINT{px - handles[i][0], py - handles[i][1]};
            moved = false;
            SetCapture();
            return true;
        }
    }
    return false;
}

bool CQZ_MivoControlAutotrace4Preview::OnMouseMove(int x, int y) {
    const double fx = (x - origin.x) / zoom, fy = (y - origin.y) / zoom;
    if (tool == TRACE_TOOL_PICK_COLOR) {
        const int px = static_cast<int>(fx), py = static_cast<int>(fy);
        if (fx >= 0 && fy >= 0 && OnPicture(px, py) && dialog != nullptr) {
            dialog->ShowHoverColor(SourceColorAt(px, py));
        }
        return false;
    }
    if (tool == TRACE_TOOL_MASK_BRUSH) {
        // Adding 0.5 before the cut rounds to the nearest picture pixel, as OnMouseDown does for
        // the start of a stroke.
        const POINT p{static_cast<LONG>(fx + 0.5), static_cast<LONG>(fy + 0.5)};
        if (dragState == TRACE_DRAG_PAINT) {
            // Bresenham: a dab at the start, then one at every step of the
            // longer axis.
            int x0 = lastPoint.x, y0 = lastPoint.y;
            const int dx = std::abs(p.x - x0), dy = std::abs(p.y - y0);
            const int sx = x0 < p.x ? 1 : -1, sy = y0 < p.y ? 1 : -1;
            PaintMaskDab(x0, y0);
            if (dx >= dy) {
                // The error starts at half the longer axis, which spreads the side steps evenly.
                // From (0,0) to (4,2) the dabs after the start fall on (1,0), (2,1), (3,1) and
                // (4,2).
                int error = dx / 2;
                for (int i = 0; i < dx; ++i) {
                    x0 += sx;
                    error -= dy;
                    if (error < 0) y0 += sy, error += dx;
                    PaintMaskDab(x0, y0);
                }
            } else {
                int error = dy / 2;
                for (int i = 0; i < dy; ++i) {
                    y0 += sy;
                    error -= dx;
                    if (error < 0) x0 += sx, error += dy;
                    PaintMaskDab(x0, y0);
                }
            }
            if (overlaySurface.surface != nullptr) cairo_surface_mark_dirty(overlaySurface.surface);
            // The next move continues from here, so a fast stroke leaves no gaps.
            lastPoint = p;
        }
        const double s = (dialog != nullptr ? dialog->brushSize : 1) * 0.5;
        // The outline follows the pointer even with no button down, to show where a dab would
        // land.
        brushOutline = RECT{static_cast<LONG>(p.x - s), static_cast<LONG>(p.y - s),
                            static_cast<LONG>(p.x + s), static_cast<LONG>(p.y + s)};
        Refresh(0);
        return false;
    }
    if (dragState == TRACE_DRAG_PAN_PRESSED) {
        if (std::abs(x - lastPoint.x) > kPanThreshold ||
            std::abs(y - lastPoint.y) > kPanThreshold) {
            dragState = TRACE_DRAG_PAN_MOVED;
        }
    } else if (dragState >= TRACE_DRAG_TOP_LEFT && dragState <= TRACE_DRAG_LEFT) {
        DragHandle(x, y);
    } else if (dragState == TRACE_DRAG_MOVE_CROP) {
        MoveCrop(x, y);
    }
    return false;
}

void CQZ_MivoControlAutotrace4Preview::DragHandle(int x, int y) {
    // Small movements are ignored until one axis reaches the threshold, so a plain click on a
    // handle leaves the crop alone. After that the smallest move counts.
    if (!moved) {
        if (std::abs(x - lastPoint.x) < kDragThreshold &&
            std::abs(y - lastPoint.y) < kDragThreshold) {
            return;
        }
        moved = true;
    }
    // The upper limit is the full picture width, not one less, because the right crop edge lies
    // just past the last pixel.
    const int newX =
        std::clamp(static_cast<int>((x - origin.x) / zoom) - dragOffset.x, 0, PictureWidth());
    const int newY =
        std::clamp(static_cast<int>((y - origin.y) / zoom) - dragOffset.y, 0, PictureHeight());
    // An edge may be dragged past its opposite one here; OnMouseUp puts the pair back in order.
    switch (dragState) {
    case TRACE_DRAG_TOP_LEFT: dialog->cropLeft = newX, dialog->cropTop = newY; break;
    case TRACE_DRAG_TOP: dialog->cropTop = newY; break;
    case TRACE_DRAG_TOP_RIGHT: dialog->cropRight = newX, dialog->cropTop = newY; break;
    case TRACE_DRAG_RIGHT: dialog->cropRight = newX; break;
    case TRACE_DRAG_BOTTOM_RIGHT: dialog->cropRight = newX, dialog->cropBottom = newY; break;
    case TRACE_DRAG_BOTTOM: dialog->cropBottom = newY; break;
    case TRACE_DRAG_BOTTOM_LEFT: dialog->cropLeft = newX, dialog->cropBottom = newY; break;
    case TRACE_DRAG_LEFT: dialog->cropLeft = newX; break;
    default: break;
    }
    Refresh(0);
}

void CQZ_MivoControlAutotrace4Preview::MoveCrop(int x, int y) {
    if (!moved) {
        if (std::abs(x - lastPoint.x) < kDragThreshold &&
            std::abs(y - lastPoint.y) < kDragThreshold) {
            return;
        }
        moved = true;
    }
    // Subtracts two cut-off positions, not one cut-off difference, so fractions do not get lost
    // over many moves. At zoom 2 from an origin of 0, going 1, 2, 3 gives steps of 1 and 0, while
    // cutting each half-pixel step would give none.
    const int dx =
        static_cast<int>((x - origin.x) / zoom) - static_cast<int>((lastPoint.x - origin.x) / zoom);
    const int dy =
        static_cast<int>((y - origin.y) / zoom) - static_cast<int>((lastPoint.y - origin.y) / zoom);
    const int width = dialog->cropRight - dialog->cropLeft;
    const int height = dialog->cropBottom - dialog->cropTop;
    int left = dialog->cropLeft + dx, top = dialog->cropTop + dy;
    // Against the side it would leave, with its size kept.
    left = std::max(std::min(left, PictureWidth() - width), 0);
    // The lower limit of 0 is applied last and wins. In a picture 300 high, a crop of height 200
    // moved to 150 stops at 100.
    top = std::max(std::min(top, PictureHeight() - height), 0);
    dialog->cropLeft = left;
    dialog->cropTop = top;
    dialog->cropRight = left + width;
    dialog->cropBottom = top + height;
    // The next step is measured from here, because dx and dy were added to the crop's current
    // position.
    lastPoint = POINT{x, y};
    Refresh(0);
}

bool CQZ_MivoControlAutotrace4Preview::OnMouseUp(int /*x*/, int /*y*/) {
    if (dragState >= TRACE_DRAG_TOP_LEFT && dragState <= TRACE_DRAG_LEFT && dialog != nullptr) {
        // Restores left before right and top before bottom after a handle crossed over, which
        // CropActive needs to see a crop at all.
        if (dialog->cropRight < dialog->cropLeft) std::swap(dialog->cropLeft, dialog->cropRight);
        if (dialog->cropBottom < dialog->cropTop) std::swap(dialog->cropTop, dialog->cropBottom);
        Refresh(0);
    }
    ReleaseCapture();
    dragState = TRACE_DRAG_NONE;
    return false;
}

// Paints one square of the brush into the overlay shown on screen and into the dialog's prepared
// bitmap, so that the two agree.
void CQZ_MivoControlAutotrace4Preview::PaintMaskDab(int x, int y) {
    if (overlaySurface.surface == nullptr || dialog == nullptr) return;
    const int s = dialog->brushSize;
    const bool background = dialog->brushKind == TRACE_BRUSH_BACKGROUND;
    const uint8_t* color = background ? backgroundColor : maskColor;
    const uint8_t maskValue = background ? 240 : 50;
    // The square is centred on the point and cut to whole pixels: size 5 at x = 10 starts at 7 and
    // covers columns 7 to 11.
    const int left = static_cast<int>(x - s * 0.5), top = static_cast<int>(y - s * 0.5);
    cairo_surface_t* overlay = overlaySurface.surface;
    cairo_surface_flush(overlay);
    unsigned char* data = cairo_image_surface_get_data(overlay);
    if (data == nullptr) return;
    const int stride = cairo_image_surface_get_stride(overlay);
    const int width = cairo_image_surface_get_width(overlay);
    const int height = cairo_image_surface_get_height(overlay);
    CQZ_Image& prepared = dialog->prepared;
    const bool hasPrepared = prepared.HasPixels();
    const int preparedBytes = prepared.bitsPerPixel / 8;
    for (int row = top; row < top + s; ++row) {
        for (int column = left; column < left + s; ++column) {
            // Clipping pixel by pixel lets a dab hang over the edge of the picture.
            if (row < 0 || column < 0 || row >= height || column >= width) continue;
            unsigned char* pixel = data + static_cast<ptrdiff_t>(row) * stride + column * 4;
            // Bytes are written in memory order, which for cairo on a little-endian machine is
            // blue, green, red, alpha. The colour arrays must be in that order.
            pixel[0] = color[0], pixel[1] = color[1], pixel[2] = color[2], pixel[3] = 255;
            // The prepared bitmap may differ in size from the overlay, so it gets its own bounds
            // check.
            if (hasPrepared && static_cast<uint32_t>(column) < prepared.width &&
                static_cast<uint32_t>(row) < prepared.height) {
                // Only the first byte of the pixel is written, the one FillOverlay looks at. In an
                // 8-bit bitmap that is the whole pixel.
                prepared.pixels[static_cast<size_t>(row) * prepared.RowBytes() +
                                static_cast<size_t>(column) * preparedBytes] = maskValue;
            }
        }
    }
    cairo_surface_mark_dirty(overlay);
}
