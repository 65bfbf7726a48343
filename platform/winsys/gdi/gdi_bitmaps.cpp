// Bitmaps: compatible and monochrome bitmaps and DIB sections, with the
// cairo surface each is drawn through.
#include "platform/winsys/gdi/gdi_bitmaps.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/core/huge_pages.h"
#include "platform/winsys/gdi/image_surface.h"
#include "platform/winsys/gdi/internal/device_context.h"

namespace platform {

namespace winsys {

namespace {

// Sections from this size on map their own pages.
constexpr std::size_t kMappedBitsBytes = std::size_t{256} << 10;

// Allocates zeroed pixel memory, by page mapping from 256 KiB on and with calloc below that. The
// deleter stored in the pointer records which way was used; a null result means that the
// allocation failed.
std::unique_ptr<std::uint8_t[], DibBitsFree> ZeroedBits(std::size_t bytes) {
    if (bytes >= kMappedBitsBytes) {
        const MappedPages pages = MapZeroedPages(bytes);
        if (pages.data == nullptr) return {};
        return {static_cast<std::uint8_t*>(pages.data), DibBitsFree{pages.bytes}};
    }
    return {static_cast<std::uint8_t*>(std::calloc(bytes, 1)), DibBitsFree{}};
}

// A DIB of more than this many bytes is refused rather than allocated.
constexpr std::size_t kMaxDibBytes = std::size_t{1} << 30;

// Finds a row in the surface's pixels. The stride is in bytes, so the offset is added before the
// cast to 32-bit pixels.
std::uint32_t* SurfaceRow(cairo_surface_t* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                            static_cast<std::ptrdiff_t>(y) *
                                                cairo_image_surface_get_stride(surface));
}

// Cuts a rectangle to the bitmap's area so that the copy loops stay inside its memory. A rectangle
// wholly outside comes back empty.
RECT ClampToBitmap(const BitmapObject& bitmap, const RECT& rect) {
    const RECT all{0, 0, bitmap.width, bitmap.height};
    RECT clamped;
    IntersectRect(&clamped, &rect, &all);
    return clamped;
}

// Translates y, counted from the top of the picture, to the row in DIB memory. In a bottom-up
// bitmap 10 rows high, y 0 is row 9.
std::uint8_t* MemoryRow(BitmapObject& bitmap, int y) {
    const int row = bitmap.topDown ? y : bitmap.height - 1 - y;
    return bitmap.bits.get() + static_cast<std::ptrdiff_t>(row) * bitmap.stride;
}

}  // namespace

// Zero mapped bytes marks a block from calloc; any other size is that of the mapping to undo.
// Mixing the two up would hand memory to the wrong release function.
void DibBitsFree::operator()(std::uint8_t* p) const {
    if (mappedBytes > 0) {
        UnmapZeroedPages({p, mappedBytes});
    } else {
        std::free(p);
    }
}

// The destructor's body runs before the members are destroyed, so this surface reference is
// released before the bits it may point at are freed.
BitmapObject::~BitmapObject() {
    if (surface != nullptr) cairo_surface_destroy(surface);
}

// Makes changes in DIB memory visible to cairo. A shadowed bitmap has its pixels copied to the
// surface; otherwise both share the same memory and marking it dirty is enough. Bitmaps that are
// not DIBs have nothing to pull.
void BitmapObject::PullFromMemory(const RECT& rect) {
    const RECT r = ClampToBitmap(*this, rect);
    if (!dib || IsRectEmpty(&r)) return;
    // Cairo requires a flush before its pixels are touched directly, and the dirty mark afterwards
    // so that it does not rely on old contents.
    cairo_surface_flush(surface);
    if (shadow) {
        for (int y = r.top; y < r.bottom; ++y) {
            const std::uint8_t* source = MemoryRow(*this, y);
            std::uint32_t* target = SurfaceRow(surface, y);
            for (int x = r.left; x < r.right; ++x) {
                const std::uint8_t* p = source + x * (bitsPerPixel / 8);
                // Memory holds blue, green, red: the bytes 10 20 30 (hex) become 0xFF302010. The
                // top byte is set to opaque whatever a fourth source byte holds.
                target[x] =
                    0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
            }
        }
    }
    cairo_surface_mark_dirty_rectangle(surface, r.left, r.top, RectWidth(r), RectHeight(r));
}

// The opposite direction: brings what cairo drew into DIB memory. Without a shadow the flush alone
// completes this, as cairo drew into that memory.
void BitmapObject::PushToMemory(const RECT& rect) {
    const RECT r = ClampToBitmap(*this, rect);
    if (!dib || IsRectEmpty(&r)) return;
    cairo_surface_flush(surface);
    if (!shadow) return;
    const int bytes = bitsPerPixel / 8;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* source = SurfaceRow(surface, y);
        std::uint8_t* target = MemoryRow(*this, y);
        for (int x = r.left; x < r.right; ++x) {
            std::uint8_t* p = target + x * bytes;
            // Only the three colour bytes are written. In a 32-bit bitmap the fourth byte keeps
            // what the caller stored there, and row padding is left alone too.
            p[0] = static_cast<std::uint8_t>(source[x]);
            p[1] = static_cast<std::uint8_t>(source[x] >> 8);
            p[2] = static_cast<std::uint8_t>(source[x] >> 16);
        }
    }
}

// Makes the surface that colour and monochrome bitmaps share. Sides below 1 are raised to 1, so a
// request for 0 x 0 gives one pixel. Returns null when cairo cannot make the surface.
std::shared_ptr<BitmapObject> MakeColourBitmap(int width, int height) {
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->width = std::max(width, 1);
    bitmap->height = std::max(height, 1);
    bitmap->surface = CreateImageSurface(CAIRO_FORMAT_RGB24, bitmap->width, bitmap->height);
    if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    return bitmap;
}

// Returns a new surface that the caller must destroy. Pulling first includes whatever was written
// straight to DIB memory; the cast is needed because that updates the surface. The copy has one
// pixel a unit, so a scaled section loses its extra density.
cairo_surface_t* CopyBitmapPixels(const BitmapObject& bitmap) {
    const_cast<BitmapObject&>(bitmap).PullFromMemory(RECT{0, 0, bitmap.width, bitmap.height});
    cairo_surface_t* copy =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
    cairo_t* cr = cairo_create(copy);
    cairo_set_source_surface(cr, bitmap.surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return copy;
}

}  // namespace winsys

using namespace winsys;

// Copies the caller's pixels into a new bitmap, so the source is not needed afterwards. Whatever
// the depth, pixels are stored as 32-bit values; bitsPerPixel only records the depth asked for.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32) ||
        width < 0 || height < 0 || width > 65535 || height > 65535) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = MakeColourBitmap(width, height);
    if (bitmap == nullptr) return nullptr;
    bitmap->bitsPerPixel = static_cast<int>(bitsPerPixel);
    cairo_surface_flush(bitmap->surface);
    const auto* source = static_cast<const std::uint8_t*>(bits);
    // Rows are padded to 2 bytes: 3 pixels of 24 bits are 72 bits, and (72 + 15) / 16 = 5 words
    // make 10 bytes.
    const int rowBytes = ((bitmap->width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
    for (int y = 0; y < bitmap->height; ++y) {
        std::uint32_t* row = reinterpret_cast<std::uint32_t*>(
            cairo_image_surface_get_data(bitmap->surface) +
            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(bitmap->surface));
        for (int x = 0; x < bitmap->width; ++x) {
            if (source == nullptr) {
                // Without source bits the bitmap starts out black.
                row[x] = 0xFF000000u;
                continue;
            }
            const std::uint8_t* line = source + static_cast<std::ptrdiff_t>(y) * rowBytes;
            if (bitsPerPixel == 1) {
                // The leftmost pixel is the highest bit of its byte: x 10 is read from byte 1
                // after a shift by 5. A set bit becomes white, a clear one black.
                const bool set = (line[x / 8] >> (7 - x % 8)) & 1;
                row[x] = set ? 0xFFFFFFFFu : 0xFF000000u;
            } else {
                const std::uint8_t* p = line + x * (bitsPerPixel / 8);
                row[x] =
                    0xFF000000u | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
            }
        }
    }
    // The rows were written behind cairo's back, so it has to be told.
    cairo_surface_mark_dirty(bitmap->surface);
    return static_cast<HBITMAP>(AddGdiObject(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    auto context = FindDc(dc);
    if (context == nullptr) return nullptr;
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto bitmap = MakeColourBitmap(width, height);
    if (bitmap == nullptr) return nullptr;
    // Compatible with what the context draws on: a memory context that still
    // holds its first bitmap is monochrome.
    const bool monochrome = context->kind == DeviceContext::Kind::Memory &&
                            context->state.bitmap != nullptr &&
                            context->state.bitmap->bitsPerPixel == 1;
    // Monochrome changes only the recorded depth; the surface is made in the same way for both.
    bitmap->bitsPerPixel = monochrome ? 1 : 32;
    return static_cast<HBITMAP>(AddGdiObject(bitmap));
}

// Validates the header, allocates the pixel memory and gives it a surface. The context, usage,
// section and offset arguments have no effect.
HBITMAP CreateDIBSection(HDC /*dc*/, const BITMAPINFO* info, UINT /*usage*/, void** bits,
                         HANDLE /*section*/, DWORD /*offset*/) {
    // Cleared first, so that every failure below leaves the caller with null and not an old
    // pointer.
    if (bits != nullptr) *bits = nullptr;
    if (info == nullptr) return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const int bitCount = header.biBitCount;
    const bool compressionOk =
        header.biCompression == BI_RGB || (header.biCompression == BI_BITFIELDS && bitCount == 32);
    // INT32_MIN has to be refused here because its absolute value, taken below, does not fit in an
    // int.
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == INT32_MIN || (bitCount != 24 && bitCount != 32) || !compressionOk) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::size_t width = static_cast<std::size_t>(header.biWidth);
    const std::size_t height = static_cast<std::size_t>(std::abs(header.biHeight));
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 = 3 units
    // make 12 bytes.
    const std::size_t stride = ((width * static_cast<std::size_t>(bitCount) + 31) / 32) * 4;
    // The total is checked besides the sides: 20000 x 20000 at 32 bits passes the side limit but
    // needs 1.6 billion bytes, more than kMaxDibBytes.
    if (width > 65535 || height > 65535 || stride * height > kMaxDibBytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->width = static_cast<int>(width);
    bitmap->height = static_cast<int>(height);
    bitmap->bitsPerPixel = bitCount;
    bitmap->dib = true;
    bitmap->topDown = header.biHeight < 0;
    bitmap->stride = static_cast<int>(stride);
    bitmap->bits = ZeroedBits(stride * height);
    if (bitmap->bits == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // Only 32-bit top-down rows match cairo's own layout, so only then can cairo draw straight
    // into the memory. Other sections get a separate surface, kept in step by PullFromMemory and
    // PushToMemory.
    bitmap->shadow = !(bitCount == 32 && bitmap->topDown);
    bitmap->surface =
        bitmap->shadow
            ? CreateImageSurface(CAIRO_FORMAT_RGB24, bitmap->width, bitmap->height)
            : cairo_image_surface_create_for_data(bitmap->bits.get(), CAIRO_FORMAT_RGB24,
                                                  bitmap->width, bitmap->height, bitmap->stride);
    // On this return the bitmap's destructor releases both the surface and the bits.
    if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    if (bits != nullptr) *bits = bitmap->bits.get();
    return static_cast<HBITMAP>(AddGdiObject(bitmap));
}

// Works in two measures: the bitmap's width and height stay in units, while the stride and the
// memory count pixels. 300 x 200 at scale 2 gives 600 x 400 pixels, rows of 2400 bytes and 960000
// bytes in all.
HBITMAP CreateScaledDIBSection(int width, int height, int scale, void** bits) {
    if (bits != nullptr) *bits = nullptr;
    if (width <= 0 || height <= 0 || scale < 1 || scale > 8 || width > 65535 || height > 65535) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::size_t pixelsAcross = static_cast<std::size_t>(width) * scale;
    const std::size_t pixelsDown = static_cast<std::size_t>(height) * scale;
    const std::size_t stride = pixelsAcross * 4;
    // Cairo image surfaces go no further than 32767 pixels a side, so the limit applies after
    // scaling: a width of 20000 passes at scale 1 but not at 2.
    if (pixelsAcross > 32767 || pixelsDown > 32767 || stride * pixelsDown > kMaxDibBytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->scale = scale;
    bitmap->bitsPerPixel = 32;
    bitmap->dib = true;
    bitmap->topDown = true;
    bitmap->stride = static_cast<int>(stride);
    bitmap->bits = ZeroedBits(stride * pixelsDown);
    if (bitmap->bits == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    bitmap->surface = cairo_image_surface_create_for_data(
        bitmap->bits.get(), CAIRO_FORMAT_RGB24, static_cast<int>(pixelsAcross),
        static_cast<int>(pixelsDown), bitmap->stride);
    if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Lets drawing code go on using units: at scale 2, a rectangle 10 units wide covers 20 pixels
    // of memory.
    cairo_surface_set_device_scale(bitmap->surface, scale, scale);
    if (bits != nullptr) *bits = bitmap->bits.get();
    return static_cast<HBITMAP>(AddGdiObject(bitmap));
}

BOOL GdiFlush() {
    return true;
}

// Gives null for a handle that is not a bitmap. No cairo reference is added, so the caller must
// not destroy the surface.
cairo_surface_t* GetBitmapSurface(HBITMAP bitmap) {
    auto object = FindGdi<BitmapObject>(bitmap, GdiKind::Bitmap);
    return object != nullptr ? object->surface : nullptr;
}

// Covers the whole bitmap. An unknown handle or a bitmap that is not a DIB section is passed over
// silently.
void SyncBitmapToMemory(HBITMAP bitmap) {
    if (auto object = FindGdi<BitmapObject>(bitmap, GdiKind::Bitmap)) {
        object->PushToMemory(RECT{0, 0, object->width, object->height});
    }
}

// For a section without a shadow this copies nothing but is still needed after direct writes,
// since it marks the surface dirty.
void SyncBitmapFromMemory(HBITMAP bitmap) {
    if (auto object = FindGdi<BitmapObject>(bitmap, GdiKind::Bitmap)) {
        object->PullFromMemory(RECT{0, 0, object->width, object->height});
    }
}

}  // namespace platform
