// The cut preview of the main window: the page's cut paths processed as a
// cut would see them and drawn by the mat view, the floating windows hidden
// and the panels disabled while the Preview Options window is up, and all
// of it back when the preview ends.
#include "workspace/window/preview_mode.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "cutter/paths/cut_path_processor.h"
#include "cutter/regmarks/regmarks.h"
#include "foundation/prefs/preferences.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/input.h"
#include "platform/winsys/monitors.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "workspace/bars/quick_bar.h"
#include "workspace/window/page_view_dialogs.h"
#include "workspace/window/primary_cutter_marks.h"
#include "workspace/window/workspace_dialog.h"

using namespace platform;

namespace {

// The Preview Options window's template and log number.
constexpr std::uint32_t kPreviewOptionsTemplate = 857;
constexpr std::uint32_t kPreviewOptionsNumber = 2991;

// The panels a preview disables (the quick bar beside them).
constexpr int kPreviewPanels[] = {res::IDC_WORKSPACE_FOOTER, res::IDC_WORKSPACE_PROP_VIEW,
                                  res::IDC_WORKSPACE_PROP_SIDE_BAR, res::IDC_WORKSPACE_TOOLS};

}  // namespace

std::int32_t GetPreviewDisplayFlags() {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    std::int32_t flags = 0;
    // Each preference adds its own bit: with only the cut and print layers on, the result is 0x4 |
    // 0x20 = 0x24.
    if (prefs.show_preview_nodes) flags |= PREVIEW_SHOW_NODES;
    // The preference alone is not enough: when the primary cutter has no marks the bit stays
    // clear, whatever is stored.
    if (prefs.show_preview_reg_marks && GetPrimaryCutterRegMarks() != nullptr)
        flags |= PREVIEW_SHOW_REG_MARKS;
    if (prefs.show_preview_cut) flags |= PREVIEW_SHOW_CUT;
    if (prefs.show_preview_draw) flags |= PREVIEW_SHOW_DRAW;
    if (prefs.show_preview_score) flags |= PREVIEW_SHOW_SCORE;
    if (prefs.show_preview_print) flags |= PREVIEW_SHOW_PRINT;
    if (prefs.show_preview_print_margins) flags |= PREVIEW_SHOW_PRINT_MARGINS;
    return flags;
}

void GetPreviewCutPathOptions(const PROJECT_DOCUMENT& document, CUT_PATH_OPTIONS& options) {
    options.SetArea(document.CutAreaOnPage());
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // The preference counts in hundredths, so a stored 25 becomes a threshold of 0.25. Dividing by
    // 100.0 and not by 100 keeps the fraction.
    options.simplifyThreshold = prefs.auto_simplify_thresh / 100.0;
    options.simplify = prefs.auto_simplify ? 1 : 0;
    options.weldPass = options.cropPass = options.dashPass = 1;
}

// Each coordinate is judged alone. On a work area 1920 wide and 1040 high, (2500, 300) becomes (0,
// 300) and (-8, 300) also becomes (0, 300). With an empty work area every position becomes (0, 0).
POINT PlacePreviewWindow(std::int32_t x, std::int32_t y, const RECT& workArea) {
    POINT place{std::max(0, x), std::max(0, y)};
    if (place.x > workArea.right - workArea.left) place.x = 0;
    if (place.y > workArea.bottom - workArea.top) place.y = 0;
    return place;
}

// The base forms: only the main window class has a preview.
void CQZ_MivoWorkspaceUI::ShowPreview(bool) {}
void CQZ_MivoWorkspaceUI::EnterPreviewMode() {}
void CQZ_MivoWorkspaceUI::LeavePreviewMode(bool) {}
void CQZ_MivoWorkspaceUI::ClosePreview() {}

void CQZ_MivoWorkspaceDialog::ShowPreview(bool showNodes) {
    // SetCursor returns the cursor it replaces; it is kept so that the end of the method can put
    // it back.
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)));
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    std::int32_t renderFlags = showNodes ? MAT_PREVIEW_NODES : 0;
    // The marks are laid out for this document and page before the render, which is told about
    // them by the flag. Nodes come from the caller's argument here, not from the preferences.
    if (CQZ_MivoRegMarks* marks = GetPrimaryCutterRegMarks()) {
        if (document != nullptr && page != nullptr) marks->BuildMarks(document, page);
        renderFlags |= MAT_PREVIEW_REG_MARKS;
    }
    EnterPreviewMode();
    // These lists were filled from the processors' results, so they are emptied before the
    // processors are torn down; the view must not keep entries of the previous run.
    matView.previewObjects.clear();
    matView.previewCutObjects.clear();
    DestroyCutPathProcessor(*previewObjects);
    CUT_PATH_OPTIONS options;
    // Without a document the options keep their defaults, and without a page nothing is added
    // below, so the steps after it run on an empty set.
    if (document != nullptr) GetPreviewCutPathOptions(*document, options);
    if (page != nullptr && page->root != nullptr) {
        std::vector<CQZ_MivoObject*> cut;
        page->root->CollectCutObjects(cut);
        AddCutPathObjects(*previewObjects, cut);
        // Most cut objects are stroke-check objects too; each is processed once.
        std::vector<CQZ_MivoObject*> strokes;
        page->root->CollectStrokeCheckObjects(strokes);
        // The set makes the test for each stroke object a single lookup. With cut objects A and B
        // and stroke-check objects B and C, only C is added in the second call, after A and B.
        const std::unordered_set<CQZ_MivoObject*> taken(cut.begin(), cut.end());
        std::erase_if(strokes, [&](CQZ_MivoObject* o) { return taken.count(o) != 0; });
        AddCutPathObjects(*previewObjects, strokes);
    }
    ProcessCutPaths(*previewObjects, options);
    DestroyCutPathProcessor(*previewCutObjects);
    // The lists are copied only after ProcessCutPaths has run, since that is the call that works
    // on the objects added above.
    matView.previewObjects = previewObjects->results;
    matView.previewCutObjects = previewCutObjects->results;
    matView.RenderCutPreview(matView.previewObjects, matView.previewCutObjects, renderFlags);
    SetCursor(previous);
}

// EnterPreviewMode calls this with false and LeavePreviewMode with true, so both ends cover the
// same set of panels. A panel that does not exist is skipped. The quick bar is reached through its
// own object, not by a control id.
void CQZ_MivoWorkspaceDialog::SetPreviewPanelsEnabled(bool enabled) {
    if (window == nullptr) return;
    for (int id : kPreviewPanels) {
        if (HWND panel = GetDlgItem(window, id)) EnableWindow(panel, enabled);
    }
    if (quickBar && quickBar->GetHwnd() != nullptr) EnableWindow(quickBar->GetHwnd(), enabled);
}

void CQZ_MivoWorkspaceDialog::EnterPreviewMode() {
    // The window the last preview ended is only hidden; it goes now.
    if (retiredPreviewHwnd != nullptr && IsWindow(retiredPreviewHwnd))
        DestroyWindow(retiredPreviewHwnd);
    retiredPreviewHwnd = nullptr;
    // The object is released after its window is destroyed, so the window does not outlast the
    // object behind it.
    retiredPreviewWindow.reset();
    previewHiddenFlags = 0;
    if (LibraryWindowShown()) {
        previewHiddenFlags |= PREVIEW_HID_LIBRARY;
        ShowLibraryWindow(false);
    }
    // The store and the two download managers, bits 1 to 3.
    for (int i = 1; i <= 3; ++i) {
        CQZ_Dialog* floating = floatingWindows[i];
        HWND w = floating != nullptr ? floating->GetHwnd() : nullptr;
        if (w == nullptr || !IsWindowVisible(w)) continue;
        // The shift matches PREVIEW_HIDDEN_FLAGS: i = 1 gives 0x2, 2 gives 0x4 and 3 gives 0x8,
        // while 0x1 belongs to the library. The bit is set even when stateFlag keeps ShowWindow
        // from being called; LeavePreviewMode tests stateFlag in the same way.
        previewHiddenFlags |= 1 << i;
        if (floating->stateFlag == 0) ShowWindow(w, SW_HIDE);
    }
    SetPreviewPanelsEnabled(false);
    // A Preview Options window that is still up is replaced, so a repeated ShowPreview does not
    // leave two of them.
    if (previewOptionsWindow) {
        if (HWND old = previewOptionsWindow->GetHwnd()) DestroyWindow(old);
        previewOptionsWindow.reset();
    }
    if (!pageViewDialogs) return;
    previewOptionsWindow = pageViewDialogs->MakePreviewOptionsDialog(*this);
    if (!previewOptionsWindow) return;
    previewOptionsWindow->CreateModeless(MAKEINTRESOURCEW(kPreviewOptionsTemplate), window,
                                         kPreviewOptionsNumber);
    HWND options = previewOptionsWindow->GetHwnd();
    if (options == nullptr) return;
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // A value of -1 in either coordinate leaves the window where it was created.
    if (prefs.preview_window_x != -1 && prefs.preview_window_y != -1) {
        MONITORINFO monitor;
        RECT work{0, 0, 0, 0};
        if (GetMonitorInfoW(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), &monitor))
            work = monitor.rcWork;
        const POINT place =
            PlacePreviewWindow(prefs.preview_window_x, prefs.preview_window_y, work);
        // SWP_NOSIZE and SWP_NOZORDER make the call ignore the zero size and the null window, so
        // only the position changes.
        SetWindowPos(options, nullptr, place.x, place.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    }
    if (previewOptionsWindow->stateFlag == 0) ShowWindow(options, SW_SHOW);
}

// The options window's own Done passes false, because it is still running inside that window's
// object; ClosePreview passes true and has the window destroyed at once.
void CQZ_MivoWorkspaceDialog::LeavePreviewMode(bool destroyWindowFirst) {
    if (previewOptionsWindow) {
        HWND options = previewOptionsWindow->GetHwnd();
        if (destroyWindowFirst && options != nullptr) DestroyWindow(options);
        previewOptionsWindow->EndModal(IDOK);
        // Its "Done" may still be running: the object and its hidden window
        // go at the next preview or with the main window.
        retiredPreviewHwnd = destroyWindowFirst ? nullptr : options;
        // The move leaves previewOptionsWindow empty, so a second call skips this block and
        // repeats only the steps below it.
        retiredPreviewWindow = std::move(previewOptionsWindow);
        matView.previewObjects.clear();
        matView.previewCutObjects.clear();
        DestroyCutPathProcessor(*previewObjects);
        matView.previewMode = false;
        matView.RedrawView(MAT_REDRAW_NONE);
    }
    if ((previewHiddenFlags & PREVIEW_HID_LIBRARY) != 0) ShowLibraryWindow(true);
    for (int i = 1; i <= 3; ++i) {
        CQZ_Dialog* floating = floatingWindows[i];
        HWND w = floating != nullptr ? floating->GetHwnd() : nullptr;
        // Only windows whose bit was set come back; one that has lost its handle since then is
        // passed over.
        if ((previewHiddenFlags & (1 << i)) == 0 || w == nullptr) continue;
        if (floating->stateFlag == 0) ShowWindow(w, SW_SHOW);
    }
    SetPreviewPanelsEnabled(true);
    UpdatePropertySections();
}

void CQZ_MivoWorkspaceDialog::ClosePreview() {
    LeavePreviewMode(true);
}
