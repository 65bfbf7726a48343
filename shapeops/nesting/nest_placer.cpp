// Placement of the parts of one order with the cached no-fit polygons.
#include "shapeops/nesting/nest_placer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Clipper points are ten per path unit; the cleaning keeps every distinct
// integer point.
constexpr double kPlaceCleanDistance = 0.001;
// Paths of at most this absolute Clipper area (0.01 square path units) are
// slivers.
constexpr double kPlaceSliverArea = 1.0;

// Starts inverted, so the first point added sets all four sides.
struct PLACE_BOX {
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    void Add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    bool Empty() const { return minX > maxX; }
};

// The box of the polygon's points moved by (dx, dy).
PLACE_BOX MovedBox(const NEST_POLYGON& polygon, double dx, double dy) {
    PLACE_BOX box;
    for (const NEST_POINT_REF& p : polygon.Points()) box.Add(p->x + dx, p->y + dy);
    return box;
}

// A coordinate moved and scaled to Clipper, truncated toward zero; a value
// beyond Clipper's range makes Clipper refuse the path.
ClipperLib::cInt TruncatedToClipper(double value) {
    const double scaled = std::trunc(value * kNestClipperScale);
    // Written as a negated comparison so that NaN also takes this branch; casting such a value to
    // an integer would be undefined.
    if (!(std::fabs(scaled) <= static_cast<double>(kNestClipperRange))) {
        return kNestClipperRange + 1;
    }
    return static_cast<ClipperLib::cInt>(scaled);
}

// Null means the pair has no cache entry, which differs from an entry with an empty list. The
// pointer leads into the cache, so the cache must not lose entries while a placement uses it.
const NFP_LIST* FindNfp(const NFP_CACHE& cache, const NFP_KEY& key) {
    const auto found = cache.find(key.ToString());
    return found == cache.end() ? nullptr : &found->second;
}

// Ties a placed polygon to the shift it received. The placement pointer leads into the result's
// list, which therefore must not reallocate.
struct PLACED_PART {
    const NEST_POLYGON* part = nullptr;
    double rotation = 0.0;
    const NEST_PLACEMENT* placement = nullptr;  // none for an unmoved first part
};

}  // namespace

void NEST_PLACER::Init(const NEST_POLYGON* binPolygon, std::vector<double> partRotations,
                       std::vector<std::int32_t> partIds, std::vector<NEST_POLYGON*> partList,
                       const NFP_CACHE* cache, const std::atomic<bool>* stop) {
    bin = binPolygon;
    rotations = std::move(partRotations);
    ids = std::move(partIds);
    parts = std::move(partList);
    nfpCache = cache;
    stopRequested = stop;
}

// Works greedily: a part, once placed, is not moved again. The first part goes to the leftmost
// inner position; each later one gets the inner NFP minus the shifted NFPs of the parts already
// placed, and the best corner of what remains. An empty order or a missing cache gives one result
// without placements and with fitness 0.
std::unique_ptr<std::vector<NEST_RESULT>> NEST_PLACER::PlaceParts(
    std::vector<NEST_POLYGON*> order) {
    if (bin == nullptr) return nullptr;
    auto results = std::make_unique<std::vector<NEST_RESULT>>(1);
    NEST_RESULT& result = results->front();
    result.binArea = std::fabs(bin->PolygonArea());
    result.parts = order;
    if (order.empty() || nfpCache == nullptr) return results;
    // The points themselves are turned while the rotation field stays, so the parts must come in
    // unturned: a second call with a part at 90 would leave its points at 180 while the cache keys
    // still say 90. Parts that end up without a place have been turned too.
    for (NEST_POLYGON* part : order) {
        if (part != nullptr) part->RotateInPlace(part->rotation);
    }
    // Placements are kept by pointer from the placed list: reserve so they
    // stay put.
    result.placements.reserve(order.size());
    std::vector<PLACED_PART> placed;
    PLACE_BOX placedBox;  // of every placed part's moved points
    double lastWidth = 0.0;
    bool placedByRegion = false;
    for (NEST_POLYGON* part : order) {
        // Leaves the loop only, so the placements made so far are still returned.
        if (stopRequested != nullptr && stopRequested->load()) break;
        if (part == nullptr || part->PointCount() == 0) continue;
        const NFP_LIST* inner =
            FindNfp(*nfpCache, NFP_KEY{bin->id, part->id, true, 0.0, part->rotation});
        if (inner == nullptr) continue;
        // Filled in step with the placed list, so outers[i] belongs to placed[i]. All pairs must
        // be found, because an absent NFP would let this part overlap that neighbour unnoticed.
        std::vector<const NFP_LIST*> outers;
        bool missing = false;
        for (const PLACED_PART& other : placed) {
            // The placed part comes first in the key and the moving part second; the swapped pair
            // is a different entry.
            const NFP_LIST* outer = FindNfp(*nfpCache, NFP_KEY{other.part->id, part->id, false,
                                                               other.rotation, part->rotation});
            if (outer == nullptr) {
                missing = true;
                break;
            }
            outers.push_back(outer);
        }
        if (missing) continue;
        // NFP points are positions of the part's first point, so subtracting that point gives the
        // shift. With a first point of (5, 2), the NFP point (12, 8) means a shift of (7, 6).
        const double firstX = part->Points().front()->x, firstY = part->Points().front()->y;
        const std::int32_t rotation = static_cast<std::int32_t>(std::trunc(part->rotation));

        if (placed.empty()) {
            std::optional<NEST_PLACEMENT> best;
            for (const std::unique_ptr<NEST_POLYGON>& polygon : *inner) {
                for (const NEST_POINT_REF& p : polygon->Points()) {
                    const double x = p->x - firstX, y = p->y - firstY;
                    // The strict comparison keeps the earliest point among those with equal x.
                    if (!best || x < best->x)
                        best = NEST_PLACEMENT{x, y, rotation, part->id, part, {}};
                }
            }
            // Stored even when empty. The part then still counts as placed, so later parts take
            // the region branch, but it adds neither an NFP to avoid nor anything to the placed
            // box.
            result.placements.push_back(std::move(best));
            const std::optional<NEST_PLACEMENT>& kept = result.placements.back();
            placed.push_back(PLACED_PART{part, part->rotation, kept ? &*kept : nullptr});
            if (kept) placedBox = MovedBox(*part, kept->x, kept->y);
            continue;
        }

        // The placed list and its box change only after the last Clipper call, so coordinates
        // refused for this part leave the earlier placements intact.
        try {
            ClipperLib::Clipper clipper;
            bool anySubject = false;
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const NEST_PLACEMENT* at = placed[i].placement;
                if (at == nullptr) continue;
                for (const std::unique_ptr<NEST_POLYGON>& polygon : *outers[i]) {
                    ClipperLib::Path path;
                    path.reserve(polygon->PointCount());
                    for (const NEST_POINT_REF& p : polygon->Points()) {
                        // The cached NFP belongs to the neighbour in its unshifted position, so it
                        // is moved by the neighbour's own shift.
                        path.emplace_back(TruncatedToClipper(p->x + at->x),
                                          TruncatedToClipper(p->y + at->y));
                    }
                    ClipperLib::CleanPolygon(path, kPlaceCleanDistance);
                    if (path.size() < 3 || std::fabs(ClipperLib::Area(path)) <= kPlaceSliverArea) {
                        continue;
                    }
                    anySubject |= clipper.AddPath(path, ClipperLib::ptSubject, true);
                }
            }
            // Clipper answers false for a union of nothing: with no NFP to
            // avoid (only an unmoved first part placed) the combined NFP is
            // empty, and the part still has the whole inner NFP.
            ClipperLib::Paths combined;
            if (anySubject && !clipper.Execute(ClipperLib::ctUnion, combined,
                                               ClipperLib::pftNonZero, ClipperLib::pftNonZero)) {
                continue;
            }
            // Empties the clipper for the second operation; the union is already held in combined.
            clipper.Clear();
            clipper.AddPaths(combined, ClipperLib::ptClip, true);
            for (const std::unique_ptr<NEST_POLYGON>& polygon : *inner) {
                ClipperLib::Path path;
                polygon->ToClipperPath(path);
                clipper.AddPath(path, ClipperLib::ptSubject, true);
            }
            ClipperLib::Paths region;
            // What remains of the inner NFP lies inside the bin and outside every shifted NFP, so
            // its corners are the candidate positions.
            if (!clipper.Execute(ClipperLib::ctDifference, region, ClipperLib::pftNonZero,
                                 ClipperLib::pftNonZero)) {
                continue;
            }
            ClipperLib::CleanPolygons(region, kPlaceCleanDistance);
            std::erase_if(region, [](const ClipperLib::Path& path) {
                return path.size() < 3 || std::fabs(ClipperLib::Area(path)) < kPlaceSliverArea;
            });
            if (region.empty()) continue;

            // The box of the placed points is the same for every candidate;
            // only this part's box moves.
            const PLACE_BOX own = MovedBox(*part, 0.0, 0.0);
            std::optional<NEST_PLACEMENT> best;
            double bestScore = 0.0, bestWidth = 0.0;
            for (const ClipperLib::Path& path : region) {
                for (const ClipperLib::IntPoint& point : path) {
                    const double x = static_cast<double>(point.X) / kNestClipperScale - firstX;
                    const double y = static_cast<double>(point.Y) / kNestClipperScale - firstY;
                    PLACE_BOX box = placedBox;
                    // A shift does not change the size of the part's box, so two opposite corners
                    // are enough to extend the placed box.
                    box.Add(own.minX + x, own.minY + y);
                    box.Add(own.maxX + x, own.maxY + y);
                    const double width = box.maxX - box.minX;
                    // With 100 by 50 already placed, a 20 by 50 part costs 2 * 120 + 50 = 290
                    // beside it and 2 * 100 + 100 = 300 above it, so it goes beside. A 20 by 30
                    // part costs 280 above and goes there.
                    const double score = 2.0 * width + (box.maxY - box.minY);
                    // Scores closer than the tolerance count as equal, and then the smaller x
                    // wins.
                    if (!best || score < bestScore ||
                        (std::fabs(score - bestScore) < part->tolerance && x < best->x)) {
                        best = NEST_PLACEMENT{x, y, rotation, part->id, part, {}};
                        bestScore = score;
                        bestWidth = width;
                    }
                }
            }
            if (!best) continue;
            best->combinedNfp = std::move(combined);
            lastWidth = bestWidth;
            placedByRegion = true;
            result.placements.push_back(std::move(best));
            // Read back from the list because best has been moved from, and because the pointer
            // kept in placed must outlast this pass.
            const NEST_PLACEMENT& kept = *result.placements.back();
            placed.push_back(PLACED_PART{part, part->rotation, &kept});
            const PLACE_BOX moved = MovedBox(*part, kept.x, kept.y);
            placedBox.Add(moved.minX, moved.minY);
            placedBox.Add(moved.maxX, moved.maxY);
        } catch (const ClipperLib::clipperException&) {
            // Coordinates Clipper refuses: this part only is passed over.
            continue;
        }
    }
    // Counts the parts of the order, placed or not. Three parts, a final width of 200 and a bin
    // area of 40000 give 1 + 6 + 0.005 = 7.005. The width term is left out when no part went
    // through the region branch.
    result.fitness = 1.0 + 2.0 * static_cast<double>(order.size());
    if (placedByRegion && result.binArea > 0.0) result.fitness += lastWidth / result.binArea;
    return results;
}
