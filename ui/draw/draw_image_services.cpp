// The built-in image services: PNG files through libpng, resampling with
// cairo's smooth filter.
#include <cairo.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "foundation/codecs/png_chunks.h"
#include "ui/draw/draw_image.h"

namespace {

// Pictures read back from a preview are never larger than this.
constexpr png_uint_32 kMaxSide = 1 << 15;

// The read position in a caller's PNG bytes. It borrows the bytes, and offset never exceeds size.
struct ReadCursor {
    const std::uint8_t* bytes;
    std::size_t size;
    std::size_t offset;
};

void ReadFromMemory(png_structp png, png_bytep target, png_size_t length) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // Comparing with the remaining bytes avoids the overflow that offset + length could give.
    // png_error does not return: it jumps back to the setjmp in DecodePng, so the copy below never
    // runs past the end.
    if (cursor->size - cursor->offset < length) png_error(png, "truncated");
    std::memcpy(target, cursor->bytes + cursor->offset, length);
    cursor->offset += length;
}

// PNG stores pixels per metre, and an inch is 0.0254 m: 2835 gives 72.009, rounded to 72.
int DotsPerInch(png_uint_32 perMetre) {
    return static_cast<int>(std::lround(perMetre * 0.0254));
}

// Converts a picture to straight-alpha RGBA in place.
void ToRgba(DRAW_IMAGE& image) {
    if (image.bitsPerPixel == 32) return;
    // Needs a buffer holding width * height pixels of the stated depth.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(image.width) * image.height * 4);
    const int bytes = image.bitsPerPixel / 8;
    for (std::size_t i = 0, n = static_cast<std::size_t>(image.width) * image.height; i < n; ++i) {
        const std::uint8_t* p = image.pixels.data() + i * bytes;
        // A grey byte is repeated in all three channels, so grey 90 becomes 90, 90, 90, 255;
        // neither source format has alpha, hence the opaque 255.
        rgba[i * 4 + 0] = p[0];
        rgba[i * 4 + 1] = bytes >= 3 ? p[1] : p[0];
        rgba[i * 4 + 2] = bytes >= 3 ? p[2] : p[0];
        rgba[i * 4 + 3] = 255;
    }
    image.pixels = std::move(rgba);
    image.bitsPerPixel = 32;
}

class BuiltInServices : public CQZ_DrawImageServices {
public:
    bool WritePngFile(const DRAW_IMAGE& image, const std::string& path) override {
        // The buffer has to cover all rows before libpng reads from it: a 10 x 4 picture at 24
        // bits needs 30 * 4 = 120 bytes. Larger buffers are accepted and the rest is ignored.
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() < image.RowBytes() * static_cast<std::size_t>(image.height)) {
            return false;
        }
        const int colour = image.bitsPerPixel == 32   ? PNG_COLOR_TYPE_RGBA
                           : image.bitsPerPixel == 24 ? PNG_COLOR_TYPE_RGB
                           : image.bitsPerPixel == 8  ? PNG_COLOR_TYPE_GRAY
                                                      : -1;
        // Other depths are turned away before the file is opened, so an existing file at that path
        // is not truncated for them.
        if (colour < 0) return false;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
        // Set before setjmp and made true only as the last step, so a libpng error at any point
        // leaves it false.
        bool ok = false;
        // A libpng error returns here a second time with a nonzero value, which skips the block
        // and goes on to the clean-up.
        if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
            png_init_io(png, file);
            png_set_compression_level(png, 9);
            png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                         static_cast<png_uint_32>(image.height), 8, colour, PNG_INTERLACE_NONE,
                         PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
            // Dots per inch become pixels per metre: 72 / 0.0254 = 2834.6, written as 2835, which
            // DecodePng turns back into 72.
            png_set_pHYs(png, info,
                         static_cast<png_uint_32>(std::lround(image.resolutionX / 0.0254)),
                         static_cast<png_uint_32>(std::lround(image.resolutionY / 0.0254)),
                         PNG_RESOLUTION_METER);
            png_write_info(png, info);
            for (std::int32_t y = 0; y < image.height; ++y) {
                png_write_row(png,
                              image.pixels.data() + image.RowBytes() * static_cast<std::size_t>(y));
            }
            png_write_end(png, info);
            ok = true;
        }
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        // The file is closed in either case, and closing comes first in the expression so that a
        // failed write still releases it. A failing fclose counts as failure because buffered data
        // may not have reached the disk.
        ok = std::fclose(file) == 0 && ok;
        // No half-written picture is left behind; the file must be closed before it is removed.
        if (!ok) std::remove(path.c_str());
        return ok;
    }

    bool DecodePng(const std::uint8_t* bytes, std::size_t size, DRAW_IMAGE& image) override {
        // The size test comes first because the signature check reads eight bytes.
        if (bytes == nullptr || size < 8 || png_sig_cmp(bytes, 0, 8) != 0 ||
            !PngChunksLieInFile(bytes, size))
            return false;
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
        ReadCursor cursor{bytes, size, 0};
        bool ok = false;
        // Decoding goes into a separate picture declared outside the setjmp block, so the caller's
        // image stays as it was when the data turns out to be damaged.
        DRAW_IMAGE result;
        if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
            png_set_read_fn(png, &cursor, ReadFromMemory);
            // Both limits must be set before png_read_info, which reads the header and the chunks
            // ahead of the pixels.
            png_set_user_limits(png, kMaxSide, kMaxSide);
            png_set_chunk_malloc_max(png, kPngChunkBytesLimit);
            png_read_info(png, info);
            // These steps bring palette, grey, 16-bit and transparent files to one layout of four
            // bytes per pixel, which is what the 32 bits of a fresh DRAW_IMAGE and its RowBytes
            // count on. The 0xFF filler applies only where the file has no alpha of its own.
            png_set_expand(png);
            png_set_strip_16(png);
            png_set_gray_to_rgb(png);
            png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
            // Makes the transformations take effect before the rows are read.
            png_read_update_info(png, info);
            result.width = static_cast<std::int32_t>(png_get_image_width(png, info));
            result.height = static_cast<std::int32_t>(png_get_image_height(png, info));
            png_uint_32 resX = 0, resY = 0;
            int unit = 0;
            // A pHYs chunk without a unit gives only the pixel's proportions, so the default of 72
            // stays.
            if (png_get_pHYs(png, info, &resX, &resY, &unit) && unit == PNG_RESOLUTION_METER) {
                result.resolutionX = DotsPerInch(resX);
                result.resolutionY = DotsPerInch(resY);
            }
            result.pixels.resize(result.RowBytes() * static_cast<std::size_t>(result.height));
            for (std::int32_t y = 0; y < result.height; ++y) {
                png_read_row(png,
                             result.pixels.data() + result.RowBytes() * static_cast<std::size_t>(y),
                             nullptr);
            }
            ok = true;
        }
        png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (ok) image = std::move(result);
        return ok;
    }

    bool Resample(DRAW_IMAGE& image, std::int32_t width, std::int32_t height) override {
        if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0) return false;
        cairo_surface_t* source =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // Cairo holds no image wider or taller than 32767 pixels.
        if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_status(target) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(source);
            cairo_surface_destroy(target);
            return false;
        }
        // Done only once both surfaces exist, so a failure above leaves the picture unchanged.
        ToRgba(image);
        cairo_surface_flush(source);
        for (std::int32_t y = 0; y < image.height; ++y) {
            // Cairo's rows may be padded, so the address comes from its stride and not from width
            // * 4.
            auto* row = reinterpret_cast<std::uint32_t*>(
                cairo_image_surface_get_data(source) + y * cairo_image_surface_get_stride(source));
            for (std::int32_t x = 0; x < image.width; ++x) {
                const std::uint8_t* p =
                    image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
                const std::uint32_t a = p[3];
                // Cairo's ARGB32 holds colours already multiplied by alpha. With alpha 128, a
                // colour of 200 becomes (25600 + 127) / 255 = 100.
                auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
            }
        }
        // Tells cairo that the pixels were written behind its back; the flush before the loop is
        // the other half of that rule.
        cairo_surface_mark_dirty(source);
        cairo_t* cr = cairo_create(target);
        // The scale must be set before the source, because cairo fixes the pattern's position with
        // the matrix in force at that moment.
        cairo_scale(cr, static_cast<double>(width) / image.width,
                    static_cast<double>(height) / image.height);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // Repeats the border pixels outward, so the filter does not blend the edges with
        // transparency.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
        image.width = width;
        image.height = height;
        image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
        for (std::int32_t y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                cairo_image_surface_get_data(target) + y * cairo_image_surface_get_stride(target));
            for (std::int32_t x = 0; x < width; ++x) {
                std::uint8_t* p =
                    image.pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
                const std::uint32_t a = row[x] >> 24;
                auto straight = [a](std::uint32_t c) {
                    // Undoes the multiplication: 100 at alpha 128 gives (25500 + 64) / 128 = 199,
                    // one less than the original 200 through rounding. Alpha 0 has no colour to
                    // recover and would divide by zero, and the cap keeps the result within a
                    // byte.
                    return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a);
                };
                p[0] = static_cast<std::uint8_t>(straight((row[x] >> 16) & 0xFF));
                p[1] = static_cast<std::uint8_t>(straight((row[x] >> 8) & 0xFF));
                p[2] = static_cast<std::uint8_t>(straight(row[x] & 0xFF));
                p[3] = static_cast<std::uint8_t>(a);
            }
        }
        cairo_surface_destroy(source);
        cairo_surface_destroy(target);
        return true;
    }

    void Sharpen(DRAW_IMAGE& /*image*/) override {}
};

BuiltInServices& BuiltIn() {
    // Created at the first call and kept until the program ends, so the reference stays valid.
    static BuiltInServices services;
    return services;
}

// Not owned: an installed object must outlive its use here, or be replaced through
// SetDrawImageServices before it is destroyed.
CQZ_DrawImageServices* installed = nullptr;

}  // namespace

CQZ_DrawImageServices& DrawImageServices() {
    // Looked up at each call, so a newly installed service is used from the next call on; a
    // reference kept from earlier still names the old one.
    return installed != nullptr ? *installed : BuiltIn();
}

void SetDrawImageServices(CQZ_DrawImageServices* services) {
    installed = services;
}
