/*
 * Sorts, searches and copies lists of owned font records; entries are dereferenced unchecked, so a
 * list must hold no null.
 */
#include "model/text/font_list.h"

#include <algorithm>

#include "platform/text/utf.h"

void SortFontList(FONT_LIST& list) {
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        const int order = platform::WideCompareNoCase(a->name.view(), b->name.view());
        return order != 0 ? order < 0 : a->name.view() < b->name.view();
    });
}

int IndexOfFontName(const FONT_LIST& list, std::u16string_view name) {
    // A linear scan that needs no sorted list; case counts, so "arial" does not find "Arial".
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->name.view() == name) return static_cast<int>(i);
    }
    return -1;
}

std::unique_ptr<FONT_INFO> CopyOfFont(const FONT_INFO& font) {
    auto copy = std::make_unique<FONT_INFO>();
    copy->CopyFrom(font);
    return copy;
}
