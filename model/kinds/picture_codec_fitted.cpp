// Pictures decoded straight at a smaller size: a PNG row by row into the
// sums of the reduced rows, a JPEG at a reduced scale.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>

#include "foundation/codecs/png_chunks.h"
#include "model/kinds/picture_codec.h"

namespace {

// Area-averages rows of a picture, given top down, into a picture no larger
// in either direction: the same boxes as ResamplePicture, so the same result.
class RowReducer {
public:
    RowReducer(std::uint32_t fullWidth, std::uint32_t fullHeight, std::uint32_t width,
               std::uint32_t height)
        : fullWidth_(fullWidth), fullHeight_(fullHeight), columnEnd_(width), sums_(width * 4) {
        picture_.width = width;
        picture_.height = height;
        picture_.bitsPerPixel = 32;
        picture_.pixels.resize(std::size_t(width) * height * 4);
        for (std::uint32_t x = 0; x < width; ++x)
            columnEnd_[x] = std::uint32_t(std::uint64_t(x + 1) * fullWidth / width);
        StartBand();
    }

    // The next source row, fullWidth pixels of R, G, B, A bytes. Each reduced
    // column's run of source pixels is summed in locals before its sums are
    // touched: this runs over every pixel of pictures at the size cap.
    void AddRow(const std::uint8_t* row) {
        std::uint64_t* sum = sums_.data();
        std::uint32_t sx = 0;
        for (const std::uint32_t end : columnEnd_) {
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (; sx < end; ++sx, row += 4) {
                r += row[0];
                g += row[1];
                b += row[2];
                a += row[3];
            }
            sum[0] += r;
            sum[1] += g;
            sum[2] += b;
            sum[3] += a;
            sum += 4;
        }
        if (++sourceRow_ == bandEnd_) EndBand();
    }

    CQZ_Image Take() { return std::move(picture_); }

private:
    void StartBand() {
        bandEnd_ = std::uint64_t(row_ + 1) * fullHeight_ / picture_.height;
        std::fill(sums_.begin(), sums_.end(), 0);
    }
    void EndBand() {
        const std::uint32_t width = picture_.width;
        const std::uint64_t rows = bandEnd_ - std::uint64_t(row_) * fullHeight_ / picture_.height;
        std::uint8_t* target = &picture_.pixels[std::size_t(row_) * width * 4];
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint64_t count = rows * (std::uint64_t(x + 1) * fullWidth_ / width -
                                                std::uint64_t(x) * fullWidth_ / width);
            for (int c = 0; c < 4; ++c)
                target[x * 4 + c] = static_cast<std::uint8_t>(sums_[x * 4 + c] / count);
        }
        if (++row_ < picture_.height) StartBand();
    }

    std::uint32_t fullWidth_;
    std::uint32_t fullHeight_;
    std::vector<std::uint32_t> columnEnd_;  // the source column after each reduced one
    std::vector<std::uint64_t> sums_;    // of the band's rows, per reduced pixel and byte
    CQZ_Image picture_;
    std::uint32_t row_ = 0;
    std::uint32_t sourceRow_ = 0;
    std::uint64_t bandEnd_ = 0;
};

struct PngMemory {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at;
};

void PngReadMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* memory = static_cast<PngMemory*>(png_get_io_ptr(png));
    if (length > memory->bytes->size() - memory->at) png_error(png, "file ends early");
    std::memcpy(data, memory->bytes->data() + memory->at, length);
    memory->at += length;
}

void PngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void PngQuiet(png_structp, png_const_charp) {}

enum class Reduced { Done, Whole, Refused };

// A PNG reduced row by row when `choose` asks for a smaller picture and the
// rows come in order (not interlaced); Whole when it should decode whole.
Reduced ReducePng(const std::vector<std::uint8_t>& bytes, const PictureSizeChoice& choose,
                  CQZ_Image& out) {
    if (!PngChunksLieInFile(bytes.data(), bytes.size())) return Reduced::Refused;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngQuiet);
    if (png == nullptr) return Reduced::Refused;
    png_infop info = png_create_info_struct(png);
    PngMemory memory{&bytes, 0};
    std::vector<std::uint8_t> row;
    // Made before the jump point: an error jumps past the destructors of
    // whatever is made after it.
    std::optional<RowReducer> reducer;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Reduced::Refused;
    }
    png_set_chunk_malloc_max(png, kPngChunkBytesLimit);
    png_set_read_fn(png, &memory, PngReadMemory);
    png_read_info(png, info);
    const std::uint32_t fullWidth = png_get_image_width(png, info);
    const std::uint32_t fullHeight = png_get_image_height(png, info);
    std::uint32_t width = fullWidth, height = fullHeight;
    choose(fullWidth, fullHeight, width, height);
    if (width == 0 || height == 0 || width >= fullWidth || height >= fullHeight ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        std::uint64_t(fullWidth) * fullHeight > kMaxPicturePixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Reduced::Whole;
    }
    // Every form to 8-bit R, G, B, A.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(fullWidth) * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Reduced::Refused;
    }
    reducer.emplace(fullWidth, fullHeight, width, height);
    row.resize(std::size_t(fullWidth) * 4);
    for (std::uint32_t y = 0; y < fullHeight; ++y) {
        png_read_row(png, row.data(), nullptr);
        reducer->AddRow(row.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    CQZ_Image picture = reducer->Take();
    ReadPngResolution(bytes, picture);
    out = std::move(picture);
    return Reduced::Done;
}

}  // namespace

bool DecodePictureFitted(const std::vector<std::uint8_t>& bytes, PictureFormat format,
                         const PictureSizeChoice& choose, CQZ_Image& out) {
    // The size chosen for the full picture, which a scaled JPEG is not.
    std::uint32_t width = 0, height = 0;
    bool chosen = false;
    const PictureSizeChoice record = [&](std::uint32_t fullWidth, std::uint32_t fullHeight,
                                         std::uint32_t& w, std::uint32_t& h) {
        choose(fullWidth, fullHeight, w, h);
        width = w;
        height = h;
        chosen = true;
    };
    CQZ_Image whole;
    switch (format) {
    case PictureFormat::Png: {
        const Reduced reduced = ReducePng(bytes, choose, out);
        if (reduced != Reduced::Whole) return reduced == Reduced::Done;
        if (!DecodePng(bytes, whole)) return false;
        break;
    }
    case PictureFormat::Jpeg:
        if (!DecodeJpegScaled(bytes, &record, whole)) return false;
        break;
    default:
        if (SniffPictureFormat(bytes) != format || !DecodePicture(bytes, whole)) return false;
        break;
    }
    if (!chosen) {
        width = whole.width;
        height = whole.height;
        choose(whole.width, whole.height, width, height);
    }
    if (width != whole.width || height != whole.height)
        whole = ResamplePicture(whole, width, height);
    out = std::move(whole);
    return true;
}
