// The PNG writers: every file is made whole in memory first and then written
// in one safe step, so a failure leaves no partial file.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/picture_codec.h"
#include "raster/png/image_png.h"

namespace {

// What one PNG file holds; `fillRow` writes row y in the colour type's
// samples.
struct PngWriteJob {
    int width = 0;
    int height = 0;
    int colourType = PNG_COLOR_TYPE_RGB;
    bool memoryLevel9 = true;
    bool resolution = false;
    int resolutionX = 72;
    int resolutionY = 72;
    const std::uint8_t* palette = nullptr;  // B, G, R, unused entries
    int paletteCount = 0;
    bool flushEachRow = false;
    std::function<void(int y, std::uint8_t* row)> fillRow;
};

// Outside the function with the jump point, so that a long jump skips no
// destructor.
struct PngWriteState {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> row;
    bool outOfMemory = false;
};

void PngWriteToBlock(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<PngWriteState*>(png_get_io_ptr(png));
    try {
        state->bytes.insert(state->bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        state->outOfMemory = true;
        png_error(png, "out of memory");
    }
}
void PngFlushNothing(png_structp) {}
void PngEncodeError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngEncodeWarning(png_structp, png_const_charp) {}

// Pixels per metre for dots per inch, rounded as the program always has.
png_uint_32 PerMetre(int dotsPerInch) {
    return static_cast<png_uint_32>((std::int64_t(dotsPerInch) * 10000 + 127) / 254);
}

bool UsableSize(int width, int height) {
    return width > 0 && height > 0 &&
           std::uint64_t(width) * std::uint64_t(height) <= kMaxPicturePixels;
}

bool EncodePngJob(const PngWriteJob& job, PngWriteState& state) {
    const int channels = job.colourType == PNG_COLOR_TYPE_RGBA  ? 4
                         : job.colourType == PNG_COLOR_TYPE_RGB ? 3
                                                                : 1;
    state.row.resize(std::size_t(job.width) * channels);
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngEncodeError, PngEncodeWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &state, PngWriteToBlock, PngFlushNothing);
    png_set_compression_level(png, 9);
    if (job.memoryLevel9) png_set_compression_mem_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(job.width), png_uint_32(job.height), 8, job.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (job.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_color colours[256];
        for (int i = 0; i < job.paletteCount; ++i) {
            colours[i].red = job.palette[4 * i + 2];
            colours[i].green = job.palette[4 * i + 1];
            colours[i].blue = job.palette[4 * i];
        }
        png_set_PLTE(png, info, colours, job.paletteCount);
    }
    if (job.resolution && job.resolutionX > 0 && job.resolutionY > 0)
        png_set_pHYs(png, info, PerMetre(job.resolutionX), PerMetre(job.resolutionY),
                     PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < job.height; ++y) {
        job.fillRow(y, state.row.data());
        png_write_row(png, state.row.data());
        if (job.flushEachRow) png_write_flush(png);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool WritePngJob(const PngWriteJob& job, const CQZ_FilePath& path) {
    if (path.GetPathUtf8().empty()) return false;
    PngWriteState state;
    if (!EncodePngJob(job, state) || state.bytes.size() > UINT32_MAX) return false;
    return path.WriteData(state.bytes.data(), static_cast<std::uint32_t>(state.bytes.size()), true);
}

// Row y of a picture in the layout of CQZ_Image as R, G, B(, A) samples;
// 8-bit grey becomes grey RGB.
std::function<void(int, std::uint8_t*)> PictureRows(int width, int bitsPerPixel,
                                                    const std::uint8_t* pixels) {
    return [=](int y, std::uint8_t* row) {
        const std::size_t count = std::size_t(width);
        const std::uint8_t* from = pixels + std::size_t(y) * count * std::size_t(bitsPerPixel / 8);
        if (bitsPerPixel == 8) {
            for (std::size_t x = 0; x < count; ++x)
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = from[x];
        } else {
            std::memcpy(row, from, count * std::size_t(bitsPerPixel / 8));
        }
    };
}

}  // namespace

bool WritePngFile(int width, int height, std::uint16_t bitsPerPixel, const std::uint8_t* pixels,
                  const CQZ_FilePath& path) {
    if (pixels == nullptr || !UsableSize(width, height) ||
        (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return false;
    PngWriteJob job;
    job.width = width;
    job.height = height;
    job.colourType = bitsPerPixel == 32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    job.fillRow = PictureRows(width, bitsPerPixel, pixels);
    return WritePngJob(job, path);
}

bool WritePngFileFromBitmap(const RAW_BITMAP& bitmap, const CQZ_FilePath& path) {
    if (bitmap.pixels == nullptr || !UsableSize(bitmap.width, bitmap.height)) return false;
    PngWriteJob job;
    job.width = bitmap.width;
    job.height = bitmap.height;
    job.resolutionX = bitmap.resolutionX;
    job.resolutionY = bitmap.resolutionY;
    job.resolution = bitmap.resolutionX != 72 || bitmap.resolutionY != bitmap.resolutionX;
    const int width = bitmap.width;
    const std::uint8_t* pixels = bitmap.pixels;
    if (bitmap.palette != nullptr) {
        // Index rows: every index must name a palette entry.
        if (bitmap.bitsPerPixel != 8 || bitmap.paletteCount < 1 || bitmap.paletteCount > 256)
            return false;
        const std::size_t count = std::size_t(bitmap.width) * std::size_t(bitmap.height);
        for (std::size_t i = 0; i < count; ++i)
            if (pixels[i] >= bitmap.paletteCount) return false;
        job.colourType = PNG_COLOR_TYPE_PALETTE;
        job.memoryLevel9 = false;
        job.palette = bitmap.palette;
        job.paletteCount = bitmap.paletteCount;
        job.flushEachRow = true;
        job.fillRow = [=](int y, std::uint8_t* row) {
            std::memcpy(row, pixels + std::size_t(y) * std::size_t(width), std::size_t(width));
        };
        return WritePngJob(job, path);
    }
    const int bits = bitmap.bitsPerPixel;
    if (bits != 8 && bits != 24 && bits != 32) return false;
    job.colourType = bits == 32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    job.fillRow = [=](int y, std::uint8_t* row) {
        const std::size_t step = std::size_t(bits / 8);
        const std::uint8_t* from = pixels + std::size_t(y) * std::size_t(width) * step;
        const std::size_t outStep = bits == 32 ? 4 : 3;
        for (std::size_t x = 0; x < std::size_t(width); ++x, from += step, row += outStep) {
            if (bits == 8) {
                row[0] = row[1] = row[2] = from[0];
                continue;
            }
            row[0] = from[2];
            row[1] = from[1];
            row[2] = from[0];
            if (bits == 32) row[3] = from[3];
        }
    };
    return WritePngJob(job, path);
}

std::unique_ptr<std::uint8_t[]> EncodeImageAsPng(const CQZ_Image& image, int* size) {
    if (!image.HasPixels() || image.width > 0x7FFFFFFFu || image.height > 0x7FFFFFFFu ||
        !UsableSize(int(image.width), int(image.height)))
        return nullptr;
    PngWriteJob job;
    job.width = int(image.width);
    job.height = int(image.height);
    job.colourType = image.bitsPerPixel == 32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    job.resolution = true;
    job.resolutionX = image.resolutionX;
    job.resolutionY = image.resolutionY;
    job.fillRow = PictureRows(job.width, image.bitsPerPixel, image.pixels.data());
    PngWriteState state;
    if (!EncodePngJob(job, state) || state.bytes.size() > 0x7FFFFFFFu) return nullptr;
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[state.bytes.size()]);
    if (!block) return nullptr;
    std::memcpy(block.get(), state.bytes.data(), state.bytes.size());
    if (size != nullptr) *size = static_cast<int>(state.bytes.size());
    return block;
}
