#include "cutui/origin/hpgl_replace_tool_dialog.h"

#include <algorithm>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "device/devices/mivo_device.h"
#include "foundation/text/wide_string.h"

using namespace platform;

namespace {

constexpr std::uint32_t kOkString = 172;
constexpr std::uint32_t kNextString = 407;
// Where the holder waits while the tool is taken out.
constexpr std::int32_t kToolChangeX = 2000, kToolChangeY = 0;
constexpr std::int32_t kResetHome = 1;

}  // namespace

CQZ_MivoHpglReplaceToolDialog::CQZ_MivoHpglReplaceToolDialog(
    const HPGL_CONTROLLER_CONTEXT& hostContext, CQZ_MivoDevice* toolDevice)
    : CQZ_MivoHpglControllerDialogBase(hostContext, toolDevice) {}

bool CQZ_MivoHpglReplaceToolDialog::IsOffered(const CQZ_MivoDevice* device) {
    return device != nullptr && device->HasToolChange();
}

INT_PTR CQZ_MivoHpglReplaceToolDialog::Run(HWND owner) {
    CQZ_MivoControlBladeMoverHpgl::RegisterWindowClass();
    return DoModal(MAKEINTRESOURCEW(kReplaceToolTemplate), owner, kReplaceToolTemplate, nullptr);
}

bool CQZ_MivoHpglReplaceToolDialog::CreateControls() {
    okButton.AttachToDlgItem(IDOK, GetHwnd(), dialogNumber);
    return helpBrowser.AttachToDlgItem(IDC_HPGL_HELP_BROWSER, GetHwnd());
}

bool CQZ_MivoHpglReplaceToolDialog::SetupDialog() {
    CreateControls();
    InitControls();
    step = 0;
    GoToStep(0);
    return true;
}

bool CQZ_MivoHpglReplaceToolDialog::InitControls() {
    SetHelpFolder(u"ReplaceTool");
    CQZ_MivoCutter* cutter = device ? device->GetCutter() : nullptr;
    const CQZ_MivoCutterSettings* settings = cutter ? cutter->GetSettings() : nullptr;
    toolHolder = settings ? settings->GetCurrentToolHolder() : 0;
    ShowIntro();
    SetOkText(kNextString);
    if (ConnectDevice()) return true;
    EnableWindow(GetDlgItem(GetHwnd(), IDOK), false);
    return false;
}

void CQZ_MivoHpglReplaceToolDialog::SetOkText(std::uint32_t stringId) {
    CQZ_String text;
    if (!text.LoadResource(stringId)) return;
    SetDlgItemTextW(GetHwnd(), IDOK, text.c_str());
}

void CQZ_MivoHpglReplaceToolDialog::ShowIntro() {
    ShowHelpPage(toolHolder == 1 ? u"intro_right" : u"intro_left");
}

void CQZ_MivoHpglReplaceToolDialog::GoToStep(std::int32_t target) {
    step = target;
    if (target == 0) EnterIntroStep();
    if (target == 1) EnterAddToolStep();
}

void CQZ_MivoHpglReplaceToolDialog::EnterIntroStep() {
    ShowIntro();
    SetOkText(kNextString);
    if (!device) return;
    device->StartToolChange(toolHolder);
    device->ToolChangeMove(kToolChangeX, kToolChangeY);
}

void CQZ_MivoHpglReplaceToolDialog::EnterAddToolStep() {
    ShowHelpPage(u"add_tool");
    SetOkText(kOkString);
    if (device) device->FinishToolChange();
}

void CQZ_MivoHpglReplaceToolDialog::StepBy(std::int32_t delta) {
    std::int32_t target = step + delta;
    if (delta > 0) target = std::min(target, 1);
    if (delta < 0) target = std::max(target, 0);
    GoToStep(target);
}

void CQZ_MivoHpglReplaceToolDialog::OnOK() {
    if (step == 1) {
        jogPad->SetEnabled(false);
        CloseDialog(IDOK);
        return;
    }
    StepBy(1);
}

void CQZ_MivoHpglReplaceToolDialog::OnCancel() { CloseDialog(IDCANCEL); }

void CQZ_MivoHpglReplaceToolDialog::OnHeadPositionChanged(std::int32_t, std::int32_t,
                                                          std::int32_t) {
    OnOK();
}

bool CQZ_MivoHpglReplaceToolDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDOK: OnOK(); return true;
    case IDCANCEL: CloseDialog(IDCANCEL); return true;
    default: return false;
    }
}

void CQZ_MivoHpglReplaceToolDialog::CloseDialog(std::int32_t result) {
    if (commandsBegun && device) device->ResetHead(kResetHome);
    commandsBegun = false;
    if (device) device->Close();
    EndModal(result);
    NotifyClosed(result);
}
