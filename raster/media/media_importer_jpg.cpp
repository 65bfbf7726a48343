// The JPEG importer: pixels through the guarded JPEG decoder, the resolution
// from the JFIF header or the EXIF block, and the EXIF orientation applied so
// that photos come out upright.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "foundation/codecs/exif_orientation.h"
#include "model/kinds/picture_codec.h"
#include "platform/files/file_system.h"
#include "raster/jpeg/image_jpg.h"
#include "raster/media/media_importers.h"
#include "raster/media/outside_stream.h"

namespace {

// 1 GiB, the most that Open reads into memory for one file.
constexpr std::uint64_t kMaxJpegImportBytes = std::uint64_t(1) << 30;

// base must stay first, since JpegHeaderExit casts libjpeg's pointer to it back to the whole
// struct.
struct JpegHeaderErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    int code = 0;
};

void JpegHeaderExit(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegHeaderErrors*>(info->err);
    // Saved before the jump, because ReadJpegHeader reports the code to its caller afterwards.
    errors->code = info->err->msg_code;
    std::longjmp(errors->jump, 1);
}

void JpegHeaderSilent(j_common_ptr, int) {}

struct JPEG_DENSITY {
    int unit = 0;
    int x = 0;
    int y = 0;
};

// Reads the header of the file; false (with libjpeg's code) when it is not
// a complete JPEG header.
bool ReadJpegHeader(const std::string& name, int& errorCode, JPEG_DENSITY* density) {
    std::FILE* file = OpenOutsideStream(name);
    // errorCode is left as it was here; both callers set it to 0 beforehand.
    if (file == nullptr) return false;
    // Zeroed so that the destroy call below is harmless even if creation fails.
    jpeg_decompress_struct info{};
    JpegHeaderErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegHeaderExit;
    errors.base.emit_message = JpegHeaderSilent;
    bool complete = false;
    // Creation is inside the guard as well, because it can already raise an error. Both branches
    // meet below, so the decompressor and the stream are released on every path.
    if (setjmp(errors.jump) == 0) {
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        complete = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
        // Without a JFIF header the density fields hold only libjpeg's defaults, so the caller's
        // unit stays 0.
        if (complete && density != nullptr && info.saw_JFIF_marker) {
            density->unit = info.density_unit;
            density->x = info.X_density;
            density->y = info.Y_density;
        }
    } else {
        complete = false;
    }
    errorCode = errors.code;
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return complete && errorCode == 0;
}

// An EXIF rational as a whole number; false when absent or its denominator
// is 0.
bool ExifResolution(const EXIF_INFO& exif, ExifTag tag, int& out) {
    ExifRational value{};
    // The zero test has to come before the division. The result is cut to a whole number, so
    // 3002/10 gives 300, and anything above 1000000 is refused as a resolution.
    if (!GetExifRational(exif, tag, value) || value.denominator == 0 ||
        value.numerator / value.denominator > 1000000)
        return false;
    out = static_cast<int>(value.numerator / value.denominator);
    return true;
}

}  // namespace

// Clears the previous result first, then reads the header, the resolution and the pixels in turn.
// The size and pixel members are filled only at the end, so after a failure they are empty.
bool CQZ_MediaImporterJpg::Open(const CQZ_FilePath& file) {
    PixelBytes().swap(pixels);
    width = height = 0;
    bitsPerPixel = 0;
    errorCode = resolutionX = resolutionY = densityUnit = 0;
    const std::string name = file.GetPathUtf8();
    JPEG_DENSITY density;
    if (name.empty() || !ReadJpegHeader(name, errorCode, &density)) return false;

    EXIF_INFO exif;
    const bool hasExif = LoadExifData(exif, file);
    // Taken now because the EXIF data is released before the pixels are decoded, and the turn
    // comes last.
    const int orientation = hasExif ? GetExifOrientation(exif) : 0;
    // Unit 1 is dots per inch and 2 dots per centimetre. Unit 0 gives only a pixel aspect ratio,
    // so the EXIF block is asked instead.
    if (density.unit == 1 || density.unit == 2) {
        // Dots per centimetre become dots per inch.
        const double scale = density.unit == 2 ? 2.54 : 1.0;
        // 118 dots per centimetre give 118 * 2.54 + 0.5 = 300.22, stored as 300. Values already in
        // inches are taken unchanged.
        resolutionX = static_cast<int>(density.x * scale + (density.unit == 2 ? 0.5 : 0));
        resolutionY = static_cast<int>(density.y * scale + (density.unit == 2 ? 0.5 : 0));
        densityUnit = 1;
    } else if (hasExif) {
        int x = 0, y = 0;
        // Both values must be readable, or neither is used.
        if (ExifResolution(exif, EXIF_TAG_X_RESOLUTION, x) &&
            ExifResolution(exif, EXIF_TAG_Y_RESOLUTION, y)) {
            resolutionX = x;
            resolutionY = y;
            densityUnit = 1;
        }
    }
    // Released before the first return that can follow the load.
    if (hasExif) ReleaseExifData(exif);
    // A zero resolution from either source becomes 72, so later code never gets a 0 here.
    if (resolutionX == 0) resolutionX = 72;
    if (resolutionY == 0) resolutionY = 72;

    std::vector<std::uint8_t> bytes;
    if (platform::ReadWholeFile(name, bytes, kMaxJpegImportBytes) != 0) return false;
    CQZ_ImageJpg image;
    if (!image.DecodeMemory(bytes.data(), bytes.size())) {
        // The header was sound, so the code that counts is the one from the pixel decoder.
        errorCode = image.errorCode;
        return false;
    }
    if (image.bitsPerPixel == 32) {
        // CMYK pictures come as R, G, B and an opaque alpha.
        const std::size_t count = std::size_t(image.width) * image.height;
        // Packs 4-byte pixels to 3 bytes in place. Going forward is essential: pixel 2 moves from
        // bytes 8-10 to 6-8, so a write never reaches a byte that is still to be read.
        for (std::size_t i = 0; i < count; ++i)
            for (int c = 0; c < 3; ++c) image.pixels[3 * i + c] = image.pixels[4 * i + c];
        image.pixels.resize(count * 3);
        image.bitsPerPixel = 24;
    }
    // Runs after the packing, so it gets 24-bit pixels. The size is read from the image only
    // afterwards, because a quarter turn swaps width and height.
    TurnUprightByExif(image, orientation);
    width = static_cast<std::int32_t>(image.width);
    height = static_cast<std::int32_t>(image.height);
    bitsPerPixel = 24;
    pixels = std::move(image.pixels);
    return true;
}

std::unique_ptr<CQZ_MediaImporter> CQZ_MediaImporterJpg::CreateInstance() const {
    return std::make_unique<CQZ_MediaImporterJpg>();
}

// False tells the caller that 72 by 72 is only a fallback and not read from the file. Both
// pointers must be valid.
bool CQZ_MediaImporterJpg::GetResolution(int* x, int* y) const {
    if (densityUnit < 1) {
        *x = *y = 72;
        return false;
    }
    *x = resolutionX;
    *y = resolutionY;
    return true;
}

// Checks the header only, so a file with damaged pixel data can pass here and still fail in Open.
bool CQZ_MediaImporterJpg::CanOpen(const CQZ_FilePath& file) {
    errorCode = 0;
    const std::string name = file.GetPathUtf8();
    return !name.empty() && ReadJpegHeader(name, errorCode, nullptr);
}

// Moves the pixels out instead of copying them, so it works once per Open; a second call finds
// them empty and returns false.
bool CQZ_MediaImporterJpg::TransferImage(CQZ_Image* image) {
    if (image == nullptr || pixels.empty()) return false;
    image->Clear();
    image->width = std::uint32_t(width);
    image->height = std::uint32_t(height);
    image->bitsPerPixel = 24;
    image->pixels = std::move(pixels);
    // A moved-from container need not be empty, and the check at the top relies on it being so.
    PixelBytes().swap(pixels);
    return true;
}
