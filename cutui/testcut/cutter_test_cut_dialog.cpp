#include "cutui/testcut/cutter_test_cut_dialog.h"

#include "cutter/models/cutter.h"
#include "cutui/material/material_features.h"
#include "device/devices/mivo_device.h"

using namespace platform;

CQZ_MivoCutterTestCutDialog::CQZ_MivoCutterTestCutDialog(PROJECT_DOCUMENT* document,
                                                         CQZ_MivoCutter* testCutter,
                                                         CQZ_MivoDevice* testDevice)
    : CQZ_MivoCutSettingsMaterialControls4(this, document, testCutter),
      cutterSettings(testCutter ? testCutter->GetSettings() : nullptr),
      device(testDevice),
      testDocument(document) {
    if (testCutter) {
        testCutter->GetSpeedRange(speedMin, speedMax);
        testCutter->GetPressureRange(pressureMin, pressureMax);
    }
    TakeSnapshot();
}

CQZ_MivoCutterTestCutDialog::~CQZ_MivoCutterTestCutDialog() {
    if (cutterSettings) cutterSettings->DiscardSaveState();
}

INT_PTR CQZ_MivoCutterTestCutDialog::Run(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(kTestCutTemplate), owner, kTestCutTemplate, nullptr);
}

void CQZ_MivoCutterTestCutDialog::TakeSnapshot() {
    if (!cutterSettings) return;
    cutterSettings->BeginSaveState();
    snapshot = std::make_unique<TOOL_SNAPSHOT>();
    const auto& tools = cutterSettings->toolData;
    for (const auto& tool : tools.cutToolData)
        snapshot->cut.push_back(tool ? CQZ_MivoCutterSettingsToolData::Clone(*tool) : nullptr);
    for (const auto& tool : tools.drawToolData)
        snapshot->draw.push_back(tool ? CQZ_MivoCutterSettingsToolData::Clone(*tool) : nullptr);
    snapshot->currentHolder = tools.currentHolder;
}

void CQZ_MivoCutterTestCutDialog::RestoreSnapshot() {
    if (!cutterSettings) return;
    cutterSettings->EndSaveState();
    if (!snapshot) return;
    auto& tools = cutterSettings->toolData;
    auto restore = [](auto& live, const auto& saved) {
        for (std::size_t i = 0; i < live.size() && i < saved.size(); ++i)
            if (live[i] && saved[i]) live[i]->Assign(*saved[i]);
    };
    restore(tools.cutToolData, snapshot->cut);
    restore(tools.drawToolData, snapshot->draw);
    tools.currentHolder = snapshot->currentHolder;
    snapshot.reset();
}

bool CQZ_MivoCutterTestCutDialog::CreateControls() {
    defaultsButton.AttachToDlgItem(IDC_TEST_CUT_DEFAULTS, GetHwnd(), dialogNumber);
    return CreateMaterialControls();
}

bool CQZ_MivoCutterTestCutDialog::OnInitDialog() {
    CreateControls();
    InitMaterialControls();
    if (features & FEATURE_HOLDER) CreateHolderControls();
    if (features & FEATURE_QUALITY) CreateQualityList();
    if (features & FEATURE_MULTI_CUT) CreateMultiCutList();
    if (features & FEATURE_BLADE_OFFSET_EDIT) CreateBladeOffsetEdit();
    if (features & FEATURE_BLADE_OFFSET_LIST) CreateBladeOffsetList();
    if (features & FEATURE_OVERCUT_EDIT) CreateOvercutEdit();
    if (features & FEATURE_OVERCUT_LIST) CreateOvercutList();
    UpdateControls();
    return true;
}

bool CQZ_MivoCutterTestCutDialog::OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) {
    if (CQZ_MivoCutSettingsMaterialControls4::OnCommand(id, HIWORD(message.wParam))) return true;
    switch (id) {
    case IDOK:
        if (ApplyControls()) EndWithResult(IDOK);
        return true;
    case IDCANCEL:
        RestoreSnapshot();
        EndWithResult(IDCANCEL);
        return true;
    case IDC_TEST_CUT_RUN:
        // The dialog stays open; what the cutter makes of it is the device's.
        if (ApplyControls() && device) device->RunTestCut(testDocument);
        return true;
    case IDC_TEST_CUT_DEFAULTS: return true;
    default: return false;
    }
}

bool CQZ_MivoCutterTestCutDialog::OnHScroll(WPARAM, HWND control) { return OnScroll(control); }

bool CQZ_MivoCutterTestCutDialog::OnNotify(WPARAM id, NMHDR* header) {
    return CQZ_MivoCutSettingsMaterialControls4::OnNotify(static_cast<std::uint32_t>(id), header);
}

bool CQZ_MivoCutterTestCutDialog::OnValueStep(std::uint32_t id, double value) {
    OnStep(id, static_cast<int>(value));
    return true;
}

bool CQZ_MivoCutterTestCutDialog::OnControlNotify(WPARAM, LPARAM control) {
    return OnEditChanged(reinterpret_cast<HWND>(control));
}
