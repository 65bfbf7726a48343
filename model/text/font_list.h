#pragma once
// Helpers over lists of owned font records: order by display name and
// lookup by exact display name.
#include <memory>
#include <string_view>
#include <vector>

#include "model/text/font_info.h"

using FONT_LIST = std::vector<std::unique_ptr<FONT_INFO>>;

// By display name ignoring case; names that differ only in case are ordered
// exactly so that equal names end up next to each other.
void SortFontList(FONT_LIST& list);

// The index of the first record with exactly this display name, or -1.
int IndexOfFontName(const FONT_LIST& list, std::u16string_view name);

// A new record made like `font` (FONT_INFO::CopyFrom).
std::unique_ptr<FONT_INFO> CopyOfFont(const FONT_INFO& font);
