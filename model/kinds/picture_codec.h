#pragma once
// Decoding (PNG, JPEG, TIFF, GIF, BMP) and PNG encoding of picture files for the image object, kept
// in one place so that the raster subsystem can take it over. Every decoder refuses damaged data
// and pictures larger than kMaxPicturePixels.
#include <cstdint>
#include <functional>
#include <vector>

#include "model/kinds/picture.h"

// 16384 x 16384: a whole decoded picture takes at most 1 GiB (four bytes a
// pixel); a display copy decoded with DecodePictureFitted takes what its own
// size does.
constexpr std::uint64_t kMaxPicturePixels = 1ull << 28;

enum class PictureFormat { Unknown, Png, Jpeg, Tiff, Gif, Bmp };

// By the file's opening bytes.
PictureFormat SniffPictureFormat(const std::vector<std::uint8_t>& bytes);
bool DecodePicture(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool DecodePng(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
// Turns a decoded photograph upright as its EXIF orientation (1 to 8) asks,
// the mirrored quarter turns 5 and 7 included. JPEGs decoded here come
// upright already.
void TurnUprightByExif(CQZ_Image& picture, int orientation);
// False, as for a damaged file, also when their library cannot be loaded
// (GetTiffLibrary and GetGifLibrary say why).
bool DecodeTiff(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool DecodeGif(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool DecodeBmp(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
// The resolution of a PNG's pHYs chunk when it is given per metre; out's
// resolution stays without one.
void ReadPngResolution(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
// Small for the pictures a project keeps; Fast (no row filters, light
// compression) for the display copies the program writes for itself and reads
// back, where a large picture then takes a fraction of the time.
enum class PngEncoding { Small, Fast };
bool EncodePng(const CQZ_Image& picture, std::vector<std::uint8_t>& out,
               PngEncoding encoding = PngEncoding::Small);
// Area-averaged reduction to the given size (each at least 1).
CQZ_Image ResamplePicture(const CQZ_Image& picture, std::uint32_t width, std::uint32_t height);

// The size a decode should give for a picture of the file's full size.
using PictureSizeChoice = std::function<void(std::uint32_t fullWidth, std::uint32_t fullHeight,
                                             std::uint32_t& width, std::uint32_t& height)>;
// A JPEG decoded whole, or (with `choose`) at the least of libjpeg's scales
// 1/8, 1/4 and 1/2 that still gives at least the chosen size.
bool DecodeJpegScaled(const std::vector<std::uint8_t>& bytes, const PictureSizeChoice* choose,
                      CQZ_Image& out);
// Decodes the picture at the size `choose` picks from its full size, as
// ResamplePicture of the whole picture would give it. A PNG that is not
// interlaced is reduced row by row and a JPEG decoded at the largest scale of
// at least that size, so neither holds its whole picture; other formats (and
// enlargements) decode whole, within kMaxPicturePixels.
bool DecodePictureFitted(const std::vector<std::uint8_t>& bytes, PictureFormat format,
                         const PictureSizeChoice& choose, CQZ_Image& out);
