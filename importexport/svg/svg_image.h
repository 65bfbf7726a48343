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

// The file a reference names, confined to the document's folder; empty when
// it names none there.
std::string ResolveSvgImageFile(std::string_view reference, const std::string& documentPath);
