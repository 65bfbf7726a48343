#pragma once
// The tiling of a page as the "tiles" element carries it, and the service
// through which project files reach the page's tiling data. The tiling data
// and its tile grid belong to the cutter model, which installs the service
// (InstallProjectTilingService, cutter/tiling/tiling_project_service.h);
// without one, pages are written without "tiles" and "tiles" elements are
// passed over.
#include <cstdint>
#include <vector>

struct PAGE_DATA;

struct MESK_TILE {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // internal units
    bool active = true;
};

// Types: 0 even, 1 fixed, 2 custom. Sizes and overlaps in inches.
struct MESK_TILING {
    std::int32_t columnType = 0, rowType = 0;
    std::int32_t columnCount = 1, rowCount = 1;
    double columnWidth = 1.0, rowHeight = 1.0;
    double columnOverlap = 0.0, rowOverlap = 0.0;
    bool columnOverlapOn = false, rowOverlapOn = false;
    std::vector<MESK_TILE> tiles;
};

class CQZ_MeskTilingService {
public:
    virtual ~CQZ_MeskTilingService() = default;
    // The page's settings and tiles; false when the page has no tiling data.
    virtual bool GetTiling(PAGE_DATA& page, MESK_TILING& tiling) = 0;
    // Gives the page the settings (a type, count or size that differs from
    // the page's recomputes its grid; the overlaps are only stored), then
    // replaces every tile, computed ones included, with the given tiles.
    virtual void SetTiling(PAGE_DATA& page, const MESK_TILING& tiling) = 0;
};

// Null uninstalls.
void SetMeskTilingService(CQZ_MeskTilingService* service);
CQZ_MeskTilingService* GetMeskTilingService();
