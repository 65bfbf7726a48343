/*
 * Shows the design with its tiles on top and lets a click switch a tile. The base class draws the
 * objects, DrawObjects then copies that picture into overlayCache before any tile is on it, and
 * RedrawTiles later copies it back and draws just the tiles again. Clicks are turned from window
 * pixels into tile coordinates with the render list's scale and offsets, the same list that draws
 * the tiles. The cache has to be kept at the size asked of the main surface, which ResizeSurface
 * does.
 */
#include "cutui/preview/cut_tile_preview.h"

#include <algorithm>
#include <cmath>

#include "cutter/tiling/tiling_data.h"
#include "model/document/project_document.h"

using namespace platform;

namespace {
// Far below the limit of a 64-bit integer (about 9.2e18), so the casts in the hit test stay
// defined.
constexpr double kFarOutside = 1e12;
}  // namespace

CQZ_MivoControlCutTilePreview::CQZ_MivoControlCutTilePreview(PROJECT_DOCUMENT* forContext)
    : context(forContext) {
    InitDrawSurface(&overlayCache);
    RegisterObjectPreviewClass(kCutTilePreviewClassName);
}

CQZ_MivoControlCutTilePreview::~CQZ_MivoControlCutTilePreview() {
    FreeDrawSurface(&overlayCache);
    tileEvent.RemoveAllHandlers();
}

bool CQZ_MivoControlCutTilePreview::OnAttached() {
    CQZ_MivoControlObjectPreview::OnAttached();
    if (context != nullptr) SetTilingData(GetPageTilingData(context->currentPage));
    return true;
}

// Both pointers must change together: the hit test reads one and the overlay the other. The data
// is not owned here.
void CQZ_MivoControlCutTilePreview::SetTilingData(CQZ_MivoTilingData* data) {
    tilingData = data;
    renderList.tilingData = data;
}

void CQZ_MivoControlCutTilePreview::ResizeSurface(int newWidth, int newHeight) {
    CQZ_MivoControlObjectPreview::ResizeSurface(newWidth, newHeight);
    const int w = std::max(newWidth, 1), h = std::max(newHeight, 1);
    if (overlayCache.context == nullptr || overlayCache.right != w || overlayCache.bottom != h)
        SetupDrawSurface(&overlayCache, w, h, DRAW_SURFACE_WINDOW);
}

void CQZ_MivoControlCutTilePreview::Redraw() {
    int cw = 0, ch = 0;
    ClientSize(cw, ch);
    // The surface grows but does not shrink: at 800 x 600 with a client area of 1000 x 500 it
    // becomes 1000 x 600.
    if (cw > surface.right - surface.left || ch > surface.bottom - surface.top)
        ResizeSurface(std::max(cw, surface.right - surface.left),
                      std::max(ch, surface.bottom - surface.top));
    width = cw;
    height = ch;
    if (surface.context == nullptr) return;
    FillDrawSurface(&surface, 0xFFFFFF);
    cairo_set_line_width(surface.context, 1.0);
    DrawGrid();
    DrawObjects(drawMode);
}

void CQZ_MivoControlCutTilePreview::DrawObjects(std::uint32_t mode) {
    CQZ_MivoControlObjectPreview::DrawObjects(mode);
    if (surface.surface == nullptr || overlayCache.context == nullptr) return;
    // The copy must hold the design without tiles; otherwise old tile shading would come back with
    // each restore.
    cairo_surface_flush(surface.surface);
    DrawSurfaceImageAt(&surface, 0, 0, 0, 0, overlayCache.right, overlayCache.bottom,
                       &overlayCache);
}

void CQZ_MivoControlCutTilePreview::DrawTiles() {
    renderList.DrawTileOverlay(&surface);
}

void CQZ_MivoControlCutTilePreview::RedrawTiles() {
    if (surface.context == nullptr || overlayCache.surface == nullptr) return;
    cairo_surface_flush(overlayCache.surface);
    DrawSurfaceImageAt(&overlayCache, 0, 0, 0, 0, overlayCache.right, overlayCache.bottom,
                       &surface);
    DrawTiles();
    Present();
}

bool CQZ_MivoControlCutTilePreview::OnMouseDown(int x, int y, std::uint32_t) {
    return OnLButtonDown(x, y);
}

// Returns true, with no event fired, when there are no objects to click on; otherwise the event
// fires and the result is false.
bool CQZ_MivoControlCutTilePreview::OnLButtonDown(int x, int y) {
    if (objects == nullptr || objects->empty()) return true;
    lastClickX = x;
    lastClickY = y;
    CQZ_MivoTilingData_Tile* hit = nullptr;
    const double scale = renderList.scale;
    // Guards the divisions below against a scale that is zero, negative or not finite.
    if (tilingData != nullptr && std::isfinite(scale) && scale > 0.0) {
        // Undoes the drawing transform: x = 300 at scale 2 with offset 50 gives 100.
        const double fx = x / scale - renderList.offsetX;
        const double fy = y / scale - renderList.offsetY;
        // Far outside every tile (and past what a whole number holds) hits none.
        if (std::fabs(fx) < kFarOutside && std::fabs(fy) < kFarOutside) {
            const auto px = static_cast<std::int64_t>(fx);
            const auto py = static_cast<std::int64_t>(fy);
            for (const auto& tile : tilingData->tiles) {
                // All four edges count as inside, so a point on a shared edge goes to the earlier
                // tile in the list.
                if (px >= tile->left && px <= tile->right && py >= tile->top &&
                    py <= tile->bottom) {
                    hit = tile.get();
                    break;
                }
            }
        }
    }
    if (hit != nullptr) {
        hit->active = !hit->active;
        RedrawTiles();
    }
    // Fired after the toggle and redraw, so handlers see the tile's new state.
    tileEvent.Fire(hit);
    return false;
}
