// The Font Preview dialog.
#include "dialogs/fonts/font_preview_dialog.h"

#include <algorithm>

#include "editing/selection/selection_set.h"
#include "model/document/data_list.h"
#include "model/text/font_cache.h"
#include "model/text/group_text.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The font menu's way of setting a font: one undo step.
constexpr std::uint32_t kFontChangeFlags = 9;

// Null when there is no workspace or no documents. The list is handed out by address, not copied,
// so the indexes the grid works with and the ones ChangeFont looks up refer to the same font
// cache.
const FONT_LIST* FontsOf(CQZ_MivoWorkspaceUI* workspace) {
    if (workspace == nullptr || workspace->documents == nullptr) return nullptr;
    return &workspace->FontCache().allFonts;
}

}  // namespace

// The grid gets this dialog as its owner and reports picks through OnFontSelectionChanged. The
// workspace and the selection are kept as plain pointers that the dialog never deletes, so both
// must outlive it.
CQZ_MivoFontPreviewDialog::CQZ_MivoFontPreviewDialog(CQZ_MivoWorkspaceUI* owner,
                                                     SELECTION_SET* pageSelection)
    : workspace(owner), selection(pageSelection), grid(FontsOf(owner), this) {
    // gridView is declared after grid and so is built after it; the constructor body is the first
    // place where the two can be joined.
    grid.SetHost(&gridView);
    if (workspace != nullptr) workspace->EndToolOperation();
}

CQZ_MivoFontPreviewDialog::~CQZ_MivoFontPreviewDialog() {
    // The handler added in CreateControls points at this dialog, so it comes off while the dialog
    // is still whole; gridBar itself is destroyed only after this body.
    gridBar.positionEvent.RemoveHandlersOf(this);
}

void CQZ_MivoFontPreviewDialog::OnGridScrolled(long) {
    gridView.OnScrolled();
}

void CQZ_MivoFontPreviewDialog::EnableChangeFont(bool enable) {
    if (HWND button = GetDlgItem(window, res::IDC_FONT_PREVIEW_CHANGE_FONT))
        EnableWindow(button, enable ? 1 : 0);
}

bool CQZ_MivoFontPreviewDialog::CreateControls() {
    grid.AttachToDlgItem(res::IDC_FONT_PREVIEW_GRID, window, dialogNumber);
    gridBar.AttachToDlgItem(res::IDC_FONT_PREVIEW_SCROLL, window, dialogNumber);
    gridView.verticalBar = &gridBar;
    gridView.pixelMode = true;
    gridBar.positionEvent.AddHandler(this, &CQZ_MivoFontPreviewDialog::OnGridScrolled);
    return true;
}

bool CQZ_MivoFontPreviewDialog::InitControls() {
    SendDlgItemMessageW(window, res::IDC_FONT_PREVIEW_ZOOM, TBM_SETRANGE, 1,
                        MAKELPARAM(kFontPreviewZoomLeast, kFontPreviewZoomMost));
    // The range has to be set first, because a trackbar forces a new position into the range it
    // has at that moment.
    SendDlgItemMessageW(window, res::IDC_FONT_PREVIEW_ZOOM, TBM_SETPOS, 1, kFontPreviewZoomStart);
    // This is the size OnSize measures growth from, so it must be taken before the user can resize
    // the dialog.
    GetClientRect(window, &startClient);
    // The grid grows both ways, the bar keeps to the right, the slider to
    // the bottom; the buttons keep to their corners.
    struct FOLLOW {
        int id;
        bool right, down, wider, taller;
    };
    const FOLLOW follows[] = {
        {res::IDC_FONT_PREVIEW_GRID, false, false, true, true},
        {res::IDC_FONT_PREVIEW_SCROLL, true, false, false, true},
        {res::IDC_FONT_PREVIEW_ZOOM, false, true, true, false},
        {res::IDC_FONT_PREVIEW_SELECTION_ONLY, false, true, false, false},
        {res::IDC_FONT_PREVIEW_DESELECT_ALL, false, true, false, false},
        {res::IDC_FONT_PREVIEW_CHANGE_FONT, true, true, false, false},
        {IDCANCEL, true, true, false, false},
    };
    for (const FOLLOW& follow : follows) {
        const HWND item = GetDlgItem(window, follow.id);
        // A control absent from the dialog template gets no layout entry; the others still follow.
        if (item == nullptr) continue;
        CreateControlPlaceholder(layout, item, follow.down, follow.wider, follow.taller);
        // The call above takes no flag for moving right, so the flag is set on the last entry,
        // which is taken to be the one just added.
        layout.entries.back()->followsRight = follow.right;
    }
    return true;
}

bool CQZ_MivoFontPreviewDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

void CQZ_MivoFontPreviewDialog::UpdateControls() {
    CheckDlgButton(window, res::IDC_FONT_PREVIEW_SELECTION_ONLY, BST_UNCHECKED);
    EnableChangeFont(false);
    // Without a selection the grid gets a null sample.
    grid.SetSample(selection != nullptr ? selection->GetSingleText() : nullptr);
    gridView.UpdateScrollBars(0, 0);
    grid.Present();
}

bool CQZ_MivoFontPreviewDialog::OnSize(int width, int height) {
    // A size message can arrive before InitControls has filled the layout. There is no start size
    // to compare with then, so it is left unhandled.
    if (layout.entries.empty()) return false;
    // Only growth over the start size is passed on. With a start width of 400, a width of 520
    // gives 120 and a width of 350 gives 0, so controls never move in past their first places.
    ApplyControlLayout(layout, std::max(0, width - (startClient.right - startClient.left)),
                       std::max(0, height - (startClient.bottom - startClient.top)));
    grid.OnResize();
    int x = 0, y = 0;
    gridView.GetScrollPosition(x, y);
    gridView.UpdateScrollBars(x, y);
    return true;
}

void CQZ_MivoFontPreviewDialog::OnZoomChanged() {
    const int position =
        static_cast<int>(SendDlgItemMessageW(window, res::IDC_FONT_PREVIEW_ZOOM, TBM_GETPOS, 0, 0));
    // Position 150 becomes scale 1.5. Equal positions always divide to the same double, so the
    // exact comparison below reliably drops repeated notifications.
    const double zoom = position / 100.0;
    if (zoom == grid.scale) return;
    grid.scale = zoom;
    int x = 0, y = 0;
    // The scroll position is read before the grid is rendered at the new scale, then handed back,
    // so zooming does not jump to the top.
    gridView.GetScrollPosition(x, y);
    grid.RenderGrid(0);
    gridView.UpdateScrollBars(x, y);
    grid.Present();
}

void CQZ_MivoFontPreviewDialog::OnSelectionOnlyChanged() {
    grid.selectionOnly =
        IsDlgButtonChecked(window, res::IDC_FONT_PREVIEW_SELECTION_ONLY) == BST_CHECKED;
    grid.RenderGrid(0);
    // The set of fonts shown has changed, so the old scroll position means nothing and the view
    // starts at the top.
    gridView.UpdateScrollBars(0, 0);
    grid.Present();
}

void CQZ_MivoFontPreviewDialog::DeselectAll() {
    // This must be read before the next statement clears the box.
    const bool wasChecked =
        IsDlgButtonChecked(window, res::IDC_FONT_PREVIEW_SELECTION_ONLY) == BST_CHECKED;
    CheckDlgButton(window, res::IDC_FONT_PREVIEW_SELECTION_ONLY, BST_UNCHECKED);
    grid.selectedFonts.clear();
    if (grid.selectionOnly) {
        grid.selectionOnly = false;
        if (wasChecked) {
            grid.RenderGrid(0);
            gridView.UpdateScrollBars(0, 0);
        }
    } else {
        // The full list was already showing, so the same fonts stay and the scroll position is
        // left as it is.
        grid.RenderGrid(0);
    }
    grid.Present();
    // The picks were cleared directly in the grid's list, so the button is switched off here as
    // well.
    EnableChangeFont(false);
}

bool CQZ_MivoFontPreviewDialog::ChangeFont() {
    const FONT_LIST* fonts = FontsOf(workspace);
    if (fonts == nullptr || grid.selectedFonts.size() != 1) return false;
    const int index = grid.selectedFonts.front();
    // The negative test comes first, since -1 cast to size_t would be a huge number. With 40
    // fonts, 0 to 39 pass.
    if (index < 0 || static_cast<std::size_t>(index) >= fonts->size()) return false;
    workspace->SelectFont((*fonts)[static_cast<std::size_t>(index)].get(), index, kFontChangeFlags);
    workspace->RedrawMat(MAT_REDRAW_NONE);
    workspace->UpdatePropertySections();
    EndModal(IDOK);
    return true;
}

void CQZ_MivoFontPreviewDialog::OnFontSelectionChanged(std::size_t selectedCount) {
    EnableChangeFont(selectedCount == 1);
}

bool CQZ_MivoFontPreviewDialog::OnHScroll(WPARAM wParam, HWND control) {
    // Scroll messages from a window's own bar carry no control handle. The null test keeps them
    // from matching when the slider does not exist either.
    if (control != nullptr && control == GetDlgItem(window, res::IDC_FONT_PREVIEW_ZOOM)) {
        OnZoomChanged();
        return true;
    }
    return CQZ_Dialog::OnHScroll(wParam, control);
}

bool CQZ_MivoFontPreviewDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    // The low word is the control's id. ChangeFont's result is ignored: when it fails, the dialog
    // simply stays open.
    switch (commandId & 0xFFFF) {
    case res::IDC_FONT_PREVIEW_CHANGE_FONT: ChangeFont(); return true;
    case res::IDC_FONT_PREVIEW_DESELECT_ALL: DeselectAll(); return true;
    case res::IDC_FONT_PREVIEW_SELECTION_ONLY: OnSelectionOnlyChanged(); return true;
    case res::IDC_FONT_PREVIEW_ZOOM: OnZoomChanged(); return true;
    // Enter: the dialog has no OK; it ends as Cancel does, changing nothing.
    case IDOK:
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return false;
    }
}

bool CQZ_MivoFontPreviewDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}
