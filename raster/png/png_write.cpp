// The PNG writers: every file is made whole in memory first and then written
// in one safe step, so a failure leaves no partial file. The image data is
// packed at compression level 9 (foundation/codecs/png_encode.h).
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "foundation/codecs/png_encode.h"
#include "foundation/files/file_path.h"
#include "model/kinds/picture_codec.h"
#include "raster/png/image_png.h"

namespace {

// Pixels per metre for dots per inch, rounded as the program always has.
std::uint32_t PerMetre(int dotsPerInch) {
    // An inch is 0.0254 m, so the factor is 10000 / 254, and adding 127 rounds to the nearest: 72
    // gives 720127 / 254 = 2835. The 64-bit product keeps values above 214748 from overflowing.
    return static_cast<std::uint32_t>((std::int64_t(dotsPerInch) * 10000 + 127) / 254);
}

// The signs are tested before the casts, which would turn a negative side into a huge number.
bool UsableSize(int width, int height) {
    return width > 0 && height > 0 &&
           std::uint64_t(width) * std::uint64_t(height) <= kMaxPicturePixels;
}

// The job still lacks its rows: each writer must set fillRow before encoding. The palette writer
// also replaces the colour type chosen here.
PNG_ENCODE_JOB NewJob(int width, int height, bool alpha) {
    PNG_ENCODE_JOB job;
    job.width = std::uint32_t(width);
    job.height = std::uint32_t(height);
    job.colour = alpha ? PNG_ENCODE_RGBA : PNG_ENCODE_RGB;
    return job;
}

void SetResolution(PNG_ENCODE_JOB& job, int resolutionX, int resolutionY) {
    // Both axes are set or neither, so one unusable value leaves the job's defaults for both.
    if (resolutionX <= 0 || resolutionY <= 0) return;
    job.pixelsPerMetreX = PerMetre(resolutionX);
    job.pixelsPerMetreY = PerMetre(resolutionY);
}

// All the encoding happens before the path is written to, so a picture that cannot be encoded does
// not touch an existing file. The size limit is there because WriteData takes a 32-bit count.
bool WritePngJob(const PNG_ENCODE_JOB& job, const CQZ_FilePath& path) {
    if (path.GetPathUtf8().empty()) return false;
    std::vector<std::uint8_t> bytes;
    if (!EncodePngFile(job, bytes) || bytes.size() > UINT32_MAX) return false;
    return path.WriteData(bytes.data(), static_cast<std::uint32_t>(bytes.size()), true);
}

// Row y of a picture in the layout of CQZ_Image as R, G, B(, A) samples;
// 8-bit grey becomes grey RGB.
std::function<void(std::uint32_t, std::uint8_t*)> PictureRows(int width, int bitsPerPixel,
                                                              const std::uint8_t* pixels) {
    // The closure keeps the bare pointer, not the pixels, so they must stay alive until
    // EncodePngFile has returned. Rows lie without gaps: at width 5 and 24 bits, row 2 starts at
    // byte 30.
    return [=](std::uint32_t y, std::uint8_t* row) {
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
    // The depth must be one of these three because PictureRows copies whole pixels of 3 or 4 bytes
    // into a row that NewJob declared as RGB or RGBA; only 8 bits are widened.
    if (pixels == nullptr || !UsableSize(width, height) ||
        (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32))
        return false;
    PNG_ENCODE_JOB job = NewJob(width, height, bitsPerPixel == 32);
    job.fillRow = PictureRows(width, bitsPerPixel, pixels);
    return WritePngJob(job, path);
}

bool WritePngFileFromBitmap(const RAW_BITMAP& bitmap, const CQZ_FilePath& path) {
    if (bitmap.pixels == nullptr || !UsableSize(bitmap.width, bitmap.height)) return false;
    const int width = bitmap.width;
    const std::uint8_t* pixels = bitmap.pixels;
    PNG_ENCODE_JOB job = NewJob(bitmap.width, bitmap.height, bitmap.bitsPerPixel == 32);
    // The resolution is set only when an axis differs from 72: 72 by 72 leaves the job's default,
    // while 72 by 96 is passed on.
    if (bitmap.resolutionX != 72 || bitmap.resolutionY != bitmap.resolutionX)
        SetResolution(job, bitmap.resolutionX, bitmap.resolutionY);
    if (bitmap.palette != nullptr) {
        // Index rows: every index must name a palette entry.
        if (bitmap.bitsPerPixel != 8 || bitmap.paletteCount < 1 || bitmap.paletteCount > 256)
            return false;
        // All indexes are checked before anything is encoded. With 16 entries, index 15 passes and
        // 16 refuses the whole picture.
        const std::size_t count = std::size_t(bitmap.width) * std::size_t(bitmap.height);
        for (std::size_t i = 0; i < count; ++i)
            if (pixels[i] >= bitmap.paletteCount) return false;
        job.colour = PNG_ENCODE_PALETTE;
        // Indices are no samples: as libpng, palette rows go unfiltered.
        job.filters = PngRowFilters::None;
        for (int i = 0; i < bitmap.paletteCount; ++i) {
            const std::uint8_t* entry = bitmap.palette + 4 * i;  // B, G, R, unused
            // The palette is stored as R, G, B without the fourth byte, so entry i lands at 3 * i.
            job.palette.insert(job.palette.end(), {entry[2], entry[1], entry[0]});
        }
        job.fillRow = [=](std::uint32_t y, std::uint8_t* row) {
            std::memcpy(row, pixels + std::size_t(y) * std::size_t(width), std::size_t(width));
        };
        return WritePngJob(job, path);
    }
    const int bits = bitmap.bitsPerPixel;
    if (bits != 8 && bits != 24 && bits != 32) return false;
    // Turns B, G, R into the R, G, B of PNG. The two pointers advance by their own steps: an 8-bit
    // pixel reads one byte and writes three, a 32-bit one moves four on both sides and keeps its
    // alpha last.
    job.fillRow = [=](std::uint32_t y, std::uint8_t* row) {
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

std::unique_ptr<std::uint8_t[]> EncodeImageAsPng(const CQZ_Image& image, int* size,
                                                 PngRowFilters filters) {
    // The sides are held to the int range before the casts below. The length check makes sure that
    // PictureRows, which trusts the dimensions, stays inside the buffer.
    if (!image.HasPixels() || image.width > 0x7FFFFFFFu || image.height > 0x7FFFFFFFu ||
        !UsableSize(int(image.width), int(image.height)) ||
        (image.bitsPerPixel != 8 && image.bitsPerPixel != 24 && image.bitsPerPixel != 32) ||
        image.pixels.size() < image.ExpectedBytes())
        return nullptr;
    PNG_ENCODE_JOB job = NewJob(int(image.width), int(image.height), image.bitsPerPixel == 32);
    // Unlike the bitmap writer, this one passes on 72 by 72 as well.
    SetResolution(job, image.resolutionX, image.resolutionY);
    job.filters = filters;
    job.fillRow = PictureRows(int(image.width), image.bitsPerPixel, image.pixels.data());
    std::vector<std::uint8_t> bytes;
    // The limit is that of int, since the length is returned through size.
    if (!EncodePngFile(job, bytes) || bytes.size() > 0x7FFFFFFFu) return nullptr;
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[bytes.size()]);
    if (!block) return nullptr;
    std::memcpy(block.get(), bytes.data(), bytes.size());
    // Written only on success. The block does not carry its own length, so a caller passing null
    // for size cannot learn it here.
    if (size != nullptr) *size = static_cast<int>(bytes.size());
    return block;
}
