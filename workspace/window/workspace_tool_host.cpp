// The drawing tools' requests, carried to the main window's operations.
#include "workspace/window/workspace_tool_host.h"

#include "editing/undo/undo_action.h"
#include "model/text/glyph_attributes.h"
#include "platform/winsys/message_box.h"
#include "tools/options/footer.h"
#include "tools/options/view_sections.h"
#include "workspace/window/workspace_dialog.h"

PROJECT_DOCUMENT* CQZ_MivoWorkspaceToolHost::GetCurrentDocument() {
    return window.GetCurrentDocument();
}

CQZ_MivoControlMatUI* CQZ_MivoWorkspaceToolHost::GetMatView() {
    return window.GetMatView();
}

std::unique_ptr<CQZ_UndoAction_Mivo> CQZ_MivoWorkspaceToolHost::CreateUndoAction(
    const CQZ_String& name, std::int32_t kind) {
    return window.CreateUndoAction(name, kind);
}

void CQZ_MivoWorkspaceToolHost::AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) {
    window.AddUndoAction(std::move(action));
}

void CQZ_MivoWorkspaceToolHost::DeleteSelection() {
    window.DeleteSelection();
}

// The window reads the selection of the current page, the one the tools edit.
void CQZ_MivoWorkspaceToolHost::OnSelectionChanged(SELECTION_SET*, bool) {
    window.OnSelectionChanged();
}

bool CQZ_MivoWorkspaceToolHost::SelectNextObject(std::int32_t direction) {
    return window.SelectNextObject(direction);
}

void CQZ_MivoWorkspaceToolHost::RedrawMat(MAT_REDRAW_FLAGS flags) {
    window.RedrawMat(flags);
}

void CQZ_MivoWorkspaceToolHost::RefreshProperties(bool flag) {
    window.UpdatePropertiesBar(flag);
}

void CQZ_MivoWorkspaceToolHost::UpdatePropertiesPanel() {
    window.RefreshPropertiesPanel();
}

void CQZ_MivoWorkspaceToolHost::SetStatusText(const char16_t* text) {
    window.SetStatusText(text);
}

void CQZ_MivoWorkspaceToolHost::ShowCursorPosition(double x, double y) {
    window.ShowCursorPosition(x, y);
}

void CQZ_MivoWorkspaceToolHost::ShowMeasurement(double x1, double y1, double x2, double y2) {
    if (window.footer == nullptr || window.footer->shownId != FOOTER_SECTION_RULER) return;
    if (auto* ruler = dynamic_cast<CQZ_MivoFooterSectionUI_ToolRuler*>(window.footer->shownSection))
        ruler->ShowMeasurement(x1, y1, x2, y2);
}

void CQZ_MivoWorkspaceToolHost::SetTool(std::int32_t toolId, bool flag) {
    window.SetCurrentTool(toolId, flag);
}

void CQZ_MivoWorkspaceToolHost::EndPreview(bool) {
    window.ClosePreview();
}

bool CQZ_MivoWorkspaceToolHost::OnCommand(std::uint32_t commandId) {
    return window.OnCommand(commandId);
}

void CQZ_MivoWorkspaceToolHost::GetScrollPosition(std::int32_t& x, std::int32_t& y) {
    x = window.matView.scrollX;
    y = window.matView.scrollY;
}

void CQZ_MivoWorkspaceToolHost::SetScrollPosition(std::int32_t x, std::int32_t y) {
    window.SetScrollPosition(x, y);
}

void CQZ_MivoWorkspaceToolHost::SetZoomAt(double zoom, double x, double y) {
    window.ShowZoom(zoom, x, y);
}

bool CQZ_MivoWorkspaceToolHost::AddNewObject(CQZ_MivoObject* object, std::uint32_t flags, double x,
                                             double y) {
    return window.AddObjectToPage(object, flags, x, y);
}

void CQZ_MivoWorkspaceToolHost::AddGlyph(char32_t character, std::int32_t toolId) {
    window.AddGlyphToPage(character, toolId);
}

void CQZ_MivoWorkspaceToolHost::DeleteGlyphs(bool backwards) {
    window.DeleteTextCharacter(backwards);
}

void CQZ_MivoWorkspaceToolHost::PickFillFrom(CQZ_MivoObject* object, double x, double y,
                                             std::int32_t mode, CQZ_UndoAction_Mivo* action) {
    window.PickFillFrom(object, x, y, mode, action);
}

void CQZ_MivoWorkspaceToolHost::PickStrokeFrom(CQZ_MivoObject* object, std::int32_t mode,
                                               CQZ_UndoAction_Mivo* action) {
    window.PickStrokeFrom(object, mode, action);
}

void CQZ_MivoWorkspaceToolHost::SetCurrentFont(const GLYPH_ATTRIBUTES& format) {
    window.SetGlyphFont(&format.font);
}

void CQZ_MivoWorkspaceToolHost::SetCurrentTextFormat(const GLYPH_ATTRIBUTES& format) {
    window.SetTextAttributes(format);
}

void CQZ_MivoWorkspaceToolHost::ApplyTextFormat(const GLYPH_ATTRIBUTES& format, std::int32_t index,
                                                std::uint32_t flags) {
    window.ApplyTextFormat(format, index, flags);
}

const GLYPH_ATTRIBUTES& CQZ_MivoWorkspaceToolHost::GetCurrentTextFormat() {
    return DefaultGlyphAttributes();
}

bool CQZ_MivoWorkspaceToolHost::IsTextFormatPinned() {
    return window.textFormatPinned;
}

void CQZ_MivoWorkspaceToolHost::SetTextFormatPinned(bool pinned) {
    window.textFormatPinned = pinned;
}

void CQZ_MivoWorkspaceToolHost::ShowErrorBox(const char16_t* caption, const char16_t* text) {
    // The tools ask from their input handlers: the box comes after.
    window.ShowMessageBoxLater(caption != nullptr ? caption : u"", text != nullptr ? text : u"",
                               platform::MB_OK | platform::MB_ICONERROR);
}
