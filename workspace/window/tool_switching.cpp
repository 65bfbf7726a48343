// Tool switching and the status bar texts of the main window: the document
// keeps the tool, the mat view makes it current, status text 0 names it.
#include <cstdarg>

#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "tools/options/footer.h"
#include "tools/palette/tools_palette.h"
#include "tools/shapeops/shape_services.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/workspace_dialog.h"
#include "workspace/window/workspace_tool_host.h"

namespace {

// What choosing a tool shows besides its options section: its status text
// (0: none), its hint (0: none) and whether the side bar's text entry comes
// forward.
struct TOOL_SWITCH_ROW {
    std::int32_t toolId;
    std::uint32_t statusString;
    std::int32_t hint;
    bool textEntry;
};

constexpr TOOL_SWITCH_ROW kToolRows[] = {
    {TOOL_TYPE_ARROW, res::IDS_STATUS_SELECTION_TOOL, 1, false},
    {TOOL_TYPE_ARROW_NODE, res::IDS_STATUS_SHAPE_EDIT_TOOL, 2, false},
    {TOOL_TYPE_TEXT, res::IDS_TOOL_NAME_TEXT, 4, true},
    {TOOL_TYPE_TEXT_VERT, res::IDS_TOOL_NAME_TEXT_VERTICAL, 4, true},
    {TOOL_TYPE_TEXT_PATH, 0, 4, true},
    {TOOL_TYPE_ZOOM, res::IDS_STATUS_ZOOM_IN_TOOL, 5, false},
    {TOOL_TYPE_ZOOM_OUT, res::IDS_STATUS_ZOOM_OUT_TOOL, 6, false},
    {TOOL_TYPE_HAND, res::IDS_STATUS_HAND_TOOL, 7, false},
    {TOOL_TYPE_DRAW_BEZIER, res::IDS_STATUS_DRAW_TOOL, 3, false},
    {TOOL_TYPE_TEXT_ARCH, 0, 4, true},
};

// The made window keeps its placeholder's item id, so that the layout, the
// bars' shifts and the welcome screen find it as before.
void TakePlaceholderId(CQZ_Dialog& made, int itemId) {
    if (made.GetHwnd() != nullptr)
        platform::SetWindowLongPtrW(made.GetHwnd(), platform::GWLP_ID, itemId);
}

}  // namespace

void CQZ_MivoWorkspaceDialog::CreateToolBars() {
    if (!shapeServices) {
        shapeServices = std::make_unique<TOOL_SHAPE_SERVICES>();
        shapeServices->Install();
    }
    if (window == nullptr) return;
    if (!toolPalette) {
        toolPalette = std::make_unique<CQZ_MivoToolsPanel>(toolHost.get());
        toolPalette->Create(this, res::IDC_WORKSPACE_TOOLS);
        TakePlaceholderId(*toolPalette, res::IDC_WORKSPACE_TOOLS);
    }
    if (!footer) {
        footer = std::make_unique<CQZ_MivoFooterUI4>(toolHost.get());
        if (footer->Create(this, res::IDC_WORKSPACE_FOOTER))
            TakePlaceholderId(*footer, res::IDC_WORKSPACE_FOOTER);
    }
}

void CQZ_MivoWorkspaceUI::SetCurrentTool(std::int32_t, bool) {}

void CQZ_MivoWorkspaceUI::SetStatusText(const char16_t*) {}

void CQZ_MivoWorkspaceDialog::SetCurrentTool(std::int32_t toolId, bool fit) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    document->toolData.toolType = toolId;
    if (toolPalette) toolPalette->SelectTool(toolId);
    matView.SetTool(toolId, true);
    if (document->currentPage == nullptr) return;

    if (toolId == TOOL_TYPE_ARROW) OnSelectionChanged();
    // A tool without a name of its own empties the status text rather than
    // leave the previous tool's name standing there.
    const TOOL_SWITCH_ROW* row = nullptr;
    for (const TOOL_SWITCH_ROW& candidate : kToolRows)
        if (candidate.toolId == toolId) row = &candidate;
    CQZ_String status;
    if (row != nullptr && row->statusString != 0) status.LoadResource(row->statusString);
    SetStatusText(status.c_str());
    if (row != nullptr) {
        if (row->textEntry) ShowTextEntry();
        ShowToolHint(row->hint);
    }
    // The tools without a section of their own leave the bar as it is.
    const std::int32_t section = FooterSectionForTool(toolId);
    if (footer && section > FOOTER_SECTION_NONE) footer->ShowSection(section);
    if (toolId == TOOL_TYPE_HAND && fit) FitToWindow(0);
}

void CQZ_MivoWorkspaceDialog::ShowToolHint(std::int32_t hint) {
    if (panels) panels->ShowToolHint(hint);
}

void CQZ_MivoWorkspaceDialog::ShowSideBarEntry(SIDE_BAR_ENTRY entry) {
    if (panels) panels->ShowSideBarEntry(entry);
}

void CQZ_MivoWorkspaceDialog::RefreshPositionSection() {
    if (panels) panels->RefreshPositionSection();
}

void CQZ_MivoWorkspaceDialog::SetAppearanceValues(std::int32_t value, double first, double second) {
    if (panels) panels->SetAppearanceValues(value, first, second);
}

void CQZ_MivoWorkspaceDialog::SetAppearanceValues2(std::int32_t value, double first,
                                                   double second) {
    if (panels) panels->SetAppearanceValues2(value, first, second);
}

void CQZ_MivoWorkspaceDialog::ShowTextEntry() {
    if (CQZ_Preferences::Global().auto_prop_tabs) ShowSideBarEntry(SIDE_BAR_TEXT);
}

void CQZ_MivoWorkspaceDialog::SetStatusText(const char16_t* text) {
    if (!statusBar) return;
    const std::string utf8 = CQZ_String::InitFromWide(text).ToUtf8String();
    statusBar->SetStatusText(0, "%s", utf8.c_str());
    if (statusBar->statusTexts[0].window != nullptr)
        platform::UpdateWindow(statusBar->statusTexts[0].window);
}

void CQZ_MivoWorkspaceDialog::ShowCursorPosition(double x, double y) {
    if (statusBar) statusBar->SetStatusText(0, " %.2f, %.2f", x, y);
}

void CQZ_MivoWorkspaceDialog::SetStatusTextFormat(const char* format, ...) {
    if (!statusBar) return;
    va_list args;
    va_start(args, format);
    statusBar->SetStatusTextV(1, format, args);
    va_end(args);
}

void CQZ_MivoWorkspaceDialog::SaveStatusText() {
    if (statusBar) savedStatusText = statusBar->textBuffers[1];
}

void CQZ_MivoWorkspaceDialog::RestoreStatusText() {
    if (!statusBar) return;
    statusBar->SetStatusText(1, "%s", savedStatusText.ToUtf8String().c_str());
}
