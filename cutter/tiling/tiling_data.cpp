/*
 * Lays a page's area out as rectangular tiles in whole units, 96 to the inch, and lets them be
 * hit, dragged, split, merged and reordered. BuildTiles fits the covered area to the design or the
 * mat, and ComputeTileGrid cuts that area by the row and column settings. HitTestTileEdge and
 * BuildEdge turn a point into an edge, using helpers in which Axis swaps the roles of x and y;
 * DragEdge then moves the tiles the edge lists. Edges hold plain pointers to tiles, so an edge is
 * usable only as long as its tiles exist.
 */
#include "cutter/tiling/tiling_data.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/root.h"

namespace {

constexpr double kUnits = 96.0;
// Coordinates beyond this are clamped before they become integers.
constexpr double kMaxCoordinate = 1.0e9;

// The cast drops the fraction toward zero: 0.1 gives 9.6 and so 9 units, and -0.1 gives -9.
// Clamping comes first because casting a double outside the integer's range is undefined.
std::int32_t ToUnits(double inches) {
    const double v = inches * kUnits;
    if (std::isnan(v)) return 0;
    return static_cast<std::int32_t>(std::clamp(v, -kMaxCoordinate, kMaxCoordinate));
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
std::int32_t RoundHalfAway(double value) {
    if (std::isnan(value)) return 0;
    value = std::clamp(value, -kMaxCoordinate, kMaxCoordinate);
    return static_cast<std::int32_t>(value < 0 ? value - 0.5 : value + 0.5);
}

TILE_BOX BoxOf(const platform::RECT& r) {
    return {static_cast<std::int32_t>(r.left), static_cast<std::int32_t>(r.top),
            static_cast<std::int32_t>(r.right), static_cast<std::int32_t>(r.bottom)};
}

using TileList = std::vector<CQZ_MivoTilingData_Tile*>;

// One axis of a boundary: `lo`/`hi` run along the boundary, `start`/`end`
// are the sides that lie on it (top and bottom for a horizontal boundary).
struct Axis {
    // True for a boundary that runs left to right. Tiles that end on it are then the ones above,
    // and tiles that start on it the ones below; otherwise they are left and right.
    bool horizontal;
    std::int32_t Lo(const CQZ_MivoTilingData_Tile* t) const {
        return horizontal ? t->left : t->top;
    }
    std::int32_t Hi(const CQZ_MivoTilingData_Tile* t) const {
        return horizontal ? t->right : t->bottom;
    }
    std::int32_t Start(const CQZ_MivoTilingData_Tile* t) const {
        return horizontal ? t->top : t->left;
    }
    std::int32_t End(const CQZ_MivoTilingData_Tile* t) const {
        return horizontal ? t->bottom : t->right;
    }
    void SortByLo(TileList& list) const {
        std::stable_sort(list.begin(), list.end(),
                         [this](auto* a, auto* b) { return Lo(a) < Lo(b); });
    }
    // The contiguous run of the sorted list through positions first..last.
    TileList Run(const TileList& sorted, std::size_t first, std::size_t last) const {
        while (first > 0 && Hi(sorted[first - 1]) == Lo(sorted[first])) --first;
        while (last + 1 < sorted.size() && Lo(sorted[last + 1]) == Hi(sorted[last])) ++last;
        // Both positions are inclusive, hence the one added to the end. For tiles at 0..10, 10..20
        // and 25..30, a run from the first tile takes in the second and stops at the gap after 20.
        return TileList(sorted.begin() + static_cast<std::ptrdiff_t>(first),
                        sorted.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
};

// The first list holds the tiles that end on the boundary, above or left of it; the second holds
// those that start on it.
void Fill(TILE_EDGE& edge, const Axis& axis, const TileList& before, const TileList& after) {
    if (axis.horizontal) {
        edge.AddAboveTiles(before);
        edge.AddBelowTiles(after);
    } else {
        edge.AddLeftTiles(before);
        edge.AddRightTiles(after);
    }
}

// The run of both sides between the first equal starts and the last equal ends.
std::unique_ptr<TILE_EDGE> StraightEdge(const Axis& axis, const TileList& before,
                                        const TileList& after) {
    // Both lists must be sorted by start and free of gaps, as Run returns them, since the walks
    // below look only at starts and ends.
    if (before.empty() || after.empty()) return nullptr;
    std::size_t i = 0, j = 0;
    // The side with the smaller start moves on, as nothing later on the other side can match it.
    // Starts of 0, 10, 20 against 10, 20 settle on the second tile and the first.
    while (axis.Lo(before[i]) != axis.Lo(after[j])) {
        if (axis.Lo(before[i]) < axis.Lo(after[j])) {
            if (++i == before.size()) return nullptr;
        } else if (++j == after.size()) {
            return nullptr;
        }
    }
    // The same walk from the other end, by end coordinate. It may not pass the tiles found above,
    // so at least one tile stays on each side.
    std::size_t p = before.size() - 1, q = after.size() - 1;
    while (axis.Hi(before[p]) != axis.Hi(after[q])) {
        if (axis.Hi(before[p]) > axis.Hi(after[q])) {
            if (p == i) return nullptr;
            --p;
        } else {
            if (q == j) return nullptr;
            --q;
        }
    }
    auto edge = std::make_unique<TILE_EDGE>();
    edge->kind = axis.horizontal ? TILE_EDGE_HORIZONTAL_LINE : TILE_EDGE_VERTICAL_LINE;
    Fill(*edge, axis,
         TileList(before.begin() + static_cast<std::ptrdiff_t>(i),
                  before.begin() + static_cast<std::ptrdiff_t>(p) + 1),
         TileList(after.begin() + static_cast<std::ptrdiff_t>(j),
                  after.begin() + static_cast<std::ptrdiff_t>(q) + 1));
    return edge->IsValid() ? std::move(edge) : nullptr;
}

// Grows the hit tile's side and the far side along their runs until both
// cover the same stretch of the boundary.
std::unique_ptr<TILE_EDGE> LocalEdge(const Axis& axis, CQZ_MivoTilingData_Tile* hit,
                                     const TileList& ownRun, const TileList& farRun,
                                     const TileList& overlapping, bool hitBefore) {
    const auto hitAt = std::find(ownRun.begin(), ownRun.end(), hit);
    if (hitAt == ownRun.end() || overlapping.empty()) return nullptr;
    struct Side {
        const TileList* run;
        std::size_t first, last;
    };
    // The overlapping tiles are in the far run's order, so their first and last mark the stretch
    // that faces the hit tile.
    const auto farFirst = std::find(farRun.begin(), farRun.end(), overlapping.front());
    const auto farLast = std::find(farRun.begin(), farRun.end(), overlapping.back());
    if (farFirst == farRun.end() || farLast == farRun.end()) return nullptr;
    Side own{&ownRun, static_cast<std::size_t>(hitAt - ownRun.begin()),
             static_cast<std::size_t>(hitAt - ownRun.begin())};
    Side far{&farRun, static_cast<std::size_t>(farFirst - farRun.begin()),
             static_cast<std::size_t>(farLast - farRun.begin())};
    auto lo = [&](const Side& s) { return axis.Lo((*s.run)[s.first]); };
    auto hi = [&](const Side& s) { return axis.Hi((*s.run)[s.last]); };
    // The side that starts later takes in its previous tile until both start together. With own
    // starts 0 and 20, far starts 0, 10 and 30, and the hit tile at 20 facing the tile at 10, own
    // steps back to 0 and then far does too. A side with no tile left to take means there is no
    // common corner and no edge.
    while (lo(own) != lo(far)) {
        Side& s = lo(own) > lo(far) ? own : far;
        if (s.first == 0) return nullptr;
        --s.first;
    }
    // Likewise toward the other end: the side that ends sooner takes in its next tile.
    while (hi(own) != hi(far)) {
        Side& s = hi(own) < hi(far) ? own : far;
        if (s.last + 1 >= s.run->size()) return nullptr;
        ++s.last;
    }
    auto slice = [](const Side& s) {
        return TileList(s.run->begin() + static_cast<std::ptrdiff_t>(s.first),
                        s.run->begin() + static_cast<std::ptrdiff_t>(s.last) + 1);
    };
    auto edge = std::make_unique<TILE_EDGE>();
    edge->kind = axis.horizontal ? TILE_EDGE_HORIZONTAL_SEGMENT : TILE_EDGE_VERTICAL_SEGMENT;
    if (hitBefore)
        Fill(*edge, axis, slice(own), slice(far));
    else
        Fill(*edge, axis, slice(far), slice(own));
    return edge;
}

// The number of tiles on one axis and their size; `partial` is the size of
// the partial tile after them (0: none). A count below 1 leaves none.
void AxisGrid(std::int32_t type, std::int32_t count, std::int32_t tileSize, std::int32_t length,
              std::int32_t& n, std::int32_t& size, std::int32_t& partial) {
    partial = 0;
    if (type == TILE_LAYOUT_EVEN) {
        n = count;
    } else if (type == TILE_LAYOUT_FIXED && tileSize > 0 && tileSize <= length) {
        // A length of 250 with tiles of 100 gives two whole tiles and a partial one of 50. A rest
        // of 10 or less gets no tile of its own: a length of 205 gives two tiles of 102, as the
        // size is worked out from the full length below.
        n = length / tileSize;
        const std::int32_t rest = length % tileSize;
        if (rest > 10) partial = rest;
    } else {
        // A fixed size that is not positive or exceeds the length falls back to one tile over the
        // whole length, as does any other layout type.
        n = 1;
    }
    // The partial tile is dropped with the cap, so the capped number of tiles shares the whole
    // length.
    if (n > kMaxTilesPerAxis) {
        n = kMaxTilesPerAxis;
        partial = 0;
    }
    // The division rounds down, so 100 units over 3 tiles make 33 each. A count below 1 must not
    // reach it, as it could divide by zero.
    size = n >= 1 ? (length - partial) / n : 0;
}

}  // namespace

std::unique_ptr<TILE_EDGE> CQZ_MivoTilingData::FindStraightHorizontalEdge(const TileRun& above,
                                                                          const TileRun& below) {
    return StraightEdge(Axis{true}, above, below);
}

std::unique_ptr<TILE_EDGE> CQZ_MivoTilingData::FindStraightVerticalEdge(const TileRun& left,
                                                                        const TileRun& right) {
    return StraightEdge(Axis{false}, left, right);
}

std::unique_ptr<TILE_EDGE> CQZ_MivoTilingData::FindLocalHorizontalEdge(CQZ_MivoTilingData_Tile* hit,
                                                                       const TileRun& ownRun,
                                                                       const TileRun& farRun,
                                                                       const TileRun& overlapping,
                                                                       bool hitAbove) {
    return LocalEdge(Axis{true}, hit, ownRun, farRun, overlapping, hitAbove);
}

std::unique_ptr<TILE_EDGE> CQZ_MivoTilingData::FindLocalVerticalEdge(CQZ_MivoTilingData_Tile* hit,
                                                                     const TileRun& ownRun,
                                                                     const TileRun& farRun,
                                                                     const TileRun& overlapping,
                                                                     bool hitLeft) {
    return LocalEdge(Axis{false}, hit, ownRun, farRun, overlapping, hitLeft);
}

// The views hold copies of the sides, so later edits to the tiles do not show in them.
std::vector<TILING_TILE_VIEW> CQZ_MivoTilingData::GetTileViews() const {
    std::vector<TILING_TILE_VIEW> views;
    views.reserve(tiles.size());
    for (const auto& t : tiles)
        views.push_back({platform::RECT{t->left, t->top, t->right, t->bottom}, t->active});
    return views;
}

TILING_OVERLAP_VIEW CQZ_MivoTilingData::GetOverlapView() const {
    return {columnOverlap, rowOverlap, columnOverlapOn, rowOverlapOn};
}

void CQZ_MivoTilingData::Destroy() {
    ClearTiles();
    currentEdge.reset();
}

void CQZ_MivoTilingData::Reset() {
    currentEdge.reset();
    margin = 0.1;
    columnType = rowType = TILE_LAYOUT_EVEN;
    columnCount = rowCount = 1;
    columnWidth = rowHeight = 1.0;
    columnOverlap = rowOverlap = 0.0;
    columnOverlapOn = rowOverlapOn = false;
    ClearTiles();
}

void CQZ_MivoTilingData::Assign(const CQZ_MivoTilingData& other) {
    // Without this, ClearTiles would empty the very list that is about to be copied.
    if (&other == this) return;
    currentEdge.reset();
    ClearTiles();
    margin = other.margin;
    columnType = other.columnType;
    rowType = other.rowType;
    columnCount = other.columnCount;
    rowCount = other.rowCount;
    columnWidth = other.columnWidth;
    rowHeight = other.rowHeight;
    columnOverlap = other.columnOverlap;
    rowOverlap = other.rowOverlap;
    columnOverlapOn = other.columnOverlapOn;
    rowOverlapOn = other.rowOverlapOn;
    // Only the four sides are copied; MakeTile sets the rest afresh, with this record as the one
    // the tile points back to.
    for (const auto& t : other.tiles)
        tiles.push_back(MakeTile(t->left, t->top, t->right, t->bottom));
}

// The current tile points into the list, so it is dropped together with the tiles.
void CQZ_MivoTilingData::ClearTiles() {
    tiles.clear();
    currentTile = nullptr;
}

std::unique_ptr<CQZ_MivoTilingData_Tile> CQZ_MivoTilingData::MakeTile(std::int32_t left,
                                                                      std::int32_t top,
                                                                      std::int32_t right,
                                                                      std::int32_t bottom) {
    auto tile = std::make_unique<CQZ_MivoTilingData_Tile>();
    *tile = {left, top, right, bottom, true, this};
    return tile;
}

void CQZ_MivoTilingData::ResetToRect(const TILE_BOX& rect) {
    ClearTiles();
    tiles.push_back(MakeTile(rect.x0, rect.y0, rect.x1, rect.y1));
}

// Settles the covered area but does not cut the grid: existing tiles are kept if they already fit,
// moved if only their place is off, and otherwise replaced by a single tile. A null page is the
// one case that returns false.
bool CQZ_MivoTilingData::BuildTiles(PAGE_DATA* page) {
    if (!page) return false;
    const std::int32_t w = ToUnits(margin);
    BOX_2D design{};
    if (page->root) design = page->root->GetBounds();
    TILE_BOX r;
    // A design with no extent in either direction gives no area to cover, so the mat's size is
    // used, starting at the origin.
    if (design.x1 - design.x0 == 0 && design.y1 - design.y0 == 0) {
        double width = 0, height = 0;
        if (const PROJECT_DOCUMENT* document = page->document) {
            // The mat is measured in thousandths: 12000 becomes 12 and then 1152 units. Without a
            // document both sizes stay 0.
            width = document->matWidth / 1000.0 * kUnits;
            height = document->matHeight / 1000.0 * kUnits;
            if (document->orientation == MAT_VERTICAL) std::swap(width, height);
        }
        r = {0, 0, RoundHalfAway(width), RoundHalfAway(height)};
        margin = 0;
    } else {
        r = {RoundHalfAway(design.x0), RoundHalfAway(design.y0), RoundHalfAway(design.x1),
             RoundHalfAway(design.y1)};
    }
    const TILE_BOX wanted{r.x0 - w, r.y0 - w, r.x1 + w, r.y1 + w};
    const TILE_BOX t = BoxOf(GetTilesBounds());
    // A difference of up to 5 units on a side counts as no move, so small changes do not disturb
    // the tiles.
    const bool sideMoved = std::abs(wanted.x0 - t.x0) > 5 || std::abs(wanted.y0 - t.y0) > 5 ||
                           std::abs(wanted.x1 - t.x1) > 5 || std::abs(wanted.y1 - t.y1) > 5;
    const bool empty = tiles.empty();
    if (sideMoved && !empty) {
        // Sizes that differ by less than 5 units mean that the design was moved and not resized,
        // so the tiling can follow it with its cuts intact.
        const bool sameSize = std::abs((wanted.x1 - wanted.x0) - (t.x1 - t.x0)) < 5 &&
                              std::abs((wanted.y1 - wanted.y0) - (t.y1 - t.y0)) < 5;
        if (sameSize) {
            // The left and top sides set the shift: tiles over 0..100 that are wanted at 30..130
            // move by 30.
            const std::int32_t dx = wanted.x0 - t.x0, dy = wanted.y0 - t.y0;
            for (auto& tile : tiles) {
                tile->left += dx;
                tile->right += dx;
                tile->top += dy;
                tile->bottom += dy;
            }
            return true;
        }
    } else if (!sideMoved && !empty) {
        return true;
    }
    // Reached with no tiles yet or with a changed size; in the second case the earlier cuts are
    // lost.
    ResetToRect(wanted);
    return true;
}

void CQZ_MivoTilingData::ComputeTileGrid() {
    // Read before ClearTiles, because the area to cut is the one the present tiles cover.
    const TILE_BOX b = BoxOf(GetTilesBounds());
    const std::int32_t width = b.x1 - b.x0, height = b.y1 - b.y0;
    std::int32_t columns, columnSize, columnPartial, rows, rowSize, rowPartial;
    AxisGrid(columnType, columnCount, ToUnits(columnWidth), width, columns, columnSize,
             columnPartial);
    AxisGrid(rowType, rowCount, ToUnits(rowHeight), height, rows, rowSize, rowPartial);
    ClearTiles();
    // Adds one row from left to right. From 0, two columns of 100 and a partial one of 50 give
    // 0..100, 100..200 and 200..250, since x stands at the end of the whole columns when the loop
    // is done.
    auto addRow = [&](std::int32_t top, std::int32_t bottom) {
        std::int32_t x = b.x0;
        for (std::int32_t c = 0; c < columns; ++c, x += columnSize)
            tiles.push_back(MakeTile(x, top, x + columnSize, bottom));
        if (columns >= 1 && columnPartial > 0)
            tiles.push_back(MakeTile(x, top, x + columnPartial, bottom));
    };
    std::int32_t y = b.y0;
    // Rows are added from the top down, so the list reads row by row. Afterwards y is where a
    // partial row begins.
    for (std::int32_t r = 0; r < rows; ++r, y += rowSize) addRow(y, y + rowSize);
    if (rows >= 1 && rowPartial > 0) addRow(y, y + rowPartial);
}

// Borders belong to the tiles on both sides, so a point on a shared one goes to the tile that
// comes first in the list.
CQZ_MivoTilingData_Tile* CQZ_MivoTilingData::FindTileAt(double x, double y) {
    const std::int32_t X = ToUnits(x), Y = ToUnits(y);
    for (auto& t : tiles) {
        if (t->left <= X && X <= t->right && t->top <= Y && Y <= t->bottom) return t.get();
    }
    return nullptr;
}

// The first tile in list order with a side less than 5 units away decides. Top and bottom are
// tried before left and right, so near a corner a horizontal edge wins.
std::unique_ptr<TILE_EDGE> CQZ_MivoTilingData::HitTestTileEdge(double x, double y,
                                                               std::int32_t preferences) {
    const std::int32_t X = ToUnits(x), Y = ToUnits(y);
    for (auto& t : tiles) {
        const bool inX = t->left <= X && X <= t->right;
        const bool inY = t->top <= Y && Y <= t->bottom;
        int side = -1;
        if (std::abs(t->top - Y) < 5 && inX)
            side = 0;
        else if (std::abs(t->bottom - Y) < 5 && inX)
            side = 1;
        else if (std::abs(t->left - X) < 5 && inY)
            side = 2;
        else if (std::abs(t->right - X) < 5 && inY)
            side = 3;
        if (side < 0) continue;
        // A wish stated for one direction is carried over to the direction of the side that was
        // hit: asking for a vertical line near a tile's top also asks for a horizontal one, which
        // is the bit BuildEdge looks at.
        std::int32_t p = preferences;
        if (side <= 1) {
            if (p & TILE_EDGE_VERTICAL_LINE) p |= TILE_EDGE_HORIZONTAL_LINE;
            if (p & TILE_EDGE_VERTICAL_SEGMENT) p |= TILE_EDGE_HORIZONTAL_SEGMENT;
        } else {
            if (p & TILE_EDGE_HORIZONTAL_LINE) p |= TILE_EDGE_VERTICAL_LINE;
            if (p & TILE_EDGE_HORIZONTAL_SEGMENT) p |= TILE_EDGE_VERTICAL_SEGMENT;
        }
        return BuildEdge(t.get(), side, p);
    }
    return nullptr;
}

// The hit tile must be in the tile list. Sides 0 to 3 are its top, bottom, left and right.
std::unique_ptr<TILE_EDGE> CQZ_MivoTilingData::BuildEdge(CQZ_MivoTilingData_Tile* hit, int side,
                                                         std::int32_t preferences) {
    const Axis axis{side <= 1};
    // Side 0 and 2: the hit tile starts at the line (it is after it).
    const bool hitBefore = side == 1 || side == 3;
    const std::int32_t line = hitBefore ? axis.End(hit) : axis.Start(hit);
    TileList own, far;
    for (auto& t : tiles) {
        // Gathers the tiles on the hit tile's side of the line and those facing it, anywhere along
        // the line. The match is exact, so a tile one unit off does not take part; gaps are dealt
        // with later by Run.
        if ((hitBefore ? axis.End(t.get()) : axis.Start(t.get())) == line) own.push_back(t.get());
        if ((hitBefore ? axis.Start(t.get()) : axis.End(t.get())) == line) far.push_back(t.get());
    }
    axis.SortByLo(far);
    TileList overlapping;
    std::size_t firstO = 0, lastO = 0;
    for (std::size_t i = 0; i < far.size(); ++i) {
        // Strict comparisons leave out tiles that meet the hit tile only at a corner: 0..10 and
        // 10..20 do not overlap.
        if (axis.Lo(hit) < axis.Hi(far[i]) && axis.Lo(far[i]) < axis.Hi(hit)) {
            if (overlapping.empty()) firstO = i;
            lastO = i;
            overlapping.push_back(far[i]);
        }
    }
    const std::int32_t wholeBit =
        axis.horizontal ? TILE_EDGE_HORIZONTAL_LINE : TILE_EDGE_VERTICAL_LINE;
    // Nothing faces the hit tile, as on the outer border. The edge then lists one side only and
    // counts as a whole line whatever was preferred; DragEdge has its own handling for it.
    if (overlapping.empty()) {
        auto edge = std::make_unique<TILE_EDGE>();
        edge->kind = wholeBit;
        if (hitBefore)
            Fill(*edge, axis, own, {});
        else
            Fill(*edge, axis, {}, own);
        return edge;
    }
    const TileList farRun = axis.Run(far, firstO, lastO);
    // Run compares neighbours in the list, so this side must be sorted too before it is called.
    axis.SortByLo(own);
    // The line was taken from the hit tile's own side, so the tile is bound to be found and the
    // index is valid.
    const auto hitAt = std::find(own.begin(), own.end(), hit);
    const auto hitIndex = static_cast<std::size_t>(hitAt - own.begin());
    const TileList ownRun = axis.Run(own, hitIndex, hitIndex);
    const TileList& before = hitBefore ? ownRun : farRun;
    const TileList& after = hitBefore ? farRun : ownRun;
    if (preferences & wholeBit) {
        const TILE_BOX bounds = BoxOf(GetTilesBounds());
        const std::int32_t extent = axis.horizontal ? bounds.x1 - bounds.x0 : bounds.y1 - bounds.y0;
        // The far run crosses the whole tiling, so both runs are taken as they are, without
        // trimming them to common ends.
        if (extent == axis.Hi(farRun.back()) - axis.Lo(farRun.front())) {
            auto edge = std::make_unique<TILE_EDGE>();
            edge->kind = wholeBit;
            Fill(*edge, axis, before, after);
            return edge;
        }
        if (auto edge = axis.horizontal ? FindStraightHorizontalEdge(before, after)
                                        : FindStraightVerticalEdge(before, after))
            return edge;
    }
    // No whole line was asked for or found, so the edge becomes the shared stretch grown around
    // the hit tile.
    return axis.horizontal ? FindLocalHorizontalEdge(hit, ownRun, farRun, overlapping, hitBefore)
                           : FindLocalVerticalEdge(hit, ownRun, farRun, overlapping, hitBefore);
}

// Moves the sides that lie on the edge to the given point, using y for a horizontal edge and x for
// a vertical one. A refused position returns false before any tile is changed.
bool CQZ_MivoTilingData::DragEdge(TILE_EDGE* edge, double x, double y) {
    if (!edge) return false;
    const bool horizontal =
        edge->kind == TILE_EDGE_HORIZONTAL_LINE || edge->kind == TILE_EDGE_HORIZONTAL_SEGMENT;
    const std::int32_t at = horizontal ? ToUnits(y) : ToUnits(x);
    const TileList& before = horizontal ? edge->aboveTiles : edge->leftTiles;
    const TileList& after = horizontal ? edge->belowTiles : edge->rightTiles;
    const TILE_BOX& beforeBox = horizontal ? edge->aboveBox : edge->leftBox;
    const TILE_BOX& afterBox = horizontal ? edge->belowBox : edge->rightBox;
    const std::int32_t beforeStart = horizontal ? beforeBox.y0 : beforeBox.x0;
    const std::int32_t afterEnd = horizontal ? afterBox.y1 : afterBox.x1;
    // True while the rows or the columns still follow a count or size setting and have not turned
    // custom.
    const bool generated = columnType < TILE_LAYOUT_CUSTOM || rowType < TILE_LAYOUT_CUSTOM;
    if (before.empty() && after.empty()) return false;
    if (!before.empty() && !after.empty()) {
        // With tiles on both sides, the new position must lie strictly between the outer sides of
        // the two groups' boxes.
        if (!(beforeStart < at && at < afterEnd)) return false;
    } else if (generated) {
        // A border of a generated tiling: the whole grid is re-placed.
        TILE_BOX b = BoxOf(GetTilesBounds());
        // With no tiles before it, the border is the top or left one, so the starting side of the
        // area moves; otherwise the bottom or right one does.
        if (horizontal)
            (before.empty() ? b.y0 : b.y1) = at;
        else
            (before.empty() ? b.x0 : b.x1) = at;
        // A border may be dragged past the opposite one: with an area of 0..100, moving the start
        // to 130 gives 130..100, which is turned round to 100..130.
        if (b.x0 > b.x1) std::swap(b.x0, b.x1);
        if (b.y0 > b.y1) std::swap(b.y0, b.y1);
        // ComputeTileGrid takes its area from the tiles, so a single tile with the new bounds must
        // be in place first. The tiles the edge listed are destroyed here, and the layout types
        // stay as they were.
        ResetToRect(b);
        ComputeTileGrid();
        return true;
    } else if (before.empty() ? !(at < afterEnd) : !(beforeStart < at)) {
        return false;
    }
    for (auto* t : before) (horizontal ? t->bottom : t->right) = at;
    for (auto* t : after) (horizontal ? t->top : t->left) = at;
    // The sides no longer follow from the counts and sizes, so both directions turn custom.
    columnType = rowType = TILE_LAYOUT_CUSTOM;
    return true;
}

// Puts two tiles in the place of one, keeping the order of the others. The old tile goes to the
// caller if asked for and is otherwise destroyed on return.
bool CQZ_MivoTilingData::ReplaceTile(CQZ_MivoTilingData_Tile* tile,
                                     std::unique_ptr<CQZ_MivoTilingData_Tile> first,
                                     std::unique_ptr<CQZ_MivoTilingData_Tile> second,
                                     std::unique_ptr<CQZ_MivoTilingData_Tile>* removed) {
    auto at = std::find_if(tiles.begin(), tiles.end(), [&](auto& t) { return t.get() == tile; });
    if (at == tiles.end()) return false;
    std::unique_ptr<CQZ_MivoTilingData_Tile> old = std::move(*at);
    at = tiles.erase(at);
    // The second goes in before the first so that the list ends up in order: A, B, C with B
    // replaced becomes A, B1, B2, C.
    at = tiles.insert(at, std::move(second));
    tiles.insert(at, std::move(first));
    if (removed) *removed = std::move(old);
    return true;
}

// The cut is a coordinate in units and not an offset: a tile of 0..100 cut at 30 becomes 0..30 and
// 30..100, with the upper or left part first in the list.
bool CQZ_MivoTilingData::SplitOne(CQZ_MivoTilingData_Tile* tile, bool horizontal, std::int32_t at) {
    const CQZ_MivoTilingData_Tile t = *tile;
    if (horizontal)
        return ReplaceTile(tile, MakeTile(t.left, t.top, t.right, at),
                           MakeTile(t.left, at, t.right, t.bottom));
    return ReplaceTile(tile, MakeTile(t.left, t.top, at, t.bottom),
                       MakeTile(at, t.top, t.right, t.bottom));
}

bool CQZ_MivoTilingData::SplitTileHorizontal(double x, double y) {
    CQZ_MivoTilingData_Tile* tile = FindTileAt(x, y);
    if (!tile || !SplitOne(tile, true, ToUnits(y))) return false;
    // A horizontal cut turns the row type custom and leaves the column type alone;
    // SplitTileVertical does the reverse.
    rowType = TILE_LAYOUT_CUSTOM;
    return true;
}

bool CQZ_MivoTilingData::SplitTileVertical(double x, double y) {
    CQZ_MivoTilingData_Tile* tile = FindTileAt(x, y);
    if (!tile || !SplitOne(tile, false, ToUnits(x))) return false;
    columnType = TILE_LAYOUT_CUSTOM;
    return true;
}

bool CQZ_MivoTilingData::SplitAll(bool horizontal, std::int32_t at) {
    // The tiles the line crosses, in order along it.
    const Axis across{!horizontal};
    // The crossed tiles are gathered before any is split, because SplitOne changes the list this
    // loop walks.
    TileRun hit;
    for (auto& t : tiles) {
        if (across.Lo(t.get()) <= at && at <= across.Hi(t.get())) hit.push_back(t.get());
    }
    Axis{horizontal}.SortByLo(hit);
    // The remaining pointers stay good through these splits: the list holds unique_ptrs, so
    // inserting moves the owners and not the tiles.
    for (auto* t : hit) SplitOne(t, horizontal, at);
    if (hit.empty()) return false;
    (horizontal ? rowType : columnType) = TILE_LAYOUT_CUSTOM;
    return true;
}

bool CQZ_MivoTilingData::SplitAllHorizontal(double y) {
    return SplitAll(true, ToUnits(y));
}

bool CQZ_MivoTilingData::SplitAllVertical(double x) {
    return SplitAll(false, ToUnits(x));
}

// Removes the tile and lets its neighbours on one side take over its area. The sides are tried in
// the order above, below, left and right, and the first one that fits is used; if none does,
// nothing changes.
bool CQZ_MivoTilingData::MergeTile(CQZ_MivoTilingData_Tile* tile) {
    auto at = std::find_if(tiles.begin(), tiles.end(), [&](auto& t) { return t.get() == tile; });
    if (at == tiles.end()) return false;
    const CQZ_MivoTilingData_Tile m = *tile;
    // The neighbours on one side; they must cover the tile's side exactly.
    auto side = [&](bool horizontal, bool before) {
        const Axis axis{horizontal};
        const std::int32_t line = before ? axis.Start(&m) : axis.End(&m);
        TileList found;
        for (auto& t : tiles) {
            if (t.get() == tile) continue;
            const std::int32_t touching = before ? axis.End(t.get()) : axis.Start(t.get());
            if (touching == line && axis.Lo(&m) < axis.Hi(t.get()) &&
                axis.Lo(t.get()) < axis.Hi(&m))
                found.push_back(t.get());
        }
        // Sorting makes the first and last neighbours the outermost ones, which the next check
        // relies on.
        axis.SortByLo(found);
        // A neighbour that reaches past the tile cannot be stretched over it alone: for a tile of
        // 0..20, one of 0..30 above it rules that side out.
        if (found.empty() || axis.Lo(found.front()) != axis.Lo(&m) ||
            axis.Hi(found.back()) != axis.Hi(&m))
            return false;
        // The touching side of each neighbour moves to the tile's opposite side: for a tile of
        // 50..80, one above that ended at 50 now ends at 80.
        for (auto* t : found) {
            if (horizontal)
                (before ? t->bottom : t->top) = before ? m.bottom : m.top;
            else
                (before ? t->right : t->left) = before ? m.right : m.left;
        }
        return true;
    };
    if (!side(true, true) && !side(true, false) && !side(false, true) && !side(false, false))
        return false;
    // The position found at the start is still good, since stretching the neighbours changes their
    // sides and not the list.
    tiles.erase(at);
    columnType = rowType = TILE_LAYOUT_CUSTOM;
    return true;
}

// The target is a slot between tiles, counted before the tile is taken out, so a value equal to
// the count means the end of the list.
bool CQZ_MivoTilingData::MoveTile(std::int32_t from, std::int32_t to) {
    const auto count = static_cast<std::int32_t>(tiles.size());
    if (from < 0 || from >= count || to < 0 || to > count) return false;
    if (to == from) return true;
    auto tile = std::move(tiles[static_cast<std::size_t>(from)]);
    tiles.erase(tiles.begin() + from);
    // Taking the tile out moves later slots down by one. In A, B, C, D, moving 1 to 3 puts B at 2
    // and gives A, C, B, D; moving 1 to 2 leaves the order as it was.
    const std::int32_t place = to > from ? to - 1 : to;
    tiles.insert(tiles.begin() + place, std::move(tile));
    return true;
}

// Splitting and merging can destroy the current tile without clearing the pointer, so it is looked
// up among the live tiles and compared without being read. A tile that is gone gives null.
CQZ_MivoTilingData_Tile* CQZ_MivoTilingData::GetCurrentTile() const {
    for (const std::unique_ptr<CQZ_MivoTilingData_Tile>& tile : tiles) {
        if (tile.get() == currentTile) return currentTile;
    }
    return nullptr;
}

// The record is made on first use and belongs to the page; a null page gives null.
CQZ_MivoTilingData* GetPageTilingData(PAGE_DATA* page) {
    if (!page) return nullptr;
    if (!page->tilingData) page->tilingData = std::make_unique<CQZ_MivoTilingData>();
    // Pages hold only the cutter model's tiling records.
    return static_cast<CQZ_MivoTilingData*>(page->tilingData.get());
}
