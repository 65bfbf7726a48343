// The View menu's switches and zoom commands: snapping preferences with their
// check marks, the current page's guidelines and their dialog, and the zoom
// of the document and the mat view.
#include <algorithm>
#include <cmath>

#include "editing/selection/selection_set.h"
#include "foundation/prefs/preferences.h"
#include "geometry/math/box_2d.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/guideline_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "tools/options/footer.h"
#include "tools/options/view_sections.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/page_view_dialogs.h"
#include "workspace/window/workspace_dialog.h"

namespace {

constexpr std::uint32_t kSnapCentersItem = 33454;
constexpr std::uint32_t kSnapSubLayersItem = 33455;
constexpr std::uint32_t kSnapGuidelinesItem = 33601;
// The guidelines dialog's template and log number.
constexpr std::uint32_t kGuidelinesTemplate = 950;
constexpr std::uint32_t kGuidelinesDialogNumber = 2232;
constexpr double kZoomStep = 0.1;
constexpr double kZoomOutFloor = 0.1;
// Half an inch in document units, the margin around a zoomed selection.
constexpr double kZoomSelectionMargin = 48.0;

bool IsAcceptedZoom(double zoom) {
    return zoom > 0.01 && zoom < 100.0;
}

PAGE_DATA* CurrentPage(CQZ_MivoWorkspaceUI& workspace) {
    PROJECT_DOCUMENT* document = workspace.GetCurrentDocument();
    return document != nullptr ? document->currentPage : nullptr;
}

// Inverts a snapping switch and sets its check mark to the new value.
void ToggleSnap(CQZ_Menu& snapMenu, bool& snap, std::uint32_t item) {
    snap = !snap;
    snapMenu.SetItemChecked(item, false, snap);
}

// The document's zoom changed by `delta` (never below 0.1) about the mat's centre.
void StepZoom(CQZ_MivoWorkspaceUI& workspace, double delta) {
    CQZ_MivoControlMatUI* view = workspace.GetMatView();
    if (view == nullptr) return;
    const PROJECT_DOCUMENT* document = workspace.GetCurrentDocument();
    double x = 0.0, y = 0.0;
    view->GetMatCenterDocPoint(x, y);
    const double zoom = (document != nullptr ? document->viewZoom : 1.0) + delta;
    workspace.ShowZoom(std::max(zoom, kZoomOutFloor), x, y);
}

}  // namespace

void CQZ_MivoWorkspaceUI::SnapToObjectCenter() {
    ToggleSnap(snapMenu, CQZ_Preferences::Global().snap_objc, kSnapCentersItem);
}

void CQZ_MivoWorkspaceUI::SnapToSubLayers() {
    ToggleSnap(snapMenu, CQZ_Preferences::Global().snap_objl, kSnapSubLayersItem);
}

void CQZ_MivoWorkspaceUI::SnapToGuidelines() {
    ToggleSnap(snapMenu, CQZ_Preferences::Global().snap_guide, kSnapGuidelinesItem);
}

void CQZ_MivoWorkspaceUI::ToggleShowRegMarks() {
    bool& show = CQZ_Preferences::Global().doc_show_reg_marks;
    show = !show;
    RedrawMat(MAT_REDRAW_BACKGROUND);
}

void CQZ_MivoWorkspaceUI::ToggleShowPrintMargins() {
    bool& show = CQZ_Preferences::Global().doc_show_print_margins;
    show = !show;
    RedrawMat(MAT_REDRAW_BACKGROUND);
}

void CQZ_MivoWorkspaceUI::EndToolOperation() {
    // A command works on what an open tool edit has left (a node edit, a
    // distortion, a text caret) only after the tool has finished it.
    if (CQZ_MivoControlMatUI* view = GetMatView()) view->EndToolOperation();
}

void CQZ_MivoWorkspaceUI::RedrawMatFull() {
    RedrawMat(MAT_REDRAW_BACKGROUND);
}

void CQZ_MivoWorkspaceUI::ShowGuidelines(bool show) {
    if (CurrentPage(*this) == nullptr) return;
    CQZ_Preferences::Global().show_guidelines = show;
    SetShowGuidesSetting(show);
    RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoWorkspaceUI::LockGuidelines(bool lock) {
    PAGE_DATA* page = CurrentPage(*this);
    if (page == nullptr) return;
    if (page->guidelines) {
        for (auto& guideline : page->guidelines->horizontal) guideline->locked = lock;
        for (auto& guideline : page->guidelines->vertical) guideline->locked = lock;
    }
    RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoWorkspaceUI::ClearGuidelines() {
    PAGE_DATA* page = CurrentPage(*this);
    if (page == nullptr) return;
    if (page->guidelines) {
        page->guidelines->ClearHorizontal();
        page->guidelines->ClearVertical();
    }
    RedrawMat(MAT_REDRAW_NONE);
}

void CQZ_MivoWorkspaceUI::EditGuidelines() {
    PAGE_DATA* page = CurrentPage(*this);
    if (!pageViewDialogs || page == nullptr) return;
    std::unique_ptr<CQZ_Dialog> dialog = pageViewDialogs->MakeGuidelinesDialog(*this, page);
    if (dialog)
        dialog->DoModal(platform::MAKEINTRESOURCEW(kGuidelinesTemplate), window,
                        kGuidelinesDialogNumber, nullptr);
}

// The side bar's mat label follows once the side bar is installed.
void CQZ_MivoWorkspaceUI::OnMatBackgroundChanged() {
    RedrawMat(MAT_REDRAW_BACKGROUND);
}

void CQZ_MivoWorkspaceUI::OnRotateContentAnswer(int answer, std::int32_t orientation) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (answer == platform::IDCANCEL || document == nullptr) return;
    document->SetOrientation(orientation, answer == platform::IDYES);
    ApplyOrientation();
}

// Without a document the zoom commands work from zoom 1.0 and keep nothing.
void CQZ_MivoWorkspaceUI::ZoomIn() {
    StepZoom(*this, kZoomStep);
}

void CQZ_MivoWorkspaceUI::ZoomOut() {
    StepZoom(*this, -kZoomStep);
}

void CQZ_MivoWorkspaceUI::ZoomActualSize() {
    CQZ_MivoControlMatUI* view = GetMatView();
    if (view == nullptr) return;
    double x = 0.0, y = 0.0;
    view->GetMatCenterDocPoint(x, y);
    ShowZoom(1.0, x, y);
}

void CQZ_MivoWorkspaceUI::FitToWindow(std::int32_t flags) {
    CQZ_MivoControlMatUI* view = GetMatView();
    if (view == nullptr) return;
    ShowZoom(view->GetFitZoom((flags & 2) != 0 ? 1.33 : 1.0), 0.0, 0.0);
}

void CQZ_MivoWorkspaceUI::ZoomToSelection() {
    PAGE_DATA* page = CurrentPage(*this);
    CQZ_MivoControlMatUI* view = GetMatView();
    if (page == nullptr || view == nullptr) return;
    SELECTION_SET* selection = GetPageSelection(page);
    BOX_2D bounds{0.0, 0.0, 0.0, 0.0};
    if (selection != nullptr) selection->GetBounds(bounds, SELECTION_BOUNDS_ALL);
    if (bounds.x1 - bounds.x0 == 0.0 || bounds.y1 - bounds.y0 == 0.0) {
        FitToWindow(0);
        return;
    }
    const platform::RECT rect{static_cast<int>(std::lround(bounds.x0 - kZoomSelectionMargin)),
                              static_cast<int>(std::lround(bounds.y0 - kZoomSelectionMargin)),
                              static_cast<int>(std::lround(bounds.x1 + kZoomSelectionMargin)),
                              static_cast<int>(std::lround(bounds.y1 + kZoomSelectionMargin))};
    // The zoom goes through ShowZoom as every other zoom does, so that the
    // document keeps it and the zoom box and rulers follow.
    const double zoom = view->ZoomToRect(rect, 1);
    ShowZoom(zoom, (bounds.x0 + bounds.x1) * 0.5 / INTERNAL_UNITS_PER_INCH,
             (bounds.y0 + bounds.y1) * 0.5 / INTERNAL_UNITS_PER_INCH);
}

void CQZ_MivoWorkspaceUI::ApplyZoom(double zoom, double x, double y) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document != nullptr && IsAcceptedZoom(zoom)) document->viewZoom = zoom;
    CQZ_MivoControlMatUI* view = GetMatView();
    if (view == nullptr || view->GetHwnd() == nullptr) return;
    if (document != nullptr)
        view->ZoomAt(document->viewZoom, x, y);
    else if (IsAcceptedZoom(zoom))
        view->ZoomAt(zoom, x, y);
}

void CQZ_MivoWorkspaceUI::ShowZoom(double zoom, double x, double y) {
    ApplyZoom(zoom, x, y);
}

void CQZ_MivoWorkspaceDialog::ShowZoom(double zoom, double x, double y) {
    ApplyZoom(zoom, x, y);
    const PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (statusBar) statusBar->SetZoomText(document != nullptr ? document->viewZoom : zoom);
    // The options bar's zoom read-out follows too.
    if (footer) {
        auto* section =
            dynamic_cast<CQZ_MivoFooterSectionUI_ToolZoom*>(footer->SectionFor(FOOTER_SECTION_ZOOM));
        if (section != nullptr) section->UpdateZoom();
    }
}
