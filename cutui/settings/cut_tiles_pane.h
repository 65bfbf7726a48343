#pragma once
// CQZ_MivoCutSettings2Pane_Tiles: the "Tiles" tab. Turns tiled cutting on
// or off, lists the page's tiles with a check box each, shows them over the
// design and opens the Tiling dialog.
#include "cutui/lists/cut_tiles_list.h"
#include "cutui/preview/cut_tile_preview.h"
#include "ui/controls/button.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutSettings2Dialog;

class CQZ_MivoCutSettings2Pane_Tiles : public CQZ_Dialog {
public:
    explicit CQZ_MivoCutSettings2Pane_Tiles(CQZ_MivoCutSettings2Dialog* dialog);
    ~CQZ_MivoCutSettings2Pane_Tiles() override;

    bool OnInitDialog() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnVScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    void OnTileChanged(CQZ_MivoTilingData_Tile* tile);
    void ShowTileControls(bool show);
    void OnCheckAll();
    void OnEditTiles();
    CQZ_MivoTilingData* Tiling() const;

    CQZ_MivoControlCutTiles tileList;
    CQZ_ControlScrollView listScroll;
    CQZ_ControlScrollBar scrollBar;
    CQZ_MivoControlCutTilePreview tilePreview;
    CQZ_ControlCheckBox cutTilesBox;
    CQZ_ControlCheckBox checkAllBox;
    CQZ_ControlButton editButton;
    CQZ_MivoCutSettings2Dialog* dialog = nullptr;
    std::vector<CQZ_MivoObject*> pageObjects;
};
