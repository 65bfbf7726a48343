// The TIFF importer: the pixels through the guarded TIFF decoder, which
// refuses a file whose pixels cannot be decoded; the resolution tags as
// stored.
#include <tiffio.h>

#include <string>
#include <vector>

#include "model/kinds/picture_codec.h"
#include "platform/files/file_system.h"
#include "raster/media/media_importers.h"

namespace {

constexpr std::uint64_t kMaxTiffFileBytes = std::uint64_t(1) << 31;

void TiffImportQuiet(const char*, const char*, va_list) {}

}  // namespace

bool CQZ_MediaImporterTiff::Open(const CQZ_FilePath& file) {
    PixelBytes().swap(pixels);
    width = height = 0;
    bitsPerPixel = 0;
    resolutionUnit = 1;
    resolutionX = resolutionY = 0;
    const std::string name = file.GetPathUtf8();
    std::vector<std::uint8_t> bytes;
    if (name.empty() || platform::ReadWholeFile(name, bytes, kMaxTiffFileBytes) != 0)
        return false;
    CQZ_Image picture;
    if (!DecodeTiff(bytes, picture)) return false;
    TIFFSetErrorHandler(TiffImportQuiet);
    TIFFSetWarningHandler(TiffImportQuiet);
    if (TIFF* tiff = TIFFOpen(name.c_str(), "r")) {
        std::uint16_t unit = 1;
        float x = 0, y = 0;
        if (TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit)) resolutionUnit = unit;
        if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x) && x > 0 && x < 1e9f) resolutionX = x;
        if (TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y) && y > 0 && y < 1e9f) resolutionY = y;
        TIFFClose(tiff);
    }
    width = static_cast<std::int32_t>(picture.width);
    height = static_cast<std::int32_t>(picture.height);
    bitsPerPixel = 32;
    pixels = std::move(picture.pixels);
    return true;
}
