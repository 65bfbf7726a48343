#pragma once
// The rows of the layers list and where a dragged selection lands between
// them. Rows run topmost first: the page root's children from last to
// first, each expanded group kind followed by its own children, last first.
// A gap is the place between two rows (gap 0 above the first row, gap n
// below the last); a level is the tree depth the dropped objects take.
#include <vector>

#include "model/object/object.h"
#include "model/object/object_types.h"

struct PAGE_DATA;

// Layout of one row, in pixels.
constexpr int kLayerRowHeight = 32;
constexpr int kLayerIndent = 16;
constexpr int kLayerIconColumn = 56;    // x where the tree starts
constexpr int kLayerDropLevelX = 88;    // x of level 0 in a drag
constexpr int kLayerClickSlop = 5;      // a press that moves at most this far is a click

// Groups, folders and the other container codes the list can open.
inline bool IsLayerGroupKind(const CQZ_MivoObject* object) {
    return object != nullptr && IsGroupLikeType(object->type);
}

// The page's rows; each object is told its row number. No page: no rows.
void BuildLayerRows(PAGE_DATA* page, std::vector<CQZ_MivoObject*>& rows);

// The levels a drop into `gap` may take.
struct LAYER_LEVEL_RANGE {
    int lowest = 0;
    int highest = 0;
};
LAYER_LEVEL_RANGE AllowedDropLevels(const std::vector<CQZ_MivoObject*>& rows, int gap);

// The gap under a point of the list (y from the list's top; the first
// visible row given), the gap's row among the visible rows and the level.
struct LAYER_DROP_GAP {
    int gap = 0;
    int gapRow = 0;
    int level = 0;
};
LAYER_DROP_GAP HitTestDropGap(const std::vector<CQZ_MivoObject*>& rows, int firstVisible, int x,
                              int y);

// Where a drop at the gap and level puts the page's selected objects: into
// `target`, right after `sibling` in its child list (so just above the
// sibling's row), or at the start of the list (its bottom row) without a
// sibling. Refused: nothing moves.
struct LAYER_DROP_TARGET {
    CQZ_MivoObject* target = nullptr;
    CQZ_MivoObject* sibling = nullptr;
    bool refused = true;
};
LAYER_DROP_TARGET FindDropTarget(const std::vector<CQZ_MivoObject*>& rows, int gap, int level);
