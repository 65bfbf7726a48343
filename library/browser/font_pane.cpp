/*
 * Runs the fonts pane as a dialog in which a drop list picks a font set or a letter and the font
 * list below shows the rows. The pane keeps only the number of the set in fontSet; it asks the
 * owner for FontsOfSet whenever it must turn a row into a font. The list's rows must therefore
 * stay in the order of that answer. Choosing another set stores its number and then has the owner
 * reload, while a click or the favourites button acts on the selected row.
 */
#include "library/browser/font_pane.h"
#include "library/browser/pane_keys.h"

#include <algorithm>

#include "model/text/font_info.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr std::uint32_t kFontsPaneNumber = 2182;
// Rows below this are FONT_SET values and the letters start here, so row 3 is 'A' and row 5 is
// 'C'. It must equal the number of strings OnInitDialog adds before the letters.
constexpr int kFirstLetterRow = 3;

}  // namespace

bool CQZ_MivoMyLibraryTreeView_Fonts::CreateIn(HWND parentWindow) {
    return CreateDialogFromTemplateId(res::IDD_LIBRARY_FONT_LIST, parentWindow, kFontsPaneNumber);
}

bool CQZ_MivoMyLibraryTreeView_Fonts::OnInitDialog() {
    ::platform::GetClientRect(window, &initialClient);
    setList.AttachToDlgItem(res::IDC_FONT_SET, window, dialogNumber);
    favoriteButton.AttachToDlgItem(res::IDC_FONT_FAVORITE, window, dialogNumber);
    favoriteButton.SetIconById(res::IDI_FONT_FAVORITE_ADD);
    // These three go in FONT_SET order, because OnSetChosen uses the row index itself as the set
    // number.
    setList.AddStringById(res::IDS_FONT_VIEW_ALL);
    setList.AddStringById(res::IDS_FONT_VIEW_FAVORITES);
    setList.AddStringById(res::IDS_FONT_VIEW_PROJECT);
    for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
        const char16_t text[2] = {letter, 0};
        setList.AddString(text);
    }
    setList.SetCurSel(0);
    fontList.AttachToDlgItem(res::IDC_FOLDER_TREE, window, dialogNumber);
    AddControlLayoutEntry(layout, &setList, false, false, false, false);
    AddControlLayoutEntry(layout, &favoriteButton, false, false, false, false);
    AddControlLayoutEntry(layout, &fontList, false, false, true, true);
    return true;
}

bool CQZ_MivoMyLibraryTreeView_Fonts::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // The list asks its parent for the row size when it is made and again when its font is set, so
    // the answer is given here ahead of the base class.
    if (message.message == WM_MEASUREITEM && message.wParam == res::IDC_FOLDER_TREE &&
        message.lParam != 0) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        measure->itemWidth = kFontSampleRowWidth;
        measure->itemHeight = kFontSampleRowHeight;
        return true;
    }
    return CQZ_Dialog::PreTranslateMessage(message);
}

bool CQZ_MivoMyLibraryTreeView_Fonts::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    if (ForwardCloseKeysToWindow(window, commandId)) return true;
    switch (commandId & 0xFFFF) {
    case res::IDC_FONT_SET:
        // The high word of wParam is the notification code. Other notifications of the drop list
        // are taken as handled without any action.
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnSetChosen(setList.GetCurSel());
        return true;
    case res::IDC_FONT_FAVORITE: OnFavoriteButton(); return true;
    case res::IDC_FOLDER_TREE: OnFontClicked(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoMyLibraryTreeView_Fonts::OnSize(int width, int height) {
    // The layout gets the growth since OnInitDialog, not the size: a client first 200 wide and now
    // 260 gives 60, and one shrunk to 150 gives 0.
    ApplyControlLayout(layout, std::max(width + initialClient.left - initialClient.right, 0),
                       std::max(height + initialClient.top - initialClient.bottom, 0));
    return true;
}

bool CQZ_MivoMyLibraryTreeView_Fonts::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId == res::IDC_FOLDER_TREE && header != nullptr && header->code == NM_CLICK) {
        OnFontClicked();
        return true;
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

bool CQZ_MivoMyLibraryTreeView_Fonts::OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) {
    if (controlId != res::IDC_FOLDER_TREE || item == nullptr)
        return CQZ_Dialog::OnDrawItem(controlId, item);
    // A row without a sample item draws nothing, but the message still counts as handled.
    if (FONT_SAMPLE_ITEM* sample = fontList.samples.ItemAt(item->itemID))
        sample->Draw(*item, FONT_SAMPLE_LIST_VIEW);
    return true;
}

void CQZ_MivoMyLibraryTreeView_Fonts::OnSetChosen(int row) {
    if (row < 0) return;
    if (row < kFirstLetterRow) {
        favoriteButton.SetIconById(row == FONT_SET_FAVORITES ? res::IDI_FONT_FAVORITE_REMOVE
                                                             : res::IDI_FONT_FAVORITE_ADD);
        // The set number must be stored before Reload, which fills the list from the pane's
        // current set.
        fontSet = row;
        if (owner != nullptr) owner->Reload();
        return;
    }
    // A letter is a position in the full set, so a narrower set is first replaced by all fonts.
    // Otherwise the index found below would not match the rows on screen.
    if (fontSet != FONT_SET_ALL) {
        favoriteButton.SetIconById(res::IDI_FONT_FAVORITE_ADD);
        fontSet = FONT_SET_ALL;
        if (owner != nullptr) owner->Reload();
    }
    const char16_t letter = static_cast<char16_t>(u'A' + row - kFirstLetterRow);
    const std::vector<FONT_INFO*> all =
        owner != nullptr ? owner->FontsOfSet(FONT_SET_ALL) : std::vector<FONT_INFO*>{};
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Null fonts are skipped but still counted, which keeps i equal to the row number.
        if (all[i] == nullptr) continue;
        const std::u16string_view name = all[i]->name.view();
        // Only the first font whose name starts with exactly this capital is used; with no match
        // the list stays where it was.
        if (!name.empty() && name.front() == letter) {
            fontList.ScrollToTop(static_cast<int>(i));
            return;
        }
    }
}

void CQZ_MivoMyLibraryTreeView_Fonts::OnFavoriteButton() {
    const int row = fontList.GetSelectedIndex();
    const std::vector<FONT_INFO*> fonts =
        owner != nullptr ? owner->FontsOfSet(fontSet) : std::vector<FONT_INFO*>{};
    // Without an owner the vector is empty, so this test also keeps the calls below from using a
    // null owner.
    if (row < 0 || static_cast<std::size_t>(row) >= fonts.size() || fonts[row] == nullptr) return;
    if (setList.GetCurSel() == FONT_SET_FAVORITES) owner->RemoveFavoriteFont(fonts[row]);
    else owner->AddFavoriteFont(fonts[row]);
}

void CQZ_MivoMyLibraryTreeView_Fonts::OnFontClicked() {
    if (owner == nullptr) return;
    const int row = fontList.GetSelectedIndex();
    const std::vector<FONT_INFO*> fonts = owner->FontsOfSet(fontSet);
    const bool inside = row >= 0 && static_cast<std::size_t>(row) < fonts.size();
    FONT_INFO* font = inside ? fonts[row] : nullptr;
    // With noApply set the selection can move without changing the page, yet the family below is
    // still shown.
    if (font != nullptr && !noApply) owner->ApplyFontToSelection(font, row, kApplyLibraryFontFlags);
    // The entry stays owned by the list and lives until the list's entries are cleared. With no
    // valid row the owner is told to show null.
    CQZ_MivoFileEntry* family =
        row >= 0 && static_cast<std::size_t>(row) < fontList.entries.size() ? fontList.entries[row].get()
                                                                            : nullptr;
    owner->ShowFolder(family);
}

bool CQZ_MivoMyLibraryTreeView_Fonts::Fill(const std::vector<FONT_INFO*>& fonts) {
    return fontList.Fill(fonts, fontList.window);
}

void CQZ_MivoMyLibraryTreeView_Fonts::ClearTree() {
    fontList.DeleteAllItems();
    folders.clear();
}
