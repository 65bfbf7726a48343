#pragma once
// CQZ_MivoFontPreviewDialog: Text > Font Preview: the selected text set in
// every font in a zoomable grid; with exactly one font picked, "Change
// font" gives the selected texts that font as one undo step.
#include <cstdint>

#include "appcontrols/fonts/font_preview_grid.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class SELECTION_SET;

// The slider's range and start, in percent of the cells' natural size.
inline constexpr int kFontPreviewZoomLeast = 25;
inline constexpr int kFontPreviewZoomMost = 200;
inline constexpr int kFontPreviewZoomStart = 100;

class CQZ_MivoFontPreviewDialog : public CQZ_Dialog, public CQZ_FontPreviewOwner {
public:
    CQZ_MivoFontPreviewDialog(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* selection);
    ~CQZ_MivoFontPreviewDialog() override;

    bool OnInitDialog() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnSize(int width, int height) override;
    bool OnClose() override;

    // "Change font" follows the grid: enabled with exactly one font.
    void OnFontSelectionChanged(std::size_t selectedCount) override;

    // The slider moved: the grid takes position / 100 as its scale.
    void OnZoomChanged();
    void OnSelectionOnlyChanged();
    void DeselectAll();
    // Applies the one selected font to the selection and ends with OK;
    // false (nothing changes) unless exactly one valid font is selected.
    bool ChangeFont();

    CQZ_MivoWorkspaceUI* workspace;
    SELECTION_SET* selection;
    CQZ_MivoControlFontPreview grid;
    CQZ_ControlScrollView gridView;
    CQZ_ControlScrollBar gridBar;
    CONTROL_LAYOUT layout;
    platform::RECT startClient{0, 0, 0, 0};

private:
    void OnGridScrolled(long position);
    void EnableChangeFont(bool enable);
};
