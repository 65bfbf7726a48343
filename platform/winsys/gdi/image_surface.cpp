/*
 * Creates cairo image surfaces, putting large ones on separately mapped zeroed pages. The surface
 * then owns its mapping through cairo user data, whose destroy callback unmaps it. Small or
 * invalid sizes and failed mappings fall back to cairo's own allocation.
 */
#include "platform/winsys/gdi/image_surface.h"

#include "platform/core/huge_pages.h"

namespace platform::winsys {

namespace {

// Cairo identifies user data by the key's address, so its content does not matter.
const cairo_user_data_key_t kPagesKey{};

void ReleasePages(void* data) {
    auto* pages = static_cast<MappedPages*>(data);
    UnmapZeroedPages(*pages);
    delete pages;
}

}  // namespace

cairo_surface_t* CreateImageSurface(cairo_format_t format, int width, int height) {
    // cairo's own limit on either side; it gives the error surface.
    constexpr int kMaxSide = 32767;
    const int stride = cairo_format_stride_for_width(format, width);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || stride <= 0) {
        return cairo_image_surface_create(format, width, height);
    }
    const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    // Below one huge page a mapping of its own is not used.
    if (bytes < kHugePageBytes) return cairo_image_surface_create(format, width, height);
    auto* pages = new MappedPages(MapZeroedPages(bytes));
    if (pages->data == nullptr) {
        delete pages;
        return cairo_image_surface_create(format, width, height);
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(pages->data), format, width, height, stride);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface, &kPagesKey, pages, ReleasePages) !=
            CAIRO_STATUS_SUCCESS) {
        // The surface goes first because it points into the pages. The callback was not attached
        // on this path, so the pages are released by hand, once.
        cairo_surface_destroy(surface);
        ReleasePages(pages);
        return cairo_image_surface_create(format, width, height);
    }
    return surface;
}

}  // namespace platform::winsys
