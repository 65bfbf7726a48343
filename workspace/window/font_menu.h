#pragma once
// CQZ_MivoFontMenu: the Text > Font menu: one item per font of the font
// cache (commands 7000 + index, the font's name), drawn by its owner with
// the font's sample.
#include <cstdint>
#include <vector>

#include "appcontrols/fonts/font_samples.h"
#include "model/text/font_list.h"
#include "ui/menus/menu.h"

class CQZ_MivoFontMenu : public CQZ_Menu {
public:
    ~CQZ_MivoFontMenu() override;
    // Builds the sample list over the fonts for the window and appends one
    // item per font after what the menu holds.
    void SetFonts(const std::vector<const FONT_INFO*>& fonts, platform::HWND window);
    // Every item that has a text becomes owner-drawn, with the sample item
    // of its position as data (none past the end of the list).
    int MakeItemsOwnerDrawn() override;

    FONT_SAMPLE_LIST samples;
    std::uint32_t firstCommand = 7000;
};
