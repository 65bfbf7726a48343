/*
 * Shows a picture through two off-screen surfaces: one holds the picture at its own size, the
 * other is the size of the client area. SetImage and SetBitmap compute the destination rectangle,
 * copy the pixels into the picture surface and invalidate the window. Paint then stretches the
 * picture onto the display surface and copies that to the window. OnAttached has to come first,
 * since it makes the display surface and stores the painter in the window; DestroyWindow releases
 * both surfaces.
 */
#include "ui/controls/control_image.h"
#include "ui/controls/dialog_calls.h"

#include <cairo.h>

using namespace platform;

namespace {

int Nearest(double v) {
    // Rounds halves up by truncating after adding 0.5, which holds for the non-negative sizes used
    // here: 74.6 gives 75.
    return static_cast<int>(v + 0.5);
}

RECT Centred(int clientWidth, int clientHeight, int width, int height) {
    // Each half is cut to a whole number on its own. A 100 x 75 picture in a 200 x 100 client area
    // gets left 100 - 50 = 50 and top 50 - 37 = 13.
    const int left = (clientWidth >> 1) - (width >> 1);
    const int top = (clientHeight >> 1) - (height >> 1);
    return RECT{left, top, left + width, top + height};
}

// A picture never enlarged, reduced to fit the width, then the height.
RECT FitKeepingSize(int sw, int sh, int cw, int ch) {
    // Keeps the divisions below from dividing by zero; an empty source gets an empty rectangle at
    // the centre.
    if (sw <= 0 || sh <= 0) return Centred(cw, ch, 0, 0);
    int w = sw, h = sh;
    if (sw > cw) {
        w = cw;
        // Example: 400 x 300 into 200 x 100 first becomes 200 x 150, still too high, and then 133
        // x 100. The cast makes the product a double, so large sizes cannot overflow an int.
        h = Nearest(static_cast<double>(cw) * sh / sw);
    }
    if (h > ch && h > 0) {
        w = Nearest(static_cast<double>(w) * ch / h);
        h = ch;
    }
    return Centred(cw, ch, w, h);
}

RECT FitToWidth(int sw, int sh, int cw, int ch) {
    if (sw <= 0 || sh <= 0) return Centred(cw, ch, 0, 0);
    // The width is always taken in full at first, so 100 x 50 into 200 x 150 grows to 200 x 100.
    // When the height then exceeds the client area, both shrink: 50 x 100 into 200 x 100 goes
    // through 200 x 400 to 50 x 100.
    int w = cw, h = Nearest(static_cast<double>(sh) * cw / sw);
    if (h > ch && h > 0) {
        w = Nearest(static_cast<double>(ch) * cw / h);
        h = ch;
    }
    return Centred(cw, ch, w, h);
}

void RegisterImageClass(const char16_t* name, WNDPROC proc) {
    WNDCLASSEXW wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}

// Writable 32-bit pixels of a memory bitmap's surface.
struct Pixels {
    std::uint8_t* data = nullptr;
    int stride = 0;
};

Pixels PixelsOf(CQZ_MemoryBitmap& bitmap) {
    // GetObjectW fills a whole DIBSECTION only for a DIB section; other bitmaps give a smaller
    // size and have no pixel memory to reach, so the result is then empty.
    DIBSECTION dib;
    if (bitmap.surface == nullptr ||
        GetObjectW(bitmap.surface->bitmap, sizeof dib, &dib) != static_cast<int>(sizeof dib))
        return {};
    return Pixels{static_cast<std::uint8_t*>(dib.dsBm.bmBits),
                  static_cast<int>(dib.dsBm.bmWidthBytes)};
}

}  // namespace

CQZ_ControlImage::CQZ_ControlImage() {
    backgroundColor = CQZ_Color{0, 0, 0, 0, 0, 0, 1, 1.0, COLOR_MODEL_RGB};
    spareBitmap.format = 24;
    // Both names, each registered once per process: templates of the
    // language bundle and of the program itself use one each.
    static const bool registered =
        (RegisterImageClass(kControlImageClass, &ImageControlWindowProc), true);
    // The comma gives the void call a value, so it can initialise a function-local static, which
    // the language runs once even when several threads construct controls.
    static const bool registeredEn =
        (RegisterImageClass(kControlImageClassEn, &ImageControlWindowProc), true);
    (void)registered;
    (void)registeredEn;
}

CQZ_ControlImage::~CQZ_ControlImage() {
    // Runs while this class's members still exist; the base destructor then finds no window left.
    CQZ_ControlImage::DestroyWindow();
    spareBitmap.Release();
}

void CQZ_ControlImage::ClientSize(int& width, int& height) {
    RECT client{};
    platform::GetClientRect(window, &client);
    // A client rectangle starts at (0, 0), so its right and bottom are the size.
    width = client.right;
    height = client.bottom;
}

bool CQZ_ControlImage::MakeImageSurface(int width, int height) {
    // Frees the former picture before the new surface is known to work. After a failure the object
    // is still there, which is why Paint tests its inner surface as well.
    imageSurface = std::make_unique<CQZ_MemoryBitmap>();
    return imageSurface->Create(width, height, 32);
}

bool CQZ_ControlImage::Create(CQZ_Dialog* parentDialog, std::uint32_t id, const RECT& rect,
                              const char16_t* /*text*/) {
    return CreateOfClass(kControlImageClass, parentDialog, id, rect);
}

bool CQZ_ControlImage::CreateEn(CQZ_Dialog* parentDialog, std::uint32_t id, const RECT& rect) {
    return CreateOfClass(kControlImageClassEn, parentDialog, id, rect);
}

bool CQZ_ControlImage::CreateOfClass(const char16_t* className, CQZ_Dialog* parentDialog,
                                     std::uint32_t id, const RECT& rect) {
    HWND parentWindow = DialogHwnd(parentDialog);
    if (!CreateControlWindow(parentWindow, id, rect, className, nullptr, 0, WS_EX_CLIENTEDGE, this))
        return false;
    OnAttached();
    return FinishCreate(parentWindow, id);
}

bool CQZ_ControlImage::OnAttached() {
    int width = 0, height = 0;
    ClientSize(width, height);
    displaySurface = std::make_unique<CQZ_MemoryBitmap>();
    if (!displaySurface->Create(width, height, 32)) {
        displaySurface.reset();
        return false;
    }
    // The cast to the painter base matters: the pointer travels as an integer, and under multiple
    // inheritance the address of the CQZ_Control part differs. It is stored only once the display
    // surface exists.
    SetWindowLongPtrW(window, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(static_cast<CQZ_ImageControlPainter*>(this)));
    ResetView();
    // A new surface is black already: the default background needs no fill,
    // which would touch every page of a window-sized bitmap.
    if (backgroundColor.ToColorRef() != 0) FillBackground(false);
    return true;
}

bool CQZ_ControlImage::DestroyWindow() {
    // The display surface goes first, while the window still points to this object: Paint returns
    // at once without it, so a paint message in between draws nothing.
    displaySurface.reset();
    imageSurface.reset();
    ownedObject.reset();
    CQZ_Control::DestroyWindow();
    return true;
}

void CQZ_ControlImage::Reset() {
    ResetView();
    FillBackground(false);
}

void CQZ_ControlImage::ResetView() {
    int width = 0, height = 0;
    ClientSize(width, height);
    // Equal rectangles mean that Paint copies the empty picture without scaling.
    sourceRect = destinationRect = RECT{0, 0, width, height};
    // The empty picture takes the background's colour: Paint draws it over
    // the background, which would otherwise show as a black box. (A new
    // surface is black already.)
    if (MakeImageSurface(width, height) && backgroundColor.ToColorRef() != 0)
        imageSurface->FillRectColor(RECT{0, 0, imageSurface->width, imageSurface->height},
                                    backgroundColor);
}

void CQZ_ControlImage::FillBackground(bool redraw) {
    if (displaySurface == nullptr) return;
    // Changes the display surface only; the next Paint draws the picture over it again.
    displaySurface->FillRectColor(RECT{0, 0, displaySurface->width, displaySurface->height},
                                  backgroundColor);
    if (redraw) Redraw();
}

void CQZ_ControlImage::FillColor(CQZ_Color color) {
    if (displaySurface == nullptr) return;
    displaySurface->FillRectColor(RECT{0, 0, displaySurface->width, displaySurface->height}, color);
    Redraw();
}

bool CQZ_ControlImage::SetImage(const CQZ_Image& image, int mode) {
    // Tested before anything is touched, so a refused image leaves the present picture in place.
    // Either side may be at most 32767 pixels.
    if (!image.HasPixels() || image.width > 0x7FFF || image.height > 0x7FFF) return false;
    drawMode = mode;
    // Clears what the former picture left in the margins, which Paint does not draw over when the
    // new one is smaller.
    FillBackground(false);
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    sourceRect = RECT{0, 0, width, height};
    FitRect(width, height, 0);
    // The picture's R, G, B(, A) or grey bytes, a row at a time, as the
    // surface's B, G, R.
    const std::size_t step = image.bitsPerPixel / 8u;
    // Grey images have one byte per pixel, so all three offsets are 0 and the byte is repeated.
    // With three or four bytes, R, G, B of 10, 20, 30 is written as 30, 20, 10, and a fourth byte
    // is skipped.
    const std::size_t green = step >= 3 ? 1 : 0, blue = step >= 3 ? 2 : 0;
    // One buffer serves all rows: each call overwrites it, which works because the copy finishes a
    // row before asking for the next.
    std::vector<std::uint8_t> row(std::size_t{image.width} * 3);
    if (!CopyIntoImageSurface(width, height, 3, [&](int y) {
            const std::uint8_t* from = image.pixels.data() + image.RowBytes() * std::size_t(y);
            for (std::size_t x = 0; x < image.width; ++x, from += step) {
                row[3 * x] = from[blue];
                row[3 * x + 1] = from[green];
                row[3 * x + 2] = from[0];
            }
            return static_cast<const std::uint8_t*>(row.data());
        }))
        return false;
    Redraw();
    return true;
}

bool CQZ_ControlImage::SetBitmap(HBITMAP bitmap) {
    DIBSECTION dib;
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof dib, &dib) != static_cast<int>(sizeof dib))
        return false;
    const BITMAP& bm = dib.dsBm;
    // Palette bitmaps (under 15 bits) would need their colour table: refused.
    if (bm.bmBits == nullptr || bm.bmWidth <= 0 || bm.bmHeight == 0 ||
        dib.dsBmih.biCompression != BI_RGB || bm.bmBitsPixel != 24)
        return false;
    const int width = bm.bmWidth, height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    // A positive header height means that the bottom row is stored first.
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    // Rows are padded to a multiple of 4 bytes. A width of 5 needs 15 bytes: 119 / 32 is 3, times
    // 4 plus 4 gives 16.
    const int rowBytes = ((width * 24 - 1) / 32) * 4 + 4;
    sourceRect = RECT{0, 0, width, height};
    FitRect(width, height, 0);
    const auto* source = static_cast<const std::uint8_t*>(bm.bmBits);
    // The picture stays upright whichever way its rows are stored.
    if (!CopyIntoImageSurface(width, height, 3, [&](int y) {
            // With 3 rows stored bottom up, row 0 of the picture is read from stored row 2.
            const int sourceRow = bottomUp ? height - 1 - y : y;
            return source + static_cast<std::size_t>(rowBytes) * sourceRow;
        }))
        return false;
    Redraw();
    return true;
}

bool CQZ_ControlImage::CopyIntoImageSurface(int width, int height, int bytesPerPixel,
                                            const std::function<const std::uint8_t*(int)>& row) {
    if (!MakeImageSurface(width, height)) return false;
    const Pixels target = PixelsOf(*imageSurface);
    if (target.data == nullptr) return false;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = row(y);
        // Rows are found by the surface's own stride, which need not match the spacing of the
        // source rows.
        std::uint8_t* to = target.data + static_cast<std::size_t>(target.stride) * y;
        for (int x = 0; x < width; ++x, from += bytesPerPixel, to += 4) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 0xFF;  // shown opaque
        }
    }
    // Called once after the last row, because the loop writes straight into the bitmap's memory
    // and not through a device context.
    SyncBitmapFromMemory(imageSurface->surface->bitmap);
    return true;
}

void CQZ_ControlImage::FitImage() {
    FitRect(sourceRect.right - sourceRect.left, sourceRect.bottom - sourceRect.top, 0);
    int width = 0, height = 0;
    ClientSize(width, height);
    // Replaces the display surface so that its size follows the present client area. Nothing is
    // invalidated here; the result shows at the next paint.
    displaySurface = std::make_unique<CQZ_MemoryBitmap>();
    displaySurface->Create(width, height, 32);
}

void CQZ_ControlImage::FitRect(int sourceWidth, int sourceHeight, unsigned int flags) {
    int width = 0, height = 0;
    ClientSize(width, height);
    destinationRect = (flags & FIT_TO_WIDTH)
                          ? FitToWidth(sourceWidth, sourceHeight, width, height)
                          : FitKeepingSize(sourceWidth, sourceHeight, width, height);
}

void CQZ_ControlImage::Paint() {
    // Covers a paint before OnAttached has succeeded or after the surfaces were released.
    if (displaySurface == nullptr || displaySurface->surface == nullptr) return;
    if (imageSurface != nullptr && imageSurface->surface != nullptr)
        StretchBlitHalftone(imageSurface->surface->dc, sourceRect, displaySurface->surface,
                            destinationRect);
    // The window receives the finished composition in one copy, so the background is not seen
    // without the picture while drawing.
    displaySurface->BlitToWindow(nullptr, window, nullptr);
}
