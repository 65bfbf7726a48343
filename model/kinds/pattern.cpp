// The pattern object: its tile outline, the screen tiles, and the tiles at
// output resolution for print and raster output.
#include "model/kinds/pattern.h"

#include <algorithm>
#include <cmath>

#include "geometry/path/bezier_path.h"
#include "model/render/render_flags.h"
#include "ui/draw/draw_surface.h"

namespace {
// Drawing units per inch: SetFill and DrawTiles multiply inches by it. It equals kScreenDpi, so
// one screen tile pixel covers one drawing unit and DrawTiles needs no scaling.
constexpr double kUnits = 96.0;
// Screen tiles are rendered at this many dots per inch.
constexpr double kScreenDpi = 96.0;
// The tiles cover at least this much of a tiny owner, inches.
constexpr double kLeastTileArea = 0.1;
// cairo refuses image sides above this many pixels.
constexpr double kMaxSidePixels = 32767.0;
// Output tiles of a huge owner are rendered at a lower resolution rather
// than asking for gigabytes: at most this many pixels (256 MB at 32 bits).
constexpr double kMaxOutputPixels = 64.0 * 1024 * 1024;

// Answered on a thread that has no CQZ_ScopedOutputValues in force.
PATTERN_RASTER_RESOLUTION g_rasterResolution;

// Rounds up so that a part of a pixel is still covered: 0.1 inch at 96 dpi is 9.6, giving 10
// pixels. The clamp comes before the cast, so the value fits the integer.
int32_t PixelsFor(double inches, double dpi) {
    return static_cast<int32_t>(std::clamp(std::ceil(inches * dpi), 1.0, kMaxSidePixels));
}

// A cleared image surface of width x height inches at the resolution, with
// the fill's tiles drawn into it; false when the store cannot be made.
bool RenderTilesInto(DRAW_SURFACE& target, const CQZ_PatternFillRecord& fill, double width,
                     double height, double dpiX, double dpiY, PATTERN_TILE_FLAGS flags) {
    if (!SetupDrawSurface(&target, PixelsFor(width, dpiX), PixelsFor(height, dpiY),
                          DRAW_SURFACE_IMAGE)) {
        return false;
    }
    // UpdateScreenTiles hands in the same surface again, so the old tiles are wiped first. The
    // save and restore keep the clearing operator away from RenderTiles.
    cairo_save(target.context);
    cairo_set_operator(target.context, CAIRO_OPERATOR_CLEAR);
    cairo_paint(target.context);
    cairo_restore(target.context);
    fill.RenderTiles(target, width, height, dpiX, dpiY, flags);
    cairo_surface_flush(target.surface);
    // An error stays with a cairo context, so one test at the end covers the drawing done on it.
    return cairo_status(target.context) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

PATTERN_RASTER_RESOLUTION GetPatternRasterResolution() {
    if (const CQZ_ScopedOutputValues* output = CQZ_ScopedOutputValues::Current()) {
        return {output->resolutionX, output->resolutionY};
    }
    return g_rasterResolution;
}

// Each axis is judged alone: (300, 0) changes x and leaves y as it was. A NaN fails the first
// comparison.
void SetPatternRasterResolution(double x, double y) {
    if (x > 0.0 && std::isfinite(x)) g_rasterResolution.x = x;
    if (y > 0.0 && std::isfinite(y)) g_rasterResolution.y = y;
}

// A null record empties the fill and leaves a 96 by 96 outline, one inch square; the drawing
// methods then paint nothing. An existing tile surface is kept and only marked stale.
bool CQZ_MivoObjectPattern::SetFill(const CQZ_PatternFillRecord* record,
                                    CQZ_MivoObject* fillOwner) {
    fill.reset(record != nullptr ? record->Clone() : nullptr);
    owner = fillOwner;
    tilesStale = true;
    double w = fill != nullptr ? kUnits * fill->GetTileWidth() : kUnits;
    double h = fill != nullptr ? kUnits * fill->GetTileHeight() : kUnits;
    outline.Clear();
    auto* path = new BEZIER_PATH();
    path->MoveTo(0.0, 0.0);
    path->LineTo(w, 0.0);
    path->LineTo(w, h);
    path->LineTo(0.0, h);
    path->Close();
    outline.AddPath(path);
    ApplyIdentityPathTransform(TRANSFORM_NONE);
    // The bounds follow the new path, so they are computed after it is added and then copied to
    // the object, where DrawForPrint reads them.
    outline.RecomputeAllBounds();
    CopyBoundsFrom(outline);
    return true;
}

void CQZ_MivoObjectPattern::TileArea(double& width, double& height) {
    width = height = kLeastTileArea;
    if (owner != nullptr) {
        owner->GetSize(width, height);
    }
    // An owner can be flat: a line of 3 by 0 inches gets an area of 3 by 0.1. RenderFullTiles
    // divides by both sides, so neither may be zero.
    width = std::max(width, kLeastTileArea);
    height = std::max(height, kLeastTileArea);
}

bool CQZ_MivoObjectPattern::UpdateScreenTiles() {
    if (fill == nullptr) {
        return false;
    }
    double width = 0.0, height = 0.0;
    TileArea(width, height);
    const double alpha = owner != nullptr ? owner->fillAlpha : 1.0;
    // Exact comparison works because the stored values are copies of what was measured last time.
    // The alpha belongs here because DrawTiles paints with tilesAlpha, which is refreshed only
    // below.
    if (tiles != nullptr && !tilesStale && width == tilesWidth && height == tilesHeight &&
        alpha == tilesAlpha) {
        return true;
    }
    if (tiles == nullptr) {
        tiles.reset(new DRAW_SURFACE);
        InitDrawSurface(tiles.get());
    }
    if (!RenderTilesInto(*tiles, *fill, width, height, kScreenDpi, kScreenDpi, PATTERN_TILE_NONE)) {
        // Dropping the surface keeps a half-drawn one from passing the test above when the owner
        // returns to its earlier size.
        tiles.reset();
        return false;
    }
    ++renderCount;
    tilesStale = false;
    tilesWidth = width;
    tilesHeight = height;
    tilesAlpha = alpha;
    return true;
}

void CQZ_MivoObjectPattern::DrawTiles(cairo_t* context) {
    if (context == nullptr || !UpdateScreenTiles()) {
        return;
    }
    double left = 0.0, top = 0.0;
    GetPosition(left, top);
    cairo_save(context);
    // With a left edge of 2.5 inches the surface starts at 240 units.
    cairo_set_source_surface(context, tiles->surface, kUnits * left, kUnits * top);
    if (owner != nullptr && tilesAlpha != 1.0) {
        cairo_paint_with_alpha(context, tilesAlpha);
    } else {
        cairo_paint(context);
    }
    cairo_restore(context);
}

// Callers test for null before they use the resolution: without a fill, dpiX and dpiY are not set.
DRAW_SURFACE* CQZ_MivoObjectPattern::RenderFullTiles(double& dpiX, double& dpiY) {
    if (fill == nullptr) {
        return nullptr;
    }
    double width = 0.0, height = 0.0;
    TileArea(width, height);
    const PATTERN_RASTER_RESOLUTION resolution = GetPatternRasterResolution();
    // One factor for both axes keeps the tiles' proportions; the sides stay
    // within cairo's limit and the whole within the memory cap.
    const double pixels = width * resolution.x * height * resolution.y;
    // The factor acts on both axes, hence the square root: 40 by 40 inches at 300 dpi would be
    // 12000 pixels a side, the factor is 0.683, and 8192 a side remain at 204.8 dpi.
    double reduce = pixels > kMaxOutputPixels ? std::sqrt(kMaxOutputPixels / pixels) : 1.0;
    // A long strip can pass the pixel cap and still be too long: 200 by 1 inches at 300 dpi is
    // 60000 pixels wide, so the factor becomes 0.546.
    reduce = std::min({reduce, kMaxSidePixels / (width * resolution.x),
                       kMaxSidePixels / (height * resolution.y)});
    dpiX = resolution.x * reduce;
    dpiY = resolution.y * reduce;
    auto* scratch = new DRAW_SURFACE;
    InitDrawSurface(scratch);
    if (!RenderTilesInto(*scratch, *fill, width, height, dpiX, dpiY, PATTERN_TILE_FULL_PICTURE)) {
        FreeDrawSurface(scratch);
        delete scratch;
        return nullptr;
    }
    return scratch;
}

void CQZ_MivoObjectPattern::DrawTilesFullResolution(cairo_t* context) {
    if (context == nullptr) {
        return;
    }
    double dpiX = 0.0, dpiY = 0.0;
    std::unique_ptr<DRAW_SURFACE, CQZ_ThumbnailDeleter> scratch(RenderFullTiles(dpiX, dpiY));
    if (scratch == nullptr) {
        return;
    }
    double left = 0.0, top = 0.0;
    GetPosition(left, top);
    cairo_save(context);
    // After the scaling one unit is one tile pixel, so the position is given in pixels. At 300 dpi
    // a left edge of 2 inches is pixel 600, which lands on unit 192.
    cairo_scale(context, kUnits / dpiX, kUnits / dpiY);
    cairo_set_source_surface(context, scratch->surface, left * dpiX, top * dpiY);
    cairo_paint(context);
    cairo_restore(context);
}

bool CQZ_MivoObjectPattern::RenderToImage(DRAW_IMAGE& picture) {
    double dpiX = 0.0, dpiY = 0.0;
    std::unique_ptr<DRAW_SURFACE, CQZ_ThumbnailDeleter> scratch(RenderFullTiles(dpiX, dpiY));
    if (scratch == nullptr) {
        return false;
    }
    return DrawSurfaceToImageCopy(scratch.get(), picture);
}

bool CQZ_MivoObjectPattern::DrawForPrint(cairo_t* context, const CQZ_ImagePrintSettings& settings,
                                         PATTERN_PRINT_FLAGS flags) {
    // The flag is tested before UpdateScreenTiles, so a skipped print renders no tiles.
    if (context == nullptr || (flags & PATTERN_PRINT_SKIP) != 0 || !UpdateScreenTiles()) {
        return false;
    }
    const MATRIX_3X3 m = PrintPlacementMatrix(transform, bounds, settings);
    cairo_matrix_t matrix;
    // The matrix keeps its translation in the third row, and cairo takes xx, yx, xy, yy, x0, y0;
    // reading the rows in order gives just that.
    cairo_matrix_init(&matrix, m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[2][0], m.m[2][1]);
    cairo_save(context);
    cairo_transform(context, &matrix);
    // The matrix already holds the position, so the tiles start at the origin.
    cairo_set_source_surface(context, tiles->surface, 0.0, 0.0);
    cairo_paint(context);
    cairo_restore(context);
    return true;
}
