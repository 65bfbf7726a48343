#pragma once
// SNAP_LINES: snapping the dragged selection's bounds to the grid, the
// page's guidelines and the edges and centres of the page's other objects.
// The lines live in the page's GUIDELINE_LIST (its snap fields); this class
// is the editing code's view of them. The arrow tool builds the object lines
// when a drag starts (Clear, Build); the mat view snaps the proposed
// rectangle on every mouse move (SnapRectToGrid) and draws the hits
// (DrawHits). Main thread only.
//
// Building collects every line and sorts each list once (n log n); each
// edge is then found with one binary search. Positions are ints in internal
// units, so comparisons are exact.
#include <cstdint>
#include <vector>

#include "editing/snap/snap_settings.h"
#include "geometry/math/box_2d.h"
#include "model/document/guideline_list.h"
#include "platform/core/flag_enum.h"

class CQZ_MivoObject;
class SELECTION_SET;
struct DRAW_SURFACE;
struct PAGE_DATA;

// Which edges of the rectangle snap.
enum SNAP_FLAGS : int {
    SNAP_NONE = 0,
    SNAP_LEFT = 1,
    SNAP_TOP = 2,
    SNAP_RIGHT = 4,
    SNAP_BOTTOM = 8,
    SNAP_EXACT = 0x100,  // the tolerance counts as 0 for this call
};
template <>
inline constexpr bool kIsFlagEnum<SNAP_FLAGS> = true;

// The lines each edge and centre of a rectangle snapped to, or null. They
// stay valid until the next snap or the next Clear.
struct SNAP_HITS {
    const SNAP_LINE* left = nullptr;
    const SNAP_LINE* centerX = nullptr;
    const SNAP_LINE* right = nullptr;
    const SNAP_LINE* top = nullptr;
    const SNAP_LINE* centerY = nullptr;
    const SNAP_LINE* bottom = nullptr;

    int Count() const;
};

// A pixel rectangle (internal units) that a drawing touched.
struct SNAP_DIRTY_RECT {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class SNAP_LINES {
public:
    using LineList = std::vector<std::unique_ptr<SNAP_LINE>>;

    explicit SNAP_LINES(GUIDELINE_LIST& guides) : lists(guides) {}

    // Deletes every object line of both lists.
    void Clear();
    // Adds the lines of the page's objects, the selected ones left out; the
    // objects of a layer (a folder) are taken one by one. A null page adds
    // nothing.
    void Build(PAGE_DATA* page);
    // Adds the lines of one object (or, snapping inside groups, of each part
    // of a container). A new line goes before the lines of equal position
    // already listed; lines added together keep, among equal positions, the
    // later before the earlier.
    void AddObjectLines(CQZ_MivoObject* object, bool skipSelected);

    // The line of the list nearest to the value when it lies within the
    // tolerance, else null. On a tie the line the binary search meets first.
    static const SNAP_LINE* FindNearest(const LineList& list, int32_t value, int tolerance);

    // The edges of the rectangle (internal units) to the nearest grid line,
    // left before right and top before bottom; the number of axes snapped.
    int SnapToGrid(const BOX_2D& rect, SNAP_FLAGS flags, SNAP_HITS& hits);
    // The edges to the nearest guideline within the tolerance; the number of
    // axes snapped.
    int SnapToGuides(const BOX_2D& rect, SNAP_FLAGS flags, SNAP_HITS& hits);

    // Strokes the hit lines in blue, each stretched to cover the selection's
    // bounds, and answers how many were drawn; dirty receives their extent.
    int DrawHits(SELECTION_SET& selection, const SNAP_HITS& hits, DRAW_SURFACE* surface,
                 SNAP_DIRTY_RECT& dirty);

    const LineList& Vertical() const { return lists.verticalSnapLines; }
    const LineList& Horizontal() const { return lists.horizontalSnapLines; }

private:
    GUIDELINE_LIST& lists;

    static void CollectLines(const SNAP_SETTINGS& settings, CQZ_MivoObject* object,
                             bool skipSelected, LineList& vertical, LineList& horizontal);
    // Sorts the new lines and merges them in front of equal old ones.
    static void MergeLines(LineList& list, LineList& added);
};

// The snapping of one proposed rectangle (internal units): the grid first,
// then the guidelines, then the object lines; the number of hits (0 to 6).
int SnapRectToGrid(SNAP_LINES& lines, const BOX_2D& rect, SNAP_FLAGS flags, SNAP_HITS& hits);

// The view of the page's snap lines; the page must have its guideline list.
SNAP_LINES SnapLinesOf(PAGE_DATA& page);
