#pragma once
// Pictures of content containers: reading a source picture, the design
// thumbnail, encoding in memory (PNG, and the JPEG of pattern thumbnails),
// decoding a stored thumbnail, and the darkening of video previews. Byte
// layouts stay with the picture codec: pictures pass through its functions
// and through cairo surfaces.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"

class CQZ_MivoObject;

namespace digi {

// Thumbnail and picture formats of the payloads.
enum : std::uint8_t { kPictureNone = 0, kPictureJpeg = 2, kPicturePng = 3 };

// The picture of a file through a media importer (24 bits: opaque), or,
// when none is installed for it, through the picture codec.
bool ReadPictureFile(const CQZ_FilePath& path, int bitsPerPixel, CQZ_Image& picture);
// The picture shrunk to fit width x height, its aspect kept (unchanged
// when it fits).
CQZ_Image FitPicture(const CQZ_Image& picture, std::uint32_t width, std::uint32_t height);

bool EncodeSurfacePng(cairo_surface_t* surface, std::vector<std::uint8_t>& out);
bool EncodePictureJpeg(const CQZ_Image& picture, int quality, std::vector<std::uint8_t>& out);
// Null for a format other than JPEG and PNG or bytes that do not decode.
std::unique_ptr<CQZ_Image> DecodeThumbnail(std::uint8_t format,
                                           const std::vector<std::uint8_t>& bytes);

// The design drawn black-on-white, fitted into (2, 2)-(98, 98) of a 100 x 100
// picture, as PNG.
bool RenderDesignThumbnail(CQZ_MivoObject* design, std::vector<std::uint8_t>& png);

// The brightness step of the brightness/contrast filter with no contrast
// change: every colour channel v becomes v + floor(brightness / 100 x
// midpoint), clamped; alpha is kept.
void AdjustPictureBrightness(CQZ_Image& picture, int brightness, int midpoint);

}  // namespace digi
