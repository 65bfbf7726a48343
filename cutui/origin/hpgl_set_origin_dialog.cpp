/*
 * Lets the user jog the head and settles, through the dialog's result, which flags the closing
 * head reset gets. InitControls ends by connecting the device, and OK, Cancel and a centre press
 * on the pad all end in CloseDialog. In between, position reports overwrite the two coordinate
 * fields.
 */
#include "cutui/origin/hpgl_set_origin_dialog.h"

#include <chrono>
#include <thread>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "device/devices/mivo_device.h"
#include "model/document/project_document.h"

using namespace platform;

namespace {

// The cutter needs this long after the reset before the line closes.
constexpr auto kResetSettleTime = std::chrono::milliseconds(1000);
constexpr std::int32_t kResetKeepOrigin = 512;
constexpr std::int32_t kResetHome = 1;

}  // namespace

CQZ_MivoHpglSetOriginDialog::CQZ_MivoHpglSetOriginDialog(const HPGL_CONTROLLER_CONTEXT& hostContext,
                                                         CQZ_MivoDevice* jogDevice)
    : CQZ_MivoHpglControllerDialogBase(hostContext, jogDevice) {}

INT_PTR CQZ_MivoHpglSetOriginDialog::Run(HWND owner) {
    // Windows creates a template's controls together with the dialog, and an unregistered control
    // class makes that creation fail, so the registration comes before DoModal.
    CQZ_MivoControlBladeMoverHpgl::RegisterWindowClass();
    return DoModal(MAKEINTRESOURCEW(kSetOriginTemplate), owner, kSetOriginTemplate, nullptr);
}

bool CQZ_MivoHpglSetOriginDialog::CreateControls() {
    return helpBrowser.AttachToDlgItem(IDC_HPGL_HELP_BROWSER, GetHwnd());
}

bool CQZ_MivoHpglSetOriginDialog::SetupDialog() {
    CreateControls();
    return InitControls();
}

bool CQZ_MivoHpglSetOriginDialog::InitControls() {
    SetHelpFolder(u"SetOrigin");
    CQZ_MivoCutter* cutter = device ? device->GetCutter() : nullptr;
    if (CQZ_MivoCutterSettings* settings = cutter ? cutter->GetSettings() : nullptr) {
        // The stored origin shows with three decimals and no unit until the first position report
        // replaces it.
        const std::u16string y = FormatFixed(settings->originPositionY, 3);
        const std::u16string x = FormatFixed(settings->originPositionX, 3);
        SetDlgItemTextW(GetHwnd(), IDC_HPGL_ORIGIN_Y, y.c_str());
        SetDlgItemTextW(GetHwnd(), IDC_HPGL_ORIGIN_X, x.c_str());
    }
    ShowHelpPage(u"intro");
    // Connecting comes last, so that a position report cannot be overwritten by the stored values.
    return ConnectDevice();
}

void CQZ_MivoHpglSetOriginDialog::OnHeadPositionChanged(std::int32_t x, std::int32_t y,
                                                        std::int32_t flags) {
    const std::int32_t unit = context.document ? context.document->displayUnits : UNITS_INCHES;
    const char16_t* unitText = u"";
    double factor = 1.0;
    switch (unit) {
    case UNITS_INCHES: unitText = u"inch"; break;
    case UNITS_MILLIMETRES:
        unitText = u"mm";
        factor = 25.4;
        break;
    case UNITS_CENTIMETRES:
        unitText = u"cm";
        factor = 2.54;
        break;
    default: break;
    }
    // Device units become inches, then the document's unit: with 1000 units per inch, x = 500 is
    // 0.5 inch, or 12.7 mm. A unit outside the three cases shows plain inches without a name.
    const double unitsPerInch = UnitsPerInch();
    std::u16string xText = FormatFixed(x / unitsPerInch * factor, 2);
    xText += u' ';
    xText += unitText;
    std::u16string yText = FormatFixed(y / unitsPerInch * factor, 2);
    yText += u' ';
    yText += unitText;
    SetDlgItemTextW(GetHwnd(), IDC_HPGL_ORIGIN_X, xText.c_str());
    SetDlgItemTextW(GetHwnd(), IDC_HPGL_ORIGIN_Y, yText.c_str());
    // Last, because OnOK ends the dialog whose fields are written above.
    if (flags & JOG_REPORT_CENTRE) OnOK();
}

void CQZ_MivoHpglSetOriginDialog::OnOK() { CloseDialog(IDOK); }

void CQZ_MivoHpglSetOriginDialog::OnCancel() { CloseDialog(IDCANCEL); }

bool CQZ_MivoHpglSetOriginDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId) {
    case IDOK: OnOK(); return true;
    case IDCANCEL: CloseDialog(IDCANCEL); return true;
    default: return false;
    }
}

void CQZ_MivoHpglSetOriginDialog::CloseDialog(std::int32_t result) {
    if (commandsBegun && device) {
        // Cancel sends 1. OK sends 512, or 0 for kinds 56 and 58; a device without a cutter counts
        // as kind 0 and so gets 512.
        std::int32_t flags = kResetHome;
        if (result == IDOK) {
            const CQZ_MivoCutter* cutter = device->GetCutter();
            const std::int32_t kind = cutter ? cutter->kind : 0;
            flags = (kind == 56 || kind == 58) ? 0 : kResetKeepOrigin;
        }
        device->ResetHead(flags);
    }
    // Cleared so that a second close does not reset the head again.
    commandsBegun = false;
    std::this_thread::sleep_for(kResetSettleTime);
    if (device) device->Close();
    EndModal(result);
    NotifyClosed(result);
}

void CQZ_MivoHpglSetOriginDialog::ShowIntro() { ShowHelpPage(u"intro"); }
