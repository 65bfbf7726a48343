#pragma once
// The tiling of a page's cut: rectangles that together cover the design,
// each cut as its own pass, in cutting order. The settings (columns and rows
// by count or by size, overlaps) generate a regular grid; the tile editor
// splits tiles, merges a tile into its neighbours and drags tile boundaries
// through TILE_EDGE records. Tile coordinates are integers in internal units
// (1/96 inch); points from callers are inches, times 96, truncated.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/document/tiling_data_record.h"

class CQZ_MivoTilingData;
struct PAGE_DATA;

// The layout of one axis ("col_type", "row_type").
enum TILE_LAYOUT_TYPE : std::int32_t {
    TILE_LAYOUT_EVEN = 0,    // "even": a number of equal columns (rows)
    TILE_LAYOUT_FIXED = 1,   // "fixed": columns (rows) of a size and a partial one
    TILE_LAYOUT_CUSTOM = 2,  // "custom": edited by hand; one column (row) when regenerated
};

// The kind of a boundary, also the preference bits of HitTestTileEdge.
enum TILE_EDGE_KIND : std::int32_t {
    TILE_EDGE_HORIZONTAL_LINE = 1,
    TILE_EDGE_HORIZONTAL_SEGMENT = 2,
    TILE_EDGE_VERTICAL_LINE = 4,
    TILE_EDGE_VERTICAL_SEGMENT = 8,
};

// No axis of a generated grid has more tiles than this: counts and sizes
// come from the user and from project files.
constexpr std::int32_t kMaxTilesPerAxis = 100;

struct CQZ_MivoTilingData_Tile {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool active = true;
    CQZ_MivoTilingData* owner = nullptr;
};

struct TILE_BOX {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A boundary segment and the tiles on each side of it; it never owns them.
struct TILE_EDGE {
    std::int32_t kind = TILE_EDGE_HORIZONTAL_LINE;
    std::vector<CQZ_MivoTilingData_Tile*> leftTiles;   // right side on the boundary
    std::vector<CQZ_MivoTilingData_Tile*> aboveTiles;  // bottom side on the boundary
    std::vector<CQZ_MivoTilingData_Tile*> rightTiles;  // left side on the boundary
    std::vector<CQZ_MivoTilingData_Tile*> belowTiles;  // top side on the boundary
    TILE_BOX leftBox, rightBox, aboveBox, belowBox;

    void Init();
    // Empties the lists; the tiles stay.
    void Destroy();
    bool IsValid() const;
    // Each adder skips null and a tile the list holds already, and grows the box.
    void AddLeftTile(CQZ_MivoTilingData_Tile* tile);
    void AddRightTile(CQZ_MivoTilingData_Tile* tile);
    void AddAboveTile(CQZ_MivoTilingData_Tile* tile);
    void AddBelowTile(CQZ_MivoTilingData_Tile* tile);
    void AddLeftTiles(const std::vector<CQZ_MivoTilingData_Tile*>& tiles);
    void AddRightTiles(const std::vector<CQZ_MivoTilingData_Tile*>& tiles);
    void AddAboveTiles(const std::vector<CQZ_MivoTilingData_Tile*>& tiles);
    void AddBelowTiles(const std::vector<CQZ_MivoTilingData_Tile*>& tiles);
};

class CQZ_MivoTilingData : public CQZ_TilingDataRecord {
public:
    CQZ_MivoTilingData() { Reset(); }
    ~CQZ_MivoTilingData() override { Destroy(); }
    CQZ_MivoTilingData(const CQZ_MivoTilingData&) = delete;
    CQZ_MivoTilingData& operator=(const CQZ_MivoTilingData&) = delete;

    // The record's views for the previews.
    std::vector<TILING_TILE_VIEW> GetTileViews() const override;
    const platform::RECT* GetEditedTileRect() const override { return nullptr; }
    TILING_OVERLAP_VIEW GetOverlapView() const override;

    void Destroy();
    // Default settings and no tiles.
    void Reset();
    // Every setting and a new active tile per tile of the other record.
    void Assign(const CQZ_MivoTilingData& other);
    void ClearTiles();
    // Fits the tiles to the page's design; false without a page.
    bool BuildTiles(PAGE_DATA* page);
    // Regenerates the grid inside the tiles' bounds.
    void ComputeTileGrid();
    // The first tile containing the point (edges included), or null.
    CQZ_MivoTilingData_Tile* FindTileAt(double x, double y);
    // A new edge for the tile side within 4 units of the point, or null.
    std::unique_ptr<TILE_EDGE> HitTestTileEdge(double x, double y, std::int32_t preferences);
    bool DragEdge(TILE_EDGE* edge, double x, double y);
    bool SplitAllHorizontal(double y);
    bool SplitTileHorizontal(double x, double y);
    bool SplitAllVertical(double x);
    bool SplitTileVertical(double x, double y);
    bool MergeTile(CQZ_MivoTilingData_Tile* tile);
    bool MoveTile(std::int32_t from, std::int32_t to);
    void ResetToRect(const TILE_BOX& rect);
    // Puts the two new tiles in the tile's place; the tile is handed back
    // (the controls may still hold it). False when it is not in the list.
    bool ReplaceTile(CQZ_MivoTilingData_Tile* tile, std::unique_ptr<CQZ_MivoTilingData_Tile> first,
                     std::unique_ptr<CQZ_MivoTilingData_Tile> second,
                     std::unique_ptr<CQZ_MivoTilingData_Tile>* removed = nullptr);
    // A new active tile of this record.
    std::unique_ptr<CQZ_MivoTilingData_Tile> MakeTile(std::int32_t left, std::int32_t top,
                                                      std::int32_t right, std::int32_t bottom);

    // The tile the cut settings' list shows as chosen, while it is one of
    // the tiles (a rebuild or a merge may have deleted it); null for none.
    CQZ_MivoTilingData_Tile* GetCurrentTile() const;
    void SetCurrentTile(CQZ_MivoTilingData_Tile* tile) { currentTile = tile; }

    std::vector<std::unique_ptr<CQZ_MivoTilingData_Tile>> tiles;
    std::unique_ptr<TILE_EDGE> currentEdge;
    double margin = 0.1;  // inches
    std::int32_t columnType = TILE_LAYOUT_EVEN, rowType = TILE_LAYOUT_EVEN;
    std::int32_t columnCount = 1, rowCount = 1;
    double columnWidth = 1.0, rowHeight = 1.0;     // inches
    double columnOverlap = 0.0, rowOverlap = 0.0;  // inches
    bool columnOverlapOn = false, rowOverlapOn = false;

private:
    CQZ_MivoTilingData_Tile* currentTile = nullptr;  // compared, never followed unchecked

    using TileRun = std::vector<CQZ_MivoTilingData_Tile*>;
    // The part of the runs above and below (left and right of) the line
    // between the first equal starts and the last equal ends; valid edges only.
    static std::unique_ptr<TILE_EDGE> FindStraightHorizontalEdge(const TileRun& above,
                                                                 const TileRun& below);
    static std::unique_ptr<TILE_EDGE> FindStraightVerticalEdge(const TileRun& left,
                                                               const TileRun& right);
    // The hit tile and the far tiles it overlaps, grown along their runs to
    // a common stretch; null when a run ends first.
    static std::unique_ptr<TILE_EDGE> FindLocalHorizontalEdge(CQZ_MivoTilingData_Tile* hit,
                                                              const TileRun& ownRun,
                                                              const TileRun& farRun,
                                                              const TileRun& overlapping,
                                                              bool hitAbove);
    static std::unique_ptr<TILE_EDGE> FindLocalVerticalEdge(CQZ_MivoTilingData_Tile* hit,
                                                            const TileRun& ownRun,
                                                            const TileRun& farRun,
                                                            const TileRun& overlapping,
                                                            bool hitLeft);
    std::unique_ptr<TILE_EDGE> BuildEdge(CQZ_MivoTilingData_Tile* hit, int side,
                                         std::int32_t preferences);
    bool SplitOne(CQZ_MivoTilingData_Tile* tile, bool horizontal, std::int32_t at);
    // Splits every tile the line crosses, in order along the line.
    bool SplitAll(bool horizontal, std::int32_t at);
};

// The page's tiling data, made (with Reset) when the page has none yet; null
// without a page.
CQZ_MivoTilingData* GetPageTilingData(PAGE_DATA* page);
