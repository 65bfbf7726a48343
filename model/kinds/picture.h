#pragma once
// CQZ_Image: the raster picture of the whole program. Rows run top down
// without gaps; 32 bits per pixel are R, G, B, A bytes (straight colour,
// alpha 255 opaque), 24 bits R, G, B, 8 bits one grey byte. The codecs,
// filters and the resampler that work on it live in raster/.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/winsys/gdi/win_types.h"

class CQZ_FilePath;
struct CQZ_MemoryBitmap;

// An allocator whose resize() leaves new elements default-initialised: a decoder
// writes every byte of a picture itself, and filling a large picture with zeros
// first would commit all of its memory before a byte of the file is decoded.
// Large picture buffers come on huge pages where the system offers them:
// touching a fresh picture of 100 MB page by page costs more than decoding it.
inline constexpr std::size_t kHugePictureBytes = std::size_t(16) << 20;
void* AllocateLargePictureBytes(std::size_t bytes);
void FreeLargePictureBytes(void* at);

template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
    T* allocate(std::size_t count) {
        if (count < kHugePictureBytes / sizeof(T)) return std::allocator<T>::allocate(count);
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLargePictureBytes(count * sizeof(T)));
    }
    void deallocate(T* at, std::size_t count) noexcept {
        if (count < kHugePictureBytes / sizeof(T)) {
            std::allocator<T>::deallocate(at, count);
        } else {
            FreeLargePictureBytes(at);
        }
    }
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// Bytes that resize() does not clear: whoever grows them writes them.
using PixelBytes = std::vector<std::uint8_t, DefaultInitAllocator<std::uint8_t>>;

// Colours attached to a picture (the colour reduction's result), each
// {R, G, B, 0}.
struct IMAGE_PALETTE {
    std::vector<std::array<std::uint8_t, 4>> entries;

    // Entries from a table of four bytes each (R, G, B and an unused byte).
    void FillFromTable(const std::uint8_t* table, unsigned count);
    void Add(std::uint8_t r, std::uint8_t g, std::uint8_t b);
};

// A rectangle of pixels: left and top inclusive, right and bottom exclusive.
struct IMAGE_RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

class CQZ_Image {
public:
    CQZ_Image() = default;
    CQZ_Image(const CQZ_Image&) = default;
    CQZ_Image(CQZ_Image&&) noexcept = default;
    CQZ_Image& operator=(const CQZ_Image&) = default;
    CQZ_Image& operator=(CQZ_Image&&) noexcept = default;
    virtual ~CQZ_Image() = default;

    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t resolutionX = 72;  // dots per inch
    std::int32_t resolutionY = 72;
    std::uint16_t bitsPerPixel = 0;  // 8, 24 or 32
    PixelBytes pixels;               // the picture's byte size is pixels.size()
    std::optional<IMAGE_PALETTE> palette;
    std::uint8_t tag = 0;  // kept for the image's users; never read here

    // Width x height x bitsPerPixel / 8.
    std::size_t ExpectedBytes() const { return std::size_t(width) * height * (bitsPerPixel / 8u); }
    // A picture of a handled depth whose buffer holds all its rows.
    bool HasPixels() const {
        return width != 0 && height != 0 &&
               (bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32) &&
               pixels.size() >= ExpectedBytes();
    }
    std::size_t RowBytes() const { return std::size_t(width) * (bitsPerPixel / 8u); }

    // Frees pixels and palette; size, depth, resolution and tag stay.
    virtual void Clear();
    virtual bool Load(const CQZ_FilePath& path);
    // Paints the picture into the memory bitmap's 32-bit pixels (B, G, R, X)
    // with its top-left pixel at (x, y): 32-bit pictures blend by their
    // alpha, others are copied. Clipped to the bitmap.
    virtual void DrawToBitmap(CQZ_MemoryBitmap* bitmap, int x, int y) const;
    // Copies this 24-bit picture into a 24-bit target at (x, y), clipped to
    // the target.
    virtual void CopyInto(CQZ_Image* target, int x, int y) const;
    // As DrawToBitmap, colour only: alpha is ignored.
    virtual void CopyToBitmap(CQZ_MemoryBitmap* bitmap, int x, int y) const;
    virtual std::uint8_t GetTag() const { return tag; }
    virtual void SetTag(std::uint8_t value) { tag = value; }

    // Deep copy of size, depth, resolution and pixels (not palette or tag).
    bool CopyFrom(const CQZ_Image& source);
    // A mask of this picture's transparency: 255 - alpha, raised to 255 above
    // the threshold; all 0 for a picture without alpha.
    void ExtractAlphaMask(std::uint16_t targetBits, CQZ_Image* target, int threshold) const;
    void FlipVertical();
    void FlipHorizontal();
    // 90, 180, 270 and their negatives, on 24- and 32-bit pictures; other
    // angles and depths leave the picture as it is.
    void Rotate(int degrees);
    void SetPalette(IMAGE_PALETTE newPalette);

    // A bottom-up 32-bit DIB section holding row r of this 32-bit picture in
    // memory row r as B, G, R, A (callers flip the picture first). Null for
    // other depths or when the section cannot be made. The caller owns it.
    platform::HBITMAP CreateDibSection32(platform::HDC dc) const;
    // A top-down 24-bit DIB section of width x height, white, with this 24-
    // or 32-bit picture from its top row, centred across. Null when the
    // picture does not fit or the section cannot be made.
    platform::HBITMAP CreateDibSection24(platform::HDC dc, int boxWidth, int boxHeight) const;
    // Turns an 8- or 24-bit picture into an opaque 32-bit one; false when
    // there is no whole picture.
    bool ExpandTo32Bits();

    // The size that fits inside width x height with this picture's
    // proportions (the common rule of Resize and ResizeInto).
    void FitInside(int boxWidth, int boxHeight, int& fittedWidth, int& fittedHeight) const;
};

// The bytes copied in one go: a PixelBytes copy goes byte by byte through
// its allocator, which not every compiler turns into one copy.
void AssignPixelBytes(PixelBytes& to, const std::uint8_t* from, std::size_t count);
// A whole copy of the picture (palette and tag too), its pixels copied so.
CQZ_Image CopyOfPicture(const CQZ_Image& picture);
