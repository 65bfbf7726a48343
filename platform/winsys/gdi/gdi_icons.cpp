// Icons and cursors.
#include "platform/winsys/gdi/gdi_icons.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/internal/device_context.h"
#include "platform/winsys/gdi/internal/gdi_paint.h"

namespace platform {

using namespace winsys;

namespace {

// Start of row y as 32-bit pixels. The surface must be an image with four bytes per pixel, and y
// must be within it. The stride is in bytes, so it is added before the cast.
std::uint32_t* Row(cairo_surface_t* surface, int y) {
    return reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                            y * cairo_image_surface_get_stride(surface));
}

// Converts straight alpha to the premultiplied form that cairo's ARGB32 expects, rounding to
// nearest: a channel of 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
std::uint32_t Premultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    auto channel = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

// The reverse of Premultiply, as near as eight bits allow: 100 at alpha 128 gives (25500 + 64) /
// 128 = 199, where 200 went in. Alpha 0 has lost its colour and would divide by zero, so it
// answers 0. The cap at 255 stops a channel larger than its alpha from spilling into the next one.
std::uint32_t Unpremultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 0) return 0;
    auto channel = [a](std::uint32_t c) {
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    };
    return (a << 24) | (channel((argb >> 16) & 0xFF) << 16) | (channel((argb >> 8) & 0xFF) << 8) |
           channel(argb & 0xFF);
}

// Takes over the caller's reference on the image, which ~IconObject releases. Callers must pass a
// surface of their own and not destroy it afterwards.
HICON AddIcon(cairo_surface_t* image, bool isIcon, POINT hotSpot) {
    auto icon = std::make_shared<IconObject>();
    icon->image = image;
    icon->isIcon = isIcon;
    icon->hotSpot = hotSpot;
    return static_cast<HICON>(AddGdiObject(icon));
}

// True when any pixel of a 32-bit DIB carries alpha.
bool HasAlpha(const BitmapObject& bitmap) {
    // Bitmaps of other depths have no alpha byte, so CreateIconIndirect falls back on the mask for
    // them.
    if (!bitmap.dib || bitmap.bitsPerPixel != 32) return false;
    // Rows are read in memory order; top-down or bottom-up makes no difference when looking for
    // any nonzero byte.
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* row =
            bitmap.bits.get() + static_cast<std::ptrdiff_t>(y) * bitmap.stride;
        for (int x = 0; x < bitmap.width; ++x) {
            if (row[x * 4 + 3] != 0) return true;
        }
    }
    return false;
}

// Answers the shared handle for one of the listed ids, or null for any other id. The objects are
// made together on the first call, and call_once keeps concurrent first calls from creating them
// twice.
HCURSOR StandardCursor(int id) {
    static constexpr int ids[] = {
        IDC_ARROW,  IDC_IBEAM,  IDC_WAIT,    IDC_CROSS, IDC_UPARROW, IDC_SIZENWSE,    IDC_SIZENESW,
        IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO,    IDC_HAND,    IDC_APPSTARTING, IDC_HELP};
    static HCURSOR cursors[std::size(ids)] = {};
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < std::size(ids); ++i) {
            auto cursor = std::make_shared<IconObject>();
            // A new cairo image is fully transparent and nothing is drawn on it; the cursor is
            // identified by standardCursor, which StandardCursorId reads back.
            cursor->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
            cursor->isIcon = false;
            cursor->standardCursor = ids[i];
            cursor->stock = true;
            cursors[i] = static_cast<HCURSOR>(AddGdiObject(cursor));
        }
    });
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        if (ids[i] == id) return cursors[i];
    }
    return nullptr;
}

}  // namespace

namespace winsys {

IconObject::~IconObject() {
    if (image != nullptr) cairo_surface_destroy(image);
}

}  // namespace winsys

HICON CreateIconIndirect(const ICONINFO* info) {
    if (info == nullptr) return nullptr;
    // The colour bitmap is required, while the mask is optional: without mask and alpha the icon
    // is fully opaque.
    auto colour = FindGdi<BitmapObject>(info->hbmColor, GdiKind::Bitmap);
    if (colour == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto mask = FindGdi<BitmapObject>(info->hbmMask, GdiKind::Bitmap);
    // Pixels written directly into the bitmaps' memory must reach their surfaces before the loop
    // below reads them.
    colour->PullFromMemory(RECT{0, 0, colour->width, colour->height});
    if (mask != nullptr) mask->PullFromMemory(RECT{0, 0, mask->width, mask->height});
    // A 32-bit bitmap with every alpha byte 0 is treated as having no alpha, and the mask decides.
    // Otherwise such an icon would come out invisible.
    const bool alpha = HasAlpha(*colour);
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, colour->width, colour->height);
    cairo_surface_flush(colour->surface);
    cairo_surface_flush(image);
    for (int y = 0; y < colour->height; ++y) {
        const std::uint32_t* source = Row(colour->surface, y);
        std::uint32_t* target = Row(image, y);
        // Colour comes from the surface but alpha from the bitmap's own memory, where rows may run
        // bottom-up. In a bottom-up bitmap 32 rows high, image row 0 is memory row 31.
        const std::uint8_t* memory =
            alpha ? colour->bits.get() +
                        static_cast<std::ptrdiff_t>(colour->topDown ? y : colour->height - 1 - y) *
                            colour->stride
                  : nullptr;
        for (int x = 0; x < colour->width; ++x) {
            std::uint32_t a = 255;
            if (alpha) {
                a = memory[x * 4 + 3];
            } else if (mask != nullptr && x < mask->width && y < mask->height) {
                // Set mask bits (white) are transparent.
                a = (Row(mask->surface, y)[x] & 0xFF) > 127 ? 0 : 255;
            }
            target[x] = Premultiply((a << 24) | (source[x] & 0x00FFFFFF));
        }
    }
    cairo_surface_mark_dirty(image);
    return AddIcon(image, info->fIcon != 0,
                   POINT{static_cast<LONG>(info->xHotspot), static_cast<LONG>(info->yHotspot)});
}

HICON CreateIconFromPixels(int width, int height, const std::uint32_t* argb, BOOL isIcon, int hotX,
                           int hotY) {
    // The size limit also keeps the index y * width + x within an int: 4096 x 4096 is about 16.8
    // million pixels.
    if (argb == nullptr || width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(image);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* target = Row(image, y);
        // The input is straight ARGB, packed without padding between rows, so its row step is
        // width and not the surface's stride.
        for (int x = 0; x < width; ++x) target[x] = Premultiply(argb[y * width + x]);
    }
    cairo_surface_mark_dirty(image);
    return AddIcon(image, isIcon != 0, POINT{hotX, hotY});
}

HICON CreateIconFromSurface(cairo_surface_t* source, BOOL isIcon, int hotX, int hotY) {
    // The status is checked first, because a surface in an error state has no usable type, format
    // or size.
    if (source == nullptr || cairo_surface_status(source) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(image);
    // SOURCE replaces the target pixels, alpha included. Both surfaces are ARGB32 and so already
    // premultiplied, and Premultiply must not be applied again. The caller keeps its own reference
    // on the source.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return AddIcon(image, isIcon != 0, POINT{hotX, hotY});
}

BOOL DestroyIcon(HICON icon) {
    // The lookup by kind comes first, so a handle to a pen or a bitmap is refused instead of being
    // removed.
    auto object = FindGdi<IconObject>(icon, GdiKind::Icon);
    return object != nullptr && RemoveGdiObject(icon);
}

BOOL DestroyCursor(HCURSOR cursor) {
    return DestroyIcon(cursor);
}

// Makes a separate image, so the copy and the original can be destroyed in either order. Only
// image, kind and hot spot are carried over, not standardCursor.
HICON CopyIcon(HICON icon) {
    auto object = FindGdi<IconObject>(icon, GdiKind::Icon);
    if (object == nullptr) return nullptr;
    const int w = cairo_image_surface_get_width(object->image);
    const int h = cairo_image_surface_get_height(object->image);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, object->image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    return AddIcon(image, object->isIcon, object->hotSpot);
}

BOOL GetIconSize(HICON icon, SIZE* size) {
    auto object = FindGdi<IconObject>(icon, GdiKind::Icon);
    if (object == nullptr || size == nullptr) return false;
    *size = SIZE{cairo_image_surface_get_width(object->image),
                 cairo_image_surface_get_height(object->image)};
    return true;
}

// Rebuilds the two bitmaps that CreateIconIndirect takes: straight-alpha colour and a one-bit
// mask. Both are new on each call and are handed to the caller, who has to delete them.
BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    auto object = FindGdi<IconObject>(icon, GdiKind::Icon);
    if (object == nullptr || info == nullptr) return false;
    const int w = cairo_image_surface_get_width(object->image);
    const int h = cairo_image_surface_get_height(object->image);
    BITMAPINFO header{};
    header.bmiHeader.biWidth = w;
    // A negative height asks for top-down rows, so row y of the image and of the bitmap match in
    // the loop below.
    header.bmiHeader.biHeight = -h;
    header.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &header, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (colour == nullptr) return false;
    // Mask rows are padded to 16 bits: a width of 20 needs (35 / 16) * 2 = 4 bytes per row. The
    // vector starts at 0, meaning opaque.
    std::vector<std::uint8_t> maskBits(static_cast<std::size_t>(((w + 15) / 16) * 2 * h), 0);
    cairo_surface_flush(object->image);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* source = Row(object->image, y);
        auto* target =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(bits) + y * w * 4);
        for (int x = 0; x < w; ++x) {
            target[x] = Unpremultiply(source[x]);
            // Only fully transparent pixels set a mask bit, leftmost pixel in the highest bit: x =
            // 10 is byte 1, bit 0x20. Partial alpha survives in the colour bitmap alone.
            if ((source[x] >> 24) == 0)
                maskBits[y * ((w + 15) / 16) * 2 + x / 8] |= 0x80 >> (x % 8);
        }
    }
    // The pixels were written through the raw memory pointer, so the bitmap's surface has to be
    // brought up to date.
    SyncBitmapFromMemory(colour);
    info->fIcon = object->isIcon;
    info->xHotspot = static_cast<DWORD>(object->hotSpot.x);
    info->yHotspot = static_cast<DWORD>(object->hotSpot.y);
    info->hbmColor = colour;
    info->hbmMask = CreateBitmap(w, h, 1, 1, maskBits.data());
    return true;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT /*step*/,
                HBRUSH background, UINT flags) {
    auto context = FindDc(dc);
    auto object = FindGdi<IconObject>(icon, GdiKind::Icon);
    if (context == nullptr || object == nullptr) return false;
    const int iconWidth = cairo_image_surface_get_width(object->image);
    const int iconHeight = cairo_image_surface_get_height(object->image);
    // Zero means the system size with DI_DEFAULTSIZE and the icon's own size without it. Width and
    // height are settled separately, in logical units.
    if (width == 0) width = (flags & DI_DEFAULTSIZE) ? kSystemIconSize : iconWidth;
    if (height == 0) height = (flags & DI_DEFAULTSIZE) ? kSystemIconSize : iconHeight;
    const RECT device = context->ToDevice(RECT{x, y, x + width, y + height});
    if (IsRectEmpty(&device)) return true;
    // The background covers the whole target rectangle and must come before the icon, whose
    // transparent parts let it show.
    if (auto brush = background != nullptr ? FindBrush(background) : nullptr) {
        FillDeviceRect(*context, device, *brush);
    }
    DrawScope scope(*context, device);
    cairo_t* cr = scope.cr();
    cairo_rectangle(cr, device.left, device.top, RectWidth(device), RectHeight(device));
    // Limits drawing to the target rectangle, as smoothing during scaling could otherwise spread
    // past its edges.
    cairo_clip(cr);
    cairo_translate(cr, device.left, device.top);
    // Maps the icon's pixels onto the device rectangle: a 16-pixel icon drawn 32 pixels wide is
    // scaled by 2.
    cairo_scale(cr, static_cast<double>(RectWidth(device)) / iconWidth,
                static_cast<double>(RectHeight(device)) / iconHeight);
    cairo_set_source_surface(cr, object->image, 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source
    // surface.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Applies when DI_MASK is given without the image flag; any other combination draws the image.
    if ((flags & DI_NORMAL) == DI_MASK) {
        // The mask alone: black where the icon is opaque.
        cairo_set_source_rgb(cr, 0, 0, 0);
        // The icon's alpha serves as the stencil, so partly transparent pixels are darkened in
        // proportion.
        cairo_mask_surface(cr, object->image, 0, 0);
    } else {
        cairo_paint(cr);
    }
    return true;
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) {
    // Zero sizes together with DI_DEFAULTSIZE give a kSystemIconSize square, whatever size the
    // image has.
    return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

HCURSOR LoadStandardCursor(const char16_t* name) {
    // A standard cursor is named by a small integer stored in the pointer itself, which must not
    // be dereferenced. A real string is refused here.
    if (!IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return StandardCursor(static_cast<int>(reinterpret_cast<std::uintptr_t>(name)));
}

int StandardCursorId(HCURSOR cursor) {
    auto object = FindGdi<IconObject>(cursor, GdiKind::Icon);
    // Answers 0 for a handle that is not an icon or cursor.
    return object != nullptr ? object->standardCursor : 0;
}

}  // namespace platform
