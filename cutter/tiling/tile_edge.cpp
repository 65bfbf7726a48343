/*
 * Collects the tiles on the four sides of a boundary, with a bounding box for each side that grows
 * as tiles are added. The tiles are held by plain pointers and are not owned here.
 */
#include <algorithm>

#include "cutter/tiling/tiling_data.h"

namespace {

// The box records the tiles' sides at the time of adding; moving a tile later does not change it.
void Add(std::vector<CQZ_MivoTilingData_Tile*>& list, TILE_BOX& box,
         CQZ_MivoTilingData_Tile* tile) {
    if (!tile || std::find(list.begin(), list.end(), tile) != list.end()) return;
    // The first tile sets the box outright, so the box's earlier contents have no part in the
    // union.
    if (list.empty()) {
        box = {tile->left, tile->top, tile->right, tile->bottom};
    } else {
        box.x0 = std::min(box.x0, tile->left);
        box.y0 = std::min(box.y0, tile->top);
        box.x1 = std::max(box.x1, tile->right);
        box.y1 = std::max(box.y1, tile->bottom);
    }
    list.push_back(tile);
}

}  // namespace

void TILE_EDGE::Init() {
    Destroy();
    kind = TILE_EDGE_HORIZONTAL_LINE;
}

void TILE_EDGE::Destroy() {
    leftTiles.clear();
    aboveTiles.clear();
    rightTiles.clear();
    belowTiles.clear();
    leftBox = rightBox = aboveBox = belowBox = TILE_BOX{};
}

// An edge on the outer border of a tiling, with tiles on one side only, fails this test although
// it can still be built and dragged.
bool TILE_EDGE::IsValid() const {
    if (kind == TILE_EDGE_HORIZONTAL_LINE || kind == TILE_EDGE_HORIZONTAL_SEGMENT)
        return !aboveTiles.empty() && !belowTiles.empty();
    return !leftTiles.empty() && !rightTiles.empty();
}

void TILE_EDGE::AddLeftTile(CQZ_MivoTilingData_Tile* tile) {
    Add(leftTiles, leftBox, tile);
}
void TILE_EDGE::AddRightTile(CQZ_MivoTilingData_Tile* tile) {
    Add(rightTiles, rightBox, tile);
}
void TILE_EDGE::AddAboveTile(CQZ_MivoTilingData_Tile* tile) {
    Add(aboveTiles, aboveBox, tile);
}
void TILE_EDGE::AddBelowTile(CQZ_MivoTilingData_Tile* tile) {
    Add(belowTiles, belowBox, tile);
}
void TILE_EDGE::AddLeftTiles(const std::vector<CQZ_MivoTilingData_Tile*>& tiles) {
    for (auto* tile : tiles) AddLeftTile(tile);
}
void TILE_EDGE::AddRightTiles(const std::vector<CQZ_MivoTilingData_Tile*>& tiles) {
    for (auto* tile : tiles) AddRightTile(tile);
}
void TILE_EDGE::AddAboveTiles(const std::vector<CQZ_MivoTilingData_Tile*>& tiles) {
    for (auto* tile : tiles) AddAboveTile(tile);
}
void TILE_EDGE::AddBelowTiles(const std::vector<CQZ_MivoTilingData_Tile*>& tiles) {
    for (auto* tile : tiles) AddBelowTile(tile);
}
