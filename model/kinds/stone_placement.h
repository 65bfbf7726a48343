#pragma once
// Placing rhinestones: walking polylines at the stone pitch, the even-spacing
// search and filling a region row by row. Units are internal units.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "foundation/prefs/rhinestone_settings.h"
#include "geometry/math/point_2d.h"

// A stone: the square of side D around its centre.
struct STONE_BOX {
    double x0;
    double y0;
    double x1;
    double y1;

    double CenterX() const { return (x0 + x1) / 2.0; }
    double CenterY() const { return (y0 + y1) / 2.0; }
};

// The most stones one design places. A 24 x 24 inch mat covered edge to
// edge with 2 mm stones and no gap holds some 93,000; a source asking for
// more is no template a mat can hold.
constexpr std::size_t kMaxStonesPerDesign = 100000;
// The most tries, placed or refused, one design's placing makes (the
// even-spacing search and the rows of a fill included): a refused try moves
// on by only 0.1, so a long path whose stones keep conflicting would
// otherwise take minutes.
constexpr std::size_t kMaxStoneTries = 4000000;

// A flattened path: its points in order (a closed path repeats its start).
using STONE_POLYLINE = std::vector<POINT_2D>;

// Millimetres to internal units (96 per inch).
double StoneMillimetresToUnits(double millimetres);

// Diameter D, gap S and pitch P = D + S of a settings record.
struct STONE_METRICS {
    double diameter;
    double gap;
    double pitch;

    static STONE_METRICS FromSettings(const RHINESTONE_SETTINGS& settings);
};

// A list of stones with a grid of cells one pitch wide, so that the conflict
// test looks at the neighbouring cells only and placing stays near-linear.
class CQZ_StoneList {
public:
    explicit CQZ_StoneList(const STONE_METRICS& metrics);

    // Whether a stone centred at (x, y) lies too close to one of the list.
    bool Conflicts(double x, double y) const;
    // Adds the stone unless the list holds kMaxStonesPerDesign already.
    void Add(double x, double y);
    // Empties the list; the tries spent stay spent.
    void Clear();

    const std::vector<STONE_BOX>& Stones() const { return stones; }
    // No stone more can be placed: the list is full or the tries are spent.
    bool Exhausted() const { return stones.size() >= kMaxStonesPerDesign || triesLeft == 0; }

    // Tries left to the placing into this list.
    std::size_t triesLeft = kMaxStoneTries;
    // About how many stones the placing would have added beyond the limits
    // (by the length or area left when they were reached).
    double leftOut = 0.0;

private:
    long long CellKey(long long column, long long row) const;
    long long CellOf(double value) const;

    STONE_METRICS metrics;
    double cellSize;
    int reachCells;
    std::vector<STONE_BOX> stones;
    std::unordered_map<long long, std::vector<std::size_t>> cells;
};

// The walk's bookkeeping, wanted by the even-spacing search.
struct STONE_WALK_RESULT {
    double pathLength = 0.0;     // L
    double placedSpacing = 0.0;  // C: the distances between consecutive stones
    bool stopped = false;        // the target's limits ended the walk early
};

// Places stones along a polyline, one pitch plus extra apart; a refused try
// moves on by 0.1. With avoid set, stones there also refuse a try. Each try
// spends one of the target's tries; when the target is exhausted the walk
// stops and adds the stones of the length left to the target's leftOut.
STONE_WALK_RESULT WalkPolyline(const STONE_POLYLINE& line, const STONE_METRICS& metrics,
                               double extraSpacing, CQZ_StoneList& target,
                               const CQZ_StoneList* avoid);

// The extra spacing that lets a closed path end with a full gap; 0 when the
// direction allows no adjustment or the path holds more stones than placed
// can take. The trial walks spend placed's tries; when they run out the best
// spacing found so far is the answer.
double FindEvenSpacing(const STONE_POLYLINE& line, const STONE_METRICS& metrics, int adjustAmount,
                       int adjustDirection, CQZ_StoneList& placed);

// Fills the even-odd region of the polylines with rows of stones. Each row
// spends a try besides its stones'; once the target is exhausted the stones
// of the area left go to its leftOut.
void FillRegion(const std::vector<STONE_POLYLINE>& region, const STONE_METRICS& metrics,
                CQZ_StoneList& target);

// Places the stones of a whole source: every polyline walked (with the
// even-spacing search when set), or the region filled.
void PlaceStones(const std::vector<STONE_POLYLINE>& source, const RHINESTONE_SETTINGS& settings,
                 CQZ_StoneList& target);
