// Decoding of TIFF (libtiff), GIF (giflib) and BMP pictures.
#include <algorithm>
#include <cstring>
#include <limits>

#include "model/kinds/bmp_decode.h"
#include "model/kinds/gif_library.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_codec_guards.h"
#include "model/kinds/tiff_library.h"
#include "model/kinds/tiff_pixels.h"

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
        ok = ReadTiffPixels(library, tiff, width, height, false, picture.pixels.data());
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
    out = std::move(picture);
    return true;
}

namespace {

// Reads the image at the reader and draws it onto the picture. Its size is
// checked against the data left before its indices are allocated.
bool DrawFirstGifImage(const GIF_LIBRARY& library, GifFileType* gif, const MemoryFile& file,
                       int transparent, CQZ_Image& picture) {
    if (library.getImageDesc(gif) != GIF_OK) return false;
    const GifImageDesc& d = gif->Image;
    const std::uint64_t area = std::uint64_t(std::max(0, d.Width)) * std::max(0, d.Height);
    const std::uint64_t left =
        file.bytes->size() - std::min<std::size_t>(file.position, file.bytes->size());
    if (d.Left < 0 || d.Top < 0 || area == 0 || area > kMaxPicturePixels ||
        area > left * kGifMostPixelsPerByte)
        return false;
    const ColorMapObject* colours = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (colours == nullptr) return false;
    std::vector<GifPixelType> row(std::size_t(d.Width));
    auto drawRow = [&](int y) {
        if (library.getLine(gif, row.data(), d.Width) != GIF_OK) return false;
        const int py = d.Top + y;
        if (py >= gif->SHeight) return true;
        for (int x = 0; x < d.Width && d.Left + x < gif->SWidth; ++x) {
            const int index = row[std::size_t(x)];
            if (index == transparent || index >= colours->ColorCount) continue;
            std::uint8_t* p = &picture.pixels[(std::size_t(py) * picture.width + (d.Left + x)) * 4];
            p[0] = colours->Colors[index].Red;
            p[1] = colours->Colors[index].Green;
            p[2] = colours->Colors[index].Blue;
            p[3] = 255;
        }
        return true;
    };
    if (d.Interlace) {
        static const int kStart[4] = {0, 4, 2, 1};
        static const int kStep[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = kStart[pass]; y < d.Height; y += kStep[pass])
                if (!drawRow(y)) return false;
        return true;
    }
    for (int y = 0; y < d.Height; ++y)
        if (!drawRow(y)) return false;
    return true;
}

}  // namespace

// The first image of the file on its screen, transparent where it leaves the
// screen uncovered. Records are read one at a time, so that neither the
// screen nor an image is allocated beyond what the data left can fill.
bool DecodeGif(const std::vector<std::uint8_t>& bytes, CQZ_Image& out) {
    const GIF_LIBRARY* library = GetGifLibrary();
    if (library == nullptr) return false;
    MemoryFile file{&bytes};
    int error = 0;
    GifFileType* gif = library->open(&file, GifRead, &error);
    if (!gif) return false;
    const std::uint64_t area = std::uint64_t(std::max(0, gif->SWidth)) * std::max(0, gif->SHeight);
    CQZ_Image picture;
    bool ok =
        area <= (bytes.size() - std::min<std::size_t>(file.position, bytes.size())) *
                    kGifMostPixelsPerByte &&
        Allocate(static_cast<std::uint32_t>(std::max(0, gif->SWidth)),
                 static_cast<std::uint32_t>(std::max(0, gif->SHeight)), picture, Pixels::Cleared);
    int transparent = NO_TRANSPARENT_COLOR;
    bool drawn = false;
    while (ok && !drawn) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (library->getRecordType(gif, &record) != GIF_OK) {
            ok = false;
        } else if (record == IMAGE_DESC_RECORD_TYPE) {
            ok = DrawFirstGifImage(*library, gif, file, transparent, picture);
            drawn = true;
        } else if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            ok = library->getExtension(gif, &code, &block) == GIF_OK;
            if (ok && code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
                transparent = (block[1] & 1) ? block[4] : NO_TRANSPARENT_COLOR;
            while (ok && block != nullptr) ok = library->getExtensionNext(gif, &block) == GIF_OK;
        } else {
            ok = false;  // the trailer before any image, or no record at all
        }
    }
    library->closeFile(gif, &error);
    if (!ok) return false;
    out = std::move(picture);
    return true;
}

bool DecodeBmp(const std::vector<std::uint8_t>& bytes, CQZ_Image& out) {
    BMP_PICTURE read;
    if (DecodeBmpPicture(bytes.data(), bytes.size(), read) != BmpRefusal::None) return false;
    CQZ_Image picture;
    picture.width = read.width;
    picture.height = read.height;
    picture.bitsPerPixel = 32;
    picture.pixels = std::move(read.rgba);
    if (read.pixelsPerMetreX > 0) {
        picture.resolutionX = DotsPerInch(read.pixelsPerMetreX * 0.0254);
        picture.resolutionY = read.pixelsPerMetreY > 0 ? DotsPerInch(read.pixelsPerMetreY * 0.0254)
                                                       : picture.resolutionX;
    }
    out = std::move(picture);
    return true;
}
