#include "cutter/sort/sorter_box_index.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallestCell = 16.0;
// Cell numbers are kept well inside 32 bits; a coordinate beyond that range
// shares the outermost cell, which keeps every answer a superset.
constexpr double kCellLimit = 1073741824.0;

int LevelOf(const BOX_2D& box) {
    const double size = std::max(box.x1 - box.x0, box.y1 - box.y0);
    int level = 0;
    for (double cell = kSmallestCell; cell < size; cell *= 2.0) ++level;
    return level;
}

double CellSize(int level) {
    return std::ldexp(kSmallestCell, level);
}

// A cell size is a power of two or infinite: its inverse is exact (or
// none), and a product with it rounds to the quotient's double in every case.
std::int64_t CellNumber(double coordinate, double inverseCellSize) {
    // floor, clamped, without a call to floor: inside the limits a cast
    // truncates toward zero, one step too high for a negative fraction.
    const double n = coordinate * inverseCellSize;
    if (std::isnan(n)) return 0;
    if (n <= -kCellLimit) return static_cast<std::int64_t>(-kCellLimit);
    if (n >= kCellLimit) return static_cast<std::int64_t>(kCellLimit);
    const auto whole = static_cast<std::int64_t>(n);
    return static_cast<double>(whole) > n ? whole - 1 : whole;
}

std::uint64_t CellKey(std::int64_t x, std::int64_t y) {
    return (static_cast<std::uint64_t>(x + (std::int64_t{1} << 31)) << 32) |
           static_cast<std::uint64_t>(y + (std::int64_t{1} << 31));
}

std::int64_t KeyX(std::uint64_t key) {
    return static_cast<std::int64_t>(key >> 32) - (std::int64_t{1} << 31);
}

std::int64_t KeyY(std::uint64_t key) {
    return static_cast<std::int64_t>(key & 0xFFFFFFFFu) - (std::int64_t{1} << 31);
}

// A box that, widened by margin on each side, could hold the query box.
// (Proper boxes only: odd ones are answered apart.)
bool MayHold(const BOX_2D& filed, const BOX_2D& query, double margin) {
    return filed.x0 - margin <= query.x0 && filed.y0 - margin <= query.y0 &&
           filed.x1 + margin >= query.x1 && filed.y1 + margin >= query.y1;
}

// The box test a path makes before it is tested as the container of
// another, narrowed to boxes whose widened outer box holds the inner one,
// which is what the cell ranges are built for. (Every box the test passes
// passes that too; the widened test, which turns most neighbours down, goes
// first.)
bool MayEnclose(const BOX_2D& outer, const BOX_2D& inner, double margin) {
    return MayHold(outer, inner, margin) && BoxMayEnclose(outer, inner, margin);
}

// More than the rounding of a sum of value and a term of the given size can
// be off by, so that a cell range built from the sum never misses a box the
// box test passes. None beside an infinity, which the sum keeps.
double Slack(double value, double term) {
    const double slack = 1e-9 * (std::fabs(value) + std::fabs(term));
    return std::isfinite(slack) ? slack : 0.0;
}

// Bounds on where a passing box's lower corner lies: the union of two
// alternatives takes the looser bound, two constraints that both hold the
// tighter one. A bound that is not a number bounds nothing.
double EitherLower(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return -INFINITY;
    return std::min(a, b);
}

double EitherUpper(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return INFINITY;
    return std::max(a, b);
}

double BothLower(double a, double b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return std::max(a, b);
}

double BothUpper(double a, double b) {
    if (std::isnan(a)) return b;
    if (std::isnan(b)) return a;
    return std::min(a, b);
}

}  // namespace

void CUT_SORTER_BOX_INDEX::Insert(ENTRY* entry, const BOX_2D& box) {
    if (!IsProperBox(box)) {
        odd.push_back(entry);
        return;
    }
    const int number = LevelOf(box);
    auto found = levels.find(number);
    if (found == levels.end()) {
        const double cellSize = CellSize(number);
        found = levels.emplace(number, LEVEL{cellSize, 1.0 / cellSize, {}}).first;
    }
    LEVEL& level = found->second;
    const std::uint64_t key = CellKey(CellNumber(box.x0, level.inverseCellSize),
                                      CellNumber(box.y0, level.inverseCellSize));
    const std::size_t at = level.cells.Find(key, CellCheckOf());
    const std::uint32_t check = CELL_TABLE::LowHalf(key);
    if (at == CELL_TABLE::kNone) {
        level.cells.Add(key, items.Add({box, entry, ITEMS::kNoItem, check}));
    } else {
        level.cells.SetHeadAt(at, items.Add({box, entry, level.cells.HeadAt(at), check}));
    }
}

void CUT_SORTER_BOX_INDEX::Remove(ENTRY* entry, const BOX_2D& box) {
    if (!IsProperBox(box)) {
        auto it = std::find(odd.begin(), odd.end(), entry);
        if (it == odd.end()) return;
        *it = odd.back();
        odd.pop_back();
        return;
    }
    auto found = levels.find(LevelOf(box));
    if (found == levels.end()) return;
    LEVEL& level = found->second;
    const std::uint64_t key = CellKey(CellNumber(box.x0, level.inverseCellSize),
                                      CellNumber(box.y0, level.inverseCellSize));
    const std::size_t at = level.cells.Find(key, CellCheckOf());
    if (at == CELL_TABLE::kNone) return;
    // Unlinked from the cell's chain; a cell left empty goes.
    std::uint32_t previous = ITEMS::kNoItem;
    for (std::uint32_t item = level.cells.HeadAt(at); item != ITEMS::kNoItem;
         previous = item, item = items[item].next) {
        if (items[item].entry != entry) continue;
        if (previous == ITEMS::kNoItem) {
            level.cells.SetHeadAt(at, items[item].next);
        } else {
            items[previous].next = items[item].next;
        }
        items.Free(item);
        return;
    }
}

template <typename BoxTest>
void CUT_SORTER_BOX_INDEX::CollectRange(const LEVEL& level, const CELL_RANGE& range, BoxTest test,
                                        std::vector<ENTRY*>& out) const {
    if (range.x0 > range.x1 || range.y0 > range.y1) return;
    const auto collect = [&](std::uint32_t item) {
        while (item != ITEMS::kNoItem) {
            const FILED& filed = items[item];
            if (test(filed.box)) out.push_back(filed.entry);
            item = filed.next;
        }
    };
    const CELL_TABLE& cells = level.cells;
    const double count = (static_cast<double>(range.x1 - range.x0) + 1.0) *
                         (static_cast<double>(range.y1 - range.y0) + 1.0);
    if (count > static_cast<double>(cells.Count())) {
        // Fewer filled cells than cells in the range: walk the filled ones.
        cells.ForEachCell(CellCheckOf(), [&](std::uint64_t key, std::uint32_t head) {
            const std::int64_t x = KeyX(key);
            const std::int64_t y = KeyY(key);
            if (x >= range.x0 && x <= range.x1 && y >= range.y0 && y <= range.y1) collect(head);
        });
        return;
    }
    const auto check = CellCheckOf();
    for (std::int64_t x = range.x0; x <= range.x1; ++x) {
        for (std::int64_t y = range.y0; y <= range.y1; ++y) {
            const std::size_t at = cells.Find(CellKey(x, y), check);
            if (at != CELL_TABLE::kNone) collect(cells.HeadAt(at));
        }
    }
}

bool CUT_SORTER_BOX_INDEX::AnswerAllForOddBox(const BOX_2D& box, std::vector<ENTRY*>& out) const {
    out.insert(out.end(), odd.begin(), odd.end());
    if (IsProperBox(box)) return false;
    // Nothing can be ruled out for a box that is not one.
    for (const auto& [number, level] : levels) {
        level.cells.ForEachCell(CellCheckOf(), [&](std::uint64_t, std::uint32_t head) {
            for (std::uint32_t item = head; item != ITEMS::kNoItem; item = items[item].next)
                out.push_back(items[item].entry);
        });
    }
    return true;
}

void CUT_SORTER_BOX_INDEX::FindHolders(const BOX_2D& box, double margin,
                                       std::vector<ENTRY*>& out) const {
    if (AnswerAllForOddBox(box, out)) return;
    // A holder, widened by margin, spans the box: it is no smaller than the
    // box less twice the margin.
    const double magnitude =
        std::fabs(box.x0) + std::fabs(box.x1) + std::fabs(box.y0) + std::fabs(box.y1);
    const double smallestHolder =
        std::max(box.x1 - box.x0, box.y1 - box.y0) - 2.0 * margin - Slack(magnitude, margin);
    const auto holds = [&box, margin](const BOX_2D& filed) {
        return MayEnclose(filed, box, margin);
    };
    for (const auto& [number, level] : levels) {
        const double cell = level.cellSize;
        const double inverse = level.inverseCellSize;
        if (cell < smallestHolder) continue;
        // A holder at this level is at most one cell wide and starts no
        // more than margin beyond the box's lower corner. One that holds the
        // box reaches its upper corner; one that is near starts within
        // margin of its lower corner and reaches at least margin short of
        // its upper one. The slack covers the rounding of the test's sums.
        const auto firstStart = [&](double low, double high) {
            const double holding = high - cell - Slack(high, cell);
            const double near = BothLower(high - margin - cell - Slack(high, margin + cell),
                                          low - margin - Slack(low, margin));
            return CellNumber(EitherLower(holding, near), inverse);
        };
        const CELL_RANGE range{firstStart(box.x0, box.x1), firstStart(box.y0, box.y1),
                               CellNumber(box.x0 + margin + Slack(box.x0, margin), inverse),
                               CellNumber(box.y0 + margin + Slack(box.y0, margin), inverse)};
        CollectRange(level, range, holds, out);
    }
}

void CUT_SORTER_BOX_INDEX::FindHeld(const BOX_2D& box, double margin,
                                    std::vector<ENTRY*>& out) const {
    if (AnswerAllForOddBox(box, out)) return;
    // The box test widens the box by these same sums, so a held box lies
    // inside the reach exactly: no larger, and starting inside it.
    const BOX_2D reach{box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
    const int highest = LevelOf(reach);
    const auto held = [&box, margin](const BOX_2D& filed) {
        return MayEnclose(box, filed, margin);
    };
    for (const auto& [number, level] : levels) {
        if (number > highest) break;
        const double inverse = level.inverseCellSize;
        // A box the box holds starts inside it; one that is near starts
        // within margin of its lower corner.
        const auto lastStart = [&](double low, double high, double reachHigh) {
            const double near = low + margin + Slack(low, margin);
            return CellNumber(BothUpper(reachHigh, EitherUpper(high, near)), inverse);
        };
        const CELL_RANGE range{CellNumber(reach.x0, inverse), CellNumber(reach.y0, inverse),
                               lastStart(box.x0, box.x1, reach.x1),
                               lastStart(box.y0, box.y1, reach.y1)};
        CollectRange(level, range, held, out);
    }
}
