// Removing near-duplicate paths from outlines.
#include "shapeops/remove_double_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/object/object.h"

namespace {

// The comparison is inclusive, and a NaN on either side makes it false. It is symmetric but does
// not chain: at tolerance 1, left edges 0, 1 and 2 match as neighbours while 0 and 2 do not.
bool BoundsWithinTolerance(const BOX_2D& a, const BOX_2D& b, double tolerance) {
    return std::fabs(a.x0 - b.x0) <= tolerance && std::fabs(a.x1 - b.x1) <= tolerance &&
           std::fabs(a.y0 - b.y0) <= tolerance && std::fabs(a.y1 - b.y1) <= tolerance;
}

// Horizontal extent only; the height plays no part in which path counts as narrower.
double DoubleLineWidth(const BEZIER_PATH* path) {
    return path->bounds.x1 - path->bounds.x0;
}

// Lengths are computed once, and only for paths that turn out candidates.
class DOUBLE_LINE_LENGTHS {
public:
    explicit DOUBLE_LINE_LENGTHS(const std::vector<BEZIER_PATH*>& paths)
        : paths_(paths), lengths_(paths.size(), -1.0) {}
    double operator[](size_t i) {
        // A negative entry means not measured yet, so a length of 0 is still remembered.
        if (lengths_[i] < 0.0) lengths_[i] = paths_[i]->GetLength();
        return lengths_[i];
    }

private:
    // Held by reference: the path vector must outlive this object and keep its order, as both
    // vectors share one index.
    const std::vector<BEZIER_PATH*>& paths_;
    std::vector<double> lengths_;
};

// The decision for P once its candidates are known (in list order): the
// index to delete.
size_t DoubleLineLoser(size_t p, const std::vector<size_t>& candidates, DOUBLE_LINE_LENGTHS& lengths,
             const std::vector<BEZIER_PATH*>& paths) {
    // Needs at least one candidate; both walks check for that first.
    size_t chosen = candidates.front();
    double shortest = lengths[chosen];
    for (size_t k = 1; k < candidates.size(); ++k) {
        const double length = lengths[candidates[k]];
        // Strictly less, so the earliest candidate wins a tie and the answer depends on the order
        // of the list.
        if (length < shortest) {
            shortest = length;
            chosen = candidates[k];
        }
    }
    // Only the shortest candidate is weighed against P. With P 10 wide and candidates of lengths
    // 30 and 24, the second is chosen; it goes if it is 9.5 wide, but at 10 or more P goes
    // instead.
    return DoubleLineWidth(paths[chosen]) < DoubleLineWidth(paths[p]) ? chosen : p;
}

// Grid cells of a path's top-left corner; a cell is at least as wide as the
// tolerance, so every match lies in the 3 x 3 cells around a path's own.
struct DOUBLE_LINE_CELL {
    std::int64_t x, y;
    bool operator==(const DOUBLE_LINE_CELL&) const = default;
};
struct DOUBLE_LINE_CELL_HASH {
    size_t operator()(const DOUBLE_LINE_CELL& c) const {
        // The constant does not fit a signed 64-bit integer, so it is unsigned and the product
        // wraps around. Without the multiplication, diagonal cells such as (1, 1) and (2, 2) would
        // all mix to 0.
        return std::hash<std::int64_t>()(c.x * 0x9E3779B97F4A7C15LL ^ c.y);
    }
};

std::int64_t DoubleLineCellIndex(double value, double cell) {
    // Far-off coordinates share the end cells: slower, never wrong, as every
    // candidate is checked against the tolerance itself.
    constexpr double kLimit = 4.0e18;
    // Floor puts -0.5 in cell -1 at cell size 1, where a plain cast would give 0. The clamp comes
    // before the cast because converting an out-of-range double is undefined, and it leaves room
    // for the neighbour steps of one. The value must not be NaN.
    return static_cast<std::int64_t>(std::clamp(std::floor(value / cell), -kLimit, kLimit));
}

bool DoubleLineFiniteBox(const BOX_2D& b) {
    return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) &&
           std::isfinite(b.y1);
}

}  // namespace

std::vector<bool> FindDoubleLinesPairwise(const std::vector<BEZIER_PATH*>& paths,
                                          double tolerance) {
    std::vector<bool> deleted(paths.size(), false);
    DOUBLE_LINE_LENGTHS lengths(paths);
    std::vector<size_t> candidates;
    for (size_t p = 0; p < paths.size(); ++p) {
        // A deleted path takes no further turn and is no candidate, so one of a matching pair
        // stays.
        if (deleted[p]) continue;
        candidates.clear();
        for (size_t q = 0; q < paths.size(); ++q) {
            if (q != p && !deleted[q] &&
                BoundsWithinTolerance(paths[p]->bounds, paths[q]->bounds, tolerance)) {
                candidates.push_back(q);
            }
        }
        // One deletion per turn at most. Of three identical paths, the first two each delete
        // themselves on the equal width, and the third then has no candidates left and stays.
        if (!candidates.empty()) deleted[DoubleLineLoser(p, candidates, lengths, paths)] = true;
    }
    return deleted;
}

std::vector<bool> FindDoubleLines(const std::vector<BEZIER_PATH*>& paths, double tolerance) {
    std::vector<bool> deleted(paths.size(), false);
    // Written as a negation so that a NaN tolerance also returns with nothing deleted.
    if (!(tolerance >= 0.0) || paths.size() < 2) return deleted;
    // The lower limit of 1 avoids a division by zero at tolerance 0.
    const double cell = std::max(tolerance, 1.0);
    // Each cell's paths in list order; deleted ones are skipped when met.
    std::unordered_map<DOUBLE_LINE_CELL, std::vector<size_t>, DOUBLE_LINE_CELL_HASH> grid;
    grid.reserve(paths.size());
    std::vector<DOUBLE_LINE_CELL> cells(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        const BOX_2D& b = paths[i]->bounds;
        // A bound that is not finite never lies within any tolerance.
        if (!DoubleLineFiniteBox(b)) continue;
        cells[i] = {DoubleLineCellIndex(b.x0, cell), DoubleLineCellIndex(b.y0, cell)};
        grid[cells[i]].push_back(i);
    }
    DOUBLE_LINE_LENGTHS lengths(paths);
    std::vector<size_t> candidates;
    for (size_t p = 0; p < paths.size(); ++p) {
        // A path without finite bounds was not put in the grid, and its entry in cells is only a
        // zero placeholder.
        if (deleted[p] || !DoubleLineFiniteBox(paths[p]->bounds)) continue;
        candidates.clear();
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                // Looked up with find, since operator[] would add an empty cell for each miss.
                const auto it = grid.find({cells[p].x + dx, cells[p].y + dy});
                if (it == grid.end()) continue;
                for (size_t q : it->second) {
                    if (q != p && !deleted[q] &&
                        BoundsWithinTolerance(paths[p]->bounds, paths[q]->bounds, tolerance)) {
                        candidates.push_back(q);
                    }
                }
            }
        }
        if (candidates.empty()) continue;
        // The walk meets the candidates in list order.
        std::sort(candidates.begin(), candidates.end());
        deleted[DoubleLineLoser(p, candidates, lengths, paths)] = true;
    }
    return deleted;
}

bool CQZ_MivoObjectUtilsRemoveDoubleLines::Run(double newTolerance) {
    tolerance = newTolerance;
    for (CQZ_MivoObject* source : sources) {
        CQZ_MivoPathList* list = source->GetPathList(PATH_LIST_OWN);
        if (list == nullptr || list->paths.size() < 2) continue;
        // FindDoubleLines reads the stored bounds, so they must be current before it runs.
        for (BEZIER_PATH* path : list->paths) path->RecomputeBounds();
        const std::vector<bool> deleted = FindDoubleLines(list->paths, tolerance);
        // With nothing to delete, the list keeps its paths and its classification.
        if (std::find(deleted.begin(), deleted.end(), true) == deleted.end()) continue;
        std::vector<BEZIER_PATH*> kept;
        kept.reserve(list->paths.size());
        for (size_t i = 0; i < list->paths.size(); ++i) {
            BEZIER_PATH* path = list->paths[i];
            if (!deleted[i]) {
                kept.push_back(path);
                continue;
            }
            // Cleared before the delete, or the list would go on pointing at a freed path.
            if (path == list->currentPath) list->currentPath = nullptr;
            delete path;
        }
        // Until this swap the list still holds the freed pointers, so nothing may walk it earlier.
        // The survivors keep their relative order.
        list->paths.swap(kept);
        list->needsClassify = 1;
        list->RefreshBounds();
    }
    return true;
}

void CQZ_ShapeDoubleLineRemover::RemoveDoubleLines(CQZ_MivoObject* object, double tolerance) {
    if (object == nullptr) return;
    CQZ_MivoObjectUtilsRemoveDoubleLines operation;
    // Run works through the sources, so the object has to be added first.
    operation.AddObject(object, LEAVES_ALL);
    operation.Run(tolerance);
}
