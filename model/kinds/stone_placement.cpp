// Placing rhinestones along polylines and inside regions.
#include "model/kinds/stone_placement.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

namespace {

// A refused try moves on by this much; it is also the least step of a walk,
// so that a pitch of 0 or below cannot pile up stones at one point forever.
constexpr double kRetryStep = 0.1;
// Conflicting stones: centres closer than the pitch less this much.
constexpr double kOverlapAllowance = 1.5;
// Clipper works in integers: internal units times this.
constexpr double kClipperScale = 100.0;
// Rows keep this far inside the top and bottom of the region.
constexpr double kRowInset = 2.0;
// The row lines start and end this far outside the region.
constexpr double kRowOverhang = 48.0;

ClipperLib::cInt ToClipper(double value) {
    return static_cast<ClipperLib::cInt>(std::llround(value * kClipperScale));
}

double FromClipper(ClipperLib::cInt value) {
    return static_cast<double>(value) / kClipperScale;
}

}  // namespace

double StoneMillimetresToUnits(double millimetres) {
    return millimetres / 2.54 / 10.0 * 96.0;
}

STONE_METRICS STONE_METRICS::FromSettings(const RHINESTONE_SETTINGS& settings) {
    STONE_METRICS metrics{};
    metrics.diameter = StoneMillimetresToUnits(settings.stoneSize);
    metrics.gap = StoneMillimetresToUnits(settings.spacing);
    metrics.pitch = metrics.diameter + metrics.gap;
    return metrics;
}

// --- The stone list and its grid -------------------------------------------------

CQZ_StoneList::CQZ_StoneList(const STONE_METRICS& stoneMetrics) : metrics(stoneMetrics) {
    // Two stones conflict only within this distance of each other.
    double reach = std::min(metrics.pitch - kOverlapAllowance, metrics.gap + metrics.diameter);
    cellSize = std::isfinite(reach) ? std::max(reach, 1.0) : 1.0;
    reachCells = 1;
}

long long CQZ_StoneList::CellOf(double value) const {
    double cell = std::floor(value / cellSize);
    // Far-out or invalid coordinates share the outermost cells; the exact
    // test below still decides.
    return static_cast<long long>(std::clamp(std::isfinite(cell) ? cell : 0.0, -1.0e9, 1.0e9));
}

long long CQZ_StoneList::CellKey(long long column, long long row) const {
    return column * 4000000007LL + row;
}

bool CQZ_StoneList::Conflicts(double x, double y) const {
    long long column = CellOf(x);
    long long row = CellOf(y);
    for (long long dc = -reachCells; dc <= reachCells; ++dc) {
        for (long long dr = -reachCells; dr <= reachCells; ++dr) {
            auto found = cells.find(CellKey(column + dc, row + dr));
            if (found == cells.end()) {
                continue;
            }
            for (std::size_t index : found->second) {
                const STONE_BOX& other = stones[index];
                double distance = std::hypot(other.CenterX() - x, other.CenterY() - y);
                if (distance - metrics.pitch < -kOverlapAllowance &&
                    metrics.gap > distance - metrics.diameter) {
                    return true;
                }
            }
        }
    }
    return false;
}

void CQZ_StoneList::Add(double x, double y) {
    if (stones.size() >= kMaxStonesPerDesign) {
        leftOut += 1.0;
        return;
    }
    double radius = metrics.diameter / 2.0;
    cells[CellKey(CellOf(x), CellOf(y))].push_back(stones.size());
    stones.push_back(STONE_BOX{x - radius, y - radius, x + radius, y + radius});
}

void CQZ_StoneList::Clear() {
    stones.clear();
    cells.clear();
}

// --- Walking and the even-spacing search ------------------------------------------

namespace {

// The length of the polyline from its point `from` on.
double PolylineLength(const STONE_POLYLINE& line, std::size_t from) {
    double length = 0.0;
    for (std::size_t i = from + 1; i < line.size(); ++i) {
        double piece = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
        if (std::isfinite(piece)) length += piece;
    }
    return length;
}

bool TryStone(double x, double y, CQZ_StoneList& target, const CQZ_StoneList* avoid) {
    if (target.triesLeft > 0) --target.triesLeft;
    if (target.Conflicts(x, y) || (avoid != nullptr && avoid->Conflicts(x, y))) {
        return false;
    }
    target.Add(x, y);
    return true;
}

}  // namespace

STONE_WALK_RESULT WalkPolyline(const STONE_POLYLINE& line, const STONE_METRICS& metrics,
                               double extraSpacing, CQZ_StoneList& target,
                               const CQZ_StoneList* avoid) {
    STONE_WALK_RESULT result;
    if (line.empty()) {
        return result;
    }
    double fullStep = std::max(metrics.pitch + extraSpacing, kRetryStep);
    if (target.Exhausted()) {
        target.leftOut += 1.0 + PolylineLength(line, 0) / fullStep;
        result.stopped = true;
        return result;
    }
    TryStone(line[0].x, line[0].y, target, avoid);
    double step = fullStep;
    double sinceLast = 0.0;  // path length from the last stone to the segment start
    for (std::size_t i = 1; i < line.size(); ++i) {
        const POINT_2D& a = line[i - 1];
        const POINT_2D& b = line[i];
        double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!std::isfinite(length)) {
            continue;
        }
        result.pathLength += length;
        while (length > 0.0 && sinceLast + length >= step) {
            if (target.Exhausted()) {
                double rest = sinceLast + length - step + PolylineLength(line, i);
                target.leftOut += 1.0 + rest / fullStep;
                result.stopped = true;
                return result;
            }
            double t = (step - sinceLast) / length;
            if (TryStone(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, target, avoid)) {
                result.placedSpacing += step;
                sinceLast -= step;
                step = fullStep;
            } else {
                step += kRetryStep;
            }
        }
        sinceLast += length;
    }
    return result;
}

double FindEvenSpacing(const STONE_POLYLINE& line, const STONE_METRICS& metrics, int adjustAmount,
                       int adjustDirection, CQZ_StoneList& placed) {
    double steps = std::floor(2.0 * metrics.pitch);
    if (!(steps >= 1.0) || !std::isfinite(steps)) {
        return 0.0;
    }
    // A path the limit stops short of has no last gap to even out.
    double room = static_cast<double>(kMaxStonesPerDesign - placed.Stones().size());
    if (PolylineLength(line, 0) / std::max(metrics.pitch, kRetryStep) >= room) {
        return 0.0;
    }
    int count = static_cast<int>(std::min(steps, 100000.0));
    double stepSize = adjustAmount / 100.0 * metrics.pitch / count;

    std::vector<double> candidates;
    if (adjustDirection == 0 || adjustDirection == 1) {  // "mp", "m": tighten
        for (int i = 0; i < count; ++i) {
            candidates.push_back(-i * stepSize);
        }
    }
    if (adjustDirection == 0 || adjustDirection == 2) {  // "mp", "p": loosen
        int first = adjustDirection == 0 ? 1 : 0;
        for (int i = first; i < first + count; ++i) {
            candidates.push_back(i * stepSize);
        }
    }

    CQZ_StoneList trial(metrics);
    trial.triesLeft = placed.triesLeft;
    double best = 0.0;
    double bestMismatch = 9999999.0;
    for (double extra : candidates) {
        trial.Clear();
        STONE_WALK_RESULT walk = WalkPolyline(line, metrics, extra, trial, &placed);
        if (walk.stopped) {
            break;
        }
        double mismatch = std::fabs(walk.pathLength - walk.placedSpacing - (extra + metrics.pitch));
        if (mismatch < 1.0) {
            best = extra;
            break;
        }
        if (mismatch < bestMismatch) {
            bestMismatch = mismatch;
            best = extra;
        }
    }
    placed.triesLeft = trial.triesLeft;
    return best;
}

// --- Filling ---------------------------------------------------------------------------

namespace {

ClipperLib::Paths RegionOf(const std::vector<STONE_POLYLINE>& polylines) {
    ClipperLib::Paths subject;
    for (const STONE_POLYLINE& line : polylines) {
        ClipperLib::Path path;
        for (const POINT_2D& point : line) {
            path.push_back(ClipperLib::IntPoint(ToClipper(point.x), ToClipper(point.y)));
        }
        if (path.size() >= 3) {
            subject.push_back(std::move(path));
        }
    }
    ClipperLib::Paths region;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(subject, ClipperLib::ptSubject, true);
    clipper.Execute(ClipperLib::ctUnion, region, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return region;
}

// The even-odd region's area, square internal units.
double RegionArea(const ClipperLib::Paths& region) {
    double area = 0.0;
    for (const ClipperLib::Path& path : region) {
        area += ClipperLib::Area(path);
    }
    return std::fabs(area) / (kClipperScale * kClipperScale);
}

// The inside stretches of the row at y, as (left, right) pairs.
std::vector<std::pair<double, double>> RowSegments(const ClipperLib::Paths& region, double left,
                                                   double right, double y) {
    ClipperLib::Path row{ClipperLib::IntPoint(ToClipper(right + kRowOverhang), ToClipper(y)),
                         ClipperLib::IntPoint(ToClipper(left - kRowOverhang), ToClipper(y))};
    ClipperLib::Clipper clipper;
    clipper.AddPath(row, ClipperLib::ptSubject, false);
    clipper.AddPaths(region, ClipperLib::ptClip, true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftEvenOdd,
                    ClipperLib::pftEvenOdd);
    ClipperLib::Paths open;
    ClipperLib::OpenPathsFromPolyTree(tree, open);

    std::vector<std::pair<double, double>> segments;
    for (const ClipperLib::Path& piece : open) {
        if (piece.size() < 2) {
            continue;
        }
        double a = FromClipper(piece.front().X);
        double b = FromClipper(piece.back().X);
        segments.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(segments.begin(), segments.end());
    return segments;
}

void SpreadAlongSegment(double left, double right, double y, const STONE_METRICS& metrics,
                        CQZ_StoneList& target) {
    double length = right - left;
    double gaps = metrics.pitch > 0.0 ? std::floor(length / metrics.pitch) : 0.0;
    if (!(gaps >= 1.0)) {
        TryStone(left, y, target, nullptr);
        return;
    }
    // A zero pitch would ask for unbounded stones; a row holds no more than
    // one per retry step.
    gaps = std::min(gaps, std::ceil(length / kRetryStep));
    for (double i = 0.0; i <= gaps && !target.Exhausted(); i += 1.0) {
        TryStone(left + i * length / gaps, y, target, nullptr);
    }
}

}  // namespace

void FillRegion(const std::vector<STONE_POLYLINE>& polylines, const STONE_METRICS& metrics,
                CQZ_StoneList& target) {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    bool first = true;
    for (const STONE_POLYLINE& line : polylines) {
        for (const POINT_2D& point : line) {
            x0 = first ? point.x : std::min(x0, point.x);
            y0 = first ? point.y : std::min(y0, point.y);
            x1 = first ? point.x : std::max(x1, point.x);
            y1 = first ? point.y : std::max(y1, point.y);
            first = false;
        }
    }
    if (first || !(metrics.pitch > 0.0)) {
        return;
    }
    ClipperLib::Paths region = RegionOf(polylines);
    double height = y1 - y0;
    double gaps = std::floor(height / metrics.pitch);
    // Lower than a pitch: a single row through the middle (the row formula
    // would divide by zero).
    if (gaps < 1.0) {
        for (const auto& [left, right] : RowSegments(region, x0, x1, y0 + height / 2.0)) {
            SpreadAlongSegment(left, right, y0 + height / 2.0, metrics, target);
        }
        return;
    }
    for (double i = 0.0; i <= gaps; i += 1.0) {
        // A row that meets the region gets a stone, so more rows than the
        // limit cannot all be filled.
        if (target.Exhausted() || i >= static_cast<double>(kMaxStonesPerDesign)) {
            // The rows left cover about this share of the region.
            double share = (gaps + 1.0 - i) / (gaps + 1.0);
            target.leftOut += share * RegionArea(region) / (metrics.pitch * metrics.pitch);
            return;
        }
        --target.triesLeft;
        double y = y0 + kRowInset + i * (height - 2.0 * kRowInset) / gaps;
        for (const auto& [left, right] : RowSegments(region, x0, x1, y)) {
            SpreadAlongSegment(left, right, y, metrics, target);
        }
    }
}

void PlaceStones(const std::vector<STONE_POLYLINE>& source, const RHINESTONE_SETTINGS& settings,
                 CQZ_StoneList& target) {
    STONE_METRICS metrics = STONE_METRICS::FromSettings(settings);
    target.Clear();
    target.triesLeft = kMaxStoneTries;
    target.leftOut = 0.0;
    if (settings.fill != 0) {
        FillRegion(source, metrics, target);
        return;
    }
    for (const STONE_POLYLINE& line : source) {
        double extra = 0.0;
        if (settings.evenSpacing != 0) {
            extra = FindEvenSpacing(line, metrics, settings.adjustAmount, settings.adjustDirection,
                                    target);
        }
        WalkPolyline(line, metrics, extra, target, nullptr);
    }
}
