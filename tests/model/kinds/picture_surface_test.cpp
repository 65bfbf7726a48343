// A picture's cairo surface: straight R, G, B, A bytes become premultiplied
// A, R, G, B words, each colour times alpha / 255 truncated.
#include "model/kinds/picture_surface.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <string>

#include "model/kinds/picture.h"

namespace {

// Every colour value under every alpha, in the three colour places.
CQZ_Image EveryPair(std::uint16_t bits) {
    CQZ_Image picture;
    picture.width = 256;
    picture.height = 256;
    picture.bitsPerPixel = bits;
    const std::size_t step = bits / 8u;
    picture.pixels.resize(std::size_t(256) * 256 * step);
    // Rows stand for alpha and columns for the colour value, so pixel (v, a) of the surface can be
    // checked from its coordinates alone.
    for (std::uint32_t a = 0; a < 256; ++a) {
        for (std::uint32_t v = 0; v < 256; ++v) {
            std::uint8_t* p = &picture.pixels[(std::size_t(a) * 256 + v) * step];
            p[0] = static_cast<std::uint8_t>(v);
            if (step >= 3) {
                // The three places differ, so exchanged channels show: a value of 30 gives 30, 225
                // and 10.
                p[1] = static_cast<std::uint8_t>(255 - v);
                p[2] = static_cast<std::uint8_t>(v / 3);
            }
            // At 24 and 8 bits there is no alpha byte, so the 256 rows are alike.
            if (step == 4) p[3] = static_cast<std::uint8_t>(a);
        }
    }
    return picture;
}

std::uint32_t Word(cairo_surface_t* surface, std::uint32_t x, std::uint32_t y) {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + std::size_t(y) * cairo_image_surface_get_stride(surface);
    // The stride is in bytes, so the row is found before the cast. Cairo keeps a pixel as one
    // 32-bit word in the machine's own byte order, and reading whole words makes the test
    // independent of that order.
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

TEST(PictureSurface, EveryColourUnderEveryAlphaIsPremultipliedAndTruncated) {
    for (const std::uint16_t bits : {32, 24, 8}) {
        for (const bool silhouette : {false, true}) {
            SCOPED_TRACE(std::to_string(bits) + (silhouette ? " silhouette" : ""));
            const CQZ_Image picture = EveryPair(bits);
            cairo_surface_t* surface = NewPictureSurface(picture, silhouette);
            ASSERT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
            int wrong = 0;
            for (std::uint32_t a = 0; a < 256; ++a) {
                for (std::uint32_t v = 0; v < 256; ++v) {
                    const std::uint32_t alpha = bits == 32 ? a : 255;
                    std::uint32_t r = v, g = bits >= 24 ? 255 - v : v, b = bits >= 24 ? v / 3 : v;
                    // A silhouette is white under the picture's own alpha, so after premultiplying
                    // each colour equals alpha.
                    if (silhouette) r = g = b = 255;
                    // For v = 200 and alpha = 128 the products give 200 * 128 / 255 = 100, 55 *
                    // 128 / 255 = 27 and 66 * 128 / 255 = 33, so the word is 0x80641B21. Rounding
                    // to nearest would make the green 28.
                    const std::uint32_t expected = alpha << 24 | (r * alpha / 255) << 16 |
                                                   (g * alpha / 255) << 8 | (b * alpha / 255);
                    // The count goes up for each wrong pixel, but just the first three are
                    // reported, so that a broken conversion does not print 65536 failures.
                    if (Word(surface, v, a) != expected && ++wrong <= 3)
                        ADD_FAILURE() << "value " << v << " alpha " << alpha;
                }
            }
            EXPECT_EQ(wrong, 0);
            cairo_surface_destroy(surface);
        }
    }
}

// A part filled: inside it the words the whole picture's surface holds,
// outside it nothing; odd widths and offsets take the pixels left over
// beside whole blocks.
TEST(PictureSurface, AreaIsFilledAsTheWholeAndTheRestLeftTransparent) {
    const CQZ_Image picture = EveryPair(32);
    // Serves as the reference for the parts; the test above checks its words against the formula.
    cairo_surface_t* whole = NewPictureSurface(picture);
    struct Case {
        PICTURE_AREA area;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 256, 256}, "everything"},
        {{3, 5, 40, 9}, "odd left and width"},
        {{17, 250, 256, 256}, "to the corner"},
        {{200, 10, 999, 12}, "past the right edge"},
        {{31, 7, 48, 200}, "one block and one pixel"},
        {{12, 12, 12, 40}, "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The surface keeps the full picture's size whatever the area, so the loops below can read
        // it at the picture's own coordinates.
        cairo_surface_t* part = NewPictureSurface(picture, c.area);
        ASSERT_EQ(cairo_surface_status(part), CAIRO_STATUS_SUCCESS);
        int wrong = 0;
        for (std::uint32_t y = 0; y < 256; ++y) {
            for (std::uint32_t x = 0; x < 256; ++x) {
                // Left and top belong to the area, right and bottom do not. A left equal to the
                // right therefore means empty, and a right of 999 simply ends at the picture's
                // edge.
                const bool inside =
                    x >= c.area.left && x < c.area.right && y >= c.area.top && y < c.area.bottom;
                // Row 0 has alpha 0, so its words are zero inside the area too; it is the later
                // rows that tell filled from unfilled.
                const std::uint32_t expected = inside ? Word(whole, x, y) : 0;
                if (Word(part, x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y;
            }
        }
        EXPECT_EQ(wrong, 0);
        cairo_surface_destroy(part);
    }
    cairo_surface_destroy(whole);
}

}  // namespace
