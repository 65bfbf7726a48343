/*
 * Supplies the format-independent half of a picture importer: checking a requested region,
 * converting the decoded pixels between 24 and 32 bits, and filling an image from them. A derived
 * reader decodes into the shared pixel buffer first; the copying methods then only read that
 * buffer and refuse when its size does not match the stated dimensions. Reading an image runs
 * through the same copy as the raw buffer route, then lets the reader add its details. Files reach
 * a reader through one installed finder function.
 */
#include "ui/file_dialog/media_importer.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

// Set once by the raster subsystem; used on the window thread only.
MediaImporterFinder& Finder() {
    // Built on the first call, so a finder can be installed even while other static objects are
    // still being constructed.
    static MediaImporterFinder finder;
    return finder;
}

// The region to copy, whole picture without one; false when it is empty or
// reaches outside the picture.
bool RegionToCopy(const CQZ_MediaImporter& importer, const platform::RECT* region,
                  platform::RECT& out) {
    // Right and bottom are exclusive: in a picture 100 wide, right = 100 is accepted and 101
    // refused. The caller gets a resolved copy in any case, so later code need not ask again
    // whether a region was given.
    out = region != nullptr ? *region : platform::RECT{0, 0, importer.width, importer.height};
    return out.left >= 0 && out.top >= 0 && out.left < out.right && out.top < out.bottom &&
           out.right <= importer.width && out.bottom <= importer.height;
}

bool HasPicture(const CQZ_MediaImporter& importer) {
    const std::size_t depth = importer.bitsPerPixel / 8u;
    // The sign checks come first because a negative size cast to size_t would turn huge. Widening
    // before the multiplication keeps large pictures from overflowing a 32-bit int.
    return importer.width > 0 && importer.height > 0 && (depth == 3 || depth == 4) &&
           importer.pixels.size() >= std::size_t(importer.width) * importer.height * depth;
}

// One row of R, G, B pixels as R, G, B, 255. Word by word where the machine
// is little-endian: each load takes a pixel and the next pixel's first byte,
// which the alpha then replaces; the last pixel is copied alone so that no
// load reaches past the row.
void ExpandRowToRgba(const std::uint8_t* source, std::uint8_t* target, std::size_t columns) {
    std::size_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 1 < columns; ++x, source += 3, target += 4) {
            std::uint32_t word;
            // Bytes 10 20 30 40 (hex) load as 0x40302010; the OR makes it 0xFF302010, stored as 10
            // 20 30 FF. Going through memcpy allows unaligned addresses, which three-byte steps
            // produce.
            std::memcpy(&word, source, 4);
            word |= 0xFF000000u;
            std::memcpy(target, &word, 4);
        }
    }
    for (; x < columns; ++x, source += 3, target += 4) {
        target[0] = source[0];
        target[1] = source[1];
        target[2] = source[2];
        target[3] = 255;
    }
}

}  // namespace

// The base always succeeds with 72; the false answer that SetImageDetails handles can only come
// from an override.
bool CQZ_MediaImporter::GetResolution(int* x, int* y) const {
    *x = 72;
    *y = 72;
    return true;
}

void CQZ_MediaImporter::GetSize(int* w, int* h) const {
    *w = width;
    *h = height;
}

bool CQZ_MediaImporter::CanOpen(const CQZ_FilePath&) {
    return false;
}

int CQZ_MediaImporter::FrameAtTime(unsigned milliseconds) const {
    // Rounds down to the frame on show: 1500 ms at 25 frames per second is 37.5, so frame 37.
    return static_cast<int>(GetFrameRate() * (milliseconds / 1000.0));
}

std::int64_t CQZ_MediaImporter::GetCurrentTime() const {
    const int rate = GetFrameRate();
    return rate == 0 ? 0 : static_cast<std::int64_t>(double(GetCurrentFrame()) / rate * 1000);
}

std::int64_t CQZ_MediaImporter::GetDuration() const {
    const int rate = GetFrameRate();
    // The division is done in double to keep part seconds: 75 frames at 30 per second give 2500
    // ms, where integer division would give 2000.
    return rate == 0 ? 0 : static_cast<std::int64_t>(double(GetFrameCount()) / rate * 1000);
}

bool CQZ_MediaImporter::TransferImage(CQZ_Image*) {
    return false;
}

bool CQZ_MediaImporter::CopyPixels(int, std::uint8_t* buffer, const platform::RECT* region,
                                   int bits) const {
    platform::RECT r;
    if (buffer == nullptr || !HasPicture(*this) || (bits != 24 && bits != 32) ||
        !RegionToCopy(*this, region, r))
        return false;
    const std::size_t from = bitsPerPixel / 8u, to = std::size_t(bits) / 8u;
    const std::size_t columns = std::size_t(r.right - r.left);
    for (int y = r.top; y < r.bottom; ++y) {
        // Source rows step by the full picture width, target rows by the region's columns, packed
        // without padding. With width 10, left 2, row 3 and 4 bytes per pixel, the source starts
        // at (30 + 2) * 4 = 128.
        const std::uint8_t* source =
            pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(r.left)) * from;
        std::uint8_t* target = buffer + std::size_t(y - r.top) * columns * to;
        if (from == to) {
            std::memcpy(target, source, columns * to);
        } else if (to == 4) {
            ExpandRowToRgba(source, target, columns);
        } else {
            for (std::size_t x = 0; x < columns; ++x, source += 4, target += 3) {
                target[0] = source[0];
                target[1] = source[1];
                target[2] = source[2];
            }
        }
    }
    return true;
}

bool CQZ_MediaImporter::ReadImage(int frame, CQZ_Image* image, const platform::RECT* region,
                                  int bits) {
    platform::RECT r;
    if (image == nullptr || !HasPicture(*this) || (bits != 24 && bits != 32) ||
        !RegionToCopy(*this, region, r))
        return false;
    PixelBytes copy;
    copy.resize(std::size_t(r.right - r.left) * std::size_t(r.bottom - r.top) * (bits / 8));
    // Cannot fail here: the same conditions were checked above, and the buffer was sized from the
    // same resolved region. The image is touched only after this, so a refused read leaves it as
    // it was.
    CopyPixels(frame, copy.data(), &r, bits);
    image->Clear();
    image->width = std::uint32_t(r.right - r.left);
    image->height = std::uint32_t(r.bottom - r.top);
    image->bitsPerPixel = static_cast<std::uint16_t>(bits);
    image->pixels = std::move(copy);
    SetImageDetails(*image);
    return true;
}

void CQZ_MediaImporter::SetImageDetails(CQZ_Image& image) const {
    image.tag = 0;
    int x = 72, y = 72;
    // Both values are reset, since an override that fails may already have written one of them.
    if (!GetResolution(&x, &y)) x = y = 72;
    image.resolutionX = x;
    image.resolutionY = y;
}

bool CQZ_MediaImporter::GetInfo(std::uint8_t out[20]) const {
    // The size is taken from the member array; the parameter is really a pointer, and its sizeof
    // would be that of a pointer.
    std::memcpy(out, infoBlock, sizeof infoBlock);
    return true;
}

bool CQZ_MediaImporter::Describe(MEDIA_DESCRIPTION* out) const {
    if (out == nullptr || pixels.empty()) return false;
    *out = MEDIA_DESCRIPTION{{0, width, height, bitsPerPixel, 0}, ShortName()};
    return true;
}

void SetMediaImporterFinder(MediaImporterFinder finder) {
    Finder() = std::move(finder);
}

std::unique_ptr<CQZ_MediaImporter> FindMediaImporterForFile(const CQZ_FilePath& path) {
    const MediaImporterFinder& finder = Finder();
    // An empty std::function throws when called, hence the test.
    return finder ? finder(path) : nullptr;
}
