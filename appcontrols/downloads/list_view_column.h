#pragma once
// LIST_VIEW_COLUMN: the column record every report list of the program
// inserts its columns from. One record serves consecutive columns: the
// title is reloaded and the width changed between insertions.
#include <cstdint>

#include "foundation/text/wide_string.h"

class CQZ_ControlListView;

// The mask of an ordinary column: width and text.
inline constexpr std::uint32_t kListColumnWidthAndText = 6;
// The mask bit that gives the column's image index.
inline constexpr std::uint32_t kListColumnImage = 0x10;

struct LIST_VIEW_COLUMN {
    std::uint32_t mask = 0;
    std::uint32_t format = 0;  // 0: left aligned
    std::uint32_t width = 10;
    CQZ_String title;
    std::uint32_t subItem = 0;
    std::uint32_t image = 0;
    std::int32_t order = 0;
    std::uint8_t flag = 0;  // reserved
    CQZ_String text;        // reserved

    // The title from the string table.
    bool LoadTitle(std::uint32_t stringId) { return title.LoadResource(stringId); }
    // Inserts the column at `position`; false when the list refuses it.
    bool InsertInto(CQZ_ControlListView& list, int position) const;
};
