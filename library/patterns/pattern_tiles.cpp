// Rendering the tiles of a pattern fill through one repeating cairo pattern.
#include <algorithm>
#include <cmath>
#include <vector>

#include "library/patterns/pattern_fill.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/picture_surface.h"
#include "ui/draw/draw_surface.h"

namespace {

// The super-tile holds at most this many pixels (64 MB); a larger one is
// drawn at a lower resolution and scaled up when painted.
constexpr double kMaxSuperTilePixels = 16.0 * 1024 * 1024;
constexpr double kMaxSuperTileSide = 32767.0;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Brought into 0..360; exactly 360 (and 720) stays 360, so it counts as
// transformed.
double BringIntoTurn(double degrees) {
    if (!std::isfinite(degrees)) return 0.0;
    if (degrees > 360.0)
        degrees = std::fmod(degrees - 360.0, 360.0) == 0.0 ? 360.0 : std::fmod(degrees, 360.0);
    if (degrees < 0.0) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0.0) degrees += 360.0;
    }
    return degrees;
}

std::int64_t PixelCount(double inches, double dpi) {
    const double pixels = inches * dpi;
    if (!std::isfinite(pixels)) return 0;
    return static_cast<std::int64_t>(std::clamp(pixels, -1e9, 1e9));
}

// Lowest value of `start` + k * step (k whole) that is not negative.
std::int64_t RaiseBySteps(std::int64_t start, std::int64_t step) {
    if (start >= 0) return start;
    return start + step * ((-start + step - 1) / step);
}

// Brought to at most `step` by whole steps, as the rows' offset.
std::int64_t LowerBySteps(std::int64_t value, std::int64_t step) {
    if (value <= step) return value;
    return value - step * ((value - step + step - 1) / step);
}

std::int64_t WrapInto(std::int64_t value, std::int64_t period) {
    value %= period;
    return value < 0 ? value + period : value;
}

struct TileGeometry {
    std::int64_t tw, th;          // tile size in pixels
    std::int64_t columns, rows;   // tiles of the super-tile
    std::int64_t shiftX, shiftY;  // odd rows' (odd columns') start against even ones
    double phaseX, phaseY;        // the grid's first tile in the (grown) area
    double centreX, centreY;      // centre of the area and of the grown area
    double grownCentreX, grownCentreY;
    bool transformed;
    double rotation, skew;  // radians
};

TileGeometry LayOutTiles(const PATTERN_FILL& fill, double width, double height, double dpiX,
                         double dpiY) {
    TileGeometry g{};
    const std::int64_t w = PixelCount(width, dpiX), h = PixelCount(height, dpiY);
    g.tw = std::max<std::int64_t>(1, PixelCount(fill.tileWidth, dpiX));
    g.th = std::max<std::int64_t>(1, PixelCount(fill.tileHeight, dpiY));
    const double rotation = BringIntoTurn(fill.rotation), skew = BringIntoTurn(fill.skew);
    g.transformed = rotation != 0.0 || skew != 0.0;
    g.rotation = rotation * kRadiansPerDegree;
    g.skew = skew * kRadiansPerDegree;
    std::int64_t extraW = 0, extraH = 0;
    if (g.transformed) {
        // The grid is laid over an area grown by whole tiles to the
        // diagonal, and turned about that area's centre.
        const auto d = static_cast<std::int64_t>(std::sqrt(static_cast<float>(w * w + h * h)));
        extraH = 2 * g.th * ((d - h) / g.th + 1);
        extraW = 2 * g.tw * ((d - w) / g.tw + 1);
    }
    g.centreX = w / 2.0;  // (w + extraW) / 2 - extraW / 2
    g.centreY = h / 2.0;
    g.grownCentreX = (w + extraW) / 2.0;
    g.grownCentreY = (h + extraH) / 2.0;
    const std::int64_t x0 = RaiseBySteps(PixelCount(fill.originX, dpiX), g.tw);
    const std::int64_t y0 = RaiseBySteps(PixelCount(fill.originY, dpiY), g.th);
    g.phaseX = static_cast<double>(x0 == 0 ? 0 : x0 - g.tw);
    g.phaseY = static_cast<double>(y0 == 0 ? 0 : y0 - g.th);
    g.columns = fill.mirrorH || fill.offsetType == PATTERN_OFFSET_COLUMN ? 2 : 1;
    g.rows = fill.mirrorV || fill.offsetType == PATTERN_OFFSET_ROW ? 2 : 1;
    if (fill.offsetType == PATTERN_OFFSET_ROW)
        g.shiftX = LowerBySteps(PixelCount(fill.offset, dpiY), g.tw) - g.tw;
    if (fill.offsetType == PATTERN_OFFSET_COLUMN)
        g.shiftY = LowerBySteps(PixelCount(fill.offset, dpiX), g.th) - g.th;
    return g;
}

// The tile picture drawn over tw x th, flipped as asked.
void PaintOneTile(cairo_t* cr, cairo_surface_t* tile, double x, double y, double tw, double th,
                  bool flipH, bool flipV) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, tw, th);
    cairo_clip(cr);
    cairo_matrix_t flip;
    cairo_matrix_init(&flip, flipH ? -1 : 1, 0, 0, flipV ? -1 : 1, flipH ? tw : 0, flipV ? th : 0);
    cairo_transform(cr, &flip);
    cairo_scale(cr, tw / cairo_image_surface_get_width(tile),
                th / cairo_image_surface_get_height(tile));
    cairo_set_source_surface(cr, tile, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void PaintPatternTiles(cairo_t* cr, cairo_surface_t* picture, const PATTERN_FILL& fill,
                       double width, double height, double dpiX, double dpiY) {
    if (cr == nullptr || picture == nullptr ||
        cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS)
        return;
    const int pictureW = cairo_image_surface_get_width(picture);
    const int pictureH = cairo_image_surface_get_height(picture);
    if (pictureW <= 0 || pictureH <= 0) return;
    const TileGeometry g = LayOutTiles(fill, width, height, dpiX, dpiY);

    // The super-tile, at a lower resolution when it would be too large.
    const double superW = static_cast<double>(g.columns * g.tw);
    const double superH = static_cast<double>(g.rows * g.th);
    double scale = std::min(1.0, std::sqrt(kMaxSuperTilePixels / (superW * superH)));
    scale = std::min({scale, kMaxSuperTileSide / superW, kMaxSuperTileSide / superH});
    const int pixelsW = std::max(1, static_cast<int>(std::ceil(superW * scale)));
    const int pixelsH = std::max(1, static_cast<int>(std::ceil(superH * scale)));
    cairo_surface_t* superTile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsW, pixelsH);
    cairo_surface_t* tile = nullptr;
    if (cairo_surface_status(superTile) == CAIRO_STATUS_SUCCESS) {
        // One tile at tile size (in super-tile pixels).
        const int tileW = std::max(1, static_cast<int>(std::lround(g.tw * scale)));
        const int tileH = std::max(1, static_cast<int>(std::lround(g.th * scale)));
        tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tileW, tileH);
        cairo_t* tc = cairo_create(tile);
        cairo_scale(tc, static_cast<double>(tileW) / pictureW,
                    static_cast<double>(tileH) / pictureH);
        cairo_set_source_surface(tc, picture, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(tc), CAIRO_EXTEND_PAD);
        cairo_set_operator(tc, CAIRO_OPERATOR_SOURCE);
        cairo_paint(tc);
        cairo_destroy(tc);

        cairo_t* sc = cairo_create(superTile);
        cairo_scale(sc, static_cast<double>(pixelsW) / superW,
                    static_cast<double>(pixelsH) / superH);
        const double periodW = superW, periodH = superH;
        for (std::int64_t row = 0; row < g.rows; ++row) {
            for (std::int64_t column = 0; column < g.columns; ++column) {
                std::int64_t x = column * g.tw, y = row * g.th;
                if (fill.offsetType == PATTERN_OFFSET_ROW && row % 2 == 1) x += g.shiftX;
                if (fill.offsetType == PATTERN_OFFSET_COLUMN && column % 2 == 1) y += g.shiftY;
                x = WrapInto(x, g.columns * g.tw);
                y = WrapInto(y, g.rows * g.th);
                const bool flipH = fill.mirrorH && column % 2 == 1;
                const bool flipV = fill.mirrorV && row % 2 == 1;
                // A tile shifted across the super-tile's edge comes in again
                // on the other side.
                for (double dx : {0.0, -periodW}) {
                    for (double dy : {0.0, -periodH}) {
                        PaintOneTile(sc, tile, static_cast<double>(x) + dx,
                                     static_cast<double>(y) + dy, static_cast<double>(g.tw),
                                     static_cast<double>(g.th), flipH, flipV);
                    }
                }
            }
        }
        cairo_destroy(sc);
        cairo_surface_flush(superTile);

        // Super-tile pixels to area pixels: scaled up again, placed at the
        // grid's start, then turned and sheared about the centre.
        cairo_matrix_t forward, step;
        cairo_matrix_init_scale(&forward, superW / pixelsW, superH / pixelsH);
        cairo_matrix_init_translate(&step, g.phaseX - g.grownCentreX, g.phaseY - g.grownCentreY);
        cairo_matrix_multiply(&forward, &forward, &step);
        if (g.transformed) {
            cairo_matrix_t shear;
            cairo_matrix_init(&shear, 1, 0, g.skew, 1, 0, 0);
            cairo_matrix_multiply(&forward, &forward, &shear);
            cairo_matrix_init_rotate(&step, g.rotation);
            cairo_matrix_multiply(&forward, &forward, &step);
        }
        cairo_matrix_init_translate(&step, g.centreX, g.centreY);
        cairo_matrix_multiply(&forward, &forward, &step);
        if (cairo_matrix_invert(&forward) == CAIRO_STATUS_SUCCESS) {
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(superTile);
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
            cairo_pattern_set_matrix(pattern, &forward);
            cairo_save(cr);
            cairo_set_source(cr, pattern);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_pattern_destroy(pattern);
        }
    }
    if (tile != nullptr) cairo_surface_destroy(tile);
    cairo_surface_destroy(superTile);
}

bool IsPatternTransformed(const PATTERN_FILL& fill) {
    return BringIntoTurn(fill.rotation) != 0.0 || BringIntoTurn(fill.skew) != 0.0;
}

void PATTERN_FILL::RenderTiles(DRAW_SURFACE& tiles, double width, double height, double dpiX,
                               double dpiY, PATTERN_TILE_FLAGS flags) const {
    CQZ_Image picture;
    const bool loaded =
        (flags & PATTERN_TILE_FULL_PICTURE) != 0
            ? LoadCachedImage(picture)
            : const_cast<PATTERN_FILL*>(this)->LoadSourceImage(thumbnailPath, picture, false);
    if (!loaded || !picture.HasPixels() || tiles.context == nullptr) return;
    cairo_surface_t* surface = NewPictureSurface(picture);
    PaintPatternTiles(tiles.context, surface, *this, width, height, dpiX, dpiY);
    cairo_surface_destroy(surface);
}
