// The colour and font counting walks.
#include "shapeops/counters/color_font_counters.h"

#include "foundation/system/color.h"
#include "model/document/page_data.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/text/font_info.h"
#include "model/text/glyph.h"

bool CountColorsOfPage(CQZ_MivoObjectUtilsColorCounter* counter, PAGE_DATA* page,
                       COLOR_COUNT_MAP* map) {
    if (map == nullptr) return false;
    // A missing page counts as a page without colours, so this is a success and the map stays as
    // it is.
    if (page == nullptr || page->root == nullptr) return true;
    for (CQZ_MivoObject* layer : page->root->children) CountColorsRecursive(counter, layer, map);
    return true;
}

void CountColorsRecursive(CQZ_MivoObjectUtilsColorCounter* counter, CQZ_MivoObject* object,
                          COLOR_COUNT_MAP* map) {
    if (object == nullptr || map == nullptr) return;
    // A container's own fill is ignored, so a filled group of three red leaves adds 3 to red and
    // nothing for itself.
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) CountColorsRecursive(counter, child, map);
        return;
    }
    int fillType = 0;
    object->GetFillType(fillType);
    if (fillType != FILL_TYPE_COLOR) return;
    CQZ_Color colour;
    object->GetFillColor(colour);
    AddColorCount(map, colour.ToColorRef());
}

void AddColorCount(COLOR_COUNT_MAP* map, std::uint32_t colorRef) {
    // A colour not yet in the map is inserted with 0 and then raised to 1.
    if (map != nullptr) ++(*map)[colorRef];
}

void MergeColorCounts(COLOR_COUNT_MAP* map, const COLOR_COUNT_MAP& other) {
    if (map == nullptr) return;
    // Counts are added, not replaced, so merging the same page twice would double its share.
    for (const auto& [key, count] : other) (*map)[key] += count;
}

void CountFontsRecursive(CQZ_MivoObjectUtilsFontCounter* counter, CQZ_MivoObject* object,
                         FONT_USAGE_MAP* map) {
    if (object == nullptr || map == nullptr) return;
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) CountFontsRecursive(counter, child, map);
        return;
    }
    if (object->type != OBJECT_TYPE_GLYPH) return;
    // The type test above is what makes this cast valid.
    CountFontUsage(map, &static_cast<CQZ_MivoObjectGlyph*>(object)->font);
}

std::int32_t CountFontUsage(FONT_USAGE_MAP* map, const FONT_INFO* font) {
    if (map == nullptr || font == nullptr) return -1;
    // The name is inserted with 0 and raised below, so a first glyph returns 1 and a second 2.
    // Only the first sets changed; none of these functions clears it.
    auto [entry, added] = map->counts.try_emplace(font->name.ToWString(), 0);
    if (added) map->changed = 1;
    return ++entry->second;
}

std::int32_t ReleaseFontUsage(FONT_USAGE_MAP* map, const FONT_INFO* font) {
    if (map == nullptr || font == nullptr) return -1;
    const auto entry = map->counts.find(font->name.ToWString());
    if (entry == map->counts.end()) return -1;
    // Going from 2 to 1 returns 1 and leaves changed alone. Going from 1 to 0 erases the name and
    // sets changed, so no name stays behind with a count of 0.
    const std::int32_t left = --entry->second;
    if (left > 0) return left;
    map->counts.erase(entry);
    map->changed = 1;
    return 0;
}

void MergeFontUsage(FONT_USAGE_MAP* map, const FONT_USAGE_MAP& other) {
    if (map == nullptr) return;
    for (const auto& [name, count] : other.counts) {
        // Changed reports new names only: merging 5 glyphs into a name that already has 3 gives 8
        // without setting the flag.
        auto [entry, added] = map->counts.try_emplace(name, 0);
        if (added) map->changed = 1;
        entry->second += count;
    }
}
