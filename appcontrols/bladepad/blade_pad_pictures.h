#pragma once
// The pictures of the blade jog pad: the pad for each mode and, for each
// part, its pressed picture, which is also the part's hit shape (a point
// hits a part where its picture is not transparent). Drawn at the pad's
// size, so they stay sharp at every size.
#include <cairo.h>

#include <array>
#include <cstdint>

// The pressed parts of the pad.
enum BLADE_PAD_PART : std::int32_t {
    BLADE_PAD_NONE = 0,
    BLADE_PAD_UP = 1,
    BLADE_PAD_DOWN = 2,
    BLADE_PAD_RIGHT = 3,
    BLADE_PAD_LEFT = 4,
    BLADE_PAD_CENTRE = 5,
};

// The picture numbers.
enum BLADE_PAD_PICTURE : std::int32_t {
    BLADE_PAD_PICTURE_PAD = 451,             // modes 0 and 3
    BLADE_PAD_PICTURE_PAD_MODE1 = 452,
    BLADE_PAD_PICTURE_CENTRE_MODE1 = 453,
    BLADE_PAD_PICTURE_DOWN = 454,
    BLADE_PAD_PICTURE_LEFT = 455,
    BLADE_PAD_PICTURE_PAD_MODE2 = 456,
    BLADE_PAD_PICTURE_CENTRE_MODE2 = 457,    // also the centre's hit shape
    BLADE_PAD_PICTURE_RIGHT = 458,
    BLADE_PAD_PICTURE_UP = 459,
};

class CQZ_BladePadPictures {
public:
    CQZ_BladePadPictures() = default;
    ~CQZ_BladePadPictures();
    CQZ_BladePadPictures(const CQZ_BladePadPictures&) = delete;
    CQZ_BladePadPictures& operator=(const CQZ_BladePadPictures&) = delete;

    // Draws the nine pictures size x size; false when they cannot be made.
    bool Make(std::int32_t size);
    std::int32_t Size() const { return size_; }
    // The picture by number (451 to 459), or null.
    cairo_surface_t* Picture(std::int32_t number) const;
    // The alpha of the picture at the pixel; 0 outside it.
    std::uint8_t AlphaAt(std::int32_t number, std::int32_t x, std::int32_t y) const;
    // The part under the point: the centre first (only in modes 1 and 2,
    // where it is a button), then left, up, right and down.
    BLADE_PAD_PART PartAt(std::int32_t x, std::int32_t y, std::int32_t mode) const;
    // The pad of the mode with the pressed part over it (the centre shows
    // pressed only in modes 1 and 2).
    void Compose(cairo_t* target, std::int32_t mode, BLADE_PAD_PART pressed) const;

    // The pad picture of the mode and the pressed picture of a part (0 for
    // a centre that cannot be pressed in the mode).
    static std::int32_t PadPictureOf(std::int32_t mode);
    static std::int32_t PressedPictureOf(BLADE_PAD_PART part, std::int32_t mode);

private:
    void Free();
    std::array<cairo_surface_t*, 9> pictures_{};
    std::int32_t size_ = 0;
};
