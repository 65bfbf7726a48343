// The blade jog pad's pictures.
#include "appcontrols/bladepad/blade_pad_pictures.h"

#include <cmath>
#include <cstring>

namespace {

// Picture numbers map to array slots by subtracting this: number 457 is slot 6.
constexpr std::int32_t kFirstPicture = 451;

// Components run from 0 to 1, as cairo takes them.
struct RGB_COLOR {
    double r, g, b;
};

// The pad's colours: a light face, darker arrows, a blue highlight.
constexpr RGB_COLOR kPadFace{0.855, 0.847, 0.773};  // RGB (218, 216, 197)
constexpr RGB_COLOR kPadRim{0.45, 0.45, 0.42};
constexpr RGB_COLOR kArrow{0.30, 0.31, 0.30};
constexpr RGB_COLOR kPressed{0.16, 0.45, 0.80};
constexpr RGB_COLOR kCentreIdle{0.70, 0.70, 0.66};
// The centre's colour tells modes 1 and 2 apart, both on the idle pad and as the ring around the
// pressed centre.
constexpr RGB_COLOR kCentreMode1{0.85, 0.55, 0.20};
constexpr RGB_COLOR kCentreMode2{0.30, 0.62, 0.30};

void SetColor(cairo_t* cr, const RGB_COLOR& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The arrow of a part as a triangle pointing out of the pad, inside the
// unit square.
void ArrowPath(cairo_t* cr, BLADE_PAD_PART part) {
    // Distances from the pad's edge to the tip and to the base, and half the base's width. The up
    // arrow has its corners at (0.5, 0.07), (0.66, 0.33) and (0.34, 0.33); the others are the same
    // triangle turned. The base lies 0.17 from the middle, outside the centre's circle.
    const double tip = 0.07, base = 0.33, half = 0.16;
    switch (part) {
    case BLADE_PAD_UP:
        cairo_move_to(cr, 0.5, tip);
        cairo_line_to(cr, 0.5 + half, base);
        cairo_line_to(cr, 0.5 - half, base);
        break;
    case BLADE_PAD_DOWN:
        cairo_move_to(cr, 0.5, 1 - tip);
        cairo_line_to(cr, 0.5 - half, 1 - base);
        cairo_line_to(cr, 0.5 + half, 1 - base);
        break;
    case BLADE_PAD_LEFT:
        cairo_move_to(cr, tip, 0.5);
        cairo_line_to(cr, base, 0.5 - half);
        cairo_line_to(cr, base, 0.5 + half);
        break;
    case BLADE_PAD_RIGHT:
        cairo_move_to(cr, 1 - tip, 0.5);
        cairo_line_to(cr, 1 - base, 0.5 + half);
        cairo_line_to(cr, 1 - base, 0.5 - half);
        break;
    default: return;
    }
    cairo_close_path(cr);
}

// The path must be empty when this is called: cairo_arc would otherwise draw a line from the
// current point to the circle. The fills and strokes before it clear the path.
void CentrePath(cairo_t* cr) { cairo_arc(cr, 0.5, 0.5, 0.13, 0, 2 * M_PI); }

void DrawPad(cairo_t* cr, const RGB_COLOR& centre) {
    cairo_arc(cr, 0.5, 0.5, 0.48, 0, 2 * M_PI);
    SetColor(cr, kPadFace);
    // Preserving the path lets the rim be stroked along the same circle; a plain fill would
    // discard it.
    cairo_fill_preserve(cr);
    SetColor(cr, kPadRim);
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
    for (BLADE_PAD_PART part : {BLADE_PAD_UP, BLADE_PAD_DOWN, BLADE_PAD_LEFT, BLADE_PAD_RIGHT}) {
        ArrowPath(cr, part);
        SetColor(cr, kArrow);
        cairo_fill(cr);
    }
    CentrePath(cr);
    SetColor(cr, centre);
    cairo_fill_preserve(cr);
    SetColor(cr, kPadRim);
    cairo_set_line_width(cr, 0.015);
    cairo_stroke(cr);
}

// Paints nothing but the arrow, because the picture is also the arrow's hit shape and must stay
// transparent elsewhere. Sharing ArrowPath with DrawPad makes the highlight cover the idle arrow
// exactly.
void DrawPressedArrow(cairo_t* cr, BLADE_PAD_PART part) {
    ArrowPath(cr, part);
    SetColor(cr, kPressed);
    cairo_fill(cr);
}

// The blue fill hides the mode's colour, so the ring carries it. With its line width the shape
// reaches 0.14 from the middle, short of the arrows' bases at 0.17.
void DrawPressedCentre(cairo_t* cr, const RGB_COLOR& ring) {
    CentrePath(cr);
    SetColor(cr, kPressed);
    cairo_fill_preserve(cr);
    SetColor(cr, ring);
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
}

}  // namespace

CQZ_BladePadPictures::~CQZ_BladePadPictures() { Free(); }

// Can be repeated, since pointers are reset to null. Size 0 marks the set as empty, which AlphaAt
// and the pad's drawing rely on.
void CQZ_BladePadPictures::Free() {
    for (cairo_surface_t*& picture : pictures_) {
        if (picture != nullptr) cairo_surface_destroy(picture);
        picture = nullptr;
    }
    size_ = 0;
}

// Makes the whole set or none of it: a failure frees the pictures made so far, and size_ is set
// last.
bool CQZ_BladePadPictures::Make(std::int32_t size) {
    Free();
    if (size <= 0) return false;
    for (std::int32_t i = 0; i < 9; ++i) {
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
            // On failure cairo returns an error surface instead of null, and it has not been
            // stored yet, so Free would not reach it.
            cairo_surface_destroy(picture);
            Free();
            return false;
        }
        cairo_t* cr = cairo_create(picture);
        // The drawing functions work in a unit square; at size 100 a tip at 0.07 lands on pixel 7.
        cairo_scale(cr, size, size);
        switch (kFirstPicture + i) {
        case BLADE_PAD_PICTURE_PAD: DrawPad(cr, kCentreIdle); break;
        case BLADE_PAD_PICTURE_PAD_MODE1: DrawPad(cr, kCentreMode1); break;
        case BLADE_PAD_PICTURE_PAD_MODE2: DrawPad(cr, kCentreMode2); break;
        case BLADE_PAD_PICTURE_CENTRE_MODE1: DrawPressedCentre(cr, kCentreMode1); break;
        case BLADE_PAD_PICTURE_CENTRE_MODE2: DrawPressedCentre(cr, kCentreMode2); break;
        case BLADE_PAD_PICTURE_UP: DrawPressedArrow(cr, BLADE_PAD_UP); break;
        case BLADE_PAD_PICTURE_DOWN: DrawPressedArrow(cr, BLADE_PAD_DOWN); break;
        case BLADE_PAD_PICTURE_LEFT: DrawPressedArrow(cr, BLADE_PAD_LEFT); break;
        case BLADE_PAD_PICTURE_RIGHT: DrawPressedArrow(cr, BLADE_PAD_RIGHT); break;
        default: break;
        }
        cairo_destroy(cr);
        // AlphaAt reads the pixels directly, so cairo must have finished writing them.
        cairo_surface_flush(picture);
        pictures_[static_cast<std::size_t>(i)] = picture;
    }
    size_ = size;
    return true;
}

cairo_surface_t* CQZ_BladePadPictures::Picture(std::int32_t number) const {
    if (number < kFirstPicture || number >= kFirstPicture + 9) return nullptr;
    return pictures_[static_cast<std::size_t>(number - kFirstPicture)];
}

std::uint8_t CQZ_BladePadPictures::AlphaAt(std::int32_t number, std::int32_t x,
                                           std::int32_t y) const {
    cairo_surface_t* picture = Picture(number);
    // The bounds test also covers an empty set, whose size is 0.
    if (picture == nullptr || x < 0 || y < 0 || x >= size_ || y >= size_) return 0;
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    // ARGB32 keeps alpha in the top byte of the native 32-bit word.
    std::uint32_t native = 0;
    // Rows are stride bytes apart and pixels 4 bytes: with a stride of 400, pixel (3, 2) starts at
    // byte 812. Copying avoids reading the bytes through a pointer of another type.
    std::memcpy(&native, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof native);
    return static_cast<std::uint8_t>(native >> 24);
}

std::int32_t CQZ_BladePadPictures::PadPictureOf(std::int32_t mode) {
    if (mode == 2) return BLADE_PAD_PICTURE_PAD_MODE2;
    if (mode == 1) return BLADE_PAD_PICTURE_PAD_MODE1;
    return BLADE_PAD_PICTURE_PAD;
}

std::int32_t CQZ_BladePadPictures::PressedPictureOf(BLADE_PAD_PART part, std::int32_t mode) {
    switch (part) {
    case BLADE_PAD_UP: return BLADE_PAD_PICTURE_UP;
    case BLADE_PAD_DOWN: return BLADE_PAD_PICTURE_DOWN;
    case BLADE_PAD_RIGHT: return BLADE_PAD_PICTURE_RIGHT;
    case BLADE_PAD_LEFT: return BLADE_PAD_PICTURE_LEFT;
    case BLADE_PAD_CENTRE:
        if (mode == 2) return BLADE_PAD_PICTURE_CENTRE_MODE2;
        if (mode == 1) return BLADE_PAD_PICTURE_CENTRE_MODE1;
        // Returning 0 makes Picture answer null, so Compose draws no highlight.
        return 0;
    default: return 0;
    }
}

BLADE_PAD_PART CQZ_BladePadPictures::PartAt(std::int32_t x, std::int32_t y,
                                            std::int32_t mode) const {
    // The mode 2 picture serves for mode 1 as well, as both centres have the same outline. In
    // other modes a point on the centre ends the search with no part.
    if (AlphaAt(BLADE_PAD_PICTURE_CENTRE_MODE2, x, y) != 0)
        return mode == 1 || mode == 2 ? BLADE_PAD_CENTRE : BLADE_PAD_NONE;
    const struct {
        std::int32_t picture;
        BLADE_PAD_PART part;
    } arrows[] = {{BLADE_PAD_PICTURE_LEFT, BLADE_PAD_LEFT},
                  {BLADE_PAD_PICTURE_UP, BLADE_PAD_UP},
                  {BLADE_PAD_PICTURE_RIGHT, BLADE_PAD_RIGHT},
                  {BLADE_PAD_PICTURE_DOWN, BLADE_PAD_DOWN}};
    // Any alpha above 0 is a hit, including the soft edge pixels. At size 100 the point (50, 20)
    // misses the centre and the left arrow, then hits the up arrow, which is about 16 pixels wide
    // at that height.
    for (const auto& arrow : arrows)
        if (AlphaAt(arrow.picture, x, y) != 0) return arrow.part;
    return BLADE_PAD_NONE;
}

void CQZ_BladePadPictures::Compose(cairo_t* target, std::int32_t mode,
                                   BLADE_PAD_PART pressed) const {
    // Saving and restoring gives the caller's context its own source back.
    cairo_save(target);
    cairo_set_source_rgb(target, 218 / 255.0, 216 / 255.0, 197 / 255.0);
    // The pictures are transparent in places, so the target is covered first; otherwise a
    // highlight from the last composition would show through around them.
    cairo_paint(target);
    if (cairo_surface_t* pad = Picture(PadPictureOf(mode))) {
        cairo_set_source_surface(target, pad, 0, 0);
        cairo_paint(target);
    }
    if (cairo_surface_t* over = Picture(PressedPictureOf(pressed, mode))) {
        cairo_set_source_surface(target, over, 0, 0);
        cairo_paint(target);
    }
    cairo_restore(target);
}
