// The sort passes of a sorter list: the four sweeps that start near a side of
// the mat and go on by nearest neighbour inside a window that grows band by
// band, and the two paint-order passes.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "cutter/sort/cut_sorter_entry.h"
#include "cutter/sort/cut_sorter_list.h"
#include "cutter/sort/start_point_tree.h"

namespace {

using ENTRY = CQZ_MivoCutObjectSorterEntry;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Beyond this many single steps a threshold or window side jumps straight to
// where the steps would take it.
constexpr int kMaxSingleSteps = 1 << 16;
// The column tolerance of FirstByColumns, in internal units.
constexpr double kColumnTolerance = 2.0;

// The side of the window a sweep grows, and in which direction.
enum SWEEP_SIDE : int { GROW_Y_MAX, GROW_Y_MIN, GROW_X_MAX, GROW_X_MIN };

enum SWEEP_FIRST_PICK : int { PICK_BY_ROWS, PICK_BY_COLUMNS, PICK_FROM_CORNER };

// One row of the sweep table: the tie direction for the near (even) and far
// (odd) origin corners, without and with SORT_FROM_FARTHEST, the first pick
// and the growing side.
struct SWEEP_RULE {
    int nearDirection;
    int farDirection;
    SWEEP_FIRST_PICK firstPick;
    SWEEP_SIDE side;
};

SWEEP_RULE RuleOf(int mode, std::int32_t orientation) {
    switch (mode) {
    case SORT_MODE_ROWS_UP: return {1, 0, PICK_BY_ROWS, GROW_Y_MAX};
    case SORT_MODE_ROWS_DOWN: return {1, 0, PICK_FROM_CORNER, GROW_Y_MIN};
    case SORT_MODE_COLUMNS_RIGHT: return {3, 2, PICK_BY_COLUMNS, GROW_X_MAX};
    default:
        if (orientation == 1) return {3, 2, PICK_BY_COLUMNS, GROW_X_MIN};
        return {0, 1, PICK_FROM_CORNER, GROW_X_MIN};
    }
}

// Where repeated steps of size step from value first reach target (moving
// up with a positive sign, down with a negative one): the same sums the
// steps make, or for very many steps (or steps too small to move the value)
// the closed form, never short of the target.
double StepUntilReached(double value, double target, double step, int sign) {
    const auto reached = [&](double v) { return sign > 0 ? v >= target : v <= target; };
    for (int i = 0; i < kMaxSingleSteps && !reached(value); ++i) {
        const double next = value + sign * step;
        if (next == value) break;
        value = next;
    }
    if (reached(value)) return value;
    const double count = std::ceil(std::fabs(target - value) / step);
    value += sign * count * step;
    return reached(value) ? value : target;
}

class CUT_SWEEP {
public:
    CUT_SWEEP(std::vector<ENTRY*>& listEntries, const CUT_SORT_CONTEXT& sortContext)
        : entries(listEntries), context(sortContext) {}

    void Run();

private:
    ENTRY* FirstByLines(bool rows, double tolerance, int preference);
    ENTRY* FirstByRows();
    ENTRY* FirstByColumns();
    ENTRY* FirstFromCorner();
    bool NextNearestInWindow(std::size_t& next);
    bool GrowWindow();
    void Place(std::size_t index);
    void PlaceOutOfReach();

    std::vector<ENTRY*>& entries;
    const CUT_SORT_CONTEXT& context;
    std::vector<POINT_2D> starts;
    std::vector<std::uint8_t> hasStart;
    std::vector<ENTRY*> placed;
    std::optional<START_POINT_TREE> tree;
    BOX_2D window{};
    SWEEP_SIDE side = GROW_Y_MAX;
    double growth = 0.0;  // B, internal units
    double band = 1.0;
    int direction = 0;
    POINT_2D current{0.0, 0.0};
};

void CUT_SWEEP::Run() {
    const std::size_t count = entries.size();
    starts.assign(count, POINT_2D{0.0, 0.0});
    hasStart.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        double x = 0.0;
        double y = 0.0;
        if (entries[i]->GetStartPoint(x, y) && std::isfinite(x) && std::isfinite(y)) {
            starts[i] = POINT_2D{x, y};
            hasStart[i] = 1;
        }
    }

    const bool roller = (context.flags & SORT_ROLLER_BANDS) != 0;
    double width = context.matWidth / 1000.0;
    double height = context.matHeight / 1000.0;
    if (context.orientation == 1) std::swap(width, height);
    window = BOX_2D{-50.0, -50.0, 96.0 * width + 50.0, 96.0 * height + 50.0};
    growth = roller ? 96.0 * context.step : 0.0;
    band = roller ? context.step : 1.0;
    const SWEEP_RULE rule = RuleOf(context.mode, context.orientation);
    const bool farCorner = context.originCorner == 1 || context.originCorner == 3;
    const bool fromFarthest = (context.flags & SORT_FROM_FARTHEST) != 0;
    // F flips the pair: the near corner then takes the far corner's rule.
    direction = (farCorner != fromFarthest) ? rule.farDirection : rule.nearDirection;
    side = rule.side;
    if (roller) {
        switch (side) {
        case GROW_Y_MAX: window.y1 = growth; break;
        case GROW_Y_MIN: window.y0 = window.y1 - growth; break;
        case GROW_X_MAX: window.x1 = growth; break;
        case GROW_X_MIN: window.x0 = window.x1 - growth; break;
        }
    }

    ENTRY* first = nullptr;
    switch (rule.firstPick) {
    case PICK_BY_ROWS: first = FirstByRows(); break;
    case PICK_BY_COLUMNS: first = FirstByColumns(); break;
    case PICK_FROM_CORNER: first = FirstFromCorner(); break;
    }
    if (first == nullptr) return;  // no entry has a start point: the order stays

    std::vector<START_POINT_TREE::START_POINT> points;
    std::size_t firstIndex = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i] == first) firstIndex = i;
        if (hasStart[i] && entries[i] != first && !entries[i]->visited) {
            points.push_back({starts[i], static_cast<std::uint32_t>(i)});
        }
    }
    tree.emplace(std::move(points));
    Place(firstIndex);

    while (tree->Count() > 0) {
        std::size_t next = 0;
        if (NextNearestInWindow(next)) {
            Place(next);
        } else if (!GrowWindow()) {
            break;
        }
    }
    PlaceOutOfReach();
    // Entries without a start point keep their order behind the others.
    for (std::size_t i = 0; i < count; ++i) {
        if (!hasStart[i]) placed.push_back(entries[i]);
    }
    entries.swap(placed);
}

void CUT_SWEEP::Place(std::size_t index) {
    entries[index]->visited = 1;
    placed.push_back(entries[index]);
    current = starts[index];
    tree->Remove(static_cast<std::uint32_t>(index));
}

// Rows are lines of y, columns lines of x: the lowest line comes first, and
// within a line (starts closer than the tolerance across it) the preference
// along it: -1 the smaller, +1 the larger coordinate, 0 the first in the list.
// Entries without a start are marked visited and passed over.
ENTRY* CUT_SWEEP::FirstByLines(bool rows, double tolerance, int preference) {
    const auto across = [rows](const POINT_2D& p) { return rows ? p.y : p.x; };
    const auto along = [rows](const POINT_2D& p) { return rows ? p.x : p.y; };
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->visited) continue;
        if (!hasStart[i]) {
            entries[i]->visited = 1;
            continue;
        }
        if (!best) {
            best = i;
            continue;
        }
        const POINT_2D& p = starts[i];
        const POINT_2D& b = starts[*best];
        if (std::fabs(across(p) - across(b)) < tolerance) {
            if ((preference < 0 && along(p) < along(b)) ||
                (preference > 0 && along(p) > along(b))) {
                best = i;
            }
        } else if (across(p) < across(b)) {
            best = i;
        }
    }
    return best ? entries[*best] : nullptr;
}

// Direction 1 prefers the smaller x in a row, direction 0 the larger.
ENTRY* CUT_SWEEP::FirstByRows() {
    const int preference = direction == 1 ? -1 : direction == 0 ? 1 : 0;
    return FirstByLines(true, 96.0 * band, preference);
}

// Direction 2 prefers the smaller y in a column, direction 3 the larger.
ENTRY* CUT_SWEEP::FirstByColumns() {
    const int preference = direction == 2 ? -1 : direction == 3 ? 1 : 0;
    return FirstByLines(false, kColumnTolerance, preference);
}

ENTRY* CUT_SWEEP::FirstFromCorner() {
    const double step = (context.flags & SORT_ROLLER_BANDS) != 0 ? 96.0 * band : 1.0;
    const POINT_2D corner{direction == 1 ? window.x0 : window.x1, window.y1};
    // The threshold drops step by step until some entry starts at or above
    // it, which is where the highest start lies.
    double highest = -kInfinity;
    bool any = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->visited || !hasStart[i]) continue;
        highest = std::max(highest, starts[i].y);
        any = true;
    }
    if (!any) return nullptr;
    double threshold = window.y0;
    if (step > 0.0 && std::isfinite(step)) {
        threshold = StepUntilReached(threshold - step, highest, step, -1);
    }
    threshold = std::min(threshold, highest);
    std::optional<std::size_t> best;
    double bestDistance = kInfinity;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->visited || !hasStart[i] || starts[i].y < threshold) continue;
        const double d = Distance(starts[i], corner);
        if (!best || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best ? entries[*best] : nullptr;
}

bool CUT_SWEEP::NextNearestInWindow(std::size_t& next) {
    std::uint32_t order = 0;
    if (!tree->Nearest(current, window, order)) return false;
    next = order;
    return true;
}

// Grows the window's side, band by band, until the next start point that the
// growth can ever take in lies inside. False when none can: the side does not
// grow (no roller bands), or every start left lies beyond the other sides.
bool CUT_SWEEP::GrowWindow() {
    if (!(growth > 0.0) || !std::isfinite(growth)) return false;
    BOX_2D reach = window;
    const bool alongX = side == GROW_X_MAX || side == GROW_X_MIN;
    const bool upward = side == GROW_Y_MAX || side == GROW_X_MAX;
    double& moving = side == GROW_Y_MAX   ? window.y1
                     : side == GROW_Y_MIN ? window.y0
                     : side == GROW_X_MAX ? window.x1
                                          : window.x0;
    double& reachSide = side == GROW_Y_MAX   ? reach.y1
                        : side == GROW_Y_MIN ? reach.y0
                        : side == GROW_X_MAX ? reach.x1
                                             : reach.x0;
    reachSide = upward ? kInfinity : -kInfinity;
    double target = 0.0;
    if (!tree->Extreme(reach, alongX ? 0 : 1, !upward, target)) return false;
    moving = StepUntilReached(moving, target, growth, upward ? 1 : -1);
    return true;
}

// What no window reaches follows, nearest first from the last placed start.
void CUT_SWEEP::PlaceOutOfReach() {
    const BOX_2D everywhere{-kInfinity, -kInfinity, kInfinity, kInfinity};
    std::uint32_t order = 0;
    while (tree->Nearest(current, everywhere, order)) {
        if (context.problems != nullptr) {
            context.problems->push_back(
                {SORT_PROBLEM_OUT_OF_REACH, entries[order]->GetStartPath()});
        }
        Place(order);
    }
}

void StablePaintOrder(std::vector<ENTRY*>& entries, bool descending) {
    std::stable_sort(entries.begin(), entries.end(), [descending](const ENTRY* a, const ENTRY* b) {
        return descending ? a->paintOrder > b->paintOrder : a->paintOrder < b->paintOrder;
    });
}

// The member lists below the list that hold entries, each before the list
// that holds it.
std::vector<CUT_SORTER_LIST*> InnerListsInnermostFirst(CUT_SORTER_LIST& list) {
    std::vector<CUT_SORTER_LIST*> order;
    std::vector<CUT_SORTER_LIST*> pending{&list};
    while (!pending.empty()) {
        CUT_SORTER_LIST* current = pending.back();
        pending.pop_back();
        for (ENTRY* entry : current->Entries()) {
            // An empty list has nothing to order, nor lists below it.
            if (!entry->HasMemberList() || entry->Members().IsEmpty()) continue;
            order.push_back(&entry->Members());
            pending.push_back(&entry->Members());
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace

void CUT_SORTER_LIST::SortByPaintOrder(bool descending) {
    Compact();
    StablePaintOrder(entries, descending);
    Renumber();
}

void CUT_SORTER_LIST::MoveCompoundsFirst() {
    Compact();
    std::stable_partition(entries.begin(), entries.end(),
                          [](const ENTRY* e) { return e->GetKind() == SORTER_ENTRY_COMPOUND; });
    Renumber();
}

void CUT_SORTER_LIST::Sort(int depth, const CUT_SORT_CONTEXT& context) {
    if (depth == 0) ResetVisited();
    const bool paintOrder =
        context.mode == SORT_MODE_BACK_TO_FRONT || context.mode == SORT_MODE_FRONT_TO_BACK;
    const bool descending = context.mode == SORT_MODE_FRONT_TO_BACK;
    const auto sortOne = [&](CUT_SORTER_LIST& list) {
        // Most member lists are empty: nothing to order, nothing to mark.
        if (list.IsEmpty()) return;
        if (paintOrder) {
            list.SortByPaintOrder(descending);
        } else {
            list.Compact();
            CUT_SWEEP(list.entries, context).Run();
            list.Renumber();
        }
        if ((context.flags & SORT_KEEP_COMPOUND) != 0) list.MoveCompoundsFirst();
    };
    // Inner lists are ordered before the lists that hold their containers,
    // whose sweeps start from the members' order. Walked without recursion.
    const bool innerFirst = (context.flags & SORT_INNER_FIRST) != 0;
    const std::vector<CUT_SORTER_LIST*> inner = innerFirst || paintOrder
                                                    ? InnerListsInnermostFirst(*this)
                                                    : std::vector<CUT_SORTER_LIST*>{};
    if (innerFirst) {
        for (CUT_SORTER_LIST* list : inner) sortOne(*list);
    }
    sortOne(*this);
    // A paint-order pass orders the members of every entry the same way.
    if (paintOrder) {
        for (CUT_SORTER_LIST* list : inner) list->SortByPaintOrder(descending);
    }
}
