#pragma once
// CQZ_MivoWifiManagerDialog: "Tablet Server": starts, restarts and stops the
// server tablets send their work to, and keeps whether it starts with the
// program and whether tablets must pair with a password. The settings are
// applied on Start/Restart Server and on closing; with "Require password"
// ticked the server starts only once a password is known.
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_LocalNetworkServer;

// The longest password the dialog takes.
constexpr std::size_t kLongestTabletPassword = 512;

class CQZ_MivoWifiManagerDialog : public CQZ_Dialog {
public:
    explicit CQZ_MivoWifiManagerDialog(CQZ_MivoWorkspaceUI* workspace);

    bool CreateControls() override;
    void UpdateControls() override;
    // The check boxes and a typed password into the preferences, which are
    // saved. With "Require password" ticked and no password typed or kept:
    // a message and false, nothing changed.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // Applies first; a refused apply keeps the dialog open.
    bool OnClose() override;

    // Applies, then (re)starts the server; ends with IDOK once it runs.
    void StartServer();
    void StopServer();

    CQZ_MivoWorkspaceUI* workspace;  // not owned
    CQZ_ControlEditBox passwordBox;
    CQZ_ControlButton startButton, stopButton;
    CQZ_ControlCheckBox autoStartBox, requirePasswordBox;

private:
    static CQZ_LocalNetworkServer* Server();
    void ShowStartText();
};
