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
    void Add(double x, double y);
    void Clear();

    const std::vector<STONE_BOX>& Stones() const { return stones; }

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
};

// Places stones along a polyline, one pitch plus extra apart; a refused try
// moves on by 0.1. With avoid set, stones there also refuse a try.
STONE_WALK_RESULT WalkPolyline(const STONE_POLYLINE& line, const STONE_METRICS& metrics,
                               double extraSpacing, CQZ_StoneList& target,
                               const CQZ_StoneList* avoid);

// The extra spacing that lets a closed path end with a full gap; 0 when the
// direction allows no adjustment.
double FindEvenSpacing(const STONE_POLYLINE& line, const STONE_METRICS& metrics, int adjustAmount,
                       int adjustDirection, const CQZ_StoneList& placed);

// Fills the even-odd region of the polylines with rows of stones.
void FillRegion(const std::vector<STONE_POLYLINE>& region, const STONE_METRICS& metrics,
                CQZ_StoneList& target);

// Places the stones of a whole source: every polyline walked (with the
// even-spacing search when set), or the region filled.
void PlaceStones(const std::vector<STONE_POLYLINE>& source, const RHINESTONE_SETTINGS& settings,
                 CQZ_StoneList& target);
