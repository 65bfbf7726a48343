#pragma once
// CQZ_MivoCutSettingsGeneralControls4: the controls that choose and address
// the cutter for a cut (model, connection kind and port or TCP/IP address,
// cut mode, end action, cut selection only, mirroring, pages, "Test Cut",
// "Settings..." and the connection test), on top of the material controls.
// Like them it is a base a host dialog inherits beside CQZ_Dialog; it binds
// the host template's items (general_control_ids.h) and writes into the
// cutter settings of the device's cutter.
//
// Which controls exist is decided by the cutter's two feature words
// (general_features.h), read again on every refresh and model change.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "cutter/ports/device_port.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/material_controls.h"
#include "foundation/system/multicast_event.h"
#include "ui/progress/dialog_worker.h"

class CQZ_LocalNetworkServer;
class CQZ_MivoControlCutPreviewData;
class CQZ_MivoDevice;

// The port lists, one per connection kind that has candidates.
enum PORT_LIST_INDEX : std::int32_t {
    PORT_LIST_USB,
    PORT_LIST_SERIAL,
    PORT_LIST_PARALLEL,
    PORT_LIST_PRINTER,
    PORT_LIST_BLUETOOTH,
    PORT_LIST_BLUETOOTH_LE,
    PORT_LIST_LOCAL_NETWORK,
    PORT_LIST_AIRPRINT,
    PORT_LIST_TCP,
    PORT_LIST_PRINT_SERVER,
    PORT_LIST_COUNT,
};

// One entry of the Connection box: its text, kind and supported-connections bit.
struct CONNECTION_KIND_ENTRY {
    const char16_t* text;
    std::int32_t kind;
};
// The Connection box's entries in the order it shows them.
extern const CONNECTION_KIND_ENTRY kConnectionKindEntries[kConnectionKindCount];

// What the connection test runs with on its worker.
struct CONNECTION_TEST_PARAMS {
    CQZ_MivoDevice* device = nullptr;
    PROJECT_DOCUMENT* document = nullptr;
};

class CQZ_MivoCutSettingsGeneralControls4 : public CQZ_MivoCutSettingsMaterialControls4 {
public:
    CQZ_MivoCutSettingsGeneralControls4(CQZ_Dialog* hostDialog, PROJECT_DOCUMENT* document,
                                        CQZ_MivoDevice* device);
    ~CQZ_MivoCutSettingsGeneralControls4() override;

    virtual bool CreateGeneralControls();
    virtual void ShowCutModeFromSettings();
    // Host operations: the group's versions do nothing.
    virtual void OnModelControlsChanged() {}
    virtual CQZ_MivoControlCutPreviewData* GetCutModeTarget() = 0;
    // A flag the group sets to 1 for the origin point, 0 otherwise.
    virtual std::int32_t* GetCutOriginRecord() = 0;
    virtual void CreateModelControls();
    virtual void OnModelChanged();
    virtual void OnCutterSettingsButton() {}
    virtual void CreateTestCutButton();
    virtual void OnTestCutButton() {}
    virtual void ShowBaudRate();
    virtual void CreateCutModeControls();
    virtual void OnCutModeChanged();
    virtual void ChangeCutMode(std::int32_t mode);
    virtual bool ApplyCutModeToDevice(std::int32_t mode);
    virtual void SelectCutMode(std::int32_t index);
    virtual double DeviceUnitsToMillimetres(double value, double unitsPerInch);
    virtual double MillimetresToDeviceUnits(double value, double unitsPerInch);
    virtual void OnPortChanged();
    // False when the TCP/IP box is empty (nothing is stored then).
    virtual bool ApplyPortSelection();
    virtual void CreatePortControls();
    // Applies the model and port choices, then runs the test behind the
    // please-wait window; the window keeps answering and Cancel ends it.
    virtual void RunConnectionTest();
    virtual void RefreshPorts();
    virtual void CreateConnectionControls();
    virtual void OnConnectionKindChanged();
    virtual std::int32_t IndexOfConnectionKind(std::int32_t kind);
    virtual void FillConnectionKinds();
    virtual void CreatePagesControls();
    virtual void SelectModel(std::int32_t) {}
    virtual void ShowModelSelection() {}
    virtual void ApplyModelSelection();
    virtual void UpdateSpeedText();
    virtual void UpdateSliderRanges(std::int32_t modelIndex);
    virtual void OnUseSoftwareSpeedPressure();
    virtual void CreateEndActionControls();
    virtual void OnEndActionChanged();
    virtual void CreateCutSelectionOnly();
    virtual void OnCutSelectionOnly() {}
    virtual void CreateMirrorControls();
    virtual void OnMirrorH() {}
    virtual void OnMirrorV() {}

    bool OnCommand(std::uint32_t id, std::uint32_t notification) override;
    bool OnNotify(std::uint32_t id, platform::NMHDR* header) override;
    bool OnEditChanged(platform::HWND window) override;
    bool OnScroll(platform::HWND window) override;
    void UpdateControls() override;
    bool ApplyControls() override;
    std::int32_t SetUnits(std::int32_t unit) override;

    // Rebuilds a kind's list when it is empty or when forced.
    void EnumeratePorts(std::int32_t kind, bool force);
    void FillPortList();
    void SelectPortControlsForKind(std::int32_t kind);
    // Asks before the test: the Test Connection dialog; true on OK.
    bool ConfirmConnectionTest();
    // The test's body: the password into the port settings, then the device's test.
    static int ConnectionTestThread(CONNECTION_TEST_PARAMS* params);

    CQZ_MivoDevice* device;
    std::array<DEVICE_PORT_LIST, PORT_LIST_COUNT> portLists;
    DEVICE_PORT_LIST* currentList = nullptr;
    std::vector<std::int32_t> connectionKindList;
    // The browsers made context of; their callbacks are cleared on destruction.
    CQZ_LocalNetworkServer* localNetworkBrowser = nullptr;
    CQZ_LocalNetworkServer* airPrintBrowser = nullptr;
    CONNECTION_TEST_PARAMS testParams;
    bool connectionTestRunning = false;
    std::int32_t modelIndex = 0;
    std::int32_t baudRateIndex = 1;
    TQZ_Event<CQZ_MivoCutterSettings::CUTMODE_TYPE> cutModeEvent;

    CQZ_ControlGroupBox cutterGroup;
    CQZ_ControlDropList modelList, connectionList, portList, cutModeList, endActionList;
    CQZ_ControlButton settingsButton, refreshButton, testCutButton, testConnectionButton;
    CQZ_ControlStaticText portLabel, endActionLabel, pagesLabel;
    CQZ_ControlEditBox addressBox, pagesBox;
    CQZ_ControlEditBoxMeasure advanceBox;
    CQZ_ControlCheckBox softwareSpeedCheck, cutSelectionCheck, mirrorHCheck, mirrorVCheck;

protected:
    // The check state of a check box of the host.
    bool IsChecked(std::uint32_t item);
    void SetChecked(std::uint32_t item, bool checked);
    // The Connection box selects the settings' kind; without the box the USB list.
    void ShowConnectionFromSettings();

private:
    void OnPagesStepped(CQZ_ControlEditBox* box);
    void ForgetBrowsers();
};
