#pragma once
// Which solid fill colours and which fonts a page uses: the project
// information panes count each page into its own map once and merge the
// page maps for "All Pages". The counter objects are only the context of
// the counting walks; nothing is added to them.
#include <cstdint>
#include <map>
#include <string>

#include "shapeops/object_utils_base.h"

class CQZ_MivoObject;
struct FONT_INFO;
struct PAGE_DATA;

class CQZ_MivoObjectUtilsColorCounter : public CQZ_MivoObjectUtilsBase {
public:
    ~CQZ_MivoObjectUtilsColorCounter() override = default;
};

class CQZ_MivoObjectUtilsFontCounter : public CQZ_MivoObjectUtilsBase {
public:
    ~CQZ_MivoObjectUtilsFontCounter() override = default;
};

// Fill colour as a colour reference (0x00BBGGRR) -> objects filled with it.
using COLOR_COUNT_MAP = std::map<std::uint32_t, std::int32_t>;

// Font face name (ordered by UTF-16 code unit) -> glyphs set in it; changed
// is set whenever a name enters or leaves the map.
struct FONT_USAGE_MAP {
    std::map<std::u16string, std::int32_t> counts;
    std::uint8_t changed = 0;
};

// False without a map; else the page's layers are counted into it.
bool CountColorsOfPage(CQZ_MivoObjectUtilsColorCounter* counter, PAGE_DATA* page,
                       COLOR_COUNT_MAP* map);
// An object with children counts its children only; a leaf filled with a
// solid colour adds 1 to that colour.
void CountColorsRecursive(CQZ_MivoObjectUtilsColorCounter* counter, CQZ_MivoObject* object,
                          COLOR_COUNT_MAP* map);
void AddColorCount(COLOR_COUNT_MAP* map, std::uint32_t colorRef);
void MergeColorCounts(COLOR_COUNT_MAP* map, const COLOR_COUNT_MAP& other);

// Every glyph below the object adds 1 to its font's face name.
void CountFontsRecursive(CQZ_MivoObjectUtilsFontCounter* counter, CQZ_MivoObject* object,
                         FONT_USAGE_MAP* map);
// The count after adding; -1 without a font or map.
std::int32_t CountFontUsage(FONT_USAGE_MAP* map, const FONT_INFO* font);
// The count left, 0 when the name left the map; -1 without a font or for a
// name not in the map.
std::int32_t ReleaseFontUsage(FONT_USAGE_MAP* map, const FONT_INFO* font);
void MergeFontUsage(FONT_USAGE_MAP* map, const FONT_USAGE_MAP& other);
