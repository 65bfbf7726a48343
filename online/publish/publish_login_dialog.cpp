#include "online/publish/publish_login_dialog.h"

#include <string>

#include "foundation/system/web_address.h"
#include "online/account/online_account.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/message_queue.h"
#include "platform/text/utf.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// Posted by the sign-in's worker with the finished request.
constexpr UINT kSignInFinished = WM_APP + 0x465;
constexpr std::uint32_t kSignInDialogNumber = 465;

std::u16string ServicePage(const CQZ_MivoOnlineAccount* account, const char* path) {
    return Utf8ToUtf16(account->GetServiceAddress() + path);
}

}  // namespace

CQZ_MivoPublishLoginDialog::CQZ_MivoPublishLoginDialog(CQZ_MivoOnlineAccount* owner)
    : account(owner) {}

CQZ_MivoPublishLoginDialog::~CQZ_MivoPublishLoginDialog() {
    // A sign-in still running must not reach this window any more.
    if (account) {
        if (waiting_) {
            // Closing the window ends the sign-in; it does not wait for it.
            account->GetSession().CancelRequest();
            account->GetSession().WaitForRequest();
        }
        account->GetSession().Event(ONLINE_EVENT_SIGN_IN).RemoveHandlersOf(this);
    }
}

INT_PTR CQZ_MivoPublishLoginDialog::Show(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_SIGN_IN_ONLINE), owner, kSignInDialogNumber, nullptr);
}

bool CQZ_MivoPublishLoginDialog::CreateControls() {
    userBox.AttachToDlgItem(res::IDC_SIGN_IN_USERNAME, window, dialogNumber);
    passwordBox.AttachToDlgItem(res::IDC_SIGN_IN_PASSWORD, window, dialogNumber);
    forgotNameLink.AttachToDlgItem(res::IDC_SIGN_IN_FORGOT_NAME, window, dialogNumber);
    forgotPasswordLink.AttachToDlgItem(res::IDC_SIGN_IN_FORGOT_PASSWORD, window, dialogNumber);
    createAccountButton.AttachToDlgItem(res::IDC_SIGN_IN_CREATE_ACCOUNT, window, dialogNumber);
    progressBar.AttachToDlgItem(res::IDC_SIGN_IN_PROGRESS, window, dialogNumber);
    waitText.AttachToDlgItem(res::IDC_SIGN_IN_WAIT, window, dialogNumber);
    return true;
}

bool CQZ_MivoPublishLoginDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    if (account) {
        forgotNameLink.SetAddress(ServicePage(account, "/account/forgotname.php").c_str());
        forgotPasswordLink.SetAddress(ServicePage(account, "/account/forgotpass.php").c_str());
        const std::u16string remembered = account->GetRememberedUserName();
        if (!remembered.empty()) userBox.SetText(remembered.c_str(), true);
    }
    progressBar.SetMarquee(true);
    ShowWaiting(false);
    return true;
}

void CQZ_MivoPublishLoginDialog::ShowWaiting(bool waiting) {
    waiting_ = waiting;
    progressBar.Show(waiting);
    waitText.Show(waiting);
    EnableWindow(GetDlgItem(window, IDOK), !waiting);
}

bool CQZ_MivoPublishLoginDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        Login();
        return true;
    case IDCANCEL:
        if (waiting_ && account) account->GetSession().CancelRequest();
        resultEvent.Fire(ONLINE_RESULT_CANCELLED);
        EndModal(IDCANCEL);
        return true;
    case res::IDC_SIGN_IN_CREATE_ACCOUNT:
        if (account) {
            WEB_ADDRESS_RECORD* page = NewWebAddressRecord(
                ServicePage(account, "/account/signup/signup.php").c_str());
            OpenWebAddress(*page);
            DestroyWebAddressRecord(page);
        }
        return true;
    default:
        return CQZ_Dialog::OnCommand(commandId, message);
    }
}

void CQZ_MivoPublishLoginDialog::Login() {
    if (!account || waiting_) return;
    std::u16string user;
    userBox.GetTextString(user);
    if (user.empty()) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_ONLINE_ENTER_USERNAME);
        return;
    }
    std::u16string password;
    passwordBox.GetTextString(password);
    if (password.empty()) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_ONLINE_ENTER_PASSWORD);
        return;
    }
    CQZ_MivoOnlineAccountSession& session = account->GetSession();
    session.Event(ONLINE_EVENT_SIGN_IN).AddHandler(this, &CQZ_MivoPublishLoginDialog::OnSignInEvent);
    auto* request = CQZ_MivoOnlineAccountSession::NewRequestData(2);
    request->flags = CQZ_MivoOnlineAccountSession::REQUEST_REMEMBER;
    ShowWaiting(true);
    if (session.SignIn(user, password, OnlineServiceSettings().hostValue, request)) return;
    ShowWaiting(false);
    session.Event(ONLINE_EVENT_SIGN_IN).RemoveAllHandlers();
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    ReportError(session.GetStatus(), 0);
}

void CQZ_MivoPublishLoginDialog::OnSignInEvent(CQZ_MivoOnlineAccountSession::REQUEST_DATA* request) {
    PostMessageW(window, kSignInFinished, 0, reinterpret_cast<LPARAM>(request));
}

bool CQZ_MivoPublishLoginDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    if (message.message == kSignInFinished) {
        OnSignInFinished(reinterpret_cast<CQZ_MivoOnlineAccountSession::REQUEST_DATA*>(message.lParam));
        return true;
    }
    return CQZ_Dialog::PreTranslateMessage(message);
}

void CQZ_MivoPublishLoginDialog::OnSignInFinished(
    CQZ_MivoOnlineAccountSession::REQUEST_DATA* request) {
    account->GetSession().Event(ONLINE_EVENT_SIGN_IN).RemoveAllHandlers();
    // The worker has fired its event: wait for it to leave before the next try.
    account->GetSession().WaitForRequest();
    const std::int32_t result = request ? request->result : ONLINE_RESULT_NO_REPLY;
    CQZ_MivoOnlineAccountSession::DeleteRequestData(request);
    ShowWaiting(false);
    ReportError(result, 1);
    // The message of a failed try had no owner: the window, open for
    // another try, takes the activation and the keys back from it.
    if (result != ONLINE_RESULT_OK && window != nullptr && IsWindowVisible(window))
        SetActiveWindow(window);
}

void CQZ_MivoPublishLoginDialog::OnSignedIn() {
    EndModal(IDOK);
}

CQZ_MivoPublishLoginDialog* CreateSignInWindow(CQZ_MivoOnlineAccount* account) {
    if (account && account->GetKind() == 1) return new CQZ_MivoPublishLoginDialogMivo(account);
    return new CQZ_MivoPublishLoginDialog(account);
}
