/*
 * Reads an image dictionary, decodes its stream and hands the finished picture to the drawing
 * callback. LoadImage fills the record with size, colour space, filters and soft mask before it
 * touches the samples, because the conversion depends on all of them. A soft mask is loaded by the
 * same function in a mode that stores the picture as a mask instead of drawing it. Stencil masks
 * take their own way, as they have no colours and paint with the current fill colour; the others
 * are unpacked to 24-bit pixels, or to 32-bit ones when they need an alpha byte.
 */
#include "importexport/pdf/pdf_image_xobject.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "importexport/pdf/pdf_ccitt_fax.h"
#include "importexport/pdf/pdf_graphics_state.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_resource_stack.h"
#include "importexport/pdf/pdf_stream_data.h"
#include "model/kinds/picture_codec.h"

namespace {

// The argument must be a dictionary. References are followed, so callers can test the type of the
// result directly; an absent key gives null.
const PoDoFo::PdfObject* PdfImageEntry(const PoDoFo::PdfObject* dictionary, const char* key,
                                       PoDoFo::PdfMemDocument* document) {
    const PoDoFo::PdfObject* entry = dictionary->GetDictionary().GetKey(PoDoFo::PdfName(key));
    return entry ? ResolvePdfObject(entry, document) : nullptr;
}

// Unpacks the samples of one row to a byte per component (0..255).
class PdfSampleReader {
public:
    // Keeps only a pointer to the samples, so the vector must outlive the reader and stay
    // unchanged. The accessors check no bounds: the caller makes sure beforehand that all rows are
    // there.
    PdfSampleReader(const std::vector<char>& data, int32_t bits, std::size_t rowBytes)
        : data_(reinterpret_cast<const uint8_t*>(data.data())), bits_(bits), rowBytes_(rowBytes) {}

    // Component `index` of row `row`.
    uint8_t At(std::size_t row, std::size_t index) const {
        // Each row starts on a new byte, whatever its last sample left unused.
        const uint8_t* line = data_ + row * rowBytes_;
        switch (bits_) {
        case 8: return line[index];
        case 16: return line[2 * index];  // the high byte
        default: {
            const std::size_t bit = index * std::size_t(bits_);
            const uint8_t byte = line[bit / 8];
            // Samples of 1, 2 or 4 bits never cross a byte, and the first one sits in the highest
            // bits. At 2 bits, index 5 begins at bit 10: byte 1, shifted right by 4.
            const int shift = 8 - bits_ - int(bit % 8);
            const uint8_t value = (byte >> shift) & ((1 << bits_) - 1);
            // Spreads the range to 0..255: at 2 bits the values 0, 1, 2 and 3 become 0, 85, 170
            // and 255.
            return static_cast<uint8_t>(value * 255 / ((1 << bits_) - 1));
        }
        }
    }
    // The raw value (Indexed samples are indices, not levels).
    uint32_t Raw(std::size_t row, std::size_t index) const {
        const uint8_t* line = data_ + row * rowBytes_;
        switch (bits_) {
        case 8: return line[index];
        case 16: return uint32_t(line[2 * index]) << 8 | line[2 * index + 1];
        default: {
            const std::size_t bit = index * std::size_t(bits_);
            const int shift = 8 - bits_ - int(bit % 8);
            // Not scaled, unlike At: a 4-bit sample of 15 must stay palette index 15 and not
            // become 255.
            return (line[bit / 8] >> shift) & ((1u << bits_) - 1);
        }
        }
    }

private:
    const uint8_t* data_;
    int32_t bits_;
    std::size_t rowBytes_;
};

// Rounds to the nearest level: 0.5 gives 128 and 1.0 gives 255. Only the upper end is clamped, so
// the value is expected to be 0 or more.
uint8_t PdfChannel(double value) {
    return static_cast<uint8_t>(std::min(255.0, std::trunc(value * 255 + 0.5)));
}

void PdfCmykBytesToRgb(uint8_t c, uint8_t m, uint8_t y, uint8_t k, uint8_t* out) {
    double r, g, b;
    ConvertCmykToRgb(c / 255.0, m / 255.0, y / 255.0, k / 255.0, r, g, b);
    out[0] = PdfChannel(r);
    out[1] = PdfChannel(g);
    out[2] = PdfChannel(b);
}

// The mask's first byte at the picture pixel (x, y), the mask scaled to the
// picture by nearest neighbour.
uint8_t PdfMaskAlpha(const PDF_PICTURE& mask, std::size_t x, std::size_t y, std::size_t width,
                     std::size_t height) {
    // Multiplying before dividing keeps the fraction: with a mask 50 wide and a picture 100 wide,
    // x = 99 reads mask column 49. As x is below the width, the result stays inside the mask.
    const std::size_t mx = x * mask.width / width, my = y * mask.height / height;
    // A grey mask has the same level in its three colour bytes, so the first one is enough.
    return mask.pixels[(my * mask.width + mx) * (mask.bitsPerPixel / 8u)];
}

// A "Decode" array of [1 0]: a stencil paints where its samples are 1.
bool PdfDecodeInverts(const PoDoFo::PdfObject* decode) {
    // Without a usable array the answer is false, so the stencil paints where its samples are 0.
    if (!decode || !decode->IsArray() || decode->GetArray().size() < 2) return false;
    const PoDoFo::PdfObject& low = decode->GetArray()[0];
    const PoDoFo::PdfObject& high = decode->GetArray()[1];
    const auto value = [](const PoDoFo::PdfObject& o) {
        return o.IsNumber() ? double(o.GetNumber()) : o.IsReal() ? o.GetReal() : 0.0;
    };
    return value(low) > value(high);
}

// The stencil's samples in the fill colour of the state in force. A stencil
// painted everywhere (a rule drawn as a one-pixel mask) is the rectangle of
// the image's unit square, filled as a path; any other becomes a picture of
// the fill colour whose unpainted pixels are clear.
bool DrawStencil(PDF_IMAGE_XOBJECT& record, const std::vector<char>& samples, bool paintsOnes) {
    PDF_PAGE_READER& reader = *record.reader;
    const std::size_t width = std::size_t(record.width), height = std::size_t(record.height);
    const std::size_t rowBytes = (width + 7) / 8;
    // Short data is refused here, which lets the lookup below read without checks. Surplus bytes
    // are ignored.
    if (samples.size() < rowBytes * height) return false;
    const auto painted = [&](std::size_t x, std::size_t y) {
        const auto byte = static_cast<uint8_t>(samples[y * rowBytes + x / 8]);
        // The leftmost pixel is the highest bit: x = 10 is bit 5 of the row's second byte.
        return (((byte >> (7 - x % 8)) & 1) != 0) == paintsOnes;
    };
    std::size_t count = 0;
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) count += painted(x, y);
    // A stencil that paints nothing counts as drawn, not as a failure.
    if (count == 0) return true;
    const PDF_PAGE_CALLBACKS& calls = reader.Callbacks;
    if (count == width * height) {
        // Both callbacks are needed: a rectangle without its fill would leave an open path behind.
        if (calls.Rectangle && calls.Fill) {
            calls.Rectangle(0, 0, 1, 1, reader.UserData);
            calls.Fill(false, reader.UserData);
        }
        return true;
    }
    // If the stack has no current entry, this call makes a default one, whose fill space is
    // DeviceGray.
    const CQZ_Color& fill = CurrentGraphicsState(reader.StateStack)->fillSpace.color;
    const uint8_t rgb[3] = {PdfChannel(fill.red), PdfChannel(fill.green), PdfChannel(fill.blue)};
    auto image = std::make_unique<PDF_PICTURE>();
    image->width = uint32_t(width);
    image->height = uint32_t(height);
    image->bitsPerPixel = 32;
    image->pixels.resize(width * height * 4);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            uint8_t* out = &image->pixels[(y * width + x) * 4];
            // Clear pixels carry the fill colour too, so scaling the picture later does not blend
            // another colour into its edges.
            std::memcpy(out, rgb, 3);
            out[3] = painted(x, y) ? 255 : 0;
        }
    record.image = std::move(image);
    if (calls.DrawImage) calls.DrawImage(&record, reader.UserData);
    return true;
}

}  // namespace

// Works out how many components a pixel has, checks that the data covers all rows, and then
// converts pixel by pixel. Returns null for sizes, depths and colour spaces it cannot handle and
// for short data. It calls no callbacks and leaves the record as it is.
std::unique_ptr<PDF_PICTURE> ConvertSamples(const PDF_IMAGE_XOBJECT& record,
                                            const std::vector<char>& samples) {
    if (record.width <= 0 || record.height <= 0) return nullptr;
    const int32_t bits = record.bitsPerComponent;
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16) return nullptr;
    // Multiplied in 64 bits: two positive int32_t values cannot overflow there.
    const uint64_t pixels = uint64_t(record.width) * uint64_t(record.height);
    if (pixels > kMaxPicturePixels) return nullptr;

    // Components per sample and how they become a pixel.
    enum class Kind { Gray, Rgb, Cmyk, Indexed, Separation, DeviceN } kind;
    std::size_t components = 0;
    // The family is tested before the kind, so the palette and colorants matter only for spaces
    // that are neither device nor ICC ones.
    if (record.family == PDF_FAMILY_DEVICE || record.family == PDF_FAMILY_ICC) {
        const int32_t model = record.model;
        if (model == PDF_MODEL_GRAY)
            kind = Kind::Gray, components = 1;
        else if (model == PDF_MODEL_RGB)
            kind = Kind::Rgb, components = 3;
        else if (model == PDF_MODEL_CMYK)
            kind = Kind::Cmyk, components = 4;
        else
            return nullptr;
    } else if (record.kind == PDF_KIND_INDEXED && !record.palette.empty()) {
        kind = Kind::Indexed, components = 1;
    } else if (record.kind == PDF_KIND_SEPARATION) {
        kind = Kind::Separation, components = 1;
    } else if (record.kind == PDF_KIND_DEVICEN && !record.colorantKinds.empty()) {
        kind = Kind::DeviceN, components = record.colorantKinds.size();
    } else {
        return nullptr;
    }

    const std::size_t width = std::size_t(record.width), height = std::size_t(record.height);
    // Rounded up to whole bytes: 3 RGB pixels at 4 bits are 36 bits, so 5 bytes a row.
    const std::size_t rowBytes = (width * components * std::size_t(bits) + 7) / 8;
    // Dividing instead of multiplying avoids an overflow. The row size is at least 1, since width,
    // components and bits are all positive here.
    if (samples.size() / rowBytes < height) return nullptr;  // a short stream draws nothing
    const PdfSampleReader reader(samples, bits, rowBytes);

    const PDF_PICTURE* mask =
        record.maskImage && record.maskImage->HasPixels() ? record.maskImage.get() : nullptr;
    // A Separation picture has an alpha byte even without a mask, because its tint serves as
    // coverage.
    const bool alpha = kind == Kind::Separation || mask;
    auto image = std::make_unique<PDF_PICTURE>();
    image->width = uint32_t(width);
    image->height = uint32_t(height);
    image->bitsPerPixel = alpha ? 32 : 24;
    const std::size_t step = alpha ? 4 : 3;
    image->pixels.resize(width * height * step);

    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            uint8_t* out = image->pixels.data() + (y * width + x) * step;
            uint8_t a = 255;
            switch (kind) {
            case Kind::Gray: out[0] = out[1] = out[2] = reader.At(y, x); break;
            case Kind::Rgb:
                for (std::size_t c = 0; c < 3; ++c) out[c] = reader.At(y, x * 3 + c);
                break;
            case Kind::Cmyk:
                PdfCmykBytesToRgb(reader.At(y, x * 4), reader.At(y, x * 4 + 1),
                                  reader.At(y, x * 4 + 2), reader.At(y, x * 4 + 3), out);
                break;
            case Kind::Indexed: {
                // An index past the palette takes its last entry.
                const uint32_t index =
                    std::min<uint32_t>(reader.Raw(y, x), uint32_t(record.palette.size() - 1));
                const uint32_t entry = record.palette[index];
                // Palette entries hold red in the lowest byte: 0x332211 gives red 0x11, green 0x22
                // and blue 0x33.
                out[0] = entry & 0xFF;
                out[1] = (entry >> 8) & 0xFF;
                out[2] = (entry >> 16) & 0xFF;
                break;
            }
            case Kind::Separation: {
                // The tint as grey and as coverage.
                const uint8_t v = reader.At(y, x);
                out[0] = out[1] = out[2] = a = v;
                break;
            }
            case Kind::DeviceN: {
                // Each colorant is reduced to cyan, magenta, yellow and black, and the mixed inks
                // are then converted like a CMYK pixel.
                double ink[4] = {0, 0, 0, 0};
                for (std::size_t c = 0; c < components; ++c) {
                    const double t = reader.At(y, x * components + c) / 255.0;
                    const int32_t colorantKind = record.colorantKinds[c];
                    if (colorantKind < 4) {
                        // Kinds 0 to 3 index the process ink directly. The larger value wins over
                        // a sum, so overlapping colorants do not push an ink past full.
                        ink[colorantKind] = std::max(ink[colorantKind], t);
                    } else if (t > 0) {
                        // Spot colorants are keyed by their position among the components; one
                        // without an entry adds no ink.
                        const auto found = record.colorants.find(int32_t(c));
                        if (found == record.colorants.end()) continue;
                        const CQZ_Color& color = found->second.color;
                        const double process[4] = {color.cyan, color.magenta, color.yellow,
                                                   color.black};
                        // The spot's own CMYK colour is scaled by its tint: a tint of 0.5 with
                        // magenta 0.8 brings magenta to at least 0.4.
                        for (int i = 0; i < 4; ++i) ink[i] = std::max(ink[i], t * process[i]);
                    }
                }
                PdfCmykBytesToRgb(PdfChannel(ink[0]), PdfChannel(ink[1]), PdfChannel(ink[2]),
                                  PdfChannel(ink[3]), out);
                break;
            }
            }
            // The mask comes after the switch, so for a Separation picture it replaces the tint as
            // coverage instead of combining with it.
            if (mask) a = PdfMaskAlpha(*mask, x, y, width, height);
            if (alpha) out[3] = a;
        }
    }
    return image;
}

// Expects a fresh record whose reader is set: filter names are appended to the list, and the fax
// test below counts them. False means nothing was drawn, though fields read up to that point stay
// filled in. With kPdfImageAsSoftMask the picture ends up in maskImage and no callback runs.
bool LoadImage(PDF_IMAGE_XOBJECT* record, const PoDoFo::PdfObject* object,
               PoDoFo::PdfMemDocument* document, int32_t mode) {
    object = ResolvePdfObject(object, document);
    if (!object || !object->IsDictionary() || !record->reader) return false;
    PDF_PAGE_READER& reader = *record->reader;
    if (reader.StateStack.current) record->group = reader.StateStack.current->currentGroup;

    const PoDoFo::PdfObject* width = PdfImageEntry(object, "Width", document);
    const PoDoFo::PdfObject* height = PdfImageEntry(object, "Height", document);
    if (!width || !width->IsNumber() || !height || !height->IsNumber()) return false;
    // Checked on the 64-bit values, before the casts to int32_t could cut them down to a size that
    // looks valid.
    if (width->GetNumber() <= 0 || height->GetNumber() <= 0 || width->GetNumber() > INT32_MAX ||
        height->GetNumber() > INT32_MAX)
        return false;
    record->width = int32_t(width->GetNumber());
    record->height = int32_t(height->GetNumber());
    // Rejected before the stream is decoded, so an oversized image costs no decoding.
    if (uint64_t(record->width) * uint64_t(record->height) > kMaxPicturePixels) return false;

    if (const PoDoFo::PdfObject* space = PdfImageEntry(object, "ColorSpace", document))
        LoadColorSpace(record, space, document);
    if (const PoDoFo::PdfObject* bits = PdfImageEntry(object, "BitsPerComponent", document);
        bits && bits->IsNumber())
        record->bitsPerComponent = int32_t(std::clamp<int64_t>(bits->GetNumber(), 0, 64));
    if (const PoDoFo::PdfObject* filter = PdfImageEntry(object, "Filter", document)) {
        if (filter->IsName()) record->filters.push_back(filter->GetName().GetName());
        if (filter->IsArray())
            for (const PoDoFo::PdfObject& element : filter->GetArray())
                if (element.IsName()) record->filters.push_back(element.GetName().GetName());
    }
    if (const PoDoFo::PdfObject* entry = PdfImageEntry(object, "Intent", document);
        entry && entry->IsName())
        record->intent = entry->GetName().GetName();
    if (const PoDoFo::PdfObject* entry = PdfImageEntry(object, "Name", document);
        entry && entry->IsName())
        record->name = entry->GetName().GetName();
    if (const PoDoFo::PdfObject* entry = PdfImageEntry(object, "ImageMask", document);
        entry && entry->IsBool())
        record->imageMask = entry->GetBool();
    // A stencil mask paints the fill colour through its one-bit samples.
    bool paintsOnes = false;
    if (record->imageMask) {
        // A stencil has no levels of its own to give, so it cannot serve as another image's soft
        // mask.
        if (mode & kPdfImageAsSoftMask) return false;
        record->bitsPerComponent = 1;
        paintsOnes = PdfDecodeInverts(PdfImageEntry(object, "Decode", document));
    }

    // In soft-mask mode an "SMask" entry is ignored, so masks nest one level deep at most.
    if ((mode & kPdfImageAsSoftMask) == 0 && !record->imageMask) {
        const PoDoFo::PdfObject* maskEntry =
            object->GetDictionary().GetKey(PoDoFo::PdfName("SMask"));
        if (maskEntry && maskEntry->IsReference()) {
            PDF_IMAGE_XOBJECT mask;
            InitColorSpace(&mask, &reader, PDF_SIDE_FILL);
            const PoDoFo::PdfObject* maskObject = ResolvePdfObject(maskEntry, document);
            // The identity test keeps an image from being its own mask. If the mask fails to load,
            // the image is still drawn, without it.
            if (maskObject != object && LoadImage(&mask, maskObject, document, kPdfImageAsSoftMask))
                record->maskImage = std::move(mask.maskImage);
        }
    }

    std::vector<char> samples;
    // Eight bytes a pixel at 16 bits for CMYK is the most an image reads.
    const std::size_t cap = std::min<uint64_t>(
        kMaxPdfContentBytes, uint64_t(record->width) * uint64_t(record->height) * 8 + 4096);
    // Only a lone fax filter is handled here; a chain of filters goes through AppendDecodedStream.
    if (record->filters.size() == 1 &&
        (record->filters[0] == "CCITTFaxDecode" || record->filters[0] == "CCF")) {
        // PoDoFo has no fax decoder: the samples come from libtiff's.
        std::vector<char> encoded;
        PDF_CCITT_PARAMS params;
        params.rows = record->height;
        const PoDoFo::PdfObject* parms = PdfImageEntry(object, "DecodeParms", document);
        // The parameters may be an array parallel to the filters; with one filter, its first
        // element is the one that applies.
        if (parms && parms->IsArray() && !parms->GetArray().empty())
            parms = ResolvePdfObject(&parms->GetArray()[0], document);
        if (parms && parms->IsDictionary()) {
            const auto number = [&](const char* key, std::int32_t fallback) {
                const PoDoFo::PdfObject* entry = PdfImageEntry(parms, key, document);
                // Any negative value becomes -1, which keeps the sign that "K" uses to choose the
                // coding scheme.
                return entry && entry->IsNumber()
                           ? std::int32_t(std::clamp<int64_t>(entry->GetNumber(), -1, INT32_MAX))
                           : fallback;
            };
            params.k = number("K", 0);
            params.columns = number("Columns", 1728);
            const PoDoFo::PdfObject* black = PdfImageEntry(parms, "BlackIs1", document);
            params.blackIs1 = black && black->IsBool() && black->GetBool();
        }
        // The decoder packs its rows by "Columns" while the readers below use the image's width,
        // so the two must agree or every row would be skewed.
        if (params.columns != record->width || !AppendEncodedStream(object, encoded, cap) ||
            !DecodePdfCcittFax(encoded, params, samples))
            return false;
        // Fax data decodes to one bit a pixel, whatever "BitsPerComponent" said.
        record->bitsPerComponent = 1;
    } else if (!AppendDecodedStream(object, samples, cap)) {
        return false;
    }
    // Taken before ConvertSamples, which would return null for a record without a colour space it
    // knows.
    if (record->imageMask) return DrawStencil(*record, samples, paintsOnes);
    std::unique_ptr<PDF_PICTURE> image = ConvertSamples(*record, samples);
    if (!image) return false;
    if (mode & kPdfImageAsSoftMask) {
        // The outer LoadImage call moves this picture into the record of the image it masks.
        record->maskImage = std::move(image);
        return true;
    }
    // Stored before the callback, which receives the record and not the picture; the record keeps
    // owning it.
    record->image = std::move(image);
    if (reader.Callbacks.DrawImage) reader.Callbacks.DrawImage(record, reader.UserData);
    return true;
}
