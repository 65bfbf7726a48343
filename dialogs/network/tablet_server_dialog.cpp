// The Tablet Server dialog.
#include "dialogs/network/tablet_server_dialog.h"

#include <string>

#include "device/localnet/local_network_server.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

CQZ_MivoWifiManagerDialog::CQZ_MivoWifiManagerDialog(CQZ_MivoWorkspaceUI* owner)
    : workspace(owner) {}

// Looks the server up on each call instead of keeping a pointer. The result can be null, and
// callers test for that.
CQZ_LocalNetworkServer* CQZ_MivoWifiManagerDialog::Server() {
    return GetLocalNetworkServer(LOCAL_NETWORK_TABLET_SERVER);
}

bool CQZ_MivoWifiManagerDialog::CreateControls() {
    passwordBox.AttachToDlgItem(res::IDC_TABLET_SERVER_PASSWORD, window, dialogNumber);
    stopButton.AttachToDlgItem(res::IDC_TABLET_SERVER_STOP, window, dialogNumber);
    startButton.AttachToDlgItem(res::IDC_TABLET_SERVER_START, window, dialogNumber);
    autoStartBox.AttachToDlgItem(res::IDC_TABLET_SERVER_AUTOSTART, window, dialogNumber);
    requirePasswordBox.AttachToDlgItem(res::IDC_TABLET_SERVER_REQUIRE_PASSWORD, window,
                                       dialogNumber);
    return true;
}

// Offers Restart only when a server exists and is running; a missing server reads the same as a
// stopped one.
void CQZ_MivoWifiManagerDialog::ShowStartText() {
    CQZ_LocalNetworkServer* server = Server();
    startButton.SetTextFromResource(server != nullptr && server->IsRunning()
                                        ? res::IDS_TABLET_SERVER_RESTART
                                        : res::IDS_TABLET_SERVER_START);
}

void CQZ_MivoWifiManagerDialog::UpdateControls() {
    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    CheckDlgButton(window, res::IDC_TABLET_SERVER_AUTOSTART,
                   prefs.autostart_server ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, res::IDC_TABLET_SERVER_REQUIRE_PASSWORD,
                   prefs.server_pass ? BST_CHECKED : BST_UNCHECKED);
    // The kept password is never shown; typing replaces it.
    passwordBox.Enable(prefs.server_pass);
    ShowStartText();
}

// Checks first and writes afterwards, so a refusal leaves the preferences untouched. With the box
// ticked, typed text replaces the kept password and an empty box keeps it. With the box unticked,
// typed text is dropped but the kept password stays for the next time it is required.
bool CQZ_MivoWifiManagerDialog::ApplyControls() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    const bool requirePassword =
        IsDlgButtonChecked(window, res::IDC_TABLET_SERVER_REQUIRE_PASSWORD) == BST_CHECKED;
    CQZ_String typed;
    passwordBox.GetTextFull(typed);
    std::u16string password(typed.view());
    if (password.size() > kLongestTabletPassword) password.resize(kLongestTabletPassword);
    // All three conditions must hold to refuse. Since UpdateControls never shows the kept
    // password, an empty box alone does not mean that none is set.
    if (requirePassword && password.empty() && prefs.wifiPassword.IsEmpty()) {
        ShowMessageBoxById(
            InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONHAND, nullptr, nullptr),
            res::IDS_ERROR, res::IDS_TABLET_SERVER_PASSWORD_MISSING);
        return false;
    }
    prefs.server_pass = requirePassword;
    if (requirePassword && !password.empty()) prefs.wifiPassword.Assign(password.c_str());
    prefs.autostart_server =
        IsDlgButtonChecked(window, res::IDC_TABLET_SERVER_AUTOSTART) == BST_CHECKED;
    SavePreferences(prefs);
    return true;
}

bool CQZ_MivoWifiManagerDialog::OnInitDialog() {
    // The controls must be attached before UpdateControls, which enables the password box and sets
    // the text of the start button.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

void CQZ_MivoWifiManagerDialog::StartServer() {
    // The settings are stored and saved before the service is touched; a refused password stops
    // the start here, with its message already shown.
    if (!ApplyControls()) return;
    if (workspace == nullptr) return;
    // The service is created on first use. The second test is needed because the call may leave it
    // unset, and Start is called through it next.
    if (!workspace->localNetworkService) workspace->StartLocalNetworkService(false);
    if (!workspace->localNetworkService) return;
    workspace->localNetworkService->Start(workspace->GetHwnd(), 2);
    // Fetched only after Start, and judged by IsRunning rather than by a result of the call.
    CQZ_LocalNetworkServer* server = Server();
    if (server != nullptr && server->IsRunning()) {
        EndModal(IDOK);
        return;
    }
    // Without an announcement no tablet finds the server: the user learns
    // why nothing started, and the dialog stays for another try.
    const auto* announcer = dynamic_cast<CQZ_LocalNetworkServerBonjour*>(server);
    // The cast yields null both for a missing server and for one of another type; the message then
    // carries the general unknown error instead of lastError.
    ShowMessageBoxById(
        InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONHAND, nullptr, nullptr),
        res::IDS_ERROR, res::IDS_TABLET_SERVER_NO_DNSSD,
        static_cast<int>(announcer != nullptr ? announcer->lastError : kDNSServiceErr_Unknown));
    ShowStartText();
}

void CQZ_MivoWifiManagerDialog::StopServer() {
    // Stopping leaves the dialog open and the preferences alone. The button text is set directly,
    // without asking the server for its state again.
    if (CQZ_LocalNetworkServer* server = Server()) server->Stop();
    startButton.SetTextFromResource(res::IDS_TABLET_SERVER_START);
}

bool CQZ_MivoWifiManagerDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    // The whole command value is compared here, without masking off the high word. Button clicks
    // match because their notification code is 0; a command with another code falls to the default
    // and returns false without reaching the base class.
    switch (commandId) {
    case res::IDC_TABLET_SERVER_REQUIRE_PASSWORD:
        // Follows the tick box at once, but only in the dialog; the preference changes when
        // ApplyControls runs.
        passwordBox.Enable(IsDlgButtonChecked(window, res::IDC_TABLET_SERVER_REQUIRE_PASSWORD) ==
                           BST_CHECKED);
        return true;
    case res::IDC_TABLET_SERVER_STOP: StopServer(); return true;
    case res::IDC_TABLET_SERVER_START: StartServer(); return true;
    case IDCANCEL:
        // Escape and the close box both close through the apply step.
        if (ApplyControls()) EndModal(IDCANCEL);
        return true;
    default: return false;
    }
}

bool CQZ_MivoWifiManagerDialog::OnClose() {
    // True reports the close as handled, which leaves the dialog open after a refusal.
    if (!ApplyControls()) return true;
    return CQZ_Dialog::OnClose();
}
