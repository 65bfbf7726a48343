#pragma once
// CQZ_MivoWorkspaceToolHost: the main window's side of the drawing tools'
// CQZ_ToolWorkspace; each request goes to the window's operation of the same
// purpose.
#include <cstdint>
#include <memory>

#include "tools/base/tool_workspace.h"

class CQZ_MivoWorkspaceDialog;

class CQZ_MivoWorkspaceToolHost final : public CQZ_ToolWorkspace {
public:
    explicit CQZ_MivoWorkspaceToolHost(CQZ_MivoWorkspaceDialog& owner) : window(owner) {}

    PROJECT_DOCUMENT* GetCurrentDocument() override;
    CQZ_MivoControlMatUI* GetMatView() override;
    std::unique_ptr<CQZ_UndoAction_Mivo> CreateUndoAction(const CQZ_String& name,
                                                          std::int32_t kind) override;
    void AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) override;
    void DeleteSelection() override;
    void OnSelectionChanged(SELECTION_SET* selection, bool flag) override;
    bool SelectNextObject(std::int32_t direction) override;
    void RedrawMat(MAT_REDRAW_FLAGS flags) override;
    void RefreshProperties(bool flag) override;
    void UpdatePropertiesPanel() override;
    void SetStatusText(const char16_t* text) override;
    void ShowCursorPosition(double x, double y) override;
    // To the ruler section of the options bar, when it is the one shown.
    void ShowMeasurement(double x1, double y1, double x2, double y2) override;
    void SetTool(std::int32_t toolId, bool flag) override;
    void EndPreview(bool flag) override;
    bool OnCommand(std::uint32_t commandId) override;
    void GetScrollPosition(std::int32_t& x, std::int32_t& y) override;
    void SetScrollPosition(std::int32_t x, std::int32_t y) override;
    void SetZoomAt(double zoom, double x, double y) override;
    bool AddNewObject(CQZ_MivoObject* object, std::uint32_t flags, double x, double y) override;
    // Typing, the eyedropper's picks and the text format.
    void AddGlyph(char32_t character, std::int32_t toolId) override;
    void DeleteGlyphs(bool backwards) override;
    void PickFillFrom(CQZ_MivoObject* object, double x, double y, std::int32_t mode,
                      CQZ_UndoAction_Mivo* action) override;
    void PickStrokeFrom(CQZ_MivoObject* object, std::int32_t mode,
                        CQZ_UndoAction_Mivo* action) override;
    void SetCurrentFont(const GLYPH_ATTRIBUTES& format) override;
    void SetCurrentTextFormat(const GLYPH_ATTRIBUTES& format) override;
    void ApplyTextFormat(const GLYPH_ATTRIBUTES& format, std::int32_t index,
                         std::uint32_t flags) override;
    // The window's current text attributes.
    const GLYPH_ATTRIBUTES& GetCurrentTextFormat() override;
    bool IsTextFormatPinned() override;
    void SetTextFormatPinned(bool pinned) override;
    void ShowErrorBox(const char16_t* caption, const char16_t* text) override;

private:
    CQZ_MivoWorkspaceDialog& window;
};
