#pragma once
// CQZ_MivoPreviewOptionsDialog4: the modeless "Preview Options" window the
// main window shows while it is in its preview mode. Its check boxes choose
// which kinds of lines the preview shows (preferences, so they persist), each
// change reaching the mat at once; "Done" stores the window's position and
// ends the preview mode.
#include <cstdint>

#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;

class CQZ_MivoPreviewOptionsDialog4 : public CQZ_Dialog {
public:
    explicit CQZ_MivoPreviewOptionsDialog4(CQZ_MivoWorkspaceUI& workspace);
    ~CQZ_MivoPreviewOptionsDialog4() override;

    bool CreateControls() override;
    // Hides the swatches and boxes of the kinds the preview does not offer.
    bool InitControls() override;
    // Draw lines, pen colours, nodes, registration marks and print margins
    // start off whatever was stored; the boxes show the preferences.
    void UpdateControls() override;
    // The boxes (all but "Show Score Lines") into their preferences.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // Escape and the window's close box end the preview as "Done" does:
    // the mat would otherwise stay in preview with no window to leave it.
    bool OnClose() override;
    platform::HBRUSH OnCtlColorStatic(platform::HDC dc, platform::HWND control) override;

    // Stores the window's position and asks the main window to leave the
    // preview mode, which closes this window.
    void Done();

private:
    CQZ_MivoWorkspaceUI& workspace_;
    platform::HBRUSH swatchBrushes_[4] = {};
};

// The preview mask of the preferences (PREVIEW_SHOW_* bits), given to the
// mat view, which is redrawn.
void ApplyPreviewMask(CQZ_MivoWorkspaceUI& workspace);
