// The pattern object: its tile outline and the screen tiles.
#include "model/kinds/pattern.h"

#include <algorithm>
#include <cmath>

#include "geometry/path/bezier_path.h"

namespace {
constexpr double kUnits = 96.0;
// Screen tiles are rendered at this many dots per inch.
constexpr double kScreenDpi = 96.0;
// The tiles cover at least this much of a tiny owner, inches.
constexpr double kLeastTileArea = 0.1;
}  // namespace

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
    ApplyIdentityPathTransform(0);
    outline.RecomputeAllBounds();
    CopyBoundsFrom(outline);
    return true;
}

void CQZ_MivoObjectPattern::TileArea(double& width, double& height) {
    width = height = kLeastTileArea;
    if (owner != nullptr) {
        owner->GetSize(width, height);
    }
    width = std::max(width, kLeastTileArea);
    height = std::max(height, kLeastTileArea);
}

void CQZ_MivoObjectPattern::DrawTiles(cairo_t* context) {
    if (context == nullptr || fill == nullptr) {
        return;
    }
    double width = 0.0, height = 0.0;
    TileArea(width, height);
    double alpha = owner != nullptr ? owner->fillAlpha : 1.0;
    if (tiles == nullptr || tilesStale || width != tilesWidth || height != tilesHeight ||
        alpha != tilesAlpha) {
        if (tiles == nullptr) {
            tiles.reset(new DRAW_SURFACE);
            InitDrawSurface(tiles.get());
        }
        auto pixels = [](double inches) {
            return static_cast<int32_t>(std::clamp(std::ceil(inches * kScreenDpi), 1.0, 32767.0));
        };
        if (!SetupDrawSurface(tiles.get(), pixels(width), pixels(height), DRAW_SURFACE_IMAGE)) {
            return;
        }
        cairo_save(tiles->context);
        cairo_set_operator(tiles->context, CAIRO_OPERATOR_CLEAR);
        cairo_paint(tiles->context);
        cairo_restore(tiles->context);
        fill->RenderTiles(*tiles, width, height, kScreenDpi, 0);
        cairo_surface_flush(tiles->surface);
        ++renderCount;
        tilesStale = false;
        tilesWidth = width;
        tilesHeight = height;
        tilesAlpha = alpha;
    }
    double left = 0.0, top = 0.0;
    GetPosition(left, top);
    cairo_save(context);
    cairo_set_source_surface(context, tiles->surface, kUnits * left, kUnits * top);
    if (owner != nullptr && alpha != 1.0) {
        cairo_paint_with_alpha(context, alpha);
    } else {
        cairo_paint(context);
    }
    cairo_restore(context);
}
