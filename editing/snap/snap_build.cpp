// Collecting the edge and centre lines of the page's objects.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "editing/snap/snap_lines.h"
#include "model/document/page_data.h"
#include "model/object/object.h"

namespace {

// A bounds value truncated toward zero, as the lines hold it; false for a
// value that no int32 holds (an object with broken bounds adds no line).
bool TruncateToInt(double value, int32_t& out) {
    if (!std::isfinite(value) || value <= std::numeric_limits<int32_t>::min() - 1.0 ||
        value >= std::numeric_limits<int32_t>::max() + 1.0) {
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

void AddLine(SNAP_LINES::LineList& list, int32_t position, int32_t from, int32_t to,
             CQZ_MivoObject* object) {
    list.push_back(std::make_unique<SNAP_LINE>(SNAP_LINE{position, from, to, object, false}));
}

bool ByPosition(const std::unique_ptr<SNAP_LINE>& a, const std::unique_ptr<SNAP_LINE>& b) {
    return a->position < b->position;
}

}  // namespace

void SNAP_LINES::Clear() {
    lists.verticalSnapLines.clear();
    lists.horizontalSnapLines.clear();
}

void SNAP_LINES::Build(PAGE_DATA* page) {
    if (page == nullptr || !page->root) return;
    const SNAP_SETTINGS settings = ReadSnapSettings();
    LineList vertical;
    LineList horizontal;
    for (CQZ_MivoObject* layer : page->root->children) {
        // A layer holds objects; its own bounds are no object's edges.
        if (layer->type == OBJECT_TYPE_FOLDER) {
            for (CQZ_MivoObject* child : layer->children) {
                CollectLines(settings, child, true, vertical, horizontal);
            }
        } else {
            CollectLines(settings, layer, true, vertical, horizontal);
        }
    }
    MergeLines(lists.verticalSnapLines, vertical);
    MergeLines(lists.horizontalSnapLines, horizontal);
}

void SNAP_LINES::AddObjectLines(CQZ_MivoObject* object, bool skipSelected) {
    const SNAP_SETTINGS settings = ReadSnapSettings();
    LineList vertical;
    LineList horizontal;
    CollectLines(settings, object, skipSelected, vertical, horizontal);
    MergeLines(lists.verticalSnapLines, vertical);
    MergeLines(lists.horizontalSnapLines, horizontal);
}

void SNAP_LINES::CollectLines(const SNAP_SETTINGS& settings, CQZ_MivoObject* object,
                              bool skipSelected, LineList& vertical, LineList& horizontal) {
    if (object == nullptr) return;
    if (settings.snapInsideGroups && IsGroupLikeType(object->type)) {
        for (CQZ_MivoObject* child : object->children) {
            CollectLines(settings, child, skipSelected, vertical, horizontal);
        }
        return;
    }
    // The dragged objects do not snap to themselves.
    if (skipSelected && object->selected) return;
    const BOX_2D& b = object->GetBounds();
    int32_t x0, y0, x1, y1, cx, cy;
    if (!TruncateToInt(b.x0, x0) || !TruncateToInt(b.y0, y0) || !TruncateToInt(b.x1, x1) ||
        !TruncateToInt(b.y1, y1) || !TruncateToInt((b.x1 - b.x0) * 0.5 + b.x0, cx) ||
        !TruncateToInt((b.y1 - b.y0) * 0.5 + b.y0, cy)) {
        return;
    }
    AddLine(vertical, x0, y0, y1, object);
    AddLine(vertical, x1, y0, y1, object);
    if (settings.snapToCenters) AddLine(vertical, cx, cy, cy, object);
    AddLine(horizontal, y0, x0, x1, object);
    AddLine(horizontal, y1, x0, x1, object);
    if (settings.snapToCenters) AddLine(horizontal, cy, cx, cx, object);
}

void SNAP_LINES::MergeLines(LineList& list, LineList& added) {
    if (added.empty()) return;
    // Inserted one at a time, each new line would go before the lines of
    // equal position: among equal positions the last added comes first.
    // Sorting (position, place from the end) keys gives exactly that order;
    // the keys sit side by side in memory, so the sort does not chase the
    // lines through the heap.
    std::vector<std::pair<int32_t, uint32_t>> keys(added.size());
    const auto count = static_cast<uint32_t>(added.size());
    for (uint32_t i = 0; i < count; ++i) keys[i] = {added[i]->position, count - 1 - i};
    std::sort(keys.begin(), keys.end());
    LineList sorted(added.size());
    for (uint32_t i = 0; i < count; ++i) sorted[i] = std::move(added[count - 1 - keys[i].second]);
    added.clear();
    if (list.empty()) {
        list = std::move(sorted);
        return;
    }
    // std::merge takes from the first range on ties: new before old.
    LineList merged;
    merged.reserve(list.size() + sorted.size());
    std::merge(std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()),
               std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()),
               std::back_inserter(merged), ByPosition);
    list = std::move(merged);
}

SNAP_LINES SnapLinesOf(PAGE_DATA& page) {
    return SNAP_LINES(*page.guidelines);
}
