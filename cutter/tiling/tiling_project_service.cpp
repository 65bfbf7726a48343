// The page tiling as the project files read and write it.
#include "cutter/tiling/tiling_project_service.h"

#include <memory>

#include "cutter/tiling/tiling_data.h"
#include "model/document/page_data.h"

namespace {

// Stores the value; true when it differed.
template <typename T>
bool Take(T& field, const T& value) {
    // The comparison is exact, also for doubles, so the smallest difference counts as a change.
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

// The null test has to come first: GetPageTilingData would otherwise create a record, and merely
// reading would give the page a tiling. On false the caller's struct is left untouched.
bool CQZ_MivoTilingProjectService::GetTiling(PAGE_DATA& page, MESK_TILING& tiling) {
    if (page.tilingData == nullptr) return false;
    const CQZ_MivoTilingData& data = *GetPageTilingData(&page);
    tiling.columnType = data.columnType;
    tiling.rowType = data.rowType;
    tiling.columnCount = data.columnCount;
    tiling.rowCount = data.rowCount;
    tiling.columnWidth = data.columnWidth;
    tiling.rowHeight = data.rowHeight;
    tiling.columnOverlap = data.columnOverlap;
    tiling.rowOverlap = data.rowOverlap;
    tiling.columnOverlapOn = data.columnOverlapOn;
    tiling.rowOverlapOn = data.rowOverlapOn;
    tiling.tiles.clear();
    for (const auto& tile : data.tiles) {
        // Position in the list is the cutting order, and coordinates stay in internal units, so a
        // tile one inch wide is written with right - left = 96.
        tiling.tiles.push_back({tile->left, tile->top, tile->right, tile->bottom, tile->active});
    }
    return true;
}

void CQZ_MivoTilingProjectService::SetTiling(PAGE_DATA& page, const MESK_TILING& tiling) {
    CQZ_MivoTilingData& data = *GetPageTilingData(&page);
    bool regrid = false;
    // Take must run for each field because it also stores the value; a short-circuiting || would
    // skip the remaining fields after the first difference.
    regrid |= Take(data.columnType, tiling.columnType);
    regrid |= Take(data.rowType, tiling.rowType);
    regrid |= Take(data.columnCount, tiling.columnCount);
    regrid |= Take(data.rowCount, tiling.rowCount);
    regrid |= Take(data.columnWidth, tiling.columnWidth);
    regrid |= Take(data.rowHeight, tiling.rowHeight);
    if (regrid) data.ComputeTileGrid();
    data.columnOverlap = tiling.columnOverlap;
    data.rowOverlap = tiling.rowOverlap;
    data.columnOverlapOn = tiling.columnOverlapOn;
    data.rowOverlapOn = tiling.rowOverlapOn;
    // The saved tiles replace whatever the settings computed.
    data.ClearTiles();
    for (const MESK_TILE& tile : tiling.tiles) {
        // MakeTile returns an active tile, so the saved flag is applied afterwards.
        auto made = data.MakeTile(tile.left, tile.top, tile.right, tile.bottom);
        made->active = tile.active;
        data.tiles.push_back(std::move(made));
    }
}

void InstallProjectTilingService() {
    // Static storage keeps the registered pointer valid after this function returns.
    static CQZ_MivoTilingProjectService service;
    SetMeskTilingService(&service);
}
