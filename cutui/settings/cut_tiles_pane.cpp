/*
 * Runs the pane that shows a page's tiles as a check list and as a preview, both fed from the same
 * tiling data of the document's current page. UpdateControls builds the tiles, hands them to both
 * views and shows or hides the tile controls by the stored choice. A change in one place is
 * followed by a refresh of the other: the preview's event recomposes the rows, while check-all and
 * the Tiling dialog refresh both. The on/off choice is stored as soon as the box is clicked, but
 * reaches the job list in ApplyControls.
 */
#include "cutui/settings/cut_tiles_pane.h"

#include "cutter/jobs/cut_job_list.h"
#include "cutter/tiling/tiling_data.h"
#include "cutui/settings/cut_colors_pane.h"
#include "cutui/settings/cut_dialog_choices.h"
#include "cutui/settings/cut_settings_dialog.h"
#include "cutui/settings/cut_settings_services.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

CQZ_MivoCutSettings2Pane_Tiles::CQZ_MivoCutSettings2Pane_Tiles(
    CQZ_MivoCutSettings2Dialog* forDialog)
    : tileList(forDialog, forDialog->GetDocument()),
      tilePreview(forDialog->GetDocument()),
      dialog(forDialog) {}

CQZ_MivoCutSettings2Pane_Tiles::~CQZ_MivoCutSettings2Pane_Tiles() {
    // The handler was registered with this pane's address, so it is taken off while the pane and
    // the preview still exist.
    tilePreview.tileEvent.RemoveHandlersOf(this);
}

// Looks the data up afresh on each call, so a change of current page is followed. Gives null
// without a document or a page, and callers must check for that.
CQZ_MivoTilingData* CQZ_MivoCutSettings2Pane_Tiles::Tiling() const {
    PROJECT_DOCUMENT* document = dialog->GetDocument();
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    return page != nullptr ? GetPageTilingData(page) : nullptr;
}

bool CQZ_MivoCutSettings2Pane_Tiles::OnInitDialog() {
    cutTilesBox.AttachToDlgItem(res::IDC_CUT_TILES_CUT, window, dialogNumber);
    checkAllBox.AttachToDlgItem(res::IDC_CUT_TILES_ALL, window, dialogNumber);
    // The host and the linked preview are set before the list is attached to its dialog item.
    tileList.SetHost(&listScroll);
    tileList.picture = &tilePreview;
    tileList.AttachToDlgItem(res::IDC_CUT_TILES_LIST, window, dialogNumber);
    scrollBar.AttachToDlgItem(res::IDC_CUT_TILES_VSCROLL, window, dialogNumber);
    listScroll.verticalBar = &scrollBar;
    listScroll.SetContent(&tileList);
    scrollBar.SetMaximum(0);
    tilePreview.AttachToDlgItem(res::IDC_CUT_TILES_PREVIEW, window, dialogNumber);
    editButton.AttachToDlgItem(res::IDC_CUT_TILES_EDIT, window, dialogNumber);
    tilePreview.tileEvent.AddHandler(this, &CQZ_MivoCutSettings2Pane_Tiles::OnTileChanged);
    return true;
}

void CQZ_MivoCutSettings2Pane_Tiles::OnTileChanged(CQZ_MivoTilingData_Tile*) {
    tileList.ComposeRows();
}

void CQZ_MivoCutSettings2Pane_Tiles::ShowTileControls(bool show) {
    checkAllBox.Show(show);
    // The box that turns tiling on is not among these controls, so the user can still reach it
    // when the rest is hidden.
    tileList.Show(show);
    tilePreview.Show(show);
    editButton.Show(show);
    scrollBar.Show(show);
}

void CQZ_MivoCutSettings2Pane_Tiles::UpdateControls() {
    PROJECT_DOCUMENT* document = dialog->GetDocument();
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    CQZ_MivoTilingData* tiling = Tiling();
    if (tiling != nullptr) {
        // The tiles are built from the page before either view receives the data.
        tiling->BuildTiles(page);
        tileList.SetTilingData(tiling);
        tilePreview.SetTilingData(tiling);
    }
    // The vector is a member because the preview gets its address; it holds unowned pointers to
    // the root's direct children, and it is emptied first so that a missing page leaves no old
    // objects.
    pageObjects.clear();
    if (page != nullptr && page->root) {
        for (CQZ_MivoObject* object : page->root->children) pageObjects.push_back(object);
    }
    tilePreview.SetObjects(&pageObjects, 0);
    const bool on = CutDialogChoices().cutTiles != 0;
    CheckDlgButton(window, res::IDC_CUT_TILES_CUT, on ? BST_CHECKED : BST_UNCHECKED);
    ShowTileControls(on);
    tileList.ComposeRows();
}

bool CQZ_MivoCutSettings2Pane_Tiles::ApplyControls() {
    const bool on = IsDlgButtonChecked(window, res::IDC_CUT_TILES_CUT) == BST_CHECKED;
    CutDialogChoices().cutTiles = on ? 1 : 0;
    // Without a job list the choice is still stored, and the result is true either way.
    if (CQZ_MivoCutJobList* jobs = dialog->GetJobList()) jobs->tilesEnabled = on;
    return true;
}

void CQZ_MivoCutSettings2Pane_Tiles::OnCheckAll() {
    const bool on = IsDlgButtonChecked(window, res::IDC_CUT_TILES_ALL) == BST_CHECKED;
    if (CQZ_MivoTilingData* tiling = Tiling()) {
        // Writes the box's state to each tile, so clearing the box turns them all off; empty
        // entries are skipped.
        for (auto& tile : tiling->tiles)
            if (tile) tile->active = on;
    }
    tileList.ComposeRows();
    tilePreview.RedrawTiles();
}

void CQZ_MivoCutSettings2Pane_Tiles::OnEditTiles() {
    CQZ_MivoTilingData* tiling = Tiling();
    if (tiling == nullptr) return;
    GetCutSettingsServices().EditTiles(*tiling);
    // Both views are refreshed whatever the service returned, since the dialog works directly on
    // the shared tiling data.
    tileList.ComposeRows();
    tilePreview.RedrawTiles();
}

bool CQZ_MivoCutSettings2Pane_Tiles::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case res::IDC_CUT_TILES_CUT: {
        const bool on = IsDlgButtonChecked(window, res::IDC_CUT_TILES_CUT) == BST_CHECKED;
        CutDialogChoices().cutTiles = on ? 1 : 0;
        ShowTileControls(on);
        return true;
    }
    case res::IDC_CUT_TILES_ALL: OnCheckAll(); return true;
    case res::IDC_CUT_TILES_EDIT: OnEditTiles(); return true;
    default: return false;
    }
}

bool CQZ_MivoCutSettings2Pane_Tiles::OnVScroll(WPARAM wParam, HWND control) {
    // The scroll bar moves first and rejects messages that are not its own; its new position is
    // then copied to the view as the vertical offset.
    if (!scrollBar.HandleScroll(LOWORD(wParam), control)) return false;
    listScroll.SetScrollPosition(0, scrollBar.GetPosition());
    return true;
}

bool CQZ_MivoCutSettings2Pane_Tiles::PreTranslateMessage(DIALOG_MESSAGE& message) {
    StepPaneScrollForWheel(message, window, tileList.window, scrollBar, listScroll);
    // False is returned whether or not the wheel helper scrolled anything.
    return false;
}
