#include "cutui/firmware/hpgl_firmware_update_dialog.h"

#include <memory>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "device/devices/mivo_device.h"
#include "platform/winsys/file_chooser.h"
#include "ui/dialogs/message_box.h"
#include "ui/progress/progress_hud.h"

using namespace platform;

namespace {

constexpr std::uint32_t kErrorCaption = 133;
constexpr std::uint32_t kOkCaption = 172;
constexpr std::uint32_t kInvalidFile = 1141;
constexpr std::uint32_t kUpdateComplete = 1142;
constexpr std::uint32_t kUpdateFailed = 1143;
constexpr std::uint32_t kTransferReadTimeoutMs = 10;

// The port settings the transfer changes, put back however it ends.
class TransferPortSettings {
public:
    explicit TransferPortSettings(PORT_SETTINGS* record) : port(record) {
        if (!port) return;
        saved = *port;
        port->readTotalTimeoutConstant = kTransferReadTimeoutMs;
        port->value4 = 0;
        port->value5 = 1;
        port->flags &= ~PORT_FLAG_XON_XOFF;
    }
    ~TransferPortSettings() {
        if (!port) return;
        port->readTotalTimeoutConstant = saved.readTotalTimeoutConstant;
        port->value4 = saved.value4;
        port->value5 = saved.value5;
        port->flags = (port->flags & ~PORT_FLAG_XON_XOFF) | (saved.flags & PORT_FLAG_XON_XOFF);
    }
    TransferPortSettings(const TransferPortSettings&) = delete;
    TransferPortSettings& operator=(const TransferPortSettings&) = delete;

private:
    PORT_SETTINGS* port;
    PORT_SETTINGS saved;
};

}  // namespace

CQZ_MivoHpglFirmwareUpdateDialog::CQZ_MivoHpglFirmwareUpdateDialog(CQZ_MivoCutter* updateCutter,
                                                                   CQZ_MivoDevice* updateDevice,
                                                                   PROJECT_DOCUMENT* hostDocument)
    : cutter(updateCutter),
      settings(updateCutter ? updateCutter->GetSettings() : nullptr),
      device(updateDevice),
      document(hostDocument) {}

INT_PTR CQZ_MivoHpglFirmwareUpdateDialog::Run(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(kFirmwareUpdateTemplate), owner, kFirmwareUpdateTemplate,
                   nullptr);
}

bool CQZ_MivoHpglFirmwareUpdateDialog::OnInitDialog() {
    InitControls();
    return true;
}

bool CQZ_MivoHpglFirmwareUpdateDialog::InitControls() {
    SetDlgItemTextW(GetHwnd(), IDC_FIRMWARE_FILE, u"");
    EnableWindow(GetDlgItem(GetHwnd(), IDC_FIRMWARE_UPDATE), false);
    return true;
}

bool CQZ_MivoHpglFirmwareUpdateDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDCANCEL: EndModal(IDCANCEL); return true;
    case IDC_FIRMWARE_CHOOSE: Choose(); return true;
    case IDC_FIRMWARE_UPDATE: Update(); return true;
    default: return false;
    }
}

void CQZ_MivoHpglFirmwareUpdateDialog::Choose() {
    FILE_CHOOSER_REQUEST request;
    request.mode = FILE_CHOOSER_MODE::Open;
    request.owner = GetHwnd();
    request.filters = {{u"*.bin", {u"*.bin"}}, {u"All Files", {u"*"}}};
    const auto chosen = ChooseFiles(request);
    if (!chosen || chosen->paths.empty()) return;
    OnFirmwareFileChosen(CQZ_FilePath(chosen->paths.front()));
}

void CQZ_MivoHpglFirmwareUpdateDialog::OnFirmwareFileChosen(const CQZ_FilePath& file) {
    HWND update = GetDlgItem(GetHwnd(), IDC_FIRMWARE_UPDATE);
    if (device && device->ValidateFirmwareFile(file)) {
        chosenFile = file;
        SetDlgItemTextW(GetHwnd(), IDC_FIRMWARE_FILE, file.GetPath().c_str());
        EnableWindow(update, true);
        return;
    }
    chosenFile = CQZ_FilePath();
    SetDlgItemTextW(GetHwnd(), IDC_FIRMWARE_FILE, u"");
    EnableWindow(update, false);
    ShowErrorBoxById(GetHwnd(), kErrorCaption, kInvalidFile);
}

void CQZ_MivoHpglFirmwareUpdateDialog::Update() {
    updateResult = false;
    CQZ_DialogWorkerThreadParams params;
    params.dialog = this;
    auto hudSettings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    hudSettings->ownerWindow = GetHwnd();
    hudSettings->callingWindow = GetHwnd();
    params.hud = new CQZ_ProgressHUD(std::move(hudSettings));
    // The window keeps answering behind the please-wait window until the
    // worker ends; then the result is reported.
    RunWorkerThread(&params);
}

void CQZ_MivoHpglFirmwareUpdateDialog::DoWorkerThreadWork(CQZ_DialogWorkerThreadParams*) {
    FirmwareUpdateThread();
}

void CQZ_MivoHpglFirmwareUpdateDialog::FirmwareUpdateThread() {
    if (!device) return;
    CQZ_MivoCutter* owner = device->GetCutter();
    CQZ_MivoCutterSettings* portOwner = owner ? owner->GetSettings() : settings;
    TransferPortSettings transfer(portOwner ? &portOwner->portSettings : nullptr);
    bool result = false;
    if (device->Connect(document, nullptr)) result = device->UpdateFirmware();
    device->Disconnect();
    updateResult = result;
}

std::intptr_t CQZ_MivoHpglFirmwareUpdateDialog::OnWorkerThreadDone(CQZ_DialogWorkerThreadParams*) {
    if (updateResult) {
        ShowErrorBoxById(GetHwnd(), kOkCaption, kUpdateComplete);
        EndModal(IDOK);
    } else {
        ShowErrorBoxById(GetHwnd(), kErrorCaption, kUpdateFailed);
    }
    return updateResult ? 1 : 0;
}
