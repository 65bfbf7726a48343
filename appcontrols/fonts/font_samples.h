#pragma once
// FONT_SAMPLE_LIST and FONT_SAMPLE_ITEM: the model of every owner-drawn font
// list (the Text > Font menu, the side bar's font list, the fonts library).
// Each row shows the font's name followed by the sample "abcdeABCDE" in
// that font; fonts from downloaded content draw a stored sample picture.
// The hosts answer the owner-draw messages and call Draw for their rows.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/winsys/gdi/win_types.h"
#include "platform/winsys/win_messages.h"

struct FONT_INFO;
struct FONT_SAMPLE_LIST;

// Draw flags: the row is an item of a report-style list view, whose
// sub-items 0 and 1 take the name and the sample.
constexpr std::uint32_t FONT_SAMPLE_LIST_VIEW = 2;
// The size every host gives a row.
constexpr int kFontSampleRowWidth = 300;
constexpr int kFontSampleRowHeight = 20;

struct FONT_SAMPLE_ITEM {
    // Draws the row the owner-draw request describes; always true.
    bool Draw(const platform::DRAWITEMSTRUCT& request, std::uint32_t flags);
    // The sample picture of a downloaded-content font: false for any other
    // font, else true once the row is handled (drawn or left as it was).
    bool DrawImageFontSample(const platform::DRAWITEMSTRUCT& request, std::uint32_t flags);

    platform::HFONT fontHandle = nullptr;  // only while a row is drawn
    const FONT_INFO* font = nullptr;       // null: a separator row
    FONT_SAMPLE_LIST* list = nullptr;
};

struct FONT_SAMPLE_LIST {
    FONT_SAMPLE_LIST() = default;
    FONT_SAMPLE_LIST(const FONT_SAMPLE_LIST&) = delete;
    FONT_SAMPLE_LIST& operator=(const FONT_SAMPLE_LIST&) = delete;
    ~FONT_SAMPLE_LIST();

    // One item per font, in order, for rows of the window. Always true.
    bool Build(const std::vector<const FONT_INFO*>& fonts, platform::HWND window);
    // The widest name of the items in the window's measuring font (the
    // default GUI font 12 pixels high), where the sample column starts;
    // measured when first asked for, as a list is often built long before
    // a row of it is drawn, if ever.
    std::int32_t WidestName();
    void Clear();
    // False, and nothing changes, for an index outside the items.
    bool RemoveAt(int index);

    // The item of a host's row; null outside the list.
    FONT_SAMPLE_ITEM* ItemAt(std::int64_t index) const;

    std::vector<std::unique_ptr<FONT_SAMPLE_ITEM>> items;
    platform::HWND measuringWindow = nullptr;
    std::int32_t widestName = -1;  // not measured since the last build
    platform::HBRUSH highlightBrush = nullptr;
    platform::HBRUSH backgroundBrush = nullptr;
};

// Where the sample text starts in a menu or combo-box row: in a combo box's
// edit field right after the name (+16), in the lists after the widest name
// of the list (+8), so that the samples form one column.
int FontSampleTextX(int textOrigin, int nameWidth, int widestName, bool comboEdit);

// The pixel height of a font 12 pixels high at 96 dots per inch on the
// context, as a log font height (negative: the character height).
int FontSampleLogHeight(platform::HDC dc);
