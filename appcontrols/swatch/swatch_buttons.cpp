// The fill and stroke swatch buttons.
#include "appcontrols/swatch/swatch_buttons.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "model/render/gradient.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/input.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"
#include "raster/image/image_resize.h"
#include "ui/controls/color_picker_service.h"

using namespace platform;

namespace {

// Paints a push button's face from a colour, none, gradient, pattern or mixed state, and turns a
// press into the matching editor call. Each renderer asks NewFace for a fresh bitmap, writes its
// pixels directly or through CopyToFace, and ends in ShowFace, which hands the bitmap to the
// button. The mixed flag overrides the kind, so setters store it before they render. OnAttached
// must run first, because it saves the button's own image and window procedure, which
// ReleaseSwatch and the destructor put back. The bitmap belongs to this object and is replaced on
// every render.
constexpr std::uint8_t kMixedLineGrey = 136;
constexpr int kNoneScale = 4;  // the none face is drawn this much larger, then reduced

// Finds the button object through the window's user data and diverts only the left press to
// OnClick; other messages continue to the procedure that was there before. While previousProc is
// still null, as during the subclassing call itself, messages go to DefWindowProcW instead.
LRESULT SwatchButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button = dynamic_cast<CQZ_MivoSwatchButton*>(
        reinterpret_cast<CQZ_Control*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
    if (button == nullptr || button->window != window || button->previousProc == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_LBUTTONDOWN) {
        button->OnClick();
        return 0;  // the standard button never sees the press
    }
    return CallWindowProcW(button->previousProc, window, message, wParam, lParam);
}

}  // namespace

// The function-local static gives one value for the whole process, and returning a reference lets
// callers write it as well as read it.
std::int32_t& SwatchPickerMode() {
    static std::int32_t mode = 0;
    return mode;
}

// Built on the first call, so it does not depend on the order in which globals in other source
// files are constructed.
CQZ_MivoGradient& LastUsedGradient() {
    static CQZ_MivoGradient gradient;
    return gradient;
}

// Tries the full width first and falls back to the full height. A 200 x 100 picture in a 40 x 30
// button gives 40 x 20. A 100 x 200 picture first gives 40 x 80, which is too tall, so it becomes
// 15 x 30. Division truncates, so a very flat picture can get height 0: 1000 x 10 in the same
// button gives 40 x 0, and callers must check for that.
SWATCH_FIT FitPatternToButton(int imageWidth, int imageHeight, int buttonWidth, int buttonHeight) {
    // An empty picture cannot be fitted (both divisions need its sides).
    if (imageWidth <= 0 || imageHeight <= 0 || buttonWidth <= 0 || buttonHeight <= 0) return {};
    // The product is taken in 64 bits because two large int sides multiplied together could
    // overflow before the division brings the result down.
    SWATCH_FIT fit{buttonWidth, static_cast<int>(static_cast<long long>(buttonWidth) *
                                                 imageHeight / imageWidth)};
    if (fit.height > buttonHeight) {
        fit.height = buttonHeight;
        fit.width = static_cast<int>(static_cast<long long>(buttonHeight) * imageWidth /
                                     imageHeight);
    }
    return fit;
}

// --- The shared button -------------------------------------------------------

CQZ_MivoSwatchButton::CQZ_MivoSwatchButton(SWATCH_EDITORS* editors) : owner(editors) {}

CQZ_MivoSwatchButton::~CQZ_MivoSwatchButton() {
    // The image is restored while the window is still subclassed. A derived destructor may already
    // have done this, in which case the call returns at once.
    ReleaseSwatch();
    if (window != nullptr && previousProc != nullptr) {
        // The old procedure goes back before the user data is cleared, so no message reaches
        // SwatchButtonProc without an object to find.
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
}

bool CQZ_MivoSwatchButton::OnAttached() {
    // Must be read before the first face is shown, since afterwards the button would report our
    // own bitmap as its image.
    previousImage = reinterpret_cast<HANDLE>(SendMessageW(window, BM_GETIMAGE, IMAGE_BITMAP, 0));
    // Stored as a CQZ_Control pointer because SwatchButtonProc casts the number back to exactly
    // that type before its dynamic_cast. It is set before the procedure is swapped so that the new
    // procedure can find the object from its first message.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_Control*>(this)));
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SwatchButtonProc)));
    mixed = false;
    ReleaseSwatch();
    RenderColorSwatch();
    return true;
}

void CQZ_MivoSwatchButton::ReleaseSwatch() {
    if (swatchBitmap == nullptr) return;
    // The button must stop using the bitmap before it is deleted, so the earlier image is set
    // first.
    if (window != nullptr)
        SendMessageW(window, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(previousImage));
    DeleteObject(swatchBitmap);
    swatchBitmap = nullptr;
    // These pixels are part of the DIB section and went away with DeleteObject, so the pointer
    // must not outlive the bitmap.
    faceBits = nullptr;
}

// Drops the old face, then measures the window and allocates to fit, so a resized button gets a
// matching bitmap on its next render. Without a window the size is 0 x 0 and the result is null.
// On success the caller fills the pixels and then calls ShowFace.
std::uint8_t* CQZ_MivoSwatchButton::NewFace(int& width, int& height) {
    ReleaseSwatch();
    RECT client{0, 0, 0, 0};
    if (window != nullptr) ::platform::GetClientRect(window, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return nullptr;
    // DIB rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    // The renderers recover this value as biSizeImage / height.
    const DWORD rowSize = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    bitmapHeader = BITMAPINFOHEADER{};
    bitmapHeader.biWidth = width;
    bitmapHeader.biHeight = height;  // bottom-up
    bitmapHeader.biPlanes = 1;
    bitmapHeader.biBitCount = 24;
    bitmapHeader.biCompression = BI_RGB;
    bitmapHeader.biSizeImage = rowSize * static_cast<DWORD>(height);
    BITMAPINFO info{};
    info.bmiHeader = bitmapHeader;
    void* bits = nullptr;
    swatchBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (swatchBitmap == nullptr) return nullptr;
    faceBits = static_cast<std::uint8_t*>(bits);
    return faceBits;
}

void CQZ_MivoSwatchButton::ShowFace() {
    if (swatchBitmap == nullptr || window == nullptr) return;
    // The pixels were written straight through the memory pointer, so the bitmap is synced before
    // the button is given it.
    SyncBitmapFromMemory(swatchBitmap);
    SendMessageW(window, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(swatchBitmap));
}

void CQZ_MivoSwatchButton::RenderMixedSwatch() {
    int width = 0, height = 0;
    std::uint8_t* bits = NewFace(width, height);
    if (bits == nullptr) return;
    std::memset(bits, 0xFF, bitmapHeader.biSizeImage);
    const DWORD rowSize = bitmapHeader.biSizeImage / static_cast<DWORD>(height);
    // The row at half the height (bottom-up rows: the same index from the top
    // for the middle of an odd height).
    std::uint8_t* row = bits + static_cast<std::size_t>(rowSize) * (height - 1 - height / 2);
    // Only the pixel bytes are painted, not the row padding. With height 4 the chosen row is index
    // 1 from the bottom, which is row 2 counted from the top.
    std::memset(row, kMixedLineGrey, static_cast<std::size_t>(width) * 3);
    ShowFace();
}

void CQZ_MivoSwatchButton::RenderColorSwatch() {
    if (mixed) return RenderMixedSwatch();
    int width = 0, height = 0;
    std::uint8_t* bits = NewFace(width, height);
    if (bits == nullptr) return;
    const std::uint32_t ref = color.ToColorRef();
    // The colour value holds red in its low byte, while a 24-bit DIB stores blue first, so the
    // bytes are taken from the top down.
    const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(ref >> 16),
                                 static_cast<std::uint8_t>(ref >> 8),
                                 static_cast<std::uint8_t>(ref)};
    const DWORD rowSize = bitmapHeader.biSizeImage / static_cast<DWORD>(height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bits + static_cast<std::size_t>(rowSize) * y;
        for (int x = 0; x < width; ++x) std::memcpy(row + 3 * x, bgr, 3);
    }
    ShowFace();
}

// Converts 32-bit cairo pixels to 24-bit DIB pixels and turns the picture over, since cairo rows
// run top down and the face is bottom-up. Only the overlap of the two sizes is copied, so a
// smaller image leaves the remaining face pixels as they were.
void CQZ_MivoSwatchButton::CopyToFace(cairo_surface_t* image) {
    if (swatchBitmap == nullptr || image == nullptr) return;
    // Cairo may hold back drawing, so it is flushed before the pixels are read directly.
    cairo_surface_flush(image);
    const int width = bitmapHeader.biWidth, height = bitmapHeader.biHeight;
    const int iw = std::min(width, cairo_image_surface_get_width(image));
    const int ih = std::min(height, cairo_image_surface_get_height(image));
    const int stride = cairo_image_surface_get_stride(image);
    const std::uint8_t* source = cairo_image_surface_get_data(image);
    std::uint8_t* bits = faceBits;
    if (bits == nullptr) return;
    const DWORD rowSize = bitmapHeader.biSizeImage / static_cast<DWORD>(height);
    for (int y = 0; y < ih; ++y) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(source + stride * y);
        // Image row 0 lands in the last row in memory: with height 20, row 0 goes to 19 and row 19
        // to 0.
        std::uint8_t* to = bits + static_cast<std::size_t>(rowSize) * (height - 1 - y);
        for (int x = 0; x < iw; ++x) {
            to[3 * x] = static_cast<std::uint8_t>(from[x]);
            to[3 * x + 1] = static_cast<std::uint8_t>(from[x] >> 8);
            to[3 * x + 2] = static_cast<std::uint8_t>(from[x] >> 16);
        }
    }
}

void CQZ_MivoSwatchButton::RenderNoneSwatch() {
    if (mixed) return RenderMixedSwatch();
    int width = 0, height = 0;
    if (NewFace(width, height) == nullptr) return;
    // Drawn four times larger and reduced with a smoothing filter, so the
    // diagonal comes out soft at button size.
    const int bigWidth = std::max(width * kNoneScale, 1), bigHeight = std::max(height * kNoneScale, 1);
    cairo_surface_t* big = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bigWidth, bigHeight);
    cairo_t* cr = cairo_create(big);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    // Four units at the enlarged scale come out as a line about one pixel wide after the reduction
    // by kNoneScale.
    cairo_set_line_width(cr, 4);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, bigWidth, bigHeight);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_t* face = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cr = cairo_create(face);
    // Scaling the context makes the big surface cover the face exactly: a 30 x 20 button is drawn
    // at 120 x 80 and shrunk by a quarter.
    cairo_scale(cr, 1.0 / kNoneScale, 1.0 / kNoneScale);
    cairo_set_source_surface(cr, big, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    CopyToFace(face);
    cairo_surface_destroy(face);
    cairo_surface_destroy(big);
    ShowFace();
}

void CQZ_MivoSwatchButton::PickColor() {
    // The picker edits a copy, so any answer other than 1, or having no picker service, leaves the
    // button's colour and mixed state alone.
    CQZ_Color working = color;
    int result = 0;
    if (CQZ_ColorPickerService* service = GetColorPickerService())
        result = service->PickColor(GetParent(window), &working);
    if (result == 1) {
        color = working;
        mixed = false;
        RenderColorSwatch();
        UpdateWindow(window);
    }
    // Posted rather than sent, so the parent handles it after this press has returned. An item id
    // that fits in 16 bits leaves the high word zero, which reads as BN_CLICKED, the notice the
    // standard button cannot give because it never sees the press.
    PostMessageW(GetParent(window), WM_COMMAND, itemId, reinterpret_cast<LPARAM>(window));
}

// --- The fill button -----------------------------------------------------------

CQZ_MivoControlFillButton4::CQZ_MivoControlFillButton4(SWATCH_EDITORS* editors)
    : CQZ_MivoSwatchButton(editors), gradient(std::make_unique<CQZ_MivoGradient>()) {
    InitDrawSurface(&gradientSurface);
}

CQZ_MivoControlFillButton4::~CQZ_MivoControlFillButton4() {
    ReleaseSwatch();
    FreeDrawSurface(&gradientSurface);
}

bool CQZ_MivoControlFillButton4::OnAttached() {
    RECT client{0, 0, 0, 0};
    ::platform::GetClientRect(window, &client);
    // At least 1 x 1, so a button with no area yet still asks for a valid surface.
    // RenderGradientSwatch sets it up again when the size differs.
    SetupDrawSurface(&gradientSurface, std::max<int>(client.right - client.left, 1),
                     std::max<int>(client.bottom - client.top, 1), DRAW_SURFACE_IMAGE);
    return CQZ_MivoSwatchButton::OnAttached();
}

void CQZ_MivoControlFillButton4::SetColor(const CQZ_Color& newColor, bool isMixed) {
    kind = FILL_SWATCH_COLOR;
    color = newColor;
    mixed = isMixed;
    RenderColorSwatch();
    if (window != nullptr) InvalidateRect(window, nullptr, 1);
}

void CQZ_MivoControlFillButton4::SetGradient(const CQZ_MivoGradient* newGradient, bool isMixed) {
    kind = FILL_SWATCH_GRADIENT;
    mixed = isMixed;
    // The button keeps its own copy, so the caller's gradient may change or go away afterwards.
    // With null, the gradient already held is drawn again.
    if (newGradient != nullptr) gradient->CopyFrom(*newGradient);
    RenderGradientSwatch();
    if (window != nullptr) InvalidateRect(window, nullptr, 1);
}

void CQZ_MivoControlFillButton4::RenderGradientSwatch() {
    if (mixed) return RenderMixedSwatch();
    int width = 0, height = 0;
    if (NewFace(width, height) == nullptr) return;
    if (gradientSurface.right - gradientSurface.left != width ||
        gradientSurface.bottom - gradientSurface.top != height)
        SetupDrawSurface(&gradientSurface, width, height, DRAW_SURFACE_IMAGE);
    if (gradientSurface.surface == nullptr) return;
    FillDrawSurface(&gradientSurface, 0xFFFFFF);
    gradient->DrawSwatch(&gradientSurface, 0, 0, width, height);
    CopyToFace(gradientSurface.surface);
    ShowFace();
}

void CQZ_MivoControlFillButton4::SetPattern(const CQZ_Image& image) {
    pattern.Clear();
    pattern.CopyFrom(image);
    RECT client{0, 0, 0, 0};
    if (window != nullptr) ::platform::GetClientRect(window, &client);
    const SWATCH_FIT fit =
        FitPatternToButton(static_cast<int>(pattern.width), static_cast<int>(pattern.height),
                           client.right - client.left, client.bottom - client.top);
    // A zero side, from a missing window or a very flat picture, skips the resize and keeps the
    // copied size; the renderer then clips it to the face.
    if (fit.width > 0 && fit.height > 0 &&
        (fit.width != static_cast<int>(pattern.width) ||
         fit.height != static_cast<int>(pattern.height)))
        ResizeImage(pattern, fit.width, fit.height, false);
    ReleaseSwatch();
    RenderPatternSwatch();
    if (window != nullptr) InvalidateRect(window, nullptr, 1);
}

void CQZ_MivoControlFillButton4::RenderPatternSwatch() {
    if (mixed) return RenderMixedSwatch();
    // A picture without pixels (no width or height) leaves the plain face.
    if (!pattern.HasPixels()) return ReleaseSwatch();
    int width = 0, height = 0;
    if (NewFace(width, height) == nullptr) return;
    cairo_surface_t* face = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(face);
    std::uint8_t* data = cairo_image_surface_get_data(face);
    const int stride = cairo_image_surface_get_stride(face);
    // White shows wherever the fitted pattern does not reach. It sits at the top left, so a 15 x
    // 30 pattern in a 40 x 30 button leaves 25 white columns on the right.
    std::memset(data, 0xFF, static_cast<std::size_t>(stride) * height);
    const int bytes = pattern.bitsPerPixel / 8;
    const int w = std::min(width, static_cast<int>(pattern.width));
    const int h = std::min(height, static_cast<int>(pattern.height));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* from = pattern.pixels.data() + pattern.RowBytes() * y;
        auto* to = reinterpret_cast<std::uint32_t*>(data + stride * y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = from + bytes * x;
            // Pixels of fewer than three bytes are treated as grey: a byte of 90 fills all three
            // channels and gives 0xFF5A5A5A.
            const std::uint32_t b = p[0], g = bytes >= 3 ? p[1] : p[0], r = bytes >= 3 ? p[2] : p[0];
            to[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    // The pixels were written behind cairo's back, so it must be told before the surface is used
    // again.
    cairo_surface_mark_dirty(face);
    CopyToFace(face);
    cairo_surface_destroy(face);
    ShowFace();
}

// Only the colour kind is handled here; pattern and gradient go to the owner, and without an owner
// the press does nothing.
void CQZ_MivoControlFillButton4::OnClick() {
    switch (kind) {
    case FILL_SWATCH_COLOR: PickColor(); break;
    case FILL_SWATCH_PATTERN:
        if (owner != nullptr) owner->ChoosePattern(*this);
        break;
    case FILL_SWATCH_GRADIENT:
        if (owner != nullptr) owner->EditGradient(*this);
        break;
    default: break;  // none: nothing to edit
    }
}

// --- The stroke button -----------------------------------------------------------

void CQZ_MivoControlStrokeButton4::SetStrokeColor(const CQZ_Color* penColor, bool isMixed) {
    // Returns before any field changes, so the previous kind, colour and face all stay.
    if (penColor == nullptr) return;
    kind = STROKE_SWATCH_PEN_COLOR;
    color = *penColor;
    mixed = isMixed;
    RenderColorSwatch();
}

// A plain colour opens the picker directly, while a pen colour needs the owner's dialog. With no
// stroke the press is swallowed without effect.
void CQZ_MivoControlStrokeButton4::OnClick() {
    switch (kind) {
    case STROKE_SWATCH_COLOR: PickColor(); break;
    case STROKE_SWATCH_PEN_COLOR:
        if (owner != nullptr) owner->ChoosePenColor(*this);
        break;
    default: break;
    }
}
