#pragma once
// CQZ_MivoFontMenu: the Text > Font menu: one item per font of the font
// cache (commands 7000 + index, the font's name), drawn by its owner.
#include <cstdint>
#include <vector>

#include "model/text/font_list.h"
#include "ui/menus/menu.h"

struct FONT_INFO;

// The fonts the menu's items stand for, in item order, and whether the
// items show samples ("show_font_menu_sample").
struct FONT_SAMPLE_LIST {
    std::vector<const FONT_INFO*> fonts;
    bool showSamples = false;
};

class CQZ_MivoFontMenu : public CQZ_Menu {
public:
    // Appends one item per font after what the menu holds, and makes the
    // list the menu's samples.
    void SetFonts(const FONT_LIST& fonts, bool showSamples);

    FONT_SAMPLE_LIST samples;
};
