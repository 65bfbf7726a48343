// Tool switching and the status bar texts of the main window: the document
// keeps the tool, the mat view makes it current, status text 0 names it.
#include <cstdarg>

#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "platform/winsys/painting.h"
#include "resources/resource_ids.h"
#include "workspace/bars/status_bar.h"
#include "workspace/window/workspace_dialog.h"

namespace {

// The status text of each tool that has one.
struct TOOL_STATUS_ROW {
    std::int32_t toolId;
    std::uint32_t statusString;
};

constexpr TOOL_STATUS_ROW kToolStatus[] = {
    {TOOL_TYPE_ARROW, res::IDS_STATUS_SELECTION_TOOL},
    {TOOL_TYPE_ARROW_NODE, res::IDS_STATUS_SHAPE_EDIT_TOOL},
    {TOOL_TYPE_TEXT, res::IDS_TOOL_NAME_TEXT},
    {TOOL_TYPE_TEXT_VERT, res::IDS_TOOL_NAME_TEXT_VERTICAL},
    {TOOL_TYPE_ZOOM, res::IDS_STATUS_ZOOM_IN_TOOL},
    {TOOL_TYPE_ZOOM_OUT, res::IDS_STATUS_ZOOM_OUT_TOOL},
    {TOOL_TYPE_HAND, res::IDS_STATUS_HAND_TOOL},
    {TOOL_TYPE_DRAW_BEZIER, res::IDS_STATUS_DRAW_TOOL},
};

}  // namespace

void CQZ_MivoWorkspaceUI::SetCurrentTool(std::int32_t, bool) {}

void CQZ_MivoWorkspaceUI::SetStatusText(const char16_t*) {}

void CQZ_MivoWorkspaceDialog::SetCurrentTool(std::int32_t toolId, bool fit) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return;
    document->toolData.toolType = toolId;
    matView.SetTool(toolId, true);
    if (document->currentPage == nullptr) return;

    if (toolId == TOOL_TYPE_ARROW) OnSelectionChanged();
    for (const TOOL_STATUS_ROW& row : kToolStatus) {
        if (row.toolId != toolId) continue;
        CQZ_String text;
        text.LoadResource(row.statusString);
        SetStatusText(text.c_str());
    }
    if (toolId == TOOL_TYPE_HAND && fit) FitToWindow(0);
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
