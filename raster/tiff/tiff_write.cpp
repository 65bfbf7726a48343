// The TIFF writer: libtiff writes into a temporary file beside the target,
// which replaces the target only when every row and the closing succeeded.
#include "raster/tiff/tiff_write.h"

#include <cstring>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/files/safe_file_write.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/tiff_library.h"

namespace {

// libtiff reports the failures of TIFFClose (the directory's write) only
// through its error handler.
thread_local bool tiffWriteFailed = false;
// Called from inside libtiff; it drops the message and leaves a mark that WriteTiffFile reads
// after closing.
void TiffWriteError(const char*, const char*, va_list) {
    tiffWriteFailed = true;
}
// Warnings are dropped and do not count as a failed write.
void TiffWriteQuiet(const char*, const char*, va_list) {}

// Sets the tags, then writes the rows from top to bottom. The tags must come first, because
// libtiff fixes the layout with the first scanline. The first failure stops everything after it
// through ok.
bool WriteTiffRows(const TIFF_LIBRARY& library, TIFF* tiff, int width, int height,
                   std::uint16_t bitsPerPixel, int resolution, const std::uint8_t* pixels) {
    const std::uint16_t samples = static_cast<std::uint16_t>(bitsPerPixel / 8);
    bool ok = library.setField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(width)) &&
              library.setField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(height)) &&
              library.setField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) &&
              library.setField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples) &&
              library.setField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
              library.setField(tiff, TIFFTAG_FILLORDER, FILLORDER_LSB2MSB) &&
              library.setField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              library.setField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              library.setField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH) &&
              library.setField(tiff, TIFFTAG_XRESOLUTION, float(resolution)) &&
              library.setField(tiff, TIFFTAG_YRESOLUTION, float(resolution)) &&
              library.setField(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    if (ok && samples == 4) {
        // This tag takes a count and then an array. It tells readers that the fourth sample is
        // alpha not multiplied into the colours; 24-bit pictures have no such sample and skip it.
        const std::uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        ok = library.setField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    // Source rows are packed without padding: 100 pixels at 24 bits are 3 samples each, so row 2
    // starts at byte 600.
    const std::size_t rowBytes = std::size_t(width) * samples;
    std::vector<std::uint8_t> row(std::size_t(width) * 4);
    for (int y = 0; ok && y < height; ++y) {
        // libtiff takes a non-const buffer, so each row goes through a copy and the caller's
        // pixels stay unchanged.
        std::memcpy(row.data(), pixels + std::size_t(y) * rowBytes, rowBytes);
        ok = library.writeScanline(tiff, row.data(), std::uint32_t(y), 0) == 1;
    }
    return ok && library.flush(tiff) == 1;
}

}  // namespace

bool WriteTiffFile(int width, int height, std::uint16_t bitsPerPixel, int resolution,
                   const std::uint8_t* pixels, const CQZ_FilePath& path) {
    // The signs are checked before the casts, so the 64-bit product cannot come from a negative
    // size.
    if (pixels == nullptr || width <= 0 || height <= 0 ||
        std::uint64_t(width) * std::uint64_t(height) > kMaxPicturePixels ||
        (bitsPerPixel != 24 && bitsPerPixel != 32))
        return false;
    const TIFF_LIBRARY* library = GetTiffLibrary();
    if (library == nullptr) return false;
    CQZ_SafeFileWrite write;
    if (!write.Begin(path, true)) return false;
    // Cleared for each write, or a failure of an earlier picture on this thread would condemn this
    // one.
    tiffWriteFailed = false;
    const TIFFErrorHandler previous = library->setErrorHandler(TiffWriteError);
    library->setWarningHandler(TiffWriteQuiet);
    TIFF* tiff = library->open(write.TemporaryPath().c_str(), "w");
    bool written = false;
    if (tiff != nullptr) {
        written = WriteTiffRows(*library, tiff, width, height, bitsPerPixel, resolution, pixels);
        // Closing comes before the flag is read, as the closing itself may still write and fail,
        // and before Commit, so that the file is complete when it replaces the target.
        library->close(tiff);
    }
    written = written && !tiffWriteFailed;
    library->setErrorHandler(previous);
    if (!written) {
        write.Discard();
        return false;
    }
    return write.Commit();
}
