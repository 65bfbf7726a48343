/*
 * Copies, turns and converts pictures held in memory, and draws them into bitmaps. Colour bytes
 * are kept as red, green, blue, with alpha fourth at 32 bits, so each transfer to a bitmap swaps
 * red and blue. Placing a picture on a bitmap or on another picture goes through one clipping
 * step, so it may lie partly or wholly outside. Flips, turns and the widening to 32 bits fill a
 * new buffer from the old one and then move it in; size and depth change only after that. Large
 * blocks are recycled through a single spare shared by all threads behind a mutex.
 */
#include "model/kinds/picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include <malloc.h>
#include <sanitizer/asan_interface.h>
#include <sys/mman.h>

#include "foundation/system/memory_bitmap.h"
#include "platform/winsys/winsys.h"

// The table holds four bytes per entry and the fourth is ignored, so it must be 4 * count bytes
// long. Entry 2 is read from bytes 8, 9 and 10.
void IMAGE_PALETTE::FillFromTable(const std::uint8_t* table, unsigned count) {
    entries.clear();
    entries.reserve(count);
    for (unsigned i = 0; i < count; ++i) Add(table[4 * i], table[4 * i + 1], table[4 * i + 2]);
}

void IMAGE_PALETTE::Add(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    entries.push_back({r, g, b, 0});
}

// Size, depth, resolution and tag stay as they were; CopyFrom and ExtractAlphaMask set the ones
// they need afterwards.
void CQZ_Image::Clear() {
    pixels = PixelBytes();
    palette.reset();
}

// Reads nothing and reports failure, leaving the picture unchanged.
bool CQZ_Image::Load(const CQZ_FilePath&) {
    return false;
}

namespace {

// The 32-bit pixels of the DIB section selected into a memory bitmap.
struct BitmapPixels {
    platform::HBITMAP bitmap = nullptr;
    std::uint8_t* data = nullptr;
    std::size_t stride = 0;
    int width = 0;
    int height = 0;
};

// Any failure gives a result whose data is null, which is the one thing PlaceInBitmap tests.
BitmapPixels PixelsOfMemoryBitmap(const CQZ_MemoryBitmap* bitmap) {
    if (bitmap == nullptr || bitmap->surface == nullptr || bitmap->surface->dc == nullptr)
        return {};
    platform::HGDIOBJ selected =
        platform::GetCurrentObject(bitmap->surface->dc, platform::OBJ_BITMAP);
    platform::BITMAP info;
    // A bitmap without directly reachable bits has a null bmBits. The row length is checked too,
    // because the drawing loops write four bytes for each column.
    if (selected == nullptr ||
        platform::GetObjectW(selected, sizeof info, &info) != static_cast<int>(sizeof info) ||
        info.bmBits == nullptr || info.bmBitsPixel != 32 || info.bmWidth <= 0 ||
        info.bmWidthBytes < info.bmWidth * 4)
        return {};
    // Clipping needs a plain count of rows, so a sign on the height is dropped. Row 0 is the first
    // row in memory.
    return BitmapPixels{
        static_cast<platform::HBITMAP>(selected), static_cast<std::uint8_t*>(info.bmBits),
        static_cast<std::size_t>(info.bmWidthBytes), info.bmWidth, std::abs(info.bmHeight)};
}

// The visible part of a picture placed at (x, y) on a target of the size:
// the first picture column and row shown, where they land, and how many.
struct ClippedPlacement {
    int sourceX = 0, sourceY = 0, targetX = 0, targetY = 0, columns = 0, rows = 0;
};

// A 100 by 50 picture at (-30, 10) on a 60 by 40 target gives source column 30, source row 0,
// target (0, 10), 60 columns and 30 rows.
ClippedPlacement ClipPlacement(std::uint32_t width, std::uint32_t height, int x, int y,
                               int targetWidth, int targetHeight) {
    ClippedPlacement clip;
    const long long left = std::max<long long>(x, 0);
    const long long top = std::max<long long>(y, 0);
    // Widened before adding: int plus uint32_t is unsigned, so -30 + 20 would turn into a huge
    // number instead of -10.
    const long long right = std::min<long long>((long long)x + width, targetWidth);
    const long long bottom = std::min<long long>((long long)y + height, targetHeight);
    // Without overlap the zeros are returned, and zero rows make the callers' loops do nothing.
    if (right <= left || bottom <= top) return clip;
    clip.sourceX = static_cast<int>(left - x);
    clip.sourceY = static_cast<int>(top - y);
    clip.targetX = static_cast<int>(left);
    clip.targetY = static_cast<int>(top);
    clip.columns = static_cast<int>(right - left);
    clip.rows = static_cast<int>(bottom - top);
    return clip;
}

}  // namespace

namespace {

// Runs `place` (source pixel, target BGRA pixel) over the part of the picture
// that lands inside the bitmap at (x, y), then lets the bitmap see it.
template <class Place>
void PlaceInBitmap(const CQZ_Image& image, CQZ_MemoryBitmap* bitmap, int x, int y, Place place) {
    // The place functions read three or four bytes a pixel, so 8-bit pictures are not drawn.
    if (!image.HasPixels() || image.bitsPerPixel == 8) return;
    const BitmapPixels target = PixelsOfMemoryBitmap(bitmap);
    if (target.data == nullptr) return;
    const ClippedPlacement clip =
        ClipPlacement(image.width, image.height, x, y, target.width, target.height);
    const std::size_t step = image.bitsPerPixel / 8u;
    for (int row = 0; row < clip.rows; ++row) {
        const std::uint8_t* from = image.pixels.data() +
                                   (std::size_t(clip.sourceY) + row) * image.RowBytes() +
                                   std::size_t(clip.sourceX) * step;
        std::uint8_t* to = target.data + (std::size_t(clip.targetY) + row) * target.stride +
                           std::size_t(clip.targetX) * 4;
        for (int column = 0; column < clip.columns; ++column, from += step, to += 4)
            place(from, to);
    }
    // Bitmaps whose drawing surface is a copy of their memory see the change.
    if (clip.rows > 0) platform::SyncBitmapFromMemory(target.bitmap);
}

}  // namespace

// A 24-bit picture overwrites the colours and leaves the fourth target byte alone; a 32-bit one is
// blended by its alpha.
void CQZ_Image::DrawToBitmap(CQZ_MemoryBitmap* bitmap, int x, int y) const {
    const bool blend = bitsPerPixel == 32;
    PlaceInBitmap(*this, bitmap, x, y, [blend](const std::uint8_t* from, std::uint8_t* to) {
        if (!blend) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            return;
        }
        const unsigned a = from[3];
        if (a == 0) return;
        // The colours are not premultiplied, so alpha is applied here. With source 200, target 100
        // and alpha 128: (200 * 128 + 100 * 127) / 255 = 150, rounded down.
        to[0] = static_cast<std::uint8_t>((from[2] * a + to[0] * (255 - a)) / 255);
        to[1] = static_cast<std::uint8_t>((from[1] * a + to[1] * (255 - a)) / 255);
        to[2] = static_cast<std::uint8_t>((from[0] * a + to[2] * (255 - a)) / 255);
        // The blend treats the target as opaque, so the result is marked opaque as well.
        to[3] = 255;
    });
}

// Alpha plays no part here: the colours of fully clear pixels are copied too, and the fourth
// target byte is kept.
void CQZ_Image::CopyToBitmap(CQZ_MemoryBitmap* bitmap, int x, int y) const {
    PlaceInBitmap(*this, bitmap, x, y, [](const std::uint8_t* from, std::uint8_t* to) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
    });
}

void CQZ_Image::CopyInto(CQZ_Image* target, int x, int y) const {
    // Equal depth lets whole row pieces be copied with memcpy. That call forbids overlap, so a
    // picture cannot be copied into itself.
    if (target == nullptr || target == this || !HasPixels() || !target->HasPixels() ||
        bitsPerPixel != 24 || target->bitsPerPixel != 24)
        return;
    const ClippedPlacement clip = ClipPlacement(
        width, height, x, y, static_cast<int>(std::min<std::uint32_t>(target->width, 0x7FFFFFFF)),
        static_cast<int>(std::min<std::uint32_t>(target->height, 0x7FFFFFFF)));
    for (int row = 0; row < clip.rows; ++row) {
        std::memcpy(target->pixels.data() + (std::size_t(clip.targetY) + row) * target->RowBytes() +
                        std::size_t(clip.targetX) * 3,
                    pixels.data() + (std::size_t(clip.sourceY) + row) * RowBytes() +
                        std::size_t(clip.sourceX) * 3,
                    std::size_t(clip.columns) * 3);
    }
}

namespace {

// The last large picture block given back, kept for the next picture of
// about its size: the kernel clears every page of a fresh block, which for a
// photo takes about as long as decoding it, and pictures of one size tend to
// follow each other (an importer's buffer, then the next photo's).
struct SPARE_PICTURE_BLOCK {
    // Guards both fields below, which change together: bytes is the size of the block at `at`, and
    // zero when there is none.
    std::mutex lock;
    void* at = nullptr;
    std::size_t bytes = 0;
};

// Blocks above this go back to the system at once.
constexpr std::size_t kMaxSparePictureBytes = std::size_t(256) << 20;

// Built at first use, so even a picture made during static initialization finds it ready.
SPARE_PICTURE_BLOCK& SparePictureBlock() {
    static SPARE_PICTURE_BLOCK spare;
    return spare;
}

}  // namespace

// The memory is not cleared: a reused block still holds the bytes of an earlier picture. Give it
// back through FreeLargePictureBytes, which is what fills the spare.
void* AllocateLargePictureBytes(std::size_t bytes) {
    SPARE_PICTURE_BLOCK& spare = SparePictureBlock();
    {
        std::lock_guard<std::mutex> hold(spare.lock);
        // A block much larger than asked for would hold memory nobody uses.
        if (spare.at != nullptr && spare.bytes >= bytes && spare.bytes - bytes <= bytes / 4) {
            // FreeLargePictureBytes poisoned the block when it was put aside, so this must come
            // before anyone touches it.
            ASAN_UNPOISON_MEMORY_REGION(spare.at, spare.bytes);
            spare.bytes = 0;
            return std::exchange(spare.at, nullptr);
        }
    }
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    void* at = nullptr;
    // Starting on a 2 MB boundary lets the block be backed by huge pages from its first byte.
    if (posix_memalign(&at, kHugePage, bytes) != 0 || at == nullptr) throw std::bad_alloc();
    // Advice only: a system without huge pages keeps small ones.
    madvise(at, bytes, MADV_HUGEPAGE);
    return at;
}

void FreeLargePictureBytes(void* at) {
    if (at == nullptr) return;
    // The caller gives no size, so the allocator is asked. The answer can be a little more than
    // was requested, and all of it is usable.
    const std::size_t bytes = malloc_usable_size(at);
    if (bytes > kMaxSparePictureBytes) {
        std::free(at);
        return;
    }
    // A sanitized build still catches a picture used after it was freed.
    ASAN_POISON_MEMORY_REGION(at, bytes);
    SPARE_PICTURE_BLOCK& spare = SparePictureBlock();
    void* older = nullptr;
    std::size_t olderBytes = 0;
    {
        std::lock_guard<std::mutex> hold(spare.lock);
        // The newest block takes the place of the older one, so at most one is held. The older is
        // freed after the lock is released, since returning a large block can be slow and others
        // may be waiting.
        older = std::exchange(spare.at, at);
        olderBytes = std::exchange(spare.bytes, bytes);
    }
    // The poisoning was done by hand, so it is lifted by hand before the allocator gets the block
    // back.
    if (older != nullptr) ASAN_UNPOISON_MEMORY_REGION(older, olderBytes);
    std::free(older);
}

// `from` must not point into `to`, because the resize may move or cut its bytes. The test for zero
// avoids calling memcpy with a null pointer from an empty buffer.
void AssignPixelBytes(PixelBytes& to, const std::uint8_t* from, std::size_t count) {
    to.resize(count);
    if (count != 0) std::memcpy(to.data(), from, count);
}

// Takes palette and tag along, which CopyFrom does not. Fields are copied by name, so a new field
// of the picture has to be added here.
CQZ_Image CopyOfPicture(const CQZ_Image& picture) {
    CQZ_Image copy;
    copy.width = picture.width;
    copy.height = picture.height;
    copy.resolutionX = picture.resolutionX;
    copy.resolutionY = picture.resolutionY;
    copy.bitsPerPixel = picture.bitsPerPixel;
    copy.palette = picture.palette;
    copy.tag = picture.tag;
    AssignPixelBytes(copy.pixels, picture.pixels.data(), picture.pixels.size());
    return copy;
}

bool CQZ_Image::CopyFrom(const CQZ_Image& source) {
    // Has to come first: Clear would throw away the very pixels about to be copied.
    if (&source == this) return true;
    Clear();
    pixels = PixelBytes();
    width = source.width;
    height = source.height;
    bitsPerPixel = source.bitsPerPixel;
    resolutionX = source.resolutionX;
    resolutionY = source.resolutionY;
    // ExpectedBytes belongs to this picture, so size and depth are set before it is asked. The
    // smaller count keeps the read inside the source.
    const std::size_t bytes = std::min(ExpectedBytes(), source.pixels.size());
    AssignPixelBytes(pixels, source.pixels.data(), bytes);
    return true;
}

// The mask is inverted alpha: clear pixels give 255 and opaque ones 0. Values above the threshold
// become 255; with a threshold of 100, alpha 200 gives 55 and alpha 100 gives 155, raised to 255.
void CQZ_Image::ExtractAlphaMask(std::uint16_t targetBits, CQZ_Image* target, int threshold) const {
    if (target == nullptr || target == this ||
        (targetBits != 8 && targetBits != 24 && targetBits != 32))
        return;
    target->Clear();
    target->pixels = PixelBytes();
    target->width = width;
    target->height = height;
    target->bitsPerPixel = targetBits;
    const std::size_t count = std::size_t(width) * height;
    const std::size_t step = targetBits / 8u;
    // Only a 32-bit picture has alpha; any other gives an all-clear mask.
    target->pixels.assign(count * step, 0);
    if (bitsPerPixel != 32 || pixels.size() < count * 4) return;
    for (std::size_t i = 0; i < count; ++i) {
        int value = 255 - pixels[i * 4 + 3];
        if (value > threshold) value = 255;
        // Writes the same value to every byte of the target pixel, the fourth included at 32 bits.
        std::memset(&target->pixels[i * step], value, step);
    }
}

void CQZ_Image::FlipVertical() {
    if (!HasPixels()) return;
    PixelBytes flipped(pixels.size());
    const std::size_t row = RowBytes();
    for (std::uint32_t y = 0; y < height; ++y)
        std::memcpy(&flipped[std::size_t(height - 1 - y) * row], &pixels[std::size_t(y) * row],
                    row);
    // Bytes after the last row belong to no row and keep their place.
    std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(row * height), pixels.end(),
              flipped.begin() + static_cast<std::ptrdiff_t>(row * height));
    pixels = std::move(flipped);
}

void CQZ_Image::FlipHorizontal() {
    if (!HasPixels()) return;
    // Starts as a full copy because the loop writes only the pixels; any other bytes in the buffer
    // are carried over this way.
    PixelBytes flipped(pixels);
    const std::size_t step = bitsPerPixel / 8u, row = RowBytes();
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* from = &pixels[std::size_t(y) * row];
        std::uint8_t* to = &flipped[std::size_t(y) * row];
        for (std::uint32_t x = 0; x < width; ++x)
            std::memcpy(to + std::size_t(width - 1 - x) * step, from + std::size_t(x) * step, step);
    }
    pixels = std::move(flipped);
}

void CQZ_Image::Rotate(int degrees) {
    if (!HasPixels() || (bitsPerPixel != 24 && bitsPerPixel != 32)) return;
    const std::size_t step = bitsPerPixel / 8u;
    const std::size_t count = std::size_t(width) * height;
    if (degrees == 180 || degrees == -180) {
        PixelBytes turned(count * step);
        // A half turn reverses the pixel order: in a 3 by 2 picture pixel 1, top middle, goes to
        // 4, bottom middle.
        for (std::size_t i = 0; i < count; ++i)
            std::memcpy(&turned[(count - 1 - i) * step], &pixels[i * step], step);
        pixels = std::move(turned);
        return;
    }
    const bool clockwise = degrees == 90 || degrees == -270;
    // Other angles, 0 and 360 among them, leave the picture as it is.
    if (!clockwise && degrees != 270 && degrees != -90) return;
    const std::uint32_t newWidth = height, newHeight = width;
    PixelBytes turned(count * step);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // For a picture 3 wide and 2 high, the top left pixel goes to row 0, column 1 when
            // turning clockwise, and to row 2, column 0 the other way.
            const std::size_t newRow = clockwise ? x : newHeight - 1 - x;
            const std::size_t newColumn = clockwise ? newWidth - 1 - y : y;
            std::memcpy(&turned[(newRow * newWidth + newColumn) * step],
                        &pixels[(std::size_t(y) * width + x) * step], step);
        }
    }
    pixels = std::move(turned);
    width = newWidth;
    height = newHeight;
}

bool CQZ_Image::ExpandTo32Bits() {
    if (!HasPixels()) return false;
    if (bitsPerPixel == 32) return true;
    const std::size_t count = std::size_t(width) * height;
    const std::size_t step = bitsPerPixel / 8u;
    PixelBytes expanded(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* from = &pixels[i * step];
        std::uint8_t* to = &expanded[i * 4];
        to[0] = from[0];
        // A picture that is not 24-bit has its first byte repeated, without a palette lookup: 90
        // becomes 90, 90, 90 with alpha 255.
        to[1] = from[step == 3 ? 1 : 0];
        to[2] = from[step == 3 ? 2 : 0];
        to[3] = 255;
    }
    pixels = std::move(expanded);
    bitsPerPixel = 32;
    return true;
}

namespace {

// A DIB section of the size and depth with its bits, or null.
platform::HBITMAP NewDibSection(platform::HDC dc, int width, int height, bool bottomUp, int bits,
                                std::uint8_t** memory) {
    platform::BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows stored from the top down.
    info.bmiHeader.biHeight = bottomUp ? height : -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<platform::WORD>(bits);
    info.bmiHeader.biCompression = platform::BI_RGB;
    // Rows are padded to four bytes: 5 pixels at 24 bits need 15 bytes and take 16.
    info.bmiHeader.biSizeImage =
        static_cast<platform::DWORD>(((width * bits - 1) / 32 * 4 + 4) * height);
    void* pixels = nullptr;
    platform::HBITMAP bitmap =
        platform::CreateDIBSection(dc, &info, platform::DIB_RGB_COLORS, &pixels, nullptr, 0);
    // A bitmap without reachable bits is deleted here, so callers need to test only the handle.
    if (bitmap != nullptr && pixels == nullptr) {
        platform::DeleteObject(bitmap);
        return nullptr;
    }
    *memory = static_cast<std::uint8_t*>(pixels);
    return bitmap;
}

}  // namespace

// The caller owns the returned bitmap. Alpha is copied as it is, without multiplying it into the
// colours.
platform::HBITMAP CQZ_Image::CreateDibSection32(platform::HDC dc) const {
    if (!HasPixels() || bitsPerPixel != 32 || width > 0x7FFF || height > 0x7FFF) return nullptr;
    std::uint8_t* memory = nullptr;
    // The section is bottom-up and is filled in the picture's own order, so the picture's first
    // row becomes the bitmap's bottom row.
    platform::HBITMAP bitmap = NewDibSection(dc, int(width), int(height), true, 32, &memory);
    if (bitmap == nullptr) return nullptr;
    const std::size_t count = std::size_t(width) * height;
    // Rows of 32-bit pixels need no padding, so one index runs through the whole section.
    for (std::size_t i = 0; i < count; ++i) {
        memory[i * 4] = pixels[i * 4 + 2];
        memory[i * 4 + 1] = pixels[i * 4 + 1];
        memory[i * 4 + 2] = pixels[i * 4];
        memory[i * 4 + 3] = pixels[i * 4 + 3];
    }
    platform::SyncBitmapFromMemory(bitmap);
    return bitmap;
}

// Puts the picture at the top of a white box, centred from left to right. It is never scaled: one
// larger than the box gives null. The caller owns the bitmap.
platform::HBITMAP CQZ_Image::CreateDibSection24(platform::HDC dc, int boxWidth,
                                                int boxHeight) const {
    if (!HasPixels() || (bitsPerPixel != 24 && bitsPerPixel != 32) || boxWidth > 0x7FFF ||
        boxHeight > 0x7FFF || int(width) > boxWidth || int(height) > boxHeight)
        return nullptr;
    std::uint8_t* memory = nullptr;
    platform::HBITMAP bitmap = NewDibSection(dc, boxWidth, boxHeight, false, 24, &memory);
    if (bitmap == nullptr) return nullptr;
    // Must match the padded row length NewDibSection asked for, or the rows would slant.
    const std::size_t rowBytes = std::size_t((boxWidth * 24 - 1) / 32 * 4 + 4);
    std::memset(memory, 255, rowBytes * std::size_t(boxHeight));
    const std::size_t step = bitsPerPixel / 8u;
    // An odd pixel of margin goes to the right: width 41 in a box of 100 leaves 29 pixels, 87
    // bytes, on the left.
    const std::size_t left = std::size_t((boxWidth - int(width)) / 2) * 3;
    for (std::uint32_t y = 0; y < height; ++y) {
        const std::uint8_t* from = &pixels[std::size_t(y) * RowBytes()];
        std::uint8_t* to = memory + std::size_t(y) * rowBytes + left;
        // The step through the source skips the alpha of a 32-bit picture, so clear pixels show
        // their stored colour.
        for (std::uint32_t x = 0; x < width; ++x, from += step, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    // Comes after the last write, so that a separate drawing surface gets the finished pixels.
    platform::SyncBitmapFromMemory(bitmap);
    return bitmap;
}

// Replaces the whole palette and leaves the pixel bytes alone.
void CQZ_Image::SetPalette(IMAGE_PALETTE newPalette) {
    palette = std::move(newPalette);
}

// Keeps the proportions and also enlarges small pictures. A 400 by 300 picture in a 200 by 100 box
// would need height 150, so height is held at 100 and width becomes 133.
void CQZ_Image::FitInside(int boxWidth, int boxHeight, int& fittedWidth, int& fittedHeight) const {
    fittedWidth = boxWidth;
    fittedHeight = boxHeight;
    // An empty picture has no proportions and gets the whole box; this also avoids dividing by
    // zero.
    if (width == 0 || height == 0) return;
    // The fraction is cut off, so a very flat picture can come out with height 0: 1000 by 1 in a
    // box 100 wide.
    const int heightFit = static_cast<int>(double(boxWidth) * height / width);
    if (boxHeight < heightFit) {
        fittedHeight = boxHeight;
        fittedWidth = static_cast<int>(double(width) / height * boxHeight);
    } else {
        fittedHeight = heightFit;
    }
}
