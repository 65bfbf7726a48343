#pragma once
// "Sign In Online": signs the user in to an online account and remembers
// the sign-in. The sign-in runs on the session's worker; its end is posted
// to this window's thread, where the result is shown and fired through the
// result event (0 signed in, 1001 cancelled, otherwise the failure's code).
// CQZ_MivoPublishLoginDialogMivo is the same window for the second account.
#include <cstdint>

#include "online/account/online_error_handler.h"
#include "online/account/online_session.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/progress_bar.h"
#include "ui/controls/static_link.h"
#include "ui/controls/static_text.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoOnlineAccount;

class CQZ_MivoPublishLoginDialog : public CQZ_Dialog, public CQZ_MivoOnlineAccountErrorHandler {
public:
    explicit CQZ_MivoPublishLoginDialog(CQZ_MivoOnlineAccount* account);
    ~CQZ_MivoPublishLoginDialog() override;

    // Modal from its template; the result is IDOK once signed in.
    platform::INT_PTR Show(platform::HWND owner);

    bool CreateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    // Its error boxes stay above it: an unowned one would leave it under
    // the program's other windows once closed.
    platform::HWND GetOwnerWindow() override { return window; }
    platform::HWND GetWindow() override { return window; }
    void OnSignedIn() override;

    CQZ_MivoOnlineAccount* account;
    CQZ_ControlEditBox userBox;
    CQZ_ControlEditBox passwordBox;
    CQZ_ControlStaticLink forgotNameLink;
    CQZ_ControlStaticLink forgotPasswordLink;
    CQZ_ControlButton createAccountButton;
    CQZ_ControlProgressBar progressBar;
    CQZ_ControlStaticText waitText;

private:
    void Login();
    // On the worker: hands the finished request to the window's thread.
    void OnSignInEvent(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request);
    void OnSignInFinished(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request);
    void ShowWaiting(bool waiting);
    bool waiting_ = false;
};

class CQZ_MivoPublishLoginDialogMivo : public CQZ_MivoPublishLoginDialog {
public:
    using CQZ_MivoPublishLoginDialog::CQZ_MivoPublishLoginDialog;
};

// The sign-in window of the account's kind.
CQZ_MivoPublishLoginDialog* CreateSignInWindow(CQZ_MivoOnlineAccount* account);
