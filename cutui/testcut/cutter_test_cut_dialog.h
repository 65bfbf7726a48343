#pragma once
// CQZ_MivoCutterTestCutDialog (template 850 "PEXA Test Cut"): the tool
// settings of the cutter's current holder in the shared material controls.
// Test Cut applies the shown values and asks the device for a test cut;
// Save keeps the values; Cancel puts the cutter settings back as they were
// when the dialog opened, however often Test Cut applied values meanwhile.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cutter/settings/cutter_settings.h"
#include "cutui/material/material_controls.h"
#include "ui/controls/button.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutUI;
class CQZ_MivoDevice;
class CQZ_MivoWorkspaceUI;

inline constexpr std::uint32_t kTestCutTemplate = 850;

enum : std::uint32_t {
    IDC_TEST_CUT_RUN = 1907,
    IDC_TEST_CUT_DEFAULTS = 1908,
};

class CQZ_MivoCutterTestCutDialog : public CQZ_Dialog, public CQZ_MivoCutSettingsMaterialControls4 {
public:
    CQZ_MivoCutterTestCutDialog(PROJECT_DOCUMENT* document, CQZ_MivoCutter* cutter,
                                CQZ_MivoDevice* device);
    // Drops the snapshot without applying it.
    ~CQZ_MivoCutterTestCutDialog() override;

    // Modal over `owner`: IDOK (Save) or IDCANCEL.
    platform::INT_PTR Run(platform::HWND owner);
    void SetCutUI(CQZ_MivoCutUI* ui) { cutUI = ui; }

    virtual platform::HWND GetMessageOwner() { return nullptr; }
    virtual void EndWithResult(platform::INT_PTR result) { EndModal(result); }

    bool CreateControls() override;
    bool OnInitDialog() override;
    using CQZ_MivoCutSettingsMaterialControls4::OnCommand;
    using CQZ_MivoCutSettingsMaterialControls4::OnNotify;
    bool OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) override;
    void UpdateControls() override { CQZ_MivoCutSettingsMaterialControls4::UpdateControls(); }
    bool ApplyControls() override { return CQZ_MivoCutSettingsMaterialControls4::ApplyControls(); }
    bool OnHScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnNotify(platform::WPARAM id, platform::NMHDR* header) override;
    bool OnValueStep(std::uint32_t id, double value) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

private:
    // The tool data of every holder as they were at opening: the settings'
    // own snapshot does not hold them.
    struct TOOL_SNAPSHOT {
        std::vector<std::unique_ptr<CQZ_MivoCutterSettingsToolData>> cut;
        std::vector<std::unique_ptr<CQZ_MivoCutterSettingsToolData>> draw;
        std::int32_t currentHolder = 0;
    };
    void TakeSnapshot();
    void RestoreSnapshot();

    CQZ_ControlButton defaultsButton;
    CQZ_MivoCutterSettings* cutterSettings;
    CQZ_MivoCutterSettings unusedSettings{nullptr, u""};
    std::u16string unusedText;
    CQZ_MivoDevice* device;
    PROJECT_DOCUMENT* testDocument;
    CQZ_MivoCutUI* cutUI = nullptr;
    std::unique_ptr<TOOL_SNAPSHOT> snapshot;
};
