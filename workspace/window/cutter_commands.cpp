// The Cutter menu's commands (cut, cutter settings, cutter manager, origin
// calibration, the mat commands), the messages of a failed cut, and the
// Page Size list of the custom mat sizes.
#include <charconv>
#include <mutex>

#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "cutter/models/device_factory.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/cut/cut_errors.h"
#include "device/devices/mivo_device.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/progress/dialog_worker.h"
#include "ui/progress/progress_hud.h"
#include "workspace/window/command_table.h"
#include "workspace/window/cut_dialogs.h"
#include "workspace/window/mat_size_menu_text.h"
#include "workspace/window/workspace_cut_host.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kCustomSizeItem = 33200;
constexpr std::int32_t kCalibratingModel = 105;
// Models without a cutter-not-found dialog, and the model of the default one.
constexpr std::int32_t kNoNotFoundModels[] = {97, 57};
constexpr std::int32_t kDefaultNotFoundModel = 104;
constexpr std::uint32_t kNotFoundNetworkTemplate = 912;
constexpr std::uint32_t kNotFoundCableTemplate = 423;

CQZ_MivoCutter* PrimaryCutter() {
    const CUTTER_LIST* users = FindCutterListById(kUserCutterListId);
    return users != nullptr ? users->current : nullptr;
}

std::u16string MatSizeNumber(double value) {
    char buffer[64];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::u16string(buffer, end.ptr);
}

// The mat command's device, opened and closed on a worker behind the
// please-wait window; the window keeps answering and Cancel closes it.
class MatCommandWorker : public CQZ_DialogWorker {
public:
    MatCommandWorker(CQZ_MivoDevice* device, PROJECT_DOCUMENT* document)
        : device(device), document(document) {}
    void DoWorkerThreadWork(CQZ_DialogWorkerThreadParams* params) override {
        if (params->hud != nullptr) params->hud->EnableCancel(true);
        if (params->hud == nullptr || !params->hud->WasCancelled())
            if (device->Connect(document, nullptr)) device->Close();
    }
    std::intptr_t OnWorkerThreadDone(CQZ_DialogWorkerThreadParams*) override { return 1; }

private:
    CQZ_MivoDevice* device;
    PROJECT_DOCUMENT* document;
};

}  // namespace

std::u16string MatSizeMenuText(const CUSTOM_MAT_SIZE& entry) {
    const double width = entry.width / 1000.0;
    const double height = entry.height / 1000.0;
    std::u16string text(entry.name.view());
    switch (entry.unit) {
    case CUSTOM_MAT_CENTIMETRES:
        return text + u" (" + MatSizeNumber(width * 2.54) + u" x " + MatSizeNumber(height * 2.54) +
               u" cm)";
    case CUSTOM_MAT_MILLIMETRES:
        return text + u" (" + MatSizeNumber(width * 25.4) + u" x " + MatSizeNumber(height * 25.4) +
               u" mm)";
    default:
        // Inches, also for a unit this program does not know.
        return text + u" (" + MatSizeNumber(width) + u" x " + MatSizeNumber(height) + u"\")";
    }
}

CQZ_WorkspaceCutHost& CQZ_MivoWorkspaceUI::CutHost() {
    if (!cutHost) cutHost = std::make_shared<CQZ_WorkspaceCutHost>(*this);
    return *cutHost;
}

bool CQZ_MivoWorkspaceUI::StartCutWithFlags(std::uint32_t flags) {
    CQZ_MivoCutter* cutter = PrimaryCutter();
    if (cutter == nullptr) {
        ShowCutterManager();
        return false;
    }
    CutHost().CutUI().HandleCutterEvent(cutter, flags);
    return true;
}

bool CQZ_MivoWorkspaceUI::StartCut() {
    return StartCutWithFlags(0);
}

bool CQZ_MivoWorkspaceUI::StartCutMode1() {
    return StartCutWithFlags(CUT_FLAG_REGMARKS);
}

bool CQZ_MivoWorkspaceUI::StartCutMode2() {
    return StartCutWithFlags(CUT_FLAG_ONE_JOB);
}

bool CQZ_MivoWorkspaceUI::ShowCutterSettings() {
    StartCutWithFlags(CUT_FLAG_SETTINGS_ONLY);
    return false;
}

bool CQZ_MivoWorkspaceUI::CutWithCutter(CQZ_MivoCutter* cutter) {
    if (cutter != nullptr) CutHost().CutUI().HandleCutterEvent(cutter, 0);
    return true;
}

bool CQZ_MivoWorkspaceUI::StartDirectCut() {
    CQZ_MivoCutter* cutter = PrimaryCutter();
    if (cutter == nullptr) return false;
    CutHost().CutUI().StartPrintAndCut(cutter);
    return true;
}

bool CQZ_MivoWorkspaceUI::CalibrateOrigin() {
    CQZ_MivoCutter* cutter = PrimaryCutter();
    if (cutter == nullptr) return false;
    if (cutter->kind == kCalibratingModel) {
        CutHost().CutUI().StartCalibration(cutter);
        return true;
    }
    ShowErrorBoxById(window, res::IDS_CALIBRATE_ORIGIN, res::IDS_CALIBRATE_ORIGIN_ONLY);
    return false;
}

bool CQZ_MivoWorkspaceUI::ShowCutterManager() {
    GetCutDialogs().RunCutterManager(*this);
    return true;
}

bool CQZ_MivoWorkspaceUI::StartCutWithOptions(bool) {
    return RunMatCommand(false);
}

bool CQZ_MivoWorkspaceUI::ToggleLoadMat() {
    return RunMatCommand(true);
}

bool CQZ_MivoWorkspaceUI::RunMatCommand(bool onlyOne) {
    CQZ_MivoCutter* cutter = PrimaryCutter();
    if (cutter == nullptr) {
        ShowCutterManager();
        return false;
    }
    // One mat command at a time, and none while a cut has the cutter.
    if ((onlyOne && matCommandRunning) || CutHost().CutUI().IsCutRunning()) return false;
    std::unique_ptr<CQZ_MivoDevice> device(CreateCutterDevice(*cutter));
    if (!device) return false;
    matCommandRunning = true;
    MatCommandWorker worker(device.get(), GetCurrentDocument());
    CQZ_DialogWorkerThreadParams params;
    params.dialog = &worker;
    auto settings = std::make_unique<PROGRESS_HUD_SETTINGS>();
    settings->ownerWindow = window;
    settings->callingWindow = window;
    params.hud = new CQZ_ProgressHUD(std::move(settings));
    params.settleDelay = std::chrono::milliseconds(0);
    // The window answers, with Cancel, while the worker has the port; the
    // device goes only after the worker has ended.
    RunDialogWorkerThread(&params);
    device.reset();
    matCommandRunning = false;
    return true;
}

void CQZ_MivoWorkspaceUI::ShowCutError(std::int32_t modelId, std::int32_t code, HWND owner) {
    const CUT_ERROR_MESSAGE message = CutErrorMessage(code);
    switch (message.show) {
    case CUT_ERROR_SHOW_NOTHING: return;
    case CUT_ERROR_SHOW_INFORMATION:
        ShowMessageBoxById(
            InitMessageBox(new MESSAGE_BOX, owner, MB_OK | MB_ICONINFORMATION, nullptr, nullptr),
            message.captionId, message.textId);
        return;
    case CUT_ERROR_SHOW_NOT_FOUND_DEFAULT: ShowCutterNotFoundDefault(owner); return;
    case CUT_ERROR_SHOW_NOT_FOUND: ShowCutterNotFound(modelId, owner); return;
    case CUT_ERROR_SHOW_ERROR_BOX:
        if (message.textId != 0) {
            ShowErrorBoxById(owner, message.captionId, message.textId);
        } else {
            CQZ_String caption;
            caption.LoadResource(message.captionId);
            ShowMessageText(
                InitMessageBox(new MESSAGE_BOX, owner, MB_OK | MB_ICONERROR, nullptr, nullptr),
                caption.c_str(), message.text.c_str());
        }
        return;
    }
}

void CQZ_MivoWorkspaceUI::ShowCutterNotFound(std::int32_t modelId, HWND owner) {
    for (std::int32_t model : kNoNotFoundModels)
        if (model == modelId) return;
    CQZ_MivoCutter* cutter = PrimaryCutter();
    if (cutter == nullptr) return;
    const CQZ_MivoCutterSettings* settings = cutter->GetSettings();
    const bool network = settings != nullptr && settings->connectionKind == CONNECTION_TCP;
    GetCutDialogs().RunCutterNotFound(
        modelId, network ? kNotFoundNetworkTemplate : kNotFoundCableTemplate, owner);
}

void CQZ_MivoWorkspaceUI::ShowCutterNotFoundDefault(HWND owner) {
    GetCutDialogs().RunCutterNotFound(kDefaultNotFoundModel, kNotFoundCableTemplate, owner);
}

void CQZ_MivoWorkspaceUI::RebuildMatSizeMenu() {
    if (cutterPageSizeMenu.menu == nullptr) return;
    DeleteMenu(cutterPageSizeMenu.menu, kCustomSizeItem, MF_BYCOMMAND);
    for (; matSizeMenuItemCount > 0; --matSizeMenuItemCount) {
        const int count = cutterPageSizeMenu.ItemCount();
        if (count > 0) cutterPageSizeMenu.RemoveItemAt(count - 1);
    }
    if (customMatSizes != nullptr) {
        for (std::size_t i = 0; i < customMatSizes->entries.size(); ++i) {
            const std::u16string text = MatSizeMenuText(*customMatSizes->entries[i]);
            cutterPageSizeMenu.AppendItem(static_cast<std::int32_t>(kMatSizeCommandFirst + i),
                                          text.c_str(), false);
            ++matSizeMenuItemCount;
        }
    }
    CQZ_String custom;
    custom.LoadResource(res::IDS_CUSTOM_SIZE);
    cutterPageSizeMenu.AppendItem(static_cast<std::int32_t>(kCustomSizeItem), custom.c_str(),
                                  false);
    if (panels) panels->RefreshDocumentSection();
}
