// The TIFF importer: libtiff's RGBA reading under the shared size guards,
// stopping at the first damaged strip, so that a file whose pixels cannot be
// decoded does not open. Colour comes out straight, as the file's alpha
// means it.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_codec_guards.h"
#include "model/kinds/tiff_library.h"
#include "model/kinds/tiff_pixels.h"
#include "raster/media/media_importers.h"
#include "raster/media/outside_stream.h"

namespace {

// Stands in for libtiff's default handlers, which print to stderr.
void TiffImportQuiet(const char*, const char*, va_list) {}

}  // namespace

bool CQZ_MediaImporterTiff::Open(const CQZ_FilePath& file) {
    PixelBytes().swap(pixels);
    width = height = 0;
    bitsPerPixel = 0;
    resolutionUnit = 1;
    resolutionX = resolutionY = 0;
    const std::string name = file.GetPathUtf8();
    std::error_code error;
    // The form with an error code does not throw for a missing file. The size is needed later to
    // judge whether the file can hold its claimed pixels.
    const std::uintmax_t fileBytes = std::filesystem::file_size(name, error);
    if (name.empty() || error) return false;
    const TIFF_LIBRARY* library = GetTiffLibrary();
    if (library == nullptr) return false;
    library->setErrorHandler(TiffImportQuiet);
    library->setWarningHandler(TiffImportQuiet);
    const int descriptor = OpenOutsideDescriptor(name);
    if (descriptor < 0) return false;
    TIFF* tiff = library->fdOpen(descriptor, name.c_str(), "r");
    if (tiff == nullptr) {
        // libtiff takes over the descriptor only when opening succeeds, so after a failure it must
        // be closed here.
        close(descriptor);
        return false;
    }
    std::uint32_t w = 0, h = 0;
    // These starting values remain when the file lacks the tag.
    std::uint16_t unit = 1;
    float x = 0, y = 0;
    library->getField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    // The range test also drops NaN and infinity, and the member then stays 0.
    if (library->getField(tiff, TIFFTAG_XRESOLUTION, &x) && x > 0 && x < 1e9f) resolutionX = x;
    if (library->getField(tiff, TIFFTAG_YRESOLUTION, &y) && y > 0 && y < 1e9f) resolutionY = y;
    resolutionUnit = unit;
    PixelBytes picture;
    // The order matters: the sides are read, then checked for zero and the cap in 64 bits, and
    // only then is memory taken for them.
    bool ok = library->getField(tiff, TIFFTAG_IMAGEWIDTH, &w) &&
              library->getField(tiff, TIFFTAG_IMAGELENGTH, &h) && w > 0 && h > 0 &&
              std::uint64_t(w) * h <= kMaxPicturePixels &&
              TiffDataCanHold(*library, tiff, fileBytes, w, h);
    if (ok) {
        // Four bytes a pixel: 100 by 50 takes 20000 bytes.
        picture.resize(std::size_t(w) * h * 4);
        ok = ReadTiffPixels(*library, tiff, w, h, true, picture.data());
    }
    // Closes the descriptor too, and comes before the test of ok so that both outcomes release the
    // file.
    library->close(tiff);
    if (!ok) return false;
    // Set only after a full read, so a failed Open leaves the size at 0 and no pixels.
    width = static_cast<std::int32_t>(w);
    height = static_cast<std::int32_t>(h);
    bitsPerPixel = 32;
    pixels = std::move(picture);
    return true;
}
