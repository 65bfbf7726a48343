// The layers list's rows, drop gaps and drop targets.
#include "panels/layers/layer_rows.h"

#include <algorithm>

#include "model/document/page_data.h"
#include "model/object/object.h"
#include "model/object/object_types.h"

namespace {

// The row number is taken before the push, so it equals the object's index in the list. Objects
// under a closed group are not visited and keep the listRow they had.
void AddRow(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& rows) {
    object->listRow = static_cast<int>(rows.size());
    rows.push_back(object);
    if (!IsLayerGroupKind(object) || !object->expanded) return;
    for (std::size_t i = object->children.size(); i-- > 0;) AddRow(object->children[i], rows);
}

// The last child has the topmost row in its group, so a drop after it lands directly under the
// group's own row.
CQZ_MivoObject* LastChild(CQZ_MivoObject* object) {
    return object->children.empty() ? nullptr : object->children.back();
}

// An open group with children does not count: the row below it is its own child, whose depth
// already stands for a drop inside.
bool OpensBelow(CQZ_MivoObject* object) {
    return IsLayerGroupKind(object) && (!object->expanded || object->children.empty());
}

// Inside the target, after the sibling; a selected sibling gives way to its
// nearest earlier sibling that is not selected.
LAYER_DROP_TARGET Into(CQZ_MivoObject* target, CQZ_MivoObject* sibling) {
    LAYER_DROP_TARGET drop;
    // Only the page root and the group kinds hold rows of their own.
    if (target == nullptr || target->IsSelected()) return drop;
    if (target->type != OBJECT_TYPE_ROOT && !IsLayerGroupKind(target)) return drop;
    // A selected sibling moves with the drop and cannot mark a place. With children A, B, C and
    // both B and C selected, sibling C gives way to A; if A were selected too, the drop would go
    // to the start of the list.
    if (sibling != nullptr && sibling->IsSelected()) {
        int index = target->IndexOfChild(sibling);
        sibling = nullptr;
        while (--index >= 0) {
            CQZ_MivoObject* earlier = target->children[static_cast<std::size_t>(index)];
            if (!earlier->IsSelected()) {
                sibling = earlier;
                break;
            }
        }
    }
    drop.target = target;
    drop.sibling = sibling;
    drop.refused = false;
    return drop;
}

// The object itself or its ancestor at the depth; null when it lies higher.
CQZ_MivoObject* AncestorAtDepth(CQZ_MivoObject* object, int depth) {
    while (object != nullptr && object->GetDepth() > depth) object = object->parent;
    return object != nullptr && object->GetDepth() == depth ? object : nullptr;
}

}  // namespace

void BuildLayerRows(PAGE_DATA* page, std::vector<CQZ_MivoObject*>& rows) {
    rows.clear();
    if (page == nullptr || page->root == nullptr) return;
    CHILD_LIST& layers = page->root->children;
    // The root gets no row itself. The index is tested before it is decremented, so the unsigned
    // counter ends cleanly at 0.
    for (std::size_t i = layers.size(); i-- > 0;) AddRow(layers[i], rows);
}

LAYER_LEVEL_RANGE AllowedDropLevels(const std::vector<CQZ_MivoObject*>& rows, int gap) {
    const int count = static_cast<int>(rows.size());
    if (gap <= 0 || count == 0) return {0, 0};
    if (gap >= count) {
        CQZ_MivoObject* last = rows.back();
        return {0, last->GetDepth() + (IsLayerGroupKind(last) ? 1 : 0)};
    }
    CQZ_MivoObject* above = rows[gap - 1];
    CQZ_MivoObject* below = rows[gap];
    const int lowest = below->GetDepth();
    int extra = OpensBelow(above) ? 1 : 0;
    // The gap also closes the groups that end above it, so each of their levels is open. A row at
    // depth 3 over one at depth 1 allows levels 1 to 3.
    if (above->GetDepth() > lowest) extra = above->GetDepth() - lowest;
    return {lowest, lowest + extra};
}

LAYER_DROP_GAP HitTestDropGap(const std::vector<CQZ_MivoObject*>& rows, int firstVisible, int x,
                              int y) {
    const int count = static_cast<int>(rows.size());
    LAYER_DROP_GAP hit;
    int gapRow = y / kLayerRowHeight;
    // Past the middle of a row the gap below it is meant: y 50 is 18 pixels into row 1 and gives
    // 2, while y 48 is exactly 16 in and stays at 1.
    if (y % kLayerRowHeight > kLayerRowHeight / 2) ++gapRow;
    hit.gap = std::clamp(firstVisible + gapRow, 0, count);
    hit.gapRow = hit.gap - firstVisible;
    const LAYER_LEVEL_RANGE levels = AllowedDropLevels(rows, hit.gap);
    const int wanted = std::max(0, (x - kLayerDropLevelX) / kLayerIndent);
    // The pointer's level is only a wish: x 125 asks for (125 - 88) / 16 = 2, but a gap that
    // allows 0 to 1 gives 1.
    hit.level = std::clamp(wanted, levels.lowest, levels.highest);
    return hit;
}

LAYER_DROP_TARGET FindDropTarget(const std::vector<CQZ_MivoObject*>& rows, int gap, int level) {
    const int count = static_cast<int>(rows.size());
    if (count == 0 || gap < 0 || gap > count || level < 0) return {};
    CQZ_MivoObject* above = gap > 0 ? rows[gap - 1] : nullptr;
    if (gap < count) {
        CQZ_MivoObject* below = rows[gap];
        const int depth = below->GetDepth();
        if (level < depth) return {};
        if (level == depth) return Into(below->parent, below);
        // Deeper than the row below: the objects close the subtree above.
        if (above == nullptr) return {};
        if (OpensBelow(above) && level == above->GetDepth() + 1)
            return Into(above, LastChild(above));
        // The ancestor at this level ends its parent's rows here, so the drop takes the start of
        // that parent's child list, its bottom row. With depth 2 above, depth 0 below and level 1,
        // that is the list holding the depth 1 ancestor.
        CQZ_MivoObject* closing = AncestorAtDepth(above, level);
        return closing != nullptr ? Into(closing->parent, nullptr) : LAYER_DROP_TARGET{};
    }
    // Below the last row.
    CQZ_MivoObject* last = rows.back();
    // A level deeper than the last row means inside it; Into refuses when that row is not a group
    // kind.
    if (last->GetDepth() < level) return Into(last, LastChild(last));
    CQZ_MivoObject* closing = AncestorAtDepth(last, level);
    return closing != nullptr ? Into(closing->parent, nullptr) : LAYER_DROP_TARGET{};
}
