/*
 * Checks that surfaces from CreateImageSurface start clear, can be drawn on up to their last pixel
 * and give back their memory, and that impossible sizes yield a surface with an error status. One
 * loop takes each case from creation through drawing to release, reading pixels through a helper
 * that flushes cairo first.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>

#include "platform/core/huge_pages.h"
#include "platform/winsys/gdi/image_surface.h"

namespace {

// Reads four bytes per pixel, so it suits RGB24 and ARGB32 but not A8, which has one byte.
std::uint32_t Pixel(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

TEST(ImageSurface, SmallAndLargeSurfacesStartClearDrawAndRelease) {
    struct Case {
        cairo_format_t format;
        int width, height;
        bool ownPages;
    };
    const Case cases[] = {
        {CAIRO_FORMAT_RGB24, 64, 64, false},
        {CAIRO_FORMAT_ARGB32, 1200, 900, true},  // a window's size
        {CAIRO_FORMAT_A8, 4000, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        cairo_surface_t* surface = platform::winsys::CreateImageSurface(c.format, c.width, c.height);
        ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_format(surface), c.format);
        EXPECT_EQ(cairo_image_surface_get_width(surface), c.width);
        EXPECT_EQ(cairo_image_surface_get_height(surface), c.height);
        EXPECT_EQ(cairo_image_surface_get_stride(surface),
                  cairo_format_stride_for_width(c.format, c.width));
        unsigned char* data = cairo_image_surface_get_data(surface);
        // Surfaces with pages of their own begin on a huge page boundary; the small one is
        // expected not to.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % platform::kHugePageBytes == 0,
                  c.ownPages);
        if (c.format != CAIRO_FORMAT_A8) {
            EXPECT_EQ(Pixel(surface, c.width - 1, c.height - 1), 0u);
            cairo_t* cr = cairo_create(surface);
            cairo_set_source_rgb(cr, 1, 0, 0);
            // The 2 x 2 corner lies at the very end of the data, so a buffer that is too short
            // would show here.
            cairo_rectangle(cr, c.width - 2, c.height - 2, 2, 2);
            cairo_fill(cr);
            cairo_destroy(cr);
            // The top byte is masked off because RGB24 leaves it unused.
            EXPECT_EQ(Pixel(surface, c.width - 1, c.height - 1) & 0xFFFFFFu, 0xFF0000u);
            EXPECT_EQ(Pixel(surface, 0, 0), 0u);
        }
        // Worked out before the destroy, while the stride can still be asked for. Afterwards msync
        // fails on the range if it is no longer mapped.
        const std::size_t bytes =
            static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * c.height;
        cairo_surface_destroy(surface);
        // The surface's own pages go with it.
        if (c.ownPages) EXPECT_NE(msync(data, bytes, MS_ASYNC), 0);
    }
}

TEST(ImageSurface, ImpossibleSizesGiveAnErrorSurface) {
    // 40000 exceeds the 32767 pixels a side that cairo allows an image.
    for (const auto& [w, h] : {std::pair{-1, 10}, std::pair{10, -1}, std::pair{40000, 40000}}) {
        cairo_surface_t* surface = platform::winsys::CreateImageSurface(CAIRO_FORMAT_ARGB32, w, h);
        EXPECT_NE(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS) << w << " x " << h;
        cairo_surface_destroy(surface);
    }
}

}  // namespace
