// Picture decoding and encoding through libpng and libjpeg.
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_codec_guards.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
// jerror.h names the warnings, after jpeglib.h.
#include <jerror.h>
#include <png.h>

#include "foundation/codecs/exif_orientation.h"
#include "foundation/codecs/png_chunks.h"
#include "foundation/codecs/png_encode.h"

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Calls `visit(type, data, length)` for each whole chunk of a PNG file until it returns false.
template <class Visit>
void ForEachPngChunk(const std::uint8_t* bytes, std::size_t size, Visit visit) {
    std::size_t at = 8;
    while (at + 12 <= size) {
        const std::uint32_t length = BigEndian32(&bytes[at]);
        if (length > size - at - 12) return;
        if (!visit(&bytes[at + 4], &bytes[at + 8], length)) return;
        at += 12 + length;
    }
}

}  // namespace

void ReadPngResolution(const std::vector<std::uint8_t>& bytes, CQZ_Image& out) {
    ForEachPngChunk(
        bytes.data(), bytes.size(),
        [&out](const std::uint8_t* type, const std::uint8_t* data, std::uint32_t length) {
            if (std::memcmp(type, "IDAT", 4) == 0) return false;
            if (std::memcmp(type, "pHYs", 4) == 0 && length == 9 && data[8] == 1) {
                out.resolutionX = static_cast<int>(std::lround(BigEndian32(data) * 0.0254));
                out.resolutionY = static_cast<int>(std::lround(BigEndian32(data + 4) * 0.0254));
                if (out.resolutionX <= 0 || out.resolutionY <= 0)
                    out.resolutionX = out.resolutionY = 72;
                return false;
            }
            return true;
        });
}

namespace {

// Pixels per metre for a resolution, at most the largest PNG number.
std::uint32_t PixelsPerMetre(int dotsPerInch) {
    return static_cast<std::uint32_t>(std::min(std::lround(dotsPerInch / 0.0254), 0x7FFFFFFFL));
}

}  // namespace

bool JpegWarningMeansDamage(int messageCode) {
    switch (messageCode) {
    case JWRN_ARITH_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_JPEG_EOF:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL: return true;
    default: return false;
    }
}

// Whether a picture whose data is still to come can be allocated whole. A
// Huffman-coded block takes at least two bits (its DC difference and the end of
// its AC values), so a file too short for all its blocks cannot be real. An
// arithmetic-coded one has no such floor: its picture grows with its rows.
JpegRows JpegAllocation(jpeg_decompress_struct& info, std::size_t fileBytes) {
    if (jpeg_input_complete(&info)) return JpegRows::AllocateWhole;
    if (info.arith_code) return JpegRows::Grow;
    std::uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c) {
        blocks +=
            std::uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    }
    return blocks * 2 <= std::uint64_t(fileBytes) * 8 ? JpegRows::AllocateWhole : JpegRows::Refuse;
}

namespace {

struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Warnings that the data is damaged or ends early fail the picture: libjpeg
// itself goes on with made-up data.
void JpegWarning(j_common_ptr info, int level) {
    if (level < 0 && JpegWarningMeansDamage(info->err->msg_code)) JpegFail(info);
}

}  // namespace

PictureFormat SniffPictureFormat(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return PictureFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return PictureFormat::Jpeg;
    if (bytes.size() >= 4 &&
        ((bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0) ||
         (bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42)))
        return PictureFormat::Tiff;
    if (bytes.size() >= 6 && std::memcmp(bytes.data(), "GIF8", 4) == 0) return PictureFormat::Gif;
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return PictureFormat::Bmp;
    return PictureFormat::Unknown;
}

bool DecodePicture(const std::vector<std::uint8_t>& bytes, CQZ_Image& out) {
    switch (SniffPictureFormat(bytes)) {
    case PictureFormat::Png: return DecodePng(bytes, out);
    case PictureFormat::Jpeg: return DecodeJpeg(bytes, out);
    case PictureFormat::Tiff: return DecodeTiff(bytes, out);
    case PictureFormat::Gif: return DecodeGif(bytes, out);
    case PictureFormat::Bmp: return DecodeBmp(bytes, out);
    default: return false;
    }
}

bool DecodePng(const std::vector<std::uint8_t>& bytes, CQZ_Image& out) {
    if (!PngChunksLieInFile(bytes.data(), bytes.size())) return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    if (std::uint64_t(image.width) * image.height > kMaxPicturePixels ||
        !PngDataCanHold(bytes.data(), bytes.size(), image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    CQZ_Image picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.bitsPerPixel = 32;
    picture.pixels.resize(std::size_t(image.width) * image.height * 4);
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    ReadPngResolution(bytes, picture);
    out = std::move(picture);
    return true;
}

bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, CQZ_Image& out) {
    return DecodeJpegScaled(bytes, nullptr, out);
}

void TurnUprightByExif(CQZ_Image& picture, int orientation) {
    switch (orientation) {
    case 2: picture.FlipHorizontal(); break;
    case 3: picture.Rotate(180); break;
    case 4: picture.FlipVertical(); break;
    case 5:  // mirrored along the diagonal from the top left
        picture.Rotate(90);
        picture.FlipHorizontal();
        break;
    case 6: picture.Rotate(90); break;
    case 7:  // mirrored along the diagonal from the top right
        picture.Rotate(90);
        picture.FlipVertical();
        break;
    case 8: picture.Rotate(270); break;
    default: return;
    }
    if (orientation >= 5) std::swap(picture.resolutionX, picture.resolutionY);
}

bool DecodeJpegScaled(const std::vector<std::uint8_t>& bytes, const PictureSizeChoice* choose,
                      CQZ_Image& out) {
    const int orientation = ExifOrientationOfBytes(bytes.data(), bytes.size());
    // A quarter turn: the caller chooses for the upright picture.
    const bool turned = orientation == 6 || orientation == 8;
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFail;
    errors.base.emit_message = JpegWarning;
    CQZ_Image picture;
    std::vector<std::uint8_t> row;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    if (choose != nullptr) {
        std::uint32_t width = 0, height = 0;
        if (turned) {
            (*choose)(info.image_height, info.image_width, height, width);
        } else {
            (*choose)(info.image_width, info.image_height, width, height);
        }
        for (unsigned denominator : {8u, 4u, 2u}) {
            if ((info.image_width + denominator - 1) / denominator >= width &&
                (info.image_height + denominator - 1) / denominator >= height) {
                info.scale_num = 1;
                info.scale_denom = denominator;
                break;
            }
        }
    }
    jpeg_start_decompress(&info);
    const JpegRows allocation = JpegAllocation(info, bytes.size());
    if (std::uint64_t(info.output_width) * info.output_height > kMaxPicturePixels ||
        info.output_components != 3 || allocation == JpegRows::Refuse) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    picture.width = info.output_width;
    picture.height = info.output_height;
    picture.bitsPerPixel = 32;
    if (info.density_unit == 1 && info.X_density && info.Y_density) {
        picture.resolutionX = info.X_density;
        picture.resolutionY = info.Y_density;
    }
    const std::size_t rowBytes = std::size_t(picture.width) * 4;
    const std::size_t wholeBytes = rowBytes * picture.height;
    if (allocation == JpegRows::AllocateWhole) picture.pixels.reserve(wholeBytes);
    row.resize(std::size_t(picture.width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        const std::size_t at = picture.pixels.size();
        if (at + rowBytes > picture.pixels.capacity())
            picture.pixels.reserve(std::min(wholeBytes, std::max(2 * at, 64 * rowBytes)));
        picture.pixels.resize(at + rowBytes);
        std::uint8_t* target = &picture.pixels[at];
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            target[4 * x] = row[3 * x];
            target[4 * x + 1] = row[3 * x + 1];
            target[4 * x + 2] = row[3 * x + 2];
            target[4 * x + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    TurnUprightByExif(picture, orientation);
    out = std::move(picture);
    return true;
}

bool EncodePng(const CQZ_Image& picture, std::vector<std::uint8_t>& out, PngEncoding encoding) {
    if (!picture.HasPixels() || picture.bitsPerPixel != 32 ||
        picture.pixels.size() != picture.ExpectedBytes())
        return false;
    PNG_ENCODE_JOB job;
    job.width = picture.width;
    job.height = picture.height;
    job.colour = PNG_ENCODE_RGBA;
    job.level = 6;  // zlib's default level, which these pictures always had
    if (encoding == PngEncoding::Fast) {
        job.filters = PngRowFilters::None;
        job.level = 3;
    }
    if (picture.resolutionX > 0 && picture.resolutionY > 0) {
        job.pixelsPerMetreX = PixelsPerMetre(picture.resolutionX);
        job.pixelsPerMetreY = PixelsPerMetre(picture.resolutionY);
    }
    const std::uint8_t* pixels = picture.pixels.data();
    const std::size_t rowBytes = std::size_t(picture.width) * 4;
    job.fillRow = [=](std::uint32_t y, std::uint8_t* row) {
        std::memcpy(row, pixels + std::size_t(y) * rowBytes, rowBytes);
    };
    std::vector<std::uint8_t> bytes;
    if (!EncodePngFile(job, bytes)) return false;
    out = std::move(bytes);
    return true;
}

namespace {

// Boxes of at most this many pixels divide their sums by a multiply: a sum
// below 2^16 times the reciprocal 2^32 / count + 1, shifted down, is the
// truncated quotient exactly.
constexpr std::uint64_t kReciprocalBoxPixels = 256;

// The mean of each box of source pixels, channel by channel, truncated. The
// rows of a box are added first, then each box's columns of that sum: the
// same sums as pixel by pixel.
template <typename Sum>
void AverageBoxes(const CQZ_Image& picture, CQZ_Image& result, const std::vector<std::uint32_t>& x0s,
                  const std::vector<std::uint32_t>& x1s, bool reciprocal) {
    const std::size_t rowValues = std::size_t(picture.width) * 4;
    // One pixel of zeros past the row: a box of one column adds it as its
    // second, without a branch.
    std::vector<Sum> rows(rowValues + 4, Sum(0));
    bool narrow = true;  // every box one or two columns wide
    for (std::uint32_t x = 0; x < result.width; ++x) narrow = narrow && x1s[x] - x0s[x] <= 2;
    std::vector<std::uint64_t> inverses;
    for (std::uint32_t y = 0; y < result.height; ++y) {
        const std::uint32_t y0 = std::uint64_t(y) * picture.height / result.height;
        const std::uint32_t y1 =
            std::max(y0 + 1, std::uint32_t(std::uint64_t(y + 1) * picture.height / result.height));
        const std::uint8_t* first = &picture.pixels[std::size_t(y0) * rowValues];
        for (std::size_t i = 0; i < rowValues; ++i) rows[i] = first[i];
        for (std::uint32_t sy = y0 + 1; sy < y1; ++sy) {
            const std::uint8_t* row = &picture.pixels[std::size_t(sy) * rowValues];
            for (std::size_t i = 0; i < rowValues; ++i) rows[i] += row[i];
        }
        if (reciprocal && inverses.empty()) {
            inverses.resize(kReciprocalBoxPixels + 1);
            for (std::uint64_t count = 1; count <= kReciprocalBoxPixels; ++count)
                inverses[count] = (std::uint64_t(1) << 32) / count + 1;
        }
        std::uint8_t* target = &result.pixels[std::size_t(y) * result.width * 4];
        for (std::uint32_t x = 0; x < result.width; ++x, target += 4) {
            Sum box[4] = {0, 0, 0, 0};
            if (narrow) {
                const Sum* p = &rows[std::size_t(x0s[x]) * 4];
                const Sum second = Sum(x1s[x] - x0s[x] - 1);  // 0 or 1
                for (int c = 0; c < 4; ++c) box[c] = p[c] + second * p[c + 4];
            } else {
                for (std::uint32_t sx = x0s[x]; sx < x1s[x]; ++sx) {
                    const Sum* p = &rows[std::size_t(sx) * 4];
                    for (int c = 0; c < 4; ++c) box[c] += p[c];
                }
            }
            const std::uint64_t count = std::uint64_t(y1 - y0) * (x1s[x] - x0s[x]);
            if (reciprocal) {
                const std::uint64_t inverse = inverses[count];
                for (int c = 0; c < 4; ++c)
                    target[c] = static_cast<std::uint8_t>((std::uint64_t(box[c]) * inverse) >> 32);
            } else {
                for (int c = 0; c < 4; ++c)
                    target[c] = static_cast<std::uint8_t>(std::uint64_t(box[c]) / count);
            }
        }
    }
}

}  // namespace

CQZ_Image ResamplePicture(const CQZ_Image& picture, std::uint32_t width, std::uint32_t height) {
    CQZ_Image result;
    result.width = width ? width : 1;
    result.height = height ? height : 1;
    result.resolutionX = picture.resolutionX;
    result.resolutionY = picture.resolutionY;
    result.bitsPerPixel = 32;
    result.pixels.assign(std::size_t(result.width) * result.height * 4, 0);
    if (!picture.HasPixels()) return result;
    if (picture.bitsPerPixel != 32) {
        // The boxes below read four bytes a pixel: 8- and 24-bit pictures
        // (what the media importers hand out) are widened first.
        CQZ_Image wide = picture;
        if (!wide.ExpandTo32Bits()) return result;
        return ResamplePicture(wide, width, height);
    }
    // Each box's columns, worked out once for every row.
    std::vector<std::uint32_t> x0s(result.width), x1s(result.width);
    std::uint64_t widest = 1;
    for (std::uint32_t x = 0; x < result.width; ++x) {
        x0s[x] = std::uint64_t(x) * picture.width / result.width;
        x1s[x] = std::max(x0s[x] + 1,
                          std::uint32_t(std::uint64_t(x + 1) * picture.width / result.width));
        widest = std::max<std::uint64_t>(widest, x1s[x] - x0s[x]);
    }
    const std::uint64_t tallest =
        (std::uint64_t(picture.height) + result.height - 1) / result.height + 1;
    // 32-bit sums, which the compiler keeps in one vector, while a box's
    // whole sum fits them; the same averages either way.
    const bool reciprocal = widest * tallest <= kReciprocalBoxPixels;
    if (widest * tallest * 255 <= 0xffffffffu) {
        AverageBoxes<std::uint32_t>(picture, result, x0s, x1s, reciprocal);
    } else {
        AverageBoxes<std::uint64_t>(picture, result, x0s, x1s, reciprocal);
    }
    return result;
}
