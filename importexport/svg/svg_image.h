#pragma once
// Raster pictures of image elements: inline as Base64 data URIs, or files
// beside the SVG document. Decoded at the first render, at most once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SVG_IMAGE_RECORD;

// Base64 text of one data URI; a longer payload is refused before decoding.
inline constexpr std::size_t kSvgMaxDataUriBytes = 32u << 20;
// Size of a picture file read for an image element.
inline constexpr std::uint64_t kSvgMaxImageFileBytes = 256u << 20;

// Decodes the element's picture into R, G, B, A rows. `documentPath` is the
// SVG file's path (UTF-8), empty for a document read from memory. Files are
// read only inside the document's folder and below: anything else (file://
// elsewhere, "../", a link leading out) gets no pixels, like an unreadable
// picture. 0, or the status of the failure (3 no such file, 6 bad data,
// 1004 a damaged PNG).
int DecodeSvgImage(const SVG_IMAGE_RECORD& image, const std::string& documentPath);

// The decoders, each giving R, G, B, A rows into the record. Data as in a
// data URI: PNG (1004 when it fails), JPEG and GIF (6). Files: a PNG's
// colours come multiplied by alpha; 1004 for a file that is no PNG, 1005 for
// one that is no JPEG, 6 for damaged data.
int SvgReadPngData(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image);
int SvgReadJpegData(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image);
int SvgReadGifData(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image);
int SvgReadPngFile(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image);
int SvgReadJpegFile(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image);
// R, G, B, A pixels of one row: each colour times alpha / 255, truncated.
void PremultiplySvgPngRow(std::uint8_t* row, std::uint32_t width);

// The file a reference names, confined to the document's folder; empty when
// it names none there.
std::string ResolveSvgImageFile(std::string_view reference, const std::string& documentPath);
