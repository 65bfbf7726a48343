// The Preview Options window of the main window's preview mode.
#include "workspace/window/preview_options_dialog.h"

#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "workspace/window/preview_mode.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

using PreferenceFlag = bool CQZ_Preferences::*;

// The check boxes and the preferences behind them.
struct PREVIEW_BOX {
    // The control id of the check box.
    int item;
    // A pointer to the bool member of CQZ_Preferences, applied to the global preferences with .*
    // wherever the box is read or written.
    PreferenceFlag preference;
};

// FindBox, UpdateControls and ApplyControls all walk this table, so a new row is enough to tie a
// box to its preference.
constexpr PREVIEW_BOX kBoxes[] = {
    {res::IDC_PREVIEW_SHOW_CUT, &CQZ_Preferences::show_preview_cut},
    {res::IDC_PREVIEW_SHOW_DRAW, &CQZ_Preferences::show_preview_draw},
    {res::IDC_PREVIEW_SHOW_SCORE, &CQZ_Preferences::show_preview_score},
    {res::IDC_PREVIEW_SHOW_PRINT, &CQZ_Preferences::show_preview_print},
    {res::IDC_PREVIEW_SHOW_REG_MARKS, &CQZ_Preferences::show_preview_reg_marks},
    {res::IDC_PREVIEW_SHOW_PRINT_MARGINS, &CQZ_Preferences::show_preview_print_margins},
    {res::IDC_PREVIEW_SHOW_PEN_COLORS, &CQZ_Preferences::show_preview_pen_colors},
    {res::IDC_PREVIEW_SHOW_NODES, &CQZ_Preferences::show_preview_nodes},
};

// The swatches and their colours: cut red, draw blue, score green,
// printable black.
struct SWATCH {
    int item;
    COLORREF colour;
};

// A row's index is also the index of its brush in swatchBrushes_, which has four places: a fifth
// row needs a larger array.
constexpr SWATCH kSwatches[] = {
    {res::IDC_PREVIEW_CUT_SWATCH, RGB(255, 0, 0)},
    {res::IDC_PREVIEW_DRAW_SWATCH, RGB(0, 0, 255)},
    {res::IDC_PREVIEW_SCORE_SWATCH, RGB(0, 255, 0)},
    {res::IDC_PREVIEW_PRINT_SWATCH, RGB(0, 0, 0)},
};

// What the preview does not offer: hidden when the window opens.
constexpr int kHiddenItems[] = {
    res::IDC_PREVIEW_DRAW_SWATCH,        res::IDC_PREVIEW_SCORE_SWATCH,
    res::IDC_PREVIEW_SHOW_DRAW,          res::IDC_PREVIEW_SHOW_SCORE,
    res::IDC_PREVIEW_SHOW_PEN_COLORS,    res::IDC_PREVIEW_SHOW_REG_MARKS,
    res::IDC_PREVIEW_SHOW_PRINT_MARGINS, res::IDC_PREVIEW_SHOW_NODES,
};

// Null means the control is not one of the boxes; OnCommand then hands the command to the base
// class.
const PREVIEW_BOX* FindBox(int item) {
    for (const PREVIEW_BOX& box : kBoxes) {
        if (box.item == item) return &box;
    }
    return nullptr;
}

}  // namespace

void ApplyPreviewMask(CQZ_MivoWorkspaceUI& workspace) {
    CQZ_MivoControlMatUI* view = workspace.GetMatView();
    if (view == nullptr) return;
    // The whole mask is built again from the preferences, so a changed preference must be stored
    // before this is called.
    view->previewFlags = GetPreviewDisplayFlags();
    view->RedrawView(MAT_REDRAW_NONE);
}

CQZ_MivoPreviewOptionsDialog4::CQZ_MivoPreviewOptionsDialog4(CQZ_MivoWorkspaceUI& workspace)
    : workspace_(workspace) {}

// OnCtlColorStatic lends these brushes out for painting, so they are kept for the whole life of
// the object and deleted only here.
CQZ_MivoPreviewOptionsDialog4::~CQZ_MivoPreviewOptionsDialog4() {
    for (HBRUSH brush : swatchBrushes_) {
        if (brush != nullptr) DeleteObject(brush);
    }
}

bool CQZ_MivoPreviewOptionsDialog4::CreateControls() {
    for (std::size_t i = 0; i < std::size(kSwatches); ++i) {
        // The null test keeps a second call from replacing a brush that would then never be
        // deleted.
        if (swatchBrushes_[i] == nullptr) swatchBrushes_[i] = CreateSolidBrush(kSwatches[i].colour);
    }
    return true;
}

bool CQZ_MivoPreviewOptionsDialog4::InitControls() {
    for (int item : kHiddenItems) {
        if (HWND control = GetDlgItem(window, item)) ShowWindow(control, SW_HIDE);
    }
    return true;
}

void CQZ_MivoPreviewOptionsDialog4::UpdateControls() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // The preferences themselves are cleared, not just the boxes, so the display mask leaves these
    // layers out too. This has to come before the loop, which copies the preferences into the
    // boxes.
    prefs.show_preview_draw = false;
    prefs.show_preview_pen_colors = false;
    prefs.show_preview_nodes = false;
    prefs.show_preview_reg_marks = false;
    prefs.show_preview_print_margins = false;
    for (const PREVIEW_BOX& box : kBoxes) {
        if (box.item == res::IDC_PREVIEW_SHOW_SCORE) continue;
        CheckDlgButton(window, box.item, prefs.*box.preference ? BST_CHECKED : BST_UNCHECKED);
    }
}

bool CQZ_MivoPreviewOptionsDialog4::ApplyControls() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    for (const PREVIEW_BOX& box : kBoxes) {
        // UpdateControls never sets this box, so reading it here would overwrite the stored score
        // preference with a state that does not come from it.
        if (box.item == res::IDC_PREVIEW_SHOW_SCORE) continue;
        prefs.*box.preference = IsDlgButtonChecked(window, box.item) == BST_CHECKED;
    }
    return true;
}

bool CQZ_MivoPreviewOptionsDialog4::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoPreviewOptionsDialog4::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low 16 bits hold the control id and the high ones the notification code: 0x00010002
    // gives 2, which is IDCANCEL.
    const int item = static_cast<int>(commandId & 0xFFFF);
    if (item == IDOK || item == IDCANCEL) {
        Done();
        return true;
    }
    if (const PREVIEW_BOX* box = FindBox(item)) {
        // The preference goes first because ApplyPreviewMask reads the preferences and not the
        // boxes. The pen colours box has no bit in the mask, so for it the view is only redrawn.
        CQZ_Preferences::Global().*box->preference =
            IsDlgButtonChecked(window, item) == BST_CHECKED;
        ApplyPreviewMask(workspace_);
        return true;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

bool CQZ_MivoPreviewOptionsDialog4::OnClose() {
    Done();
    return true;
}

// The control is matched to a swatch by its id. Every other static control, or a swatch whose
// brush could not be made, gets the base class's brush.
HBRUSH CQZ_MivoPreviewOptionsDialog4::OnCtlColorStatic(HDC dc, HWND control) {
    const int item = GetDlgCtrlID(control);
    for (std::size_t i = 0; i < std::size(kSwatches); ++i) {
        if (kSwatches[i].item == item && swatchBrushes_[i] != nullptr) return swatchBrushes_[i];
    }
    return CQZ_Dialog::OnCtlColorStatic(dc, control);
}

void CQZ_MivoPreviewOptionsDialog4::Done() {
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the structure's length filled in before the call.
    placement.length = sizeof placement;
    if (window != nullptr && GetWindowPlacement(window, &placement)) {
        CQZ_Preferences& prefs = CQZ_Preferences::Global();
        // rcNormalPosition is the restored position, also when the window is minimized. If the
        // placement cannot be read, the stored position stays as it was.
        prefs.preview_window_x = placement.rcNormalPosition.left;
        prefs.preview_window_y = placement.rcNormalPosition.top;
    }
    // This comes last, after the window has been asked for its position. False keeps the window
    // and this object alive until the method has returned.
    workspace_.LeavePreviewMode(false);
}
