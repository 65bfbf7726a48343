#pragma once
// The tiling data of a page's cut as the page holds it. The cutter model's
// CQZ_MivoTilingData derives from it and gives a page its record when the
// page is first tiled; the page frees the record, tiles and all, with itself.
// The previews read the tiles, the edited tile and the overlaps through it.
#include <vector>

#include "platform/winsys/gdi/win_types.h"

// One tile: its rectangle in internal units and whether it is cut.
struct TILING_TILE_VIEW {
    platform::RECT rect;
    bool enabled;
};

// The overlap between neighbouring tiles, inches, each with its switch.
struct TILING_OVERLAP_VIEW {
    double horizontal = 0.0;
    double vertical = 0.0;
    bool horizontalOn = false;
    bool verticalOn = false;
};

class CQZ_TilingDataRecord {
public:
    virtual ~CQZ_TilingDataRecord() = default;

    virtual std::vector<TILING_TILE_VIEW> GetTileViews() const { return {}; }
    // The rectangle of the tile being edited, or null.
    virtual const platform::RECT* GetEditedTileRect() const { return nullptr; }
    virtual TILING_OVERLAP_VIEW GetOverlapView() const { return {}; }

    // The union of all tile rectangles; all 0 without tiles.
    platform::RECT GetTilesBounds() const {
        platform::RECT bounds{};
        bool first = true;
        for (const TILING_TILE_VIEW& tile : GetTileViews()) {
            if (first) {
                bounds = tile.rect;
                first = false;
                continue;
            }
            if (tile.rect.left < bounds.left) bounds.left = tile.rect.left;
            if (tile.rect.top < bounds.top) bounds.top = tile.rect.top;
            if (tile.rect.right > bounds.right) bounds.right = tile.rect.right;
            if (tile.rect.bottom > bounds.bottom) bounds.bottom = tile.rect.bottom;
        }
        return bounds;
    }
};
