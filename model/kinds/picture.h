#pragma once
// CQZ_Image: a decoded picture at 32 bits per pixel (B, G, R, A bytes per
// pixel, alpha not premultiplied) with its resolution. Stands in for the
// raster subsystem's picture until that subsystem takes it over.
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// An allocator whose resize() leaves new elements default-initialised: a decoder
// writes every byte of a picture itself, and filling a large picture with zeros
// first would commit all of its memory before a byte of the file is decoded.
template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };
    DefaultInitAllocator() = default;
    template <class U>
    DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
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

struct CQZ_Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int dpiX = 72;
    int dpiY = 72;
    PixelBytes pixels;  // width x height x 4 bytes, rows top down

    bool HasPixels() const { return width != 0 && height != 0; }
};
