#include "cutui/origin/hpgl_controller_dialog.h"

#include <charconv>
#include <cstdint>

#include "cutui/cut/cut_ui.h"
#include "device/devices/hpgl_device.h"
#include "foundation/files/app_folders.h"
#include "foundation/prefs/preferences.h"
#include "foundation/text/log_file.h"
#include "platform/winsys/hooks.h"
#include "platform/winsys/input.h"
#include "platform/winsys/virtual_keys.h"

using namespace platform;

namespace {

constexpr UINT kKeyPlus = 43;
constexpr std::uint32_t kNotAvailableString = 227;
constexpr std::int32_t kJogPadSize = 160;
constexpr int kHotKeyCount = 16;

// Shared by every controller dialog of the UI thread.
CQZ_MivoHpglControllerDialogBase* currentDialog = nullptr;
HHOOK messageHook = nullptr;
bool keyHeld = false;

bool IsArrow(WPARAM key) { return key >= VK_LEFT && key <= VK_DOWN; }

// The window is the dialog or one of its children.
bool BelongsTo(HWND window, HWND dialog) {
    return window != nullptr && dialog != nullptr && (window == dialog || IsChild(dialog, window));
}

LRESULT HpglControllerMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code < 0) return CallNextHookEx(messageHook, code, wParam, lParam);
    MSG* message = reinterpret_cast<MSG*>(lParam);
    if (message->message == WM_KEYDOWN) {
        HWND dialogWindow = currentDialog ? currentDialog->GetHwnd() : nullptr;
        TraceDebugMessage("HOOKHPGL: %lx, %lx",
                          static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(message->hwnd)),
                          static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(dialogWindow)));
        const WPARAM key = message->wParam;
        if ((key == VK_RETURN || key == VK_ESCAPE || key == kKeyPlus || IsArrow(key)) &&
            currentDialog != nullptr && BelongsTo(message->hwnd, dialogWindow)) {
            // The dialog acts on the key itself; the focused control never
            // sees it.
            DIALOG_MESSAGE keyMessage{dialogWindow, WM_KEYDOWN, key, message->lParam};
            message->message = WM_NULL;
            currentDialog->OnKeyDown(keyMessage);
            return 0;
        }
    } else if (message->message == WM_KEYUP && IsArrow(message->wParam)) {
        keyHeld = false;
        if (currentDialog != nullptr) {
            DIALOG_MESSAGE keyMessage{currentDialog->GetHwnd(), WM_KEYUP, message->wParam,
                                      message->lParam};
            message->message = WM_NULL;
            currentDialog->OnKeyUp(keyMessage);
            return 0;
        }
    }
    return CallNextHookEx(messageHook, code, wParam, lParam);
}

}  // namespace

CQZ_MivoHpglControllerDialogBase::CQZ_MivoHpglControllerDialogBase(
    const HPGL_CONTROLLER_CONTEXT& hostContext, CQZ_MivoDevice* jogDevice)
    : context(hostContext), device(jogDevice) {
    jogPad = CreateJogPad();
}

CQZ_MivoHpglControllerDialogBase::~CQZ_MivoHpglControllerDialogBase() {
    ReleaseKeys();
    jogPad.reset();
}

CQZ_MivoHpglControllerDialogBase* CQZ_MivoHpglControllerDialogBase::Current() {
    return currentDialog;
}

bool CQZ_MivoHpglControllerDialogBase::IsKeyHeld() { return keyHeld; }

std::unique_ptr<CQZ_MivoControlBladeMoverHpgl> CQZ_MivoHpglControllerDialogBase::CreateJogPad() {
    return std::make_unique<CQZ_MivoControlBladeMoverHpgl>(this, device, kJogPadSize);
}

bool CQZ_MivoHpglControllerDialogBase::OnInitDialog() {
    currentDialog = this;
    HWND window = GetHwnd();
    // Ids 1-4: the arrows alone; 5-8 with Shift; 9-12 with Ctrl; 13-16 with both.
    static const UINT arrows[4] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
    static const UINT modifiers[4] = {0, MOD_SHIFT, MOD_CONTROL, MOD_SHIFT | MOD_CONTROL};
    for (int id = 1; id <= kHotKeyCount; ++id)
        RegisterHotKey(window, id, modifiers[(id - 1) / 4], arrows[(id - 1) % 4]);
    keysRegistered = true;
    keysWindow = window;
    if (messageHook == nullptr)
        messageHook = SetWindowsHookExW(WH_GETMESSAGE, &HpglControllerMessageHook, nullptr, 0);

    jogPad->AttachToDlgItem(IDC_HPGL_JOG_PAD, window, dialogNumber);
    jogPad->SetPositionCallback([this](std::int32_t x, std::int32_t y, std::int32_t bits) {
        OnHeadPositionChanged(x, y, bits);
    });
    positionText.AttachToDlgItem(IDC_HPGL_POSITION, window, dialogNumber);
    positionText.SetTextFromResource(kNotAvailableString);

    const bool ready = SetupDialog();
    if (ready && jogPad->GetHwnd()) SetFocus(jogPad->GetHwnd());
    return ready;
}

bool CQZ_MivoHpglControllerDialogBase::OnDestroy() {
    ReleaseKeys();
    return CQZ_Dialog::OnDestroy();
}

void CQZ_MivoHpglControllerDialogBase::ReleaseKeys() {
    // Without its window the dialog takes no more keys: the hook goes with it.
    if (currentDialog == this) currentDialog = nullptr;
    if (messageHook != nullptr) {
        UnhookWindowsHookEx(messageHook);
        messageHook = nullptr;
    }
    keyHeld = false;
    if (!keysRegistered) return;
    for (int id = 1; id <= kHotKeyCount; ++id) UnregisterHotKey(keysWindow, id);
    keysRegistered = false;
    keysWindow = nullptr;
}

void CQZ_MivoHpglControllerDialogBase::OnHeadPositionChanged(std::int32_t x, std::int32_t y,
                                                             std::int32_t) {
    const double unitsPerInch = UnitsPerInch();
    std::u16string text = u"(";
    text += FormatFixed(x / unitsPerInch, 2);
    text += u", ";
    text += FormatFixed(y / unitsPerInch, 2);
    text += u")";
    SetDlgItemTextW(GetHwnd(), IDC_HPGL_POSITION, text.c_str());
}

void CQZ_MivoHpglControllerDialogBase::OnOK() { EndModal(IDOK); }

void CQZ_MivoHpglControllerDialogBase::OnCancel() { EndModal(IDCANCEL); }

bool CQZ_MivoHpglControllerDialogBase::OnHotKey(DIALOG_MESSAGE& message) {
    OnJogHotKey(static_cast<int>(message.wParam));
    return true;
}

void CQZ_MivoHpglControllerDialogBase::OnJogHotKey(int id) {
    if (id < 1 || id > kHotKeyCount) return;
    static const UINT arrows[4] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
    const UINT key = arrows[(id - 1) % 4];
    const std::int32_t modifier = ((id - 1) / 4) * 4;
    // Without Ctrl a held arrow repeats; with Ctrl it jogs once per press.
    const bool acts = id <= 8 ? !(keyHeld && !repeatWhileHeld) : !keyHeld;
    if (!acts) return;
    jogPad->OnKey(key, modifier);
    keyHeld = true;
}

bool CQZ_MivoHpglControllerDialogBase::OnKeyDown(DIALOG_MESSAGE& message) {
    const WPARAM key = message.wParam;
    if (key == VK_RETURN || key == kKeyPlus) {
        SendMessageW(GetHwnd(), WM_COMMAND, IDOK, 0);
        return true;
    }
    if (key == VK_ESCAPE) {
        SendMessageW(GetHwnd(), WM_COMMAND, IDCANCEL, 0);
        return true;
    }
    return false;
}

bool CQZ_MivoHpglControllerDialogBase::OnKeyUp(DIALOG_MESSAGE&) {
    jogPad->OnCancelPress();
    return false;
}

void CQZ_MivoHpglControllerDialogBase::SetHelpFolder(const char16_t* leaf) {
    std::u16string folder = GetAppFolders().folders[APP_FOLDER_PROGRAM].GetPath();
    for (const char16_t* part : {u"Hints", u"hpgl", leaf}) {
        if (!folder.empty() && folder.back() != u'/') folder += u'/';
        folder += part;
    }
    helpFolder.SetPath(folder);
}

void CQZ_MivoHpglControllerDialogBase::ShowHelpPage(const char16_t* pageName) {
    CQZ_FilePath page;
    GetLocalizedHtmlPath(pageName, helpFolder, page);
    helpBrowser.OpenLocalFileInBrowser(page);
}

void CQZ_MivoHpglControllerDialogBase::BeginHeadControl() {
    if (commandsBegun) return;
    if (device) device->BeginCommands();
    commandsBegun = true;
}

bool CQZ_MivoHpglControllerDialogBase::ConnectDevice() {
    if (device && device->Connect(context.document, nullptr)) {
        BeginHeadControl();
        jogPad->SetEnabled(true);
        jogPad->SetMode(2);
        jogPad->Repaint();
        return true;
    }
    jogPad->SetEnabled(false);
    if (context.showCutterNotFound) context.showCutterNotFound(GetHwnd());
    EnableWindow(GetDlgItem(GetHwnd(), IDOK), false);
    return false;
}

void CQZ_MivoHpglControllerDialogBase::NotifyClosed(std::int32_t result) {
    if (cutUI) cutUI->OnSettingsDialogClosed(result);
}

double CQZ_MivoHpglControllerDialogBase::UnitsPerInch() const {
    if (auto* hpgl = dynamic_cast<CQZ_MivoDeviceHpgl*>(device)) return hpgl->GetUnitsPerInch();
    return 1016.0;
}

std::u16string CQZ_MivoHpglControllerDialogBase::FormatFixed(double value, int decimals) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::u16string(text, result.ptr);
}
