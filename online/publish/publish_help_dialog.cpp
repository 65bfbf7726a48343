#include "online/publish/publish_help_dialog.h"

#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr std::uint32_t kHelpDialogNumber = 517;

}  // namespace

CQZ_MivoPublishHelpDialog::CQZ_MivoPublishHelpDialog() : browser(CreateWebBrowserControl()) {}

CQZ_MivoPublishHelpDialog::~CQZ_MivoPublishHelpDialog() {
    ClearControlLayout(layout);
}

bool CQZ_MivoPublishHelpDialog::Create(HWND owner) {
    return CreateModeless(MAKEINTRESOURCEW(res::IDD_PUBLISH_HINTS), owner, kHelpDialogNumber);
}

bool CQZ_MivoPublishHelpDialog::OnInitDialog() {
    homeButton.AttachToDlgItem(res::IDC_HINTS_HOME, window, dialogNumber);
    backButton.AttachToDlgItem(res::IDC_HINTS_BACK, window, dialogNumber);
    forwardButton.AttachToDlgItem(res::IDC_HINTS_FORWARD, window, dialogNumber);
    homeButton.SetIconById(res::IDI_HINTS_HOME);
    backButton.SetIconById(res::IDI_HINTS_BACK);
    forwardButton.SetIconById(res::IDI_HINTS_FORWARD);
    if (browser) browser->AttachToDlgItem(res::IDC_HINTS_BROWSER, window);
    GetClientRect(window, &referenceClient);
    // The page grows with the window's right and bottom edges.
    if (browser && browser->GetWindow() != nullptr)
        CreateControlPlaceholder(layout, browser->GetWindow(), false, true, true);
    return true;
}

void CQZ_MivoPublishHelpDialog::ShowPage(const CQZ_FilePath& shown) {
    page = shown;
    if (browser && !page.IsEmpty() && page.Exists()) browser->OpenLocalFileInBrowser(page);
    if (window == nullptr) return;
    if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

bool CQZ_MivoPublishHelpDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId & 0xFFFF) {
    case res::IDC_HINTS_BACK:
        if (browser) browser->GoBack();
        break;
    case res::IDC_HINTS_FORWARD:
        if (browser) browser->GoForward();
        break;
    case res::IDC_HINTS_HOME:
        if (browser && !page.IsEmpty() && page.Exists()) browser->OpenLocalFileInBrowser(page);
        break;
    default:
        break;
    }
    return false;
}

bool CQZ_MivoPublishHelpDialog::OnSize(int width, int height) {
    const int dw = width - (referenceClient.right - referenceClient.left);
    const int dh = height - (referenceClient.bottom - referenceClient.top);
    ApplyControlLayout(layout, dw < 0 ? 0 : dw, dh < 0 ? 0 : dh);
    return false;
}

bool CQZ_MivoPublishHelpDialog::OnClose() {
    if (window) ShowWindow(window, SW_HIDE);
    return true;
}
