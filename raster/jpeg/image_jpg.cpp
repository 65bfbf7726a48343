// JPEG decoding. libjpeg errors, and the warnings by which it reports damaged
// data, jump back to the decoder, which releases what it made and fails.
#include "raster/jpeg/image_jpg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "foundation/codecs/icc_profile.h"
#include "foundation/files/file_path.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_codec_guards.h"
#include "platform/files/file_system.h"

namespace {

constexpr std::uint64_t kMaxJpegFileBytes = std::uint64_t(1) << 30;
// libjpeg's own working memory: a progressive picture keeps all its
// coefficients, which a tiny file can claim for a huge frame. Beyond this the
// decode fails with libjpeg's out-of-memory error instead of allocating.
constexpr long kMaxJpegWorkingBytes = 512L << 20;

struct JpegDecodeErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    int code = 0;
};

void JpegErrorExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegDecodeErrors*>(info->err);
    errors->code = info->err->msg_code;
    std::longjmp(errors->jump, 1);
}

void JpegDecodeMessage(j_common_ptr info, int level) {
    if (level < 0 && JpegWarningMeansDamage(info->err->msg_code)) JpegErrorExit(info);
}

// Everything a decode makes, outside the frame of the jump point.
struct JpegDecodeState {
    jpeg_decompress_struct info{};
    JpegDecodeErrors errors{};
    std::vector<std::uint8_t> row;
    PixelBytes pixels;
    ICC_TRANSFORM colour;
    std::vector<std::uint8_t> rgb;

    ~JpegDecodeState() { ReleaseIccProfile(colour); }
};

// The colour profile carried by the APP2 markers, opened, with a transform
// of CMYK rows to sRGB; without one the simple conversion is used.
void PrepareCmykColour(JpegDecodeState& state) {
    std::uint8_t* profile = nullptr;
    std::uint32_t profileSize = 0;
    if (CollectJpegIccProfile(&state.info, &profile, &profileSize)) {
        // One that cannot be read (or without the colour library) counts as none.
        OpenIccProfile(state.colour, profile, profileSize);
        std::free(profile);
    }
    PrepareIccTransform(state.colour, ICC_KIND_CMYK);
}

// Converts one decoded row into picture bytes.
void StoreJpegRow(JpegDecodeState& state, std::uint8_t* target) {
    const std::size_t width = state.info.output_width;
    const std::uint8_t* from = state.row.data();
    switch (state.info.out_color_space) {
    case JCS_GRAYSCALE:
        for (std::size_t x = 0; x < width; ++x)
            target[3 * x] = target[3 * x + 1] = target[3 * x + 2] = from[x];
        break;
    default: {  // CMYK
        std::uint8_t* cmyk = state.row.data();
        if (state.info.saw_Adobe_marker) {
            for (std::size_t i = 0; i < width * 4; ++i)
                cmyk[i] = static_cast<std::uint8_t>(255 - cmyk[i]);
        }
        if (state.colour.transform != nullptr) {
            DoIccTransform(state.colour, cmyk, state.rgb.data(), static_cast<std::uint32_t>(width));
        } else {
            for (std::size_t x = 0; x < width; ++x)
                ConvertCmykPixelToRgb(cmyk + 4 * x, &state.rgb[3 * x]);
        }
        for (std::size_t x = 0; x < width; ++x) {
            target[4 * x] = state.rgb[3 * x];
            target[4 * x + 1] = state.rgb[3 * x + 1];
            target[4 * x + 2] = state.rgb[3 * x + 2];
            target[4 * x + 3] = 255;
        }
        break;
    }
    }
}

// The decode proper; the jump point lives here and every C++ object it
// touches lives in `state`.
bool DecodeJpegBlock(const std::uint8_t* data, std::size_t size, JpegDecodeState& state) {
    state.info.err = jpeg_std_error(&state.errors.base);
    state.errors.base.error_exit = JpegErrorExit;
    state.errors.base.emit_message = JpegDecodeMessage;
    if (setjmp(state.errors.jump)) {
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    jpeg_create_decompress(&state.info);
    state.info.mem->max_memory_to_use = kMaxJpegWorkingBytes;
    jpeg_save_markers(&state.info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_mem_src(&state.info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&state.info, TRUE) != JPEG_HEADER_OK ||
        std::uint64_t(state.info.image_width) * state.info.image_height > kMaxPicturePixels) {
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    switch (state.info.jpeg_color_space) {
    case JCS_GRAYSCALE: state.info.out_color_space = JCS_GRAYSCALE; break;
    case JCS_CMYK:
    case JCS_YCCK: state.info.out_color_space = JCS_CMYK; break;
    default: state.info.out_color_space = JCS_RGB; break;
    }
    jpeg_start_decompress(&state.info);
    const JpegRows allocation = JpegAllocation(state.info, size);
    const std::size_t width = state.info.output_width, height = state.info.output_height;
    const int components = state.info.output_components;
    const bool cmyk = state.info.out_color_space == JCS_CMYK;
    if (width == 0 || height == 0 || std::uint64_t(width) * height > kMaxPicturePixels ||
        allocation == JpegRows::Refuse ||
        components != (cmyk                                    ? 4
                       : state.info.out_color_space == JCS_RGB ? 3
                                                               : 1)) {
        jpeg_destroy_decompress(&state.info);
        return false;
    }
    if (cmyk) {
        PrepareCmykColour(state);
        state.rgb.resize(width * 3);
    }
    const std::size_t rowBytes = width * (cmyk ? 4 : 3);
    if (allocation == JpegRows::AllocateWhole) state.pixels.reserve(rowBytes * height);
    // RGB rows are the picture's own bytes: libjpeg writes them in place.
    const bool inPlace = state.info.out_color_space == JCS_RGB;
    if (!inPlace) state.row.resize(width * std::size_t(components));
    while (state.info.output_scanline < state.info.output_height) {
        const std::size_t at = state.pixels.size();
        if (at + rowBytes > state.pixels.capacity())
            state.pixels.reserve(std::min(rowBytes * height, std::max(2 * at, 64 * rowBytes)));
        state.pixels.resize(at + rowBytes);
        JSAMPROW rows[1] = {inPlace ? &state.pixels[at] : state.row.data()};
        if (jpeg_read_scanlines(&state.info, rows, 1) != 1) {
            jpeg_destroy_decompress(&state.info);
            return false;
        }
        if (!inPlace) StoreJpegRow(state, &state.pixels[at]);
    }
    jpeg_finish_decompress(&state.info);
    jpeg_destroy_decompress(&state.info);
    return true;
}

}  // namespace

bool CQZ_ImageJpg::DecodeMemory(const std::uint8_t* data, std::size_t size) {
    errorCode = 0;
    if (data == nullptr || size == 0 || size > 0xFFFFFFFFu) return false;
    auto state = std::make_unique<JpegDecodeState>();
    const bool decoded = DecodeJpegBlock(data, size, *state);
    errorCode = state->errors.code;
    if (!decoded) return false;
    width = state->info.output_width;
    height = state->info.output_height;
    bitsPerPixel = state->info.out_color_space == JCS_CMYK ? 32 : 24;
    pixels = std::move(state->pixels);
    return true;
}

bool CQZ_ImageJpg::LoadFile(const CQZ_FilePath& path) {
    errorCode = 0;
    const std::string name = path.GetPathUtf8();
    std::vector<std::uint8_t> bytes;
    if (name.empty() || platform::ReadWholeFile(name, bytes, kMaxJpegFileBytes) != 0) return false;
    return DecodeMemory(bytes.data(), bytes.size());
}
