#pragma once
// A tree view whose notifications become virtual operations, with recursive
// sorting through a virtual comparison of the items' user values.
#include <cstdint>
#include <vector>

#include "ui/controls/control.h"

class CQZ_ControlTree : public CQZ_Control {
public:
    // Negative when a goes first; the base keeps the order (1).
    virtual int CompareItems(platform::LPARAM a, platform::LPARAM b);
    virtual void OnSelChangedNotify(platform::NMTREEVIEWW* notification);
    virtual void OnExpandingNotify(platform::NMTREEVIEWW* notification);
    virtual void OnExpandedNotify(platform::NMTREEVIEWW* notification);
    virtual void OnDoubleClickNotify(platform::HTREEITEM item);
    virtual void OnBeginDrag(platform::NMTREEVIEWW* notification);
    virtual void OnRightClickNotify(platform::HTREEITEM item);
    virtual void OnContextMenu(platform::HTREEITEM item, int x, int y, unsigned int flags);
    virtual void OnSelChanged(platform::HTREEITEM item);
    virtual void OnExpanding(platform::HTREEITEM item);
    virtual void OnItemDoubleClick(platform::HTREEITEM item);
    virtual bool ReservedTreeQuery();

    // Hands the tree's own notifications to the operations above; false always.
    bool OnNotify(std::uint32_t id, platform::NMHDR* header);
    bool DeleteChildren(platform::HTREEITEM item);
    // Sorts the item's children with CompareItems, then theirs, recursively;
    // false when the first sort fails.
    bool SortChildren(platform::HTREEITEM item);

    // Filled by derived trees; the base only frees them.
    std::vector<std::uintptr_t> derivedItems;
    std::vector<std::uintptr_t> derivedValues;

private:
    static int Compare(platform::LPARAM a, platform::LPARAM b, platform::LPARAM tree);
};
