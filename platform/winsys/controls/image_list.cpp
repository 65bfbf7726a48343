/*
 * Keeps lists of equally sized icons behind handles that are checked against a registry of live
 * lists. Bitmaps are added by reading their cairo surface into straight ARGB pixels, clearing the
 * ones a mask or key colour marks as transparent, and cutting the result into list-sized icons.
 * Each list owns its icons: they come in as new or copied icons, go out as copies, and are
 * destroyed on removal, on replacement or with the list. The registry lock guards the set of
 * handles, and the entry points look a handle up there before they use the list.
 */
#include "platform/winsys/controls/image_list.h"

#include <cairo.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

#include "platform/winsys/winsys.h"

namespace platform {

struct IMAGELIST_ {
    int width = 0;
    int height = 0;
    // Owned by the list; an image's index is its position here, so removing one shifts those after
    // it.
    std::vector<HICON> images;
};

namespace {

// Handles are checked against the lists alive, so a stale one is refused.
std::mutex& ListsLock() {
    static std::mutex lock;
    return lock;
}
std::set<HIMAGELIST>& Lists() {
    // Allocated once and never freed, so the registry stays usable while other static objects are
    // destroyed at exit.
    static auto* lists = new std::set<HIMAGELIST>();
    return *lists;
}

IMAGELIST_* Valid(HIMAGELIST list) {
    // Looks up the pointer value without dereferencing it, which is why a handle to a deleted list
    // can be tested. Null is never registered and comes back as nullptr.
    std::lock_guard<std::mutex> guard(ListsLock());
    return Lists().count(list) ? list : nullptr;
}

// Pixels of a bitmap as straight ARGB rows; empty for a bad handle.
std::vector<std::uint32_t> Pixels(HBITMAP bitmap, int& width, int& height, bool& hasAlpha) {
    cairo_surface_t* surface = bitmap != nullptr ? GetBitmapSurface(bitmap) : nullptr;
    // The width and height outputs stay untouched here, so callers set them to 0 first and test
    // the result for empty.
    if (surface == nullptr) return {};
    // Pending cairo drawing has to reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
    const bool argb = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    hasAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stride bytes apart, which may be more than width * 4, so each row is located by
        // byte offset.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = row[x];
            const std::uint32_t a = argb ? p >> 24 : 0xFF;
            // Alpha 0 is left out to avoid dividing by zero, and 0xFF needs no change. For alpha
            // 128 a stored 64 becomes 64 * 255 / 128 = 127. The cap at 255 keeps a channel larger
            // than its alpha from spilling into the next one.
            if (argb && a != 0 && a != 0xFF) {
                // cairo keeps premultiplied colour.
                auto un = [a](std::uint32_t c) {
                    return std::min<std::uint32_t>(255, c * 255 / a);
                };
                p = (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
            }
            if (argb && a != 0xFF) hasAlpha = true;
            out[static_cast<std::size_t>(y) * width + x] = (a << 24) | (p & 0xFFFFFF);
        }
    }
    return out;
}

// Cuts straight ARGB pixels into images; `transparent` decides per pixel.
template <typename Transparent>
int AddPixels(IMAGELIST_& list, const std::vector<std::uint32_t>& pixels, int width, int height,
              Transparent transparent) {
    // At least one whole image must fit. Rows below the list's height are ignored.
    if (list.width <= 0 || height < list.height || width < list.width) return -1;
    const int first = static_cast<int>(list.images.size());
    std::vector<std::uint32_t> image(static_cast<std::size_t>(list.width) * list.height);
    // Only full-width pieces are taken: a 40 pixel wide bitmap in a 16 pixel list gives images at
    // 0 and 16, and the last 8 columns are dropped.
    for (int left = 0; left + list.width <= width; left += list.width) {
        for (int y = 0; y < list.height; ++y) {
            for (int x = 0; x < list.width; ++x) {
                std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + left + x];
                // The predicate gets bitmap coordinates, not those within the piece, so a mask
                // laid out like the whole strip lines up.
                if (transparent(left + x, y, p)) p = 0;
                image[static_cast<std::size_t>(y) * list.width + x] = p;
            }
        }
        HICON icon = CreateIconFromPixels(list.width, list.height, image.data(), true, 0, 0);
        if (icon == nullptr) break;
        list.images.push_back(icon);
    }
    // Returns the index of the first image added. If an icon fails midway, the ones before it stay
    // in the list and the call still counts as a success.
    return static_cast<int>(list.images.size()) > first ? first : -1;
}

}  // namespace

HIMAGELIST ImageList_Create(int width, int height, UINT, int, int) {
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return nullptr;
    auto* list = new IMAGELIST_();
    list->width = width;
    list->height = height;
    std::lock_guard<std::mutex> guard(ListsLock());
    Lists().insert(list);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    {
        std::lock_guard<std::mutex> guard(ListsLock());
        // Unregistering under the lock comes first: of two calls with the same handle just one
        // gets past this point, so the icons and the list are freed once.
        if (Lists().erase(list) == 0) return false;
    }
    for (HICON icon : list->images) DestroyIcon(icon);
    delete list;
    return true;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    IMAGELIST_* l = Valid(list);
    return l != nullptr ? static_cast<int>(l->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height) {
    IMAGELIST_* l = Valid(list);
    if (l == nullptr) return false;
    if (width != nullptr) *width = l->width;
    if (height != nullptr) *height = l->height;
    return true;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
    IMAGELIST_* l = Valid(list);
    int w = 0, h = 0, mw = 0, mh = 0;
    bool alpha = false, maskAlpha = false;
    const auto pixels = Pixels(image, w, h, alpha);
    if (l == nullptr || pixels.empty()) return -1;
    const auto maskPixels = Pixels(mask, mw, mh, maskAlpha);
    return AddPixels(*l, pixels, w, h, [&](int x, int y, std::uint32_t&) {
        // Without a mask nothing is cleared, and pixels beyond the mask's edges are kept.
        // Elsewhere any mask colour but black makes the pixel transparent.
        if (maskPixels.empty() || x >= mw || y >= mh) return false;
        return (maskPixels[static_cast<std::size_t>(y) * mw + x] & 0xFFFFFF) != 0;
    });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour) {
    IMAGELIST_* l = Valid(list);
    int w = 0, h = 0;
    bool alpha = false;
    const auto pixels = Pixels(image, w, h, alpha);
    if (l == nullptr || pixels.empty()) return -1;
    // COLORREF keeps red in the low byte while the pixels keep blue there, so the channels are
    // swapped: RGB(255, 0, 128) is 0x8000FF as a COLORREF and 0xFF0080 as the key. Alpha takes no
    // part in the comparison.
    const std::uint32_t key =
        (GetRValue(maskColour) << 16) | (GetGValue(maskColour) << 8) | GetBValue(maskColour);
    return AddPixels(*l, pixels, w, h,
                     [key](int, int, std::uint32_t& p) { return (p & 0xFFFFFF) == key; });
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
    IMAGELIST_* l = Valid(list);
    if (l == nullptr || icon == nullptr) return -1;
    if (index < -1 || index >= static_cast<int>(l->images.size())) return -1;
    // Copied before the old image is destroyed, so a failed copy leaves the list unchanged. The
    // caller keeps its own icon.
    HICON copy = CopyIcon(icon);
    if (copy == nullptr) return -1;
    if (index == -1) {
        l->images.push_back(copy);
        return static_cast<int>(l->images.size()) - 1;
    }
    DestroyIcon(l->images[index]);
    l->images[index] = copy;
    return index;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
    IMAGELIST_* l = Valid(list);
    if (l == nullptr || index < -1 || index >= static_cast<int>(l->images.size())) return false;
    // Index -1 empties the list, which stays valid and can be filled again.
    if (index == -1) {
        for (HICON icon : l->images) DestroyIcon(icon);
        l->images.clear();
        return true;
    }
    DestroyIcon(l->images[index]);
    l->images.erase(l->images.begin() + index);
    return true;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style) {
    IMAGELIST_* l = Valid(list);
    if (l == nullptr || index < 0 || index >= static_cast<int>(l->images.size())) return false;
    if (!DrawIconEx(dc, x, y, l->images[index], l->width, l->height, 0, nullptr, DI_NORMAL))
        return false;
    // Runs after the icon is drawn, because it reads the result back from the device context. Each
    // channel becomes the average of the two colours: 200 with a highlight of 100 gives 150.
    if (style & ILD_SELECTED) {
        // Half the highlight colour over the picture's own pixels.
        const COLORREF h = GetSysColor(COLOR_HIGHLIGHT);
        for (int py = 0; py < l->height; ++py) {
            for (int px = 0; px < l->width; ++px) {
                const COLORREF c = GetPixel(dc, x + px, y + py);
                SetPixel(dc, x + px, y + py,
                         RGB((GetRValue(c) + GetRValue(h)) / 2, (GetGValue(c) + GetGValue(h)) / 2,
                             (GetBValue(c) + GetBValue(h)) / 2));
            }
        }
    }
    return true;
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT) {
    IMAGELIST_* l = Valid(list);
    if (l == nullptr || index < 0 || index >= static_cast<int>(l->images.size())) return nullptr;
    // The caller owns the copy and has to destroy it; it stays usable after the image or the list
    // is gone.
    return CopyIcon(l->images[index]);
}

}  // namespace platform
