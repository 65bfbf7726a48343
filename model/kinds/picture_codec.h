#pragma once
// Decoding (PNG, JPEG, TIFF, GIF, BMP) and PNG encoding of picture files for the image object, kept
// in one place so that the raster subsystem can take it over. Every decoder refuses damaged data
// and pictures larger than kMaxPicturePixels.
#include <cstdint>
#include <vector>

#include "model/kinds/picture.h"

constexpr std::uint64_t kMaxPicturePixels = 1ull << 28;

enum class PictureFormat { Unknown, Png, Jpeg, Tiff, Gif, Bmp };

// By the file's opening bytes.
PictureFormat SniffPictureFormat(const std::vector<std::uint8_t>& bytes);
bool DecodePicture(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool DecodePng(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool DecodeJpeg(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool DecodeTiff(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool DecodeGif(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool DecodeBmp(const std::vector<std::uint8_t>& bytes, CQZ_Image& out);
bool EncodePng(const CQZ_Image& picture, std::vector<std::uint8_t>& out);
// Area-averaged reduction to the given size (each at least 1).
CQZ_Image ResamplePicture(const CQZ_Image& picture, std::uint32_t width, std::uint32_t height);
