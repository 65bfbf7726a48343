// The JPEG writers: compressed into memory with an error manager that jumps
// back instead of ending the process, then written to the file in one safe
// step, so a failure leaves no partial file.
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include <jpeglib.h>

#include "foundation/codecs/dib_file.h"
#include "foundation/files/file_path.h"
#include "model/kinds/picture_codec.h"
#include "raster/jpeg/image_jpg.h"

namespace {

// base has to stay the first member: libjpeg hands back a pointer to the jpeg_error_mgr, and
// JpegEncodeFail casts that same address to the whole struct to reach jump.
struct JpegEncodeErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Replaces libjpeg's error_exit, which would end the process. It must not return, because libjpeg
// goes on as if the error had never happened; the jump lands in the setjmp of EncodeJpegJob, which
// has to be still running.
void JpegEncodeFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegEncodeErrors*>(info->err)->jump, 1);
}
// Keeps warnings and trace messages off stderr.
void JpegEncodeQuiet(j_common_ptr, int) {}

// What EncodeJpegJob needs to know of a picture. The encoder asks for the pixels one row at a time
// through fillRow, so a source in another layout is converted without a second full copy.
struct JpegEncodeJob {
    int width = 0;
    int height = 0;
    bool grey = false;
    int quality = 80;
    bool density = false;
    int densityX = 0;
    int densityY = 0;
    // Writes row y as R, G, B samples (or grey ones).
    std::function<void(int y, std::uint8_t* row)> fillRow;
};

// Everything the encoder makes, outside the frame of the jump point.
struct JpegEncodeState {
    // Zeroed at the start so that jpeg_destroy_compress finds no memory manager, and does nothing,
    // if creation itself fails.
    jpeg_compress_struct info{};
    JpegEncodeErrors errors{};
    unsigned char* buffer = nullptr;  // malloc'ed by libjpeg's memory destination
    unsigned long size = 0;
    // One row of samples. It lives here and not in EncodeJpegJob because a longjmp out of libjpeg
    // must not skip the destructor of a local vector.
    std::vector<std::uint8_t> row;

    // free and not delete[], to match libjpeg's malloc. A buffer that was never allocated is null,
    // which free accepts.
    ~JpegEncodeState() { std::free(buffer); }
};

// The JFIF density fields hold 16 bits, so 0 or a negative value becomes 1 and 70000 becomes 65535
// instead of wrapping to 4464.
std::uint16_t DensityValue(long long value) {
    return static_cast<std::uint16_t>(std::clamp<long long>(value, 1, 65535));
}

// Runs one whole compression. On true, state.buffer and state.size hold the finished JPEG and stay
// owned by the state, so callers must use or copy them before it goes.
bool EncodeJpegJob(const JpegEncodeJob& job, JpegEncodeState& state) {
    if (job.width <= 0 || job.height <= 0 || job.width > JPEG_MAX_DIMENSION ||
        job.height > JPEG_MAX_DIMENSION)
        return false;
    // Done before setjmp, so the buffer neither moves nor grows while a jump is possible.
    state.row.resize(std::size_t(job.width) * (job.grey ? 1 : 3));
    state.info.err = jpeg_std_error(&state.errors.base);
    state.errors.base.error_exit = JpegEncodeFail;
    state.errors.base.emit_message = JpegEncodeQuiet;
    // Must come before the first libjpeg call that can fail. An error in any later step returns
    // here with a nonzero value, and the half-built compressor is released.
    if (setjmp(state.errors.jump)) {
        jpeg_destroy_compress(&state.info);
        return false;
    }
    jpeg_create_compress(&state.info);
    // With a null buffer and size 0 libjpeg allocates the output itself and grows it as needed.
    // The two variables get their final values in jpeg_finish_compress.
    jpeg_mem_dest(&state.info, &state.buffer, &state.size);
    state.info.image_width = JDIMENSION(job.width);
    state.info.image_height = JDIMENSION(job.height);
    state.info.input_components = job.grey ? 1 : 3;
    state.info.in_color_space = job.grey ? JCS_GRAYSCALE : JCS_RGB;
    // Reads in_color_space, so the colour space has to be set first. It also resets quality and
    // density, so both are set after it.
    jpeg_set_defaults(&state.info);
    jpeg_set_quality(&state.info, std::clamp(job.quality, 0, 100), TRUE);
    if (job.density) {
        state.info.density_unit = 1;
        state.info.X_density = DensityValue(job.densityX);
        state.info.Y_density = DensityValue(job.densityY);
    }
    jpeg_start_compress(&state.info, TRUE);
    for (int y = 0; y < job.height; ++y) {
        job.fillRow(y, state.row.data());
        JSAMPROW rows[1] = {state.row.data()};
        // The result needs no check: a memory destination never suspends, and a failure leaves
        // through the jump.
        jpeg_write_scanlines(&state.info, rows, 1);
    }
    jpeg_finish_compress(&state.info);
    jpeg_destroy_compress(&state.info);
    return true;
}

bool WriteJpegJob(const JpegEncodeJob& job, const CQZ_FilePath& path) {
    // Refused before the costly encoding starts.
    if (path.GetPathUtf8().empty()) return false;
    auto state = std::make_unique<JpegEncodeState>();
    // WriteData takes a 32-bit length, so a larger result is refused rather than cut short.
    if (!EncodeJpegJob(job, *state) || state->size > UINT32_MAX) return false;
    return path.WriteData(state->buffer, static_cast<std::uint32_t>(state->size), true);
}

// Row y of a picture of 24 or 32 bits as R, G, B; 8 bits as grey.
std::function<void(int, std::uint8_t*)> PictureRowsForJpeg(int width, int bitsPerPixel,
                                                           const std::uint8_t* pixels) {
    // The function keeps only the pointer, so the caller's pixels must stay alive and unchanged
    // until the encoding is over.
    return [=](int y, std::uint8_t* row) {
        const std::size_t step = std::size_t(bitsPerPixel / 8);
        // Rows are packed with no padding, first row on top: at width 5 and 24 bits, row 2 starts
        // at byte 2 * 5 * 3 = 30.
        const std::uint8_t* from = pixels + std::size_t(y) * std::size_t(width) * step;
        if (step != 4) {
            std::memcpy(row, from, std::size_t(width) * step);
            return;
        }
        // Copies three of every four bytes, which drops the alpha.
        for (int x = 0; x < width; ++x, from += 4, row += 3) std::memcpy(row, from, 3);
    };
}

// The product is taken in 64 bits so that large sides cannot wrap round and slip under the pixel
// cap.
bool UsablePicture(int width, int height, int bitsPerPixel, const std::uint8_t* pixels) {
    return pixels != nullptr && width > 0 && height > 0 &&
           std::uint64_t(width) * std::uint64_t(height) <= kMaxPicturePixels &&
           (bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32);
}

// Built byte by byte, so it needs no alignment and does not depend on the machine's byte order: 13
// 0B 00 00 (hex) gives 0x0B13 = 2835.
std::uint32_t Little32At(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

bool JPEG_WRITE_OPTIONS::WriteJpegFile(int width, int height, std::uint16_t bitsPerPixel,
                                       const std::uint8_t* pixels, const CQZ_FilePath& path) const {
    // UsablePicture also lets 8-bit pictures through for EncodeImageAsJpeg; this writer takes
    // colour only.
    if (!UsablePicture(width, height, bitsPerPixel, pixels) || bitsPerPixel == 8) return false;
    JpegEncodeJob job;
    job.width = width;
    job.height = height;
    job.quality = quality;
    // At 72 by 72 no density is set and libjpeg's default header values stay.
    job.density = resolutionX != 72 || resolutionY != resolutionX;
    job.densityX = resolutionX;
    job.densityY = resolutionY;
    job.fillRow = PictureRowsForJpeg(width, bitsPerPixel, pixels);
    return WriteJpegJob(job, path);
}

std::unique_ptr<std::uint8_t[]> EncodeImageAsJpeg(const CQZ_Image& image, int* size) {
    // The sides are unsigned; one above 0x7FFFFFFF would turn negative in the casts to int below.
    if (!image.HasPixels() || image.width > 0x7FFFFFFFu || image.height > 0x7FFFFFFFu ||
        !UsablePicture(int(image.width), int(image.height), image.bitsPerPixel,
                       image.pixels.data()))
        return nullptr;
    JpegEncodeJob job;
    job.width = int(image.width);
    job.height = int(image.height);
    job.grey = image.bitsPerPixel == 8;
    job.fillRow = PictureRowsForJpeg(job.width, image.bitsPerPixel, image.pixels.data());
    auto state = std::make_unique<JpegEncodeState>();
    if (!EncodeJpegJob(job, *state) || state->size > 0x7FFFFFFFu) return nullptr;
    std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[state->size]);
    if (!block) return nullptr;
    // The caller's block is released with delete[], while libjpeg's buffer needs free, so the
    // bytes are copied instead of handed over.
    std::memcpy(block.get(), state->buffer, state->size);
    if (size != nullptr) *size = static_cast<int>(state->size);
    return block;
}

bool WriteJpegFileFromDib(const std::uint8_t* dib, std::size_t size, const CQZ_FilePath& path) {
    DIB_LAYOUT layout;
    if (dib == nullptr || !ParseDib(dib, size, layout) || layout.compression != 0) return false;
    const int bits = layout.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    // The colour table lies between the header and the pixels; an index
    // beyond it is black.
    const std::size_t tableAt = layout.headerSize;
    // The table size comes from the gap before the pixels, at 4 bytes an entry: a 40-byte header
    // with pixels at 1064 gives (1064 - 40) / 4 = 256 entries.
    const std::size_t tableEntries =
        bits <= 8 && layout.pixelOffset > tableAt ? (layout.pixelOffset - tableAt) / 4 : 0;
    if (bits <= 8 && tableEntries == 0) return false;
    JpegEncodeJob job;
    job.width = layout.width;
    job.height = layout.height;
    // Bytes 24 and 28 of a BITMAPINFOHEADER hold the horizontal and vertical resolution in pixels
    // per metre.
    const auto perMetreX = static_cast<std::int32_t>(Little32At(dib + 24));
    const auto perMetreY = static_cast<std::int32_t>(Little32At(dib + 28));
    if (perMetreX > 0) {
        job.density = true;
        // A metre has 39.3701 inches, and adding 0.5 rounds to the nearest: 2835 / 39.3701 + 0.5 =
        // 72.5, stored as 72.
        job.densityX = static_cast<int>(perMetreX / 39.3701 + 0.5);
        job.densityY = static_cast<int>(perMetreY / 39.3701 + 0.5);
    }
    const DIB_LAYOUT rows = layout;
    job.fillRow = [dib, rows, bits, tableAt, tableEntries](int y, std::uint8_t* out) {
        // DIB rows usually run from the bottom up, so with height 10 output row 0 is stored row 9.
        const std::size_t stored = rows.topDown ? std::size_t(y) : std::size_t(rows.height - 1 - y);
        const std::uint8_t* row = dib + rows.pixelOffset + stored * rows.rowBytes;
        for (int x = 0; x < rows.width; ++x, out += 3) {
            if (bits == 24) {
                const std::uint8_t* p = row + std::size_t(x) * 3;
                // DIB pixels are stored as B, G, R; the encoder expects R, G, B.
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
                continue;
            }
            const std::size_t bitAt = std::size_t(x) * std::size_t(bits);
            // The leftmost pixel sits in the highest bits. With 4 bits and x = 3, bitAt is 12:
            // byte 1, shift 8 - 4 - 4 = 0, mask 15, so the low half of the byte.
            const unsigned index = (row[bitAt / 8] >> (8 - bits - bitAt % 8)) & ((1u << bits) - 1);
            if (index >= tableEntries) {
                out[0] = out[1] = out[2] = 0;
                continue;
            }
            // Entries are B, G, R and an unused byte, so they are swapped like the 24-bit pixels.
            const std::uint8_t* entry = dib + tableAt + 4 * std::size_t(index);
            out[0] = entry[2];
            out[1] = entry[1];
            out[2] = entry[0];
        }
    };
    return WriteJpegJob(job, path);
}
