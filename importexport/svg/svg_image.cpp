/*
 * Decodes the raster picture of an image element into R, G, B, A rows held in its record.
 * DecodeSvgImage is the entry: it runs once per record, then returns the stored status. A data URI
 * is decoded from its Base64 text, while a file reference must first resolve to a path inside the
 * document's folder. Both ways end in the PNG, JPEG and GIF readers, which share one step that
 * reorders the channels. PNG files are also premultiplied by alpha; PNG data URIs are not.
 */
#include "importexport/svg/svg_image.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "foundation/codecs/base64.h"
#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_status.h"
#include "model/kinds/picture_codec.h"
#include "platform/files/outside_file.h"

namespace {

namespace fs = std::filesystem;

// The prefix must be given in lower case, since only the text is folded, and only its ASCII
// letters.
bool SvgStartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Where red, green, blue and alpha sit in the picture codec's pixels, learnt
// once from a one-pixel opaque red PNG, so this reader does not depend on
// the picture type's byte order.
struct SvgPictureChannels {
    int red = 2, green = 1, blue = 0, alpha = 3;
};

// The order is found on the first call and kept in a static. If the probe cannot be decoded or
// matches neither order, the defaults of SvgPictureChannels apply. Green and alpha are taken to
// sit at 1 and 3 either way.
const SvgPictureChannels& SvgPictureChannelOrder() {
    static const SvgPictureChannels channels = [] {
        static const std::vector<std::uint8_t> kRedPixel = {
            0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
            0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
            0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
            0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92,
            0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        SvgPictureChannels found;
        CQZ_Image probe;
        if (!DecodePng(kRedPixel, probe) || probe.pixels.size() < 4) return found;
        if (probe.pixels[0] == 0xff && probe.pixels[2] == 0) {
            found = {0, 1, 2, 3};
        } else if (probe.pixels[2] == 0xff && probe.pixels[0] == 0) {
            found = {2, 1, 0, 3};
        }
        return found;
    }();
    return channels;
}

// The picture as R, G, B, A rows.
void TakeSvgPicturePixels(const CQZ_Image& picture, const SVG_IMAGE_RECORD& image) {
    const SvgPictureChannels& at = SvgPictureChannelOrder();
    // Widening to size_t before multiplying keeps large pictures from overflowing 32 bits. The
    // picture must hold count * 4 bytes, as the copies below do not check it.
    const std::size_t count = std::size_t{picture.width} * picture.height;
    const std::uint8_t* from = picture.pixels.data();
    image.pixelWidth = picture.width;
    image.pixelHeight = picture.height;
    if (at.red == 0 && at.green == 1 && at.blue == 2 && at.alpha == 3) {
        // Already in this order: one copy, without filling the rows first.
        image.pixels.assign(from, from + count * 4);
        return;
    }
    image.pixels.resize(count * 4);
    std::uint8_t* to = image.pixels.data();
    for (std::size_t i = 0; i < count; ++i, from += 4, to += 4) {
        to[0] = from[at.red];
        to[1] = from[at.green];
        to[2] = from[at.blue];
        to[3] = from[at.alpha];
    }
}

// Expects a reference that starts with "data:", which DecodeSvgImage has tested; the last branch
// cuts off those five characters unseen.
int DecodeSvgDataUri(const SVG_IMAGE_RECORD& image, std::string_view reference) {
    std::string_view rest;
    if (SvgStartsWithIgnoringCase(reference, "data:image/")) {
        rest = reference.substr(11);
    } else if (SvgStartsWithIgnoringCase(reference, "data:img/")) {
        rest = reference.substr(9);
    } else {
        rest = reference.substr(5);
    }
    // Without a media type the picture's own bytes tell its format.
    enum { kJpeg, kPng, kGif, kSniffed } type;
    if (SvgStartsWithIgnoringCase(rest, "jpeg;base64,")) {
        type = kJpeg;
        rest.remove_prefix(12);
    } else if (SvgStartsWithIgnoringCase(rest, "png;base64,")) {
        type = kPng;
        rest.remove_prefix(11);
    } else if (SvgStartsWithIgnoringCase(rest, "gif;base64,")) {
        type = kGif;
        rest.remove_prefix(11);
    } else if (rest.data() == reference.data() + 5 && SvgStartsWithIgnoringCase(rest, ";base64,")) {
        type = kSniffed;
        rest.remove_prefix(8);
    } else {
        return SVG_PARSE_ERROR;
    }
    if (rest.size() > kSvgMaxDataUriBytes) return SVG_PARSE_ERROR;
    // Four Base64 characters give three bytes, and the extra one covers the rounding: 10
    // characters reserve 10 * 3 / 4 + 1 = 8 bytes. The buffer is then cut to the size the decoder
    // reports.
    std::vector<std::uint8_t> bytes(rest.size() * 3 / 4 + 1);
    BASE64_DECODE_STATE state;
    bytes.resize(Base64DecodeStream(rest.data(), rest.size(), bytes.data(), state));
    if (bytes.empty()) return SVG_PARSE_ERROR;
    if (type == kSniffed) {
        switch (SniffPictureFormat(bytes)) {
        case PictureFormat::Png: type = kPng; break;
        case PictureFormat::Jpeg: type = kJpeg; break;
        case PictureFormat::Gif: type = kGif; break;
        default: return SVG_PARSE_ERROR;
        }
    }
    switch (type) {
    case kJpeg: return SvgReadJpegData(bytes, image);
    case kPng: return SvgReadPngData(bytes, image);
    case kGif: return SvgReadGifData(bytes, image);
    case kSniffed: break;
    }
    return SVG_PARSE_ERROR;
}

// Compares whole path parts, so "/a/bc/x.png" is not inside "/a/b" although the text begins alike.
// The folder itself counts as inside, which ResolveSvgImageFile rules out separately.
bool IsSvgInsideFolder(const fs::path& file, const fs::path& folder) {
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (p == file.end() || *p != *f) return false;
    }
    return true;
}

// A PNG file, else a JPEG file, else a GIF: by content, not by name, so a
// JPEG named .png is found.
int DecodeSvgImageFile(const SVG_IMAGE_RECORD& image, const std::string& path) {
    platform::OutsideFile file;
    if (file.Open(path, kSvgMaxImageFileBytes) != 0) return SVG_FILE_NOT_FOUND;
    std::vector<std::uint8_t> bytes;
    if (file.ReadAll(bytes) != 0) return SVG_IO_ERROR;
    int status = SvgReadPngFile(bytes, image);
    // Each "not this format" status leads on to the next reader. Any other status, such as that of
    // a damaged PNG, ends the chain.
    if (status == SVG_NOT_PNG) status = SvgReadJpegFile(bytes, image);
    if (status == SVG_NOT_JPEG) status = SvgReadGifData(bytes, image);
    return status;
}

}  // namespace

void PremultiplySvgPngRow(std::uint8_t* row, std::uint32_t width) {
    for (std::uint32_t x = 0; x < width; ++x, row += 4) {
        const unsigned alpha = row[3];
        // The product is formed before the division and truncated: a colour of 200 at alpha 128
        // gives 25600 / 255 = 100.
        for (int c = 0; c < 3; ++c) row[c] = static_cast<std::uint8_t>(row[c] * alpha / 255);
    }
}

int SvgReadPngData(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image) {
    CQZ_Image picture;
    if (!DecodePng(bytes, picture)) return SVG_NOT_PNG;
    TakeSvgPicturePixels(picture, image);
    return SVG_OK;
}

int SvgReadJpegData(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image) {
    CQZ_Image picture;
    if (!DecodeJpeg(bytes, picture)) return SVG_PARSE_ERROR;
    TakeSvgPicturePixels(picture, image);
    return SVG_OK;
}

int SvgReadGifData(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image) {
    CQZ_Image picture;
    if (!DecodeGif(bytes, picture)) return SVG_PARSE_ERROR;
    TakeSvgPicturePixels(picture, image);
    return SVG_OK;
}

int SvgReadPngFile(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image) {
    if (SniffPictureFormat(bytes) != PictureFormat::Png) return SVG_NOT_PNG;
    const int status = SvgReadPngData(bytes, image);
    // A file that sniffs as PNG but fails to decode must not return SVG_NOT_PNG, or
    // DecodeSvgImageFile would go on to try it as JPEG.
    if (status != SVG_OK) return SVG_PARSE_ERROR;
    for (std::uint32_t y = 0; y < image.pixelHeight; ++y) {
        PremultiplySvgPngRow(image.pixels.data() + std::size_t{y} * image.pixelWidth * 4,
                             image.pixelWidth);
    }
    return SVG_OK;
}

int SvgReadJpegFile(const std::vector<std::uint8_t>& bytes, const SVG_IMAGE_RECORD& image) {
    if (SniffPictureFormat(bytes) != PictureFormat::Jpeg) return SVG_NOT_JPEG;
    return SvgReadJpegData(bytes, image);
}

// Returns an empty path for every refusal. A document read from memory has no folder, so none of
// its file references resolve.
std::string ResolveSvgImageFile(std::string_view reference, const std::string& documentPath) {
    if (documentPath.empty()) return {};
    std::string name(reference);
    for (char& c : name) {
        // Lets references written with backslashes work: "img\a.png" becomes "img/a.png".
        if (c == '\\') c = '/';
    }
    std::error_code error;
    const fs::path folder =
        fs::weakly_canonical(fs::absolute(fs::path(documentPath), error).parent_path(), error);
    if (error || folder.empty()) return {};
    fs::path candidate;
    if (SvgStartsWithIgnoringCase(name, "file://")) {
        std::string_view rest = std::string_view(name).substr(7);
        while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        candidate = fs::path("/") / fs::path(rest);
    } else {
        // Joining with an absolute name drops the folder and keeps the name alone; the test below
        // then decides whether it lies inside.
        candidate = folder / fs::path(name);
    }
    // Dot-dot parts and links resolved, so nothing leads out of the folder.
    const fs::path resolved = fs::weakly_canonical(candidate, error);
    if (error || !IsSvgInsideFolder(resolved, folder) || resolved == folder) return {};
    return resolved.string();
}

int DecodeSvgImage(const SVG_IMAGE_RECORD& image, const std::string& documentPath) {
    // A failure is remembered like a success, so a missing or damaged picture is not tried again
    // at each render. The record is const here, and its decode fields act as a cache.
    if (image.decodeTried) return image.decodeStatus;
    image.decodeTried = true;
    int status = SVG_PARSE_ERROR;
    try {
        const std::string_view reference = image.reference;
        if (image.refused) {
            status = SVG_PARSE_ERROR;
        } else if (SvgStartsWithIgnoringCase(reference, "data:")) {
            status = DecodeSvgDataUri(image, reference);
        } else {
            const std::string path = ResolveSvgImageFile(reference, documentPath);
            status = path.empty() ? SVG_FILE_NOT_FOUND : DecodeSvgImageFile(image, path);
        }
    } catch (const std::bad_alloc&) {
        status = SVG_OUT_OF_MEMORY;
    }
    // A failed decode leaves no pixels and a size of zero, and gives back the memory of rows that
    // were partly filled.
    if (status != SVG_OK) {
        image.pixels.clear();
        image.pixels.shrink_to_fit();
        image.pixelWidth = 0;
        image.pixelHeight = 0;
    }
    image.decodeStatus = status;
    return status;
}
