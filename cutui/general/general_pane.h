#pragma once
// CQZ_MivoCutSettings2Pane_General4: the "General" tab of the Cut Settings
// dialog (template 845). The general controls are its whole content; the
// pane makes them a child dialog of the Cut Settings dialog and passes every
// change on to that dialog (CQZ_MivoCutSettingsHost), so the preview and the
// job list follow at once. Without a host the reports go nowhere.
#include "cutui/general/general_controls.h"
#include "cutui/general/pane_rows.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutSettingsHost;

class CQZ_MivoCutSettings2Pane_General4 : public CQZ_Dialog,
                                          public CQZ_MivoCutSettingsGeneralControls4 {
public:
    CQZ_MivoCutSettings2Pane_General4(CQZ_MivoCutSettingsHost* host, PROJECT_DOCUMENT* document,
                                      CQZ_MivoDevice* device);

    // The group's own message operations stay callable beside the dialog's.
    using CQZ_MivoCutSettingsGeneralControls4::OnCommand;
    using CQZ_MivoCutSettingsGeneralControls4::OnNotify;

    bool CreateControls() override;
    bool InitControls() override { return true; }
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) override;
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnNotify(platform::WPARAM id, platform::NMHDR* header) override;
    bool OnValueStep(std::uint32_t id, double value) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    // Shows the settings again after the Layers pane's preset editor closed.
    virtual void RefreshAfterPresetEditor() { UpdateControls(); }

    void OnToolValuesShown(CQZ_Dialog* host) override;
    void OnModelControlsChanged() override;
    CQZ_MivoControlCutPreviewData* GetCutModeTarget() override;
    std::int32_t* GetCutOriginRecord() override;
    void OnCutterSettingsButton() override;
    void OnTestCutButton() override;
    void SelectModel(std::int32_t index) override;
    void ShowModelSelection() override;
    void OnCutSelectionOnly() override;
    void OnMirrorH() override;
    void OnMirrorV() override;

    CQZ_MivoCutSettingsHost* host;
    // The optional rows hidden for this cutter give up their room.
    CQZ_PaneRowPacker rowPacker;
};
