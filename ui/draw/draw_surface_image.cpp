// Pictures in and out of a drawing surface: conversions to and from plain
// pictures, DIB sections for buttons, PNG files and the project previews.
#include <algorithm>
#include <cstring>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "ui/draw/draw_surface.h"

using namespace platform;

namespace {

// The preview width of project files.
constexpr int32_t kPreviewWidth = 240;

// Rows are found by the stride, which cairo may pad beyond the width of the pixels. The cast comes
// before the product, so tall surfaces do not overflow int.
const std::uint8_t* Row(cairo_surface_t* surface, int y) {
    return cairo_image_surface_get_data(surface) +
           static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
}

// The cairo_image_surface_* calls give usable data, sizes and formats only for image surfaces, so
// the code that touches pixels asks here first.
bool IsImage(cairo_surface_t* surface) {
    return surface != nullptr && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
}

// Fills `image` (R, G, B, A, 72 dpi) from the surface; with `straighten`
// the colours of partly transparent pixels are divided by their alpha.
bool ReadPixels(DRAW_SURFACE* surface, DRAW_IMAGE& image, bool straighten) {
    // Cleared before the check, so a failed read leaves no pixels of an earlier picture behind.
    image.Clear();
    if (!IsImage(surface->surface)) return false;
    cairo_surface_t* store = surface->surface;
    cairo_surface_flush(store);
    const int w = cairo_image_surface_get_width(store);
    const int h = cairo_image_surface_get_height(store);
    const cairo_format_t format = cairo_image_surface_get_format(store);
    image.width = w;
    image.height = h;
    image.bitsPerPixel = 32;
    image.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = Row(store, y);
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            // A mask has one byte a pixel and no colour: its coverage becomes an opaque grey, so 0
            // reads as black and 255 as white.
            if (format == CAIRO_FORMAT_A8) {
                p[0] = p[1] = p[2] = row[x];
                p[3] = 255;
                continue;
            }
            std::uint32_t pixel;
            // cairo stores a pixel as one native 32-bit value with alpha on top; memcpy reads it
            // without alignment or aliasing trouble.
            std::memcpy(&pixel, row + x * 4, 4);
            // The top byte of an RGB24 pixel is undefined in cairo, so other formats than ARGB32
            // count as opaque.
            std::uint32_t a = format == CAIRO_FORMAT_ARGB32 ? pixel >> 24 : 255;
            std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Alpha 0 would divide by zero and alpha 255 changes nothing. With alpha 128 a stored
            // red of 64 becomes 64 * 255 / 128 = 127.
            if (straighten && a != 0 && a != 255) {
                r = r * 255 / a;
                g = g * 255 / a;
                b = b * 255 / a;
            }
            // A colour byte larger than its alpha would come out above 255 after the division; the
            // limit keeps it from wrapping round in the cast.
            p[0] = static_cast<std::uint8_t>(std::min(r, 255u));
            p[1] = static_cast<std::uint8_t>(std::min(g, 255u));
            p[2] = static_cast<std::uint8_t>(std::min(b, 255u));
            p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return true;
}

// Write callback for cairo's PNG stream: cairo hands over the file in pieces, and closure is the
// vector that collects them in order.
cairo_status_t AppendToBuffer(void* closure, const unsigned char* data, unsigned int length) {
    auto* buffer = static_cast<std::vector<std::uint8_t>*>(closure);
    // Grows by what it holds plus the write, so large previews take few steps.
    if (buffer->size() + length > buffer->capacity()) {
        buffer->reserve(buffer->capacity() + buffer->size() + length);
    }
    buffer->insert(buffer->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// One pixel of a picture as premultiplied B, G, R, A bytes of the store.
void StorePixel(const DRAW_IMAGE& image, const std::uint8_t* p, std::uint8_t* target,
                bool alphaOnly) {
    std::uint8_t b, g, r, a;
    if (image.bitsPerPixel == 32) {
        a = p[3];
        // cairo expects colours already multiplied by alpha. A red of 200 with alpha 128 is stored
        // as 200 * 128 / 255 = 100, the fraction cut off.
        const double t = a / 255.0;
        b = static_cast<std::uint8_t>(p[2] * t);
        g = static_cast<std::uint8_t>(p[1] * t);
        r = static_cast<std::uint8_t>(p[0] * t);
    } else if (image.bitsPerPixel == 24) {
        b = p[2];
        g = p[1];
        r = p[0];
        a = 255;
    } else {
        b = g = r = p[0];
        a = 255;
    }
    if (alphaOnly) {
        // A mask store has one byte a pixel, so only target[0] may be written. An 8-bit picture
        // gives its grey value as coverage, a 32-bit one its alpha, and a 24-bit one full
        // coverage.
        target[0] = image.bitsPerPixel == 8 ? p[0] : a;
        return;
    }
    target[0] = b;
    target[1] = g;
    target[2] = r;
    target[3] = a;
}

}  // namespace

DRAW_IMAGE DrawSurfaceToImage(DRAW_SURFACE* surface) {
    DRAW_IMAGE image;
    ReadPixels(surface, image, true);
    return image;
}

// Skips the division by alpha, so partly transparent pixels keep the premultiplied colours of the
// store.
bool DrawSurfaceToImageCopy(DRAW_SURFACE* surface, DRAW_IMAGE& image) {
    ReadPixels(surface, image, false);
    return true;
}

HBITMAP CreateDrawSurfaceDib(DRAW_SURFACE* surface, HDC dc) {
    // The section takes the surface's logical size, while ReadPixels gives the store's pixels; the
    // two can differ, so the copy loops stop at the smaller of both.
    const int w = surface->right - surface->left, h = surface->bottom - surface->top;
    if (w <= 0 || h <= 0) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h;  // bottom-up
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    // DIB rows are padded to whole 4-byte units: 10 pixels are 240 bits, which makes 8 units or 32
    // bytes instead of 30.
    const int stride = ((w * 24 + 31) / 32) * 4;
    auto* memory = static_cast<std::uint8_t*>(bits);
    std::memset(memory, 255, static_cast<std::size_t>(stride) * h);
    DRAW_IMAGE picture;
    // The section has no alpha, so the colours are straightened first: a half transparent red
    // stored as 128 comes out as 255. If the surface cannot be read, the section stays white.
    if (ReadPixels(surface, picture, true)) {
        // The picture's top row is the last row of a bottom-up section; each
        // pixel blue, green, red.
        for (int y = 0; y < std::min(h, picture.height); ++y) {
            std::uint8_t* target = memory + static_cast<std::ptrdiff_t>(h - 1 - y) * stride;
            for (int x = 0; x < std::min(w, picture.width); ++x) {
                const std::uint8_t* p =
                    picture.pixels.data() + (static_cast<std::size_t>(y) * picture.width + x) * 4;
                target[x * 3 + 0] = p[2];
                target[x * 3 + 1] = p[1];
                target[x * 3 + 2] = p[0];
            }
        }
    }
    SyncBitmapFromMemory(bitmap);
    return bitmap;
}

// The image view's stride comes first when there is one, then the row width GDI reports for the
// memory bitmap; 0 means the surface has neither.
int GetDrawSurfaceStride(const DRAW_SURFACE* surface) {
    if (surface->windowImageView != nullptr) {
        return cairo_image_surface_get_stride(surface->windowImageView);
    }
    if (surface->memoryBitmap.surface == nullptr) return 0;
    BITMAP info;
    GetObjectW(surface->memoryBitmap.surface->bitmap, sizeof info, &info);
    return info.bmWidthBytes;
}

// Writes every pixel of the store at its full size and records the surface's dpi, cut to whole
// numbers, in place of the value from ReadPixels.
bool SaveDrawSurfaceImage(DRAW_SURFACE* surface, const std::string& path) {
    DRAW_IMAGE image;
    if (!ReadPixels(surface, image, true)) return false;
    image.resolutionX = static_cast<std::int32_t>(surface->dpiX);
    image.resolutionY = static_cast<std::int32_t>(surface->dpiY);
    return DrawImageServices().WritePngFile(image, path);
}

bool SaveDrawSurfacePng(DRAW_SURFACE* surface, const std::string& path) {
    if (!IsImage(surface->surface)) return false;
    CQZ_DrawImageServices& services = DrawImageServices();
    std::vector<std::uint8_t> encoded;
    encoded.reserve(static_cast<std::size_t>(surface->right) * surface->bottom * 5);
    // The picture goes through PNG in memory: cairo's writer turns premultiplied colours into
    // straight ones, and decoding gives a picture the image services can resample.
    if (cairo_surface_write_to_png_stream(surface->surface, AppendToBuffer, &encoded) !=
        CAIRO_STATUS_SUCCESS) {
        return false;
    }
    DRAW_IMAGE image;
    if (!services.DecodePng(encoded.data(), encoded.size(), image)) return false;
    if (image.width > kPreviewWidth) {
        // Keeps the proportions: 800 x 600 becomes 240 x 180. A very flat picture such as 2400 x 5
        // would round down to height 0, hence the minimum of 1 below.
        const std::int32_t height = image.height * kPreviewWidth / image.width;
        if (!services.Resample(image, kPreviewWidth, std::max<std::int32_t>(height, 1))) {
            return false;
        }
        for (int pass = 0; pass < 3; ++pass) services.Sharpen(image);
    }
    return services.WritePngFile(image, path);
}

// Replaces the covered pixels instead of blending: transparent parts of the picture overwrite what
// the surface held. The surface's current clip and transformation play no part.
void CopyImageToDrawSurface(DRAW_SURFACE* surface, const DRAW_IMAGE& image, int x, int y,
                            bool bottomUp) {
    if (!IsImage(surface->surface) || image.width <= 0 || image.height <= 0) return;
    const int pixelBytes = image.bitsPerPixel / 8;
    // Only 32, 24 and 8 bits have a conversion in StorePixel. The buffer must hold all rows, since
    // the loops below read it without further checks.
    if ((pixelBytes != 4 && pixelBytes != 3 && pixelBytes != 1) ||
        image.pixels.size() < image.RowBytes() * static_cast<std::size_t>(image.height)) {
        return;
    }
    cairo_surface_t* store = surface->surface;
    cairo_surface_flush(store);
    const int w = cairo_image_surface_get_width(store), h = cairo_image_surface_get_height(store);
    const bool alphaOnly = cairo_image_surface_get_format(store) == CAIRO_FORMAT_A8;
    // Clipped to the surface on every side; the store's real pixel size.
    const int storeBytes = alphaOnly ? 1 : 4;
    // Limits are in picture coordinates. With x = -10, a picture 50 wide and a store 30 wide,
    // columns 10 to 39 are copied and land on 0 to 29. A picture wholly outside gives an empty
    // range.
    const int firstX = std::max(0, -x), firstY = std::max(0, -y);
    const int lastX = std::min(image.width, w - x), lastY = std::min(image.height, h - y);
    for (int row = firstY; row < lastY; ++row) {
        // Only the source row is mirrored, after clipping: with height 4, target row 0 takes
        // picture row 3.
        const int sourceRow = bottomUp ? image.height - 1 - row : row;
        const std::uint8_t* source = image.pixels.data() + image.RowBytes() * sourceRow;
        std::uint8_t* target =
            cairo_image_surface_get_data(store) +
            static_cast<std::ptrdiff_t>(y + row) * cairo_image_surface_get_stride(store);
        for (int column = firstX; column < lastX; ++column) {
            StorePixel(image, source + column * pixelBytes, target + (x + column) * storeBytes,
                       alphaOnly);
        }
    }
    // The bytes were written directly into the store, so cairo must be told before it draws on the
    // surface again.
    cairo_surface_mark_dirty(store);
}
