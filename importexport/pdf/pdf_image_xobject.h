#pragma once
// An image XObject drawn by `Do`: its samples decoded into a 24- or 32-bit
// picture (R, G, B[, A] bytes, rows without gaps), the alpha from its soft
// mask. Samples of 1, 2, 4, 8 and 16 bits are read; a sample stream shorter
// than the image claims draws nothing, and so does an image larger than a
// picture may be.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_color_space.h"

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
}  // namespace PoDoFo

struct PDF_TRANSPARENCY_GROUP;

// Decoded samples: rows without gaps of R, G, B (24 bits a pixel) or R, G,
// B, A (32).
struct PDF_PICTURE {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bitsPerPixel = 0;
    std::vector<uint8_t> pixels;

    // A picture whose buffer holds all its rows.
    bool HasPixels() const {
        return width != 0 && height != 0 && (bitsPerPixel == 24 || bitsPerPixel == 32) &&
               pixels.size() >= std::size_t(width) * height * (bitsPerPixel / 8u);
    }
};

struct PDF_IMAGE_XOBJECT : PDF_COLOR_SPACE {
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerComponent = 8;
    bool imageMask = false;
    std::string name;
    std::string intent;
    std::vector<std::string> filters;
    std::unique_ptr<PDF_PICTURE> image;
    std::unique_ptr<PDF_PICTURE> maskImage;
    PDF_TRANSPARENCY_GROUP* group = nullptr;
};

// Mode bit 0: the image is a soft mask (the picture becomes the mask image
// and nothing is drawn).
constexpr int32_t kPdfImageAsSoftMask = 1;

// False when the image cannot be drawn (missing size, an image mask, no
// usable colour space, short samples, too large); DrawImage is called for a
// drawn image outside soft-mask mode.
bool LoadImage(PDF_IMAGE_XOBJECT* record, const PoDoFo::PdfObject* object,
               PoDoFo::PdfMemDocument* document, int32_t mode);

// The picture of the samples, or null when they are too few or the colour
// space has no conversion. A mask image of another size is scaled to the
// picture's size.
std::unique_ptr<PDF_PICTURE> ConvertSamples(const PDF_IMAGE_XOBJECT& record,
                                            const std::vector<char>& samples);
