// The Text > Font menu: filled from the open documents' font cache, its
// items owner-drawn; and the drawing of the window's owner-drawn menu items.
#include "workspace/window/font_menu.h"

#include "foundation/prefs/preferences.h"
#include "model/document/data_list.h"
#include "model/text/font_info.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "workspace/window/command_table.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

void CQZ_MivoFontMenu::SetFonts(const FONT_LIST& fonts, bool showSamples) {
    samples.fonts.clear();
    samples.showSamples = showSamples;
    for (std::size_t index = 0; index < fonts.size(); ++index) {
        const FONT_INFO* font = fonts[index].get();
        samples.fonts.push_back(font);
        AppendItem(static_cast<std::int32_t>(kFontCommandFirst + index),
                   font != nullptr ? font->name.c_str() : u"", false);
    }
}

void CQZ_MivoWorkspaceUI::RebuildFontMenu() {
    fontMenu.RemoveAllItems();
    fontMenu.samples.fonts.clear();
    if (documents == nullptr || fontMenu.menu == nullptr) return;
    fontMenu.SetFonts(documents->fontCache.allFonts,
                      CQZ_Preferences::Global().show_font_menu_sample);
    fontMenu.MakeItemsOwnerDrawn();
}

bool CQZ_MivoWorkspaceDialog::OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) {
    if (controlId != 0 || item == nullptr || item->CtlType != ODT_MENU || item->itemData == 0)
        return CQZ_MivoWorkspaceUI::OnDrawItem(controlId, item);
    // The row's background first: the record draws only its text and icon.
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    reinterpret_cast<CQZ_Menu::MENU_ITEM_DRAW*>(item->itemData)->Draw(*item);
    return true;
}
