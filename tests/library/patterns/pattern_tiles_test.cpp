/*
 * Compares what PaintPatternTiles draws with three references: a repeating cairo pattern, a simple
 * painter that sets down each tile by itself, and stored pictures. A case is given in pixels,
 * turned into inches for the PATTERN_FILL, and painted at 72 dots per inch so that the tile's
 * pixels fall one to one on the canvas. Unturned tiles must then match exactly. Turned or skewed
 * ones are resampled, so they are allowed a share of differing pixels. The remaining tests cover
 * which angles count as a transformation, and tile sizes at the extremes.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "library/patterns/pattern_fill.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_surface.h"
#include "support/image_compare.h"

namespace {

constexpr double kTileDpi = 72.0;

// An opaque picture of random pixels: any misplaced pixel shows.
cairo_surface_t* NewNoiseTile(int width, int height, unsigned seed) {
    CQZ_Image picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 32;
    picture.pixels.resize(std::size_t(width) * height * 4);
    // The seed fixes the whole sequence, so a failing picture can be produced again. Each fourth
    // byte is alpha and stays 255, which lets the tests take any lower alpha as a gap between
    // tiles.
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = i % 4 == 3 ? 255 : static_cast<std::uint8_t>(random() & 0xFF);
    return NewPictureSurface(picture);
}

struct Canvas {
    Canvas(int w, int h)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
          cr(cairo_create(surface)) {}
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Gives the pixel as one 32-bit word with alpha in the top eight bits, hence the `>> 24` in
    // the tests. The coordinates are not checked. The stride counts bytes, so the row is found on
    // the byte pointer before the cast.
    std::uint32_t At(int x, int y) {
        cairo_surface_flush(surface);
        const auto* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    // The surface must stay declared before the context: members are initialised in this order,
    // and the context is created from the surface.
    cairo_surface_t* surface;
    cairo_t* cr;
};

// Pixels (x, y) of both canvases whose channels differ by more than `limit`.
double ShareDiffering(Canvas& a, Canvas& b, int limit) {
    // The size comes from `a` alone, so `b` must be at least as large.
    const int w = cairo_image_surface_get_width(a.surface),
              h = cairo_image_surface_get_height(a.surface);
    int differing = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = a.At(x, y), q = b.At(x, y);
            // The four channels are compared one at a time, and the first that is too far off ends
            // the loop, so a pixel counts once however many channels differ.
            for (int shift = 0; shift < 32; shift += 8) {
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > limit) {
                    ++differing;
                    break;
                }
            }
        }
    }
    return double(differing) / (w * h);
}

// The tiles painted one by one, row by row, over the area grown to its
// diagonal and turned about its centre: the plain form the fill follows.
void PaintTilesOneByOne(cairo_t* cr, cairo_surface_t* tile, const PATTERN_FILL& fill, int W,
                        int H) {
    const int tw = cairo_image_surface_get_width(tile), th = cairo_image_surface_get_height(tile);
    const bool transformed = IsPatternTransformed(fill);
    int extraW = 0, extraH = 0;
    if (transformed) {
        // The diagonal is the least size that still covers the canvas after any turn. For 120 x 90
        // pixels it is 150; with 33 x 24 tiles, extraH is 48 * (60 / 24 + 1) = 144 and extraW is
        // 66 * (30 / 33 + 1) = 66. Half of each is a whole number of tiles, so moving back by half
        // keeps the tile grid in step with the origin.
        const int d = static_cast<int>(std::sqrt(static_cast<float>(W * W + H * H)));
        extraH = 2 * th * ((d - H) / th + 1);
        extraW = 2 * tw * ((d - W) / tw + 1);
    }
    const int GW = W + extraW, GH = H + extraH;
    int x0 = static_cast<int>(kTileDpi * fill.originX),
        y0 = static_cast<int>(kTileDpi * fill.originY);
    while (x0 < 0) x0 += tw;
    while (y0 < 0) y0 += th;
    // Starts up to one tile before the edge so that the strip ahead of the origin is covered too.
    // With an origin of 5 and tiles 11 wide the first column begins at -6.
    const int firstX = x0 == 0 ? 0 : x0 - tw, firstY = y0 == 0 ? 0 : y0 - th;
    cairo_save(cr);
    if (transformed) {
        const double rad = 0.017453292519943295;
        // Cairo applies the call made last to the points first: they are moved to the centre,
        // skewed, rotated and moved back. The centre of the grown area thus lands on the centre of
        // the canvas, and swapping the rotation and the skew would give another picture.
        cairo_translate(cr, -extraW / 2.0, -extraH / 2.0);
        cairo_translate(cr, GW / 2.0, GH / 2.0);
        cairo_rotate(cr, std::fmod(fill.rotation, 360.0) * rad);
        cairo_matrix_t shear;
        // The shear factor is the angle in radians itself, not its tangent: 20 degrees move a
        // point sideways by about 0.349 pixels for each pixel down.
        cairo_matrix_init(&shear, 1, 0, std::fmod(fill.skew, 360.0) * rad, 1, 0, 0);
        cairo_transform(cr, &shear);
        cairo_translate(cr, -GW / 2.0, -GH / 2.0);
    }
    // Columns and rows are counted from the first tile painted, even if it is partly outside the
    // canvas, so the origin decides which visible tiles are mirrored.
    auto paint = [&](int x, int y, int column, int row) {
        const double fx = fill.mirrorH && column % 2 == 1 ? -1 : 1;
        const double fy = fill.mirrorV && row % 2 == 1 ? -1 : 1;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rectangle(cr, 0, 0, tw, th);
        cairo_clip(cr);
        cairo_matrix_t flip;
        // A flip about the tile's own middle: with fx = -1 and a width of 11, x becomes 11 - x,
        // which stays inside the same cell.
        cairo_matrix_init(&flip, fx, 0, 0, fy, (1 - fx) * tw / 2, (1 - fy) * th / 2);
        cairo_transform(cr, &flip);
        cairo_set_source_surface(cr, tile, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    int s = fill.offsetType == PATTERN_OFFSET_ROW ? static_cast<int>(kTileDpi * fill.offset)
                                                  : static_cast<int>(kTileDpi * fill.offset);
    // The shift runs along the row or down the column, so it is reduced by the tile's width or
    // height. An offset of 27 with tiles 11 wide goes 27, 16, 5.
    const int step = fill.offsetType == PATTERN_OFFSET_COLUMN ? th : tw;
    while (s > step) s -= step;
    if (fill.offsetType == PATTERN_OFFSET_COLUMN) {
        int column = 0;
        for (int x = firstX; x < GW; x += tw, ++column) {
            int row = 0;
            // Odd columns move down by s and start one tile earlier, which fills the gap the shift
            // would leave at the top: s = 3 and a height of 8 start at -5. This relies on s being
            // no larger than the tile.
            for (int y = column % 2 == 0 ? firstY : firstY + s - th; y < GH; y += th, ++row)
                paint(x, y, column, row);
        }
    } else {
        int row = 0;
        for (int y = firstY; y < GH; y += th, ++row) {
            // Only odd rows move, and they too start one tile earlier: a shift of 5 with tiles 11
            // wide starts at -6.
            const bool shifted = fill.offsetType == PATTERN_OFFSET_ROW && row % 2 == 1;
            int column = 0;
            for (int x = shifted ? firstX + s - tw : firstX; x < GW; x += tw, ++column)
                paint(x, y, column, row);
        }
    }
    cairo_restore(cr);
}

// The size in inches that makes a tile come out at its own pixel size at 72 dots per inch, so no
// scaling blurs the comparison.
PATTERN_FILL FillOfTile(int tw, int th) {
    PATTERN_FILL fill;
    fill.tileWidth = tw / kTileDpi;
    fill.tileHeight = th / kTileDpi;
    return fill;
}

}  // namespace

TEST(PatternTilesTest, PlainTilesEqualARepeatingFill) {
    constexpr int kW = 101, kH = 77;
    cairo_surface_t* tile = NewNoiseTile(9, 7, 1);
    PATTERN_FILL fill = FillOfTile(9, 7);
    fill.originX = 4 / kTileDpi;
    fill.originY = -3 / kTileDpi;
    Canvas tiled(kW, kH), repeat(kW, kH);
    PaintPatternTiles(tiled.cr, tile, fill, kW / kTileDpi, kH / kTileDpi, kTileDpi, kTileDpi);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t matrix;
    // A pattern matrix leads from the canvas to the tile, so the signs are negative: canvas pixel
    // (4, 4) takes tile pixel (0, 0).
    cairo_matrix_init_translate(&matrix, -4, -4);  // the grid starts at x 4 and y 7 - 3
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_set_source(repeat.cr, pattern);
    cairo_paint(repeat.cr);
    cairo_pattern_destroy(pattern);
    EXPECT_EQ(ShareDiffering(tiled, repeat, 0), 0.0);
    cairo_surface_destroy(tile);
}

TEST(PatternTilesTest, TilesMatchThemPaintedOneByOne) {
    constexpr int kW = 120, kH = 90;
    struct Case {
        const char* name;
        bool mirrorH, mirrorV;
        // 0 shifts nothing, 1 shifts rows and 2 shifts columns, as the case names tell.
        int offsetType;
        double offsetPixels, rotation, skew, originX;
        double allowedShare;  // turned tiles differ along their seams
    } cases[] = {
        {"mirror horizontally", true, false, 0, 0, 0, 0, 5, 0.0},
        {"mirror vertically", false, true, 0, 0, 0, 0, 0, 0.0},
        {"both mirrors", true, true, 0, 0, 0, 0, 7, 0.0},
        {"row offset", false, false, 1, 5, 0, 0, 0, 0.0},
        {"row offset over two tiles", false, false, 1, 27, 0, 0, 2, 0.0},
        {"column offset", false, false, 2, 3, 0, 0, 0, 0.0},
        {"row offset with mirrors", true, true, 1, 4, 0, 0, 0, 0.0},
        {"column offset with mirror", true, false, 2, 6, 0, 0, 3, 0.0},
        {"rotation", false, false, 0, 0, 30, 0, 0, 0.12},
        {"skew", false, false, 0, 0, 0, 20, 0, 0.12},
        {"rotation, skew, mirror and offset", true, false, 1, 4, 200, 10, 2, 0.12},
    };
    // Turned tiles are larger: painted one by one their seams blend.
    cairo_surface_t* smallTile = NewNoiseTile(11, 8, 2);
    cairo_surface_t* largeTile = NewNoiseTile(33, 24, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool turned = c.rotation != 0 || c.skew != 0;
        cairo_surface_t* tile = turned ? largeTile : smallTile;
        PATTERN_FILL fill =
            FillOfTile(cairo_image_surface_get_width(tile), cairo_image_surface_get_height(tile));
        fill.mirrorH = c.mirrorH;
        fill.mirrorV = c.mirrorV;
        fill.offsetType = c.offsetType;
        fill.offset = c.offsetPixels / kTileDpi;
        fill.rotation = c.rotation;
        fill.skew = c.skew;
        fill.originX = c.originX / kTileDpi;
        Canvas tiled(kW, kH), expected(kW, kH);
        PaintPatternTiles(tiled.cr, tile, fill, kW / kTileDpi, kH / kTileDpi, kTileDpi, kTileDpi);
        PaintTilesOneByOne(expected.cr, tile, fill, kW, kH);
        // Unturned cases must agree in every channel. For turned ones a pixel counts only when a
        // channel is off by more than 60, and 12 percent of the 10800 pixels, 1296, may be.
        EXPECT_LE(ShareDiffering(tiled, expected, c.allowedShare == 0.0 ? 0 : 60), c.allowedShare);
        // Nothing is left unpainted.
        EXPECT_EQ(tiled.At(kW / 2, kH / 2) >> 24, 255u);
        // A corner is farthest from the centre of the turn, so it is the first place to stay empty
        // if the tiled area is grown too little.
        EXPECT_EQ(tiled.At(kW - 1, kH - 1) >> 24, 255u);
    }
    cairo_surface_destroy(smallTile);
    cairo_surface_destroy(largeTile);
}

TEST(PatternTilesTest, TurnsAreBroughtIntoOneTurn) {
    struct Case {
        double rotation, skew;
        bool transformed;
    } cases[] = {{0, 0, false},    {720, 0, true}, {360, 0, true}, {-360, 0, false},
                 {0, -720, false}, {0, 10, true},  {NAN, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.skew);
        PATTERN_FILL fill;
        fill.rotation = c.rotation;
        fill.skew = c.skew;
        EXPECT_EQ(IsPatternTransformed(fill), c.transformed);
    }
}

TEST(PatternTilesTest, NarrowAndHugeTilesStayCheap) {
    // A tile width of 0 gives one-pixel tiles: one column of the picture
    // squeezed, repeated across.
    cairo_surface_t* tile = NewNoiseTile(4, 4, 3);
    PATTERN_FILL fill;
    fill.tileWidth = 0.0;
    fill.tileHeight = 4 / kTileDpi;
    Canvas narrow(64, 8);
    PaintPatternTiles(narrow.cr, tile, fill, 64 / kTileDpi, 8 / kTileDpi, kTileDpi, kTileDpi);
    // All pixels of a row must be equal because each tile is one pixel wide and shows the same
    // column.
    for (int x = 1; x < 64; ++x) EXPECT_EQ(narrow.At(x, 2), narrow.At(0, 2)) << x;
    // A tile far larger than any surface allowed is drawn at a lower
    // resolution instead of failing.
    fill.tileWidth = fill.tileHeight = 2000.0;
    fill.rotation = 45;
    Canvas huge(32, 32);
    // 2000 inches at 600 dots per inch would be 1200000 pixels a side, while the canvas itself is
    // only 32 pixels. Just the alpha is checked, since the lower resolution leaves the exact
    // colours open.
    PaintPatternTiles(huge.cr, tile, fill, 32 / 600.0, 32 / 600.0, 600.0, 600.0);
    EXPECT_EQ(huge.At(16, 16) >> 24, 255u);
    cairo_surface_destroy(tile);
}

// The tiles as the user sees them, against pictures looked at once: a tile
// whose corner mark shows every flip, shift and turn.
TEST(PatternTilesTest, TilesLookAsTheirPictures) {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 24, 16);
    cairo_t* tileCr = cairo_create(tile);
    cairo_set_source_rgb(tileCr, 0.95, 0.9, 0.6);
    cairo_paint(tileCr);
    cairo_set_source_rgb(tileCr, 0.8, 0.1, 0.1);
    cairo_rectangle(tileCr, 2, 2, 8, 5);
    cairo_fill(tileCr);
    cairo_set_source_rgb(tileCr, 0.1, 0.2, 0.7);
    // Painted over the left end of the red bar, so the mark is a corner that no flip or half turn
    // maps onto itself.
    cairo_rectangle(tileCr, 2, 2, 2, 12);
    cairo_fill(tileCr);
    cairo_destroy(tileCr);
    struct Case {
        const char* name;
        bool mirrorH, mirrorV;
        int offsetType;
        double offsetPixels, rotation, skew;
    } cases[] = {
        {"plain", false, false, 0, 0, 0, 0},         {"rotation", false, false, 0, 0, 30, 0},
        {"skew", false, false, 0, 0, 0, 20},         {"mirror_h", true, false, 0, 0, 0, 0},
        {"mirror_v", false, true, 0, 0, 0, 0},       {"row_offset", false, false, 1, 8, 0, 0},
        {"column_offset", false, false, 2, 6, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PATTERN_FILL fill = FillOfTile(24, 16);
        fill.mirrorH = c.mirrorH;
        fill.mirrorV = c.mirrorV;
        fill.offsetType = c.offsetType;
        fill.offset = c.offsetPixels / kTileDpi;
        fill.rotation = c.rotation;
        fill.skew = c.skew;
        // Room for four columns and four and a half rows, so odd and even tiles both show and a
        // mirror or shift can be seen.
        Canvas tiled(96, 72);
        PaintPatternTiles(tiled.cr, tile, fill, 96 / kTileDpi, 72 / kTileDpi, kTileDpi, kTileDpi);
        // The case name is part of the picture's file name, as in patterns/tiles_mirror_h.png, so
        // renaming a case means renaming its picture.
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            tiled.surface, std::string("patterns/tiles_") + c.name + ".png"));
    }
    cairo_surface_destroy(tile);
}
