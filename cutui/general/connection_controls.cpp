// The connection side of the general controls: the Connection box, the
// per-kind port lists behind the Port box, the TCP/IP address box, how the
// choice is written into the cutter settings, and the connection test, which
// runs on a worker behind the please-wait window so that a stuck port never
// freezes the program.
#include <atomic>
#include <chrono>
#include <thread>

#include "cutter/models/cutter.h"
#include "cutui/general/general_control_ids.h"
#include "cutui/general/general_controls.h"
#include "cutui/general/general_features.h"
#include "cutui/general/test_connection_dialog.h"
#include "device/devices/mivo_device.h"
#include "device/localnet/local_network_server.h"
#include "device/printing/spooler.h"
#include "foundation/prefs/preferences.h"
#include "platform/serial/port_map.h"
#include "platform/serial/tty_devices.h"
#include "platform/text/utf.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/dialog.h"
#include "ui/progress/progress_hud.h"
#include "ui/progress/progress_reports.h"

using namespace platform;

const CONNECTION_KIND_ENTRY kConnectionKindEntries[kConnectionKindCount] = {
    {u"Air Print", CONNECTION_AIRPRINT},
    {u"Bluetooth", CONNECTION_BLUETOOTH},
    {u"Bluetooth LE", CONNECTION_BLUETOOTH_LE},
    {u"File", CONNECTION_FILE},
    {u"Local Network", CONNECTION_LOCAL_NETWORK},
    {u"Parallel (LPT)", CONNECTION_PARALLEL},
    {u"Printer", CONNECTION_PRINTER},
    {u"Saga ARMS Server", CONNECTION_PRINT_SERVER},
    {u"Serial (COM)", CONNECTION_SERIAL},
    {u"TCP/IP", CONNECTION_TCP},
    {u"USB", CONNECTION_USB},
};

namespace {

constexpr std::uint32_t kStringAutoDetect = 555;
constexpr std::uint32_t kStringPortLabel = 1022;
constexpr std::int32_t kNumberedPorts = 99;
constexpr std::int32_t kPrintServerPort = 9101;
constexpr auto kCancelPoll = std::chrono::milliseconds(20);

// The list a connection kind shows (kinds 0 and 9 share the USB list).
PORT_LIST_INDEX ListOfKind(std::int32_t kind) {
    switch (kind) {
    case CONNECTION_SERIAL: return PORT_LIST_SERIAL;
    case CONNECTION_PARALLEL: return PORT_LIST_PARALLEL;
    case CONNECTION_PRINTER: return PORT_LIST_PRINTER;
    case CONNECTION_BLUETOOTH: return PORT_LIST_BLUETOOTH;
    case CONNECTION_BLUETOOTH_LE: return PORT_LIST_BLUETOOTH_LE;
    case CONNECTION_LOCAL_NETWORK: return PORT_LIST_LOCAL_NETWORK;
    case CONNECTION_AIRPRINT: return PORT_LIST_AIRPRINT;
    case CONNECTION_TCP: return PORT_LIST_TCP;
    case CONNECTION_PRINT_SERVER: return PORT_LIST_PRINT_SERVER;
    default: return PORT_LIST_USB;
    }
}

void AddPort(DEVICE_PORT_LIST& list, std::unique_ptr<DEVICE_PORT> port) {
    DevicePortListContains(list, port);
}

void AddNumberedPorts(DEVICE_PORT_LIST& list, std::int32_t kind) {
    for (std::int32_t number = 1; number <= kNumberedPorts; ++number) {
        auto port = std::make_unique<DEVICE_PORT>();
        port->kind = kind;
        port->number = number;
        AddPort(list, std::move(port));
    }
}

// Names port n after the device the system's "COM n" stands for. The walk
// of the serial devices gives a newly seen device its number first.
void NameSerialPortsFromSystem(DEVICE_PORT_LIST& list) {
    GetTtyDeviceLister().ListTtyDevices();
    PortMap& map = GetPortMap();
    for (const std::unique_ptr<DEVICE_PORT>& port : list) {
        const std::string path = map.DevicePath(PortFamily::Com, port->number);
        if (!path.empty()) port->name.Assign(Utf8ToUtf16(path).c_str());
    }
}

void ListLocalPrinters(DEVICE_PORT_LIST& list) {
    std::int32_t number = 1;
    for (const SPOOLER_PRINTER& printer : ListSpoolerPrinters()) {
        auto port = std::make_unique<DEVICE_PORT>();
        port->kind = DEVICE_PORT_PRINTER;
        port->number = number++;
        port->name.Assign(Utf8ToUtf16(printer.name).c_str());
        AddPort(list, std::move(port));
    }
}

int IgnoreContext(void*) { return 0; }
int IgnoreData(const void*, std::size_t, void*) { return 0; }
int IgnoreValue(std::int32_t, void*) { return 0; }
int IgnoreObject(void*, void*) { return 0; }

// Points the nine callbacks at `set` ones (or clears them) and the context.
void SetBrowserCallbacks(CQZ_LocalNetworkServer& browser, void* context, bool set) {
    browser.context = context;
    browser.onConnected = set ? &IgnoreContext : nullptr;
    browser.onDisconnected = set ? &IgnoreContext : nullptr;
    browser.onClosed = set ? &IgnoreContext : nullptr;
    browser.onData = set ? &IgnoreData : nullptr;
    browser.onEvent = set ? &IgnoreContext : nullptr;
    browser.onValue = set ? &IgnoreValue : nullptr;
    browser.onFailed = set ? &IgnoreContext : nullptr;
    browser.onObject = set ? &IgnoreObject : nullptr;
    browser.onDone = set ? &IgnoreContext : nullptr;
}

// The test on the worker: the device's progress carries Cancel from the
// please-wait window to the device's writes.
class ConnectionTestWorker : public CQZ_DialogWorker {
public:
    explicit ConnectionTestWorker(CONNECTION_TEST_PARAMS* params) : params_(params) {}
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* run) override {
        CQZ_ProgressHUD* hud = run->hud;
        if (hud) hud->EnableCancel(true);
        CQZ_MivoProgress progress;
        std::atomic<bool> finished{false};
        std::thread watcher([&] {
            while (!finished.load()) {
                if (hud && hud->WasCancelled()) progress.cancelled = true;
                std::this_thread::sleep_for(kCancelPoll);
            }
        });
        if (params_->device) params_->device->SetProgress(&progress);
        if (!hud || !hud->WasCancelled())
            CQZ_MivoCutSettingsGeneralControls4::ConnectionTestThread(params_);
        if (params_->device) params_->device->SetProgress(nullptr);
        finished = true;
        watcher.join();
        if (hud) hud->Close();
    }
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams*) override { return 0; }

private:
    CONNECTION_TEST_PARAMS* params_;
};

}  // namespace

void CQZ_MivoCutSettingsGeneralControls4::ForgetBrowsers() {
    // A browser may have gone with the servers' release; only a listed one is touched.
    for (LOCAL_NETWORK_SERVER_CELL cell : {LOCAL_NETWORK_BROWSER, LOCAL_NETWORK_AIRPRINT_BROWSER}) {
        CQZ_LocalNetworkServer* browser = GetLocalNetworkServer(cell);
        if (browser && (browser == localNetworkBrowser || browser == airPrintBrowser) &&
            browser->context == this)
            SetBrowserCallbacks(*browser, nullptr, false);
    }
    localNetworkBrowser = nullptr;
    airPrintBrowser = nullptr;
}

void CQZ_MivoCutSettingsGeneralControls4::CreateConnectionControls() {
    features |= FEATURE_CONNECTION_LIST;
    Bind(connectionList, GENERAL_ITEM_CONNECTION);
    FillConnectionKinds();
}

void CQZ_MivoCutSettingsGeneralControls4::FillConnectionKinds() {
    connectionList.ResetContent();
    connectionKindList.clear();
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    for (const CONNECTION_KIND_ENTRY& entry : kConnectionKindEntries) {
        const CONNECTION_KIND_INFO* info = FindConnectionKind(entry.kind);
        if (!info || !(settings->connectionKinds & info->bit)) continue;
        connectionList.AddString(entry.text);
        connectionKindList.push_back(entry.kind);
    }
}

std::int32_t CQZ_MivoCutSettingsGeneralControls4::IndexOfConnectionKind(std::int32_t kind) {
    for (std::size_t i = 0; i < connectionKindList.size(); ++i) {
        if (connectionKindList[i] == kind) return static_cast<std::int32_t>(i);
    }
    return 0;
}

void CQZ_MivoCutSettingsGeneralControls4::CreatePortControls() {
    features |= FEATURE_PORT_LIST;
    Bind(portList, GENERAL_ITEM_PORT);
    Bind(portLabel, GENERAL_ITEM_PORT_LABEL);
    Bind(addressBox, GENERAL_ITEM_ADDRESS);
    addressBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &addressBox);
    addressBox.ownerDialog = hostDialog;
    addressBox.returnFlags = 255;
    addressBox.Show(false);
    Bind(refreshButton, GENERAL_ITEM_REFRESH_PORTS);
    refreshButton.SetIconById(kRefreshPortsIcon);
}

void CQZ_MivoCutSettingsGeneralControls4::OnPortChanged() {
    ApplyPortSelection();
}

void CQZ_MivoCutSettingsGeneralControls4::EnumeratePorts(std::int32_t kind, bool force) {
    if (kind == CONNECTION_TCP) return;
    DEVICE_PORT_LIST& list = portLists[ListOfKind(kind)];
    if (!list.empty() && !force) return;
    ClearDevicePortList(list);
    switch (kind) {
    case CONNECTION_USB:
    case CONNECTION_FILE:
        AddNumberedPorts(list, DEVICE_PORT_USB);
        NameSerialPortsFromSystem(list);
        break;
    case CONNECTION_SERIAL:
        AddNumberedPorts(list, DEVICE_PORT_SERIAL);
        NameSerialPortsFromSystem(list);
        break;
    case CONNECTION_PARALLEL:
        // Parallel ports are not serial ports: "LPT n" keeps no COM name.
        AddNumberedPorts(list, DEVICE_PORT_PARALLEL);
        break;
    case CONNECTION_PRINTER: ListLocalPrinters(list); break;
    case CONNECTION_LOCAL_NETWORK:
    case CONNECTION_AIRPRINT: {
        const bool airPrint = kind == CONNECTION_AIRPRINT;
        const LOCAL_NETWORK_SERVER_CELL cell =
            airPrint ? LOCAL_NETWORK_AIRPRINT_BROWSER : LOCAL_NETWORK_BROWSER;
        if (airPrint && !GetLocalNetworkServer(cell)) CreateAirPrintBrowser();
        CQZ_LocalNetworkServer* browser = GetLocalNetworkServer(cell);
        if (!browser) break;
        SetBrowserCallbacks(*browser, this, true);
        (airPrint ? airPrintBrowser : localNetworkBrowser) = browser;
        if (!browser->IsRunning())
            browser->Start(hostDialog ? hostDialog->GetHwnd() : nullptr,
                           airPrint ? LOCAL_NETWORK_MODE_BROWSE : LOCAL_NETWORK_MODE_ACCEPT);
        ListNetworkServicePorts(cell, list);
        break;
    }
    case CONNECTION_PRINT_SERVER: {
        auto port = std::make_unique<DEVICE_PORT>();
        port->kind = CONNECTION_PRINT_SERVER;
        port->number = kPrintServerPort;
        port->path.Assign(u"127.0.0.1");
        port->name.Assign(u"Server (127.0.0.1 : 9101");
        AddPort(list, std::move(port));
        break;
    }
    default:
        // Bluetooth discovery is not offered on this system: the list stays empty.
        break;
    }
}

void CQZ_MivoCutSettingsGeneralControls4::FillPortList() {
    if (!currentList) return;
    portList.ResetContent();
    portList.AddStringById(kStringAutoDetect);
    for (const std::unique_ptr<DEVICE_PORT>& port : *currentList) {
        CQZ_String text;
        FormatDevicePortName(*port, text);
        portList.AddString(text.c_str());
    }
    std::int32_t position = 0;
    CQZ_MivoCutterSettings* settings = Settings();
    const DEVICE_PORT* stored = settings ? settings->GetConnectionPort() : nullptr;
    if (!stored || !FindDevicePort(*currentList, *stored, &position)) position = 0;
    portList.SetCurSel(position);
}

void CQZ_MivoCutSettingsGeneralControls4::SelectPortControlsForKind(std::int32_t kind) {
    const bool tcp = kind == CONNECTION_TCP;
    if (portLabel.window) {
        if (tcp) {
            SetWindowTextW(portLabel.window, u"IP:");
        } else {
            portLabel.SetTextFromResource(kStringPortLabel);
        }
    }
    addressBox.Show(tcp);
    portList.Show(!tcp);
    currentList = &portLists[ListOfKind(kind)];
}

void CQZ_MivoCutSettingsGeneralControls4::OnConnectionKindChanged() {
    const std::int32_t index = connectionList.GetCurSel();
    if (index < 0 || static_cast<std::size_t>(index) >= connectionKindList.size()) return;
    const std::int32_t kind = connectionKindList[static_cast<std::size_t>(index)];
    if (CQZ_MivoCutterSettings* settings = Settings()) settings->connectionKind = kind;
    SelectPortControlsForKind(kind);
    EnumeratePorts(kind, false);
    FillPortList();
    if (hostDialog) hostDialog->stateFlag = 1;
}

void CQZ_MivoCutSettingsGeneralControls4::RefreshPorts() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    EnumeratePorts(settings->connectionKind, true);
    FillPortList();
}

bool CQZ_MivoCutSettingsGeneralControls4::ApplyPortSelection() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return false;
    const std::int32_t kind = settings->connectionKind;
    if (kind == CONNECTION_LOCAL_NETWORK)
        settings->portSettings.localNetworkPassword.AssignString(
            CQZ_Preferences::Global().wifiPassword);
    if (kind == CONNECTION_TCP) {
        CQZ_String address;
        if (!addressBox.window || addressBox.GetText(address) <= 0 || address.IsEmpty())
            return false;
        DEVICE_PORT& record = settings->PortRecord(PORT_RECORD_TCP);
        record.path.AssignString(address);
        DEVICE_PORT chosen;
        CopyDevicePort(chosen, record);
        settings->SetCurrentPort(&chosen);
        return true;
    }
    const std::int32_t index = portList.GetCurSel();
    if (currentList && index >= 1 && static_cast<std::size_t>(index - 1) < currentList->size()) {
        settings->SetCurrentPort((*currentList)[static_cast<std::size_t>(index - 1)].get());
    } else {
        settings->SetCurrentPort(nullptr);
    }
    return true;
}

void CQZ_MivoCutSettingsGeneralControls4::ShowConnectionFromSettings() {
    CQZ_MivoCutterSettings* settings = Settings();
    if (!settings) return;
    const DEVICE_PORT& tcp = settings->PortRecord(PORT_RECORD_TCP);
    if (features & FEATURE_CONNECTION_LIST) {
        addressBox.SetText(tcp.path.c_str(), true);
        SelectPortControlsForKind(settings->connectionKind);
        connectionList.SetCurSel(IndexOfConnectionKind(settings->connectionKind));
    } else {
        SelectPortControlsForKind(CONNECTION_USB);
    }
    if (!(features & FEATURE_PORT_LIST)) return;
    RefreshPorts();
    std::int32_t position = 0;
    if (currentList && FindDevicePort(*currentList, *settings->GetConnectionPort(), &position))
        portList.SetCurSel(position);
    addressBox.SetText(tcp.path.c_str(), true);
}

bool CQZ_MivoCutSettingsGeneralControls4::ConfirmConnectionTest() {
    CQZ_MivoTestConnectionDialog dialog;
    return dialog.DoModal(MAKEINTRESOURCEW(res::IDD_TEST_CONNECTION), nullptr,
                          kTestConnectionDialogNumber, nullptr) == IDOK;
}

void CQZ_MivoCutSettingsGeneralControls4::RunConnectionTest() {
    if (connectionTestRunning) return;
    if (features & FEATURE_MODEL_LIST) ApplyModelSelection();
    if (features & FEATURE_PORT_LIST) ApplyPortSelection();
    testConnectionButton.Enable(false);
    connectionTestRunning = true;
    testParams.device = device;
    testParams.document = document;
    ConnectionTestWorker worker(&testParams);
    CQZ_DialogWorkerThreadParams run;
    run.dialog = &worker;
    auto hudSettings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    const HWND owner = hostDialog ? hostDialog->GetHwnd() : nullptr;
    hudSettings->ownerWindow = owner;
    hudSettings->callingWindow = owner;
    run.hud = new CQZ_ProgressHUD(std::move(hudSettings));
    run.settleDelay = std::chrono::milliseconds(0);
    // Answers once the worker has ended: the device is free again.
    RunDialogWorkerThread(&run);
    connectionTestRunning = false;
    testConnectionButton.Enable(true);
}

int CQZ_MivoCutSettingsGeneralControls4::ConnectionTestThread(CONNECTION_TEST_PARAMS* params) {
    if (!params || !params->device) return 0;
    if (CQZ_MivoCutter* cutter = params->device->GetCutter()) {
        if (CQZ_MivoCutterSettings* settings = cutter->GetSettings())
            settings->portSettings.localNetworkPassword.AssignString(
                CQZ_Preferences::Global().wifiPassword);
    }
    params->device->TestConnection(params->document);
    return 0;
}
