// Decoding of TIFF (libtiff), GIF (giflib) and BMP pictures.
#include <algorithm>
#include <cstring>
#include <limits>

#include "model/kinds/gif_library.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_codec_guards.h"
#include "model/kinds/tiff_library.h"

namespace {

// --- TIFF from memory ----------------------------------------------------------
struct MemoryFile {
    const std::vector<std::uint8_t>* bytes;
    toff_t position = 0;
};

tmsize_t TiffRead(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<MemoryFile*>(handle);
    const toff_t left = file->bytes->size() - std::min<toff_t>(file->position, file->bytes->size());
    const auto count = static_cast<tmsize_t>(std::min<toff_t>(left, static_cast<toff_t>(size)));
    std::memcpy(buffer, file->bytes->data() + file->position, static_cast<std::size_t>(count));
    file->position += static_cast<toff_t>(count);
    return count;
}
tmsize_t TiffWrite(thandle_t, void*, tmsize_t) {
    return -1;
}
toff_t TiffSeek(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    const toff_t base = whence == SEEK_CUR   ? file->position
                        : whence == SEEK_END ? file->bytes->size()
                                             : 0;
    file->position = base + offset;
    return file->position;
}
int TiffClose(thandle_t) {
    return 0;
}
toff_t TiffSize(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->bytes->size();
}
void TiffQuiet(const char*, const char*, va_list) {}

// --- GIF from memory -----------------------------------------------------------
int GifRead(GifFileType* gif, GifByteType* buffer, int size) {
    auto* file = static_cast<MemoryFile*>(gif->UserData);
    const std::size_t left =
        file->bytes->size() - std::min<std::size_t>(file->position, file->bytes->size());
    const std::size_t count = std::min<std::size_t>(left, static_cast<std::size_t>(size));
    std::memcpy(buffer, file->bytes->data() + file->position, count);
    file->position += count;
    return static_cast<int>(count);
}

std::uint32_t Little32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

// Dots per inch from a resolution, at least 1 and at most the largest int.
int DotsPerInch(double dots) {
    return static_cast<int>(
        std::clamp(dots + 0.5, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// Sizes the picture's pixels, cleared (transparent) only when the decoder
// leaves some of them unwritten.
enum class Pixels { Unwritten, Cleared };
bool Allocate(std::uint32_t width, std::uint32_t height, CQZ_Image& picture, Pixels start) {
    if (width == 0 || height == 0 || std::uint64_t(width) * height > kMaxPicturePixels)
        return false;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 32;
    picture.pixels.resize(std::size_t(width) * height * 4);
    if (start == Pixels::Cleared) std::memset(picture.pixels.data(), 0, picture.pixels.size());
    return true;
}

}  // namespace

// Whether the strips (or tiles) of a TIFF can hold a picture of the claimed
// size, so that a tiny file claiming a huge picture is refused before the
// picture (or libtiff's strip buffer, which grows with the samples a pixel) is
// allocated. Every sample of the claimed bits of every pixel is a lower bound
// of the unpacked data in every layout (chroma counted once a subsampling
// block); each scheme unpacks at most so many bytes a byte of its data:
// PackBits 128 from 2, deflate 1032 (258 bytes from two codes of a bit), LZW
// one string of at most 4096 bytes from a code of at least 9 bits. JPEG, whose
// old form's data may lie outside the strips, is Huffman coded: each 8 x 8
// block takes two bits at least (a DC difference and the end of its AC values)
// somewhere in the file. Fax coding takes a bit a row at least, and holds one
// sample of one bit. A scheme without such a bound is refused.
bool TiffDataCanHold(const TIFF_LIBRARY& library, TIFF* tiff, std::uint64_t fileBytes,
                     std::uint32_t width, std::uint32_t height) {
    std::uint16_t compression = COMPRESSION_NONE, bits = 1, samples = 1;
    std::uint16_t photometric = PHOTOMETRIC_MINISWHITE;
    library.getFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    library.getFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    library.getFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    library.getFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    if (compression == COMPRESSION_OJPEG || compression == COMPRESSION_JPEG) {
        const std::uint64_t blocks = (std::uint64_t(width) + 7) / 8 * ((height + 7) / 8);
        return blocks * 2 <= fileBytes * 8;
    }
    const bool fax = compression == COMPRESSION_CCITTRLE || compression == COMPRESSION_CCITTFAX3 ||
                     compression == COMPRESSION_CCITTFAX4 || compression == COMPRESSION_CCITTRLEW;
    const std::uint64_t ratio =
        compression == COMPRESSION_NONE                                                  ? 1
        : compression == COMPRESSION_PACKBITS                                            ? 64
        : compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE ? 1032
        : compression == COMPRESSION_LZW ? 4096 * 8 / 9 + 1
        : fax                            ? width
                                         : 0;
    if (ratio == 0 || (fax && (bits != 1 || samples != 1))) return false;
    const std::uint32_t pieces =
        library.isTiled(tiff) ? library.numberOfTiles(tiff) : library.numberOfStrips(tiff);
    std::uint64_t dataBytes = 0;
    for (std::uint32_t piece = 0; piece < pieces; ++piece) {
        const std::uint64_t offset = library.getStrileOffset(tiff, piece);
        if (offset < fileBytes)
            dataBytes += std::min(library.getStrileByteCount(tiff, piece), fileBytes - offset);
    }
    if (dataBytes == 0) return false;
    // Samples a pixel at least: subsampled chroma counts once a block.
    std::uint64_t pixelSamples = std::max<std::uint16_t>(samples, 1);
    if (photometric == PHOTOMETRIC_YCBCR && samples > 1) {
        std::uint16_t across = 1, down = 1;
        library.getFieldDefaulted(tiff, TIFFTAG_YCBCRSUBSAMPLING, &across, &down);
        pixelSamples = 1 + (samples - 1) / std::max(1, across * down);
    }
    const std::uint64_t leastBits =
        std::uint64_t(width) * height * pixelSamples * std::max<std::uint16_t>(bits, 1);
    return (leastBits + 7) / 8 <= dataBytes * ratio;
}

bool DecodeTiff(const std::vector<std::uint8_t>& bytes, CQZ_Image& out) {
    const TIFF_LIBRARY* loaded = GetTiffLibrary();
    if (loaded == nullptr) return false;
    const TIFF_LIBRARY& library = *loaded;
    library.setErrorHandler(TiffQuiet);
    library.setWarningHandler(TiffQuiet);
    MemoryFile file{&bytes};
    TIFF* tiff = library.clientOpen("picture", "rm", &file, TiffRead, TiffWrite, TiffSeek,
                                    TiffClose, TiffSize, nullptr, nullptr);
    if (!tiff) return false;
    std::uint32_t width = 0, height = 0;
    CQZ_Image picture;
    bool ok = library.getField(tiff, TIFFTAG_IMAGEWIDTH, &width) &&
              library.getField(tiff, TIFFTAG_IMAGELENGTH, &height) &&
              std::uint64_t(width) * height <= kMaxPicturePixels &&
              TiffDataCanHold(library, tiff, bytes.size(), width, height) &&
              Allocate(width, height, picture, Pixels::Unwritten);
    if (ok) {
        // libtiff's packed pixels go into the picture's own bytes and are
        // reordered there: the picture is the only buffer of its size.
        ok = library.readRGBAImageOriented(tiff, width, height,
                                           reinterpret_cast<std::uint32_t*>(picture.pixels.data()),
                                           ORIENTATION_TOPLEFT, 0);
    }
    float resX = 0, resY = 0;
    std::uint16_t unit = RESUNIT_INCH;
    if (ok && library.getField(tiff, TIFFTAG_XRESOLUTION, &resX) &&
        library.getField(tiff, TIFFTAG_YRESOLUTION, &resY) && resX > 0 && resY > 0) {
        library.getFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
        const double scale = unit == RESUNIT_CENTIMETER ? 2.54 : 1.0;
        if (unit != RESUNIT_NONE) {
            picture.resolutionX = DotsPerInch(resX * scale);
            picture.resolutionY = DotsPerInch(resY * scale);
        }
    }
    library.close(tiff);
    if (!ok) return false;
    for (std::size_t at = 0; at < picture.pixels.size(); at += 4) {
        std::uint32_t packed;
        std::memcpy(&packed, &picture.pixels[at], 4);
        std::uint8_t* p = &picture.pixels[at];
        p[0] = static_cast<std::uint8_t>(TIFFGetR(packed));
        p[1] = static_cast<std::uint8_t>(TIFFGetG(packed));
        p[2] = static_cast<std::uint8_t>(TIFFGetB(packed));
        p[3] = static_cast<std::uint8_t>(TIFFGetA(packed));
    }
    out = std::move(picture);
    return true;
}

bool DecodeGif(const std::vector<std::uint8_t>& bytes, CQZ_Image& out) {
    const GIF_LIBRARY* library = GetGifLibrary();
    if (library == nullptr) return false;
    MemoryFile file{&bytes};
    int error = 0;
    GifFileType* gif = library->open(&file, GifRead, &error);
    if (!gif) return false;
    CQZ_Image picture;
    bool ok = library->slurp(gif) == GIF_OK && gif->ImageCount > 0 &&
              Allocate(static_cast<std::uint32_t>(gif->SWidth),
                       static_cast<std::uint32_t>(gif->SHeight), picture, Pixels::Cleared);
    if (ok) {
        const SavedImage& frame = gif->SavedImages[0];
        const ColorMapObject* colours =
            frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        library->savedExtensionToGCB(gif, 0, &control);
        const GifImageDesc& d = frame.ImageDesc;
        ok = colours != nullptr && d.Left >= 0 && d.Top >= 0 && d.Width >= 0 && d.Height >= 0;
        for (int y = 0; ok && y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                const int px = d.Left + x, py = d.Top + y;
                if (px >= gif->SWidth || py >= gif->SHeight) continue;
                const int index = frame.RasterBits[std::size_t(y) * d.Width + x];
                if (index == control.TransparentColor || index >= colours->ColorCount) continue;
                std::uint8_t* p = &picture.pixels[(std::size_t(py) * picture.width + px) * 4];
                p[0] = colours->Colors[index].Red;
                p[1] = colours->Colors[index].Green;
                p[2] = colours->Colors[index].Blue;
                p[3] = 255;
            }
        }
    }
    library->closeFile(gif, &error);
    if (!ok) return false;
    out = std::move(picture);
    return true;
}

// Uncompressed BMP of 24 or 32 bits, or 8 bits with a palette.
bool DecodeBmp(const std::vector<std::uint8_t>& bytes, CQZ_Image& out) {
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    const std::uint32_t dataAt = Little32(&bytes[10]);
    const std::uint32_t headerSize = Little32(&bytes[14]);
    const auto width = static_cast<std::int32_t>(Little32(&bytes[18]));
    const auto rawHeight = static_cast<std::int32_t>(Little32(&bytes[22]));
    const int bits = bytes[28] | bytes[29] << 8;
    const std::uint32_t compression = Little32(&bytes[30]);
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -std::int64_t(rawHeight) : rawHeight;
    if (headerSize < 40 || width <= 0 || height <= 0 || height > 0x7FFFFFFF) return false;
    if (!(compression == 0 || (compression == 3 && bits == 32))) return false;
    if (bits != 8 && bits != 24 && bits != 32) return false;
    const std::uint64_t stride = (std::uint64_t(width) * bits / 8 + 3) & ~std::uint64_t(3);
    if (dataAt > bytes.size() || stride * height > bytes.size() - dataAt) return false;
    const std::uint64_t paletteAt = 14 + std::uint64_t(headerSize);
    if (bits == 8 && paletteAt + 256 * 4 > dataAt) return false;
    CQZ_Image picture;
    if (!Allocate(std::uint32_t(width), std::uint32_t(height), picture, Pixels::Unwritten))
        return false;
    for (std::int64_t y = 0; y < height; ++y) {
        const std::uint8_t* row =
            &bytes[dataAt + stride * std::uint64_t(topDown ? y : height - 1 - y)];
        std::uint8_t* target = &picture.pixels[std::size_t(y) * picture.width * 4];
        for (std::int32_t x = 0; x < width; ++x, target += 4) {
            const std::uint8_t* p =
                bits == 8 ? &bytes[paletteAt + 4u * row[x]] : row + x * (bits / 8);
            target[0] = p[2];
            target[1] = p[1];
            target[2] = p[0];
            target[3] = 255;  // the fourth byte of 32-bit BMPs is rarely alpha
        }
    }
    const std::uint32_t pixelsPerMetre = Little32(&bytes[38]);
    if (pixelsPerMetre > 0) {
        picture.resolutionX = DotsPerInch(pixelsPerMetre * 0.0254);
        const std::uint32_t perMetreY = Little32(&bytes[42]);
        picture.resolutionY = perMetreY > 0 ? DotsPerInch(perMetreY * 0.0254) : picture.resolutionX;
    }
    out = std::move(picture);
    return true;
}
