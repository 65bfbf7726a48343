#pragma once
// The fonts tab's folder pane: the installed fonts with their samples, a
// choice of font set (all, favourites, this project, or a jump to the
// first font of a letter) and a button that adds the selected font to the
// favourites or, while they are shown, removes it. A click on a font applies
// it to the selected text.
#include <cstdint>
#include <vector>

#include "library/browser/font_list_view.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_layout.h"
#include "ui/dialogs/dialog.h"

struct FONT_INFO;
class CQZ_MivoFileEntry;

// The font sets of the drop list's first rows; the letters follow.
enum FONT_SET : int { FONT_SET_ALL = 0, FONT_SET_FAVORITES = 1, FONT_SET_PROJECT = 2 };
// The step title and flags of applying a clicked font.
inline constexpr std::uint32_t kApplyLibraryFontFlags = 12;

// What the fonts pane asks of its content pane.
class CQZ_MivoFontPaneOwner {
public:
    virtual ~CQZ_MivoFontPaneOwner() = default;
    virtual void ShowFolder(CQZ_MivoFileEntry* family) = 0;
    // Fills the pane's list with the pane's current set.
    virtual void Reload() = 0;
    // The fonts of a set, in row order (not owned).
    virtual std::vector<FONT_INFO*> FontsOfSet(int set) = 0;
    virtual void AddFavoriteFont(FONT_INFO* font) = 0;
    virtual void RemoveFavoriteFont(FONT_INFO* font) = 0;
    // One undoable step on the page's selection.
    virtual void ApplyFontToSelection(FONT_INFO* font, int row, std::uint32_t flags) = 0;
};

class CQZ_MivoMyLibraryTreeView_Fonts : public CQZ_Dialog {
public:
    explicit CQZ_MivoMyLibraryTreeView_Fonts(CQZ_MivoFontPaneOwner* owner) : owner(owner) {}

    bool CreateIn(platform::HWND parentWindow);
    bool OnInitDialog() override;
    // The font list's rows are as tall as a font sample row.
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnDrawItem(platform::WPARAM controlId, platform::DRAWITEMSTRUCT* item) override;

    // The drop list's row: a set (0 to 2) or a letter.
    void OnSetChosen(int row);
    // The favourites button.
    void OnFavoriteButton();
    // The selected row's font is applied and its family shown.
    void OnFontClicked();
    // Fills the list with the fonts (the content pane's reload calls it).
    bool Fill(const std::vector<FONT_INFO*>& fonts);
    // Empties the list and the folder list.
    void ClearTree();

    CQZ_MivoFontPaneOwner* owner;
    CONTROL_LAYOUT layout;
    platform::RECT initialClient{};
    CQZ_ControlDropList setList;
    CQZ_ControlButton favoriteButton;
    CQZ_MivoControlMyLibraryListView_Fonts fontList;
    std::vector<CQZ_MivoFileEntry*> folders;
    int fontSet = FONT_SET_ALL;
    // Set by the content pane while it selects a row itself.
    bool noApply = false;
};
