// The Text > Font menu: filled from the open documents' font cache, its
// items owner-drawn with samples; and the drawing of the window's
// owner-drawn menu items.
#include "workspace/window/font_menu.h"

#include "foundation/prefs/preferences.h"
#include "model/document/data_list.h"
#include "model/text/font_info.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "workspace/window/command_table.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

// Counts UTF-16 units, terminator included. A longer item text is cut only in the local buffer,
// which is never written back to the menu.
constexpr int kItemTextCapacity = 256;

}  // namespace

CQZ_MivoFontMenu::~CQZ_MivoFontMenu() {
    samples.Clear();
}

// The sample at index i belongs to the font at index i, and its item gets command firstCommand +
// i: with 7000 as the first, the third font is 7002. MakeItemsOwnerDrawn pairs samples with items
// by menu position, so the menu must be empty before this call for the two to match.
void CQZ_MivoFontMenu::SetFonts(const std::vector<const FONT_INFO*>& fonts, HWND window) {
    samples.Build(fonts, window);
    firstCommand = kFontCommandFirst;
    for (std::size_t index = 0; index < fonts.size(); ++index) {
        const FONT_INFO* font = fonts[index];
        // A null font still gets an item, with empty text, so that later rows keep their index.
        AppendItem(static_cast<std::int32_t>(firstCommand + index),
                   font != nullptr ? font->name.c_str() : u"", false);
    }
}

int CQZ_MivoFontMenu::MakeItemsOwnerDrawn() {
    int answer = 0;
    // GetMenuItemCount gives -1 on failure, which becomes an empty loop.
    const int count = std::max(GetMenuItemCount(menu), 0);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info{};
        char16_t buffer[kItemTextCapacity] = {};
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = buffer;
        info.cch = kItemTextCapacity;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), true, &info)) continue;
        MENUITEMINFOW change{};
        // The text is not part of the mask, so the item keeps it; or-ing the flag into the type
        // just read keeps the item's other type bits.
        change.fMask = MIIM_FTYPE | MIIM_DATA;
        change.fType = info.fType | MFT_OWNERDRAW;
        change.dwItemData = reinterpret_cast<ULONG_PTR>(samples.ItemAt(position));
        answer = SetMenuItemInfoW(menu, static_cast<UINT>(position), true, &change);
    }
    // The result of the last item changed, or 0 when none was.
    return answer;
}

void CQZ_MivoWorkspaceUI::RebuildFontMenu() {
    // The items go before the samples, because owner-drawn items hold raw pointers to them.
    // Without documents or a menu handle the font menu is then left empty.
    fontMenu.RemoveAllItems();
    fontMenu.samples.Clear();
    if (documents == nullptr || fontMenu.menu == nullptr) return;
    std::vector<const FONT_INFO*> fonts;
    fonts.reserve(documents->fontCache.allFonts.size());
    // Borrowed pointers: the font cache keeps ownership.
    for (const auto& font : documents->fontCache.allFonts) fonts.push_back(font.get());
    fontMenu.SetFonts(fonts, window);
    // Without samples the items stay plain text items.
    if (CQZ_Preferences::Global().show_font_menu_sample) fontMenu.MakeItemsOwnerDrawn();
}

bool CQZ_MivoWorkspaceDialog::OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) {
    if (controlId != 0 || item == nullptr || item->CtlType != ODT_MENU)
        return CQZ_MivoWorkspaceUI::OnDrawItem(controlId, item);
    // No data means there is no record to draw from, so the base class handles the item. Past this
    // point itemData is cast to one of two unrelated types, and the command id alone decides
    // which.
    if (item->itemData == 0) return CQZ_MivoWorkspaceUI::OnDrawItem(controlId, item);
    // The font menu's items: their data is the sample item of their row.
    if (item->itemID >= fontMenu.firstCommand &&
        item->itemID <= fontMenu.firstCommand + fontMenu.samples.items.size()) {
        reinterpret_cast<FONT_SAMPLE_ITEM*>(item->itemData)->Draw(*item, 0);
        return true;
    }
    // The row's background first: the record draws only its text and icon.
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    // System colour brushes belong to the system and must not be deleted.
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    reinterpret_cast<CQZ_Menu::MENU_ITEM_DRAW*>(item->itemData)->Draw(*item);
    return true;
}
