#pragma once
// Moving one entry of an ordered list (pages of a document, documents of the
// open-document list) as the page bar and the document tabs drag them.
#include <utility>
#include <vector>

// False when `from` equals `to`; otherwise true, also when nothing moved.
// Negative indices count as 0. Moving down, `to` names the gap before the
// entry that stood there (so to = count moves to the end); moving up, the
// entry lands at `to`. Indices past the end move nothing.
template <typename Entry>
bool MoveListEntry(std::vector<Entry>& list, int from, int to) {
    if (from == to) return false;
    if (from < 0) from = 0;
    if (to < 0) to = 0;
    const int count = static_cast<int>(list.size());
    int target;
    if (from < to) {
        if (from >= count || to < 1 || to > count) return true;
        target = to - 1;
    } else if (from > to) {
        if (from >= count || to >= count) return true;
        target = to;
    } else {
        return true;
    }
    Entry moved = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + target, std::move(moved));
    return true;
}
