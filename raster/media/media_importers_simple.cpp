// The BMP, GIF and PNG importers and the content checks of the formats that
// only look at a file's first bytes.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "raster/bmp/image_bmp.h"
#include "raster/media/media_importers.h"
#include "raster/media/outside_stream.h"
#include "raster/png/image_png.h"

namespace {


// The file's first eight bytes; false for a shorter or unreadable file.
bool ReadSignature(const CQZ_FilePath& path, std::uint8_t (&head)[8]) {
    std::FILE* file = OpenOutsideStream(path.GetPathUtf8());
    if (file == nullptr) return false;
    const std::size_t count = std::fread(head, 1, 8, file);
    std::fclose(file);
    // Every caller compares fixed positions in head, so a file of fewer than eight bytes counts as
    // no match. head may be partly filled when this is false and must not be read then.
    return count == 8;
}

// The pixel buffer is moved, not copied, so whatever still has to be done to the pixels comes
// before this call, as the whitening in the PNG importer does. Both callers' error paths have
// returned by then, so a failed decode never reaches the importer's fields.
void TakePicture(CQZ_MediaImporter& importer, CQZ_Image& picture) {
    importer.width = static_cast<std::int32_t>(picture.width);
    importer.height = static_cast<std::int32_t>(picture.height);
    importer.bitsPerPixel = picture.bitsPerPixel;
    importer.pixels = std::move(picture.pixels);
}

// What lies under a fully transparent pixel is whatever the painting program
// left there; the tracer and the filters see it as the paper, white.
void WhitenTransparentPixels(PixelBytes& rgba) {
    // Alpha itself stays: 10, 20, 30, 0 becomes 255, 255, 255, 0, while a pixel of alpha 1 keeps
    // its colour. The bound at + 4 keeps the loop from touching an incomplete last pixel.
    for (std::size_t at = 0; at + 4 <= rgba.size(); at += 4)
        if (rgba[at + 3] == 0) rgba[at] = rgba[at + 1] = rgba[at + 2] = 255;
}

// Each Open here calls this first, so that an importer used a second time holds no pixels of the
// earlier file when the new one fails. Swapping with an empty temporary gives the old memory back
// before the next picture is decoded.
void DropPicture(CQZ_MediaImporter& importer) {
    PixelBytes().swap(importer.pixels);
    importer.width = importer.height = 0;
    importer.bitsPerPixel = 0;
}

}  // namespace

// --- BMP ----------------------------------------------------------------------
bool CQZ_MediaImporterBmp::Open(const CQZ_FilePath& file) {
    DropPicture(*this);
    CQZ_ImageBmp image;
    if (!image.Load(file)) return false;
    // A resolution of zero or less is taken as 72 dots per inch, each axis by itself.
    resolutionX = image.resolutionX > 0 ? image.resolutionX : 72;
    resolutionY = image.resolutionY > 0 ? image.resolutionY : 72;
    TakePicture(*this, image);
    return true;
}

std::unique_ptr<CQZ_MediaImporter> CQZ_MediaImporterBmp::CreateInstance() const {
    return std::make_unique<CQZ_MediaImporterBmp>();
}

// The values mean something only after an Open that returned true; DropPicture does not touch
// them.
bool CQZ_MediaImporterBmp::GetResolution(int* x, int* y) const {
    *x = resolutionX;
    *y = resolutionY;
    return true;
}

bool CQZ_MediaImporterBmp::CanOpen(const CQZ_FilePath& file) {
    std::uint8_t head[8];
    return ReadSignature(file, head) && head[0] == 'B' && head[1] == 'M';
}

// --- GIF ----------------------------------------------------------------------
bool CQZ_MediaImporterGif::Open(const CQZ_FilePath& file) {
    DropPicture(*this);
    // The decoder is a member and may still hold the state of an earlier Open, so it is closed
    // before a new stream is stored in it. The destructor does the same for the last one.
    CloseGifDecoder(&decoder);
    decoder.error = 0;
    const std::string name = file.GetPathUtf8();
    if ((decoder.file = OpenOutsideStream(name)) == nullptr) {
        // The code 1 records that no stream could be had, as opposed to a failure inside
        // DecodeGif.
        decoder.error = 1;
        return false;
    }
    CQZ_Image picture;
    if (!DecodeGif(&decoder, &picture)) return false;
    TakePicture(*this, picture);
    return true;
}

std::unique_ptr<CQZ_MediaImporter> CQZ_MediaImporterGif::CreateInstance() const {
    return std::make_unique<CQZ_MediaImporterGif>();
}

// A decoder of its own is used for the probe, so asking about a file leaves a picture already
// opened by this importer alone.
bool CQZ_MediaImporterGif::CanOpen(const CQZ_FilePath& file) {
    GIF_DECODER probe;
    return ProbeGifFile(&probe, file);
}

// --- PNG ----------------------------------------------------------------------
bool CQZ_MediaImporterPng::Open(const CQZ_FilePath& file) {
    DropPicture(*this);
    // Reset together with the pixels, so that SetImageDetails does not report the transparency of
    // the previous file after a failure.
    hasAlpha = false;
    const std::string name = file.GetPathUtf8();
    std::vector<std::uint8_t> bytes;
    // ReadWholeFile answers 0 for success.
    if (name.empty() || platform::ReadWholeFile(name, bytes, kMaxImportedFileBytes) != 0)
        return false;
    // A new image has requestedBits 0, so the decoder picks 24 or 32 bits by the file's own
    // transparency; the tests for 32 below rely on that.
    CQZ_ImagePng image;
    if (!image.DecodeMemory(bytes.data(), bytes.size())) return false;
    resolutionX = image.resolutionX;
    resolutionY = image.resolutionY;
    // Only alpha and tRNS make pixels transparent: a bKGD chunk merely
    // suggests a colour to show behind them, and an opaque picture keeps
    // every pixel of that colour.
    if (image.bitsPerPixel == 32) WhitenTransparentPixels(image.pixels);
    hasAlpha = image.bitsPerPixel == 32;
    TakePicture(*this, image);
    return true;
}

std::unique_ptr<CQZ_MediaImporter> CQZ_MediaImporterPng::CreateInstance() const {
    return std::make_unique<CQZ_MediaImporterPng>();
}

bool CQZ_MediaImporterPng::GetResolution(int* x, int* y) const {
    *x = resolutionX;
    *y = resolutionY;
    return true;
}

bool CQZ_MediaImporterPng::CanOpen(const CQZ_FilePath& file) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::uint8_t head[8];
    return ReadSignature(file, head) && std::memcmp(head, kSignature, 8) == 0;
}

// The tag is set after the base class has filled in its details, so that the value given here is
// the one that stays.
void CQZ_MediaImporterPng::SetImageDetails(CQZ_Image& image) const {
    CQZ_MediaImporter::SetImageDetails(image);
    image.tag = hasAlpha ? 1 : 0;
}

// --- TIFF (content check) -------------------------------------------------------
bool CQZ_MediaImporterTiff::CanOpen(const CQZ_FilePath& file) {
    // II stands for little-endian and MM for big-endian byte order; both letters must agree.
    std::uint8_t head[8];
    return ReadSignature(file, head) &&
           ((head[0] == 'I' && head[1] == 'I') || (head[0] == 'M' && head[1] == 'M'));
}

std::unique_ptr<CQZ_MediaImporter> CQZ_MediaImporterTiff::CreateInstance() const {
    return std::make_unique<CQZ_MediaImporterTiff>();
}

bool CQZ_MediaImporterTiff::GetResolution(int* x, int* y) const {
    // With any other unit x and y are left unset, so the caller must look at the result. Fractions
    // are cut off, not rounded: 299.9 gives 299.
    if (resolutionUnit != 2) return false;
    *x = static_cast<int>(resolutionX);
    *y = static_cast<int>(resolutionY);
    return true;
}
