#include "cutui/cutter_settings/cutter_settings_dialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "cutter/models/cutter.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/regmarks_settings.h"
#include "cutui/cut/cut_ui.h"
#include "cutui/firmware/hpgl_firmware_update_dialog.h"
#include "model/document/project_document.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr std::uint32_t kErrorCaption = 133;
constexpr std::uint32_t kInvalidInputCaption = 180;
constexpr std::uint32_t kInvalidX = 476;
constexpr std::uint32_t kInvalidY = 477;
constexpr std::uint32_t kOriginXRange = 486;
constexpr std::uint32_t kOriginYRange = 487;
constexpr double kMinResolution = 10, kMaxResolution = 3000;
constexpr int kOriginLimitMm = 40;
constexpr double kMaxBladeOffsetMm = 0.508;
constexpr double kMaxOvercutMm = 0.762;
constexpr int kMinSurfaceHeight = 1, kMaxSurfaceHeight = 670;
constexpr double kMmPerInch = 25.4;
// The groups Set Defaults resets: resolution, blade compensation, origin
// offset, scoring, preview, serial line, curves, communication, jog, move
// speed and the related values this dialog does not show.
constexpr std::int32_t kDefaultGroups = 0xB48EB;

constexpr std::int32_t kBaudRates[] = {4800, 9600, 14400, 19200, 28800, 38400, 57600, 115200};
constexpr int kDefaultBaudIndex = 1;

std::u16string Fixed(double value, int decimals) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::u16string(text, result.ptr);
}

// A blade length with its unit: the Units list beside it sets only how the
// resolutions show.
std::u16string Millimetres(double value) {
    return Fixed(value, 3) + u" mm";
}

std::u16string Ascii(const char* text) {
    return std::u16string(text, text + std::strlen(text));
}

}  // namespace

CQZ_MivoCutterSettingsDialog::CQZ_MivoCutterSettingsDialog(PROJECT_DOCUMENT* document,
                                                           CQZ_MivoCutter* settingsCutter,
                                                           std::uint32_t mask)
    : cutter(settingsCutter),
      settings(settingsCutter ? settingsCutter->GetSettings() : nullptr),
      capabilities(mask) {
    if (document) documentUnit = document->displayUnits;
    if (documentUnit == UNITS_MILLIMETRES || documentUnit == UNITS_CENTIMETRES)
        displayUnit = RESOLUTION_UNIT_MM;
}

INT_PTR CQZ_MivoCutterSettingsDialog::Run(std::uint32_t templateId, HWND owner) {
    return DoModal(MAKEINTRESOURCEW(templateId), owner, templateId, nullptr);
}

double CQZ_MivoCutterSettingsDialog::ToDevice(double value, std::int32_t unit) const {
    const double base = settings ? settings->unitsPerInch : 1016;
    switch (unit) {
    case RESOLUTION_UNIT_INCH: return base * value;
    case RESOLUTION_UNIT_MM: return base * value / kMmPerInch;
    default: return value;
    }
}

double CQZ_MivoCutterSettingsDialog::FromDevice(double value, std::int32_t unit) const {
    const double base = settings ? settings->unitsPerInch : 1016;
    switch (unit) {
    case RESOLUTION_UNIT_INCH: return value / base;
    case RESOLUTION_UNIT_MM: return value * kMmPerInch / base;
    default: return value;
    }
}

void CQZ_MivoCutterSettingsDialog::ShowItem(std::uint32_t id, bool show) {
    HWND item = GetDlgItem(GetHwnd(), static_cast<int>(id));
    if (item == nullptr) return;
    offered[item] = show;
    ShowWindow(item, show && PageOf(id) == page ? SW_SHOW : SW_HIDE);
}

std::u16string CQZ_MivoCutterSettingsDialog::ItemText(std::uint32_t id) {
    char16_t text[128] = {};
    GetDlgItemTextW(GetHwnd(), static_cast<int>(id), text, 127);
    return text;
}

void CQZ_MivoCutterSettingsDialog::SetItemText(std::uint32_t id, const std::u16string& text) {
    SetDlgItemTextW(GetHwnd(), static_cast<int>(id), text.c_str());
}

// A number, whatever the locale, optionally followed by a unit.
bool CQZ_MivoCutterSettingsDialog::ReadNumber(std::uint32_t id, double& value) {
    std::string text;
    for (char16_t c : ItemText(id)) text += c < 0x80 ? static_cast<char>(c) : '?';
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc() || !std::isfinite(value)) return false;
    for (const char* p = result.ptr; p != last; ++p)
        if (*p != ' ' && !(*p >= 'a' && *p <= 'z')) return false;
    return true;
}

bool CQZ_MivoCutterSettingsDialog::IsChecked(std::uint32_t id) {
    return IsDlgButtonChecked(GetHwnd(), static_cast<int>(id)) == BST_CHECKED;
}

void CQZ_MivoCutterSettingsDialog::EnableItem(std::uint32_t id, bool enable) {
    if (HWND item = GetDlgItem(GetHwnd(), static_cast<int>(id))) EnableWindow(item, enable);
}

bool CQZ_MivoCutterSettingsDialog::OnInitDialog() {
    // What the template shows before the mask decides.
    hasPages = GetDlgItem(GetHwnd(), IDC_CUTTER_PAGE) != nullptr;
    for (HWND child = GetWindow(GetHwnd(), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        offered[child] = (static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)) & WS_VISIBLE) != 0;
    CreateControls();
    InitControls();
    UpdateControls();
    SelectPage(CUTTER_PAGE_SETTINGS);
    return true;
}

bool CQZ_MivoCutterSettingsDialog::CreateControls() {
    CreateMarkControls();
    return true;
}

bool CQZ_MivoCutterSettingsDialog_Pexa::CreateControls() {
    CQZ_MivoCutterSettingsDialog::CreateControls();
    if (capabilities & CUTTER_SETTINGS_SEGMENTS_X) ShowItem(IDC_CUTTER_SEGMENTS_Y, false);
    return true;
}

bool CQZ_MivoCutterSettingsDialog::InitControls() {
    const bool resolution = capabilities & CUTTER_SETTINGS_RESOLUTION;
    if (resolution) {
        HWND units = GetDlgItem(GetHwnd(), IDC_CUTTER_UNITS);
        for (const char16_t* name : {u"inch", u"mm", u"HP-GL"})
            SendMessageW(units, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    for (std::uint32_t id :
         {IDC_CUTTER_UNITS_LABEL, IDC_CUTTER_UNITS, IDC_CUTTER_X_RESOLUTION_LABEL,
          IDC_CUTTER_X_RESOLUTION, IDC_CUTTER_Y_RESOLUTION_LABEL, IDC_CUTTER_Y_RESOLUTION})
        ShowItem(id, resolution);
    InitMarkControls();
    const bool baud = capabilities & CUTTER_SETTINGS_BAUD;
    if (baud) {
        HWND list = GetDlgItem(GetHwnd(), IDC_CUTTER_BAUD);
        for (std::int32_t rate : kBaudRates) {
            const std::u16string text = Ascii(std::to_string(rate).c_str());
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    ShowItem(IDC_CUTTER_BAUD_LABEL, baud);
    ShowItem(IDC_CUTTER_BAUD, baud);
    InitMachineControls();
    const bool blade = capabilities & CUTTER_SETTINGS_BLADE_OFFSET;
    ShowItem(IDC_CUTTER_BLADE_OFFSET_LABEL, blade);
    ShowItem(IDC_CUTTER_BLADE_OFFSET, blade);
    ShowItem(IDC_CUTTER_UPDATE_FIRMWARE, capabilities & CUTTER_SETTINGS_FIRMWARE);
    const bool overcut = capabilities & CUTTER_SETTINGS_OVERCUT;
    ShowItem(IDC_CUTTER_OVERCUT_LABEL, overcut);
    ShowItem(IDC_CUTTER_OVERCUT, overcut);
    const bool origin = capabilities & CUTTER_SETTINGS_ORIGIN_OFFSET;
    ShowItem(IDC_CUTTER_ORIGIN_LABEL, origin);
    ShowItem(IDC_CUTTER_ORIGIN_X, origin);
    ShowItem(IDC_CUTTER_ORIGIN_Y, origin);
    const bool tools = capabilities & CUTTER_SETTINGS_TOOL_OFFSETS;
    for (std::uint32_t id :
         {IDC_CUTTER_TOOL_OFFSET_X_LABEL, IDC_CUTTER_TOOL_OFFSET_X, IDC_CUTTER_TOOL_OFFSET_Y_LABEL,
          IDC_CUTTER_TOOL_OFFSET_Y, IDC_CUTTER_SURFACE_HEIGHT_LABEL, IDC_CUTTER_SURFACE_HEIGHT})
        ShowItem(id, tools);
    SetMarkUnits();
    return true;
}

void CQZ_MivoCutterSettingsDialog::ShowResolutions() {
    auto text = [this](double shown) {
        if (displayUnit == RESOLUTION_UNIT_DEVICE)
            return Ascii(std::to_string(std::lround(shown)).c_str());
        return Fixed(shown, 3);
    };
    SetItemText(IDC_CUTTER_X_RESOLUTION, text(FromDeviceX(settings->unitsPerInchX, displayUnit)));
    SetItemText(IDC_CUTTER_Y_RESOLUTION, text(FromDeviceY(settings->unitsPerInchY, displayUnit)));
}

void CQZ_MivoCutterSettingsDialog::UpdateControls() {
    if (!settings) return;
    if (capabilities & CUTTER_SETTINGS_RESOLUTION) {
        SendDlgItemMessageW(GetHwnd(), IDC_CUTTER_UNITS, CB_SETCURSEL,
                            static_cast<WPARAM>(displayUnit), 0);
        ShowResolutions();
    }
    if (capabilities & CUTTER_SETTINGS_TOOL_OFFSETS) {
        SetItemText(IDC_CUTTER_TOOL_OFFSET_X,
                    Fixed(FromDeviceX(settings->toolOffsetX, RESOLUTION_UNIT_INCH), 4));
        SetItemText(IDC_CUTTER_TOOL_OFFSET_Y,
                    Fixed(FromDeviceY(settings->toolOffsetY, RESOLUTION_UNIT_INCH), 4));
        SetItemText(IDC_CUTTER_SURFACE_HEIGHT,
                    Ascii(std::to_string(settings->surfaceHeight).c_str()));
    }
    UpdateMarkControls();
    if (capabilities & CUTTER_SETTINGS_BAUD) {
        // A rate the list does not offer shows as 9600.
        int index = kDefaultBaudIndex;
        for (int i = 0; i < static_cast<int>(std::size(kBaudRates)); ++i)
            if (kBaudRates[i] == static_cast<std::int32_t>(settings->portSettings.baudRate))
                index = i;
        SendDlgItemMessageW(GetHwnd(), IDC_CUTTER_BAUD, CB_SETCURSEL, static_cast<WPARAM>(index),
                            0);
    }
    if (capabilities & CUTTER_SETTINGS_BLADE_OFFSET) {
        if (const CQZ_MivoCutterSettingsToolData* tool = settings->GetCutToolData(0))
            SetItemText(IDC_CUTTER_BLADE_OFFSET, Millimetres(settings->GetBladeOffsetMm(*tool)));
    }
    if (capabilities & CUTTER_SETTINGS_OVERCUT) {
        if (const CQZ_MivoCutterSettingsToolData* tool = settings->GetCutToolData(0))
            SetItemText(IDC_CUTTER_OVERCUT, Millimetres(settings->GetOvercutMm(*tool)));
    }
    if (capabilities & CUTTER_SETTINGS_ORIGIN_OFFSET) {
        double x = 0, y = 0;
        settings->GetOriginOffset(x, y, UNIT_MM);
        SetItemText(IDC_CUTTER_ORIGIN_X, Fixed(x, 3));
        SetItemText(IDC_CUTTER_ORIGIN_Y, Fixed(y, 3));
    }
    UpdateMachineControls();
}

void CQZ_MivoCutterSettingsDialog::OnUnitsChanged() {
    double x = 0, y = 0;
    const bool haveX = ReadNumber(IDC_CUTTER_X_RESOLUTION, x);
    const bool haveY = ReadNumber(IDC_CUTTER_Y_RESOLUTION, y);
    const double stepsX = ToDeviceX(x, displayUnit), stepsY = ToDeviceY(y, displayUnit);
    const auto chosen = SendDlgItemMessageW(GetHwnd(), IDC_CUTTER_UNITS, CB_GETCURSEL, 0, 0);
    if (chosen >= 0) displayUnit = static_cast<std::int32_t>(chosen);
    auto text = [this](double shown) {
        if (displayUnit == RESOLUTION_UNIT_DEVICE)
            return Ascii(std::to_string(std::lround(shown)).c_str());
        return Fixed(shown, 3);
    };
    if (haveX) SetItemText(IDC_CUTTER_X_RESOLUTION, text(FromDeviceX(stepsX, displayUnit)));
    if (haveY) SetItemText(IDC_CUTTER_Y_RESOLUTION, text(FromDeviceY(stepsY, displayUnit)));
}

bool CQZ_MivoCutterSettingsDialog::ApplyControls() {
    if (!settings) return false;
    // The base steps per inch follow the step size, so it is read first.
    if (capabilities & CUTTER_SETTINGS_STEP_SIZE) settings->ApplyStepSizeList();
    if (capabilities & CUTTER_SETTINGS_RESOLUTION) {
        double x = 0, y = 0;
        const bool validX = ReadNumber(IDC_CUTTER_X_RESOLUTION, x);
        const long stepsX = validX ? std::lround(ToDeviceX(x, displayUnit)) : 0;
        if (!validX || stepsX < kMinResolution || stepsX > kMaxResolution) {
            ShowErrorBoxById(GetMessageOwner(), kInvalidInputCaption, kInvalidX);
            return false;
        }
        const bool validY = ReadNumber(IDC_CUTTER_Y_RESOLUTION, y);
        const long stepsY = validY ? std::lround(ToDeviceY(y, displayUnit)) : 0;
        if (!validY || stepsY < kMinResolution || stepsY > kMaxResolution) {
            ShowErrorBoxById(GetMessageOwner(), kInvalidInputCaption, kInvalidY);
            return false;
        }
        settings->unitsPerInchX = static_cast<std::int32_t>(stepsX);
        settings->unitsPerInchY = static_cast<std::int32_t>(stepsY);
    }
    if (capabilities & CUTTER_SETTINGS_TOOL_OFFSETS) {
        double x = 0, y = 0;
        if (!ReadNumber(IDC_CUTTER_TOOL_OFFSET_X, x)) x = 0;
        if (!ReadNumber(IDC_CUTTER_TOOL_OFFSET_Y, y)) y = 0;
        settings->toolOffsetX =
            static_cast<std::int32_t>(std::lround(ToDeviceX(x, RESOLUTION_UNIT_INCH)));
        settings->toolOffsetY =
            static_cast<std::int32_t>(std::lround(ToDeviceY(y, RESOLUTION_UNIT_INCH)));
        double height = kMinSurfaceHeight;
        if (!ReadNumber(IDC_CUTTER_SURFACE_HEIGHT, height)) height = kMinSurfaceHeight;
        settings->surfaceHeight = static_cast<std::int32_t>(
            std::clamp<double>(std::trunc(height), kMinSurfaceHeight, kMaxSurfaceHeight));
    }
    if (!ApplyMarkControls()) return false;
    if (capabilities & CUTTER_SETTINGS_BAUD) {
        const auto index = SendDlgItemMessageW(GetHwnd(), IDC_CUTTER_BAUD, CB_GETCURSEL, 0, 0);
        if (index >= 0 && index < static_cast<LRESULT>(std::size(kBaudRates)))
            settings->portSettings.baudRate = static_cast<std::uint32_t>(kBaudRates[index]);
    }
    if (capabilities & CUTTER_SETTINGS_LANGUAGE) settings->ApplyLanguageList();
    // Never refused: clamped (a box without a number stores 0).
    for (const auto& [bit, id] : {std::pair{CUTTER_SETTINGS_BLADE_OFFSET, IDC_CUTTER_BLADE_OFFSET},
                                  std::pair{CUTTER_SETTINGS_OVERCUT, IDC_CUTTER_OVERCUT}}) {
        if ((capabilities & bit) == 0) continue;
        double mm = 0;
        if (!ReadNumber(id, mm)) mm = 0;
        StoreToolLength(id, mm);
    }
    if (capabilities & CUTTER_SETTINGS_ORIGIN_OFFSET) {
        double stored[2] = {};
        settings->GetOriginOffset(stored[0], stored[1], UNIT_MM);
        const std::uint32_t boxes[2] = {IDC_CUTTER_ORIGIN_X, IDC_CUTTER_ORIGIN_Y};
        const std::uint32_t messages[2] = {kOriginXRange, kOriginYRange};
        double values[2] = {};
        for (int i = 0; i < 2; ++i) {
            if (!ReadNumber(boxes[i], values[i]) || values[i] < -kOriginLimitMm ||
                values[i] > kOriginLimitMm) {
                ShowErrorBoxById(GetMessageOwner(), kErrorCaption, messages[i], -kOriginLimitMm,
                                 kOriginLimitMm);
                SetItemText(boxes[i], Fixed(stored[i], 3));
                return false;
            }
        }
        settings->SetOriginOffset(values[0], values[1], UNIT_MM);
    }
    ApplyMachineControls();
    return true;
}

double CQZ_MivoCutterSettingsDialog::StoreToolLength(std::uint32_t id, double millimetres) {
    CQZ_MivoCutterSettingsToolData* tool = settings ? settings->GetCutToolData(0) : nullptr;
    if (tool == nullptr) return 0;
    if (id == IDC_CUTTER_OVERCUT) {
        settings->SetOvercutMm(std::clamp(millimetres, 0.0, kMaxOvercutMm), *tool);
        return settings->GetOvercutMm(*tool);
    }
    settings->SetBladeOffsetMm(std::clamp(millimetres, 0.0, kMaxBladeOffsetMm), *tool);
    return settings->GetBladeOffsetMm(*tool);
}

void CQZ_MivoCutterSettingsDialog::OnUpdateFirmware() {
    CQZ_MivoHpglFirmwareUpdateDialog dialog(cutter, cutUI ? cutUI->GetDevice() : nullptr,
                                            cutUI ? cutUI->GetDocument() : nullptr);
    dialog.Run(GetHwnd());
}

void CQZ_MivoCutterSettingsDialog::OnSetDefaults() {
    if (!settings) return;
    settings->Reset(kDefaultGroups);
    if (regMarks) regMarks->ResetSettings();
    displayUnit = RESOLUTION_UNIT_INCH;
    UpdateControls();
}

void CQZ_MivoCutterSettingsDialog::EndDialogWith(INT_PTR result) {
    if (result == IDOK && cutter) cutter->SavePrefs();
    EndModal(result);
}

bool CQZ_MivoCutterSettingsDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId) {
    case IDOK:
        if (ApplyControls()) EndDialogWith(IDOK);
        return true;
    case IDCANCEL: EndDialogWith(IDCANCEL); return true;
    case IDC_CUTTER_UNITS:
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnUnitsChanged();
        return true;
    case IDC_CUTTER_DEFAULTS: OnSetDefaults(); return true;
    case IDC_CUTTER_UPDATE_FIRMWARE: OnUpdateFirmware(); return true;
    case IDC_CUTTER_PAGE:
        SelectPage(page == CUTTER_PAGE_SETTINGS ? CUTTER_PAGE_MACHINE : CUTTER_PAGE_SETTINGS);
        return true;
    case IDC_CUTTER_USE_MOVE_SPEED:
        if (HIWORD(message.wParam) == BN_CLICKED)
            EnableItem(IDC_CUTTER_MOVE_SPEED, IsChecked(IDC_CUTTER_USE_MOVE_SPEED));
        return true;
    case IDC_CUTTER_MARK_TYPE:
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnMarkTypeChanged();
        return true;
    case IDC_CUTTER_MARK_PLACEMENT:
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnMarkPlacementChanged();
        return true;
    case IDC_CUTTER_SEGMENTS_X:
    case IDC_CUTTER_SEGMENTS_Y:
        if (HIWORD(message.wParam) == BN_CLICKED) OnSegmentsToggled(commandId);
        return true;
    default: return false;
    }
}

bool CQZ_MivoCutterSettingsDialog::OnControlNotify(WPARAM, LPARAM control) {
    const HWND box = reinterpret_cast<HWND>(control);
    // A committed blade offset or overcut is clamped and stored at once; the resolution
    // boxes are read on Save only.
    for (const auto& [bit, id] : {std::pair{CUTTER_SETTINGS_BLADE_OFFSET, IDC_CUTTER_BLADE_OFFSET},
                                  std::pair{CUTTER_SETTINGS_OVERCUT, IDC_CUTTER_OVERCUT}}) {
        if ((capabilities & bit) == 0 || box == nullptr || box != GetDlgItem(GetHwnd(), id))
            continue;
        double mm = 0;
        if (ReadNumber(id, mm)) SetItemText(id, Millimetres(StoreToolLength(id, mm)));
        return true;
    }
    return CommitMarkBox(box);
}
