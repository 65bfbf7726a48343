// PNG decoding through libpng's own transforms, read straight into the
// picture's rows.
#include "raster/png/image_png.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>

#include "foundation/codecs/png_chunks.h"
#include "foundation/files/file_path.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_codec_guards.h"
#include "platform/files/file_system.h"
#include "platform/resources/resource_module.h"

namespace {

// Files larger than this cannot hold a picture within the size cap worth
// reading.
constexpr std::uint64_t kMaxPngFileBytes = std::uint64_t(1) << 30;

// Everything a decode makes, kept outside the function that sets the jump
// point, so that a long jump out of libpng skips no destructor.
struct PngDecodeState {
    // The block is borrowed and must outlive the decode. offset never exceeds size, which the
    // reader below depends on.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    PixelBytes pixels;
};

// libpng calls this for every stretch of bytes it wants. The test subtracts rather than adds, so a
// huge length cannot overflow it: with size 100 and offset 90, a request for 20 finds 10 left.
// png_error does not return, so the copy is reached only when all bytes are there.
void PngReadFromBlock(png_structp png, png_bytep target, png_size_t length) {
    auto* state = static_cast<PngDecodeState*>(png_get_io_ptr(png));
    if (state->size - state->offset < length) png_error(png, "the file ends early");
    std::memcpy(target, state->data + state->offset, length);
    state->offset += length;
}

// libpng requires that an error handler never returns. The jump lands at the setjmp in
// DecodeMemory, which frees the structures and answers false; the message is dropped.
void PngDecodeError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
// Replaces libpng's default handler, which prints to stderr; decoding goes on after a warning.
void PngDecodeWarning(png_structp, png_const_charp) {}

// Metres become inches with rounding: 2835 per metre is 72.009, plus 0.5, cut to 72. Values of
// another unit pass unchanged. The cap comes before the cast because a double beyond the int32
// range has no defined conversion.
std::int32_t ResolutionFromPhys(png_uint_32 value, int unit) {
    const double dots = unit == PNG_RESOLUTION_METER ? value * 0.0254 + 0.5 : double(value);
    return static_cast<std::int32_t>(
        std::min(dots, double(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

void CQZ_ImagePng::Clear() {
    background.reset();
}

bool CQZ_ImagePng::DecodeMemory(const std::uint8_t* data, std::size_t size) {
    // The length is tested before png_sig_cmp reads eight bytes. These checks come before any
    // field is written, so a refusal leaves the picture as it was.
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0 ||
        !PngChunksLieInFile(data, size))
        return false;
    if (requestedBits != 0 && requestedBits != 24 && requestedBits != 32) return false;
    PngDecodeState state;
    state.data = data;
    state.size = size;
    // The signature has been checked already, so reading starts behind it; png_set_sig_bytes below
    // must name the same 8.
    state.offset = 8;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngDecodeError, PngDecodeWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // Every libpng error after this line comes back here. png and info get their values before the
    // setjmp and are not assigned again until they are destroyed, so both are still valid after a
    // jump.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
#ifdef PNG_SKIP_sRGB_CHECK_PROFILE
    png_set_option(png, PNG_SKIP_sRGB_CHECK_PROFILE, PNG_OPTION_ON);
#endif
    png_set_chunk_malloc_max(png, kPngChunkBytesLimit);
    png_set_read_fn(png, &state, PngReadFromBlock);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, type = 0, interlace = 0, compression = 0, filter = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &type, &interlace, &compression, &filter);
    // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32. Both checks come
    // before the pixel buffer is allocated, so a header alone cannot ask for a huge one.
    if (width == 0 || height == 0 || std::uint64_t(width) * height > kMaxPicturePixels ||
        !PngDataCanHold(data, size, width, height))
        png_longjmp(png, 1);

    // To 8-bit R, G, B(, A).
    const bool transparent = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // These calls only register transforms; libpng applies them as the rows are read.
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (transparent) png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    double fileGamma = 0;
    // Only a file that states its gamma is converted, to a display gamma of 2.2. A stated 0.45455
    // multiplies with that to about 1 and changes nothing.
    if (png_get_gAMA(png, info, &fileGamma) && fileGamma > 0) png_set_gamma(png, 2.2, fileGamma);
    // Counts the channels after the transforms: a plain palette or grey file gives 3, the same
    // with a tRNS chunk gives 4.
    const int decodedChannels = (type & PNG_COLOR_MASK_ALPHA) || transparent ? 4 : 3;
    const int bits = requestedBits != 0 ? requestedBits : decodedChannels * 8;
    if (bits == 32 && decodedChannels == 3) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if (bits == 24 && decodedChannels == 4) png_set_strip_alpha(png);
    // Gives 7 passes for an interlaced file and 1 otherwise. It must come before
    // png_read_update_info, which fixes the row layout.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = std::size_t(width) * std::size_t(bits / 8);
    // The buffer is sized from rowBytes, so libpng has to agree on it or png_read_row would write
    // beyond a row. 100 pixels at 24 bits must give 300.
    if (png_get_rowbytes(png, info) != rowBytes) png_longjmp(png, 1);

    // Interlaced passes land on the final rows, so no second buffer is
    // needed.
    state.pixels.resize(rowBytes * height);
    // Each pass visits all rows and adds its pixels to what earlier passes left there, so the rows
    // must not be cleared in between.
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, state.pixels.data() + rowBytes * y, nullptr);
    }
    png_read_end(png, nullptr);

    png_uint_32 physX = 0, physY = 0;
    int unit = 0;
    // 72 stays for an axis without a usable value: 10 per metre comes to 0.754, is cut to 0 and is
    // not taken.
    resolutionX = resolutionY = 72;
    if (png_get_pHYs(png, info, &physX, &physY, &unit)) {
        if (const std::int32_t x = ResolutionFromPhys(physX, unit)) resolutionX = x;
        if (const std::int32_t y = ResolutionFromPhys(physY, unit)) resolutionY = y;
    }
    png_color_16p backgroundColour = nullptr;
    if (png_get_bKGD(png, info, &backgroundColour) && backgroundColour != nullptr) {
        // In the scale of the decoded pixels: 16-bit samples keep their high
        // byte, grey samples of 1, 2 or 4 bits are stretched to 8.
        const auto scaled = [type, depth](png_uint_16 value) {
            // libpng gives the background of a palette file as the entry's 8-bit colour, even when
            // the indexes have fewer bits, so this case is tested before the depth.
            if (type == PNG_COLOR_TYPE_PALETTE || depth == 8) return std::uint8_t(value & 0xFF);
            if (depth == 16) return std::uint8_t(value >> 8);
            // At 4 bits the greatest sample is 15, so 7 becomes 7 * 255 / 15 = 119.
            const unsigned most = (1u << depth) - 1;
            return std::uint8_t(std::min<unsigned>(value, most) * 255 / most);
        };
        background = std::array<std::uint8_t, 3>{scaled(backgroundColour->red),
                                                 scaled(backgroundColour->green),
                                                 scaled(backgroundColour->blue)};
    } else {
        background.reset();
    }
    png_destroy_read_struct(&png, &info, nullptr);

    this->width = width;
    this->height = height;
    colorType = type;
    interlaceMethod = interlace;
    compressionMethod = compression;
    filterMethod = filter;
    channels = decodedChannels;
    bitsPerPixel = static_cast<std::uint16_t>(bits);
    // The depth just used becomes the request, so decoding again into the same object keeps it.
    // LoadFile and LoadPngResource set 0 first to follow the file instead.
    requestedBits = bits;
    pixels = std::move(state.pixels);
    alphaMask.clear();
    // A picture filled up to 32 bits from three channels gets no mask; its alpha is only the 0xFF
    // filler.
    if (decodedChannels == 4 && bits == 32) {
        alphaMask.resize(std::size_t(width) * height);
        for (std::size_t i = 0; i < alphaMask.size(); ++i) alphaMask[i] = pixels[i * 4 + 3];
    }
    return true;
}

bool CQZ_ImagePng::LoadFile(const CQZ_FilePath& path) {
    requestedBits = 0;
    const std::string name = path.GetPathUtf8();
    std::vector<std::uint8_t> bytes;
    if (name.empty() || platform::ReadWholeFile(name, bytes, kMaxPngFileBytes) != 0) return false;
    return DecodeMemory(bytes.data(), bytes.size());
}

std::uint8_t CQZ_ImagePng::GetAlphaAt(int x, int y) const {
    // channels tells real alpha from filler, so an opaque file decoded at 32 bits gives 0 here
    // too.
    if (x < 0 || y < 0 || std::uint32_t(x) >= width || std::uint32_t(y) >= height ||
        channels != 4 || bitsPerPixel != 32 || !HasPixels())
        return 0;
    return pixels[(std::size_t(y) * width + std::size_t(x)) * 4 + 3];
}

// On a null image or an unknown id the image is not touched. Since true says nothing about the
// decode, a caller has to check the image for pixels.
bool LoadPngResource(CQZ_ImagePng* image, std::uint32_t id) {
    if (image == nullptr) return false;
    const platform::PictureResource* found =
        platform::ProgramModule().FindPicture(platform::PictureKind::Picture, id);
    if (found == nullptr) return false;
    image->requestedBits = 0;
    image->DecodeMemory(found->png.data(), found->png.size());
    return true;
}
