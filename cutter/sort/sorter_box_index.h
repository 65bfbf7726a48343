#pragma once
// CUT_SORTER_BOX_INDEX: the boxes of one sorter list's entries while the list
// is filled, so that nesting a path among many others looks only at the
// entries whose boxes could hold it, or that it could hold, instead of at
// every entry. Answers are supersets in no particular order: the caller puts
// them in list order and makes the exact test.
//
// Boxes are filed in a hierarchy of square cells (the smallest 16 units wide,
// each level twice the one below): a box goes to the level whose cells are at
// least as wide as its larger side, in the cell of its lower corner. Each
// cell keeps the boxes too, so that among many overlapping boxes a query
// answers only those that pass the box test itself. A cell's boxes are a
// chain of items in one store shared by the levels.
#include <cstdint>
#include <map>
#include <vector>

#include "cutter/sort/cell_item_store.h"
#include "cutter/sort/cell_table.h"
#include "geometry/math/box_2d.h"

class CQZ_MivoCutObjectSorterEntry;

class CUT_SORTER_BOX_INDEX {
public:
    using ENTRY = CQZ_MivoCutObjectSorterEntry;

    void Insert(ENTRY* entry, const BOX_2D& box);
    // The box must be the one the entry was inserted with.
    void Remove(ENTRY* entry, const BOX_2D& box);
    // Every entry whose box may enclose the box: holds it, or has each side
    // within margin of the box's side (and, widened by margin, holds it), as
    // a path's box test before its containment test asks.
    void FindHolders(const BOX_2D& box, double margin, std::vector<ENTRY*>& out) const;
    // Every entry whose box the box may enclose, by the same test.
    void FindHeld(const BOX_2D& box, double margin, std::vector<ENTRY*>& out) const;

private:
    struct FILED {
        BOX_2D box;
        ENTRY* entry;
        std::uint32_t next;       // the cell's next item
        std::uint32_t cellCheck;  // the low half of the cell key's hash
    };
    using ITEMS = CELL_ITEM_STORE<FILED>;
    static_assert(ITEMS::kNoItem == CELL_TABLE::kNoItem);
    struct LEVEL {
        double cellSize;
        double inverseCellSize;
        CELL_TABLE cells;
    };

    struct CELL_RANGE {
        std::int64_t x0, y0, x1, y1;
    };

    // Adds the odd boxes; for a query box that is not one, every entry, and
    // true.
    bool AnswerAllForOddBox(const BOX_2D& box, std::vector<ENTRY*>& out) const;
    // Adds the entries filed in the range's cells whose boxes pass the test.
    template <typename BoxTest>
    void CollectRange(const LEVEL& level, const CELL_RANGE& range, BoxTest test,
                      std::vector<ENTRY*>& out) const;
    // What an item keeps of its cell's key, by the item's number.
    auto CellCheckOf() const {
        return [this](std::uint32_t item) { return items[item].cellCheck; };
    }

    ITEMS items;
    std::map<int, LEVEL> levels;
    // Boxes that are not boxes (a side of NaN, or turned inside out): always
    // answered.
    std::vector<ENTRY*> odd;
};
